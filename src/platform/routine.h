// Routines: C++20 coroutines owned by a component and resumed by the frame loop. Each step ends
// by awaiting scaled game time (`Wait`), real time (`WaitReal`), the next frame, the end of the
// frame, a nested routine, another running routine (its handle) or an asynchronous request.
//
//   Routine Blink(Image* img) {
//     for (;;) { img->SetActive(false); co_await Wait(0.5f); img->SetActive(true); co_await
//     NextFrame(); }
//   }
//   handle = StartRoutine(Blink(img));
//
// A routine runs synchronously up to its first await when started. It ends when its body returns,
// when its handle is stopped, when its owner is destroyed, or when its owner's node becomes
// inactive in the hierarchy. A wait resumes on the first frame at which its time has passed, and
// never in the frame in which it began.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>

#include "platform/time.h"

namespace vel {

// Something that finishes on a later frame: a scene load, a resource load.
class AsyncRequest {
 public:
  virtual ~AsyncRequest() = default;
  virtual bool IsDone() const = 0;
  virtual float Progress() const = 0;
};

namespace detail {
struct RoutineEntry;
}

// A running routine, as seen from outside. Copies refer to the same routine; a default handle
// refers to none. Stopping a finished routine does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> e) : entry_(std::move(e)) {}
  bool IsRunning() const;
  void Stop();
  explicit operator bool() const { return IsRunning(); }

 private:
  friend struct RoutineAwaitHandle;
  std::weak_ptr<detail::RoutineEntry> entry_;
};

// The coroutine type. Owns its frame until it is started (or awaited as a nested routine).
class Routine {
 public:
  struct promise_type {
    detail::RoutineEntry* entry = nullptr;             // the scheduler entry of the whole chain
    std::coroutine_handle<promise_type> continuation;  // parent of a nested routine

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the frame (the scheduler takes it).
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool Valid() const { return static_cast<bool>(h_); }

  // `co_await Child()` runs the child as part of this routine and resumes after it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

enum class WaitKind : std::uint8_t { None, Scaled, Real, NextFrame, EndOfFrame, Request, Routine };

// Base of the awaitables below: records what the chain waits for in its scheduler entry.
struct WaitAwaiter {
  WaitKind kind;
  Ticks duration = 0;
  std::shared_ptr<AsyncRequest> request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (time scale 0 holds it).
inline WaitAwaiter Wait(float seconds) {
  return {WaitKind::Scaled, SecondsToTicks(seconds), nullptr};
}
// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter WaitReal(float seconds) {
  return {WaitKind::Real, SecondsToTicks(seconds), nullptr};
}
// Resumes in the next frame, after the `onFrame` hooks.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, nullptr}; }
// Resumes at the end of this frame, after rendering.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, nullptr}; }
// Resumes on the first frame at which the request is done (checked once per frame).
inline WaitAwaiter WaitFor(std::shared_ptr<AsyncRequest> request) {
  return {WaitKind::Request, 0, std::move(request)};
}

// `co_await handle` waits until another running routine ends.
struct RoutineAwaitHandle {
  RoutineHandle target;
  bool await_ready() const noexcept { return !target.IsRunning(); }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
inline RoutineAwaitHandle operator co_await(RoutineHandle h) { return {std::move(h)}; }

}  // namespace vel
