// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.qel;

import android.app.Activity;
import org.velunara.standin.Recorder;

public class BannerWrapper {
  private final int placement;

  public BannerWrapper(Activity activity, int placement, int position) {
    this.placement = placement;
    Recorder.record("BannerWrapper.<init>", activity, placement, position);
  }

  public void setBannerListener(BannerListener l) {
    Recorder.record("BannerWrapper.setBannerListener", placement);
    Recorder.keep("BannerWrapper#" + placement, l);
  }

  public void load() {
    Recorder.record("BannerWrapper.load", placement);
  }

  public void show() {
    Recorder.record("BannerWrapper.show", placement);
  }

  public void hide() {
    Recorder.record("BannerWrapper.hide", placement);
  }

  public void destroy() {
    Recorder.record("BannerWrapper.destroy", placement);
    Recorder.forget("BannerWrapper#" + placement);
  }
}
