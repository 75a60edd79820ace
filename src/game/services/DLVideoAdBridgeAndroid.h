// The promotional video on a device: "com.vantrel.promo.sf.video.PromoVideoWrapper"(host
// activity, x, y) with "setListener"; "load", "isReadyToShow", "show", "hide", "setPosition" and
// "destroy" (at dispose) are direct calls.
#pragma once

#include "game/services/IDLVideoAdBridge.h"
#include "game/services/JavaAdObject.h"

namespace vel {

class DLVideoAdBridgeAndroid : public IDLVideoAdBridge {
 public:
  static constexpr const char* kClass = "com.vantrel.promo.sf.video.PromoVideoWrapper";
  static constexpr const char* kListener = "com.vantrel.promo.sf.video.VideoListener";

  explicit DLVideoAdBridgeAndroid(AndroidBridge& java);
  void Create(int x, int y, AdEventSink sink) override;
  void LoadAd() override { ad_.CallNow("load"); }
  bool IsReadyToShow() override { return JavaAs<bool>(ad_.CallNow("isReadyToShow")); }
  void Show() override { ad_.CallNow("show"); }
  void HideAd() override { ad_.CallNow("hide"); }
  void SetPosition(int x, int y) override { ad_.CallNow("setPosition", {x, y}); }
  void Dispose() override { ad_.Dispose("destroy"); }

 private:
  JavaAdObject ad_;
};

}  // namespace vel
