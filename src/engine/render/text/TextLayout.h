// Lays out styled text in a box: characters to fonts through the fallback chain, shaping with
// HarfBuzz (Arabic joining, ligatures, marks), the bidirectional algorithm of FriBiDi (runs of
// Arabic read right to left, numbers and Latin inside them left to right), wrapping at the
// break opportunities of the Unicode line-breaking rules (libunibreak; in Japanese and Korean
// text breaks inside a word are taken last) with a short last line evened out, and alignment. Pure
// CPU work: the result is glyph numbers at pixel positions, which the UI renderer draws from its
// glyph atlas. Its working buffers are kept between calls, so laying out again a text of a size
// seen before allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/text/FontLibrary.h"
#include "platform/ui.h"

struct hb_buffer_t;  // HarfBuzz's

namespace vel {

struct LaidGlyph {
  int face = 0;
  bool bold = false;
  std::uint32_t glyph = 0;
  float x = 0, y = 0;  // pen position on the baseline, pixels from the box's top-left, y down
  Color color;
  int source = 0;  // index of the character (in the whole text) the glyph came from
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;
  int lines = 0;
  float width = 0;   // widest line
  float height = 0;  // lines x line height
  float lineHeight = 0;
};

class TextLayout {
 public:
  explicit TextLayout(const FontLibrary& fonts);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  struct Box {
    float width = 0, height = 0;  // pixels
    Text::Alignment alignment = Text::Alignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    int preferredFace = -1;  // a Text's own font, tried first
    // Per run (by index), a face tried before `preferredFace`; -1 or missing: none.
    std::vector<int> runFaces;
  };
  void Layout(const std::vector<TextRun>& runs, float pixelSize, const Box& box,
              TextLayoutResult& out);
  // Lays out at `pixelSize` when the text fits the box there, else at the largest whole pixel
  // size from `smallest` up that fits (at `smallest` when none does). Returns the size used.
  float LayoutToFit(const std::vector<TextRun>& runs, float pixelSize, float smallest,
                    const Box& box, TextLayoutResult& out);
  // Whether a laid-out text stays inside the box it was laid out in (its widest line and its
  // lines' height, half a pixel of rounding allowed).
  static bool Fits(const TextLayoutResult& r, const Box& box);

  // UTF-8 to code points; bad bytes become U+FFFD.
  static void DecodeUtf8(std::string_view s, std::vector<char32_t>& out);

 private:
  struct Item {
    size_t start, end;  // code point range in the paragraph
    int face;
    int style;
    int level;
    size_t firstGlyph, glyphCount;  // in shaped_
  };
  struct Shaped {
    std::uint32_t glyph;
    std::uint32_t cluster;  // paragraph code point index
    float advance, dx, dy;  // pixels
  };
  struct Piece {
    const Item* item;
    size_t a, b;
    int level;
  };
  // Lays out the paragraph in `cps_` and `paragraphStyles_` (starting at `textOffset` in the
  // whole text) into lines from `lineCount_` on.
  void LayoutParagraph(size_t textOffset, float pixelSize, const Box& box,
                       const std::vector<TextRun>& runs);
  // The next line to fill, emptied (its storage kept from earlier layouts).
  std::vector<LaidGlyph>& NextLine(float width);

  const FontLibrary& fonts_;
  hb_buffer_t* buffer_ = nullptr;
  std::vector<Item> items_;
  std::vector<Shaped> shaped_;
  // Working storage, reused by every layout.
  std::vector<char32_t> all_, cps_;
  std::vector<int> styles_, paragraphStyles_, faces_;
  // FriBiDi's character types, bracket types and embedding levels.
  std::vector<std::uint32_t> types_, brackets_;
  std::vector<signed char> levels_;
  std::vector<float> advance_;
  std::vector<char> breaks_;             // libunibreak's answer per character
  std::vector<unsigned char> strength_;  // 0 no break after, 1 weak, 2 good
  std::vector<std::pair<size_t, size_t>> ranges_;
  std::vector<Piece> pieces_;
  std::vector<std::vector<LaidGlyph>> lines_;  // the first lineCount_ are this layout's
  std::vector<float> widths_;
  size_t lineCount_ = 0;
};

}  // namespace vel
