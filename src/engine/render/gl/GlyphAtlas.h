// Rasterised glyphs packed into single-channel atlas pages (1024 x 1024, shelf packing), by font
// face, weight, glyph number and pixel size. Glyphs are drawn once and reused every frame.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/Gl.h"
#include "engine/render/text/FontLibrary.h"

namespace vel {

struct AtlasGlyph {
  int page = -1;  // -1: nothing to draw (a space, or a glyph that failed)
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0, height = 0, left = 0, top = 0;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(const FontLibrary& fonts) : fonts_(fonts) {}
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const AtlasGlyph& Get(int face, bool bold, std::uint32_t glyph, int pixelSize);
  GLuint PageTexture(int page) const { return pages_[static_cast<size_t>(page)].texture; }
  // A small block of full coverage on the first page: plain rectangles drawn with it share a
  // draw call with the text around them. Returns the page's texture; `uv` is the block's middle.
  GLuint SolidBlock(float& u, float& v);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Forgets every glyph (after the fonts changed).
  void Clear();
  // Glyphs rasterised so far (each face, weight, glyph and size once).
  std::int64_t Rasterized() const { return rasterized_; }

  static constexpr int kPageSize = 1024;

 private:
  struct Page {
    GLuint texture = 0;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
  };
  bool Place(int w, int h, int& page, int& x, int& y);
  const FontLibrary& fonts_;
  std::vector<Page> pages_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  GlyphBitmap scratch_;
  std::int64_t rasterized_ = 0;
  int solidPage_ = -1;
  float solidU_ = 0, solidV_ = 0;
};

}  // namespace vel
