// One event callback of an ad unit, set and cleared like a std::function (`unit.VideoAdClose =
// [..] {..}`). It keeps its bit of the unit's listening mask in step, which the bridge's side
// reads atomically on the Java thread, so an event no one listens to is never queued.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "game/services/AdEvent.h"

namespace vel {

// The events a unit has callbacks for, one bit per AdEvent::Kind; shared with its sink.
struct AdListening {
  std::atomic<std::uint32_t> bits{0};
  bool Wants(AdEvent::Kind k) const {
    return (bits.load(std::memory_order_acquire) >> static_cast<int>(k)) & 1u;
  }
};

template <class... A>
class AdCallback {
 public:
  AdCallback(std::shared_ptr<AdListening> listening, AdEvent::Kind kind)
      : listening_(std::move(listening)), bit_(1u << static_cast<int>(kind)) {}
  AdCallback(const AdCallback&) = delete;
  AdCallback& operator=(const AdCallback&) = delete;

  template <class F>
  requires std::is_constructible_v<std::function<void(A...)>, F> AdCallback& operator=(F&& f) {
    fn_ = std::function<void(A...)>(std::forward<F>(f));
    if (fn_)
      listening_->bits.fetch_or(bit_, std::memory_order_release);
    else
      listening_->bits.fetch_and(~bit_, std::memory_order_release);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  // Runs a copy, so the callback may drop its own unit.
  void operator()(A... args) const {
    if (std::function<void(A...)> f = fn_) f(args...);
  }

 private:
  std::shared_ptr<AdListening> listening_;
  std::uint32_t bit_;
  std::function<void(A...)> fn_;
};

}  // namespace vel
