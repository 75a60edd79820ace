// Money arithmetic: single-precision scaling between galaxy and wallet units, truncation, ceil of
// the boosted payment, and saturation where a C-style conversion would be undefined.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/economy/EconomyMath.h"

namespace vel {
namespace {

TEST(EconomyMathTest, ScalesGalaxyUnitsToWalletUnitsTruncating) {
  struct Case {
    int amount, steps, expected;
  } cases[] = {
      {5000, 1, 5},    // a galaxy-1 production of 5000 pays 5 at money level 1
      {4999, 1, 4},    // a price of 4999 costs 4 atoms one unit up
      {999, 1, 0},     // prices below 1000 cost nothing one unit up
      {-4999, 1, -4},  // truncation goes towards zero
      {123456789, 2, 123},
      {7, 0, 7},
      {7, -1, 7000},            // a galaxy above the wallet's unit multiplies
      {16777217, 0, 16777216},  // single precision: 2^24 + 1 is not representable
  };
  for (const Case& c : cases)
    EXPECT_EQ(EconomyMath::ScaleByThousands(c.amount, c.steps), c.expected)
        << c.amount << " / 1000^" << c.steps;
}

TEST(EconomyMathTest, BoostedPaymentRoundsUp) {
  EXPECT_EQ(EconomyMath::CeilTimes(3.4f, 7), 24);  // ceil(23.8)
  EXPECT_EQ(EconomyMath::CeilTimes(1.0f, 7), 7);
  EXPECT_EQ(EconomyMath::CeilTimes(3.0f, 0), 0);
}

TEST(EconomyMathTest, ConversionsSaturateInsteadOfWrapping) {
  EXPECT_EQ(EconomyMath::CeilTimes(3.4f, INT_MAX), INT_MAX);
  EXPECT_EQ(EconomyMath::ScaleByThousands(INT_MAX, -1), INT_MAX);
  EXPECT_EQ(EconomyMath::ScaleByThousands(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(EconomyMath::TruncToInt(std::nanf("")), 0);
  EXPECT_EQ(EconomyMath::TruncToInt(-0.9f), 0);
}

}  // namespace
}  // namespace vel
