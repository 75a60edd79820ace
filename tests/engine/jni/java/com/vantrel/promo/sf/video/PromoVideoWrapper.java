// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.vantrel.promo.sf.video;

import android.app.Activity;
import org.velunara.standin.Recorder;

public class PromoVideoWrapper {
  public static volatile boolean ready = true;

  public PromoVideoWrapper(Activity activity, int x, int y) {
    Recorder.record("PromoVideoWrapper.<init>", activity, x, y);
  }

  public void setListener(VideoListener l) {
    Recorder.record("PromoVideoWrapper.setListener");
    Recorder.keep("PromoVideoWrapper", l);
  }

  public void load() {
    Recorder.record("PromoVideoWrapper.load");
  }

  public boolean isReadyToShow() {
    Recorder.record("PromoVideoWrapper.isReadyToShow");
    return ready;
  }

  public void show() {
    Recorder.record("PromoVideoWrapper.show");
  }

  public void hide() {
    Recorder.record("PromoVideoWrapper.hide");
  }

  public void setPosition(int x, int y) {
    Recorder.record("PromoVideoWrapper.setPosition", x, y);
  }

  public void destroy() {
    Recorder.record("PromoVideoWrapper.destroy");
    Recorder.forget("PromoVideoWrapper");
  }
}
