// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.share;

import android.app.Activity;
import org.velunara.standin.Recorder;

public class QelShare {
  public static void shareScreenShot(Activity activity, String path) {
    Recorder.record("QelShare.shareScreenShot", activity, path);
  }
}
