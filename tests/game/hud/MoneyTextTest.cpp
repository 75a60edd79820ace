// The atoms readouts' texts: the big-money form of the current money level without the blank unit
// of plain atoms, which would leave "950 /s" as "950  /s" and shift a centred wallet; the
// production readout tripled while a boost runs.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/core/Engine.h"
#include "game/hud/MoneyText.h"
#include "game/progress/GameData.h"

namespace vel {
namespace {

TEST(MoneyTextTest, PlainAtomsLoseTheirBlankUnitAndBigOnesKeepTheirSuffix) {
  Engine engine{Engine::Options{}, nullptr, std::make_unique<FixedDevice>()};
  struct Case {
    int moneyLevel, count;
    const char* text;
  } cases[] = {
      {0, 0, "0"},           {0, 950, "950"},    {0, -5, "-5"},     {0, 10375, "10.38K"},
      {0, INT_MAX, "2.15B"}, {1, 5000, "5000K"}, {1, 10000, "10M"},
  };
  for (const Case& c : cases) {
    GameData::SetMoneyNumLevel(c.moneyLevel);
    EXPECT_EQ(MoneyText(c.count), c.text) << c.count << " at money level " << c.moneyLevel;
  }
}

TEST(MoneyTextTest, TheProductionReadoutIsTripledWhileBoostedAndHeldAtTheTop) {
  Engine engine{Engine::Options{}, nullptr, std::make_unique<FixedDevice>()};
  EXPECT_EQ(ProductionText(2000, false), "2000 /s");
  EXPECT_EQ(ProductionText(31, true), "93 /s");
  EXPECT_EQ(ProductionText(INT_MAX, true), "2.15B /s") << "three times the range would overflow";
}

}  // namespace
}  // namespace vel
