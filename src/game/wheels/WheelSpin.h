// The motion and the draw of a prize wheel with a pointer at the top (the lucky wheel and the
// level-up lottery): a weighted draw of the winning sector, a target three turns on that rests
// the drawn sector under the pointer, and a per-frame step (spin up, full speed, slow down, stop).
// Angles are degrees about the view axis, as a node's z rotation; sector i sits at i × itemAngle
// on the wheel, so the wheel at angle w shows sector SectorUnderPointer(w) at the pointer. The
// step allocates nothing and touches no scene: the views copy `angle` onto their wheel node.
#pragma once

#include <span>

namespace vel {

class WheelSpin {
 public:
  // The stop snaps the wheel onto its target once it is this close.
  static constexpr float kStopTolerance = 2.0f;
  // The pointer lands at least this far inside the drawn sector's edges.
  static constexpr float kEdgeMargin = 3.0f;

  // Tuning (content of the view): top speed in degrees per second, spin-up time, extra time at
  // full speed (seconds), and the share of the remaining turn covered per second when slowing.
  float wheelRotateSpeed = 1800.0f;
  float upSpeedTime = 0.4f;
  float minTime = 0.8f;
  float slowDownSpeed = 1.6f;

  // State of a spin.
  float angle = 0;  // the wheel's angle now
  float target = 0;
  float rotatingtime = 0;
  float rotatingAngle = 0;
  float upSpeedfactor = 0;
  bool startLottery = false;
  int nowPrizeId = 0;

  // The sector paid for a draw of `r` in [0, trunc(sum × 1000)], weights `p` as fractions:
  // the first i with p0 + … + p(i−1) ≤ r / 1000 < p0 + … + pi, else sector 0.
  static int PrizeForDraw(std::span<const float> p, float r);
  // A random draw over the weights (none: sector 0).
  static int GetPrizeId(std::span<const float> p);
  // Where the wheel rests to pay sector `index` of `count`: three turns past the sector's
  // angle, off its centre by `jitter` in −1..1 of the allowed half-width (the sector's half
  // minus kEdgeMargin, never below 0).
  static float TargetAngle(int index, int count, float jitter);
  // The sector whose centre is nearest the pointer when the wheel is at `wheelAngle`.
  static int SectorUnderPointer(float wheelAngle, int count);

  // A wheel at rest at angle 0 with the view's tuning (the four fields above).
  static WheelSpin Tuned(float rotateSpeed, float upTime, float fullSpeedTime, float slowDown) {
    WheelSpin spin;
    spin.wheelRotateSpeed = rotateSpeed;
    spin.upSpeedTime = upTime;
    spin.minTime = fullSpeedTime;
    spin.slowDownSpeed = slowDown;
    return spin;
  }

  // Starts a spin towards sector `index` of `count` from the current angle (random jitter).
  void Start(int index, int count);
  // Advances a running spin by `dt` seconds; true on the frame it stops (`angle` == `target`).
  bool Step(float dt);
};

}  // namespace vel
