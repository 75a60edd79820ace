// The JVM of the bridge tests: started once for the test program (a process can have only one),
// with -Xcheck:jni, the bridge's and the stand-ins' jars in a class loader of their own (not on
// the class path, so FindClass off the main thread cannot see them, as on Android), and the
// game started as on a device: the host activity (org.velunara.jni.GameActivity on the Activity
// stand-in, whose UI thread is named "ui") loads the native library with System.load, its
// JNI_OnLoad registers the activity's native methods, and the activity's create makes the JNI
// bridge (AndroidHost), which the harness takes.
#pragma once

#include <jni.h>

#include <string>

#include "engine/jni/JniAndroidBridge.h"

namespace vel::test {

class JvmHarness {
 public:
  // The stand-ins' record of calls, and their switches.
  static constexpr const char* kRecorder = "org.velunara.standin.Recorder";

  // Starts the VM and the bridge on the first call (this thread becomes the main thread); the
  // harness lives until the process ends. Null, with a log line, when the VM cannot start.
  static JvmHarness* Get();

  // The bridge of the activity now (the host makes it anew when the activity is made again).
  jni::JniAndroidBridge& Bridge();
  // The host activity (a global reference) and its lifecycle methods, called on this thread.
  jobject activity = nullptr;
  void Lifecycle(const char* method);
  // Milliseconds the VM took to start, and the whole harness (VM, loader, library, bridge).
  double vmMillis = 0;
  double startMillis = 0;

  // Stand-in controls, through the bridge: the calls the stand-ins recorded
  // ("Class.method(args)@thread", one a line), cleared between tests.
  std::string Calls();
  void ClearCalls();
};

}  // namespace vel::test
