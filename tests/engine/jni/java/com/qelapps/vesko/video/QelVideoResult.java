// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.qelapps.vesko.video;

public class QelVideoResult {
  private final boolean success, clicked;

  public QelVideoResult(boolean success, boolean clicked) {
    this.success = success;
    this.clicked = clicked;
  }

  public boolean isSuccessfulView() {
    return success;
  }

  public boolean isCallToActionClicked() {
    return clicked;
  }
}
