// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.grade;

import android.app.Activity;
import org.velunara.standin.Recorder;

public class Grade {
  public static void showRatingDialogUntilPermit(Activity activity) {
    Recorder.record("Grade.showRatingDialogUntilPermit", activity);
  }

  public static void setFirstShowTime(int time) {
    Recorder.record("Grade.setFirstShowTime", time);
  }
}
