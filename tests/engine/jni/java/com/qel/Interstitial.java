// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.qel;

import android.content.Context;
import org.velunara.standin.Recorder;

public class Interstitial {
  private final int placement;

  public Interstitial(Context context, int placement) {
    this.placement = placement;
    Recorder.record("Interstitial.<init>", context, placement);
  }

  public void setInterstitialListener(InterstitialListener l) {
    Recorder.record("Interstitial.setInterstitialListener", placement);
    Recorder.keep("Interstitial#" + placement, l);
  }

  public void fill() {
    Recorder.record("Interstitial.fill", placement);
  }

  public void show() {
    Recorder.record("Interstitial.show", placement);
  }

  public void destroy() {
    Recorder.record("Interstitial.destroy", placement);
    Recorder.forget("Interstitial#" + placement);
  }
}
