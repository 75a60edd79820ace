// Events the orbit components raise (orbit start, update with the true anomaly, end). Listeners
// are added at run time and may add or remove listeners, or destroy their node, while the event
// is raised. A copied component starts with no listeners: they belong to the original's wiring.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace vel {

template <class... Args>
class CelestialEvent {
 public:
  using Handler = std::function<void(Args...)>;

  CelestialEvent() = default;
  CelestialEvent(const CelestialEvent&) {}
  CelestialEvent& operator=(const CelestialEvent&) { return *this; }

  // Returns an id for RemoveListener.
  int AddListener(Handler handler) {
    int id = nextId_++;
    listeners_.push_back({id, false, std::move(handler)});
    ++live_;
    return id;
  }
  void RemoveListener(int id) {
    for (auto& l : listeners_)
      if (l.id == id && !l.removed) {
        l.removed = true;
        --live_;
      }
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l.removed = true;
    live_ = 0;
    Compact();
  }
  int ListenerCount() const { return live_; }

  // Calls the listeners in the order they were added; listeners added meanwhile wait for the
  // next call.
  void Invoke(Args... args) {
    size_t count = listeners_.size();
    ++raising_;
    for (size_t i = 0; i < count; ++i)
      if (!listeners_[i].removed && listeners_[i].handler) listeners_[i].handler(args...);
    --raising_;
    Compact();
  }

 private:
  struct Listener {
    int id;
    bool removed;
    Handler handler;
  };
  // Removed entries (a running handler among them) are dropped only when no call is walking the
  // list; a deque keeps running handlers in place while listeners are added.
  void Compact() {
    if (raising_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
  }

  int live_ = 0;  // listeners not removed; first, so a check for none reads one word
  std::deque<Listener> listeners_;
  int nextId_ = 1;
  int raising_ = 0;
};

// Handlers take the true anomaly in radians.
using OrbitEvent = CelestialEvent<double>;

}  // namespace vel
