// The satellite records: seeding the player's copy from the shipped table, per-galaxy saves and
// resets, unreadable saved text, and the shipped table's own consistency.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/economy/SatelliteData.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace vel {
namespace {

class SatelliteDataTest : public ::testing::Test {
 protected:
  LogCapture quiet;  // every read logs the stored text
  Engine engine{{}, nullptr, nullptr};
};

TEST_F(SatelliteDataTest, FirstReadCopiesTheShippedTableIntoThePreference) {
  ASSERT_FALSE(Prefs().HasKey(SatelliteData::PREF_SATELLITE_DATA));
  LogCapture log;
  std::vector<SateData> sates = SatelliteData::GetSateData(1);
  EXPECT_FALSE(sates.empty());
  EXPECT_EQ(Prefs().GetString(SatelliteData::PREF_SATELLITE_DATA), SatelliteData::ReadFile());
  EXPECT_TRUE(log.Contains("SateStr: "));
  EXPECT_TRUE(SatelliteData::GetSateData(0).empty());
  EXPECT_TRUE(SatelliteData::GetSateData(7).empty());
}

TEST_F(SatelliteDataTest, SavesAndResetsOneGalaxyOnly) {
  std::vector<SateData> g1 = SatelliteData::GetSateData(1);
  std::vector<SateData> g2 = SatelliteData::GetSateData(2);
  ASSERT_GE(g1.size(), 3u);
  g1[0].unlock = true;
  g1[0].level = 1;
  g1[0].isGet = true;
  g1[2].unlock = true;
  SatelliteData::SaveSateData(1, g1);

  EXPECT_EQ(SatelliteData::GetSateData(1), g1);
  EXPECT_EQ(SatelliteData::GetSateData(2), g2);
  std::vector<SateData> available = SatelliteData::GetAllUnlockSates(1);
  ASSERT_EQ(available.size(), 2u);
  EXPECT_EQ(available[0].id, 0);
  EXPECT_EQ(available[1].id, 2);

  std::vector<SateData> g2Owned = g2;
  g2Owned[0].isGet = true;
  SatelliteData::SaveSateData(2, g2Owned);
  SatelliteData::ClearSateData(1);
  EXPECT_TRUE(SatelliteData::GetAllUnlockSates(1).empty());
  EXPECT_EQ(SatelliteData::GetSateData(2), g2Owned);
}

TEST_F(SatelliteDataTest, UnreadableSavedTextIsKeptAndTheTableUsed) {
  Prefs().SetString(SatelliteData::PREF_SATELLITE_DATA, "{\"sateDataList1\": [");
  LogCapture log;
  std::vector<SateData> sates = SatelliteData::GetSateData(1);
  EXPECT_FALSE(sates.empty());
  EXPECT_EQ(Prefs().GetString("PREF_SATELLITE_DATA_3_BACKUP"), "{\"sateDataList1\": [");
  EXPECT_TRUE(log.Contains("PREF_SATELLITE_DATA_3_BACKUP"));
  EXPECT_EQ(Prefs().GetString(SatelliteData::PREF_SATELLITE_DATA), SatelliteData::ReadFile());
}

// A read keeps the record of the text it read last; a new text is read afresh, and a text that
// needed correcting is corrected (and reported) each time it is read, never served from memory.
TEST_F(SatelliteDataTest, EveryChangeOfTheStoredTextIsReadAndCorrectionsAreNeverKept) {
  std::vector<SateData> g1 = SatelliteData::GetSateData(1);
  ASSERT_FALSE(g1.empty());
  EXPECT_EQ(SatelliteData::GetSateData(1), g1) << "read twice, the same text";
  std::string text = Prefs().GetString(SatelliteData::PREF_SATELLITE_DATA);
  auto swap = [](std::string in, const std::string& from, const std::string& to) {
    size_t at = in.find(from);
    return at == std::string::npos ? std::string() : in.replace(at, from.size(), to);
  };
  std::string owned = swap(text, "\"isGet\": false", "\"isGet\": true");
  ASSERT_FALSE(owned.empty());
  Prefs().SetString(SatelliteData::PREF_SATELLITE_DATA, owned);
  EXPECT_EQ(SatelliteData::OwnedCount(1), 1) << "the text changed behind the reader";

  std::string wrong = swap(text, "\"level\": 0", "\"level\": \"0\"");
  ASSERT_FALSE(wrong.empty());
  for (int read = 0; read < 2; ++read) {
    // The same bad text again (the corrected record replaced it after the first read).
    Prefs().SetString(SatelliteData::PREF_SATELLITE_DATA, wrong);
    LogCapture log;
    EXPECT_EQ(SatelliteData::GetSateData(1), g1) << "read " << read;
    EXPECT_TRUE(log.Contains("expected an integer")) << "read " << read;
  }
}

// Every satellite must be reachable in play: its id is its place in the list (and its parent
// node), and a planet after its own must exist, or, in a galaxy of nine, the ninth unlocks all.
TEST_F(SatelliteDataTest, ShippedTableIsPlayable) {
  const int planetCount[7] = {0, 9, 8, 8, 8, 9, 8};
  std::string error;
  std::optional<AllSateData> table = ParseRecord<AllSateData>(SatelliteData::ReadFile(), &error);
  ASSERT_TRUE(table) << error;
  for (int g = 1; g <= 6; ++g) {
    const std::vector<SateData>& list = *table->SateList(g);
    EXPECT_FALSE(list.empty()) << "galaxy " << g;
    for (size_t i = 0; i < list.size(); ++i) {
      const SateData& s = list[i];
      EXPECT_EQ(s.id, static_cast<int>(i)) << "galaxy " << g;
      bool reachable = s.planetIndex < planetCount[g] - 1 || planetCount[g] == 9;
      EXPECT_TRUE(reachable) << s.name << " in galaxy " << g;
      EXPECT_GE(s.planetIndex, 0);
      EXPECT_EQ(s.gain, 20) << s.name;  // each owned satellite adds 0.2 to the boost
      EXPECT_FALSE(s.unlock || s.isGet || s.level != 0) << s.name << " starts locked";
      EXPECT_TRUE(Resources::IsSafePath("Prefabs/Satellite/1/" + s.name)) << s.name;
    }
  }
}

}  // namespace
}  // namespace vel
