/*
 * Draws the world through the main camera. Draw gathers meshes, lines, trails and particles as
 * items, sorts them into opaque and see-through lists, then sends each through DrawItem, which
 * sets the program, matrices and material before the draw call. Mesh buffers, programs and
 * textures are made on first use and kept: meshes until they go undrawn for a while, the others as
 * long as the painter lives. DrawTexts is a separate step that places world texts on the screen
 * through the UI painter. The constructor and destructor both make GL calls, so they need the GL
 * context current.
 */
#include "engine/backend/ScenePainter.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/backend/GlCanvas.hpp"
#include "engine/backend/UiPainter.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ParticleSystemRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/render/WorldText.hpp"

namespace engine {
namespace {

// What every world program sees: the object's and the camera's matrices, the light, the time and
// the vertex layout.
constexpr const char* kPrelude = R"(
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec3 u_LightDir;
uniform vec3 u_CameraPos;
uniform float u_Time;
uniform vec4 u_MainColor;
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
#endif
#ifdef FRAGMENT
out vec4 o_Color;
#endif
// Lit from one fixed direction, both sides alike, never darker than the ambient part.
float Lambert(vec3 n) {
  float len = length(n);
  return len > 1e-6 ? 0.45 + 0.55 * abs(dot(n / len, u_LightDir)) : 1.0;
}
)";

// The vertex stage of programs that bring only a fragment stage: the object's corners placed
// through its transform and the camera, with their normal, world position, uv and colour.
constexpr const char* kStandardVertex = R"(
#ifdef VERTEX
out vec3 v_Normal;
out vec3 v_World;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  vec4 w = u_Model * vec4(a_Position, 1.0);
  v_Normal = u_NormalMatrix * a_Normal;
  v_World = w.xyz;
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = u_ViewProj * w;
}
#endif
#ifdef FRAGMENT
in vec3 v_Normal;
in vec3 v_World;
in vec2 v_UV;
in vec4 v_Color;
#endif
)";

// The built-in material program: main colour times vertex colour times main texture, lit or not.
constexpr const char* kStandard = R"(
uniform float u_Lit;
uniform float u_HasTexture;
uniform sampler2D u_MainTex;
#ifdef FRAGMENT
void main() {
  vec4 c = u_MainColor * v_Color;
  if (u_HasTexture > 0.5) c *= texture(u_MainTex, v_UV);
  if (u_Lit > 0.5) c.rgb *= Lambert(v_Normal);
  o_Color = c;
}
#endif
)";

// Kept at length 1 because Lambert takes the dot product as a cosine: a face turned to the light
// gets 0.45 + 0.55 = 1.0, one edge-on to it gets 0.45.
const Vector3 kLight = glm::normalize(Vector3(0.35f, 1.0f, -0.45f));

// Without a material the object is light grey. "_BaseColor" is read only when the material has it
// and lacks "_Color"; with both, or neither, "_Color" is asked for.
Vector4 MainColor(const Renderer& r) {
  const Material* m = r.sharedMaterial().get();
  if (!m) return {0.8f, 0.8f, 0.8f, 1};
  const Color c = m->HasProperty("_BaseColor") && !m->HasProperty("_Color") ? r.GetEffectiveColor("_BaseColor")
                                                                            : r.GetEffectiveColor("_Color");
  return {c.r, c.g, c.b, c.a};
}

// Tests the start of the name only: "Unlit/Color" counts as unlit, "Custom/Unlit/Color" does not.
bool Unlit(std::string_view name) {
  return name.rfind("Unlit/", 0) == 0 || name.rfind("Particles/", 0) == 0 || name.rfind("Sprites/", 0) == 0;
}

// The generation is part of the key, so an id that reuses an index does not find the buffers of
// the mesh that had it before.
std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

// Describes a corner of 12 floats, 48 bytes: position at byte 0, normal at 12, uv at 24, colour at
// 32. The order has to match the way Vertex3D is filled and the locations in kPrelude. The vertex
// array and its buffer must be bound first, because GL records the pointers in the one and takes
// the data from the other.
void SetVertexLayout() {
  using V = float[12];
  constexpr GLsizei stride = sizeof(V);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
}

}  // namespace

ScenePainter::ScenePainter(std::string assetsRoot) : assetsRoot_(std::move(assetsRoot)) {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = GlCanvas::UploadRgba(white, 1, 1);
  glGenVertexArrays(1, &frameVao_);
  glGenBuffers(1, &frameVbo_);
  glBindVertexArray(frameVao_);
  glBindBuffer(GL_ARRAY_BUFFER, frameVbo_);
  SetVertexLayout();
  glBindVertexArray(0);
}

ScenePainter::~ScenePainter() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : textures_)
    if (t && t != white_) glDeleteTextures(1, &t);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &frameVbo_);
  glDeleteVertexArrays(1, &frameVao_);
}

// Brings a mesh's GL buffers up to date and returns them, or null when there is nothing to draw.
// The data is sent again only when the mesh's version has changed. Asking for a mesh also marks it
// as used this frame, which keeps it from the clean-up at the end of Draw.
ScenePainter::GpuMesh* ScenePainter::Upload(const Mesh& mesh) {
  GpuMesh& g = meshes_[Key(mesh.Id())];
  g.lastUsed = frame_;
  if (g.vao && g.version == mesh.version()) return g.count > 0 ? &g : nullptr;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.version = mesh.version();
  const auto& pos = mesh.vertices();
  const auto& nor = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& col = mesh.colors();
  const auto& tri = mesh.triangles();
  std::vector<Vertex3D> v;
  auto vertex = [&](std::size_t i, const Vector3& n) {
    // Missing uvs become (0, 0) and missing colours white, so a mesh may carry shorter lists than
    // it has vertices.
    const Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
    const Color c = i < col.size() ? col[i] : Color::White();
    v.push_back({pos[i].x, pos[i].y, pos[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
  };
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  // Normals count only when there is one per vertex; then corners are shared and drawn through the
  // index buffer.
  if (nor.size() == pos.size()) {
    for (std::size_t i = 0; i < pos.size(); ++i) vertex(i, nor[i]);
    std::vector<GLuint> idx(tri.begin(), tri.end());
    // The index buffer binding is stored in the vertex array, so g.vao has to be bound at this
    // point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(),
                 GL_STATIC_DRAW);
    g.indexed = true;
    g.count = static_cast<GLsizei>(idx.size());
  } else {
    // No normals: every triangle gets its own corners with the face's normal (flat shading).
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
      const auto a = static_cast<std::size_t>(tri[i]), b = static_cast<std::size_t>(tri[i + 1]),
                 c = static_cast<std::size_t>(tri[i + 2]);
      // The cross product is left at its own length, since Lambert divides by it. Unshared corners
      // cost memory: a cube of 12 triangles takes 36 vertices.
      const Vector3 n = glm::cross(pos[b] - pos[a], pos[c] - pos[a]);
      vertex(a, n);
      vertex(b, n);
      vertex(c, n);
    }
    g.indexed = false;
    g.count = static_cast<GLsizei>(v.size());
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex3D)), v.data(), GL_STATIC_DRAW);
  SetVertexLayout();
  glBindVertexArray(0);
  return g.count > 0 ? &g : nullptr;
}

// Puts the version line, the shared prelude and, unless the body mentions a vertex stage itself,
// the standard vertex stage in front of the body. Returns null when it does not build. A uniform
// the program does not use gets location -1.
std::unique_ptr<ScenePainter::Program> ScenePainter::Build(const std::string& body, const std::string& what, bool lit) {
  auto p = std::make_unique<Program>();
  const bool ownVertex = body.find("#ifdef VERTEX") != std::string::npos;
  const std::string source = std::string("#version 330 core\n") + kPrelude + (ownVertex ? "" : kStandardVertex) + body;
  if (!p->gl.Build(source, what)) return nullptr;
  p->lit = lit;
  // A shader file asks for the see-through pass by carrying this exact comment text.
  p->transparent = body.find("// queue: transparent") != std::string::npos;
  p->model = p->gl.Location("u_Model");
  p->viewProj = p->gl.Location("u_ViewProj");
  p->normalMatrix = p->gl.Location("u_NormalMatrix");
  p->light = p->gl.Location("u_LightDir");
  p->cameraPos = p->gl.Location("u_CameraPos");
  p->time = p->gl.Location("u_Time");
  p->mainColor = p->gl.Location("u_MainColor");
  p->litLoc = p->gl.Location("u_Lit");
  p->mainTex = p->gl.Location("u_MainTex");
  p->hasTex = p->gl.Location("u_HasTexture");
  return p;
}

// Finds the program for a shader, with null meaning the built-in lit one. A file under shaders/
// named after the shader wins over the built-in programs: "Unlit/Color" looks for
// shaders/Unlit/Color.glsl. Otherwise the name's prefix picks lit or unlit. The answer is
// remembered by shader pointer, so the disk is asked once per shader.
ScenePainter::Program* ScenePainter::ProgramFor(const Shader* shader) {
  if (auto it = byShader_.find(shader); it != byShader_.end()) return it->second;
  std::string key = shader && Unlit(shader->name()) ? "unlit" : "lit";
  if (shader) {
    const std::filesystem::path file = std::filesystem::path(assetsRoot_) / "shaders" / (shader->name() + ".glsl");
    if (std::filesystem::exists(file)) key = file.string();
  }
  auto& slot = programs_[key];
  if (!slot) {
    if (key == "lit" || key == "unlit") {
      slot = Build(kStandard, key == "lit" ? "Standard" : "Unlit", key == "lit");
    } else {
      std::ifstream in(key);
      std::stringstream text;
      text << in.rdbuf();
      // Programs from files count as lit, which matters only if they use u_Lit.
      slot = Build(text.str(), key, true);
      if (!slot) Log::Error("shader ", shader->name(), " draws as Standard: its program in ", key, " did not build");
    }
  }
  Program* p = slot.get();
  // A program that did not build falls back to the lit one. Asking for "lit" itself stops there,
  // so the call cannot repeat without end, and null comes back if even that failed.
  if (!p && key != "lit") p = ProgramFor(nullptr);
  // The fallback is remembered too, so a broken shader is not compiled and logged again each
  // frame.
  byShader_[shader] = p;
  return p;
}

// Returns the GL texture for an asset name: 0 for an empty name, white_ when no picture could be
// loaded. Both results of a search are kept under the name, so a missing picture is looked for and
// reported once.
GLuint ScenePainter::Texture(const std::string& name) {
  if (name.empty()) return 0;
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  namespace fs = std::filesystem;
  const fs::path root(assetsRoot_);
  std::vector<fs::path> tries;
  // A name with an extension is first tried as it stands. After that "rock" is tried as rock.png,
  // textures/rock.png, rock.svg and textures/rock.svg, and the first file that exists decides.
  if (fs::path(name).has_extension()) tries.push_back(root / name);
  for (const char* ext : {".png", ".svg"}) {
    tries.push_back(root / (name + ext));
    tries.push_back(root / "textures" / (name + ext));
  }
  GLuint t = white_;
  for (const fs::path& p : tries) {
    if (!fs::exists(p)) continue;
    SDL_Surface* loaded = IMG_Load(p.string().c_str());
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as GL_RGBA with unsigned
    // bytes expects.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
      Log::Error("texture ", p.string(), " could not be read: ", IMG_GetError());
      break;
    }
    // Bottom row first: a mesh's uv (0, 0) is the picture's lower-left corner.
    std::vector<unsigned char> px(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    // Copied row by row because a surface's pitch may be wider than its pixels. In a picture 4
    // high, row 0 goes to row 3.
    for (int y = 0; y < rgba->h; ++y)
      std::copy_n(static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                  rgba->w * 4,
                  px.data() + static_cast<std::size_t>(rgba->h - 1 - y) * static_cast<std::size_t>(rgba->w) * 4);
    t = GlCanvas::UploadRgba(px.data(), rgba->w, rgba->h);
    glBindTexture(GL_TEXTURE_2D, t);
    // UploadRgba clamps at the edges; meshes may use uvs outside 0 to 1, so here the picture
    // repeats instead.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    SDL_FreeSurface(rgba);
    break;
  }
  if (t == white_) Log::Warning("texture \"", name, "\" not found under ", assetsRoot_, "; drawn plain");
  textures_[name] = t;
  return t;
}

// Hands the renderer's effective values to the uniforms named after material properties, choosing
// the call by the uniform's GL type. Other types are left as they are. DrawItem has to make the
// program current first, since glUniform writes to the current one.
void ScenePainter::BindMaterial(Program& p, const Renderer& r) {
  int unit = 1;  // unit 0 is the main texture
  for (const GlProgram::Uniform& u : p.gl.uniforms()) {
    if (!u.propertyId) continue;
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, r.GetEffectiveFloat(u.propertyId));
        break;
      case GL_INT:
      case GL_BOOL:
        // Whole numbers and switches are read as floats and cut toward zero: 2.7 arrives as 2.
        glUniform1i(u.location, static_cast<int>(r.GetEffectiveFloat(u.propertyId)));
        break;
      case GL_FLOAT_VEC2:
      case GL_FLOAT_VEC3:
      case GL_FLOAT_VEC4: {
        const Vector4 v = r.GetEffectiveVector(u.propertyId);
        if (u.type == GL_FLOAT_VEC2) glUniform2f(u.location, v.x, v.y);
        if (u.type == GL_FLOAT_VEC3) glUniform3f(u.location, v.x, v.y, v.z);
        if (u.type == GL_FLOAT_VEC4) glUniform4f(u.location, v.x, v.y, v.z, v.w);
        break;
      }
      case GL_SAMPLER_2D: {
        const GLuint t = Texture(r.GetEffectiveTexture(u.propertyId));
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, t ? t : white_);
        glUniform1i(u.location, unit++);
        break;
      }
      default:
        break;
    }
  }
  if (p.mainTex >= 0) {
    const Material* m = r.sharedMaterial().get();
    const GLuint t = m ? Texture(m->mainTexture()) : 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t ? t : white_);
    glUniform1i(p.mainTex, 0);
    // White stands for "no picture" here, so the shader skips the lookup for it.
    glUniform1f(p.hasTex, t && t != white_ ? 1.0f : 0.0f);
  }
}

// Draws one item. What is the same for the whole frame is set only when the program changes, which
// is why Draw sorts opaque items by program; the object's own values are set for each item.
void ScenePainter::DrawItem(const Item& item, const Matrix4& viewProj, const Vector3& cameraPos) {
  Program& p = *item.program;
  if (bound_ != &p) {
    glUseProgram(p.gl.id());
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(p.light, kLight.x, kLight.y, kLight.z);
    glUniform3f(p.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
    glUniform1f(p.time, time_);
    bound_ = &p;
  }
  glUniformMatrix4fv(p.model, 1, GL_FALSE, &item.model[0][0]);
  // The inverse transpose keeps normals upright on unevenly scaled objects. Scaled by 2 along x, a
  // slope along (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0): their
  // product is still 0.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &normal[0][0]);
  glUniform4f(p.mainColor, item.mainColor.x, item.mainColor.y, item.mainColor.z, item.mainColor.w);
  // Lines, trails and particles have no mesh and carry a zero normal, so they are drawn unlit
  // whatever their program.
  if (p.litLoc >= 0) glUniform1f(p.litLoc, item.mesh && p.lit ? 1.0f : 0.0f);
  if (item.renderer) {
    BindMaterial(p, *item.renderer);
  } else if (p.mainTex >= 0) {
    // Items without a renderer set no texture, so the flag left by the item before has to be
    // cleared.
    glUniform1f(p.hasTex, 0);
  }
  if (item.mesh) {
    glBindVertexArray(item.mesh->vao);
    if (item.mesh->indexed)
      glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
    else
      glDrawArrays(GL_TRIANGLES, 0, item.mesh->count);
  } else {
    // These items are a range of the shared vertices that Draw uploaded for this frame.
    glBindVertexArray(frameVao_);
    glDrawArrays(GL_TRIANGLES, item.first, item.count);
  }
}

// Returns how many items were drawn, a whole line, trail or particle system counting as one, and 0
// when there is no main camera. It clears neither the colour nor the depth buffer.
int ScenePainter::Draw(World& world, int screenW, int screenH) {
  Camera* cam = Camera::main();
  if (!cam) return 0;
  ++frame_;
  time_ = Time::time();
  opaque_.clear();
  transparent_.clear();
  frameVertices_.clear();
  const Matrix4 view = cam->worldToCameraMatrix();
  const Matrix4 viewProj = cam->projectionMatrix() * view;
  const Vector3 camPos = cam->transform().position();
  auto depthOf = [&](const Vector3& p) { return (view * Vector4(p, 1)).z; };

  for (MeshRenderer* r : world.LiveComponents<MeshRenderer>()) {
    auto* filter = r->gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) continue;
    const Material* material = r->sharedMaterial().get();
    Item item;
    item.mainColor = MainColor(*r);
    // Nearly invisible objects are dropped before their mesh is uploaded.
    if (item.mainColor.w <= 0.002f) continue;
    item.mesh = Upload(*filter->sharedMesh());
    if (!item.mesh) continue;
    item.program = ProgramFor(material ? material->shader() : nullptr);
    if (!item.program) continue;
    item.renderer = r;
    item.model = r->transform().localToWorldMatrix();
    // Any one of three things makes an object see-through: its program's marker, a main colour
    // with alpha under 0.999, or a material queue of 3000 or more. Alpha in the texture or vertex
    // colours is not looked at.
    const bool seeThrough =
        item.program->transparent || item.mainColor.w < 0.999f || (material && material->renderQueue >= 3000);
    if (seeThrough) {
      // Sorted by the centre of the mesh's bounds, moved into the world, because an object's
      // origin may lie far from its shape.
      item.depth = depthOf(Vector3(item.model * Vector4(filter->sharedMesh()->bounds().center, 1)));
      transparent_.push_back(item);
    } else {
      opaque_.push_back(item);
    }
  }

  // Ribbons and particles are built facing the camera, into this frame's own vertices; each line,
  // trail or particle system is one transparent thing.
  Program* unlit = ProgramFor(Shader::Exists("Unlit/Color") ? Shader::Find("Unlit/Color") : nullptr);
  const Vector3 camForward = cam->transform().forward();
  auto addQuad = [&](const Vector3& a0, const Vector3& a1, const Vector3& b1, const Vector3& b0, const Color& ca,
                     const Color& cb) {
    auto put = [&](const Vector3& p, const Color& c) {
      frameVertices_.push_back({p.x, p.y, p.z, 0, 0, 0, 0, 0, c.r, c.g, c.b, c.a});
    };
    put(a0, ca);
    put(a1, ca);
    put(b1, cb);
    put(a0, ca);
    put(b1, cb);
    put(b0, cb);
  };
  // Turns a row of points into one quad per segment. The parameter t goes by point number, not by
  // length: with 5 points the second has t = 0.25 however far away it is.
  auto ribbon = [&](const std::vector<Vector3>& pts, auto widthAt, auto colorAt) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const float t0 = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
      const float t1 = static_cast<float>(i + 1) / static_cast<float>(pts.size() - 1);
      const Vector3 dir = pts[i + 1] - pts[i];
      // Two points in one place give no direction, and a segment running straight along the view
      // gives no sideways one; normalizing either would divide by zero, so the segment is left
      // out.
      if (glm::length(dir) < 1e-6f) continue;
      Vector3 side = glm::cross(dir, camForward);
      if (glm::length(side) < 1e-6f) continue;
      side = glm::normalize(side);
      // Half the width goes to each side of the line.
      const float w0 = widthAt(t0) * 0.5f, w1 = widthAt(t1) * 0.5f;
      addQuad(pts[i] - side * w0, pts[i] + side * w0, pts[i + 1] + side * w1, pts[i + 1] - side * w1, colorAt(t0),
              colorAt(t1));
    }
  };
  // Closes the run of vertices added since `first` and queues it as one see-through item, sorted
  // by the point given. If each segment was skipped, the run is empty and nothing is queued.
  auto endThing = [&](GLint first, const Vector3& at) {
    const auto count = static_cast<GLsizei>(static_cast<GLint>(frameVertices_.size()) - first);
    if (count <= 0 || !unlit) return;
    Item item;
    item.program = unlit;
    item.first = first;
    item.count = count;
    item.depth = depthOf(at);
    transparent_.push_back(item);
  };
  for (LineRenderer* l : world.LiveComponents<LineRenderer>()) {
    const GLint first = static_cast<GLint>(frameVertices_.size());
    const std::vector<Vector3> pts = l->WorldPositions();
    if (pts.size() < 2) continue;
    const Vector4 m = MainColor(*l);
    ribbon(
        pts, [&](float t) { return l->WidthAt(t); },
        [&](float t) {
          const Color c = l->ColorAt(t);
          // The item is drawn without its renderer, so the material's colour is multiplied into
          // the vertices here.
          return Color{c.r * m.x, c.g * m.y, c.b * m.z, c.a * m.w};
        });
    endThing(first, (pts.front() + pts.back()) * 0.5f);
  }
  for (TrailRenderer* tr : world.LiveComponents<TrailRenderer>()) {
    const GLint first = static_cast<GLint>(frameVertices_.size());
    std::vector<Vector3> pts;
    for (const auto& p : tr->points()) pts.push_back(p.position);
    // The emitter's present place is the last point, so the ribbon reaches the object. A trail
    // with no stored points then has just this one and is skipped.
    pts.push_back(tr->transform().position());
    if (pts.size() < 2) continue;
    const Vector4 m = MainColor(*tr);
    // t runs from the oldest point (0) to the emitter (1); the trail's start is at the emitter.
    ribbon(
        pts, [&](float t) { return tr->WidthAt(1 - t); },
        [&](float t) {
          const Color c = tr->ColorAt(1 - t);
          // The extra factor t fades the tail to nothing: halfway along, the alpha is half of what
          // the trail's colour gives.
          return Color{c.r * m.x, c.g * m.y, c.b * m.z, c.a * m.w * t};
        });
    endThing(first, pts.back());
  }
  const Vector3 camUp = cam->transform().up(), camRight = cam->transform().right();
  for (ParticleSystem* ps : world.LiveComponents<ParticleSystem>()) {
    // An empty system would also make the mean position below divide by zero.
    if (ps->particles().empty()) continue;
    const GLint first = static_cast<GLint>(frameVertices_.size());
    Vector3 centre(0);
    for (const Particle& p : ps->particles()) {
      const Vector3 c = ps->WorldPosition(p);
      centre += c;
      const float s = p.size * 0.5f;
      // The corners are spread along the camera's right and up, so the square faces the viewer;
      // p.size is its full side.
      addQuad(c - camRight * s - camUp * s, c + camRight * s - camUp * s, c + camRight * s + camUp * s,
              c - camRight * s + camUp * s, p.color, p.color);
    }
    // The system is sorted as a whole by the mean of its particles' positions; single particles
    // keep the order of the list.
    endThing(first, centre / static_cast<float>(ps->particles().size()));
  }
  // All ranges share this one buffer, so it is filled once, after the last item is gathered and
  // before the first is drawn.
  if (!frameVertices_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, frameVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frameVertices_.size() * sizeof(Vertex3D)),
                 frameVertices_.data(), GL_STREAM_DRAW);
  }

  // The canvas leaves depth testing off and may leave a scissor or stencil test on, so the pass
  // sets the state it needs itself.
  glViewport(0, 0, screenW, screenH);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  // Other code may have changed the current program since the last frame, so the first item has to
  // set its own up in full.
  bound_ = nullptr;
  // Opaque things by program, so a program is set up once; the depth buffer sorts them.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.program < b.program; });
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Item& item : opaque_) DrawItem(item, viewProj, camPos);
  // See-through things far to near, over the opaque ones and without hiding each other.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& item : transparent_) DrawItem(item, viewProj, camPos);
  // Depth writes go back on because glClear leaves the depth buffer alone while they are off.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);

  // Buffers of meshes not drawn for a while are let go.
  if (frame_ % 300 == 0)
    std::erase_if(meshes_, [&](auto& kv) {
      // Checked on each 300th frame: a mesh last drawn in frame 300 goes at 600, one last drawn in
      // 301 has an age of 299 then and stays until 900.
      if (frame_ - kv.second.lastUsed < 300) return false;
      glDeleteVertexArrays(1, &kv.second.vao);
      glDeleteBuffers(1, &kv.second.vbo);
      if (kv.second.ibo) glDeleteBuffers(1, &kv.second.ibo);
      return true;
    });

  return static_cast<int>(opaque_.size() + transparent_.size());
}

// Places each world text at the screen position of its object, sized by the line height it works
// out for this camera. Empty texts and those outside the near and far planes are skipped.
void ScenePainter::DrawTexts(World& world, UiPainter& text, int screenH) {
  Camera* cam = Camera::main();
  if (!cam) return;
  const float h = static_cast<float>(screenH);
  for (WorldText* wt : world.LiveComponents<WorldText>()) {
    if (wt->text.empty()) continue;
    const Vector3 at = wt->transform().position();
    const Vector3 s = cam->WorldToScreenPoint(at);
    if (s.z <= cam->nearClipPlane || s.z >= cam->farClipPlane) continue;
    const int a = static_cast<int>(wt->anchor);
    // The screen point's y is turned round to count from the top: 900 on a 960 high screen becomes
    // 60. The anchor number is read as a 3 × 3 grid: 0 gives (0, 0), 4 gives (0.5, 0.5) and 8
    // gives (1, 1), so the order of the anchor's values matters here.
    text.DrawText(wt->text, s.x, h - s.y, wt->ScreenLineHeight(*cam), wt->color, static_cast<float>(a % 3) * 0.5f,
                  static_cast<float>(a / 3) * 0.5f);
  }
}

}  // namespace engine
