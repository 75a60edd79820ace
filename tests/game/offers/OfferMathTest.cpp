// The offers' formulas: the boost with satellites, the bonus held in range, the auto-tap
// duration's grid, tiers and bar, the subscriber counter, the meteor gifts and the flight.
#include <gtest/gtest.h>

#include <climits>

#include "game/offers/OfferMath.h"

namespace vel {
namespace {

// Feeds OfferMath's static functions with tables of inputs and expected results, without a scene
// or services. The rows sit mostly on the edges: rounding, tier borders, negative input and values
// near INT_MAX. The results of one function are passed to the next where the game's values depend
// on each other, such as a clamped duration into its tier or a gift into its video payout.
TEST(OfferMathTest, BoostIsThreeHundredPlusTwentyPercentPerSatelliteRoundedUp) {
  // With one satellite 320% of 1 is 3.2, which rounds up to 4, while 380% of 5 is exactly 19. A
  // negative satellite count is taken as none, so 7 becomes 21.
  struct Case {
    int satellites;
    int percent;
    long long amount;
    int boosted;
  } cases[] = {{0, 300, 370200, 1110600}, {2, 340, 370200, 1258680}, {1, 320, 1, 4},
               {4, 380, 5, 19},           {-3, 300, 7, 21},          {0, 300, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(OfferMath::BoostPercent(c.satellites), c.percent) << c.satellites;
    EXPECT_EQ(OfferMath::Boosted(c.amount, c.satellites), c.boosted) << c.amount;
  }
  EXPECT_EQ(OfferMath::BoostPercentText(4), "+380%");
}

TEST(OfferMathTest, RewardsNeverOverflowIntoAFullOrNegativeWallet) {
  // The plain bonus is 300 times the production, 1234 * 300 = 370200; with two satellites 340% of
  // that is 1258680.
  EXPECT_EQ(OfferMath::BonusAmount(1234, false, 0), 370200);
  EXPECT_EQ(OfferMath::BonusAmount(1234, true, 2), 1258680);
  // 300 times the largest production overflows 32 bits, and more so boosted.
  EXPECT_EQ(OfferMath::BonusAmount(INT_MAX, false, 0), OfferMath::kMaxReward);
  EXPECT_EQ(OfferMath::BonusAmount(INT_MAX, true, 40), OfferMath::kMaxReward);
  // A negative production pays nothing, and the boost does not change that.
  EXPECT_EQ(OfferMath::BonusAmount(-5, true, 1), 0);
  OfferMath::Gift big = OfferMath::GiftOf(OfferMath::kMeteor, INT_MAX, false);
  EXPECT_EQ(big.amount, OfferMath::kMaxReward);
  // The gift is already at the cap here, so multiplying it for the video must stay at the cap.
  EXPECT_EQ(OfferMath::GiftWithVideo(big), OfferMath::kMaxReward);
}

TEST(OfferMathTest, StoredAutoTimeIsHeldOnTheTenSecondGridOfNinetyToTwoFifty) {
  // Values are held between 90 and 250 and rounded down to a multiple of ten: 249 becomes 240 and
  // 95 becomes 90.
  struct Case {
    int stored, used;
  } cases[] = {{90, 90},   {0, 90},    {-40, 90},  {89, 90},    {95, 90},
               {120, 120}, {249, 240}, {250, 250}, {1000, 250}, {INT_MIN, 90}};
  for (const Case& c : cases) EXPECT_EQ(OfferMath::ClampAutoTime(c.stored), c.used) << c.stored;
}

TEST(OfferMathTest, TiersPriceTheNextStepAndTheBarFillsAFifthAStep) {
  // Tiers start at 90, 130, 170 and 210. The bar shows a fifth at the base and a fifth more per
  // step, so 120 gives 0.2 + 3 * 0.2 = 0.8. 130 already belongs to the next tier, and only 250,
  // which has no tier after it, shows a full bar.
  struct Case {
    int autoTime, base, price;
    float fill;
  } cases[] = {{90, 90, 30, 0.2f},   {120, 90, 30, 0.8f},  {130, 130, 40, 0.2f},
               {160, 130, 40, 0.8f}, {170, 170, 50, 0.2f}, {210, 210, 60, 0.2f},
               {240, 210, 60, 0.8f}, {250, 210, 60, 1.0f}, {999, 210, 60, 1.0f}};
  for (const Case& c : cases) {
    // TierOf is given a clamped time, while AutoFill takes the raw one and still gives a full bar
    // for 999.
    OfferMath::AutoTier t = OfferMath::TierOf(OfferMath::ClampAutoTime(c.autoTime));
    EXPECT_EQ(t.base, c.base) << c.autoTime;
    EXPECT_EQ(t.price, c.price) << c.autoTime;
    EXPECT_NEAR(OfferMath::AutoFill(c.autoTime), c.fill, 1e-5f) << c.autoTime;
  }
  // Each of the four tiers has four steps, so the whole path costs 4 * (30 + 40 + 50 + 60) = 720.
  int steps = 0, diamonds = 0;
  for (int t = 90; t < OfferMath::kAutoTimeMax; t += OfferMath::kAutoTimeStep) {
    ++steps;
    diamonds += OfferMath::TierOf(t).price;
  }
  EXPECT_EQ(steps, 16);
  EXPECT_EQ(diamonds, 720);
}

TEST(OfferMathTest, FreeCounterUsesTheMonthlyAllowanceWheneverMonthlyIsHeld) {
  // The first flag is the weekly subscription with 5 a day, the second the monthly one with 10.
  const std::string pattern = "Free({0}/{1})";
  EXPECT_EQ(OfferMath::FreeText(pattern, 4, true, false), "Free(4/5)");
  EXPECT_EQ(OfferMath::FreeText(pattern, 10, false, true), "Free(10/10)");
  // Both subscriptions: not "Free(10/5)".
  EXPECT_EQ(OfferMath::FreeText(pattern, 10, true, true), "Free(10/10)");
}

TEST(OfferMathTest, MeteorGiftsAtProduction1234) {
  // Atoms scale with the production, 1234 * 40 and 1234 * 60. The big flag turns 5 diamonds into
  // 10, and the video triples either.
  struct Case {
    int kind;
    bool big;
    int amount, withVideo;
    bool diamonds;
  } cases[] = {{OfferMath::kMeteor, false, 49360, 148080, false},
               {OfferMath::kComet, true, 74040, 148080, false},
               {OfferMath::kAerolite, false, 5, 15, true},
               {OfferMath::kAerolite, true, 10, 30, true}};
  for (const Case& c : cases) {
    OfferMath::Gift g = OfferMath::GiftOf(c.kind, 1234, c.big);
    EXPECT_EQ(g.amount, c.amount) << c.kind;
    EXPECT_EQ(OfferMath::GiftWithVideo(g), c.withVideo) << c.kind;
    EXPECT_EQ(g.diamonds, c.diamonds) << c.kind;
  }
}

TEST(OfferMathTest, ClockAndFlightPoints) {
  // 661 is 11 * 60 + 1; a negative time reads as zero.
  EXPECT_EQ(OfferMath::Clock(0), "00:00");
  EXPECT_EQ(OfferMath::Clock(661), "11:01");
  EXPECT_EQ(OfferMath::Clock(-1), "00:00");
  // In canvas units from the centre: the same path at every window size.
  Vector3 start = OfferMath::FlightStart({1080, 1920});
  // The canvas edges are at x = 540 and -540, so the flight starts and ends 400 units outside
  // them.
  Vector3 end = OfferMath::FlightEnd({1080, 1920});
  EXPECT_FLOAT_EQ(start.x, 940);
  EXPECT_FLOAT_EQ(start.y, 1289);
  EXPECT_FLOAT_EQ(end.x, -940);
  EXPECT_FLOAT_EQ(end.y, -329);
}

}  // namespace
}  // namespace vel
