// The game's way to the Java classes of the outside Android libraries: static calls, new objects
// and their methods by class path and method name, static fields, Java listener interfaces
// implemented by a callback, and work posted to the Android UI thread. The Android front end
// provides the JNI implementation (Services::Provide<AndroidBridge>); everywhere else this base
// stands in: every call does nothing and returns nothing, and OnDevice() is false, so the game's
// bridges fall back to their do-nothing or desktop implementations.
//
// Threads: calls are made on the main thread, or inside RunOnUiThread work, or (to read an
// argument) inside a listener callback on the Java thread that called it. A listener callback
// runs on a Java thread: it reads what it needs from its arguments there (an argument object is
// valid only during the callback) and hands plain values to the main-thread dispatcher.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services.h"

namespace vel {

// A Java object the bridge holds for the game: the host activity, its application context, an
// object made by NewObject, an argument of a listener call, or a listener proxy. Id 0 is none.
struct JavaRef {
  enum class Kind { None, HostActivity, AppContext, Object, Listener };
  Kind kind = Kind::None;
  int id = 0;
  explicit operator bool() const { return kind != Kind::None; }
  bool operator==(const JavaRef&) const = default;
  static JavaRef Activity() { return {Kind::HostActivity, 0}; }
  static JavaRef Context() { return {Kind::AppContext, 0}; }
};

// An argument or a result: nothing, boolean, int, long, float, string or an object.
using JavaValue =
    std::variant<std::monostate, bool, int, std::int64_t, float, std::string, JavaRef>;
using JavaArgs = std::vector<JavaValue>;

// Called on a Java thread with the listener method's name and arguments.
using JavaListener = std::function<void(const std::string& method, const JavaArgs& args)>;

class AndroidBridge {
  VEL_FACE(AndroidBridge, "the Android front end's JNI bridge")
 public:
  virtual ~AndroidBridge() = default;
  // True on a device, where the Java classes exist.
  virtual bool OnDevice() const { return false; }
  virtual JavaValue CallStatic(std::string_view /*classPath*/, std::string_view /*method*/,
                               const JavaArgs& /*args*/) {
    return {};
  }
  virtual JavaValue GetStaticField(std::string_view /*classPath*/, std::string_view /*field*/) {
    return {};
  }
  // A new Java object, or none when the class cannot be made.
  virtual JavaRef NewObject(std::string_view /*classPath*/, const JavaArgs& /*args*/) { return {}; }
  virtual JavaValue Call(JavaRef /*object*/, std::string_view /*method*/,
                         const JavaArgs& /*args*/) {
    return {};
  }
  // A Java object implementing `interfacePath` whose every method calls `listener`.
  virtual JavaRef ImplementListener(std::string_view /*interfacePath*/, JavaListener /*listener*/) {
    return {};
  }
  // Drops the game's hold on an object made by NewObject or ImplementListener.
  virtual void Release(JavaRef /*object*/) {}
  // Posts `work` to the Android UI thread through the host activity's "runOnUiThread"; posted
  // work runs in call order.
  virtual void RunOnUiThread(std::function<void()> /*work*/) {}
};

// The bridge when the game runs on a device (main thread), else null: the game's bridges pick
// their Android or their desktop implementation by it.
inline AndroidBridge* DeviceBridge() {
  if (!Services::Available<AndroidBridge>()) return nullptr;
  AndroidBridge& bridge = Services::Get<AndroidBridge>();
  return bridge.OnDevice() ? &bridge : nullptr;
}

// Reads a value of the expected type, or `fallback` when the value holds another type.
template <class T>
T JavaAs(const JavaValue& v, T fallback = T{}) {
  if (const T* p = std::get_if<T>(&v)) return *p;
  return fallback;
}

}  // namespace vel
