// One outside ad object on a device with its listener proxy, shared by the banner, promotional
// video and exit ad bridges: made by class path with "setListener"-style registration, called by
// method name either directly or on the Android UI thread (posted work runs in call order), and
// released after everything posted before. Listener calls arrive on Java threads; the method
// table turns each into a plain event there (an int argument is read there), and unknown
// methods are ignored.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "game/services/AdEvent.h"
#include "platform/android_bridge.h"

namespace vel {

class JavaAdObject {
 public:
  struct EventName {
    const char* method;
    AdEvent::Kind kind;
    bool intArgument = false;  // the error code
  };
  struct JavaClass {
    const char* classPath;
    const char* listenerPath;
    const char* setListener;
    std::vector<EventName> events;
    bool createOnUiThread = false;
  };

  JavaAdObject(AndroidBridge& java, JavaClass javaClass);
  ~JavaAdObject();
  JavaAdObject(const JavaAdObject&) = delete;
  JavaAdObject& operator=(const JavaAdObject&) = delete;

  void Create(JavaArgs constructorArgs, AdEventSink sink);
  // Calls `method` on the object; nothing when it is not made (yet) or is released.
  void Post(const char* method, JavaArgs args = {});  // on the UI thread
  JavaValue CallNow(const char* method, JavaArgs args = {});
  // Calls `method` (when given) and releases the object and the listener; on the UI thread
  // when the object was made there, so it always follows the construction.
  void Dispose(const char* finalMethod);

 private:
  struct State {
    std::mutex lock;
    JavaRef object, listener;
    JavaRef Object() {
      std::lock_guard g(lock);
      return object;
    }
  };
  AndroidBridge& java_;
  JavaClass class_;
  std::shared_ptr<State> state_;
  bool disposed_ = false;
};

}  // namespace vel
