// The AppsFlyer facade's Java method names and its choice of bridge (see AppsFlyerLog.h).
#include "game/services/AppsFlyerLog.h"

#include "game/services/AppsFlyerLogBridgeAndroid.h"
#include "platform/log.h"

namespace vel {

// Every public event is a one-line call to Send, which looks up the device bridge each time and
// forwards the method name with its extra arguments. Without a device it logs a single notice per
// process, then passes the call to the base bridge.
void AppsFlyerLog::Send(const std::string& method, const JavaArgs& extra) {
  if (AndroidBridge* device = DeviceBridge()) {
    AppsFlyerLogBridgeAndroid(*device).Send(method, extra);
    return;
  }
  static bool said = false;
  if (!said) {
    said = true;
    Log("AppsFlyerLog: no Android device, so attribution events go to the do-nothing bridge "
        "(AppsFlyerLogBridgeAndroid sends them on a device)");
  }
  IAppsFlyerLogBridge().Send(method, extra);
}

// The strings are Java method names looked up at run time, so they must match the Java class
// exactly; ClickInterstitialAd, for one, sends "clickInterstitial".
void AppsFlyerLog::StartApp() { Send("startApp"); }
void AppsFlyerLog::RebornByWatchVideo() { Send("rebornByWatchVideo"); }
void AppsFlyerLog::RebornByVirtualCurrency() { Send("rebornByVirtualCurrency"); }
// The level follows the context that the Android bridge puts first.
void AppsFlyerLog::LevelAchieved(int level) { Send("levelAchieved", {level}); }
void AppsFlyerLog::ClickRewardVideo() { Send("clickRewardVideo"); }
void AppsFlyerLog::ClickInterstitialAd() { Send("clickInterstitial"); }
void AppsFlyerLog::EnterStorePage() { Send("enterStorePage"); }
void AppsFlyerLog::ExitStorePage() { Send("exitStorePage"); }
void AppsFlyerLog::ShowPayPage() { Send("showPayPage"); }
void AppsFlyerLog::ClickPurchaseItem(const std::string& tier) { Send("clickPurchaseItem", {tier}); }
void AppsFlyerLog::InPurchasingSuccess() { Send("inPurchasingSuccess"); }
void AppsFlyerLog::InPurchasingFail() { Send("inPurchasingFail"); }

}  // namespace vel
