// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.qel.dralo;

import android.app.Activity;
import org.velunara.standin.Recorder;

public class QelAudience {
  public static void showRewardDialog(Activity activity) {
    Recorder.record("QelAudience.showRewardDialog", activity);
  }

  public static void showRewardActivity(Activity activity) {
    Recorder.record("QelAudience.showRewardActivity", activity);
  }
}
