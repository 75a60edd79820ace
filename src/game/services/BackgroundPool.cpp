// Worker threads of the background pool (see BackgroundPool.h).
#include "game/services/BackgroundPool.h"

#include <exception>
#include <string>

#include "platform/log.h"

namespace vel {

BackgroundPool::BackgroundPool(int maxThreads) : maxThreads_(maxThreads < 1 ? 1 : maxThreads) {}

BackgroundPool::~BackgroundPool() { Join(); }

void BackgroundPool::Run(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(lock_);
  pending_.push_back(std::move(action));
  // Idle threads (woken or not yet) each take one waiting action; a thread is started only for
  // actions beyond them, and never past the limit.
  if (static_cast<int>(pending_.size()) > idle_ && static_cast<int>(workers_.size()) < maxThreads_)
    workers_.emplace_back([this] { Work(); });
  wake_.notify_one();
}

int BackgroundPool::Waiting() const {
  std::lock_guard lock(lock_);
  return static_cast<int>(pending_.size());
}

void BackgroundPool::Join() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(lock_);
    stopping_ = true;
    workers.swap(workers_);
  }
  wake_.notify_all();
  for (std::thread& t : workers) t.join();
  std::lock_guard lock(lock_);
  stopping_ = false;
  idle_ = 0;
}

void BackgroundPool::Work() {
  std::unique_lock lock(lock_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    --idle_;
    if (pending_.empty()) return;  // stopping, and nothing is left to run
    std::function<void()> action = std::move(pending_.front());
    pending_.pop_front();
    // Taking the action and counting it happen under one lock, so the count cannot pass the
    // number of threads, which never passes the limit.
    running_.fetch_add(1);
    lock.unlock();
    try {
      action();
    } catch (const std::exception& e) {
      Log(std::string("BackgroundPool: a background action failed: ") + e.what());
    } catch (...) {
      Log("BackgroundPool: a background action failed with an unknown error");
    }
    running_.fetch_sub(1);
    lock.lock();
  }
}

}  // namespace vel
