// The background clip maker (see ClipMaker.h).
#include "engine/audio/ClipMaker.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace vel {

ClipMaker& ClipMaker::Shared() {
  static ClipMaker maker;
  return maker;
}

ClipMaker::~ClipMaker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  // The thread exists only once a clip has been added, hence the check. The join comes after the
  // lock is released because Run needs the mutex to see stopping_ and return.
  if (thread_.joinable()) thread_.join();
}

void ClipMaker::Add(const std::shared_ptr<const SoundClip>& clip) {
  if (!clip || clip->Ready()) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(clip);
    // Started under the mutex, so two threads adding at once cannot both start it.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

void ClipMaker::Drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void ClipMaker::Run() {
#if defined(__linux__)
  // Below the frame's threads: the clips are wanted soon, the frame now.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<const SoundClip> clip = queue_.front().lock();
    queue_.pop_front();
    // Set under the same lock as the pop; otherwise Drain could see an empty queue while this clip
    // is still being made.
    busy_ = true;
    lock.unlock();
    if (clip) clip->Make();
    // If this was the last reference, the clip is destroyed here, while the mutex is free.
    clip.reset();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace vel
