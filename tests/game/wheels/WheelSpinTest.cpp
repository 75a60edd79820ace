// The wheels' draw, target and motion: the draw covers the whole range of its weights, the
// pointer always rests on the sector that is paid whatever the frame rate and sector count,
// and the free-spin clock of a stored local time.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "game/startup/DateTools.h"
#include "game/wheels/GiftWheelView.h"
#include "game/wheels/WheelSectors.h"
#include "game/wheels/WheelSmallView.h"
#include "game/wheels/WheelSpin.h"
#include "platform/device.h"
#include "platform/log.h"

namespace vel {
namespace {

// The draw runs from 0 to 1000 and each weight owns a band that includes its lower end but not its
// upper: with ten weights of 0.1, 99.9 falls in sector 0 and 100 in sector 1. The top value 1000
// has no band above it, so it must still give the last sector.
TEST(WheelSpinTest, DrawCoversTheWholeRangeOfItsWeights) {
  std::vector<float> tenths(10, 0.1f);  // sums to 1.00000012 in single precision
  EXPECT_EQ(WheelSpin::PrizeForDraw(tenths, 1000.0f), 9) << "the top of the range";
  EXPECT_EQ(WheelSpin::PrizeForDraw(tenths, 0.0f), 0);
  EXPECT_EQ(WheelSpin::PrizeForDraw(tenths, 99.9f), 0);
  EXPECT_EQ(WheelSpin::PrizeForDraw(tenths, 100.0f), 1);
  EXPECT_EQ(WheelSpin::PrizeForDraw(tenths, 950.0f), 9);
  // Weights that do not sum to 100 %: the draw uses their sum.
  std::vector<float> uneven = {0.5f, 0.25f, 0.0f, 0.25f};
  // The bands are 0 to 500, 500 to 750, an empty one at 750, and 750 to 1000, so a draw of exactly
  // 750 has to pass over index 2.
  EXPECT_EQ(WheelSpin::PrizeForDraw(uneven, 600.0f), 1);
  EXPECT_EQ(WheelSpin::PrizeForDraw(uneven, 750.0f), 3) << "a zero weight is never drawn";
  // With nothing to draw from, GetPrizeId falls back to index 0, even for an empty list, where
  // that index names no element.
  std::vector<float> none = {0.0f, 0.0f};
  EXPECT_EQ(WheelSpin::GetPrizeId(none), 0);
  EXPECT_EQ(WheelSpin::GetPrizeId({}), 0);
}

// The fixed seed keeps the result repeatable. For a 20 % sector the standard deviation over a
// million draws is about 0.04 percentage points, so a tolerance of 0.2 leaves five of them.
TEST(WheelSpinTest, MillionDrawsMatchTheWeights) {
  Engine engine(Engine::Options{}, nullptr, std::make_unique<FixedDevice>());
  Random::InitState(28);
  const std::vector<float> p = {0.20f, 0.12f, 0.20f, 0.06f, 0.20f, 0.10f, 0.02f, 0.10f};
  std::array<int, 8> hits{};
  const int n = 1'000'000;
  for (int i = 0; i < n; ++i) ++hits[static_cast<size_t>(WheelSpin::GetPrizeId(p))];
  for (size_t i = 0; i < p.size(); ++i)
    EXPECT_NEAR(100.0 * hits[i] / n, 100.0 * p[i], 0.2) << "sector " << i;
}

// Sector i is centred under the pointer when the wheel stands at minus i sector widths, give or
// take whole turns. With 6 sectors, index 2 rests around -120°, and `off` is the distance from
// that centre: at most 30 - 3 = 27°.
TEST(WheelSpinTest, TargetKeepsThePointerInsideTheDrawnSector) {
  for (int count : {2, 6, 7, 9, 12, 20}) {
    float itemAngle = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
      for (float jitter : {-1.0f, 0.0f, 1.0f}) {
        float t = WheelSpin::TargetAngle(i, count, jitter);
        EXPECT_EQ(WheelSpin::SectorUnderPointer(t, count), i) << count << " " << i;
        // At least three turns on, and never closer than 3° to the sector's edge.
        EXPECT_LE(t, -1080.0f + itemAngle / 2.0f);
        float off = std::fabs(std::remainder(t + itemAngle * static_cast<float>(i), 360.0f));
        EXPECT_LE(off, itemAngle / 2.0f - WheelSpin::kEdgeMargin + 1e-3f) << count;
      }
  }
}

TEST(WheelSpinTest, TenThousandSpinsRestOnThePaidSectorAtEveryFrameRate) {
  Engine engine(Engine::Options{}, nullptr, std::make_unique<FixedDevice>());
  Random::InitState(2027);
  int spins = 0, wrong = 0;
  float longest = 0;
  // Three frame rates, seven sector counts and 1429 runs of each make 30009 spins, about ten
  // thousand per frame rate.
  for (float fps : {30.0f, 60.0f, 144.0f})
    for (int count = 6; count <= 12; ++count)
      for (int k = 0; k < 10000 / 7 + 1; ++k) {
        WheelSpin spin;
        spin.angle = Random::Range(-720.0f, 720.0f);  // wherever the last spin left it
        int id = Random::Range(0, count);
        spin.Start(id, count);
        float t = 0, last = spin.angle, dt = 1.0f / fps;
        // The wheel turns towards smaller angles, so a positive step is a backward one. The
        // remainder tells the direction only while a frame turns the wheel by less than half a
        // circle.
        bool backwards = false;
        // Step returns true once the spin is over. The 60-second cap ends the loop for a spin that
        // never stops, which the startLottery check below then counts as wrong.
        while (!spin.Step(dt) && t < 60) {
          t += dt;
          // Whole turns apart show the same wheel: the step is compared within one turn.
          backwards |= std::remainder(spin.angle - last, 360.0f) > 1e-3f;
          last = spin.angle;
        }
        ++spins;
        longest = std::max(longest, t);
        // The comparison with the target is exact on purpose: the last step must set the angle to
        // the target itself, not merely come close.
        if (spin.startLottery || spin.angle != spin.target || backwards ||
            WheelSpin::SectorUnderPointer(spin.angle, count) != id)
          ++wrong;
      }
  EXPECT_GE(spins, 30000);
  EXPECT_EQ(wrong, 0) << "spins that stopped elsewhere, ran backwards or never stopped";
  EXPECT_LT(longest, 8.0f) << "a spin should be over in a few seconds";
}

TEST(WheelSpinTest, SpinUpThenFullSpeedThenSlowDownWithoutAJump) {
  WheelSpin spin;
  spin.Start(0, 8);
  const float dt = 0.02f;
  // Taken before the first Step, so the first comparison in the loop spans two frames, both early
  // in the spin-up.
  float prev = spin.angle, maxStep = 0;
  spin.Step(dt);
  // Speed grows linearly from zero, so the first frame moves at only dt / upSpeedTime of full
  // speed, in the negative direction.
  EXPECT_NEAR(spin.angle, -(dt / spin.upSpeedTime) * spin.wheelRotateSpeed * dt, 1e-3f);
  while (!spin.Step(dt)) {
    // Angles a whole turn apart show the same wheel: compare within one turn.
    float step = std::fabs(std::remainder(spin.angle - prev, 360.0f));
    maxStep = std::max(maxStep, step);
    prev = spin.angle;
  }
  EXPECT_LE(maxStep, spin.wheelRotateSpeed * dt * 1.4f) << "no jump between the phases";
}

// Production is multiplied by 180 + 60 * |index - 3|: 360 at both ends, 180 in the middle, 300 at
// index 1. A production of 20,000,000 would give 7.2 billion, beyond an int.
TEST(WheelSpinTest, SmallWheelAtomPrizesInSixtyFourBits) {
  EXPECT_EQ(WheelSmallView::EnergyPrize(100, 0), 36000);
  EXPECT_EQ(WheelSmallView::EnergyPrize(100, 6), 36000);
  EXPECT_EQ(WheelSmallView::EnergyPrize(100, 3), 18000);
  EXPECT_EQ(WheelSmallView::EnergyPrize(100, 1), 30000);
  EXPECT_EQ(WheelSmallView::EnergyPrize(20'000'000, 0), 2147483647) << "clamped, not wrapped";
  // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
  EXPECT_EQ(WheelSectors::Times(-20'000'000, 360), -2147483647 - 1);
}

// Sector 0 is centred on angle 0, so with six sectors it covers 330° up to 30°, and a shared edge
// belongs to the next sector. Half a sector depends on the count: with nine it is 20°.
TEST(WheelSpinTest, GiftWheelPaysTheSectorUnderThePointer) {
  struct {
    float angle;
    int index;
  } cases[] = {{0, 0},  {29.9f, 0},  {30, 1},  {89.9f, 1},
               {90, 2}, {329.9f, 5}, {330, 0}, {359.9f, 0}};
  for (auto& c : cases) EXPECT_EQ(GiftWheelView::PrizeIndexAt(c.angle, 6), c.index) << c.angle;
  EXPECT_EQ(GiftWheelView::PrizeIndexAt(19.9f, 9), 0) << "half of a 40° sector, not 30°";
  EXPECT_EQ(GiftWheelView::PrizeIndexAt(20, 9), 1);
}

class WheelClockTest : public ::testing::Test {
 protected:
  WheelClockTest() {
    auto d = std::make_unique<FixedDevice>();
    // The raw pointer is taken before ownership moves into the engine; it stays valid only as long
    // as the engine lives.
    device = d.get();
    engine = std::make_unique<Engine>(Engine::Options{}, nullptr, std::move(d));
    device->offsetMinutes = 480;
  }
  // The device clock at local time `text` plus `millis`.
  void At(const char* text, int millis = 0) {
    // Ticks are 100 ns, so 10,000 make a millisecond; taking off 480 minutes turns the UTC+8 local
    // time into UTC. The text must be one that ParseLocalDateTime can read.
    CalendarTime t = *DateTools::ParseLocalDateTime(text);
    device->utcMillis = t.ticks / 10'000 - 480LL * 60'000 + millis;
  }
  FixedDevice* device;
  std::unique_ptr<Engine> engine;
};

// The time left is rounded to the nearest second: 0.6 s shows as 1, 0.4 s as 0. A clock set back
// counts by its distance from the stored time, so 5 minutes back leaves 1200 - 300 = 900.
TEST_F(WheelClockTest, FreeSpinCountsDownFromTheStoredLocalTime) {
  const char* stored = "2026-03-05 10:00:00";
  struct {
    const char* now;
    int millis;
    int left;
  } cases[] = {
      {"2026-03-05 10:00:00", 0, 1200}, {"2026-03-05 10:19:59", 400, 1},
      {"2026-03-05 10:19:59", 600, 0},  {"2026-03-05 10:20:00", 0, 0},
      {"2026-03-05 09:55:00", 0, 900},  // the clock set back 5 minutes
      {"2026-03-05 09:35:00", 0, 0},    // back 25 minutes: available
      {"2026-03-06 10:00:00", 0, 0},
  };
  for (auto& c : cases) {
    At(c.now, c.millis);
    EXPECT_EQ(WheelSectors::FreeSecondsLeft(stored, 1200), c.left) << c.now << "+" << c.millis;
  }
  At("2026-03-05 14:00:00");
  EXPECT_EQ(WheelSectors::FreeSecondsLeft(stored, 14400), 0) << "exactly 4 hours";
  At("2026-03-05 13:59:59");
  EXPECT_EQ(WheelSectors::FreeSecondsLeft(stored, 14400), 1);

  LogCapture log;
  EXPECT_EQ(WheelSectors::FreeSecondsLeft("", 1200), 0) << "never spun";
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(WheelSectors::FreeSecondsLeft("05.03.2026 10:00", 1200), 0) << "unreadable: never";
  EXPECT_EQ(WheelSectors::FreeSecondsLeft("05.03.2026 10:00", 1200), 0);
  EXPECT_EQ(log.Lines().size(), 1u) << "logged once";
}

// The flag adds the hours field, as in 3723 = 1 h 2 min 3 s. Zero and negative times give the full
// zero text whatever the flag.
TEST(WheelSpinTest, CountdownTexts) {
  EXPECT_EQ(WheelSectors::CountdownText(0, false), "00:00:00");
  EXPECT_EQ(WheelSectors::CountdownText(-5, true), "00:00:00");
  EXPECT_EQ(WheelSectors::CountdownText(1200, false), "20:00");
  EXPECT_EQ(WheelSectors::CountdownText(61, false), "01:01");
  EXPECT_EQ(WheelSectors::CountdownText(14400, true), "04:00:00");
  EXPECT_EQ(WheelSectors::CountdownText(3723, true), "01:02:03");
}

}  // namespace
}  // namespace vel
