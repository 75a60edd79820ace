// The formulas of the reward offers and meteor gifts, as pure functions of their inputs: the
// boost's percent and boosted amounts with satellites, the time-machine bonus, the auto-tap
// duration's tiers and bar, the subscriber counter, the meteor gifts and the flight of a gift
// across the canvas. Every reward is worked out in 64 bits and held at kMaxReward, so an
// overflow never turns into a full (or negative) wallet.
#pragma once

#include <string>

#include "platform/math.h"

namespace vel {

class OfferMath {
 public:
  static constexpr int kMaxReward = 2147483646;
  static constexpr int kBonusSeconds = 300;
  // The auto-tap duration: default, shortest, longest and the step the upgrade sells.
  static constexpr int kAutoTimeDefault = 90;
  static constexpr int kAutoTimeMin = 90;
  static constexpr int kAutoTimeMax = 250;
  static constexpr int kAutoTimeStep = 10;
  // Gift kinds, as the flying button and the pop-up name them.
  static constexpr int kMeteor = 0;
  static constexpr int kComet = 1;
  static constexpr int kAerolite = 2;

  // A 64-bit amount held at 0..kMaxReward.
  static int ClampReward(long long amount);

  // The boost with `satellites` owned in the galaxy: 300 + 20 n percent, so an amount is
  // multiplied by (15 + n) / 5, rounded up, in whole numbers.
  static int BoostPercent(int satellites);
  static std::string BoostPercentText(int satellites);  // "+340%"
  static int Boosted(long long amount, int satellites);

  // What the time machine pays: 300 s of `production`, boosted while a boost runs.
  static int BonusAmount(int production, bool boosting, int satellites);

  // The stored auto-tap duration made sound: held at 90..250 and put on the 10 s grid
  // (downwards), so the tier bar's fill stays within 0..1.
  static int ClampAutoTime(int stored);
  // The tier of a duration: its base (first label) and the price of the next 10 s step.
  struct AutoTier {
    int base = 90;
    int price = 30;
  };
  static AutoTier TierOf(int autoTime);
  // The bar's fill for a duration: 0.2, 0.4, 0.6, 0.8 within a tier, 1.0 only at 250 s.
  static float AutoFill(int autoTime);

  // The subscriber counter "Free({0}/{1})": the allowance is the monthly one (10) whenever the
  // monthly flag is set, else the weekly one (5).
  static int FreeAllowance(bool weekly, bool monthly);
  static std::string FreeText(const std::string& pattern, int freeCount, bool weekly, bool monthly);

  // "MM:SS", each at least two digits; a negative time shows as 00:00.
  static std::string Clock(int seconds);
  // `pattern` with "{0}" (and "{1}") replaced.
  static std::string Format(std::string pattern, const std::string& a, const std::string& b = {});

  // A meteor gift: the plain amount (atoms, or diamonds for an aerolite, where `bigAerolite`
  // picks 10 over 5) and the video's multiplier.
  struct Gift {
    int amount = 0;
    int multi = 3;
    bool diamonds = false;
  };
  static Gift GiftOf(int kind, int production, bool bigAerolite);
  static int GiftWithVideo(const Gift& gift);

  // The flight of a gift over a canvas of `canvasSize` units, as local positions under a node
  // that fills the canvas with its pivot at the centre: from 400 right of and 329 above the top
  // right corner to 400 left of the left edge, 329 below the middle.
  static Vector3 FlightStart(Vector2 canvasSize);
  static Vector3 FlightEnd(Vector2 canvasSize);
};

}  // namespace vel
