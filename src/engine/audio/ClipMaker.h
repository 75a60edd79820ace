// One background thread that makes generated sound clips in the order they were asked for, so a
// scene's music and effects are synthesized while its first frames draw. A clip dropped before
// its turn is skipped; one needed at once is made by the thread that needs it (SoundClip::Data).
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/resources.h"

namespace vel {

class ClipMaker {
 public:
  // The process's maker (its thread starts with the first clip).
  static ClipMaker& Shared();

  ClipMaker() = default;
  // Drops the clips not begun and waits for the one being made.
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  void Add(const std::shared_ptr<const SoundClip>& clip);
  // Waits until every clip added so far is made or dropped.
  void Drain();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::weak_ptr<const SoundClip>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vel
