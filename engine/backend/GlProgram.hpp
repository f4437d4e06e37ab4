#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A linked GL program with the list of its active uniforms, so that material properties can be
// handed to it by name.
class GlProgram {
 public:
  struct Uniform {
    std::string name;
    GLenum type = 0;
    GLint location = -1;
    int propertyId = 0;  // the material property of the same name
  };

  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles both stages from one source: "#define VERTEX" or "#define FRAGMENT" goes in after
  // the version line. Errors are logged with `what` and the driver's message.
  bool Build(std::string_view source, std::string_view what);
  bool ok() const { return id_ != 0; }
  GLuint id() const { return id_; }
  GLint Location(std::string_view name) const;
  const std::vector<Uniform>& uniforms() const { return uniforms_; }

 private:
  GLuint id_ = 0;
  std::vector<Uniform> uniforms_;
};

}  // namespace engine
