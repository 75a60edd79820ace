// A promotional-video unit: made at a position (x, y) over the bridge of the platform (the
// do-nothing base on the desktop), loaded, checked, shown, hidden and moved; each event runs its
// callback (when set) on the main thread, in the dispatcher's frame after the bridge reported it;
// none after Dispose.
#pragma once

#include <memory>

#include "game/services/AdEventGate.h"
#include "game/services/IDLVideoAdBridge.h"

namespace vel {

class DLVideoAd {
  AdEventGate gate_;  // before the callbacks, which keep its listening mask

 public:
  DLVideoAd(int x, int y);
  DLVideoAd(int x, int y, std::unique_ptr<IDLVideoAdBridge> bridge);
  ~DLVideoAd() { Dispose(); }
  DLVideoAd(const DLVideoAd&) = delete;
  DLVideoAd& operator=(const DLVideoAd&) = delete;

  AdCallback<> DLVideoAdLoaded{gate_.Listening(), AdEvent::Kind::Loaded};
  AdCallback<> DLVideoAdClicked{gate_.Listening(), AdEvent::Kind::Clicked};
  AdCallback<int> DLVideoAdError{gate_.Listening(), AdEvent::Kind::Failed};

  void LoadAd() { bridge_->LoadAd(); }
  bool IsReadyToShow() { return !disposed_ && bridge_->IsReadyToShow(); }
  void Show() { bridge_->Show(); }
  void HideAd() { bridge_->HideAd(); }
  void SetPosition(int x, int y) { bridge_->SetPosition(x, y); }
  void Dispose();

 private:
  void Raise(const AdEvent& e);
  std::unique_ptr<IDLVideoAdBridge> bridge_;
  bool disposed_ = false;
};

}  // namespace vel
