// Interstitials on a device: "com.qel.Interstitial" objects, one per placement id in a
// process-wide table, so the default and the idle interstitial live side by side. Construction
// (with "setInterstitialListener"), "fill", "show" and "destroy" run on the Android UI thread in
// call order (destroy too, so it always follows the construction that registers the object; the
// table is locked). Fill, show and destroy do nothing when no object is registered for the
// placement id. Listener calls arrive on Java threads and go on as plain events.
#pragma once

#include "game/services/IInterstitialAdBridge.h"
#include "platform/android_bridge.h"

namespace vel {

class InterstitialAdBridgeAndroid : public IInterstitialAdBridge {
 public:
  static constexpr const char* kClass = "com.qel.Interstitial";
  static constexpr const char* kListener = "com.qel.InterstitialListener";

  explicit InterstitialAdBridgeAndroid(AndroidBridge& java) : java_(java) {}
  void Create(int placementId, AdEventSink sink) override;
  void FillAd() override;
  void ShowAd() override;
  void Destroy() override;

 private:
  AndroidBridge& java_;
  int placementId_ = 0;
};

}  // namespace vel
