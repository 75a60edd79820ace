// Text layout with the game's font chain: every script the game is translated into finds a
// font, Arabic is joined and read right to left (with Latin and numbers inside it left to
// right), lines wrap at spaces and between CJK characters, alignment and rich-text colours
// reach the glyphs, families are found through fontconfig, icons shape from their names and
// emoji draw. CPU only (FreeType, HarfBuzz, FriBiDi, fontconfig).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/TextLayout.h"

namespace vel {
namespace {

// Lays out short strings with the game's fonts and checks the glyphs, line counts and sizes that
// come back. One FontLibrary is loaded for the whole suite and shared by its tests; Lay passes it
// to a new TextLayout with a single white, regular run, and Of then finds a glyph in the result by
// the character it came from. Tests that need several runs, a chosen face or a reused layout call
// Layout themselves. Characters are counted from 0 as code points, not bytes, with the rich-text
// tags already removed.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fonts = std::make_unique<FontLibrary>();
    std::string error;
    ASSERT_TRUE(fonts->Load(Engine::DefaultAssetsDir(), "English", error)) << error;
  }
  // Frees the fonts when the suite ends instead of leaving them to static destruction at exit.
  static void TearDownTestSuite() { fonts.reset(); }

  // The default width of 2000 keeps short samples on one line, so tests of wrapping pass their
  // own. The height is fixed at 400, a number the vertical alignment checks rely on.
  TextLayoutResult Lay(const std::string& text, float width = 2000, float size = 32,
                       Text::Alignment align = Text::Alignment::UpperLeft) {
    TextLayout layout(*fonts);
    TextLayout::Box box;
    box.width = width;
    box.height = 400;
    box.alignment = align;
    TextLayoutResult out;
    layout.Layout({{text, Color::White(), false, {}}}, size, box, out);
    return out;
  }
  // The glyph drawn for character `source`.
  static const LaidGlyph* Of(const TextLayoutResult& r, int source) {
    // Gives null for a character without a glyph, such as a space or a later letter of a ligature.
    // The pointer leads into r.glyphs, so r must be a named result that outlives it and is not
    // laid out again meanwhile.
    for (const LaidGlyph& g : r.glyphs)
      if (g.source == source) return &g;
    return nullptr;
  }

  static std::unique_ptr<FontLibrary> fonts;  // opened once: the CJK collections are large
};
std::unique_ptr<FontLibrary> TextLayoutTest::fonts;

TEST_F(TextLayoutTest, EveryLanguageOfTheGameFindsGlyphs) {
  const char* samples[] = {"Atoms",       "Énergie galaxie", "Энергия звезды",
                           "طاقة المجرة", "能量星系",        "エネルギー銀河",
                           "에너지 은하", "Ελληνικά",        "Ünïcödé"};
  for (const char* s : samples) {
    TextLayoutResult r = Lay(s);
    ASSERT_FALSE(r.glyphs.empty()) << s;
    // Glyph 0 is the .notdef box of a font, which is what shaping yields when the chosen face
    // lacks the character.
    for (const LaidGlyph& g : r.glyphs) EXPECT_NE(g.glyph, 0u) << s << ": a missing-glyph box";
  }
}

TEST_F(TextLayoutTest, ArabicIsJoinedAndReadRightToLeftWithNumbersLeftToRight) {
  // "طاقة 123": the first letter is drawn rightmost; the digits keep their own order.
  TextLayoutResult r = Lay("طاقة 123");
  // The four letters are characters 0 to 3, the space is 4 and the digits are 5 to 7. From left to
  // right the line must show 1, 2, 3, then the last letter, and the first letter at the far right.
  const LaidGlyph* first = Of(r, 0);
  const LaidGlyph* last = Of(r, 3);
  ASSERT_TRUE(first && last);
  EXPECT_GT(first->x, last->x);
  const LaidGlyph *one = Of(r, 5), *three = Of(r, 7);
  ASSERT_TRUE(one && three);
  EXPECT_LT(one->x, three->x);
  EXPECT_LT(three->x, last->x) << "in a right-to-left line the number sits left of the word";

  // Joining: a letter alone and inside a word take different shapes.
  TextLayoutResult alone = Lay("ب"), joined = Lay("ببب");
  // Three glyphs prove that no letters merged, so character 1 is the middle letter with a
  // neighbour on both sides.
  ASSERT_EQ(joined.glyphs.size(), 3u);
  EXPECT_NE(Of(joined, 1)->glyph, alone.glyphs[0].glyph) << "the middle form";

  // Latin in an Arabic sentence still reads left to right.
  TextLayoutResult mixed = Lay("مرحبا Velunara");
  // Five Arabic letters and a space come first, so the Latin word runs from V at 6 to its final a
  // at 13.
  const LaidGlyph *v = Of(mixed, 6), *a = Of(mixed, 13), *m = Of(mixed, 0);
  ASSERT_TRUE(v && a && m);
  EXPECT_LT(v->x, a->x);
  EXPECT_GT(m->x, a->x) << "the paragraph is right to left: its first word is at the right";
}

TEST_F(TextLayoutTest, LinesWrapAtSpacesAndBetweenCjkCharacters) {
  TextLayoutResult one = Lay("Tap to gather atoms and light the sun");
  ASSERT_EQ(one.lines, 1);
  float width = one.width;
  // Two lines of 0.45 hold at most about 0.9 of the text, so at least three are needed.
  TextLayoutResult wrapped = Lay("Tap to gather atoms and light the sun", width * 0.45f);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.width, width * 0.45f + 0.5f) << "no line is wider than the box";
  // Every line starts at a word: the glyph at the left of each line is a word's first letter.
  const std::string text = "Tap to gather atoms and light the sun";
  std::vector<float> baselines;
  // Lines are told apart by exact y, which relies on the glyphs of one line sharing the same
  // baseline value.
  for (const LaidGlyph& g : wrapped.glyphs)
    if (std::find(baselines.begin(), baselines.end(), g.y) == baselines.end())
      baselines.push_back(g.y);
  for (float y : baselines) {
    const LaidGlyph* leftmost = nullptr;
    for (const LaidGlyph& g : wrapped.glyphs)
      if (g.y == y && (!leftmost || g.x < leftmost->x)) leftmost = &g;
    ASSERT_TRUE(leftmost);
    // The test for 0 comes first so that the index never drops below zero. The sample is plain
    // ASCII, so a character number is also a byte index into text.
    EXPECT_TRUE(leftmost->source == 0 || text[static_cast<size_t>(leftmost->source - 1)] == ' ')
        << "a line starts inside a word at " << leftmost->source;
  }

  // Ten characters, each about 32 wide, against room for four and a half.
  TextLayoutResult cjk = Lay("升级失败已经最大等级", 32 * 4.5f);
  EXPECT_GE(cjk.lines, 2) << "Chinese wraps with no spaces";
  // Two characters take about 64 of the 70.4 available and the full stop would need 96. A plain
  // break by width would put it first on the second line, so it has to bring the character before
  // it along.
  TextLayoutResult kinsoku = Lay("能量。能量", 32 * 2.2f);
  for (const LaidGlyph& g : kinsoku.glyphs)
    if (g.source == 2) {
      EXPECT_GT(g.x, 1.0f) << "a full stop never starts a line";
    }

  TextLayoutResult longWord = Lay("Supercalifragilistic", 100);
  EXPECT_GE(longWord.lines, 2) << "a word wider than the box breaks rather than overflows";
  TextLayoutResult breaks = Lay("one\ntwo\n\nfour");
  EXPECT_EQ(breaks.lines, 4) << "line breaks, an empty line included";
}

// The characters of each laid line, as [first, last] indexes of the text.
std::vector<std::pair<int, int>> LineSpans(const TextLayoutResult& r) {
  std::vector<std::pair<float, std::pair<int, int>>> byBaseline;
  for (const LaidGlyph& g : r.glyphs) {
    auto it = std::find_if(byBaseline.begin(), byBaseline.end(),
                           [&](const auto& l) { return l.first == g.y; });
    if (it == byBaseline.end())
      byBaseline.push_back({g.y, {g.source, g.source}});
    else
      it->second = {std::min(it->second.first, g.source), std::max(it->second.second, g.source)};
  }
  std::sort(byBaseline.begin(), byBaseline.end());
  std::vector<std::pair<int, int>> spans;
  for (auto& l : byBaseline) spans.push_back(l.second);
  return spans;
}

TEST_F(TextLayoutTest, LinesBreakByTheUnicodeRulesWithoutALoneLastWord) {
  // "...light the / Sun!" left one word alone; Japanese broke inside a word ("灯そ / う！").
  const std::string tip = "Tap to gather atoms and light the Sun!";
  float full = Lay(tip).width;
  float sun = Lay(" Sun!").width;
  // Wide enough for all but the last word on the first line.
  TextLayoutResult two = Lay(tip, full - sun * 0.5f);
  ASSERT_EQ(two.lines, 2);
  auto spans = LineSpans(two);
  ASSERT_EQ(spans.size(), 2u);
  std::string last = tip.substr(static_cast<size_t>(spans[1].first));
  EXPECT_NE(last.find(' '), std::string::npos) << "the last line is one word: '" << last << "'";
  EXPECT_LT(std::abs(static_cast<float>(spans[0].second - spans[0].first) -
                     static_cast<float>(spans[1].second - spans[1].first)),
            static_cast<float>(tip.size()) * 0.5f)
      << "the two lines are evened out";

  // タップして原子を集め、太陽を灯そう！ in a box about eleven characters wide: every line
  // starts a phrase, never inside 灯そう or 集め.
  const std::u32string ja = U"タップして原子を集め、太陽を灯そう！";
  const std::string jaText = "タップして原子を集め、太陽を灯そう！";
  for (float chars : {7.5f, 9.5f, 11.5f, 13.5f}) {
    TextLayoutResult r = Lay(jaText, 32 * chars);
    ASSERT_GE(r.lines, 2) << chars;
    for (auto [first, lastIndex] : LineSpans(r)) {
      (void)lastIndex;
      char32_t c = ja[static_cast<size_t>(first)];
      EXPECT_TRUE(first == 0 || c == U'原' || c == U'集' || c == U'太' || c == U'灯')
          << "a line starts inside a word at " << first << " in a box " << chars << " wide";
    }
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  TextLayoutResult left = Lay("Atoms", 600),
                   centre = Lay("Atoms", 600, 32, Text::Alignment::MiddleCenter),
                   right = Lay("Atoms", 600, 32, Text::Alignment::LowerRight);
  float w = left.width;
  // Positions are compared with the left-aligned layout, so the glyph's own offset from the line
  // start cancels out. What remains is the free space, 600 - w across and 400 - height down,
  // halved for the centre and whole for the lower right corner.
  EXPECT_NEAR(centre.glyphs[0].x - left.glyphs[0].x, (600 - w) / 2, 1.0f);
  EXPECT_NEAR(right.glyphs[0].x - left.glyphs[0].x, 600 - w, 1.0f);
  EXPECT_NEAR(centre.glyphs[0].y - left.glyphs[0].y, (400 - left.height) / 2, 1.0f);
  EXPECT_NEAR(right.glyphs[0].y - left.glyphs[0].y, 400 - left.height, 1.0f);
}

TEST_F(TextLayoutTest, RunsKeepTheirColourAndWeight) {
  std::vector<TextRun> runs;
  Text::ParseRichText("Earn <color=#FFF100><b>300</b></color> atoms", Color::White(), false, runs);
  TextLayout layout(*fonts);
  TextLayout::Box box;
  box.width = 2000;
  box.height = 100;
  TextLayoutResult r;
  layout.Layout(runs, 32, box, r);
  // Characters are counted on across runs: "Earn " fills 0 to 4, so the 3 of 300 is character 5.
  const LaidGlyph *e = Of(r, 0), *three = Of(r, 5);
  ASSERT_TRUE(e && three);
  EXPECT_EQ(e->color, Color::White());
  EXPECT_FALSE(e->bold);
  EXPECT_TRUE(three->bold);
  EXPECT_NEAR(three->color.g, 0xF1 / 255.0f, 1e-5);
  EXPECT_NEAR(three->color.b, 0.0f, 1e-5);

  TextLayoutResult regular = Lay("galaxy atoms");
  // Only the bold flag differs from the regular layout. This call refills r, so e and three must
  // not be used after it.
  layout.Layout({{"galaxy atoms", Color::White(), true, {}}}, 32, box, r);
  EXPECT_GT(r.width, regular.width) << "the bold face is used";
}

TEST_F(TextLayoutTest, FamiliesAreFoundByNameAndSubstitutesAreRefused) {
  struct Case {
    const char* family;
    bool bold;
    bool found;
  };
  // Names match whatever their case. Fontconfig by itself offers the nearest font for an unknown
  // name, so a family or a bold face that does not exist has to be reported with an empty file.
  const Case cases[] = {
      {"Noto Sans", false, true},        {"noto sans", true, true},
      {"Material Icons", false, true},   {"Material Icons", true, false},  // no bold face
      {"Noto Color Emoji", false, true}, {"Velunara No Such Family", false, false},
  };
  for (const Case& c : cases) {
    FontLibrary::Location at = FontLibrary::FindFamily(c.family, c.bold);
    EXPECT_EQ(!at.file.empty(), c.found) << c.family << (c.bold ? " bold" : "") << ": " << at.file;
  }
  // A collection's face comes with its index: the Japanese and Korean faces differ.
  FontLibrary::Location jp = FontLibrary::FindFamily("Noto Sans CJK JP", false);
  FontLibrary::Location kr = FontLibrary::FindFamily("Noto Sans CJK KR", false);
  EXPECT_EQ(jp.file, kr.file);
  EXPECT_NE(jp.index, kr.index);

  // A separate library, because loading another language into the shared one would change the
  // chain under the other tests.
  FontLibrary own;
  std::string error;
  ASSERT_TRUE(own.Load(Engine::DefaultAssetsDir(), "Japanese", error)) << error;
  // This character is written in Chinese and Japanese alike, so the character alone cannot decide
  // the face.
  int cjk = own.FaceFor(U'能');
  EXPECT_EQ(own.Get(cjk, false).index, jp.index) << "the device language picks the face";
  EXPECT_NE(own.Get(cjk, true).file, own.Get(cjk, false).file) << "a real bold file";
  EXPECT_EQ(own.FaceOfFamily("DejaVu Sans"), own.FaceOfFamily("dejavu sans")) << "the chain's";
  // Counted after the lookups that succeed, so a change can only come from the failed one.
  int before = own.FaceCount();
  EXPECT_EQ(own.FaceOfFamily("Velunara No Such Family"), -1);
  EXPECT_EQ(own.FaceCount(), before);
}

TEST_F(TextLayoutTest, IconTagsShapeIntoOneIconGlyphBesideText) {
  std::vector<TextRun> runs;
  Text::ParseRichText("<color=#FFF100><icon=settings></color> 12 <icon=no such>", Color::White(),
                      false, runs);
  ASSERT_EQ(runs.size(), 2u) << "an invalid icon name stays text";
  // The icon's name becomes the run's text, and the ligatures of the icon font turn it into a
  // picture when it is shaped.
  EXPECT_EQ(runs[0].text, "settings");
  EXPECT_EQ(runs[0].font, Text::kIconFont);
  EXPECT_NEAR(runs[0].color.g, 0xF1 / 255.0f, 1e-5);
  EXPECT_EQ(runs[1].text, " 12 <icon=no such>");
  EXPECT_TRUE(runs[1].font.empty());

  int icons = fonts->FaceOfFamily(Text::kIconFont);
  ASSERT_GE(icons, 0);
  TextLayout layout(*fonts);
  TextLayout::Box box;
  box.width = 2000;
  box.height = 100;
  // One entry for each run, in the same order: the first is forced to the icon face, and -1 leaves
  // the second to the normal font chain.
  box.runFaces = {icons, -1};
  TextLayoutResult r;
  layout.Layout(runs, 32, box, r);
  // "settings" is one ligature; " 12 <icon=no such>" is 15 characters and 3 spaces of text.
  ASSERT_EQ(r.glyphs.size(), 16u) << "spaces draw nothing";
  // A ligature keeps the number of its first character, here 0.
  const LaidGlyph* gear = Of(r, 0);
  ASSERT_TRUE(gear);
  EXPECT_EQ(gear->face, icons);
  EXPECT_NE(gear->glyph, 0u);
  GlyphBitmap bitmap;
  ASSERT_TRUE(fonts->Rasterize(gear->face, false, gear->glyph, 32, bitmap));
  EXPECT_GT(bitmap.width, 20) << "an icon, not a letter";
  // "settings" takes 0 to 7 and the space 8, so the digit 1 is character 9.
  const LaidGlyph* one = Of(r, 9);
  ASSERT_TRUE(one);
  EXPECT_NE(one->face, icons) << "the digits after the icon are text";
  EXPECT_GT(one->x, gear->x);
}

TEST_F(TextLayoutTest, EmojiComeFromTheColourFontScaledToTheTextSize) {
  TextLayoutResult r = Lay("Hi 😀");
  const LaidGlyph* smile = Of(r, 3);
  ASSERT_TRUE(smile);
  EXPECT_EQ(fonts->Get(smile->face, false).name, "Noto Color Emoji");
  EXPECT_NE(smile->glyph, 0u);
  for (int size : {16, 48}) {
    GlyphBitmap b;
    ASSERT_TRUE(fonts->Rasterize(smile->face, false, smile->glyph, size, b)) << size;
    // The tolerance is a whole-number division: 16 allows 5 either way and 48 allows 16.
    EXPECT_NEAR(b.height, size, size / 3) << "the strike is scaled, not drawn at its own size";
    // Guards against a bitmap of the right size that is nearly empty.
    int inked = static_cast<int>(
        std::count_if(b.pixels.begin(), b.pixels.end(), [](std::uint8_t p) { return p > 64; }));
    EXPECT_GT(inked, b.width * b.height / 3) << size;
  }
}

TEST_F(TextLayoutTest, BadUtf8DrawsReplacementsNotGarbage) {
  std::vector<char32_t> cps;
  // C3 is not followed by a continuation byte, so it alone is replaced and the bracket after it
  // survives. The euro sign and the emoji decode whole. The three surrogate bytes and the two
  // overlong bytes give one replacement each, which makes eleven code points.
  TextLayout::DecodeUtf8("a\xC3\x28z\xE2\x82\xAC\xF0\x9F\x98\x80\xED\xA0\x80\xC0\xAF", cps);
  // A bad lead byte, a surrogate, stray continuation bytes and an overlong form.
  const std::vector<char32_t> want = {U'a',   0xFFFD, U'(',   U'z',   0x20AC, 0x1F600,
                                      0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD};
  EXPECT_EQ(cps, want);
}

// One layout object serves every text of the UI, its working buffers kept between calls: what
// a long, wrapped, mixed-direction text leaves behind must never reach the next, shorter one.
TEST_F(TextLayoutTest, ALayoutAfterALongerOneMatchesAFreshLayout) {
  struct Case {
    const char* first;
    const char* second;
    float width;
  };
  // Each pair leaves something different behind: wrapped lines and a second paragraph,
  // right-to-left order, many CJK glyphs before an empty text, and empty lines.
  const Case cases[] = {
      {"one two three four five six seven eight nine ten\nsecond paragraph", "+12", 300},
      {"طاقة المجرة 42 atoms طاقة المجرة", "Atoms 7", 200},
      {"能量星系能量星系能量星系能量星系", "", 120},
      {"a\n\n\nb", "single line", 2000},
  };
  TextLayout shared(*fonts);
  TextLayout::Box box;
  box.height = 400;
  for (const Case& c : cases) {
    box.width = c.width;
    TextLayoutResult reused, fresh;
    shared.Layout({{c.first, Color::White(), false, {}}}, 32, box, reused);
    // The same result object takes both calls, so glyphs of the first text left in it would show
    // up here as well.
    shared.Layout({{c.second, Color::White(), false, {}}}, 32, box, reused);
    TextLayout(*fonts).Layout({{c.second, Color::White(), false, {}}}, 32, box, fresh);
    SCOPED_TRACE(c.second);
    EXPECT_EQ(reused.lines, fresh.lines);
    EXPECT_FLOAT_EQ(reused.width, fresh.width);
    EXPECT_FLOAT_EQ(reused.height, fresh.height);
    // Must stop the test on a mismatch, since the loop indexes both lists by the fresh one's size.
    ASSERT_EQ(reused.glyphs.size(), fresh.glyphs.size());
    for (size_t i = 0; i < fresh.glyphs.size(); ++i) {
      EXPECT_EQ(reused.glyphs[i].glyph, fresh.glyphs[i].glyph);
      EXPECT_EQ(reused.glyphs[i].source, fresh.glyphs[i].source);
      EXPECT_FLOAT_EQ(reused.glyphs[i].x, fresh.glyphs[i].x);
      EXPECT_FLOAT_EQ(reused.glyphs[i].y, fresh.glyphs[i].y);
    }
  }
}

TEST_F(TextLayoutTest, FittingTakesTheLargestSizeThatFitsAndKeepsItsFloor) {
  TextLayout layout(*fonts);
  const std::vector<TextRun> runs{{"Energy of the galaxy", Color::White(), false, {}}};
  TextLayout::Box box;
  box.width = 300;
  box.height = 70;
  box.wrap = false;
  TextLayout::Box roomy = box;
  roomy.width = 2000;
  roomy.height = 400;
  TextLayoutResult out;
  EXPECT_EQ(layout.LayoutToFit(runs, 48, 20, roomy, out), 48) << "room enough: the size asked";

  float used = layout.LayoutToFit(runs, 48, 10, box, out);
  EXPECT_LT(used, 48);
  EXPECT_TRUE(TextLayout::Fits(out, box)) << "the layout kept is the one that fits";
  TextLayoutResult bigger;
  layout.Layout(runs, used + 1, box, bigger);
  EXPECT_FALSE(TextLayout::Fits(bigger, box)) << "the largest size that fits, not any";

  // Wrapping lines count by their height: two lines where one is too wide.
  TextLayout::Box wrapped = box;
  wrapped.wrap = true;
  wrapped.height = 200;
  float lines = layout.LayoutToFit(runs, 48, 10, wrapped, out);
  EXPECT_GT(out.lines, 1);
  EXPECT_GT(lines, used) << "a box that takes two lines lets the text stay larger";

  EXPECT_EQ(layout.LayoutToFit(runs, 48, 40, box, out), 40) << "no size above the floor fits";
  EXPECT_FALSE(TextLayout::Fits(out, box));
}

}  // namespace
}  // namespace vel
