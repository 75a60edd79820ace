// ShaderProgram: compile, link and set uniforms.
#include "engine/render/gl/ShaderProgram.h"

#include <cstdio>
#include <vector>

namespace vel {

namespace gl {
// Builds GLSL programs, sets their uniforms and collects GL errors. Build compiles both stages
// through Compile, links them and swaps the result in only after the link succeeded, so a failed
// rebuild keeps the earlier program and its cached locations. The Set overloads find the uniform
// through Location but write to whichever program is current, so Use has to come before Set.
// TakeError stands apart: it empties GL's error flags into one text such as "0x0500, 0x0502", or
// an empty one when there was no error.
std::string TakeError() {
  std::string out;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    if (!out.empty()) out += ", ";
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", e);
    out += buf;
  }
  return out;
}
}  // namespace gl

namespace {
// On success the caller owns the shader object; on failure it is already deleted, the result is 0
// and `log` holds the compiler's message.
GLuint Compile(GLenum type, const std::string& source, std::string& log) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the closing zero and may be 0 when there is no log; one zeroed
    // char then still reads as an empty string.
    std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, buf.data());
    log = buf.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(gl::Profile profile, const std::string& name,
                          const std::string& vertexSource, const std::string& fragmentSource,
                          const std::string& defines, std::string& error) {
  // GLSL wants the version line first, so the defines go between it and the source. Each define
  // must end in a newline, or the #line directive would become part of it.
  std::string head = std::string(gl::VersionHeader(profile)) + defines;
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, head + "#line 1\n" + vertexSource, log);
  if (!vs) {
    error = "shader '" + name + "' (vertex): " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, head + "#line 1\n" + fragmentSource, log);
  if (!fs) {
    // No program holds the vertex shader yet, so it would leak if it were not deleted here.
    glDeleteShader(vs);
    error = "shader '" + name + "' (fragment): " + log;
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion; it goes when the program is deleted, so
  // neither outcome of the link needs more cleanup.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, buf.data());
    error = "shader '" + name + "' (link): " + std::string(buf.data());
    glDeleteProgram(p);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = p;
  // Locations belong to one linked program. Kept over a rebuild, they could point at other
  // uniforms.
  locations_.clear();
  return true;
}

// A name the program does not use gives -1, which is cached like any other. GL ignores writes to
// location -1, so setting a uniform that was optimized away does nothing.
GLint ShaderProgram::Location(std::string_view name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  // A string_view need not end in a zero, which GL expects, hence the copy; a cache hit makes
  // none.
  GLint loc = glGetUniformLocation(program_, std::string(name).c_str());
  locations_.emplace(std::string(name), loc);
  return loc;
}

void ShaderProgram::Set(std::string_view name, float v) { glUniform1f(Location(name), v); }
void ShaderProgram::Set(std::string_view name, int v) { glUniform1i(Location(name), v); }
void ShaderProgram::Set(std::string_view name, Vector2 v) { glUniform2f(Location(name), v.x, v.y); }
void ShaderProgram::Set(std::string_view name, Vector3 v) {
  glUniform3f(Location(name), v.x, v.y, v.z);
}
void ShaderProgram::Set(std::string_view name, Vector4 v) {
  glUniform4f(Location(name), v.x, v.y, v.z, v.w);
}
void ShaderProgram::Set(std::string_view name, Color c) {
  glUniform4f(Location(name), c.r, c.g, c.b, c.a);
}
void ShaderProgram::Set(std::string_view name, const Matrix4x4& m) {
  // With GL_FALSE the sixteen floats are read column by column, so the first index of m has to be
  // the column.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m.m[0][0]);
}

}  // namespace vel
