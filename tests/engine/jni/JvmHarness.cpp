// The bridge tests' JVM (see JvmHarness.h).
#include "engine/jni/JvmHarness.h"

#include <chrono>

#include "engine/jni/AndroidHost.h"
#include "engine/jni/JavaStrings.h"
#include "engine/jni/JavaVm.h"
#include "platform/log.h"

namespace vel::test {

namespace {
using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

jobject NewUrl(JNIEnv* env, const std::string& path) {
  jclass url = env->FindClass("java/net/URL");
  jmethodID ctor = env->GetMethodID(url, "<init>", "(Ljava/lang/String;)V");
  jstring location = jni::ToJavaString(env, "file:" + path);
  jobject o = env->NewObject(url, ctor, location);  // the caller checks for an exception
  env->DeleteLocalRef(location);
  env->DeleteLocalRef(url);
  return o;
}

// What the harness's VM is started with: JNI's own checks, no class path (the jars go through a
// loader of their own), and what makes the start short on one core: the serial collector (no
// collector threads to start), the first compiler tier only, the JDK's shared class archive
// (the default, named so it is not turned off by accident: about 650 of the 700 classes the
// start loads come from it) and no performance-data file.
const std::vector<std::string> kOptions = {
    "-Xcheck:jni",      "-Djava.class.path=",      "-Xss1m",      "-XX:-UsePerfData",
    "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1", "-Xshare:auto"};
}  // namespace

JvmHarness* JvmHarness::Get() {
  static JvmHarness* harness = []() -> JvmHarness* {
    auto start = Clock::now();
    JavaVM* vm = jni::JavaVm::Start(kOptions);
    if (!vm) return nullptr;
    double vmMillis = MillisSince(start);
    JNIEnv* env = jni::JavaVm::Env();
    auto failed = [env](const char* what) {
      if (!env->ExceptionCheck()) return false;
      env->ExceptionDescribe();
      env->ExceptionClear();
      Log(std::string("JvmHarness: ") + what + " failed");
      return true;
    };
    // new URLClassLoader({bridge jar, stand-ins jar}, system loader)
    jclass urlClass = env->FindClass("java/net/URL");
    jobjectArray urls = env->NewObjectArray(2, urlClass, nullptr);
    jobject u0 = NewUrl(env, VELUNARA_BRIDGE_JAR);
    if (failed("the bridge jar's URL")) return nullptr;
    jobject u1 = NewUrl(env, VELUNARA_STANDINS_JAR);
    if (failed("the stand-ins jar's URL")) return nullptr;
    env->SetObjectArrayElement(urls, 0, u0);
    env->SetObjectArrayElement(urls, 1, u1);
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID system =
        env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    jobject parent = env->CallStaticObjectMethod(loaderClass, system);
    if (failed("getSystemClassLoader")) return nullptr;
    jclass ucl = env->FindClass("java/net/URLClassLoader");
    jmethodID uclNew = env->GetMethodID(ucl, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V");
    jobject loader = env->NewObject(ucl, uclNew, urls, parent);
    if (failed("new URLClassLoader")) return nullptr;
    jmethodID loadClass =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = jni::ToJavaString(env, "org.velunara.jni.GameActivity");
    auto activityClass = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    if (failed("loading org.velunara.jni.GameActivity from the bridge's jar")) return nullptr;
    // As the app does: the activity's class loads the native library, whose JNI_OnLoad
    // registers the activity's native methods; then the activity is created and resumed.
    jstring library = jni::ToJavaString(env, VELUNARA_ENTRY_LIBRARY);
    env->CallStaticVoidMethod(
        activityClass, env->GetStaticMethodID(activityClass, "loadNative", "(Ljava/lang/String;)V"),
        library);
    if (failed("System.load of the native library")) return nullptr;
    jobject activity =
        env->NewObject(activityClass, env->GetMethodID(activityClass, "<init>", "()V"));
    if (failed("new GameActivity")) return nullptr;
    auto* h = new JvmHarness();
    h->activity = env->NewGlobalRef(activity);
    h->vmMillis = vmMillis;
    for (jobject o : {static_cast<jobject>(urlClass), static_cast<jobject>(urls), u0, u1,
                      static_cast<jobject>(loaderClass), parent, static_cast<jobject>(ucl), loader,
                      static_cast<jobject>(name), static_cast<jobject>(library),
                      static_cast<jobject>(activityClass), activity})
      env->DeleteLocalRef(o);
    h->Lifecycle("onCreate");
    h->Lifecycle("onResume");
    jni::AndroidHost::Pump();
    h->startMillis = MillisSince(start);
    if (!jni::AndroidHost::Bridge()) {
      Log("JvmHarness: the host activity's create made no bridge");
      return nullptr;
    }
    return h;
  }();
  return harness;
}

void JvmHarness::Lifecycle(const char* method) {
  JNIEnv* env = jni::JavaVm::Env();
  jclass cls = env->GetObjectClass(activity);
  bool create = std::string(method) == "onCreate";
  jmethodID m = env->GetMethodID(cls, method, create ? "(Landroid/os/Bundle;)V" : "()V");
  if (m) env->CallVoidMethod(activity, m, nullptr);
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    Log(std::string("JvmHarness: the activity's ") + method + " failed");
  }
  env->DeleteLocalRef(cls);
}

jni::JniAndroidBridge& JvmHarness::Bridge() { return *jni::AndroidHost::Bridge(); }

std::string JvmHarness::Calls() {
  return JavaAs<std::string>(Bridge().CallStatic(kRecorder, "calls", {}));
}

void JvmHarness::ClearCalls() { Bridge().CallStatic(kRecorder, "clear", {}); }

}  // namespace vel::test
