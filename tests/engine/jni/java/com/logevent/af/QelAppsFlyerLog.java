// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.logevent.af;

import android.content.Context;
import org.velunara.standin.Recorder;

public class QelAppsFlyerLog {
  public static void startApp(Context context) {
    Recorder.record("QelAppsFlyerLog.startApp", context);
  }

  public static void rebornByWatchVideo(Context context) {
    Recorder.record("QelAppsFlyerLog.rebornByWatchVideo", context);
  }

  public static void rebornByVirtualCurrency(Context context) {
    Recorder.record("QelAppsFlyerLog.rebornByVirtualCurrency", context);
  }

  public static void clickRewardVideo(Context context) {
    Recorder.record("QelAppsFlyerLog.clickRewardVideo", context);
  }

  public static void clickInterstitial(Context context) {
    Recorder.record("QelAppsFlyerLog.clickInterstitial", context);
  }

  public static void enterStorePage(Context context) {
    Recorder.record("QelAppsFlyerLog.enterStorePage", context);
  }

  public static void exitStorePage(Context context) {
    Recorder.record("QelAppsFlyerLog.exitStorePage", context);
  }

  public static void showPayPage(Context context) {
    Recorder.record("QelAppsFlyerLog.showPayPage", context);
  }

  public static void inPurchasingSuccess(Context context) {
    Recorder.record("QelAppsFlyerLog.inPurchasingSuccess", context);
  }

  public static void inPurchasingFail(Context context) {
    Recorder.record("QelAppsFlyerLog.inPurchasingFail", context);
  }

  public static void levelAchieved(Context context, int level) {
    Recorder.record("QelAppsFlyerLog.levelAchieved", context, level);
  }

  public static void clickPurchaseItem(Context context, String tier) {
    Recorder.record("QelAppsFlyerLog.clickPurchaseItem", context, tier);
  }
}
