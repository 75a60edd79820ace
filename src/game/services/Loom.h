// The main-thread dispatcher: any thread may queue an action, and the dispatcher runs queued
// actions on the main thread during its onFrame, at once (the next frame) or after a delay in
// scaled game time. It also runs background actions on a bounded pool (8 at once).
//
// Per frame (onFrame, main thread): the actions queued so far run in queue order (actions they
// queue wait for the next frame); then the delayed actions that are due, in queue order. An
// action that throws is logged and the rest of its batch still runs.
//
// The dispatcher is one component on a node "Loom" that survives scene changes, made by the
// first Initialize (or Current) on the main thread of a running game, once per game: when it
// is gone, actions queued from then on are dropped. Producers never touch the component: they
// append to its queues under their own locks, and a delayed action queued off the main thread is
// stamped with the game time the main thread published at its last frame.
#pragma once

#include <functional>
#include <memory>

#include "platform/scene.h"
#include "platform/time.h"

namespace vel {

class BackgroundPool;

// A delayed action and the scaled game time at which it becomes due.
struct DelayedQueueItem {
  Ticks time = 0;
  std::function<void()> action;
};

class Loom : public Component {
  VEL_COMPONENT(Loom)
 public:
  static constexpr int maxThreads = 8;

  // Main thread: Initialize, then the live dispatcher (null when there is none).
  static Loom* Current();
  // Main thread, while a game runs: makes the dispatcher unless this game already made one.
  // Refused, with a log line, on any other thread.
  static void Initialize();
  void StartUp() { Initialize(); }

  // Any thread. `time` 0: runs in the next frame; otherwise once `time` seconds of scaled game
  // time have passed. Dropped when no dispatcher is live.
  static void QueueOnMainThread(std::function<void()> action, float time = 0.0f);
  // Any thread. Runs the action on the background pool; never blocks the caller.
  static void RunAsync(std::function<void()> action);
  // Zero-delay actions queued for the next frame (any thread; what tests and benchmarks check).
  static size_t PendingActions();
  // Background actions running now.
  static int NumThreads();
  // Waits for every background action and joins the pool's threads (at quit).
  static void JoinBackground();

  void onCreate() override;
  void onFrame() override;
  void onDeactivate() override;
  void onAppQuit() override;

  struct Queues;

 private:
  static BackgroundPool& Pool();
  void Publish();

  std::shared_ptr<Queues> queues_;
  // This frame's batches, main thread only; kept between frames so the steady state allocates
  // nothing.
  std::vector<std::function<void()>> currentActions_;
  std::vector<DelayedQueueItem> currentDelayed_;
};

}  // namespace vel
