// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.qel.game;

import android.app.Activity;
import org.velunara.standin.Recorder;

public class ExitScene {
  public interface ExitSceneListener {
    void onLoaded();

    void onClicked();

    void onDismissed();

    void onPresent();

    void onExit();

    void onCancel();

    void onFail(int code);
  }

  private final int placement;

  public ExitScene(Activity activity, int placement) {
    this.placement = placement;
    Recorder.record("ExitScene.<init>", activity, placement);
  }

  public void setListener(ExitSceneListener l) {
    Recorder.record("ExitScene.setListener", placement);
    Recorder.keep("ExitScene#" + placement, l);
  }

  public void load() {
    Recorder.record("ExitScene.load", placement);
  }

  public void show() {
    Recorder.record("ExitScene.show", placement);
  }

  // The library's own spelling.
  public void destory() {
    Recorder.record("ExitScene.destory", placement);
  }

  public void fill() {
    Recorder.record("ExitScene.fill", placement);
  }

  public void close() {
    Recorder.record("ExitScene.close", placement);
  }
}
