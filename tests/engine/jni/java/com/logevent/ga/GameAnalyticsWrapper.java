// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.logevent.ga;

import android.app.Activity;
import org.velunara.standin.Recorder;

public class GameAnalyticsWrapper {
  public static void init(Activity activity) {
    Recorder.record("GameAnalyticsWrapper.init", activity);
  }

  public static void highestLevel(int level) {
    Recorder.record("GameAnalyticsWrapper.highestLevel", level);
  }

  public static void highestScore(float score) {
    Recorder.record("GameAnalyticsWrapper.highestScore", score);
  }

  public static void levelStart(int level) {
    Recorder.record("GameAnalyticsWrapper.levelStart", level);
  }

  public static void levelFail(int level, float score) {
    Recorder.record("GameAnalyticsWrapper.levelFail", level, score);
  }

  public static void levelComplete(int level, float score) {
    Recorder.record("GameAnalyticsWrapper.levelComplete", level, score);
  }
}
