// GlyphAtlas: FreeType bitmaps into GL_R8 pages.
#include "engine/render/gl/GlyphAtlas.h"

#include <algorithm>

namespace vel {

// Caches glyph bitmaps in texture pages, rasterising each one on its first request. Get looks a
// glyph up by a packed key and, on a miss, has Place find room on a page and uploads the pixels
// there. SolidBlock puts one filled block in through the same Place. Clear drops textures, glyphs
// and the block together, because stored pages and coordinates mean nothing without the textures;
// like the destructor, it needs a current GL context.
GlyphAtlas::~GlyphAtlas() { Clear(); }

void GlyphAtlas::Clear() {
  for (Page& p : pages_) glDeleteTextures(1, &p.texture);
  pages_.clear();
  glyphs_.clear();
  solidPage_ = -1;
}

GLuint GlyphAtlas::SolidBlock(float& u, float& v) {
  if (solidPage_ < 0) {
    int x = 0, y = 0;
    Place(4, 4, solidPage_, x, y);
    const std::uint8_t full[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                   255, 255, 255, 255, 255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(solidPage_)].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, 4, 4, GL_RED, GL_UNSIGNED_BYTE, full);
    // The middle of the block is two texels from each edge, so linear filtering blends only full
    // texels. For x = 0 this is 2 / 1024.
    solidU_ = (static_cast<float>(x) + 2.0f) / kPageSize;
    solidV_ = (static_cast<float>(y) + 2.0f) / kPageSize;
  }
  u = solidU_;
  v = solidV_;
  return pages_[static_cast<size_t>(solidPage_)].texture;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  if (w > kPageSize || h > kPageSize) return false;
  for (size_t i = 0; i < pages_.size(); ++i) {
    Page& p = pages_[i];
    // With cursorX at 1000 a glyph 30 wide would end at 1030, so a new shelf starts below the
    // tallest glyph of this one. The spare texel in both directions keeps filtering from picking
    // up a neighbour.
    if (p.cursorX + w > kPageSize) {  // next shelf
      p.shelfY += p.shelfHeight + 1;
      p.shelfHeight = 0;
      p.cursorX = 0;
    }
    if (p.shelfY + h <= kPageSize) {
      page = static_cast<int>(i);
      x = p.cursorX;
      y = p.shelfY;
      p.cursorX += w + 1;
      p.shelfHeight = std::max(p.shelfHeight, h);
      return true;
    }
  }
  Page p;
  glGenTextures(1, &p.texture);
  glBindTexture(GL_TEXTURE_2D, p.texture);
  std::vector<std::uint8_t> zero(static_cast<size_t>(kPageSize) * kPageSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               zero.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  pages_.push_back(p);
  page = static_cast<int>(pages_.size() - 1);
  x = 0;
  y = 0;
  pages_.back().cursorX = w + 1;
  pages_.back().shelfHeight = h;
  return true;
}

const AtlasGlyph& GlyphAtlas::Get(int face, bool bold, std::uint32_t glyph, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  // The face takes bits 48 to 63, the weight bit 47, the size bits from 32 up and the glyph the
  // low 32. The clamp to 512 keeps the size within ten bits, clear of the weight.
  std::uint64_t key = (static_cast<std::uint64_t>(face & 0xFFFF) << 48) |
                      (static_cast<std::uint64_t>(bold ? 1 : 0) << 47) |
                      (static_cast<std::uint64_t>(pixelSize) << 32) | glyph;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  ++rasterized_;
  AtlasGlyph g;
  if (fonts_.Rasterize(face, bold, glyph, pixelSize, scratch_) && scratch_.width > 0 &&
      scratch_.height > 0) {
    int page, x, y;
    if (Place(scratch_.width, scratch_.height, page, x, y)) {
      glBindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(page)].texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, scratch_.width, scratch_.height, GL_RED,
                      GL_UNSIGNED_BYTE, scratch_.pixels.data());
      const float s = 1.0f / kPageSize;
      g.page = page;
      // Rows go in top first, so the glyph's top is at v0.
      g.u0 = static_cast<float>(x) * s;
      g.v0 = static_cast<float>(y) * s;
      g.u1 = static_cast<float>(x + scratch_.width) * s;
      g.v1 = static_cast<float>(y + scratch_.height) * s;
      g.width = scratch_.width;
      g.height = scratch_.height;
      g.left = scratch_.left;
      g.top = scratch_.top;
    }
  }
  // Glyphs without pixels are stored too, with page -1, so they are not rasterised again. The
  // reference stays valid while more glyphs are added, until Clear.
  return glyphs_[key] = g;
}

}  // namespace vel
