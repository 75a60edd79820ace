// A stand-in for the JNI bridge that records every call (class path or object, method, arguments
// and whether it ran as UI-thread work) and that a test scripts: results per class and method,
// and listener events fired from a thread of the test's choosing, as the Java side would.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/android_bridge.h"

namespace vel::test {

class RecordingAndroidBridge : public AndroidBridge {
 public:
  struct Record {
    std::string target;  // class path, or "#id" of an object made by NewObject
    std::string method;  // "<new>" for NewObject, "<listener>" for ImplementListener
    JavaArgs args;
    bool onUiThread = false;
    std::string Text() const { return target + "." + method; }
  };

  bool onDevice = true;
  // Result of a call, by "target.method" (a class path for static calls and new objects' class
  // path for their methods); none when unset.
  std::map<std::string, JavaValue> results;
  // Static methods that return a new object, by "classPath.method": the class of that object.
  std::map<std::string, std::string> factories;
  // Fields read by GetStaticField, by "classPath.field".
  std::map<std::string, JavaValue> fields;

  bool OnDevice() const override { return onDevice; }
  JavaValue CallStatic(std::string_view classPath, std::string_view method,
                       const JavaArgs& args) override;
  JavaValue GetStaticField(std::string_view classPath, std::string_view field) override;
  JavaRef NewObject(std::string_view classPath, const JavaArgs& args) override;
  JavaValue Call(JavaRef object, std::string_view method, const JavaArgs& args) override;
  JavaRef ImplementListener(std::string_view interfacePath, JavaListener listener) override;
  void Release(JavaRef object) override;
  // UI-thread work runs at once, with its calls marked as made on the UI thread.
  void RunOnUiThread(std::function<void()> work) override;

  // The calls so far, in order (copies: the Java side may be calling from another thread).
  std::vector<Record> Calls() const;
  // "target.method" of each call so far, objects shown by their class path.
  std::vector<std::string> CallTexts() const;
  void ClearCalls();
  // Class path of an object made by NewObject.
  std::string ClassOf(JavaRef object) const;
  // The listener proxies made for `interfacePath`, oldest first.
  std::vector<JavaRef> ListenersOf(const std::string& interfacePath) const;
  // Calls a listener proxy (or the most recent one for `interfacePath`) on this thread.
  bool Fire(JavaRef listener, const std::string& method, const JavaArgs& args = {});
  bool Fire(const std::string& interfacePath, const std::string& method, const JavaArgs& args = {});
  // The same on a new thread, joined before returning: an event from the Java side.
  bool FireFromJavaThread(JavaRef listener, const std::string& method, const JavaArgs& args = {});
  bool FireFromJavaThread(const std::string& interfacePath, const std::string& method,
                          const JavaArgs& args = {});
  // An argument object for a listener call whose methods return `results` (by method name).
  JavaRef MakeArgument(std::map<std::string, JavaValue> methodResults);
  int LiveObjects() const;

 private:
  mutable std::recursive_mutex lock_;
  std::vector<Record> calls_;
  std::map<int, std::string> classes_;  // object id -> class path
  std::map<int, std::map<std::string, JavaValue>> argumentResults_;
  struct Proxy {
    std::string interfacePath;
    JavaListener listener;
  };
  std::map<int, Proxy> listeners_;  // by listener id
  int nextId_ = 1;
  int uiDepth_ = 0;
};

}  // namespace vel::test
