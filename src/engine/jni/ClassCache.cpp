// Classes through the app's loader, members by reflection (see ClassCache.h).
#include "engine/jni/ClassCache.h"

#include "engine/jni/JavaStrings.h"
#include "platform/log.h"

namespace vel::jni {

namespace {
constexpr jint kStatic = 0x0008;  // java.lang.reflect.Modifier.STATIC

// Clears a pending exception; true when there was one.
bool Cleared(JNIEnv* env) {
  // JNI forbids most calls while an exception is pending, so the lookups here clear it before
  // making the next call.
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Spells the argument kinds as one letter each, in order: a string, an int and a null give "SIN".
// The text is part of the cache key in Method and also appears in its log line.
std::string KindsOf(const std::vector<JavaArg>& args) {
  std::string kinds;
  kinds.reserve(args.size());
  for (const JavaArg& a : args) kinds += static_cast<char>(a.kind);
  return kinds;
}
}  // namespace

ClassCache::~ClassCache() = default;

// Collects the method IDs of the reflection API that the other methods call through. FindClass is
// enough here because these are platform classes, which every thread can see. The IDs stay usable
// after the local class references are deleted, since the platform's core classes are not
// unloaded; only the String class is kept, because Accepts tests against it.
bool ClassCache::Init(JNIEnv* env, jobject classLoader) {
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  jclass classClass = env->FindClass("java/lang/Class");
  jclass methodClass = env->FindClass("java/lang/reflect/Method");
  jclass ctorClass = env->FindClass("java/lang/reflect/Constructor");
  jclass fieldClass = env->FindClass("java/lang/reflect/Field");
  jclass stringClass = env->FindClass("java/lang/String");
  if (Cleared(env) || !loaderClass || !classClass || !methodClass || !ctorClass || !fieldClass ||
      !stringClass) {
    Log("ClassCache: the Java platform's reflection classes are missing");
    return false;
  }
  loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  getMethods_ = env->GetMethodID(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
  getConstructors_ =
      env->GetMethodID(classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
  getField_ =
      env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
  classGetName_ = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
  getName_ = env->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
  getParameterTypes_ = env->GetMethodID(methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
  getReturnType_ = env->GetMethodID(methodClass, "getReturnType", "()Ljava/lang/Class;");
  getModifiers_ = env->GetMethodID(methodClass, "getModifiers", "()I");
  ctorParameterTypes_ = env->GetMethodID(ctorClass, "getParameterTypes", "()[Ljava/lang/Class;");
  fieldGetType_ = env->GetMethodID(fieldClass, "getType", "()Ljava/lang/Class;");
  fieldGetModifiers_ = env->GetMethodID(fieldClass, "getModifiers", "()I");
  if (Cleared(env)) {
    Log("ClassCache: a reflection method of the Java platform is missing");
    return false;
  }
  // Set only once every ID has resolved, so a null loader_ tells Find that the cache is not
  // initialised or has been released.
  loader_ = env->NewGlobalRef(classLoader);
  stringClass_ = static_cast<jclass>(env->NewGlobalRef(stringClass));
  for (jclass c : {loaderClass, classClass, methodClass, ctorClass, fieldClass, stringClass})
    env->DeleteLocalRef(c);
  return true;
}

// Drops every global reference the cache owns. Classes returned by Find and members returned by
// Method or StaticField are dead afterwards, so no caller may still hold one. With loader_ null
// again, a later Find returns null instead of loading.
void ClassCache::Release(JNIEnv* env) {
  std::lock_guard g(lock_);
  for (auto& [path, cls] : classes_) env->DeleteGlobalRef(cls);
  classes_.clear();
  for (auto& [key, entries] : members_)
    for (Entry& e : entries) env->DeleteGlobalRef(e.cls);
  members_.clear();
  if (loader_) env->DeleteGlobalRef(loader_);
  if (stringClass_) env->DeleteGlobalRef(stringClass_);
  loader_ = nullptr;
  stringClass_ = nullptr;
}

jclass ClassCache::Find(JNIEnv* env, std::string_view classPath) {
  std::string path(classPath);
  {
    std::lock_guard g(lock_);
    auto it = classes_.find(path);
    if (it != classes_.end()) return it->second;
    if (!loader_) return nullptr;
  }
  // Loaded outside the lock: a class's static initialiser may take its time.
  jstring name = ToJavaString(env, path);
  // loadClass wants the dotted binary name, with '$' before a nested class, not JNI's slashes.
  jobject local = name ? env->CallObjectMethod(loader_, loadClass_, name) : nullptr;
  if (name) env->DeleteLocalRef(name);
  if (Cleared(env) || !local) {
    Log("ClassCache: no Java class '" + path + "' in the app's class loader");
    return nullptr;
  }
  jclass global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  // Another thread may have loaded the same class while the lock was free. The entry already there
  // wins and this thread's global reference is dropped, so all callers share the one reference
  // that Release deletes.
  std::lock_guard g(lock_);
  auto [it, added] = classes_.emplace(path, global);
  if (!added) env->DeleteGlobalRef(global);
  return it->second;
}

// More than log text: TypeOf and Accepts compare its result with names such as "int" and
// "java.lang.String", which is what Class.getName gives for those types. The placeholders "null"
// and "?" match none of them.
std::string ClassCache::NameOf(JNIEnv* env, jclass cls) {
  if (!cls) return "null";
  auto name = static_cast<jstring>(env->CallObjectMethod(cls, classGetName_));
  if (Cleared(env)) return "?";
  std::string text = FromJavaString(env, name);
  env->DeleteLocalRef(name);
  return text;
}

// The caller must hold lock_. One key can list several classes that have a member of that name, so
// the class is compared too, with IsSameObject because two references to one class need not be
// equal as pointers.
JavaMember* ClassCache::Lookup(JNIEnv* env, const std::string& key, jclass cls) {
  auto it = members_.find(key);
  if (it == members_.end()) return nullptr;
  for (Entry& e : it->second)
    if (env->IsSameObject(e.cls, cls)) return &e.member;
  return nullptr;
}

// The key is the name, '(' and the kinds, so show("a", 1) is looked up as "show(SI" while show(1)
// is "show(I" and gets its own entry. A hit needs no reflection. A miss resolves and then stores;
// a failure is not stored, so the next such call searches and logs again.
const JavaMember* ClassCache::Method(JNIEnv* env, jclass cls, std::string_view name,
                                     const std::vector<JavaArg>& args) {
  if (!cls) return nullptr;
  std::string key;
  key.reserve(name.size() + args.size() + 1);
  key.append(name).append(1, '(').append(KindsOf(args));
  {
    std::lock_guard g(lock_);
    if (JavaMember* m = Lookup(env, key, cls)) return m;
  }
  // Resolved without the lock, since reflection calls into Java and may be slow. That is why the
  // lookup is repeated below before anything is added.
  JavaMember found;
  if (!Resolve(env, cls, name, args, found)) {
    Log("ClassCache: no public method " + NameOf(env, cls) + "." + std::string(name) +
        " takes arguments of the kinds (" + KindsOf(args) + ")");
    return nullptr;
  }
  std::lock_guard g(lock_);
  if (JavaMember* m = Lookup(env, key, cls)) return m;
  auto& entries = members_[key];
  // The entry takes its own global reference, because the class passed in may be a local one that
  // the caller soon deletes, as the bridge's Call does.
  entries.push_back({static_cast<jclass>(env->NewGlobalRef(cls)), found});
  return &entries.back().member;
}

const JavaMember* ClassCache::StaticField(JNIEnv* env, jclass cls, std::string_view name) {
  if (!cls) return nullptr;
  // The leading dot and the missing '(' keep field keys apart from method keys in the shared map.
  std::string key = "." + std::string(name);
  {
    std::lock_guard g(lock_);
    if (JavaMember* m = Lookup(env, key, cls)) return m;
  }
  JavaMember found;
  jstring jname = ToJavaString(env, name);
  jobject field = jname ? env->CallObjectMethod(cls, getField_, jname) : nullptr;
  if (jname) env->DeleteLocalRef(jname);
  if (Cleared(env) || !field) {
    Log("ClassCache: no public field " + NameOf(env, cls) + "." + std::string(name));
    return nullptr;
  }
  jint modifiers = env->CallIntMethod(field, fieldGetModifiers_);
  // Unreadable modifiers count as not static, so the field is refused below rather than read the
  // wrong way.
  if (Cleared(env)) modifiers = 0;
  auto type = static_cast<jclass>(env->CallObjectMethod(field, fieldGetType_));
  if (Cleared(env) || !(modifiers & kStatic)) {
    env->DeleteLocalRef(field);
    if (type) env->DeleteLocalRef(type);
    Log("ClassCache: " + NameOf(env, cls) + "." + std::string(name) + " is not a static field");
    return nullptr;
  }
  // The ID is taken from the reflected Field, so no JNI type signature has to be known. The type
  // found below decides which typed getter the bridge uses.
  found.field = env->FromReflectedField(field);
  found.isStatic = true;
  found.type = TypeOf(env, type);
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(field);
  std::lock_guard g(lock_);
  if (JavaMember* m = Lookup(env, key, cls)) return m;
  auto& entries = members_[key];
  entries.push_back({static_cast<jclass>(env->NewGlobalRef(cls)), found});
  return &entries.back().member;
}

// Maps a declared type by its exact name. Only String itself counts as text: a method declared to
// return CharSequence or Object yields JavaType::Object, even when the value it returns is a
// String.
JavaType ClassCache::TypeOf(JNIEnv* env, jclass type) {
  std::string n = NameOf(env, type);
  if (n == "void") return JavaType::Void;
  if (n == "boolean") return JavaType::Boolean;
  if (n == "int" || n == "short" || n == "byte" || n == "char") return JavaType::Int;
  if (n == "long") return JavaType::Long;
  if (n == "float") return JavaType::Float;
  if (n == "double") return JavaType::Double;
  if (n == "java.lang.String") return JavaType::String;
  return JavaType::Object;
}

// Decides whether one parameter list fits the arguments: the counts must match and then each
// position must pass. In `doubles` it marks the float arguments that have to be widened. The
// contents of `doubles` mean something only when the result is true.
bool ClassCache::Accepts(JNIEnv* env, jobjectArray paramTypes, const std::vector<JavaArg>& args,
                         std::vector<bool>& doubles) {
  jsize n = env->GetArrayLength(paramTypes);
  if (n != static_cast<jsize>(args.size())) return false;
  // Sized to the arguments even when nothing is widened, because the bridge's Invoke reads one
  // flag per argument.
  doubles.assign(args.size(), false);
  for (jsize i = 0; i < n; ++i) {
    auto p = static_cast<jclass>(env->GetObjectArrayElement(paramTypes, i));
    std::string pn = NameOf(env, p);
    const JavaArg& a = args[static_cast<size_t>(i)];
    bool primitive = pn == "boolean" || pn == "int" || pn == "long" || pn == "float" ||
                     pn == "double" || pn == "short" || pn == "byte" || pn == "char";
    bool ok = false;
    switch (a.kind) {
      case JavaArg::Kind::Boolean:
        ok = pn == "boolean";
        break;
      case JavaArg::Kind::Int:
        ok = pn == "int";
        break;
      case JavaArg::Kind::Long:
        ok = pn == "long";
        break;
      case JavaArg::Kind::Float:
        // The game's values have no double, so a float also fits a double parameter. For a method
        // (float, double) called with two floats the flags become {false, true}.
        ok = pn == "float" || pn == "double";
        doubles[static_cast<size_t>(i)] = pn == "double";
        break;
      case JavaArg::Kind::String:
        // True for a String parameter and for anything a String can be assigned to, such as
        // CharSequence or Object.
        ok = !primitive && env->IsAssignableFrom(stringClass_, p);
        break;
      case JavaArg::Kind::Null:
        // Null fits any reference type but no primitive.
        ok = !primitive;
        break;
      case JavaArg::Kind::Object:
        ok = !primitive && (!a.value.l || env->IsInstanceOf(a.value.l, p));
        break;
    }
    env->DeleteLocalRef(p);
    if (!ok) return false;
  }
  return true;
}

// Walks the public constructors or the public methods, inherited ones included, and stops at the
// first whose name and parameters fit. Where several overloads accept the arguments, the one
// listed first is taken.
bool ClassCache::Resolve(JNIEnv* env, jclass cls, std::string_view name,
                         const std::vector<JavaArg>& args, JavaMember& out) {
  bool ctor = name == "<init>";
  auto all =
      static_cast<jobjectArray>(env->CallObjectMethod(cls, ctor ? getConstructors_ : getMethods_));
  if (Cleared(env) || !all) return false;
  bool found = false;
  jsize count = env->GetArrayLength(all);
  for (jsize i = 0; i < count && !found; ++i) {
    jobject m = env->GetObjectArrayElement(all, i);
    bool named = ctor;
    if (!ctor) {
      auto mname = static_cast<jstring>(env->CallObjectMethod(m, getName_));
      named = !Cleared(env) && FromJavaString(env, mname) == name;
      if (mname) env->DeleteLocalRef(mname);
    }
    if (named) {
      auto params = static_cast<jobjectArray>(
          env->CallObjectMethod(m, ctor ? ctorParameterTypes_ : getParameterTypes_));
      std::vector<bool> doubles;
      if (!Cleared(env) && params && Accepts(env, params, args, doubles)) {
        found = true;
        // Also valid for a Constructor object, whose ID is what NewObjectA expects.
        out.method = env->FromReflectedMethod(m);
        out.doubleParams = std::move(doubles);
        if (ctor) {
          out.type = JavaType::Object;
        } else {
          out.isStatic = (env->CallIntMethod(m, getModifiers_) & kStatic) != 0;
          Cleared(env);
          auto r = static_cast<jclass>(env->CallObjectMethod(m, getReturnType_));
          if (Cleared(env) || !r) {
            // Without a return type the right Call function cannot be chosen, so this candidate is
            // given up and the search goes on.
            found = false;
          } else {
            out.type = TypeOf(env, r);
            env->DeleteLocalRef(r);
          }
        }
      }
      if (params) env->DeleteLocalRef(params);
    }
    // Freed on every pass: a class can have hundreds of public methods, and their local references
    // would otherwise pile up until the native call returns.
    env->DeleteLocalRef(m);
  }
  env->DeleteLocalRef(all);
  Cleared(env);
  return found && out.method;
}

}  // namespace vel::jni
