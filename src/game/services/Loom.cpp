// The main-thread dispatcher's queues, frame batches and background pool (see Loom.h).
#include "game/services/Loom.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "game/services/BackgroundPool.h"
#include "platform/log.h"
#include "platform/threads.h"

namespace vel {

// Holds the work that producers hand to the dispatcher. QueueOnMainThread copies the shared
// pointer to the live queues and appends under the lock of the list it needs; onFrame takes the
// work out under the same locks and runs it unlocked. Initialize makes the component, onCreate
// publishes its queues, and onDeactivate withdraws them. Background work goes to a separate pool
// and needs no live dispatcher.
struct Loom::Queues {
  std::mutex actionsLock;
  std::vector<std::function<void()>> actions;
  std::mutex delayedLock;
  std::vector<DelayedQueueItem> delayed;
  // Scaled game time at the start of the main thread's last frame, for producers' stamps.
  std::atomic<Ticks> publishedTime{0};
};

namespace {

// The live dispatcher's queues; producers copy the pointer under this lock and then append
// under the queue's own lock, so a dispatcher going away never leaves them a dangling pointer.
std::mutex gLiveLock;
std::shared_ptr<Loom::Queues> gLive;
// Main thread only.
Loom* gCurrent = nullptr;
// The surviving-nodes root of the game that made its dispatcher: one dispatcher per game.
std::weak_ptr<char> gInitializedFor;
bool gInitializedOnce = false;
std::atomic<bool> gRefusalLogged{false};

// The returned copy keeps the queues alive while a producer appends, even if the dispatcher goes
// away meanwhile.
std::shared_ptr<Loom::Queues> LiveQueues() {
  std::lock_guard lock(gLiveLock);
  return gLive;
}

template <class F>
void RunGuarded(F& action) {
  try {
    action();
  } catch (const std::exception& e) {
    Log(std::string("Loom: a queued action failed: ") + e.what());
  } catch (...) {
    Log("Loom: a queued action failed with an unknown error");
  }
}

}  // namespace

Loom* Loom::Current() {
  Initialize();
  return IsMainThread() ? gCurrent : nullptr;
}

void Loom::Initialize() {
  if (!IsMainThread()) {
    // The exchange lets only the first refused call write the log line.
    if (!gRefusalLogged.exchange(true))
      Log("Loom: the dispatcher can only be made on the main thread; make it at start-up "
          "(Loom::Initialize) before any other thread queues work");
    return;
  }
  if (!IsGameRunning()) return;
  std::weak_ptr<char> game = SceneManager::PersistentRoot()->LifeToken();
  // Two weak pointers where neither orders before the other share one owner, so this compares
  // games without locking either token.
  bool sameGame = gInitializedOnce && !gInitializedFor.owner_before(game) &&
                  !game.owner_before(gInitializedFor) && !gInitializedFor.expired();
  if (sameGame) return;
  // Remembered apart from the component, so a dispatcher that is gone is not made again within the
  // same game.
  gInitializedFor = game;
  gInitializedOnce = true;
  Node* node = Node::Create("Loom");
  DontDestroyOnLoad(node);
  node->AddComponent<Loom>();
}

void Loom::onCreate() {
  queues_ = std::make_shared<Queues>();
  currentActions_.reserve(64);
  currentDelayed_.reserve(64);
  Publish();
  gCurrent = this;
  // The queues go live last, once their published time is set, so no producer can stamp a delay
  // from the initial 0.
  std::lock_guard lock(gLiveLock);
  gLive = queues_;
}

void Loom::onDeactivate() {
  // A dispatcher that is no longer the current one must not clear its successor's queues.
  if (gCurrent != this) return;
  gCurrent = nullptr;
  std::lock_guard lock(gLiveLock);
  if (gLive == queues_) gLive.reset();
}

void Loom::onAppQuit() { JoinBackground(); }

void Loom::Publish() { queues_->publishedTime.store(Time::Now().time); }

void Loom::QueueOnMainThread(std::function<void()> action, float time) {
  if (!action) return;
  std::shared_ptr<Queues> queues = LiveQueues();
  if (!queues) return;
  // Only an exact 0 takes the immediate list; a negative time goes to the delayed list with a due
  // time already past.
  if (time == 0.0f) {
    std::lock_guard lock(queues->actionsLock);
    queues->actions.push_back(std::move(action));
    return;
  }
  // Other threads use the stamp from the last frame instead of reading the clock that belongs to
  // the main thread.
  Ticks now = IsMainThread() ? Time::Now().time : queues->publishedTime.load();
  DelayedQueueItem item{now + SecondsToTicks(time), std::move(action)};
  std::lock_guard lock(queues->delayedLock);
  queues->delayed.push_back(std::move(item));
}

size_t Loom::PendingActions() {
  std::shared_ptr<Queues> queues = LiveQueues();
  if (!queues) return 0;
  std::lock_guard lock(queues->actionsLock);
  return queues->actions.size();
}

void Loom::onFrame() {
  Publish();
  {
    std::lock_guard lock(queues_->actionsLock);
    // Swapping empties the shared list in one step and lets the two buffers trade capacity.
    // Running the batch after the lock is released lets an action queue more work without
    // deadlocking.
    currentActions_.swap(queues_->actions);
  }
  for (auto& action : currentActions_) RunGuarded(action);
  currentActions_.clear();

  Ticks now = Time::Now().time;
  {
    std::lock_guard lock(queues_->delayedLock);
    std::vector<DelayedQueueItem>& delayed = queues_->delayed;
    // Compacts in place and keeps queue order. With now 10 and due times 5, 20, 7, 30, the items 5
    // and 7 join the batch, 20 moves to slot 0, 30 to slot 1, and the list shrinks to 2. An item
    // already in its slot is only counted, which avoids moving it onto itself.
    size_t kept = 0;
    for (size_t i = 0; i < delayed.size(); ++i) {
      if (delayed[i].time <= now)
        currentDelayed_.push_back(std::move(delayed[i]));
      else if (kept != i)
        delayed[kept++] = std::move(delayed[i]);
      else
        ++kept;
    }
    delayed.resize(kept);
  }
  for (auto& item : currentDelayed_) RunGuarded(item.action);
  currentDelayed_.clear();
}

BackgroundPool& Loom::Pool() {
  static BackgroundPool pool(maxThreads);
  return pool;
}

void Loom::RunAsync(std::function<void()> action) {
  // Makes the dispatcher first, so the background action can queue its result; other threads skip
  // this, as Initialize would refuse them.
  if (IsMainThread()) Initialize();
  Pool().Run(std::move(action));
}

int Loom::NumThreads() { return Pool().Running(); }

void Loom::JoinBackground() { Pool().Join(); }

}  // namespace vel
