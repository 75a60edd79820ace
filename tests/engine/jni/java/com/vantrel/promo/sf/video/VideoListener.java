// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.vantrel.promo.sf.video;

public interface VideoListener {
  void onLoaded();
  void onClicked();
  void onError(int code);
}
