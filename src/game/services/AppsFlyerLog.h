// The AppsFlyer facade: attribution events for the game's use (no screen calls them yet). Each
// goes to AppsFlyerLogBridgeAndroid on a device and to the do-nothing base elsewhere.
#pragma once

#include <string>

#include "platform/android_bridge.h"

namespace vel {

class AppsFlyerLog {
 public:
  static void StartApp();
  static void RebornByWatchVideo();
  static void RebornByVirtualCurrency();
  static void LevelAchieved(int level);
  static void ClickRewardVideo();
  static void ClickInterstitialAd();
  static void EnterStorePage();
  static void ExitStorePage();
  static void ShowPayPage();
  static void ClickPurchaseItem(const std::string& tier);
  static void InPurchasingSuccess();
  static void InPurchasingFail();

 private:
  static void Send(const std::string& method, const JavaArgs& extra = {});
};

}  // namespace vel
