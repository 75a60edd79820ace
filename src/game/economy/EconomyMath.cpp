// Single-precision scaling and truncation of money amounts.
#include "game/economy/EconomyMath.h"

#include <climits>
#include <cmath>

namespace vel {

int EconomyMath::TruncToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

int EconomyMath::DivideByPowerOfTen(int amount, int exponent) {
  // The power is taken in double and narrowed, then the division is a float one. A negative
  // exponent multiplies by the exact power instead of dividing by an inexact 10^-k.
  if (exponent < 0)
    return TruncToInt(static_cast<float>(amount) * static_cast<float>(std::pow(10.0, -exponent)));
  float power = static_cast<float>(std::pow(10.0, exponent));
  return TruncToInt(static_cast<float>(amount) / power);
}

int EconomyMath::ScaleByThousands(int amount, int steps) {
  return DivideByPowerOfTen(amount, 3 * steps);
}

int EconomyMath::CeilTimes(float factor, int amount) {
  return TruncToInt(std::ceil(factor * static_cast<float>(amount)));
}

}  // namespace vel
