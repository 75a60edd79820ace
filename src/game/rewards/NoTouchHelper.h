// The no-touch interstitial: 5 s after the scene starts it counts whole seconds without a touch
// on the screen (a touch sets the count back to 0); at 90 it shows the default interstitial and
// stops. Dismissed or failed, the ad calls back and the count starts again after 1 s. When the
// facade shows nothing (ads removed, no interstitial made yet) no callback comes and the counter
// stays stopped until the component starts again.
#pragma once

#include "platform/scene.h"

namespace vel {

class NoTouchHelper : public Component {
  VEL_COMPONENT(NoTouchHelper)
 public:
  static constexpr int kNoTouchSeconds = 90;
  int noTouchTime = 0;

  void onStart() override;
  void onFrame() override;
  // The callback handed to the facade for both outcomes.
  void AdsCallback();

 private:
  Routine Check(float initialWait);
};

}  // namespace vel
