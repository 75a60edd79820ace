// Test stand-in of the host activity: runOnUiThread runs work on one thread named "ui", in
// posting order (at once when already on it, as Android does); the application context, the
// window's main view, the lifecycle a subclass extends, and startActivity, which records the
// intent it was given.
package android.app;

import android.content.Context;
import android.content.Intent;
import android.os.Bundle;
import org.velunara.standin.Recorder;
import android.view.Window;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

public class Activity extends Context {
  private final Context application = new Context();
  private final Window window = new Window();
  private volatile Thread uiThread;
  private final ExecutorService ui = Executors.newSingleThreadExecutor(r -> {
    Thread t = new Thread(r, "ui");
    t.setDaemon(true);
    uiThread = t;
    return t;
  });

  private static volatile boolean refusing;

  // Test switch: runOnUiThread throws, as a host that is going away might.
  public static void setRefusing(boolean refuse) {
    refusing = refuse;
  }

  public void runOnUiThread(Runnable r) {
    if (refusing) throw new IllegalStateException("the activity refuses UI work");
    if (Thread.currentThread() == uiThread) {
      r.run();
    } else {
      ui.execute(r);
    }
  }

  protected void onCreate(Bundle savedState) {}

  protected void onResume() {}

  protected void onPause() {}

  protected void onDestroy() {}

  public void startActivity(Intent intent) {
    Recorder.record("Activity.startActivity", intent);
  }

  public Context getApplicationContext() {
    return application;
  }

  public Window getWindow() {
    return window;
  }

  @Override
  public String toString() {
    return "Activity";
  }
}
