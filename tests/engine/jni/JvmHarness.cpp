// The bridge tests' JVM (see JvmHarness.h).
#include "engine/jni/JvmHarness.h"

#include <chrono>

#include "engine/jni/JavaStrings.h"
#include "engine/jni/JavaVm.h"
#include "platform/log.h"

namespace vel::test {

namespace {
jobject NewUrl(JNIEnv* env, const std::string& path) {
  jclass url = env->FindClass("java/net/URL");
  jmethodID ctor = env->GetMethodID(url, "<init>", "(Ljava/lang/String;)V");
  jstring location = jni::ToJavaString(env, "file:" + path);
  jobject o = env->NewObject(url, ctor, location);  // the caller checks for an exception
  env->DeleteLocalRef(location);
  env->DeleteLocalRef(url);
  return o;
}
}  // namespace

JvmHarness* JvmHarness::Get() {
  static JvmHarness* harness = []() -> JvmHarness* {
    auto start = std::chrono::steady_clock::now();
    JavaVM* vm =
        jni::JavaVm::Start({"-Xcheck:jni", "-Djava.class.path=", "-Xss1m", "-XX:-UsePerfData"});
    if (!vm) return nullptr;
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
    jstring name = jni::ToJavaString(env, "android.app.Activity");
    auto activityClass = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    if (failed("loading android.app.Activity from the stand-ins' jar")) return nullptr;
    jobject activity =
        env->NewObject(activityClass, env->GetMethodID(activityClass, "<init>", "()V"));
    if (failed("new Activity")) return nullptr;
    jobject context = env->CallObjectMethod(
        activity,
        env->GetMethodID(activityClass, "getApplicationContext", "()Landroid/content/Context;"));
    if (failed("getApplicationContext")) return nullptr;
    auto* h = new JvmHarness();
    h->bridge_ = std::make_unique<jni::JniAndroidBridge>(
        jni::JniAndroidBridge::Host{loader, activity, context});
    h->startMillis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (jobject o :
         {static_cast<jobject>(urlClass), static_cast<jobject>(urls), u0, u1,
          static_cast<jobject>(loaderClass), parent, static_cast<jobject>(ucl), loader,
          static_cast<jobject>(name), static_cast<jobject>(activityClass), activity, context})
      env->DeleteLocalRef(o);
    if (!h->bridge_->OnDevice()) return nullptr;
    return h;
  }();
  return harness;
}

std::string JvmHarness::Calls() {
  return JavaAs<std::string>(bridge_->CallStatic(kRecorder, "calls", {}));
}

void JvmHarness::ClearCalls() { bridge_->CallStatic(kRecorder, "clear", {}); }

}  // namespace vel::test
