// The desktop's sponsor break on screen ("Views/Other/SponsorBreakView", its own canvas above
// every other): the game's own showcase, a countdown in real time and a close button. For a
// rewarded break, closing before the countdown ends is a failed view (onDone(false)); at the end
// the reward is earned and closing completes it (onDone(true)). An interstitial break may be
// closed at any time (onDone(true)). onDone runs once; the view then destroys itself.
#pragma once

#include <functional>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class SponsorBreakView : public Component {
  VEL_COMPONENT(SponsorBreakView)
 public:
  Ref<Text> countdownText;   // the seconds left, or the earned mark
  Ref<Text> statusText;      // "Reward in 4 s" / "Reward earned" / "Sponsor break"
  Ref<Image> countdownRing;  // a radial fill that empties as the break runs
  Ref<Text> closeLabel;      // "Skip" while the reward is not earned, "Close" after
  Ref<Text> badgeLabel;      // the top pill: star and "Sponsor break" as one centred line
  bool rewarded = true;
  float seconds = 5;

  std::function<void(bool watched)> onDone;

  // The view on top of the running scene; null (logged) when the template is missing.
  static SponsorBreakView* Open(bool rewarded, float seconds);

  void ClickClose();
  bool Earned() const { return left_ <= 0; }

  void onStart() override;
  void onFrame() override;

 private:
  void Refresh();
  void Finish(bool watched);

  float left_ = 5;
  bool done_ = false;
};

}  // namespace vel
