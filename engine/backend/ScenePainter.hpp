#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/GlProgram.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class World;
class UiPainter;
class Mesh;
class Renderer;
class Shader;

// Draws the 3D scene through the main camera with its own projection into a depth-buffered
// frame: meshes from vertex buffers uploaded once (again only when the mesh changes), each with
// its object's transform and its material's shader; opaque things first, then the transparent
// ones (lines, trails, particles and see-through materials) far to near. World texts go on the
// canvas over it, through the UI painter's fonts.
//
// A shader draws with the built-in lit program ("Standard") or unlit one ("Unlit/…",
// "Particles/…", "Sprites/…") unless the assets hold a program of its name in
// shaders/<name>.glsl. Such a program reads its material's properties as uniforms of the same
// name ("uniform float _Damage_Opacity;"), textures as samplers; a line "// queue: transparent"
// draws it with the transparent things. The source holds both stages under "#ifdef VERTEX" and
// "#ifdef FRAGMENT", or only the fragment stage, which then gets v_Normal, v_World, v_UV and
// v_Color from the standard vertex stage.
class ScenePainter {
 public:
  explicit ScenePainter(std::string assetsRoot);
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  // Returns the number of objects drawn.
  int Draw(World& world, int screenW, int screenH);
  // The world texts at their projected places, sized by their distance (on a begun canvas).
  void DrawTexts(World& world, UiPainter& text, int screenH);

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    bool indexed = false;
    std::uint64_t version = 0;
    long lastUsed = 0;
  };
  struct Program {
    GlProgram gl;
    bool transparent = false;
    bool lit = true;
    GLint model = -1, viewProj = -1, normalMatrix = -1, light = -1, cameraPos = -1, time = -1, mainColor = -1,
          litLoc = -1, mainTex = -1, hasTex = -1;
  };
  struct Vertex3D {
    float x, y, z, nx, ny, nz, u, v, r, g, b, a;
  };
  // Something drawn this frame.
  struct Item {
    float depth = 0;
    Program* program = nullptr;
    const Renderer* renderer = nullptr;
    GpuMesh* mesh = nullptr;
    Matrix4 model{1};
    Vector4 mainColor{1};
    GLint first = 0;  // into the frame's own vertices, for a null mesh
    GLsizei count = 0;
  };

  GpuMesh* Upload(const Mesh& mesh);
  Program* ProgramFor(const Shader* shader);
  std::unique_ptr<Program> Build(const std::string& source, const std::string& what, bool lit);
  GLuint Texture(const std::string& name);
  void DrawItem(const Item& item, const Matrix4& viewProj, const Vector3& cameraPos);
  void BindMaterial(Program& p, const Renderer& r);

  std::string assetsRoot_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::map<const Shader*, Program*> byShader_;
  std::map<std::string, std::unique_ptr<Program>> programs_;  // by source file, "lit" or "unlit"
  std::map<std::string, GLuint> textures_;
  GLuint white_ = 0;
  GLuint frameVao_ = 0, frameVbo_ = 0;
  std::vector<Vertex3D> frameVertices_;
  std::vector<Item> opaque_, transparent_;
  Program* bound_ = nullptr;
  long frame_ = 0;
  float time_ = 0;
};

}  // namespace engine
