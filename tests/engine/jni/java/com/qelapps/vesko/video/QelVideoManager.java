// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.qelapps.vesko.video;

import android.content.Context;
import org.velunara.standin.Recorder;

public class QelVideoManager {
  public static volatile boolean playable = true;
  private final int placement;

  private QelVideoManager(int placement) {
    this.placement = placement;
  }

  public static QelVideoManager getVideo(Context context, int placement) {
    Recorder.record("QelVideoManager.getVideo", context, placement);
    return new QelVideoManager(placement);
  }

  public void setListener(QelVideoListener l) {
    Recorder.record("QelVideoManager.setListener", placement);
    Recorder.keep("QelVideoManager#" + placement, l);
  }

  public void load() {
    Recorder.record("QelVideoManager.load", placement);
  }

  public void playVesko(Context context) {
    Recorder.record("QelVideoManager.playVesko", context);
  }

  public boolean isVeskoPlayable() {
    Recorder.record("QelVideoManager.isVeskoPlayable", placement);
    return playable;
  }

  // Test hooks: the end and error events with their argument objects, from a library thread.
  public static void fireEnd(int placement, boolean success, boolean clicked) {
    fireWith(placement, "onEnd", new QelVideoResult(success, clicked));
  }

  public static void fireError(int placement, int code) {
    fireWith(placement, "onError", new QelVideoError(code));
  }

  private static void fireWith(int placement, String method, Object arg) {
    Object l = Recorder.listenerOf("QelVideoManager#" + placement);
    Thread t = new Thread(() -> Recorder.invoke(l, method, arg), "java-event");
    t.start();
    try {
      t.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }
}
