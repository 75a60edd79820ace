// The economy's content: one row table per galaxy with a row for every planet the galaxy can
// unlock, and every term the rows and satellites name translated into every language.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/economy/SatelliteData.h"
#include "game/economy/ShopJsonList.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {
namespace {

// Checks shipped economy data against the localization tables, galaxy by galaxy. The tests load
// the row tables and satellite lists, and pass each name found there to one helper that tries it
// in every language. The failed assertion in that helper leaves only the helper, so the calling
// loop still checks the remaining names.
void ExpectTranslated(const std::string& term) {
  ASSERT_TRUE(Localization::HasTerm(term)) << term;
  for (const std::string& language : Localization::Languages()) {
    std::string text = Localization::Translate(term, language);
    // A result equal to the term counts as untranslated, just like an empty one.
    EXPECT_FALSE(text.empty() || text == term) << term << " in " << language;
  }
}

TEST(EconomyContentTest, RowTablesCoverEveryPlanetWithTranslatedNames) {
  LogCapture quiet;
  Engine engine({}, nullptr, nullptr);
  // Indexed by galaxy number, which starts at 1, so entry 0 is only a filler.
  const int planetCount[7] = {0, 9, 8, 8, 8, 9, 8};
  for (int g = 1; g <= 6; ++g) {
    std::string path = "JsonData/ShopList/ShopList_" + std::to_string(g);
    std::shared_ptr<TextAsset> text = Resources::LoadText(path);
    ASSERT_TRUE(text) << path;
    std::string error;
    std::optional<ShopJsonList> rows = ParseRecord<ShopJsonList>(text->text, &error);
    // A table that does not parse ends the whole test, because the loop below dereferences the
    // result.
    ASSERT_TRUE(rows) << path << ": " << error;
    EXPECT_EQ(static_cast<int>(rows->data.size()), planetCount[g]) << path;
    for (const ShopListEnity& row : rows->data) {
      ExpectTranslated(row.name);
      EXPECT_TRUE(Resources::IsSafePath(row.cover)) << row.cover;
    }
  }
  ExpectTranslated("NextGalaxy");
}

TEST(EconomyContentTest, SatelliteTermsAreTranslated) {
  LogCapture quiet;
  Engine engine({}, nullptr, nullptr);
  for (int g = 1; g <= 6; ++g)
    for (const SateData& s : SatelliteData::GetSateData(g)) {
      ExpectTranslated(s.name);
      ExpectTranslated(s.unlockPlanetName);
    }
}

}  // namespace
}  // namespace vel
