// The game's Android bridge over JNI: static calls, new objects and their methods by class path
// and method name, static fields, listener interfaces implemented by the one Java class of ours
// (org.velunara.jni.NativeProxy, a Proxy InvocationHandler with one registered native method),
// and work posted to the host activity's "runOnUiThread".
//
// References: every object handed to the game (made by NewObject, returned by a call, or a
// listener proxy) is a global reference kept under an id until Release; LiveRefs() counts them.
// An object argument of a listener call, or one returned by a call made inside a listener, is a
// local reference that lives only for that call. Every call checks for a Java exception, logs
// it with the class and method, clears it and returns nothing, so none is ever left pending.
//
// Threads: construct and destroy on the main thread (with the VM attached); calls may come from
// any thread (each attaches through JavaVm::Env). UI-thread work runs in posting order: each post
// queues the work and posts one shared Runnable proxy, and each run takes the oldest work.
#pragma once

#include <jni.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/jni/ClassCache.h"
#include "platform/android_bridge.h"

namespace vel::jni {

class JniAndroidBridge : public AndroidBridge {
 public:
  // The Java objects of the host: the loader of the app's classes, the host activity and its
  // application context (local or global references; the bridge keeps its own).
  struct Host {
    jobject classLoader = nullptr;
    jobject activity = nullptr;
    jobject appContext = nullptr;
    // Our proxy class, loaded through classLoader.
    std::string proxyClass = "org.velunara.jni.NativeProxy";
  };

  explicit JniAndroidBridge(const Host& host);
  ~JniAndroidBridge() override;
  JniAndroidBridge(const JniAndroidBridge&) = delete;
  JniAndroidBridge& operator=(const JniAndroidBridge&) = delete;

  // True when the host was complete and the proxy's native method is registered.
  bool OnDevice() const override { return ready_; }
  JavaValue CallStatic(std::string_view classPath, std::string_view method,
                       const JavaArgs& args) override;
  JavaValue GetStaticField(std::string_view classPath, std::string_view field) override;
  JavaRef NewObject(std::string_view classPath, const JavaArgs& args) override;
  JavaValue Call(JavaRef object, std::string_view method, const JavaArgs& args) override;
  JavaRef ImplementListener(std::string_view interfacePath, JavaListener listener) override;
  void Release(JavaRef object) override;
  void RunOnUiThread(std::function<void()> work) override;

  // Global references the game holds now (objects and listener proxies).
  int LiveRefs() const;
  // Main thread: waits until the UI thread has run every work posted before this call.
  void WaitForUiThread();

  // Called by the proxy's native method (any Java thread).
  void Dispatch(JNIEnv* env, jlong handle, jstring method, jobjectArray args);

 private:
  struct Listener {
    JavaListener call;
  };
  jobject Resolve(JavaRef ref);
  bool ToArgs(JNIEnv* env, const JavaArgs& in, std::vector<JavaArg>& out);
  JavaValue FromResult(JNIEnv* env, JavaType type, jvalue v);
  JavaValue Invoke(JNIEnv* env, jclass cls, jobject target, std::string_view method,
                   const JavaArgs& args, const std::string& where);
  JavaRef Keep(JNIEnv* env, jobject local, JavaRef::Kind kind);
  JavaValue FromObject(JNIEnv* env, jobject o);
  bool Failed(JNIEnv* env, const std::string& where);

  ClassCache classes_;
  bool ready_ = false;
  jobject activity_ = nullptr, context_ = nullptr;  // global
  jclass proxyClass_ = nullptr;                     // cached
  jmethodID proxyCreate_ = nullptr;
  jmethodID runOnUiThread_ = nullptr;
  jclass runnableClass_ = nullptr;  // global
  jobject uiRunnable_ = nullptr;    // global: the Runnable proxy of UI-thread work
  jclass booleanClass_ = nullptr, integerClass_ = nullptr, longClass_ = nullptr,
         floatClass_ = nullptr, doubleClass_ = nullptr, stringClass_ = nullptr;  // global
  jmethodID booleanValue_ = nullptr, intValue_ = nullptr, longValue_ = nullptr,
            floatValue_ = nullptr, doubleValue_ = nullptr, toString_ = nullptr;

  mutable std::mutex refsLock_;
  std::unordered_map<int, jobject> refs_;  // id -> global, objects and listener proxies
  std::unordered_map<jlong, std::shared_ptr<Listener>> listeners_;  // handle -> listener
  std::unordered_map<int, jlong> listenerHandles_;                  // listener id -> handle
  int nextId_ = 1;
  jlong nextHandle_ = 1;  // 0 is the UI-thread work

  std::mutex uiLock_;
  std::deque<std::pair<std::uint64_t, std::function<void()>>> uiWork_;  // by posting number
  std::uint64_t nextWork_ = 0;
};

}  // namespace vel::jni
