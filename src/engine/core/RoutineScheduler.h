// Runs the routines of every component: resumes each on the first frame at which its wait is
// over, ends them with their owner, and never destroys a routine's frame while it is running.
#pragma once

#include <memory>
#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"

namespace vel {

class RoutineScheduler;

namespace detail {
struct RoutineEntry {
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Routine::Handle top;   // the outermost frame, destroyed when the routine ends
  Routine::Handle leaf;  // the innermost frame, resumed next
  WaitKind kind = WaitKind::None;
  Ticks resumeAt = 0;
  std::int64_t waitFrame = 0;
  std::shared_ptr<AsyncRequest> request;
  std::weak_ptr<RoutineEntry> awaited;
  bool running = false;
  bool done = false;
  bool stopRequested = false;
};
}  // namespace detail

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(detail::RoutineEntry* entry);
  void StopOwnedBy(const Component* owner);
  void StopAll();

  // Resumes routines waiting on time, the next frame, a request or another routine.
  void ResumeDue();
  // Resumes routines waiting for the end of the frame.
  void ResumeEndOfFrame();

  size_t RunningCount() const;
  const Clock& GetClock() const { return clock_; }

 private:
  void Resume(const std::shared_ptr<detail::RoutineEntry>& e);
  void Finish(detail::RoutineEntry& e);
  void Compact();

  const Clock& clock_;
  std::vector<std::shared_ptr<detail::RoutineEntry>> entries_;
  int walking_ = 0;
};

}  // namespace vel
