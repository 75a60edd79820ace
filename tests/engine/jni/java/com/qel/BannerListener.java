// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.qel;

public interface BannerListener {
  void onLoaded();
  void onClick();
  void onError(int code);
}
