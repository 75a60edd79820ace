// The JVM of the bridge tests: started once for the test program (a process can have only one),
// with -Xcheck:jni, the bridge's and the stand-ins' jars in a class loader of their own (not on
// the class path, so FindClass off the main thread cannot see them, as on Android), a stand-in
// host activity whose UI thread is named "ui", and the JNI bridge over them.
#pragma once

#include <jni.h>

#include <memory>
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

  jni::JniAndroidBridge& Bridge() { return *bridge_; }
  // Milliseconds the VM and the bridge took to start.
  double startMillis = 0;

  // Stand-in controls, through the bridge: the calls the stand-ins recorded
  // ("Class.method(args)@thread", one a line), cleared between tests.
  std::string Calls();
  void ClearCalls();

 private:
  std::unique_ptr<jni::JniAndroidBridge> bridge_;
};

}  // namespace vel::test
