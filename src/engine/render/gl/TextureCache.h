// GPU copies of pictures, by resource path ("Sprites/Atom") or by picture, and the built-in
// pictures "Builtin/White", "Builtin/Glow" (soft radial falloff) and "Builtin/Dot". A missing
// picture draws white (Resources logs which file it looked for, once per path).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/gl/Gl.h"
#include "platform/resources.h"

namespace vel {

struct GpuTexture {
  GLuint id = 0;
  int width = 1;
  int height = 1;
};

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const GpuTexture& White();
  // "" gives white.
  const GpuTexture& Get(const std::string& path);
  const GpuTexture& Get(const std::shared_ptr<const Picture>& picture);
  // Whether `path` can be drawn now: false while its picture is painted in the background
  // (Resources::LoadIfReady, started here when it can be), true once it is uploaded or for a
  // picture that loads at once (uploaded here).
  bool Ready(const std::string& path);
  // Frees copies of pictures that no longer exist.
  void Sweep();
  // Textures made so far (each picture's first use, and again after it changed or was freed).
  std::int64_t Uploads() const { return uploads_; }

  static GLuint Upload(int width, int height, const unsigned char* rgba, bool smooth);

 private:
  struct Entry {
    GpuTexture texture;
    std::weak_ptr<const Picture> picture;
  };
  std::map<std::string, GpuTexture, std::less<>> byPath_;
  std::map<const Picture*, Entry> byPicture_;
  std::int64_t uploads_ = 0;
};

}  // namespace vel
