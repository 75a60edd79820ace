// Banners on a device: "com.qel.BannerWrapper"(host activity, placement id, position) with
// "setBannerListener"; "load", "show", "hide" and "destroy" (at dispose) are direct calls.
#pragma once

#include "game/services/IBannerAdBridge.h"
#include "game/services/JavaAdObject.h"

namespace vel {

class BannerAdBridgeAndroid : public IBannerAdBridge {
 public:
  static constexpr const char* kClass = "com.qel.BannerWrapper";
  static constexpr const char* kListener = "com.qel.BannerListener";

  explicit BannerAdBridgeAndroid(AndroidBridge& java);
  void Create(int placementId, AdPosition position, AdEventSink sink) override;
  void LoadAd() override { ad_.CallNow("load"); }
  void Show() override { ad_.CallNow("show"); }
  void HideAd() override { ad_.CallNow("hide"); }
  void Dispose() override { ad_.Dispose("destroy"); }

 private:
  JavaAdObject ad_;
};

}  // namespace vel
