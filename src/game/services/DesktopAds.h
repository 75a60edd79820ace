// The desktop's own ads: no network, no outside library. A rewarded video or an interstitial is
// a short full-screen sponsor break of the game's own content ("Views/Other/SponsorBreakView":
// a countdown and a close button). Watching a video to the end completes it; closing it early is
// a failed view that pays nothing. So rewards keep their price on the desktop.
//
// In headless runs and tests the break is not shown: its outcome is scripted (`script`, the
// launch option --ads and the headless command "ads"): whether units become ready, after what
// fill delay, and whether a view completes, is closed early or fails with an error code.
// One DesktopAds per game, made on first use (Services::Get<DesktopAds>()).
//
// Unrewarded breaks (the interstitial and the idle ad) give a desktop player nothing, so their
// units never become ready unless a script asks for them (--ads, or the "ads" command with an
// outcome or "ready"): a show then fails at once, as an unfilled unit's does, and play goes on.
// The pacing that would show them is unchanged; rewarded breaks the player asks for stay.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/services/IInterstitialAdBridge.h"
#include "game/services/IVideoAdBridge.h"
#include "platform/services.h"

namespace vel {

class DesktopAds {
  VEL_FACE(DesktopAds, "DesktopAds")
 public:
  static constexpr const char* kOption = "ads";
  static constexpr const char* kView = "Views/Other/SponsorBreakView";

  enum class Outcome { Complete, CloseEarly, Error };
  struct Script {
    bool ready = true;       // units become ready after the fill delay; false: never
    float fillDelay = 1.0f;  // seconds of game time from a load or fill to ready
    Outcome outcome = Outcome::Complete;
    int errorCode = 3;           // reported with Outcome::Error
    float watchSeconds = 5.0f;   // length of a break (the countdown on screen)
    bool interactive = true;     // show the break and let the player decide; false: scripted
    bool interstitials = false;  // interstitial and idle units become ready too
  };
  Script script;
  bool toldInterstitialsOff = false;  // the log has said that unrewarded breaks are off

  // Interactive unless the game runs headless; --ads OUTCOME scripts the outcome.
  DesktopAds();

  std::unique_ptr<IVideoAdBridge> MakeVideo();
  std::unique_ptr<IInterstitialAdBridge> MakeInterstitial();

  // One break: `done(true)` when it ran to its end, `done(false)` when it was closed early.
  // Interactive: the sponsor break view; otherwise after watchSeconds, as the script says.
  void PlayBreak(bool rewarded, std::function<void(bool watched)> done);

  // Applies "complete", "close-early", "error [CODE]", "never-ready"; false when not one.
  bool ApplyOutcome(const std::string& word, int code = 3);
  static const char* OutcomeName(Outcome o);
};

}  // namespace vel
