// The wheel's draw, target and frame step.
#include "game/wheels/WheelSpin.h"

#include <algorithm>
#include <cmath>

#include "platform/device.h"
#include "platform/math.h"

namespace vel {

int WheelSpin::PrizeForDraw(std::span<const float> p, float r) {
  // Sums in single precision, as the weights are: ten 0.1 weights sum to 1.00000012, which
  // still covers r = 1000.
  float x = r / 1000.0f, lo = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    float hi = lo + p[i];
    if (lo <= x && x < hi) return static_cast<int>(i);
    lo = hi;
  }
  return 0;
}

int WheelSpin::GetPrizeId(std::span<const float> p) {
  float sum = 0;
  for (float v : p) sum += v;
  float top = std::trunc(sum * 1000.0f);
  if (p.empty() || !(top > 0)) return 0;
  return PrizeForDraw(p, Random::Range(0.0f, top));
}

float WheelSpin::TargetAngle(int index, int count, float jitter) {
  float itemAngle = 360.0f / static_cast<float>(std::max(count, 1));
  float half = std::max(itemAngle / 2.0f - kEdgeMargin, 0.0f);
  float sector = std::fmod(-(itemAngle * static_cast<float>(index)), 360.0f);
  return sector - 1080.0f + std::clamp(jitter, -1.0f, 1.0f) * half;
}

int WheelSpin::SectorUnderPointer(float wheelAngle, int count) {
  if (count <= 0) return 0;
  float itemAngle = 360.0f / static_cast<float>(count);
  long steps = std::lround(-wheelAngle / itemAngle);
  long n = count;
  return static_cast<int>(((steps % n) + n) % n);
}

void WheelSpin::Start(int index, int count) {
  nowPrizeId = index;
  target = TargetAngle(index, count, Random::Range(-1.0f, 1.0f));
  rotatingtime = 0;
  angle = Mathf::Repeat(angle, 360.0f);
  rotatingAngle = angle;
  upSpeedfactor = 0;
  startLottery = true;
}

bool WheelSpin::Step(float dt) {
  if (!startLottery) return false;
  rotatingtime += dt;
  if (rotatingtime < upSpeedTime + minTime) {
    upSpeedfactor = upSpeedTime > 0 ? std::min(1.0f, rotatingtime / upSpeedTime) : 1.0f;
    angle -= upSpeedfactor * wheelRotateSpeed * dt;
    // Whole turns are invisible: the slow-down starts within one turn of the start, so the
    // target (three turns on) is always ahead and the motion has no jump.
    rotatingAngle = Mathf::Repeat(angle, 360.0f);
    return false;
  }
  if (slowDownSpeed > 0)
    rotatingAngle = Mathf::Lerp(rotatingAngle, target, dt * slowDownSpeed);
  else
    rotatingAngle = target;
  angle = rotatingAngle;
  if (std::fabs(rotatingAngle - target) > kStopTolerance) return false;
  // The stop snaps onto the target, so the sector under the pointer is the one paid.
  angle = rotatingAngle = target;
  startLottery = false;
  return true;
}

}  // namespace vel
