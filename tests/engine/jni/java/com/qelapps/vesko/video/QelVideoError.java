// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.qelapps.vesko.video;

public class QelVideoError {
  private final int code;

  public QelVideoError(int code) {
    this.code = code;
  }

  public int getErrorCode() {
    return code;
  }
}
