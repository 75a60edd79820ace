// A bounded pool of background threads for work that must not run on the main thread. At most
// `maxThreads` actions run at once; more wait in order and start as running ones finish, so the
// caller never blocks. An action that throws is logged and the pool goes on. Join runs out the
// queue and joins the threads; a later Run starts threads again.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vel {

class BackgroundPool {
 public:
  explicit BackgroundPool(int maxThreads);
  ~BackgroundPool();
  BackgroundPool(const BackgroundPool&) = delete;
  BackgroundPool& operator=(const BackgroundPool&) = delete;

  // Any thread. Starts the action on a free thread, or queues it until one is free.
  void Run(std::function<void()> action);
  // Actions running now (never more than the limit) and actions waiting for a thread.
  int Running() const { return running_.load(); }
  int Waiting() const;
  int MaxThreads() const { return maxThreads_; }
  // Waits for every queued and running action, then joins the threads. Not from a pool thread.
  void Join();

 private:
  void Work();

  const int maxThreads_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> pending_;
  std::vector<std::thread> workers_;
  int idle_ = 0;
  bool stopping_ = false;
  std::atomic<int> running_{0};
};

}  // namespace vel
