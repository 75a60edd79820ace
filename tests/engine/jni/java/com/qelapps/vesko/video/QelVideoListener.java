// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.qelapps.vesko.video;

public interface QelVideoListener {
  void onStart();
  void onClick();
  void onClose();
  void onCompleted();
  void onPlayable();
  void onEnd(QelVideoResult result);
  void onError(QelVideoError error);
}
