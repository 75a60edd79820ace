// An outside ad object by class path and method name (see JavaAdObject.h).
#include "game/services/JavaAdObject.h"

#include <string>
#include <utility>

namespace vel {

// Drives one Java object through a State that this object shares with the work it posts. Create
// builds the listener at once and the object either directly or on the UI thread; Post and CallNow
// then look the object up under the lock, and Dispose empties the State. Because posted work holds
// the State and not this object, it can still run after the destructor.
JavaAdObject::JavaAdObject(AndroidBridge& java, JavaClass javaClass)
    : java_(java), class_(std::move(javaClass)), state_(std::make_shared<State>()) {}

JavaAdObject::~JavaAdObject() { Dispose(nullptr); }

void JavaAdObject::Create(JavaArgs constructorArgs, AdEventSink sink) {
  // The listener gets its own copy of the table, since Java may call it from another thread
  // independently of this object's lifetime.
  std::vector<EventName> events = class_.events;
  JavaRef listener = java_.ImplementListener(
      class_.listenerPath, [events, sink](const std::string& method, const JavaArgs& args) {
        for (const EventName& n : events) {
          if (method != n.method) continue;
          AdEvent e;
          e.kind = n.kind;
          // A call without arguments still raises the event, with error code 0.
          if (n.intArgument) e.errorCode = args.empty() ? 0 : JavaAs<int>(args[0]);
          sink(e);
          return;
        }
      });
  {
    std::lock_guard g(state_->lock);
    state_->listener = listener;
  }
  AndroidBridge* java = &java_;
  std::shared_ptr<State> state = state_;
  const char* classPath = class_.classPath;
  const char* setListener = class_.setListener;
  auto make = [java, state, classPath, setListener, listener, constructorArgs] {
    JavaRef object = java->NewObject(classPath, constructorArgs);
    // When construction yields no object, no listener is set and the State keeps an empty
    // reference, so later calls do nothing.
    if (object) java->Call(object, setListener, {listener});
    std::lock_guard g(state->lock);
    state->object = object;
  };
  if (class_.createOnUiThread)
    java_.RunOnUiThread(make);
  else
    make();
}

void JavaAdObject::Post(const char* method, JavaArgs args) {
  AndroidBridge* java = &java_;
  std::shared_ptr<State> state = state_;
  // Only the method pointer is captured, not its text, so pass a string literal or other storage
  // that outlives the posted work.
  java_.RunOnUiThread([java, state, method, args] {
    if (JavaRef o = state->Object()) java->Call(o, method, args);
  });
}

JavaValue JavaAdObject::CallNow(const char* method, JavaArgs args) {
  JavaRef o = state_->Object();
  return o ? java_.Call(o, method, args) : JavaValue{};
}

void JavaAdObject::Dispose(const char* finalMethod) {
  // The destructor calls this too, so an earlier explicit Dispose makes that second call do
  // nothing.
  if (disposed_) return;
  disposed_ = true;
  AndroidBridge* java = &java_;
  std::shared_ptr<State> state = state_;
  auto release = [java, state, finalMethod] {
    JavaRef object, listener;
    {
      std::lock_guard g(state->lock);
      // Both references are taken out under the lock and used after it is released, so no Java
      // call runs while the lock is held.
      object = std::exchange(state->object, {});
      listener = std::exchange(state->listener, {});
    }
    if (object && finalMethod) java->Call(object, finalMethod, {});
    if (object) java->Release(object);
    if (listener) java->Release(listener);
  };
  if (class_.createOnUiThread)
    java_.RunOnUiThread(release);
  else
    release();
}

}  // namespace vel
