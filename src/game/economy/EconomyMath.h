// The money arithmetic of the economy: 32-bit wallet sums and the single-precision scaling of
// amounts between galaxy units and wallet units, truncated as the game has always done it.
// Pure functions; conversions that leave the 32-bit range saturate instead of wrapping.
#pragma once

namespace vel {

class EconomyMath {
 public:
  // trunc(amount / 1000^steps) in single precision (steps < 0 multiplies).
  static int ScaleByThousands(int amount, int steps);
  // trunc(amount / 10^exponent) in single precision.
  static int DivideByPowerOfTen(int amount, int exponent);
  // ceil(factor * amount) in single precision.
  static int CeilTimes(float factor, int amount);
  // A float truncated to a 32-bit int; NaN gives 0, values past the range its nearest end.
  static int TruncToInt(float value);
};

}  // namespace vel
