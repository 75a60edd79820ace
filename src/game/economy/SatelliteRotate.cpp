// Spins a satellite parent.
#include "game/economy/SatelliteRotate.h"

#include "platform/content.h"
#include "platform/time.h"

namespace vel {

// Turns its node about the Y axis by an angle scaled with the frame time, so the frame rate
// doesn't matter; the default speed gives a full turn in 18 seconds.
VEL_REGISTER_COMPONENT(SatelliteRotate, [](auto& f) {
  f.Add("speed", &SatelliteRotate::speed);
  f.Add("speedMulti", &SatelliteRotate::speedMulti);
});

void SatelliteRotate::onFrame() {
  GetNode()->Rotate(Vector3{0, speed * speedMulti * Time::DeltaTime(), 0});
}

}  // namespace vel
