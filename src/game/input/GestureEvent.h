// A class-wide gesture event: an ordered list of handlers, each a method of a scene object.
// Handlers run in the order they were added. A handler whose owner has been destroyed is skipped
// and dropped, so a list that outlives a scene never calls into a torn-down component. Adding or
// removing while the event is raised (a handler removing itself, say) applies from the next
// raise. Raising allocates nothing; adding may grow the list once.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "platform/scene.h"

namespace vel {

template <class... Args>
class GestureEvent {
 public:
  // Adds `method` of `owner`. Adding the same owner and method twice runs it twice, as a list of
  // handlers does; Remove takes one out per call.
  template <class T>
  void Add(T* owner, void (T::*method)(Args...)) {
    if (!owner) return;
    Entry e;
    e.owner = owner;
    e.life = owner->LifeToken();
    e.method = MethodKey::Of(method);
    e.call = &Call<T>;
    entries_.push_back(e);
  }

  // Takes out the first handler registered by `owner` with `method`.
  template <class T>
  void Remove(T* owner, void (T::*method)(Args...)) {
    MethodKey key = MethodKey::Of(method);
    for (Entry& e : entries_)
      if (!e.removed && e.owner == owner && e.method == key) {
        Drop(e);
        break;
      }
    CompactUnlessRaising();
  }

  // Takes out every handler of `owner`.
  void RemoveOwner(const Object* owner) {
    for (Entry& e : entries_)
      if (!e.removed && e.owner == owner) Drop(e);
    CompactUnlessRaising();
  }

  void Clear() {
    for (Entry& e : entries_) Drop(e);
    CompactUnlessRaising();
  }

  // Runs every live handler added before this call, in order.
  void Raise(Args... args) {
    ++raising_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = entries_[i];
      if (e.removed) continue;
      if (e.life.expired()) {
        Drop(e);
        continue;
      }
      e.call(entries_[i].owner, entries_[i].method, args...);
    }
    --raising_;
    CompactUnlessRaising();
  }

  // Handlers whose owners are alive.
  int Count() const {
    int n = 0;
    for (const Entry& e : entries_)
      if (!e.removed && !e.life.expired()) ++n;
    return n;
  }
  bool HasHandlers() const { return Count() > 0; }

 private:
  // A pointer to member function, kept as bytes so handlers of any owner type compare alike.
  struct MethodKey {
    unsigned char bytes[2 * sizeof(void*)] = {};
    template <class M>
    static MethodKey Of(M method) {
      static_assert(sizeof(M) <= sizeof(MethodKey::bytes), "unexpected member pointer size");
      MethodKey k;
      std::memcpy(k.bytes, &method, sizeof(M));
      return k;
    }
    template <class M>
    M As() const {
      M m;
      std::memcpy(&m, bytes, sizeof(M));
      return m;
    }
    bool operator==(const MethodKey& o) const {
      return std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
    }
  };

  struct Entry {
    Object* owner = nullptr;
    std::weak_ptr<char> life;
    MethodKey method;
    void (*call)(Object*, const MethodKey&, Args...) = nullptr;
    bool removed = false;
  };

  template <class T>
  static void Call(Object* owner, const MethodKey& key, Args... args) {
    auto method = key.template As<void (T::*)(Args...)>();
    (static_cast<T*>(owner)->*method)(args...);
  }

  // Marks only: the list is never reshaped under a loop over it.
  void Drop(Entry& e) {
    e.removed = true;
    dropped_ = true;
  }

  void CompactUnlessRaising() {
    if (raising_ > 0 || !dropped_) return;
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].removed) continue;
      if (out != i) entries_[out] = std::move(entries_[i]);
      ++out;
    }
    entries_.resize(out);
    dropped_ = false;
  }

  std::vector<Entry> entries_;
  int raising_ = 0;
  bool dropped_ = false;
};

}  // namespace vel
