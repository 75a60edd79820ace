// BackgroundMaker: the queue, its thread and taking a job's result.
#include "engine/content/BackgroundMaker.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace vel {

BackgroundMaker& BackgroundMaker::Shared() {
  static BackgroundMaker maker;
  return maker;
}

BackgroundMaker::~BackgroundMaker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::shared_ptr<BackgroundMaker::Job> BackgroundMaker::Add(Make make) {
  auto job = std::make_shared<Job>(std::move(make));
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return job;  // left waiting: Take runs it on the caller's thread
    queue_.push_back(job);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
  return job;
}

bool BackgroundMaker::Done(const Job& job) {
  std::lock_guard lock(mutex_);
  return job.state_ == Job::State::Done;
}

void BackgroundMaker::RunJob(Job& job, std::unique_lock<std::mutex>& lock) {
  job.state_ = Job::State::Running;
  ++running_;
  Make make = std::move(job.make_);
  lock.unlock();
  std::shared_ptr<Asset> made = make ? make() : nullptr;
  make = nullptr;  // what the maker captured goes on this thread, outside the lock
  lock.lock();
  job.result_ = std::move(made);
  job.state_ = Job::State::Done;
  --running_;
  changed_.notify_all();
}

std::shared_ptr<Asset> BackgroundMaker::Take(Job& job) {
  std::unique_lock lock(mutex_);
  if (job.state_ == Job::State::Waiting) RunJob(job, lock);  // the queue skips it later
  changed_.wait(lock, [&] { return job.state_ == Job::State::Done; });
  return job.result_;
}

void BackgroundMaker::Drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void BackgroundMaker::Run() {
#if defined(__linux__)
  // Below the frame's threads: the pictures are wanted soon, the frame now.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    if (job->state_ == Job::State::Waiting) RunJob(*job, lock);
    if (queue_.empty()) changed_.notify_all();
  }
}

}  // namespace vel
