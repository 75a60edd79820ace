// Sets the clock orbits from the device's local time.
#include "game/orbits/OrbitalClock.h"

#include <cstdint>

#include "platform/device.h"

namespace vel {

namespace {

// Division and remainder rounded toward minus infinity, so times before 1970 split alike.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Integer division truncates toward zero, so a negative a with a remainder needs one less:
  // FloorDiv(-1, 1000) is -1, and FloorMod(-1, 1000) is then 999. This holds for a positive b.
  std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// A reference that yields no orbit is skipped, so the other hands are still set.
void Set(const Ref<CelestialOrbit>& orbit, float degrees) {
  if (CelestialOrbit* o = orbit.Get()) {
    o->meanAnomaly = degrees;
    o->ResetSimulation();
  }
}

}  // namespace

void OrbitalClock::onStart() {
  const Device& device = Device::Current();
  std::int64_t utc = device.UtcNowMillis();
  // The offset is asked for at this same instant, so it is the one in force at that UTC time.
  std::int64_t local = utc + std::int64_t{device.LocalOffsetMinutes(utc)} * 60'000;
  std::int64_t totalSeconds = FloorDiv(local, 1000);
  std::int64_t totalMinutes = FloorDiv(totalSeconds, 60);
  float ms = static_cast<float>(FloorMod(local, 1000));
  float s = static_cast<float>(FloorMod(totalSeconds, 60));
  float m = static_cast<float>(FloorMod(totalMinutes, 60));
  float h = static_cast<float>(FloorMod(FloorDiv(totalMinutes, 60), 24));
  // Each hand takes one whole unit without the smaller ones: at 10:30:15.250 the angles are 90,
  // 90, 180 and 300 degrees.
  Set(seconds, ms / 1000.0f * 360.0f);
  Set(minutes, s / 60.0f * 360.0f);
  Set(hours, m / 60.0f * 360.0f);
  Set(days, h / 24.0f * 720.0f);
}

VEL_REGISTER_COMPONENT(OrbitalClock, [](auto& f) {
  f.Add("seconds", &OrbitalClock::seconds);
  f.Add("minutes", &OrbitalClock::minutes);
  f.Add("hours", &OrbitalClock::hours);
  f.Add("days", &OrbitalClock::days);
});

}  // namespace vel
