// A linked GLSL program built from a vertex and a fragment source with a list of #defines; the
// sources are written once for both GLSL 3.30 core and GLSL ES 3.00 (the version line is added
// here). Uniform locations are cached by name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/gl/Gl.h"
#include "platform/math.h"

namespace vel {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false with the compiler's log in `error` (the name opens it).
  bool Build(gl::Profile profile, const std::string& name, const std::string& vertexSource,
             const std::string& fragmentSource, const std::string& defines, std::string& error);
  bool Valid() const { return program_ != 0; }
  void Use() const { glUseProgram(program_); }
  GLuint Id() const { return program_; }

  GLint Location(std::string_view name);
  void Set(std::string_view name, float v);
  void Set(std::string_view name, int v);
  void Set(std::string_view name, Vector2 v);
  void Set(std::string_view name, Vector3 v);
  void Set(std::string_view name, Vector4 v);
  void Set(std::string_view name, Color c);
  void Set(std::string_view name, const Matrix4x4& m);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace vel
