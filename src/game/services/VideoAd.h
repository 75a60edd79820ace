// A rewarded-video unit: made with its placement id over the bridge of the platform, loaded,
// checked and played; each event runs its callback (when set) on the main thread, in the
// dispatcher's frame after the bridge reported it. Once disposed (or destroyed), events still on
// their way are ignored, so a dropped unit can never pay.
#pragma once

#include <functional>
#include <memory>

#include "game/services/IVideoAdBridge.h"

namespace vel {

class VideoAd {
 public:
  explicit VideoAd(int placementId);
  VideoAd(int placementId, std::unique_ptr<IVideoAdBridge> bridge);
  ~VideoAd();
  VideoAd(const VideoAd&) = delete;
  VideoAd& operator=(const VideoAd&) = delete;

  std::function<void()> VideoAdStart, VideoAdClick, VideoAdClose, VideoCompleted, VideoAdPlayable;
  std::function<void(bool isSuccessView, bool isCallToActionClicked)> VideoAdEnd;
  std::function<void(int errorCode)> VideoAdError;

  void LoadAd();
  bool IsAdPlayable();
  void PlayAdVideo();
  void Dispose();
  bool IsDisposed() const { return !bridge_; }
  int PlacementId() const { return placementId_; }

 private:
  struct Sink;
  void Raise(const AdEvent& e);

  int placementId_;
  std::unique_ptr<IVideoAdBridge> bridge_;
  std::shared_ptr<Sink> sink_;
};

}  // namespace vel
