// TextLayout: paragraphs, bidi levels, font items, shaping, wrapping and visual reordering.
#include "engine/render/text/TextLayout.h"

#include <fribidi.h>
#include <hb.h>
#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <type_traits>

namespace vel {

// Turns styled UTF-8 runs into glyphs at pixel positions inside a box. Layout decodes the runs
// into one code point array with a run index beside each character, cuts it at newlines and hands
// each paragraph to LayoutParagraph, which picks fonts, shapes, wraps and reorders, and leaves
// lines in lines_ with their widths in widths_. Once the line count is known, Layout shifts those
// lines by the alignment and copies them out. The working vectors are shared members, so one
// object serves one layout at a time. The assertion backs the header, which stores FriBiDi's
// arrays as plain integers.
static_assert(std::is_same_v<FriBidiCharType, std::uint32_t> &&
              std::is_same_v<FriBidiBracketType, std::uint32_t> &&
              std::is_same_v<FriBidiLevel, signed char>);

namespace {
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0; }

bool IsHiragana(char32_t c) { return c >= 0x3040 && c <= 0x309F; }
bool IsKatakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
bool IsHan(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }
bool IsHangul(char32_t c) { return c >= 0xAC00 && c <= 0xD7AF; }

// A break the rules allow inside what a reader takes for one word: between two Hangul syllables
// (Korean breaks at spaces), and in Japanese text between letters unless a run of hiragana
// (the particles and endings of a phrase) gives way to a new word in kanji or katakana. Taken
// only when no better break fits the line.
bool WeakBreak(char32_t c, char32_t n, bool japanese) {
  if (IsHangul(c) && IsHangul(n)) return true;
  if (!japanese) return false;
  auto letter = [](char32_t x) { return IsHiragana(x) || IsKatakana(x) || IsHan(x); };
  if (!letter(c) || !letter(n)) return false;
  if (IsHiragana(c) && (IsHan(n) || IsKatakana(n))) return false;
  if (IsKatakana(c) && IsHan(n)) return false;
  return true;
}

void InitLineBreaking() {
  static std::once_flag once;
  std::call_once(once, [] { init_linebreak(); });
}
}  // namespace

// Appends to `out` without clearing it; Layout relies on this to join the runs. A rejected
// sequence gives one U+FFFD and a step of one byte, so decoding resumes at the next valid lead
// byte: E2 82 41 gives two U+FFFD, then 'A'.
void TextLayout::DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or an invalid
    // lead. For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb >> 6) != 2) ok = false;
      cp = (cp << 6) | (cb & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
               cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
      ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
}

// The HarfBuzz buffer is made once and refilled for each item. The font library is held by
// reference and must outlive this object.
TextLayout::TextLayout(const FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextLayout::~TextLayout() { hb_buffer_destroy(buffer_); }

std::vector<LaidGlyph>& TextLayout::NextLine(float width) {
  // Growing lines_ can move its elements, so a returned line may be used only until the next call.
  if (lineCount_ == lines_.size()) lines_.emplace_back();
  widths_.resize(lineCount_ + 1);
  widths_[lineCount_] = width;
  std::vector<LaidGlyph>& line = lines_[lineCount_++];
  line.clear();
  return line;
}

bool TextLayout::Fits(const TextLayoutResult& r, const Box& box) {
  constexpr float kRounding = 0.5f;
  return r.width <= box.width + kRounding && r.height <= box.height + kRounding;
}

float TextLayout::LayoutToFit(const std::vector<TextRun>& runs, float pixelSize, float smallest,
                              const Box& box, TextLayoutResult& out) {
  Layout(runs, pixelSize, box, out);
  smallest = std::max(1.0f, std::min(std::round(smallest), pixelSize));
  if (Fits(out, box) || pixelSize <= smallest) return pixelSize;
  // The largest whole size that fits, by halving [lo, hi): lo fits (or is the floor), hi not.
  float lo = smallest, hi = pixelSize;
  Layout(runs, lo, box, out);
  if (!Fits(out, box)) return lo;
  while (hi - lo > 1) {
    float mid = std::floor((lo + hi) * 0.5f);
    Layout(runs, mid, box, out);
    (Fits(out, box) ? lo : hi) = mid;
  }
  Layout(runs, lo, box, out);
  return lo;
}

void TextLayout::Layout(const std::vector<TextRun>& runs, float pixelSize, const Box& box,
                        TextLayoutResult& out) {
  // Cleared, not replaced: the result keeps its storage for the next layout.
  out.glyphs.clear();
  out.lines = 0;
  out.width = out.height = out.lineHeight = 0;
  if (pixelSize <= 0) return;
  all_.clear();
  styles_.clear();
  for (size_t r = 0; r < runs.size(); ++r) {
    DecodeUtf8(runs[r].text, all_);
    // Gives the characters just decoded this run's index and keeps styles_ as long as all_; an
    // empty run adds nothing.
    styles_.resize(all_.size(), static_cast<int>(r));
  }
  lineCount_ = 0;
  size_t start = 0;
  // The extra pass at i == size closes the final paragraph, so empty text makes one empty line and
  // "a\n" makes two.
  for (size_t i = 0; i <= all_.size(); ++i) {
    if (i < all_.size() && all_[i] != '\n') continue;
    size_t end = i;
    if (end > start && all_[end - 1] == '\r') --end;
    cps_.assign(all_.begin() + static_cast<long>(start), all_.begin() + static_cast<long>(end));
    paragraphStyles_.assign(styles_.begin() + static_cast<long>(start),
                            styles_.begin() + static_cast<long>(end));
    LayoutParagraph(start, pixelSize, box, runs);
    start = i + 1;
  }
  const size_t lineCount = lineCount_;

  const float asc = fonts_.AscenderEm() * pixelSize;
  const float lineHeight = fonts_.LineHeightEm() * pixelSize * box.lineSpacing;
  const float inkHeight = fonts_.LineHeightEm() * pixelSize;
  out.lines = static_cast<int>(lineCount);
  out.lineHeight = lineHeight;
  // Line spacing applies between lines, not below the last. With a font line height of 24 px,
  // spacing 1.5 and 3 lines: 36 * 2 + 24 = 96.
  out.height = lineCount == 0 ? 0 : lineHeight * static_cast<float>(lineCount - 1) + inkHeight;
  using A = Text::Alignment;
  A a = box.alignment;
  float top = 0;
  // Text taller than the box gets a negative top and sticks out: centred, 120 px of text in a 100
  // px box starts at -10. The horizontal shift below works the same way.
  if (a == A::MiddleLeft || a == A::MiddleCenter || a == A::MiddleRight)
    top = (box.height - out.height) * 0.5f;
  else if (a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight)
    top = box.height - out.height;
  for (size_t l = 0; l < lineCount; ++l) {
    float w = widths_[l];
    out.width = std::max(out.width, w);
    float left = 0;
    if (a == A::UpperCenter || a == A::MiddleCenter || a == A::LowerCenter)
      left = (box.width - w) * 0.5f;
    else if (a == A::UpperRight || a == A::MiddleRight || a == A::LowerRight)
      left = box.width - w;
    float baseline = top + asc + lineHeight * static_cast<float>(l);
    for (LaidGlyph g : lines_[l]) {
      g.x += left;
      g.y += baseline;
      out.glyphs.push_back(g);
    }
  }
}

void TextLayout::LayoutParagraph(size_t textOffset, float pixelSize, const Box& box,
                                 const std::vector<TextRun>& runs) {
  const std::vector<char32_t>& cps = cps_;
  const std::vector<int>& styles = paragraphStyles_;
  const size_t n = cps.size();
  if (n == 0) {
    NextLine(0);
    return;
  }
  // Bidi levels (the paragraph direction from its first strong character).
  std::vector<FriBidiCharType>& types = types_;
  std::vector<FriBidiBracketType>& brackets = brackets_;
  std::vector<FriBidiLevel>& levels = levels_;
  types.assign(n, FriBidiCharType{});
  brackets.assign(n, FriBidiBracketType{});
  levels.assign(n, FriBidiLevel{});
  const auto* text = reinterpret_cast<const FriBidiChar*>(cps.data());
  fribidi_get_bidi_types(text, static_cast<FriBidiStrIndex>(n), types.data());
  fribidi_get_bracket_types(text, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
  FriBidiParType base = FRIBIDI_PAR_ON;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(),
                                           static_cast<FriBidiStrIndex>(n), &base, levels.data()))
    std::fill(levels.begin(), levels.end(), FriBidiLevel(0));

  // Fonts: spaces and punctuation stay with the font before them, so runs do not split there,
  // unless they start or end a run with a font of its own (an icon).
  auto runFace = [&](size_t i) {
    auto r = static_cast<size_t>(styles[i]);
    return r < box.runFaces.size() ? box.runFaces[r] : -1;
  };
  std::vector<int>& faces = faces_;
  faces.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    bool neutral = !FRIBIDI_IS_STRONG(types[i]) && !FRIBIDI_IS_NUMBER(types[i]);
    int own = runFace(i);
    // Emoji faces draw their spaces far wider than text: spaces after them go back to text.
    bool inherit = neutral && i > 0 && own == runFace(i - 1) &&
                   !(IsSpace(cps[i]) && fonts_.Get(faces[i - 1], false).bitmapStrike);
    int preferred = inherit ? faces[i - 1] : own >= 0 ? own : box.preferredFace;
    faces[i] = fonts_.FaceFor(cps[i], preferred);
  }

  // Items of one font, style and level, shaped with the whole paragraph as context.
  items_.clear();
  shaped_.clear();
  hb_buffer_t* buf = buffer_;
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && faces[j] == faces[i] && styles[j] == styles[i] && levels[j] == levels[i]) ++j;
    Item item{i, j, faces[i], styles[i], levels[i], shaped_.size(), 0};
    bool bold = runs[static_cast<size_t>(styles[i])].bold;
    const FontLibrary::Face& face = fonts_.Get(faces[i], bold);
    hb_buffer_clear_contents(buf);
    hb_buffer_add_codepoints(buf, reinterpret_cast<const hb_codepoint_t*>(cps.data()),
                             static_cast<int>(n), static_cast<unsigned>(i),
                             static_cast<int>(j - i));
    hb_buffer_set_direction(buf, (levels[i] & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(face.hb, buf, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    float scale = pixelSize / static_cast<float>(face.unitsPerEm);
    float extra = face.syntheticBold ? pixelSize / 24.0f : 0.0f;
    for (unsigned g = 0; g < count; ++g)
      shaped_.push_back({info[g].codepoint, info[g].cluster,
                         static_cast<float>(pos[g].x_advance) * scale + extra,
                         static_cast<float>(pos[g].x_offset) * scale,
                         static_cast<float>(pos[g].y_offset) * scale});
    item.glyphCount = count;
    items_.push_back(item);
    i = j;
  }

  std::vector<float>& advance = advance_;
  advance.assign(n, 0.0f);
  for (const Shaped& s : shaped_)
    if (s.cluster < n) advance[s.cluster] += s.advance;

  // Break opportunities by the Unicode line-breaking rules (UAX #14): breaks_[i] allows a break
  // after character i; a weak one (inside a word of Japanese or Korean) only where nothing
  // better fits.
  InitLineBreaking();
  breaks_.resize(n);
  static_assert(sizeof(utf32_t) == sizeof(char32_t));
  set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(cps.data()), n, nullptr, breaks_.data());
  bool japanese = std::any_of(cps.begin(), cps.end(),
                              [](char32_t c) { return IsHiragana(c) || IsKatakana(c); });
  strength_.assign(n, 0);  // 0: none, 1: weak, 2: a good break
  for (size_t i = 0; i + 1 < n; ++i) {
    char brk = breaks_[i];
    if (brk != LINEBREAK_ALLOWBREAK && brk != LINEBREAK_MUSTBREAK) continue;
    strength_[i] = WeakBreak(cps[i], cps[i + 1], japanese) ? 1 : 2;
  }

  std::vector<std::pair<size_t, size_t>>& ranges = ranges_;
  // Greedy wrapping in logical order at `limit` pixels; the widest line's width.
  auto wrap = [&](float limit) {
    ranges.clear();
    size_t lineStart = 0, good = 0, weak = 0;
    float width = 0, widest = 0;
    auto lineWidth = [&](size_t a, size_t b) {
      while (b > a && IsSpace(cps[b - 1])) --b;
      float w = 0;
      for (size_t k = a; k < b; ++k) w += advance[k];
      return w;
    };
    for (size_t i = 0; i < n; ++i) {
      width += advance[i];
      if (box.wrap && width > limit && i > lineStart && !IsSpace(cps[i])) {
        size_t end = good > lineStart ? good : weak > lineStart ? weak : i;
        widest = std::max(widest, lineWidth(lineStart, end));
        ranges.emplace_back(lineStart, end);
        lineStart = end;
        while (lineStart < n && IsSpace(cps[lineStart])) ++lineStart;
        good = weak = lineStart;
        width = 0;
        for (size_t k = lineStart; k <= i; ++k) width += advance[k];
      }
      if (strength_[i] == 2) good = i + 1;
      if (strength_[i] >= 1) weak = i + 1;
    }
    if (lineStart < n || ranges.empty()) {
      widest = std::max(widest, lineWidth(lineStart, n));
      ranges.emplace_back(lineStart, n);
    }
    return widest;
  };
  wrap(box.width);
  // A short last line (a lone word) where the label has room: the narrowest width that keeps
  // the number of lines evens them out.
  if (box.wrap && ranges.size() >= 2) {
    auto [la, lb] = ranges.back();
    float last = 0;
    for (size_t k = la; k < lb; ++k) last += advance[k];
    if (last < box.width * 0.5f) {
      const size_t lines = ranges.size();
      float lo = 0, hi = box.width;
      for (int step = 0; step < 12; ++step) {
        float mid = (lo + hi) * 0.5f;
        wrap(mid);
        if (ranges.size() > lines)
          lo = mid;
        else
          hi = mid;
      }
      wrap(hi);
    }
  }

  for (auto [a, b] : ranges) {
    while (b > a && IsSpace(cps[b - 1])) --b;
    // The items of this line, cut to it, then in visual order (the bidi rule L2).
    std::vector<Piece>& pieces = pieces_;
    pieces.clear();
    for (const Item& it : items_)
      if (it.end > a && it.start < b)
        pieces.push_back({&it, std::max(a, it.start), std::min(b, it.end), it.level});
    int maxLevel = 0, minOdd = 1000;
    for (const Piece& p : pieces) {
      maxLevel = std::max(maxLevel, p.level);
      if (p.level & 1) minOdd = std::min(minOdd, p.level);
    }
    for (int lev = maxLevel; lev >= minOdd && lev > 0; --lev)
      for (size_t s = 0; s < pieces.size();) {
        if (pieces[s].level < lev) {
          ++s;
          continue;
        }
        size_t e = s;
        while (e < pieces.size() && pieces[e].level >= lev) ++e;
        std::reverse(pieces.begin() + static_cast<long>(s), pieces.begin() + static_cast<long>(e));
        s = e;
      }
    std::vector<LaidGlyph>& line = NextLine(0);
    float pen = 0;
    for (const Piece& p : pieces) {
      const TextRun& run = runs[static_cast<size_t>(p.item->style)];
      for (size_t g = 0; g < p.item->glyphCount; ++g) {
        const Shaped& s = shaped_[p.item->firstGlyph + g];
        if (s.cluster < p.a || s.cluster >= p.b) continue;
        LaidGlyph lg;
        lg.face = p.item->face;
        lg.bold = run.bold;
        lg.glyph = s.glyph;
        lg.x = pen + s.dx;
        lg.y = -s.dy;
        lg.color = run.color;
        lg.source = static_cast<int>(textOffset + s.cluster);
        pen += s.advance;
        if (!IsSpace(cps[s.cluster])) line.push_back(lg);
      }
    }
    widths_[lineCount_ - 1] = pen;
  }
}

}  // namespace vel
