// The process's Java virtual machine and each thread's JNI environment. On a device the app's
// VM is adopted (Adopt, from JNI_OnLoad); on the desktop Start makes one with the given options
// (tests and benchmarks: -Xcheck:jni and the jars). There is one VM per process: a second Start
// is refused, as JNI_CreateJavaVM refuses it. Env() attaches a native thread on first use and
// detaches it when the thread ends.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace vel::jni {

class JavaVm {
 public:
  // Makes the VM (this thread stays attached); null, with a log line, when it cannot be made or
  // one exists already.
  static JavaVM* Start(const std::vector<std::string>& options);
  static void Adopt(JavaVM* vm);
  // The VM, or null before Start or Adopt.
  static JavaVM* Get();
  // This thread's environment, attaching the thread when needed; null without a VM.
  static JNIEnv* Env();
};

}  // namespace vel::jni
