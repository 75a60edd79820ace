// The game's host activity: it loads the native library, whose JNI_OnLoad adopts the VM, caches
// this class's loader (the app's) and registers the native methods below, and it hands its
// lifecycle to the game: create with the activity and its application context, then resume,
// pause and destroy. On a device it extends SDL's activity (an android.app.Activity itself); the
// desktop tests build it on the Activity stand-in and load the library by its file path.
package org.velunara.jni;

import android.app.Activity;
import android.content.Context;
import android.os.Bundle;

public class GameActivity extends Activity {
  // The native library: a name for System.loadLibrary ("velunara" on a device) or, holding a
  // '/', the path of the file (the desktop tests). Called from a class of the app's loader, so
  // JNI_OnLoad's FindClass sees the app's classes.
  public static void loadNative(String library) {
    if (library.indexOf('/') >= 0) {
      System.load(library);
    } else {
      System.loadLibrary(library);
    }
  }

  @Override
  protected void onCreate(Bundle savedState) {
    super.onCreate(savedState);
    velunaraCreate(this, getApplicationContext());
  }

  @Override
  protected void onResume() {
    super.onResume();
    velunaraResume();
  }

  @Override
  protected void onPause() {
    velunaraPause();
    super.onPause();
  }

  @Override
  protected void onDestroy() {
    velunaraDestroy();
    super.onDestroy();
  }

  // Named for the game, so they neither hide nor clash with the natives of SDL's activity
  // (nativePause, nativeResume, ...), which this class extends on a device.
  private static native void velunaraCreate(Activity activity, Context appContext);

  private static native void velunaraResume();

  private static native void velunaraPause();

  private static native void velunaraDestroy();
}
