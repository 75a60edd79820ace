// Test stand-in of the main view: records haptic feedback and answers as set.
package android.view;

import org.velunara.standin.Recorder;

public class View {
  public static volatile boolean hapticResult = true;

  public static void setHapticResult(boolean result) {
    hapticResult = result;
  }

  public boolean performHapticFeedback(int feedbackConstant) {
    Recorder.record("View.performHapticFeedback", feedbackConstant);
    return hapticResult;
  }
}
