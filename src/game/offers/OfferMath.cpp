// The offers' formulas (see OfferMath.h).
#include "game/offers/OfferMath.h"

#include <algorithm>
#include <cstdio>

namespace vel {

// Works out reward amounts, auto-tap tiers, label texts and flight end points from the arguments
// alone, with no stored state. Amounts are multiplied in 64 bits and pass through ClampReward on
// their way back to int. AutoFill puts a duration on the grid before it asks TierOf, which does no
// clamping itself.
int OfferMath::ClampReward(long long amount) {
  return static_cast<int>(std::clamp<long long>(amount, 0, kMaxReward));
}

int OfferMath::BoostPercent(int satellites) { return 300 + 20 * std::max(satellites, 0); }

std::string OfferMath::BoostPercentText(int satellites) {
  return "+" + std::to_string(BoostPercent(satellites)) + "%";
}

int OfferMath::Boosted(long long amount, int satellites) {
  if (amount <= 0) return 0;
  // The cap keeps the multiplier at 1015 or less, which the bound on the product below relies on.
  long long n = std::clamp(satellites, 0, 1000);
  // amount is at most ~2^41 here (300 times a 32-bit production), so the product fits.
  long long num = amount * (15 + n);
  // Adding 4 before dividing by 5 rounds up: 7 with one satellite gives 7 * 16 = 112, then 116 / 5
  // = 23 for an exact 22.4.
  return ClampReward((num + 4) / 5);
}

int OfferMath::BonusAmount(int production, bool boosting, int satellites) {
  long long plain = static_cast<long long>(std::max(production, 0)) * kBonusSeconds;
  return boosting ? Boosted(plain, satellites) : ClampReward(plain);
}

int OfferMath::ClampAutoTime(int stored) {
  int t = std::clamp(stored, kAutoTimeMin, kAutoTimeMax);
  // Integer division drops the part step: 137 gives 90 + 47 / 10 * 10 = 130.
  return kAutoTimeMin + (t - kAutoTimeMin) / kAutoTimeStep * kAutoTimeStep;
}

OfferMath::AutoTier OfferMath::TierOf(int autoTime) {
  if (autoTime < 130) return {90, 30};
  if (autoTime < 170) return {130, 40};
  if (autoTime < 210) return {170, 50};
  return {210, 60};
}

float OfferMath::AutoFill(int autoTime) {
  int t = ClampAutoTime(autoTime);
  // 160 lies three steps above base 130, so the fill is 0.2 + 0.6 = 0.8; 250 lies four above 210
  // and fills the bar.
  return 0.2f + 0.2f * static_cast<float>(t - TierOf(t).base) / static_cast<float>(kAutoTimeStep);
}

int OfferMath::FreeAllowance(bool /*weekly*/, bool monthly) { return monthly ? 10 : 5; }

std::string OfferMath::FreeText(const std::string& pattern, int freeCount, bool weekly,
                                bool monthly) {
  return Format(pattern, std::to_string(freeCount), std::to_string(FreeAllowance(weekly, monthly)));
}

std::string OfferMath::Clock(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  // Minutes do not roll over into hours: 3725 s shows as 62:05.
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

std::string OfferMath::Format(std::string pattern, const std::string& a, const std::string& b) {
  // Only the first occurrence of each key is replaced, and a missing one is skipped. "{0}" goes
  // first, so a "{1}" inside `a` would be filled too.
  for (auto [key, value] : {std::pair<const char*, const std::string*>{"{0}", &a}, {"{1}", &b}}) {
    size_t at = pattern.find(key);
    if (at != std::string::npos) pattern.replace(at, 3, *value);
  }
  return pattern;
}

OfferMath::Gift OfferMath::GiftOf(int kind, int production, bool bigAerolite) {
  // A negative production counts as 0. An unknown kind below is paid as a meteor.
  long long p = std::max(production, 0);
  switch (kind) {
    case kComet:
      return {ClampReward(p * 60), 2, false};
    case kAerolite:
      return {bigAerolite ? 10 : 5, 3, true};
    default:
      return {ClampReward(p * 40), 3, false};
  }
}

int OfferMath::GiftWithVideo(const Gift& gift) {
  return ClampReward(static_cast<long long>(gift.amount) * gift.multi);
}

Vector3 OfferMath::FlightStart(Vector2 canvasSize) {
  return {canvasSize.x * 0.5f + 400.0f, canvasSize.y * 0.5f + 329.0f, 0.0f};
}

Vector3 OfferMath::FlightEnd(Vector2 canvasSize) {
  return {-canvasSize.x * 0.5f - 400.0f, -329.0f, 0.0f};
}

}  // namespace vel
