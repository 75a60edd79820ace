// A rewarded-video unit: made with its placement id over the bridge of the platform, loaded,
// checked and played; each event runs its callback (when set) on the main thread, in the
// dispatcher's frame after the bridge reported it. Once disposed (or destroyed), events still on
// their way are ignored, so a dropped unit can never pay.
#pragma once

#include <functional>
#include <memory>

#include "game/services/AdEventGate.h"
#include "game/services/IVideoAdBridge.h"

namespace vel {

class VideoAd {
  AdEventGate gate_;  // before the callbacks, which keep its listening mask

 public:
  explicit VideoAd(int placementId);
  VideoAd(int placementId, std::unique_ptr<IVideoAdBridge> bridge);
  ~VideoAd();
  VideoAd(const VideoAd&) = delete;
  VideoAd& operator=(const VideoAd&) = delete;

  AdCallback<> VideoAdStart{gate_.Listening(), AdEvent::Kind::Start};
  AdCallback<> VideoAdClick{gate_.Listening(), AdEvent::Kind::Click};
  AdCallback<> VideoAdClose{gate_.Listening(), AdEvent::Kind::Close};
  AdCallback<> VideoCompleted{gate_.Listening(), AdEvent::Kind::Completed};
  AdCallback<> VideoAdPlayable{gate_.Listening(), AdEvent::Kind::Playable};
  // (bool isSuccessView, bool isCallToActionClicked)
  AdCallback<bool, bool> VideoAdEnd{gate_.Listening(), AdEvent::Kind::End};
  AdCallback<int> VideoAdError{gate_.Listening(), AdEvent::Kind::Error};

  void LoadAd();
  bool IsAdPlayable();
  void PlayAdVideo();
  void Dispose();
  bool IsDisposed() const { return !bridge_; }
  int PlacementId() const { return placementId_; }

 private:
  void Raise(const AdEvent& e);

  int placementId_;
  std::unique_ptr<IVideoAdBridge> bridge_;
};

}  // namespace vel
