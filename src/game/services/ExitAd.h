// An exit-ad unit: made with its placement id over the bridge of the platform, loaded, filled,
// shown, closed, and told that the app exits; each event runs its callback (when set) on the main
// thread, in the dispatcher's frame after the bridge reported it; none after the unit is gone.
#pragma once

#include <memory>

#include "game/services/AdEventGate.h"
#include "game/services/IExitAdBridge.h"

namespace vel {

class ExitAd {
  AdEventGate gate_;  // before the callbacks, which keep its listening mask

 public:
  explicit ExitAd(int placementId);
  ExitAd(int placementId, std::unique_ptr<IExitAdBridge> bridge);
  ~ExitAd();
  ExitAd(const ExitAd&) = delete;
  ExitAd& operator=(const ExitAd&) = delete;

  AdCallback<> ExitAdReceived{gate_.Listening(), AdEvent::Kind::Loaded};
  AdCallback<> ExitAdClicked{gate_.Listening(), AdEvent::Kind::Clicked};
  AdCallback<> ExitAdDismissed{gate_.Listening(), AdEvent::Kind::Dismissed};
  AdCallback<> ExitAdPresent{gate_.Listening(), AdEvent::Kind::Present};
  AdCallback<> ExitAdExit{gate_.Listening(), AdEvent::Kind::Exit};
  AdCallback<> ExitAdCanceled{gate_.Listening(), AdEvent::Kind::Canceled};
  AdCallback<int> ExitAdError{gate_.Listening(), AdEvent::Kind::Failed};

  void Load() { bridge_->Load(); }
  void Show() { bridge_->Show(); }
  void AppExit() { bridge_->AppExit(); }
  void Fill() { bridge_->Fill(); }
  void Close() { bridge_->Close(); }

 private:
  void Raise(const AdEvent& e);
  std::unique_ptr<IExitAdBridge> bridge_;
};

}  // namespace vel
