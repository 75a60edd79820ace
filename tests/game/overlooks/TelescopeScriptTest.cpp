// The telescope's fact sheet in a right-to-left language: each measure is held left to right, so
// Neptune's "−201 °C" reads as written and not "C° 201−"; checked on the strings and in the
// visual order the game's text layout gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/TextLayout.h"
#include "game/overlooks/TelescopeScript.h"

namespace vel {
namespace {

const std::string kLri = "\u2066", kPdi = "\u2069";

TEST(TelescopeScriptTest, MeasuresAreIsolatedAndWordsAreLeftAlone) {
  struct Case {
    const char* facts;
    std::string isolated;
  } cases[] = {
      {"حرارة السطح: −201 °C", "حرارة السطح: " + kLri + "−201 °C" + kPdi},
      {"حرارة السطح: −173 … 427 °C", "حرارة السطح: " + kLri + "−173 … 427 °C" + kPdi},
      {"الكتلة: 1.989 × 10³⁰ kg", "الكتلة: " + kLri + "1.989 × 10³⁰ kg" + kPdi},
      // A sign, "×" or a space before a word stays outside the measure.
      {"الحجم: 1,300,000 × الأرض", "الحجم: " + kLri + "1,300,000" + kPdi + " × الأرض"},
      {"الدوران: 16 ساعة 6 دقيقة",
       "الدوران: " + kLri + "16" + kPdi + " ساعة " + kLri + "6" + kPdi + " دقيقة"},
      {"الشمس · Sun · 太阳\nالقطر: 1,392,700 km",
       "الشمس · Sun · 太阳\nالقطر: " + kLri + "1,392,700 km" + kPdi},
      {"- a dash, no number", "- a dash, no number"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TelescopeScript::IsolateMeasures(c.facts), c.isolated);
  // Bytes that are not UTF-8 pass through unchanged.
  EXPECT_EQ(TelescopeScript::IsolateMeasures("\xff\xfe"), "\xff\xfe");
}

TEST(TelescopeScriptTest, AnIsolatedTemperatureReadsLeftToRightInAnArabicLine) {
  FontLibrary fonts;
  std::string error;
  ASSERT_TRUE(fonts.Load(Engine::DefaultAssetsDir(), "Arabic", error)) << error;
  // Left-to-right positions of the glyphs drawn for `wanted`, in the order they are written.
  auto lay = [&](const std::string& text, std::u32string wanted, float& width) {
    TextLayout layout(fonts);
    TextLayout::Box box;
    box.width = 2000;
    box.height = 200;
    TextLayoutResult out;
    layout.Layout({{text, Color::White(), false, {}}}, 32, box, out);
    width = out.width;
    std::vector<char32_t> cps;
    TextLayout::DecodeUtf8(text, cps);
    std::vector<float> xs;
    size_t from = 0;
    for (char32_t w : wanted) {
      auto it = std::find(cps.begin() + static_cast<long>(from), cps.end(), w);
      EXPECT_NE(it, cps.end());
      int source = static_cast<int>(it - cps.begin());
      from = static_cast<size_t>(source) + 1;
      for (const LaidGlyph& g : out.glyphs) {
        EXPECT_NE(g.glyph, 0u) << "a missing-glyph box";
        if (g.source == source) xs.push_back(g.x);
      }
    }
    return xs;
  };
  const std::string line = "حرارة السطح: −201 °C";
  const std::u32string measure = U"−201°C";
  float plainWidth = 0, isolatedWidth = 0;
  std::vector<float> plain = lay(line, U"ح" + measure, plainWidth);
  std::vector<float> isolated =
      lay(TelescopeScript::IsolateMeasures(line), U"ح" + measure, isolatedWidth);
  ASSERT_EQ(plain.size(), measure.size() + 1);
  ASSERT_EQ(isolated.size(), measure.size() + 1);
  // Unmarked, the bidirectional rules put the minus right of the number (the fault).
  EXPECT_GT(plain[1], plain[4]);
  // Marked, the measure reads left to right and stands left of the Arabic label.
  for (size_t i = 2; i < isolated.size(); ++i)
    EXPECT_LT(isolated[i - 1], isolated[i]) << "character " << i << " of the measure";
  EXPECT_LT(isolated.back(), isolated[0]) << "the label, read first, is at the right";
  EXPECT_NEAR(isolatedWidth, plainWidth, 1.0f) << "the marks take no room";
}

}  // namespace
}  // namespace vel
