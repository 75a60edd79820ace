// Test stand-in of a request to the system (open an address, the share sheet): it records how it
// was built, and toString gives all of it for the activity's record of what it started.
package android.content;

import android.net.Uri;
import android.os.Parcelable;
import java.util.Map;
import java.util.TreeMap;
import org.velunara.standin.Recorder;

public class Intent {
  public static final String ACTION_VIEW = "android.intent.action.VIEW";
  public static final String ACTION_SEND = "android.intent.action.SEND";
  public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
  public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
  public static final int FLAG_GRANT_READ_URI_PERMISSION = 1;

  private final String action;
  private final Uri data;
  private String type;
  private int flags;
  private final Map<String, Object> extras = new TreeMap<>();

  public Intent(String action) {
    this(action, null);
  }

  public Intent(String action, Uri data) {
    this.action = action;
    this.data = data;
  }

  public Intent setType(String type) {
    this.type = type;
    return this;
  }

  public Intent addFlags(int flags) {
    this.flags |= flags;
    return this;
  }

  public Intent putExtra(String name, String value) {
    extras.put(name, value);
    return this;
  }

  public Intent putExtra(String name, Parcelable value) {
    extras.put(name, value);
    return this;
  }

  public static Intent createChooser(Intent target, CharSequence title) {
    Recorder.record("Intent.createChooser", target, title);
    Intent chooser = new Intent("android.intent.action.CHOOSER");
    chooser.extras.put("android.intent.extra.INTENT", target);
    return chooser;
  }

  @Override
  public String toString() {
    StringBuilder b = new StringBuilder("Intent{").append(action);
    if (data != null) b.append(" data=").append(data);
    if (type != null) b.append(" type=").append(type);
    if (flags != 0) b.append(" flags=").append(flags);
    for (Map.Entry<String, Object> e : extras.entrySet())
      b.append(' ').append(e.getKey()).append('=').append(e.getValue());
    return b.append('}').toString();
  }
}
