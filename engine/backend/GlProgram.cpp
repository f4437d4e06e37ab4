/*
 * Builds a GL program from one source text that holds both shader stages, and lists its active
 * uniforms. Build compiles the text twice with a different define, links the result and sets the
 * id only when everything worked, so ok() tells whether the program can be used. Location then
 * searches the list made at build time instead of asking the driver.
 */
#include "engine/backend/GlProgram.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Shader.hpp"

namespace engine {
namespace {

GLuint Compile(GLenum stage, const std::string& text, std::string_view what) {
  const GLuint s = glCreateShader(stage);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("shader ", what, " (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", "): ", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The source with a stage's define after its "#version" line.
std::string ForStage(std::string_view source, const char* define) {
  // GLSL wants "#version" ahead of everything but comments and blank space, so the define goes in
  // behind that line; a source without one gets it at the very start.
  std::size_t at = 0;
  if (source.rfind("#version", 0) == 0) at = source.find('\n') + 1;
  std::string text(source.substr(0, at));
  text += "#define ";
  text += define;
  text += '\n';
  text += source.substr(at);
  return text;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view source, std::string_view what) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, ForStage(source, "VERTEX"), what);
  // After a failed vertex stage the fragment stage is not tried, so one error is logged.
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, ForStage(source, "FRAGMENT"), what) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL keeps attached shaders alive until the program goes, so they can be released here.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error("shader ", what, " (link): ", log);
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  GLint count = 0;
  glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    Uniform u{name, type, glGetUniformLocation(p, name), 0};
    // Names such as "_Color" belong to the material; the painter's own "u_" names keep id 0, which
    // BindMaterial skips.
    if (u.name.rfind('_', 0) == 0) u.propertyId = Shader::PropertyToID(u.name);
    uniforms_.push_back(std::move(u));
  }
  return true;
}

GLint GlProgram::Location(std::string_view name) const {
  for (const Uniform& u : uniforms_)
    if (u.name == name) return u.location;
  // GL ignores a glUniform call at -1, so callers may set uniforms the driver has dropped as
  // unused.
  return -1;
}

}  // namespace engine
