// The Android bridge over JNI (see JniAndroidBridge.h).
#include "engine/jni/JniAndroidBridge.h"

#include <chrono>
#include <future>
#include <thread>

#include "engine/jni/JavaStrings.h"
#include "engine/jni/JavaVm.h"
#include "platform/log.h"

namespace vel::jni {

namespace {

// The bridge the proxy's native method reaches, and the calls in flight through it, so the
// bridge can go while the Java side still holds proxies: their calls then do nothing.
std::atomic<JniAndroidBridge*> gBridge{nullptr};
std::atomic<int> gInFlight{0};

// The Java proxy's way into native code. The call is counted before gBridge is read: the
// destructor clears gBridge first and then waits for the count to reach zero, so a call either
// sees null and does nothing or is waited for. With the order reversed, a bridge could be
// destroyed between the read and the count.
void JNICALL InvokeNative(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args) {
  gInFlight.fetch_add(1);
  if (JniAndroidBridge* bridge = gBridge.load()) bridge->Dispatch(env, handle, method, args);
  gInFlight.fetch_sub(1);
}

// The object arguments of the listener calls running on this thread: local references valid
// until the call returns, named to the game by negative ids.
struct CallbackScope {
  std::vector<jobject> locals;
  int depth = 0;
};
thread_local CallbackScope tScope;

// Takes over a local reference and names it by its place in the list: the first gets id -1, the
// second -2. Dispatch deletes it when the listener call ends, so the caller must not.
JavaRef ScopedRef(jobject local) {
  tScope.locals.push_back(local);
  return {JavaRef::Kind::Object, -static_cast<int>(tScope.locals.size())};
}

// Gives a global reference that the caller owns. When the class is missing the result is null and
// the Java exception is left pending.
jclass GlobalClass(JNIEnv* env, const char* name) {
  jclass local = env->FindClass(name);
  if (!local) return nullptr;
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

// Turns JNI's spelling into the one ClassLoader.loadClass takes: "a/b/C" becomes "a.b.C".
std::string Dotted(std::string_view path) {
  std::string s(path);
  for (char& c : s)
    if (c == '/') c = '.';
  return s;
}

}  // namespace

// Set-up runs in steps, and any step that fails returns with ready_ still false. The calls into
// Java test ready_ and then return empty values, so a bridge that stayed off can still be used and
// destroyed; the destructor releases whatever was acquired up to that point.
JniAndroidBridge::JniAndroidBridge(const Host& host) {
  JNIEnv* env = JavaVm::Env();
  if (!env || !host.classLoader || !host.activity || !host.appContext) {
    Log("JniAndroidBridge: no Java VM or an incomplete host (class loader, activity, context); "
        "the Android bridges stay off");
    return;
  }
  if (!classes_.Init(env, host.classLoader)) return;
  activity_ = env->NewGlobalRef(host.activity);
  context_ = env->NewGlobalRef(host.appContext);
  booleanClass_ = GlobalClass(env, "java/lang/Boolean");
  integerClass_ = GlobalClass(env, "java/lang/Integer");
  longClass_ = GlobalClass(env, "java/lang/Long");
  floatClass_ = GlobalClass(env, "java/lang/Float");
  doubleClass_ = GlobalClass(env, "java/lang/Double");
  stringClass_ = GlobalClass(env, "java/lang/String");
  runnableClass_ = GlobalClass(env, "java/lang/Runnable");
  jclass objectClass = env->FindClass("java/lang/Object");
  if (env->ExceptionCheck() || !objectClass) {
    env->ExceptionClear();
    Log("JniAndroidBridge: the Java platform's boxed types are missing");
    return;
  }
  booleanValue_ = env->GetMethodID(booleanClass_, "booleanValue", "()Z");
  intValue_ = env->GetMethodID(integerClass_, "intValue", "()I");
  longValue_ = env->GetMethodID(longClass_, "longValue", "()J");
  floatValue_ = env->GetMethodID(floatClass_, "floatValue", "()F");
  doubleValue_ = env->GetMethodID(doubleClass_, "doubleValue", "()D");
  toString_ = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
  env->DeleteLocalRef(objectClass);

  // This reference belongs to classes_ and is deleted by its Release, which is why the destructor
  // does not list it.
  proxyClass_ = classes_.Find(env, Dotted(host.proxyClass));
  if (!proxyClass_) return;
  const JNINativeMethod natives[] = {
      {const_cast<char*>("invokeNative"),
       const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
       reinterpret_cast<void*>(&InvokeNative)}};
  proxyCreate_ =
      env->GetStaticMethodID(proxyClass_, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;");
  // The tests run in this order so that RegisterNatives is not called with an exception pending.
  // It has to succeed before a proxy is used, since a proxy reaches native code only through
  // invokeNative.
  if (env->ExceptionCheck() || !proxyCreate_ ||
      env->RegisterNatives(proxyClass_, natives, 1) != 0) {
    env->ExceptionClear();
    Log("JniAndroidBridge: " + host.proxyClass +
        " lacks create(Class, long) or its native invokeNative; the Android bridges stay off");
    return;
  }
  jobject runnable = env->CallStaticObjectMethod(proxyClass_, proxyCreate_, runnableClass_, 0);
  if (Failed(env, host.proxyClass + ".create") || !runnable) return;
  // One Runnable serves every post to the UI thread; which work a run performs is decided by the
  // queue in Dispatch.
  uiRunnable_ = env->NewGlobalRef(runnable);
  env->DeleteLocalRef(runnable);
  // Looked up on the activity's actual class, which also finds the method when it is inherited.
  jclass activityClass = env->GetObjectClass(activity_);
  runOnUiThread_ = env->GetMethodID(activityClass, "runOnUiThread", "(Ljava/lang/Runnable;)V");
  env->DeleteLocalRef(activityClass);
  if (env->ExceptionCheck() || !runOnUiThread_) {
    env->ExceptionClear();
    Log("JniAndroidBridge: the host activity has no runOnUiThread(Runnable)");
    return;
  }
  JniAndroidBridge* none = nullptr;
  // Publishing the bridge comes after the members Dispatch uses are set, because calls from Java
  // can arrive from here on. The exchange succeeds only when no other bridge is published.
  if (!gBridge.compare_exchange_strong(none, this)) {
    Log("JniAndroidBridge: another bridge serves this Java VM already; this one stays off");
    return;
  }
  ready_ = true;
}

// Must not run inside a listener call or UI-thread work of this bridge: it waits for calls in
// flight and would wait for itself. UI work still queued is dropped, and a Runnable that runs
// later finds no bridge.
JniAndroidBridge::~JniAndroidBridge() {
  JniAndroidBridge* self = this;
  // Clears the pointer only if it is this bridge, so destroying one that stayed off does not cut
  // off the one in service.
  gBridge.compare_exchange_strong(self, nullptr);
  while (gInFlight.load() > 0) std::this_thread::yield();
  JNIEnv* env = JavaVm::Env();
  if (!env) return;
  std::vector<jobject> globals;
  {
    std::lock_guard g(refsLock_);
    for (auto& [id, ref] : refs_) globals.push_back(ref);
    refs_.clear();
    listeners_.clear();
    listenerHandles_.clear();
  }
  for (jobject o : {activity_, context_, uiRunnable_, static_cast<jobject>(runnableClass_),
                    static_cast<jobject>(booleanClass_), static_cast<jobject>(integerClass_),
                    static_cast<jobject>(longClass_), static_cast<jobject>(floatClass_),
                    static_cast<jobject>(doubleClass_), static_cast<jobject>(stringClass_)})
    if (o) globals.push_back(o);
  for (jobject o : globals) env->DeleteGlobalRef(o);
  // Comes last, as it also deletes the proxy class and the cached classes and members that calls
  // were made through.
  classes_.Release(env);
}

// Checks for a Java exception after a call, logs it and clears it; true means the call's result
// must not be used.
bool JniAndroidBridge::Failed(JNIEnv* env, const std::string& where) {
  if (!env->ExceptionCheck()) return false;
  jthrowable t = env->ExceptionOccurred();
  // Cleared before toString is called, since JNI allows no ordinary method call with an exception
  // pending. The throwable stays reachable through t.
  env->ExceptionClear();
  std::string text = "an exception";
  if (t) {
    auto s = static_cast<jstring>(env->CallObjectMethod(t, toString_));
    // toString is Java code and may throw as well; the log then keeps the general wording.
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (s) {
      text = FromJavaString(env, s);
      env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(t);
  }
  Log("AndroidBridge: " + where + " threw " + text);
  return true;
}

// Turns the game's reference into a JNI one, or null when it is unknown, released or out of scope.
// The result is borrowed: the bridge or the running listener call owns it, and the caller must not
// delete it.
jobject JniAndroidBridge::Resolve(JavaRef ref) {
  switch (ref.kind) {
    case JavaRef::Kind::None:
      return nullptr;
    case JavaRef::Kind::HostActivity:
      return activity_;
    case JavaRef::Kind::AppContext:
      return context_;
    case JavaRef::Kind::Object:
    case JavaRef::Kind::Listener:
      break;
  }
  if (ref.id < 0) {
    // Undoes ScopedRef's numbering: id -1 is index 0 and -3 is index 2. The list belongs to the
    // thread, so such an id means nothing on another thread or outside a listener call.
    size_t i = static_cast<size_t>(-ref.id - 1);
    return tScope.depth > 0 && i < tScope.locals.size() ? tScope.locals[i] : nullptr;
  }
  std::lock_guard g(refsLock_);
  auto it = refs_.find(ref.id);
  return it == refs_.end() ? nullptr : it->second;
}

// Gives an object a positive id that holds until Release. The global reference is a second one, so
// the caller still has to delete its local reference.
JavaRef JniAndroidBridge::Keep(JNIEnv* env, jobject local, JavaRef::Kind kind) {
  jobject global = env->NewGlobalRef(local);
  std::lock_guard g(refsLock_);
  int id = nextId_++;
  refs_[id] = global;
  return {kind, id};
}

// Converts the game's values to JNI ones, tagging each with the kind by which ClassCache picks an
// overload. New strings are local references, freed with the local frame that Invoke opens. On
// false the output is incomplete and must not be used.
bool JniAndroidBridge::ToArgs(JNIEnv* env, const JavaArgs& in, std::vector<JavaArg>& out) {
  out.resize(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    JavaArg& a = out[i];
    const JavaValue& v = in[i];
    if (const bool* b = std::get_if<bool>(&v)) {
      a.kind = JavaArg::Kind::Boolean;
      a.value.z = *b ? JNI_TRUE : JNI_FALSE;
    } else if (const int* n = std::get_if<int>(&v)) {
      a.kind = JavaArg::Kind::Int;
      a.value.i = *n;
    } else if (const std::int64_t* l = std::get_if<std::int64_t>(&v)) {
      a.kind = JavaArg::Kind::Long;
      a.value.j = *l;
    } else if (const float* f = std::get_if<float>(&v)) {
      a.kind = JavaArg::Kind::Float;
      a.value.f = *f;
    } else if (const std::string* s = std::get_if<std::string>(&v)) {
      a.kind = JavaArg::Kind::String;
      a.value.l = ToJavaString(env, *s);
      if (!a.value.l) return false;
    } else if (const JavaRef* r = std::get_if<JavaRef>(&v); r && *r) {
      a.kind = JavaArg::Kind::Object;
      a.value.l = Resolve(*r);
      if (!a.value.l) {
        Log("AndroidBridge: an argument names a Java object that was released or has expired");
        return false;
      }
    } else {
      // Reached by an empty value and by a JavaRef that tests false; both are passed as Java null.
      a.kind = JavaArg::Kind::Null;
      a.value.l = nullptr;
    }
  }
  return true;
}

// The common path of CallStatic, NewObject and Call. It converts the arguments, finds the member,
// makes the call and turns the result into a game value. A null target means a static method or,
// for "<init>", a constructor. `where` only names the call in log lines.
JavaValue JniAndroidBridge::Invoke(JNIEnv* env, jclass cls, jobject target, std::string_view method,
                                   const JavaArgs& args, const std::string& where) {
  if (!ready_ || !cls) return {};
  // The frame collects the local references made below, so one pop frees them on every path. This
  // matters on native threads, where no return to Java would clear them.
  if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != 0) {
    Failed(env, where);
    return {};
  }
  JavaValue result;
  jobject keep = nullptr;  // an object result, carried out of the frame
  std::vector<JavaArg> jargs;
  const JavaMember* m = nullptr;
  if (ToArgs(env, args, jargs)) m = classes_.Method(env, cls, method, jargs);
  bool ctor = method == "<init>";
  // A static method must come without a target and an instance method with one. Constructors are
  // exempt: they have no target and are not marked static.
  if (m && !ctor && m->isStatic != (target == nullptr)) {
    Log("AndroidBridge: " + where + (m->isStatic ? " is static" : " is not static"));
    m = nullptr;
  }
  if (m) {
    std::vector<jvalue> v(jargs.size());
    for (size_t i = 0; i < jargs.size(); ++i) {
      v[i] = jargs[i].value;
      // jvalue is a union, so the float is read from the untouched copy in jargs and stored as a
      // double: 0.5f becomes 0.5 in v[i].d. The flag has the same index as the argument.
      if (m->doubleParams[i]) v[i].d = static_cast<double>(jargs[i].value.f);
    }
    const jvalue* a = v.data();
    jvalue r{};
    if (ctor) {
      r.l = env->NewObjectA(cls, m->method, a);
    } else if (m->isStatic) {
      // JNI has a separate call function for each result type, and the one used has to match the
      // method's declaration; this switch and the one below differ only in having a target.
      switch (m->type) {
        case JavaType::Void:
          env->CallStaticVoidMethodA(cls, m->method, a);
          break;
        case JavaType::Boolean:
          r.z = env->CallStaticBooleanMethodA(cls, m->method, a);
          break;
        case JavaType::Int:
          r.i = env->CallStaticIntMethodA(cls, m->method, a);
          break;
        case JavaType::Long:
          r.j = env->CallStaticLongMethodA(cls, m->method, a);
          break;
        case JavaType::Float:
          r.f = env->CallStaticFloatMethodA(cls, m->method, a);
          break;
        case JavaType::Double:
          r.d = env->CallStaticDoubleMethodA(cls, m->method, a);
          break;
        case JavaType::String:
        case JavaType::Object:
          r.l = env->CallStaticObjectMethodA(cls, m->method, a);
          break;
      }
    } else {
      switch (m->type) {
        case JavaType::Void:
          env->CallVoidMethodA(target, m->method, a);
          break;
        case JavaType::Boolean:
          r.z = env->CallBooleanMethodA(target, m->method, a);
          break;
        case JavaType::Int:
          r.i = env->CallIntMethodA(target, m->method, a);
          break;
        case JavaType::Long:
          r.j = env->CallLongMethodA(target, m->method, a);
          break;
        case JavaType::Float:
          r.f = env->CallFloatMethodA(target, m->method, a);
          break;
        case JavaType::Double:
          r.d = env->CallDoubleMethodA(target, m->method, a);
          break;
        case JavaType::String:
        case JavaType::Object:
          r.l = env->CallObjectMethodA(target, m->method, a);
          break;
      }
    }
    // Checked before r is read, because a call that threw has no meaningful result.
    if (!Failed(env, where)) {
      JavaType type = ctor ? JavaType::Object : m->type;
      // An object has to outlive the frame and is carried out by the pop below. Everything else,
      // text included, is copied into a game value while the frame is still open.
      if (type == JavaType::Object)
        keep = r.l;
      else
        result = FromResult(env, type, r);
    }
  }
  // Also the way out for a method that returned null: the result is then an empty value, not a
  // reference.
  if (!keep) {
    env->PopLocalFrame(nullptr);
    return result;
  }
  // Popping with an object gives a new local reference to it in the enclosing frame; the old one
  // dies with this frame.
  jobject outer = env->PopLocalFrame(keep);
  // Inside a listener call the result lives as long as the call; elsewhere the game keeps it.
  if (tScope.depth > 0) return ScopedRef(outer);
  // Here the game gets a positive id and has to Release it, or the Java object is never collected.
  JavaRef ref = Keep(env, outer, JavaRef::Kind::Object);
  env->DeleteLocalRef(outer);
  return ref;
}

// Doubles are narrowed to float, so 0.1 comes back as the nearest float. A null String becomes
// empty text. Objects are turned into references by the callers and do not come through here.
JavaValue JniAndroidBridge::FromResult(JNIEnv* env, JavaType type, jvalue v) {
  switch (type) {
    case JavaType::Void:
      return {};
    case JavaType::Boolean:
      return v.z == JNI_TRUE;
    case JavaType::Int:
      return static_cast<int>(v.i);
    case JavaType::Long:
      return static_cast<std::int64_t>(v.j);
    case JavaType::Float:
      return static_cast<float>(v.f);
    case JavaType::Double:
      return static_cast<float>(v.d);
    case JavaType::String:
      return FromJavaString(env, static_cast<jstring>(v.l));
    case JavaType::Object:
      break;
  }
  return {};
}

JavaValue JniAndroidBridge::CallStatic(std::string_view classPath, std::string_view method,
                                       const JavaArgs& args) {
  JNIEnv* env = ready_ ? JavaVm::Env() : nullptr;
  if (!env) return {};
  std::string where = std::string(classPath) + "." + std::string(method);
  // A class that cannot be found arrives in Invoke as null and gives an empty value; Find has
  // already logged it.
  return Invoke(env, classes_.Find(env, classPath), nullptr, method, args, where);
}

JavaRef JniAndroidBridge::NewObject(std::string_view classPath, const JavaArgs& args) {
  JNIEnv* env = ready_ ? JavaVm::Env() : nullptr;
  if (!env) return {};
  std::string where = "new " + std::string(classPath);
  return JavaAs<JavaRef>(
      Invoke(env, classes_.Find(env, classPath), nullptr, "<init>", args, where));
}

JavaValue JniAndroidBridge::Call(JavaRef object, std::string_view method, const JavaArgs& args) {
  JNIEnv* env = ready_ ? JavaVm::Env() : nullptr;
  if (!env || !object) return {};
  jobject target = Resolve(object);
  if (!target) {
    Log("AndroidBridge: " + std::string(method) + " called on a Java object that was released");
    return {};
  }
  // The object's runtime class is searched, not the type under which it was obtained, so methods
  // that a subclass adds are found too.
  jclass cls = env->GetObjectClass(target);
  JavaValue r =
      Invoke(env, cls, target, method, args, classes_.NameOf(env, cls) + "." + std::string(method));
  env->DeleteLocalRef(cls);
  return r;
}

JavaValue JniAndroidBridge::GetStaticField(std::string_view classPath, std::string_view field) {
  JNIEnv* env = ready_ ? JavaVm::Env() : nullptr;
  if (!env) return {};
  jclass cls = classes_.Find(env, classPath);
  // A null class from Find gives a null member, so the one check below covers both.
  const JavaMember* m = classes_.StaticField(env, cls, field);
  if (!m) return {};
  jvalue v{};
  switch (m->type) {
    case JavaType::Boolean:
      v.z = env->GetStaticBooleanField(cls, m->field);
      break;
    case JavaType::Int:
      v.i = env->GetStaticIntField(cls, m->field);
      break;
    case JavaType::Long:
      v.j = env->GetStaticLongField(cls, m->field);
      break;
    case JavaType::Float:
      v.f = env->GetStaticFloatField(cls, m->field);
      break;
    case JavaType::Double:
      v.d = env->GetStaticDoubleField(cls, m->field);
      break;
    case JavaType::String:
      v.l = env->GetStaticObjectField(cls, m->field);
      break;
    case JavaType::Void:
    case JavaType::Object: {
      jobject o = env->GetStaticObjectField(cls, m->field);
      if (!o) return {};
      // In a listener call the scope takes over the local reference, so it is not deleted here;
      // outside one, Keep has made a global copy and the local one goes on the next line.
      JavaRef ref = tScope.depth > 0 ? ScopedRef(o) : Keep(env, o, JavaRef::Kind::Object);
      if (tScope.depth == 0) env->DeleteLocalRef(o);
      return ref;
    }
  }
  JavaValue r = FromResult(env, m->type, v);
  if (m->type == JavaType::String && v.l) env->DeleteLocalRef(v.l);
  return r;
}

// Creates a Java proxy of the interface whose calls come back to Dispatch under a handle. The
// handle finds the listener, while the returned id names the proxy object; listenerHandles_ links
// the two so that Release can drop both.
JavaRef JniAndroidBridge::ImplementListener(std::string_view interfacePath, JavaListener listener) {
  JNIEnv* env = ready_ ? JavaVm::Env() : nullptr;
  if (!env) return {};
  jclass iface = classes_.Find(env, interfacePath);
  if (!iface) return {};
  jlong handle;
  {
    std::lock_guard g(refsLock_);
    handle = nextHandle_++;
    // Registered before the proxy exists, so a call made as soon as Java has it finds its
    // listener. If creation fails the entry is taken out again. It is shared so that Dispatch can
    // hold on to it during a call.
    listeners_[handle] = std::make_shared<Listener>(Listener{std::move(listener)});
  }
  jobject proxy = env->CallStaticObjectMethod(proxyClass_, proxyCreate_, iface, handle);
  if (Failed(env, "NativeProxy.create for " + std::string(interfacePath)) || !proxy) {
    std::lock_guard g(refsLock_);
    listeners_.erase(handle);
    return {};
  }
  JavaRef ref = Keep(env, proxy, JavaRef::Kind::Listener);
  env->DeleteLocalRef(proxy);
  // Taken only now because Keep locks refsLock_ itself.
  std::lock_guard g(refsLock_);
  listenerHandles_[ref.id] = handle;
  return ref;
}

// Ignores the activity, the context and the negative ids of a running listener call, none of which
// the game owns. Releasing an id twice does nothing the second time.
void JniAndroidBridge::Release(JavaRef object) {
  if ((object.kind != JavaRef::Kind::Object && object.kind != JavaRef::Kind::Listener) ||
      object.id <= 0)
    return;
  jobject global = nullptr;
  {
    std::lock_guard g(refsLock_);
    auto it = refs_.find(object.id);
    if (it == refs_.end()) return;
    global = it->second;
    refs_.erase(it);
    auto h = listenerHandles_.find(object.id);
    if (h != listenerHandles_.end()) {
      // Java may keep the proxy longer than the game does; with the handle gone, Dispatch drops
      // its later calls.
      listeners_.erase(h->second);
      listenerHandles_.erase(h);
    }
  }
  if (JNIEnv* env = JavaVm::Env()) env->DeleteGlobalRef(global);
}

// Queues the work first and then posts the shared Runnable, one post for each entry. Each run
// takes the front entry, so what matters is that posts and entries stay equal in number.
void JniAndroidBridge::RunOnUiThread(std::function<void()> work) {
  JNIEnv* env = ready_ ? JavaVm::Env() : nullptr;
  if (!env) return;
  std::uint64_t number;
  {
    // Released before the Java call: on the UI thread Android's runOnUiThread runs the Runnable at
    // once, and Dispatch then takes uiLock_ within that same call.
    std::lock_guard g(uiLock_);
    number = nextWork_++;
    uiWork_.emplace_back(number, std::move(work));
  }
  env->CallVoidMethod(activity_, runOnUiThread_, uiRunnable_);
  if (Failed(env, "runOnUiThread")) {
    // Not posted: take this work back out, so every later run still takes its own work.
    std::lock_guard g(uiLock_);
    // Searched by number because other threads may have queued work before or after this entry.
    for (auto it = uiWork_.begin(); it != uiWork_.end(); ++it)
      if (it->first == number) {
        uiWork_.erase(it);
        break;
      }
  }
}

// The work queue is first in, first out, so when this marker has run, the entries queued before it
// have been taken as well.
void JniAndroidBridge::WaitForUiThread() {
  if (!ready_) return;
  // Shared with the queued work, which may still run after the wait has timed out and this
  // function has returned.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> f = done->get_future();
  RunOnUiThread([done] { done->set_value(); });
  if (f.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    Log("JniAndroidBridge: the UI thread did not run its work within 10 s");
}

int JniAndroidBridge::LiveRefs() const {
  std::lock_guard g(refsLock_);
  return static_cast<int>(refs_.size());
}

// Unpacks an argument of a listener call, which Java delivers boxed: an Integer becomes an int and
// a Double is narrowed to float. Null becomes an empty value. Anything else, a Short for example,
// is handed over as a reference. Call it only within a listener call, since it uses ScopedRef.
JavaValue JniAndroidBridge::FromObject(JNIEnv* env, jobject o) {
  if (!o) return {};
  if (env->IsInstanceOf(o, booleanClass_))
    return env->CallBooleanMethod(o, booleanValue_) == JNI_TRUE;
  if (env->IsInstanceOf(o, integerClass_))
    return static_cast<int>(env->CallIntMethod(o, intValue_));
  if (env->IsInstanceOf(o, longClass_))
    return static_cast<std::int64_t>(env->CallLongMethod(o, longValue_));
  if (env->IsInstanceOf(o, floatClass_)) return env->CallFloatMethod(o, floatValue_);
  if (env->IsInstanceOf(o, doubleClass_))
    return static_cast<float>(env->CallDoubleMethod(o, doubleValue_));
  if (env->IsInstanceOf(o, stringClass_)) return FromJavaString(env, static_cast<jstring>(o));
  // A second local reference for the scope to own, because Dispatch deletes the one it was given
  // straight after.
  return ScopedRef(env->NewLocalRef(o));
}

// Serves both kinds of proxy call. Handle 0 is the shared UI Runnable and runs one queued piece of
// work; any other handle names a listener, which is called with the method's name and converted
// arguments on the thread Java used.
void JniAndroidBridge::Dispatch(JNIEnv* env, jlong handle, jstring method, jobjectArray args) {
  if (handle == 0) {
    std::function<void()> work;
    {
      std::lock_guard g(uiLock_);
      if (uiWork_.empty()) return;
      // Moved out so that the work runs without uiLock_ and may itself call RunOnUiThread.
      work = std::move(uiWork_.front().second);
      uiWork_.pop_front();
    }
    // A C++ exception must not unwind through the Java frames that called in, so it ends here as a
    // log line.
    try {
      work();
    } catch (const std::exception& e) {
      Log(std::string("AndroidBridge: UI-thread work failed: ") + e.what());
    }
    return;
  }
  std::shared_ptr<Listener> listener;
  {
    std::lock_guard g(refsLock_);
    auto it = listeners_.find(handle);
    if (it == listeners_.end()) return;  // released: the game no longer listens
    // This copy keeps the listener alive to the end of the call, even if the listener releases
    // itself.
    listener = it->second;
  }
  // A listener may call Java, which may call another listener on the same thread. Each call
  // remembers where its own references begin: with two already in the list, base is 2, and only
  // later ones are removed at the end, so the outer call's ids stay valid.
  size_t base = tScope.locals.size();
  ++tScope.depth;
  std::string name = FromJavaString(env, method);
  JavaArgs values;
  jsize n = args ? env->GetArrayLength(args) : 0;
  values.reserve(static_cast<size_t>(n));
  for (jsize i = 0; i < n; ++i) {
    jobject o = env->GetObjectArrayElement(args, i);
    values.push_back(FromObject(env, o));
    if (o) env->DeleteLocalRef(o);
  }
  try {
    listener->call(name, values);
  } catch (const std::exception& e) {
    Log("AndroidBridge: listener " + name + " failed: " + e.what());
  }
  // Ids handed out during this call stop being valid here; a listener that needs the object later
  // has to keep it some other way.
  for (size_t i = base; i < tScope.locals.size(); ++i) env->DeleteLocalRef(tScope.locals[i]);
  tScope.locals.resize(base);
  --tScope.depth;
}

}  // namespace vel::jni
