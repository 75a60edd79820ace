// The rewarded video on a device: "com.qelapps.vesko.video.QelVideoManager". The unit is made
// ("getVideo", then "setListener"), loaded ("load") and played ("playVesko") on the Android UI
// thread in call order; the playable check ("isVeskoPlayable") is a direct call. Listener calls
// arrive on Java threads: their arguments are read there and only plain events go on.
#pragma once

#include <memory>

#include "game/services/IVideoAdBridge.h"
#include "platform/android_bridge.h"

namespace vel {

class VideoAdBridgeAndroid : public IVideoAdBridge {
 public:
  static constexpr const char* kClass = "com.qelapps.vesko.video.QelVideoManager";
  static constexpr const char* kListener = "com.qelapps.vesko.video.QelVideoListener";

  explicit VideoAdBridgeAndroid(AndroidBridge& java);
  void Create(int placementId, AdEventSink sink) override;
  void LoadAd() override;
  bool IsAdPlayable() override;
  void PlayAdVideo() override;
  void Dispose() override;

  struct State;

 private:
  AndroidBridge& java_;
  std::shared_ptr<State> state_;
};

}  // namespace vel
