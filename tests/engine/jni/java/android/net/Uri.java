// Test stand-in of an address as an intent carries it: parse records the text it was given.
package android.net;

import android.os.Parcelable;
import org.velunara.standin.Recorder;

public final class Uri implements Parcelable {
  private final String text;

  private Uri(String text) {
    this.text = text;
  }

  public static Uri parse(String text) {
    Recorder.record("Uri.parse", text);
    return new Uri(text);
  }

  @Override
  public String toString() {
    return text;
  }
}
