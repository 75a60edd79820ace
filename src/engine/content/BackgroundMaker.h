// One background thread that runs the asset makers that are safe on any thread (the bodies'
// painted textures and pictures), in the order they were asked for, so a scene's first frames
// do not paint them. A job needed at once and not yet begun is run by the thread that needs it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/resources.h"

namespace vel {

class BackgroundMaker {
 public:
  using Make = std::function<std::shared_ptr<Asset>()>;
  class Job;

  // The process's maker (its thread starts with the first job).
  static BackgroundMaker& Shared();

  BackgroundMaker() = default;
  // Drops the jobs not begun and waits for the one being run.
  ~BackgroundMaker();
  BackgroundMaker(const BackgroundMaker&) = delete;
  BackgroundMaker& operator=(const BackgroundMaker&) = delete;

  std::shared_ptr<Job> Add(Make make);
  // Whether the job has run (its result can be taken without waiting).
  bool Done(const Job& job);
  // The job's result: waits while the thread runs it, runs it here when it has not begun.
  std::shared_ptr<Asset> Take(Job& job);
  // Waits until every job added so far has run.
  void Drain();

 private:
  void Run();
  void RunJob(Job& job, std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Job>> queue_;
  int running_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

class BackgroundMaker::Job {
 public:
  explicit Job(Make make) : make_(std::move(make)) {}

 private:
  friend class BackgroundMaker;
  enum class State { Waiting, Running, Done };
  Make make_;
  State state_ = State::Waiting;
  std::shared_ptr<Asset> result_;
};

}  // namespace vel
