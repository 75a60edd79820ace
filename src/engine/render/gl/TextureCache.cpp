// TextureCache: uploads pictures once; builds the built-in ones procedurally.
#include "engine/render/gl/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vel {

namespace {
// A square of white whose alpha falls off from the centre: `hardness` shapes the edge.
GpuTexture Radial(int size, float hardness) {
  // Every byte starts at 255, so the loop only has to write alpha; colour stays white out to the
  // transparent corners, and filtering brings in no dark fringe.
  std::vector<unsigned char> px(static_cast<size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The half samples pixel centres, mapping the square to -1..1: with size 32, x = 0 gives
      // -0.96875 and x = 16 gives 0.03125.
      float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Corners lie beyond distance 1, where pow would get a negative base and return NaN for a
      // fractional exponent. Halfway out, hardness 1 gives alpha 128 and hardness 2.2 gives 55.
      float a = d >= 1 ? 0 : std::pow(1 - d, hardness);
      px[static_cast<size_t>((y * size + x) * 4 + 3)] =
          static_cast<unsigned char>(std::lround(a * 255));
    }
  return {TextureCache::Upload(size, size, px.data(), true), size, size};
}
}  // namespace

TextureCache::~TextureCache() {
  // Paths whose picture was missing hold the same id as white, so one id can come up more than
  // once here; GL ignores names already deleted.
  for (auto& [path, t] : byPath_) glDeleteTextures(1, &t.id);
  for (auto& [p, e] : byPicture_) glDeleteTextures(1, &e.texture.id);
}

// Returns a new texture that the caller owns, and leaves it bound to the active texture unit.
// `rgba` must hold width * height * 4 bytes without row padding.
GLuint TextureCache::Upload(int width, int height, const unsigned char* rgba, bool smooth) {
  // Pictures hold rows from the top down; GL's first row is the bottom one, so texture
  // coordinate v = 0 is the bottom of the picture for meshes and the UI alike.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> flipped(row * static_cast<size_t>(height));
  // With height 3, destination row 0 takes source row 2 and row 2 takes row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba + static_cast<size_t>(height - 1 - y) * row, row,
                &flipped[static_cast<size_t>(y) * row]);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               flipped.data());
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without a
  // plain filter here the texture would be incomplete.
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

const GpuTexture& TextureCache::White() {
  // White lives in the same map as the path textures, so it is made on first use and freed with
  // them.
  auto it = byPath_.find("Builtin/White");
  if (it != byPath_.end()) return it->second;
  const unsigned char white[4] = {255, 255, 255, 255};
  ++uploads_;
  return byPath_["Builtin/White"] = {Upload(1, 1, white, false), 1, 1};
}

// The returned reference points into the map and stays valid as other paths are added, because
// std::map does not move its nodes.
const GpuTexture& TextureCache::Get(const std::string& path) {
  if (path.empty()) return White();
  auto it = byPath_.find(path);
  if (it != byPath_.end()) return it->second;
  if (path == "Builtin/White") return White();
  ++uploads_;
  if (path == "Builtin/Glow") return byPath_[path] = Radial(128, 2.2f);
  if (path == "Builtin/Dot") return byPath_[path] = Radial(32, 1.0f);
  auto picture = Resources::LoadPicture(path);
  // The failure is remembered as a copy of white's entry, so the path is not loaded again; its
  // size reads 1 x 1.
  if (!picture || picture->width <= 0 || picture->height <= 0) return byPath_[path] = White();
  return byPath_[path] = {Upload(picture->width, picture->height, picture->pixels.data(), true),
                          picture->width, picture->height};
}

bool TextureCache::Ready(const std::string& path) {
  // A path whose load failed earlier is in the map too, as white, and so counts as ready.
  if (path.empty() || byPath_.find(path) != byPath_.end()) return true;
  if (path.rfind("Builtin/", 0) != 0) {
    bool pending = false;
    Resources::LoadIfReady(path, AssetKind::Picture, pending);
    if (pending) return false;
  }
  Get(path);
  return true;
}

const GpuTexture& TextureCache::Get(const std::shared_ptr<const Picture>& picture) {
  if (!picture || picture->width <= 0 || picture->height <= 0) return White();
  auto it = byPicture_.find(picture.get());
  if (it != byPicture_.end()) {
    // The map is keyed by address, which a new picture can reuse after the old one is freed. The
    // weak pointer tells them apart: an expired one locks to null, and the stale texture is
    // replaced.
    if (it->second.picture.lock() == picture) return it->second.texture;
    glDeleteTextures(1, &it->second.texture.id);
    byPicture_.erase(it);
  }
  ++uploads_;
  Entry e;
  e.texture = {Upload(picture->width, picture->height, picture->pixels.data(), true),
               picture->width, picture->height};
  // Held weakly, so the cache does not keep the picture alive and Sweep can notice when its last
  // owner lets go.
  e.picture = picture;
  return (byPicture_[picture.get()] = e).texture;
}

void TextureCache::Sweep() {
  for (auto it = byPicture_.begin(); it != byPicture_.end();) {
    if (it->second.picture.expired()) {
      glDeleteTextures(1, &it->second.texture.id);
      // erase returns the next entry, as the erased iterator can no longer be advanced.
      it = byPicture_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vel
