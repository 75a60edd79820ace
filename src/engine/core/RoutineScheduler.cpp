// The routine scheduler and the coroutine plumbing of platform/routine.h.
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "platform/log.h"

namespace vel {

using detail::RoutineEntry;

// ---- coroutine plumbing ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The held frame is destroyed before the new one is taken over, and o is emptied so that its
    // destructor does not destroy the same frame again.
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineEntry* e = parent.promise().entry;
  h_.promise().entry = e;
  h_.promise().continuation = parent;
  // The inner routine becomes the leaf, so the scheduler resumes it directly and leaves the parent
  // suspended until it finishes. Returning h_ starts its body at once, without a trip through the
  // scheduler.
  if (e) e->leaf = h_;
  return h_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A nested routine that ends hands control straight back to the one awaiting it. The outermost
  // one marks the entry done and returns to Resume, which has the frame destroyed.
  if (p.continuation) {
    if (p.entry) p.entry->leaf = p.continuation;
    return p.continuation;
  }
  if (p.entry) p.entry->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    Log(std::string("Routine: ended by an exception: ") + ex.what());
  } catch (...) {
    Log("Routine: ended by an unknown exception");
  }
  // The chain ends: the scheduler destroys it when the current resume returns.
  if (entry) entry->stopRequested = true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineEntry* e = h.promise().entry;
  if (!e) return;
  const Clock& c = e->scheduler->GetClock();
  e->leaf = h;
  e->kind = kind;
  // ResumeDue skips entries whose waitFrame is the current frame, so even a wait of zero seconds
  // lasts until the next one.
  e->waitFrame = c.frameCount;
  e->request = request;
  if (kind == WaitKind::Scaled) e->resumeAt = c.time + duration;
  if (kind == WaitKind::Real) e->resumeAt = c.realTime + duration;
}

void RoutineAwaitHandle::await_suspend(Routine::Handle h) noexcept {
  RoutineEntry* e = h.promise().entry;
  if (!e) return;
  e->leaf = h;
  e->kind = WaitKind::Routine;
  e->waitFrame = e->scheduler->GetClock().frameCount;
  // A weak link, so waiting does not keep the other routine's entry alive; ResumeDue takes an
  // expired link as finished.
  e->awaited = target.entry_;
}

bool RoutineHandle::IsRunning() const {
  auto e = entry_.lock();
  return e && !e->done && !e->stopRequested;
}

void RoutineHandle::Stop() {
  if (auto e = entry_.lock(); e && e->scheduler) e->scheduler->Stop(e.get());
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto e = std::make_shared<RoutineEntry>();
  e->scheduler = this;
  e->owner = owner;
  e->top = routine.Release();
  e->leaf = e->top;
  e->top.promise().entry = e.get();
  e->waitFrame = clock_.frameCount;
  // Listed before its first run, as its body may start or stop routines. Resume then runs it
  // within this call up to its first wait.
  entries_.push_back(e);
  Resume(e);
  return RoutineHandle(e);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineEntry>& e) {
  if (e->done || e->stopRequested || !e->leaf) return;
  // While this is set, a stop coming from the routine's own code marks the entry and leaves the
  // frame in place; the Finish below destroys it once control is back here.
  e->running = true;
  e->kind = WaitKind::None;
  e->request.reset();
  e->leaf.resume();
  e->running = false;
  if (e->done || e->stopRequested) Finish(*e);
}

void RoutineScheduler::Finish(RoutineEntry& e) {
  e.done = true;
  if (e.running) return;  // destroyed when its resume returns
  if (e.top) {
    // The handles are cleared before destroy, since destructors of the frame's locals may call
    // back into the scheduler and must find an entry that has already ended.
    Routine::Handle top = e.top;
    e.top = {};
    e.leaf = {};
    top.destroy();  // destroys nested routines held by the frame too
  }
  e.owner = nullptr;
}

void RoutineScheduler::Stop(RoutineEntry* e) {
  if (!e || e->done) return;
  e->stopRequested = true;
  Finish(*e);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  if (!owner) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Copied because Stop runs destructors of frame locals, which may start routines and so
    // reallocate the list.
    auto e = entries_[i];
    if (e->owner == owner && !e->done) Stop(e.get());
  }
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    auto e = entries_[i];
    if (!e->done) Stop(e.get());
  }
  entries_.clear();
}

void RoutineScheduler::ResumeDue() {
  // Routines started during the walk land beyond n; Start has already run them to their first
  // wait.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    // Looked at through the list; only an entry that resumes is held (its resume may grow the
    // list).
    const RoutineEntry* e = entries_[i].get();
    if (e->done || e->running || e->waitFrame >= clock_.frameCount) continue;
    bool due = false;
    switch (e->kind) {
      case WaitKind::Scaled:
        due = clock_.time >= e->resumeAt;
        break;
      case WaitKind::Real:
        due = clock_.realTime >= e->resumeAt;
        break;
      case WaitKind::NextFrame:
        due = true;
        break;
      case WaitKind::Request:
        due = !e->request || e->request->IsDone();
        break;
      case WaitKind::Routine: {
        auto other = e->awaited.lock();
        due = !other || other->done || other->stopRequested;
        break;
      }
      case WaitKind::EndOfFrame:
      case WaitKind::None:
        break;
    }
    if (due) Resume(std::shared_ptr<RoutineEntry>(entries_[i]));
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    const RoutineEntry* e = entries_[i].get();
    // Unlike ResumeDue, this accepts a wait begun in the current frame, so a routine can start
    // waiting and be resumed within one frame.
    if (!e->done && !e->running && e->kind == WaitKind::EndOfFrame &&
        e->waitFrame <= clock_.frameCount)
      Resume(std::shared_ptr<RoutineEntry>(entries_[i]));
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // An entry whose Resume is still on the call stack is kept for a later pass, even when done.
  std::erase_if(entries_,
                [](const std::shared_ptr<RoutineEntry>& e) { return e->done && !e->running; });
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->done; }));
}

}  // namespace vel
