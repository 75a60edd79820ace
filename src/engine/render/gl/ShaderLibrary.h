// The renderer's shaders, read from assets/Shaders (one source for GLSL 3.30 core and ES 3.00)
// and built once per context. Mesh materials name their shader: "Unlit", "Lit", "Glow", "Rim",
// "Refraction"; an unknown name draws as "Unlit" with one log line. "Unlit", "Lit" and "Rim" also
// come plain: for an untextured mesh without vertex colours, with fewer values per vertex.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/gl/ShaderProgram.h"

namespace vel {

class ShaderLibrary {
 public:
  // Builds every shader; false with the first problem (file or compiler log) in `error`.
  bool Build(gl::Profile profile, const std::string& assetsDir, std::string& error);
  // A mesh shader by material shader name.
  ShaderProgram& Mesh(const std::string& shaderName);
  // Its plain form (the same look for an untextured mesh without vertex colours), or null when it
  // has none.
  ShaderProgram* PlainMesh(const std::string& shaderName);
  ShaderProgram& Particle() { return *particle_; }
  ShaderProgram& Line() { return *line_; }
  ShaderProgram& Sky() { return *sky_; }
  ShaderProgram& Star() { return *star_; }
  ShaderProgram& Ui() { return *ui_; }
  ShaderProgram& Point() { return *point_; }
  // The composite program (a picture of a smaller size stretched over the viewport: the sky
  // cache, the soft-glow target) in use with `texture` on unit 0, the part `uvRect` (x, y,
  // width, height in texture coordinates) of it stretched over the viewport.
  ShaderProgram& UseComposite(GLuint texture, const Vector4& uvRect = {0, 0, 1, 1});
  // A picture of the viewport's size laid over it texel for texel where UI triangles cover it
  // (the UI's cached layer).
  ShaderProgram& Layer() { return *layer_; }

 private:
  std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> mesh_, plain_;
  std::unique_ptr<ShaderProgram> particle_, line_, sky_, star_, ui_, point_, composite_, layer_;
  std::map<std::string, bool, std::less<>> warned_;
};

}  // namespace vel
