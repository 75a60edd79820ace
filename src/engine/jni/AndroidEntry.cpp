// The entry point the Java VM calls when it loads the native library (System.loadLibrary on a
// device, System.load in the desktop tests). It lives alone in this file so the desktop tests
// can build it as a library of its own whose other symbols come from the test program.
#include <jni.h>

#include "engine/jni/AndroidHost.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  return vel::jni::AndroidHost::OnLoad(vm);
}
