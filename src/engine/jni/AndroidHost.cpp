// The native library's start-up and the host activity's lifecycle (see AndroidHost.h).
#include "engine/jni/AndroidHost.h"

#include <deque>
#include <memory>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/jni/JavaVm.h"
#include "platform/log.h"
#include "platform/services.h"

namespace vel::jni {

namespace {

enum class Step { Create, Resume, Pause, Destroy };

struct LifecycleCall {
  Step step;
  jobject activity = nullptr;  // global, Create only
  jobject context = nullptr;   // global, Create only
};

struct HostState {
  std::mutex lock;
  std::deque<LifecycleCall> queue;  // under lock
  jobject loader = nullptr;         // global, set once by OnLoad
  bool loaded = false;
  // Main thread only.
  std::unique_ptr<JniAndroidBridge> bridge;
  bool paused = false;
};

HostState& HostOf() {
  static HostState* state = new HostState();  // lives as long as the VM may call in
  return *state;
}

void Queue(JNIEnv* env, Step step, jobject activity = nullptr, jobject context = nullptr) {
  LifecycleCall call{step};
  if (step == Step::Create) {
    call.activity = activity ? env->NewGlobalRef(activity) : nullptr;
    call.context = context ? env->NewGlobalRef(context) : nullptr;
  }
  HostState& s = HostOf();
  std::lock_guard g(s.lock);
  s.queue.push_back(call);
}

void JNICALL NativeCreate(JNIEnv* env, jclass, jobject activity, jobject context) {
  Queue(env, Step::Create, activity, context);
}
void JNICALL NativeResume(JNIEnv* env, jclass) { Queue(env, Step::Resume); }
void JNICALL NativePause(JNIEnv* env, jclass) { Queue(env, Step::Pause); }
void JNICALL NativeDestroy(JNIEnv* env, jclass) { Queue(env, Step::Destroy); }

// Clears a pending exception, with a log line saying what failed; true when there was one.
bool Failed(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  Log(std::string("AndroidHost: ") + what + " failed with a Java exception");
  return true;
}

// The bridge the running engine's services hold now, if any.
AndroidBridge* ProvidedBridge() {
  return Services::Available<AndroidBridge>() ? &Services::Get<AndroidBridge>() : nullptr;
}

// Provides the bridge to the running engine unless it holds it already (an engine made after the
// activity's create gets it at its first frame). Never with no engine running: the bridge must
// not stay in a table that outlives it.
void ProvideToRunningEngine(HostState& s) {
  if (s.bridge && Engine::Current() && ProvidedBridge() != s.bridge.get())
    Services::Provide<AndroidBridge>(*s.bridge);
}

void DropBridge(HostState& s) {
  if (!s.bridge) return;
  if (Engine::Current() && ProvidedBridge() == s.bridge.get())
    Services::Withdraw<AndroidBridge>(*s.bridge);
  s.bridge.reset();
}

void Create(HostState& s, JNIEnv* env, const LifecycleCall& call) {
  if (s.bridge) {
    Log("AndroidHost: the activity was created again before its destroy; the bridge is made anew");
    DropBridge(s);
  }
  s.paused = false;
  s.bridge = std::make_unique<JniAndroidBridge>(
      JniAndroidBridge::Host{s.loader, call.activity, call.context});
  if (!s.bridge->OnDevice()) {
    Log("AndroidHost: the bridge over the host activity did not start; the game keeps its "
        "desktop forms");
    s.bridge.reset();
  } else {
    ProvideToRunningEngine(s);
  }
  for (jobject o : {call.activity, call.context})
    if (o) env->DeleteGlobalRef(o);
}

}  // namespace

jint AndroidHost::OnLoad(JavaVM* vm) {
  JNIEnv* env = nullptr;
  if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
    Log("AndroidHost: JNI_OnLoad got no environment for JNI 1.6");
    return JNI_ERR;
  }
  HostState& s = HostOf();
  if (s.loaded) return JNI_VERSION_1_6;  // the library was loaded before: nothing to redo
  if (JavaVm::Get() && JavaVm::Get() != vm) {
    Log("AndroidHost: JNI_OnLoad from a second Java VM; there can be only one");
    return JNI_ERR;
  }
  JavaVm::Adopt(vm);
  // Here FindClass uses the loader of the class that loaded the library: the app's.
  jclass activity = env->FindClass(kActivityClass);
  if (Failed(env, "finding the host activity class") || !activity) {
    Log(std::string("AndroidHost: no class ") + kActivityClass +
        " beside the library; the game cannot start on this device");
    return JNI_ERR;
  }
  jclass classClass = env->FindClass("java/lang/Class");
  jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = getLoader ? env->CallObjectMethod(activity, getLoader) : nullptr;
  if (Failed(env, "Class.getClassLoader") || !loader) {
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(activity);
    return JNI_ERR;
  }
  const JNINativeMethod natives[] = {
      {const_cast<char*>("velunaraCreate"),
       const_cast<char*>("(Landroid/app/Activity;Landroid/content/Context;)V"),
       reinterpret_cast<void*>(&NativeCreate)},
      {const_cast<char*>("velunaraResume"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&NativeResume)},
      {const_cast<char*>("velunaraPause"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&NativePause)},
      {const_cast<char*>("velunaraDestroy"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&NativeDestroy)},
  };
  jint rc = env->RegisterNatives(activity, natives, 4);
  bool failed = Failed(env, "registering the host activity's native methods") || rc != JNI_OK;
  if (!failed) s.loader = env->NewGlobalRef(loader);
  env->DeleteLocalRef(loader);
  env->DeleteLocalRef(classClass);
  env->DeleteLocalRef(activity);
  if (failed) {
    Log(std::string("AndroidHost: ") + kActivityClass +
        " lacks velunaraCreate, velunaraResume, velunaraPause or velunaraDestroy");
    return JNI_ERR;
  }
  s.loaded = true;
  return JNI_VERSION_1_6;
}

bool AndroidHost::Loaded() { return HostOf().loaded; }

jobject AndroidHost::ClassLoader() { return HostOf().loader; }

int AndroidHost::Pending() {
  HostState& s = HostOf();
  std::lock_guard g(s.lock);
  return static_cast<int>(s.queue.size());
}

void AndroidHost::Pump() {
  HostState& s = HostOf();
  ProvideToRunningEngine(s);
  {
    // Most frames have nothing queued: they return here without making anything.
    std::lock_guard g(s.lock);
    if (s.queue.empty()) return;
  }
  std::deque<LifecycleCall> calls;
  {
    std::lock_guard g(s.lock);
    calls.swap(s.queue);
  }
  JNIEnv* env = JavaVm::Env();
  if (!env) return;
  for (const LifecycleCall& call : calls) {
    switch (call.step) {
      case Step::Create:
        Create(s, env, call);
        break;
      case Step::Pause:
      case Step::Resume: {
        bool pause = call.step == Step::Pause;
        if (pause == s.paused) break;  // the first resume follows create: nothing to return from
        s.paused = pause;
        if (Engine* engine = Engine::Current()) engine->SendAppPause(pause);
        break;
      }
      case Step::Destroy:
        DropBridge(s);
        s.paused = false;
        break;
    }
  }
}

void AndroidHost::Attach(Engine& engine) {
  engine.AddSystem(FramePhase::Input, [] { Pump(); });
}

JniAndroidBridge* AndroidHost::Bridge() { return HostOf().bridge.get(); }

}  // namespace vel::jni
