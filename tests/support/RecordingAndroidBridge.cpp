// The recording JNI stand-in (see RecordingAndroidBridge.h).
#include "support/RecordingAndroidBridge.h"

namespace vel::test {

// A factory entry wins over a result entry for the same "classPath.method". The new object is
// filed under the factory's class, so later calls on it find their results by that class: with
// factories["a/B.get"] = "a/C", a call of run on the object looks up "a/C.run".
JavaValue RecordingAndroidBridge::CallStatic(std::string_view classPath, std::string_view method,
                                             const JavaArgs& args) {
  std::lock_guard lock(lock_);
  calls_.push_back({std::string(classPath), std::string(method), args, uiDepth_ > 0});
  if (auto f = factories.find(calls_.back().Text()); f != factories.end()) {
    JavaRef ref{JavaRef::Kind::Object, nextId_++};
    classes_[ref.id] = f->second;
    return ref;
  }
  auto it = results.find(calls_.back().Text());
  return it == results.end() ? JavaValue{} : it->second;
}

// The record and the lookup use different texts: reading X of a/B is logged as "a/B.<field>X" but
// its value comes from fields["a/B.X"].
JavaValue RecordingAndroidBridge::GetStaticField(std::string_view classPath,
                                                 std::string_view field) {
  std::lock_guard lock(lock_);
  calls_.push_back({std::string(classPath), "<field>" + std::string(field), {}, uiDepth_ > 0});
  auto it = fields.find(std::string(classPath) + "." + std::string(field));
  return it == fields.end() ? JavaValue{} : it->second;
}

JavaRef RecordingAndroidBridge::NewObject(std::string_view classPath, const JavaArgs& args) {
  std::lock_guard lock(lock_);
  calls_.push_back({std::string(classPath), "<new>", args, uiDepth_ > 0});
  JavaRef ref{JavaRef::Kind::Object, nextId_++};
  classes_[ref.id] = std::string(classPath);
  return ref;
}

JavaValue RecordingAndroidBridge::Call(JavaRef object, std::string_view method,
                                       const JavaArgs& args) {
  std::lock_guard lock(lock_);
  // Objects from MakeArgument answer from their own table and leave no record, so a listener
  // reading its event does not add to the calls a test compares.
  if (auto a = argumentResults_.find(object.id); a != argumentResults_.end()) {
    auto r = a->second.find(std::string(method));
    return r == a->second.end() ? JavaValue{} : r->second;
  }
  // ClassOf takes the lock again on this thread, which works because the mutex is recursive.
  std::string cls = ClassOf(object);
  calls_.push_back({cls, std::string(method), args, uiDepth_ > 0});
  auto it = results.find(cls + "." + std::string(method));
  return it == results.end() ? JavaValue{} : it->second;
}

JavaRef RecordingAndroidBridge::ImplementListener(std::string_view interfacePath,
                                                  JavaListener listener) {
  std::lock_guard lock(lock_);
  calls_.push_back({std::string(interfacePath), "<listener>", {}, uiDepth_ > 0});
  JavaRef ref{JavaRef::Kind::Listener, nextId_++};
  // The proxy is filed twice: here for firing events, and in classes_ so that ClassOf and
  // LiveObjects cover it too.
  listeners_[ref.id] = {std::string(interfacePath), std::move(listener)};
  classes_[ref.id] = std::string(interfacePath);
  return ref;
}

// Leaves no record. Afterwards ClassOf gives "#id" for the object, and firing a released listener
// returns false.
void RecordingAndroidBridge::Release(JavaRef object) {
  std::lock_guard lock(lock_);
  classes_.erase(object.id);
  listeners_.erase(object.id);
}

// The lock is held while the work runs, so calls from other threads wait and are not marked as
// UI-thread calls; the work's own calls re-enter the recursive mutex. A depth instead of a flag
// keeps the mark on when such work is nested.
void RecordingAndroidBridge::RunOnUiThread(std::function<void()> work) {
  std::lock_guard lock(lock_);
  ++uiDepth_;
  work();
  --uiDepth_;
}

std::vector<RecordingAndroidBridge::Record> RecordingAndroidBridge::Calls() const {
  std::lock_guard lock(lock_);
  return calls_;
}

std::vector<std::string> RecordingAndroidBridge::CallTexts() const {
  std::lock_guard lock(lock_);
  std::vector<std::string> out;
  for (const Record& c : calls_) out.push_back(c.Text());
  return out;
}

// Only the records go; objects, listeners and the id counter carry on.
void RecordingAndroidBridge::ClearCalls() {
  std::lock_guard lock(lock_);
  calls_.clear();
}

// The activity and the context are told by kind, before the id is looked at, as they have no entry
// in classes_.
std::string RecordingAndroidBridge::ClassOf(JavaRef object) const {
  std::lock_guard lock(lock_);
  if (object.kind == JavaRef::Kind::HostActivity) return "<activity>";
  if (object.kind == JavaRef::Kind::AppContext) return "<context>";
  auto it = classes_.find(object.id);
  return it == classes_.end() ? "#" + std::to_string(object.id) : it->second;
}

std::vector<JavaRef> RecordingAndroidBridge::ListenersOf(const std::string& interfacePath) const {
  std::lock_guard lock(lock_);
  std::vector<JavaRef> out;
  // The map is ordered by id and ids only grow, so this walk goes from oldest to newest.
  for (auto& [id, proxy] : listeners_)
    if (proxy.interfacePath == interfacePath) out.push_back({JavaRef::Kind::Listener, id});
  return out;
}

bool RecordingAndroidBridge::Fire(JavaRef listener, const std::string& method,
                                  const JavaArgs& args) {
  // The listener is copied out under the lock and called after it is released, so it may release
  // its own proxy, or wait for another thread that uses the bridge.
  JavaListener call;
  {
    std::lock_guard lock(lock_);
    auto it = listeners_.find(listener.id);
    if (listener.kind != JavaRef::Kind::Listener || it == listeners_.end()) return false;
    call = it->second.listener;
  }
  call(method, args);
  return true;
}

bool RecordingAndroidBridge::Fire(const std::string& interfacePath, const std::string& method,
                                  const JavaArgs& args) {
  std::vector<JavaRef> all = ListenersOf(interfacePath);
  // The last entry is the newest proxy not yet released; with none left, nothing is called and the
  // result is false.
  return !all.empty() && Fire(all.back(), method, args);
}

// The join makes it sound to capture the arguments and the result by reference. Call this outside
// RunOnUiThread work: that work holds the lock the new thread needs, and the join would never
// return.
bool RecordingAndroidBridge::FireFromJavaThread(JavaRef listener, const std::string& method,
                                                const JavaArgs& args) {
  bool fired = false;
  std::thread([&] { fired = Fire(listener, method, args); }).join();
  return fired;
}

bool RecordingAndroidBridge::FireFromJavaThread(const std::string& interfacePath,
                                                const std::string& method, const JavaArgs& args) {
  bool fired = false;
  std::thread([&] { fired = Fire(interfacePath, method, args); }).join();
  return fired;
}

JavaRef RecordingAndroidBridge::MakeArgument(std::map<std::string, JavaValue> methodResults) {
  std::lock_guard lock(lock_);
  JavaRef ref{JavaRef::Kind::Object, nextId_++};
  // Not entered in classes_, so LiveObjects does not count it and ClassOf shows it as "#id".
  argumentResults_[ref.id] = std::move(methodResults);
  return ref;
}

// Counts constructed objects, factory objects and listeners not yet released, so a test can check
// that everything was given back.
int RecordingAndroidBridge::LiveObjects() const {
  std::lock_guard lock(lock_);
  return static_cast<int>(classes_.size());
}

}  // namespace vel::test
