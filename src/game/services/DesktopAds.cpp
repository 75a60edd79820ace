// The desktop's sponsor-break bridges, their script, the --ads option and the "ads" command (see
// DesktopAds.h).
#include "game/services/DesktopAds.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/services/DesktopInterstitialAdBridge.h"
#include "game/services/DesktopVideoAdBridge.h"
#include "game/services/Loom.h"
#include "game/services/SponsorBreakView.h"
#include "platform/device.h"
#include "platform/launch.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace vel {

// Keeps one script that decides how desktop ads behave, and lets the launch option and the "ads"
// command rewrite it. The constructor sets interactivity from the platform and then applies the
// option, which may override it. The ad bridges made here look this object up as a service and
// call PlayBreak for a view, so a script change also affects units that already exist.
VEL_SERVICE_SINGLETON(DesktopAds, DesktopAds);

namespace {

const bool kAdsOption = LaunchOptions::Declare(
    DesktopAds::kOption, "OUTCOME",
    "Desktop ads without the sponsor break on screen: complete, close-early, error or "
    "never-ready");

Json Fail(const std::string& message) { return Json{{"ok", false}, {"error", message}}; }

Json State(const DesktopAds& ads) {
  return Json{{"ok", true},
              {"ready", ads.script.ready},
              {"fillDelay", ads.script.fillDelay},
              {"outcome", DesktopAds::OutcomeName(ads.script.outcome)},
              {"errorCode", ads.script.errorCode},
              {"watchSeconds", ads.script.watchSeconds},
              {"interactive", ads.script.interactive},
              {"interstitials", ads.script.interstitials}};
}

bool ToFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  // The emptiness test is needed because strtof leaves end at the terminator for "" as well. "2.5"
  // passes, "5s" and "3600" do not, and a NaN fails the range comparisons.
  return end && !*end && !s.empty() && out >= 0 && out < 3600;
}

// "ads" alone shows the script; "ads complete|close-early|error [CODE]|never-ready",
// "ads fill-delay S", "ads watch S", "ads ready" change it.
const bool kAdsCommand = GameCommands::Add(
    "ads",
    "[complete | close-early | error [CODE] | never-ready | ready | fill-delay S | watch S | "
    "break [interstitial]]",
    [](const std::vector<std::string>& a) -> Json {
      DesktopAds& ads = Services::Get<DesktopAds>();
      if (a.size() == 1) return State(ads);
      const std::string& what = a[1];
      float seconds = 0;
      // The branches test word, argument count and number together, so a known word with a bad
      // value, such as "watch 5s", matches none of them and ends at the usage message.
      if (what == "break" && a.size() <= 3) {
        // A break on its own, as a video or (with "interstitial") as an interstitial shows it.
        bool rewarded = a.size() == 2 || a[2] != "interstitial";
        ads.PlayBreak(rewarded, [](bool watched) {
          Log(std::string("DesktopAds: the break ended ") + (watched ? "watched" : "early"));
        });
      } else if (what == "ready" && a.size() == 2) {
        // Unlike an outcome word, this leaves the outcome and interactivity alone: units fill
        // again, interstitials included, and a windowed game still shows its breaks.
        ads.script.ready = true;
        ads.script.interstitials = true;
      } else if (what == "fill-delay" && a.size() == 3 && ToFloat(a[2], seconds)) {
        ads.script.fillDelay = seconds;
      } else if (what == "watch" && a.size() == 3 && ToFloat(a[2], seconds)) {
        ads.script.watchSeconds = seconds;
      } else if (what == "error" && a.size() <= 3) {
        int code = a.size() == 3 ? std::atoi(a[2].c_str()) : 3;
        ads.ApplyOutcome(what, code);
      } else if (a.size() != 2 || !ads.ApplyOutcome(what)) {
        return Fail(
            "usage: ads [complete | close-early | error [CODE] | never-ready | ready | "
            "fill-delay S | watch S]");
      }
      return State(ads);
    });

}  // namespace

DesktopAds::DesktopAds() {
  (void)kAdsOption;
  (void)kAdsCommand;
  // Must come before the option is applied, because an outcome word turns interactivity off and
  // this line would turn it back on in a windowed game.
  script.interactive = Device::Current().Platform() != "Headless";
  if (std::optional<std::string> outcome = LaunchOptions::Value(kOption)) {
    if (!ApplyOutcome(*outcome))
      Log("DesktopAds: --ads wants complete, close-early, error or never-ready (got '" + *outcome +
          "'); ads complete");
  }
}

bool DesktopAds::ApplyOutcome(const std::string& word, int code) {
  if (word == "complete") {
    script.outcome = Outcome::Complete;
  } else if (word == "close-early") {
    script.outcome = Outcome::CloseEarly;
  } else if (word == "error") {
    script.outcome = Outcome::Error;
    script.errorCode = code;
  } else if (word == "never-ready") {
    // Returns before the shared settings below, so the earlier outcome, interactivity and
    // interstitial setting stay. A later "complete" makes units ready again.
    script.ready = false;
    return true;
  } else {
    return false;
  }
  // Shared by the three outcomes: a scripted result needs units that fill, interstitials among
  // them, and a break that does not wait for the player.
  script.ready = true;
  script.interactive = false;
  script.interstitials = true;
  return true;
}

const char* DesktopAds::OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Complete:
      return "complete";
    case Outcome::CloseEarly:
      return "close-early";
    case Outcome::Error:
      return "error";
  }
  return "complete";
}

std::unique_ptr<IVideoAdBridge> DesktopAds::MakeVideo() {
  return std::make_unique<DesktopVideoAdBridge>();
}

std::unique_ptr<IInterstitialAdBridge> DesktopAds::MakeInterstitial() {
  return std::make_unique<DesktopInterstitialAdBridge>();
}

// Exactly one path takes the callback: the view when it opens, otherwise the timed action. It is
// moved only after Open succeeds, so the fallback still holds it when there is no view.
void DesktopAds::PlayBreak(bool rewarded, std::function<void(bool)> done) {
  if (script.interactive) {
    if (SponsorBreakView* view = SponsorBreakView::Open(rewarded, script.watchSeconds)) {
      view->onDone = std::move(done);
      return;
    }
    Log("DesktopAds: no sponsor break view at '" + std::string(kView) +
        "'; the break plays unseen");
  }
  // Both CloseEarly and Error count as not watched here. With the defaults the callback gets true
  // after 5 seconds; a negative length is treated as zero.
  bool watched = script.outcome == Outcome::Complete;
  Loom::QueueOnMainThread([done = std::move(done), watched] { done(watched); },
                          script.watchSeconds > 0 ? script.watchSeconds : 0.0f);
}

}  // namespace vel
