// The bridge's cache of Java classes and members. Classes are loaded by class path through the
// app's class loader (the host activity's), never by FindClass: on Android a thread that native
// code attached finds only the system's classes, so the app's classes are loaded through the
// cached loader and kept as global references. Members are found by name and by the kinds of
// the arguments given (reflection, once per class and shape of call), since the game names
// methods but not their JNI signatures. Thread-safe.
#pragma once

#include <jni.h>

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vel::jni {

// What a Java method returns, as the bridge hands it back.
enum class JavaType { Void, Boolean, Int, Long, Float, Double, String, Object };

// One argument as the bridge passes it: its kind, and the value (an object may be null).
struct JavaArg {
  enum class Kind : char {
    Null = 'N',
    Boolean = 'Z',
    Int = 'I',
    Long = 'J',
    Float = 'F',
    String = 'S',
    Object = 'L'
  };
  Kind kind = Kind::Null;
  jvalue value{};
};

struct JavaMember {
  jmethodID method = nullptr;
  jfieldID field = nullptr;
  bool isStatic = false;
  JavaType type = JavaType::Void;  // the result, or the field's type
  // The float parameters that are declared double, by argument index (widened when called).
  std::vector<bool> doubleParams;
};

class ClassCache {
 public:
  ClassCache() = default;
  ClassCache(const ClassCache&) = delete;
  ClassCache& operator=(const ClassCache&) = delete;
  ~ClassCache();

  // Main thread, once: the loader of the app's classes and the reflection members used to
  // resolve methods. False, with a log line, when the platform's reflection is missing.
  bool Init(JNIEnv* env, jobject classLoader);
  void Release(JNIEnv* env);

  // A global reference to the class at `classPath` ("com.qel.Interstitial",
  // "com.qel.game.ExitScene$ExitSceneListener"), loaded on first use; null with a log line when
  // it does not exist. No exception is left pending.
  jclass Find(JNIEnv* env, std::string_view classPath);

  // A public method (or, for `name` "<init>", constructor) of `cls` named `name` whose
  // parameters accept `args`; null with a log line when there is none.
  const JavaMember* Method(JNIEnv* env, jclass cls, std::string_view name,
                           const std::vector<JavaArg>& args);
  // A public static field of `cls`.
  const JavaMember* StaticField(JNIEnv* env, jclass cls, std::string_view name);

  // The class name for log lines.
  std::string NameOf(JNIEnv* env, jclass cls);

 private:
  struct Entry {
    jclass cls;  // global
    JavaMember member;
  };
  JavaMember* Lookup(JNIEnv* env, const std::string& key, jclass cls);
  bool Resolve(JNIEnv* env, jclass cls, std::string_view name, const std::vector<JavaArg>& args,
               JavaMember& out);
  bool Accepts(JNIEnv* env, jobjectArray paramTypes, const std::vector<JavaArg>& args,
               std::vector<bool>& doubles);
  JavaType TypeOf(JNIEnv* env, jclass type);

  std::mutex lock_;
  jobject loader_ = nullptr;  // global
  jmethodID loadClass_ = nullptr;
  jmethodID getMethods_ = nullptr, getConstructors_ = nullptr, getField_ = nullptr;
  jmethodID getName_ = nullptr, classGetName_ = nullptr, getParameterTypes_ = nullptr,
            ctorParameterTypes_ = nullptr, getReturnType_ = nullptr, getModifiers_ = nullptr,
            fieldGetType_ = nullptr, fieldGetModifiers_ = nullptr;
  jclass stringClass_ = nullptr;  // global
  std::unordered_map<std::string, jclass> classes_;
  // A deque: members handed out stay where they are as more are added.
  std::unordered_map<std::string, std::deque<Entry>> members_;
};

}  // namespace vel::jni
