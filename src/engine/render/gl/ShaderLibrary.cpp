// ShaderLibrary: shader files and the defines that make the mesh shader variants.
#include "engine/render/gl/ShaderLibrary.h"

#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace vel {

namespace {
// Only a file that cannot be opened gives false, with `out` left as it was. An empty file reads as
// an empty string and gives true.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// `out` is replaced only once both sources are read. If the build then fails, it holds a program
// that did not build, so a false result means it must not be drawn with.
bool Make(gl::Profile profile, const std::string& dir, const std::string& name,
          const std::string& vert, const std::string& frag, const std::string& defines,
          std::unique_ptr<ShaderProgram>& out, std::string& error) {
  std::string vs, fs;
  if (!ReadFile(dir + "/" + vert, vs) || !ReadFile(dir + "/" + frag, fs)) {
    error = "Renderer: cannot read shader files " + dir + "/" + vert + " and " + frag +
            " (is the assets folder complete?)";
    return false;
  }
  out = std::make_unique<ShaderProgram>();
  return out->Build(profile, name, vs, fs, defines, error);
}
}  // namespace

// Stops at the first failure and leaves later programs unset. The accessors dereference their
// pointers unchecked, so they may be used only after this returns true.
bool ShaderLibrary::Build(gl::Profile profile, const std::string& assetsDir, std::string& error) {
  std::string dir = assetsDir + "/Shaders";
  struct Variant {
    const char *name, *defines;
    bool plain;  // also built plain
  };
  const Variant variants[] = {{"Unlit", "", true},
                              {"Lit", "#define LIT 1\n", true},
                              {"Glow", "#define GLOW 1\n", false},
                              {"Rim", "#define RIM 1\n", true},
                              {"Refraction", "#define REFRACTION 1\n", false}};
  for (const Variant& v : variants) {
    if (!Make(profile, dir, v.name, "mesh.vert", "mesh.frag", v.defines, mesh_[v.name], error))
      return false;
    // The plain form adds a define to the variant's own: "Lit" is built with LIT and PLAIN and
    // reported as "Lit plain", but stored under "Lit", so both maps share the material's name as
    // key.
    if (v.plain && !Make(profile, dir, std::string(v.name) + " plain", "mesh.vert", "mesh.frag",
                         std::string(v.defines) + "#define PLAIN 1\n", plain_[v.name], error))
      return false;
  }
  return Make(profile, dir, "Particle", "particle.vert", "particle.frag", "", particle_, error) &&
         Make(profile, dir, "Line", "line.vert", "line.frag", "", line_, error) &&
         Make(profile, dir, "Sky", "sky.vert", "sky.frag", "", sky_, error) &&
         Make(profile, dir, "Star", "star.vert", "star.frag", "", star_, error) &&
         Make(profile, dir, "Ui", "ui.vert", "ui.frag", "", ui_, error) &&
         Make(profile, dir, "Point", "point.vert", "point.frag", "", point_, error) &&
         Make(profile, dir, "Composite", "composite.vert", "composite.frag", "", composite_,
              error) &&
         Make(profile, dir, "Layer", "ui.vert", "layer.frag", "", layer_, error);
}

// Null for "Glow", "Refraction" and unknown names; a caller can then turn to Mesh, which has an
// answer for every name.
ShaderProgram* ShaderLibrary::PlainMesh(const std::string& shaderName) {
  auto it = plain_.find(shaderName);
  return it == plain_.end() ? nullptr : it->second.get();
}

ShaderProgram& ShaderLibrary::Mesh(const std::string& shaderName) {
  auto it = mesh_.find(shaderName);
  if (it != mesh_.end()) return *it->second;
  // The lookup itself adds a missing name as false, so each unknown name is logged once, however
  // often it is asked for.
  if (!warned_[shaderName]) {
    warned_[shaderName] = true;
    Log("Renderer: no shader '" + shaderName +
        "' (known: Unlit, Lit, Glow, Rim, Refraction); drawing it as Unlit");
  }
  return *mesh_.find("Unlit")->second;
}

ShaderProgram& ShaderLibrary::UseComposite(GLuint texture, const Vector4& uvRect) {
  ShaderProgram& sp = *composite_;
  sp.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The sampler takes the texture unit's index, 0, not the texture's GL name.
  sp.Set("uPicture", 0);
  sp.Set("uUvRect", uvRect);
  return sp;
}

}  // namespace vel
