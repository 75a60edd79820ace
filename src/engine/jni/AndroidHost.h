// The native library's start-up on Android and the host activity's lifecycle. JNI_OnLoad
// (AndroidEntry.cpp) calls OnLoad on the thread that loaded the library, the only place where
// FindClass sees the app's classes: it adopts the VM, caches the host activity's class and its
// class loader and registers the activity's native methods. Those methods run on whichever Java
// thread the activity uses (the UI thread on a device) and only queue the lifecycle; the main
// thread takes it in order at Pump (each frame once Attach'ed): create builds the JNI bridge over
// the activity, its application context and the cached loader and provides it to the running
// engine (an engine made later gets it at its first frame), so every bridge takes its Android
// form; pause and resume reach the engine's
// onAppPause (a resume only after a pause); destroy withdraws the bridge and releases it.
#pragma once

#include <jni.h>

#include "engine/jni/JniAndroidBridge.h"

namespace vel {
class Engine;
}

namespace vel::jni {

class AndroidHost {
 public:
  // The host activity (org.velunara.jni.GameActivity), in JNI's spelling.
  static constexpr const char* kActivityClass = "org/velunara/jni/GameActivity";

  // JNI_OnLoad's work: the JNI version the library needs, or JNI_ERR (with a log line) when the
  // activity class or its native methods are missing.
  static jint OnLoad(JavaVM* vm);
  // Whether OnLoad succeeded in this process.
  static bool Loaded();
  // The app's class loader cached by OnLoad (a global reference), or null.
  static jobject ClassLoader();

  // Main thread: runs the lifecycle queued since the last call.
  static void Pump();
  // Pumps at the input phase of every frame of `engine`.
  static void Attach(Engine& engine);
  // The bridge between create and destroy, else null (main thread).
  static JniAndroidBridge* Bridge();
  // Lifecycle calls queued and not yet pumped (tests).
  static int Pending();
};

}  // namespace vel::jni
