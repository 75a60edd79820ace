// The frame loop (order documented in Engine.h) and the statics that reach the running engine.
#include "engine/core/Engine.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/core/MemoryPrefStore.h"
#include "platform/log.h"
#include "platform/threads.h"

#ifndef VELUNARA_SOURCE_ASSETS
// Unless the build defines it, the last-resort folder is a relative path, resolved against the
// working directory.
#define VELUNARA_SOURCE_ASSETS "assets"
#endif

namespace vel {

namespace {
Engine* gCurrent = nullptr;
// Read from any thread (the dispatcher asks where it is called from).
std::atomic<std::thread::id> gMainThread;
}  // namespace

// Compares with the thread that constructed the newest engine. Before the first engine the stored
// id is the default one, which matches no running thread, so the answer is false.
bool IsMainThread() { return std::this_thread::get_id() == gMainThread.load(); }
bool IsGameRunning() { return gCurrent != nullptr; }

Engine::Engine(Options options, std::unique_ptr<PrefStore> prefs, std::unique_ptr<Device> device)
    : options_(std::move(options)),
      prefs_(prefs ? std::move(prefs) : std::make_unique<MemoryPrefStore>()),
      device_(device ? std::move(device) : std::make_unique<Device>()) {
  if (options_.assetsDir.empty()) options_.assetsDir = DefaultAssetsDir();
  // Remembering the engine found here lets engines nest. The destructor hands gCurrent back to it,
  // so overlapping engines have to be destroyed newest first.
  previous_ = gCurrent;
  gCurrent = this;
  gMainThread.store(std::this_thread::get_id());
  routines_ = std::make_unique<RoutineScheduler>(clock_);
  scenes_ = std::make_unique<SceneGraph>(*this);
}

// Components are torn down while the scheduler, store and device still exist, and gCurrent changes
// only after scenes and routines are gone, so teardown code still reaches this engine. The systems
// are members and go later, after this body.
Engine::~Engine() {
  scenes_->TearDownAll();
  routines_->StopAll();
  scenes_.reset();
  routines_.reset();
  gCurrent = previous_;
}

Engine* Engine::Current() { return gCurrent; }

// An environment value that is set and not empty wins without any check of the folder. Otherwise
// the search climbs from the executable: for /opt/game/bin/velunara it tries /opt/game/bin,
// /opt/game, then /opt, and stops before the root. A candidate needs a Scenes folder inside, so an
// unrelated "assets" folder is passed over.
std::string Engine::DefaultAssetsDir() {
  if (const char* env = std::getenv("VELUNARA_ASSETS"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
      if (std::filesystem::is_directory(dir / "assets" / "Scenes", ec))
        return (dir / "assets").string();
      // An installed game: PREFIX/bin/velunara beside PREFIX/share/velunara/assets.
      auto installed = dir / "share" / "velunara" / "assets";
      if (std::filesystem::is_directory(installed / "Scenes", ec)) return installed.string();
    }
  }
  return VELUNARA_SOURCE_ASSETS;
}

void Engine::Frame(Ticks realStep) {
  // Another engine may be current when this one is stepped; it is put back at the end, so the
  // static accessors follow whichever engine is inside its frame.
  Engine* saved = gCurrent;
  gCurrent = this;
  inFrame_ = true;
  stats_.BeginFrame();
  FrameStats::TimePoint start = FrameStats::Now();
  clock_.Advance(realStep);
  RunSystems(FramePhase::Input);
  scenes_->RunPendingStarts();
  scenes_->ForEachHook(Component::kFrameHook, [](Component& c) { c.onFrame(); });
  scenes_->PollAsyncLoads();
  routines_->ResumeDue();
  RunSystems(FramePhase::AfterRoutines);
  scenes_->ForEachHook(Component::kLateFrameHook, [](Component& c) { c.onLateFrame(); });
  RunSystems(FramePhase::Render);
  scenes_->ForEachHook(Component::kOverlayHook, [](Component& c) { c.onDrawOverlay(); });
  routines_->ResumeEndOfFrame();
  // Delayed destroys go by scaled time, so they do not come due while the time scale is 0.
  scenes_->RunTimedDestroys(clock_.time);
  scenes_->FreeDestroyed();
  if (scenes_->ApplySceneChange()) {
    // A second pass is needed because the scene change has just torn down the old scene, after the
    // pass above had already run.
    scenes_->FreeDestroyed();
    // The new scene starts at once, so that nothing (a screenshot between frames, a script's
    // look at it) ever sees it created but not started: its first drawn frame is complete.
    scenes_->RunPendingStarts();
  }
  // The time has to be added before EndFrame, which closes and records the sample.
  stats_.AddEngineTime(FrameStats::MillisBetween(start, FrameStats::Now()));
  stats_.EndFrame();
  inFrame_ = false;
  gCurrent = saved;
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(options_.fixedStep);
}

// The target is in real time, so a time scale of 0 cannot stall the loop. Whole steps are run and
// may overshoot: 0.05 s is 50,000 ticks, which takes three steps of 20,000 and ends at 60,000. A
// quit request lets the current frame finish.
void Engine::Advance(double seconds) {
  Ticks target = clock_.realTime + SecondsToTicks(seconds);
  while (clock_.realTime < target && !quitRequested_) Frame(options_.fixedStep);
}

void Engine::SendAppPause(bool paused) {
  scenes_->ForEachCreated([paused](Component& c) { c.onAppPause(paused); });
}

void Engine::SendAppFocus(bool focused) {
  scenes_->ForEachCreated([focused](Component& c) { c.onAppFocus(focused); });
}

void Engine::SendAppQuit() {
  scenes_->ForEachCreated([](Component& c) { c.onAppQuit(); });
}

// Ids count up from 1 and are not reused, so a stale id cannot remove a later system. Systems of
// one phase run in the order they were added.
int Engine::AddSystem(FramePhase phase, std::function<void()> f) {
  int id = nextSystemId_++;
  systems_.push_back({id, phase, std::make_shared<const std::function<void()>>(std::move(f))});
  return id;
}

void Engine::RemoveSystem(int id) {
  std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Engine::RunSystems(FramePhase phase) {
  // Systems added while this phase runs join it; the one running stays alive if it is removed.
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].phase == phase) {
      std::shared_ptr<const std::function<void()>> f = systems_[i].f;
      (*f)();
    }
}

// ---- Time ----

void Clock::Advance(Ticks realStep) {
  // A negative step counts as 0, so neither clock runs backwards; the frame is still counted.
  if (realStep < 0) realStep = 0;
  realDeltaTime = realStep;
  // Adding 0.5 before the cast rounds to the nearest tick: a step of 16,667 at scale 0.5 gives
  // 8,333.5 and becomes 8,334. Truncation would make scaled time drift behind.
  deltaTime =
      timeScale > 0 ? static_cast<Ticks>(static_cast<double>(realStep) * timeScale + 0.5) : 0;
  time += deltaTime;
  realTime += realStep;
  ++frameCount;
}

namespace {
// Stands in when no engine exists. Nothing advances it, and SetTimeScale leaves it alone, so Time
// then keeps giving the starting values.
Clock gNoClock;
const Clock& C() { return gCurrent ? gCurrent->GetClock() : gNoClock; }
}  // namespace

float Time::DeltaTime() { return static_cast<float>(TicksToSeconds(C().deltaTime)); }
float Time::UnscaledDeltaTime() { return static_cast<float>(TicksToSeconds(C().realDeltaTime)); }
float Time::GameTime() { return static_cast<float>(TicksToSeconds(C().time)); }
float Time::RealTime() { return static_cast<float>(TicksToSeconds(C().realTime)); }
float Time::TimeScale() { return C().timeScale; }
// A negative scale is stored as 0. The new scale counts from the next Clock::Advance; the current
// frame's deltaTime is already fixed.
void Time::SetTimeScale(float scale) {
  if (gCurrent) gCurrent->GetClock().timeScale = scale < 0 ? 0 : scale;
}
std::int64_t Time::FrameCount() { return C().frameCount; }
// Gives whole ticks, free of the float rounding in the getters above. The reference is to the live
// clock, so its values change with the next frame.
const Clock& Time::Now() { return C(); }

// ---- SceneManager ----

namespace {
SceneGraph* G() { return gCurrent ? &gCurrent->Scenes() : nullptr; }

// A name with a slash is resolved as a path from the root, and an inactive result counts as not
// found. A bare name gives the first active match in walk order, never the root itself.
Node* FindByNameOrPath(Node* root, std::string_view nameOrPath) {
  if (!root) return nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) {
    Node* n = root->Find(nameOrPath);
    return n && n->ActiveInHierarchy() ? n : nullptr;
  }
  Node* found = nullptr;
  root->Walk([&](Node& n) {
    if (!found && &n != root && n.ActiveInHierarchy() && n.name == nameOrPath) found = &n;
  });
  return found;
}
}  // namespace

bool SceneManager::LoadScene(const std::string& name) { return G() && G()->RequestScene(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!G()) return std::make_shared<AsyncOperation>();
  return G()->RequestSceneAsync(name);
}

std::string SceneManager::ActiveSceneName() { return G() ? G()->ActiveSceneName() : std::string(); }

Node* SceneManager::SceneRoot() {
  static Node empty("<none>");
  return G() ? G()->ActiveRoot() : &empty;
}

Node* SceneManager::PersistentRoot() {
  static Node empty("<none>");
  return G() ? G()->PersistentRoot() : &empty;
}

Node* SceneManager::Find(std::string_view nameOrPath) {
  if (Node* n = FindByNameOrPath(SceneRoot(), nameOrPath)) return n;
  return FindByNameOrPath(PersistentRoot(), nameOrPath);
}

Node* SceneManager::FindWithTag(std::string_view tag) {
  std::vector<Node*> all;
  FindAllWithTag(tag, all);
  return all.empty() ? nullptr : all.front();
}

// Matches are appended and out is not cleared, with the active scene's nodes ahead of the
// persistent ones; FindWithTag relies on that order when it takes the first.
void SceneManager::FindAllWithTag(std::string_view tag, std::vector<Node*>& out) {
  for (Node* root : {SceneRoot(), PersistentRoot()})
    root->Walk([&](Node& n) {
      if (&n != root && n.ActiveInHierarchy() && n.tag == tag) out.push_back(&n);
    });
}

// One vector serves all callers and comes back with whatever the last one left in it, so its
// contents hold only until the next use.
std::vector<Component*>& SceneManager::Scratch() {
  static std::vector<Component*> scratch;
  return scratch;
}

// Filters and sorts found in place: components that are destroyed, have no active node or sit
// outside both trees are dropped. The static work list keeps its storage between calls, so calls
// must not overlap.
void SceneManager::InTreeOrder(std::vector<Component*>& found) {
  // Each kept component's place as a walk meets it: the tree (0 the active scene, 1 the surviving
  // nodes), each sibling index plus one from the root down, then 0 and its index on its node, so
  // a node's own components come before its children's.
  struct Placed {
    std::vector<int> key;
    Component* c;
  };
  static std::vector<Placed> placed;
  placed.clear();
  const Node* roots[2] = {SceneRoot(), PersistentRoot()};
  for (Component* c : found) {
    Node* node = c->GetNode();
    if (c->IsDestroyed() || !node || !node->ActiveInHierarchy()) continue;
    const Node* root = node->Root();
    int tree = root == roots[0] ? 0 : root == roots[1] ? 1 : -1;
    if (tree < 0 || !root->ActiveInHierarchy()) continue;
    Placed p{{}, c};
    int index = 0;
    while (index < node->ComponentCount() && node->ComponentAt(index) != c) ++index;
    // The key is built from the component upwards, then reversed. Component 1 on the scene root's
    // third child pushes 1, 0, 3, 0 and becomes 0, 3, 0, 1. Its first child's component 0 gets 0,
    // 3, 1, 0, 0 and sorts after it, since sibling places start at 1.
    p.key.push_back(index);
    p.key.push_back(0);
    for (const Node* n = node; n != root; n = n->Parent()) p.key.push_back(n->SiblingIndex() + 1);
    p.key.push_back(tree);
    std::reverse(p.key.begin(), p.key.end());
    placed.push_back(std::move(p));
  }
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.key < b.key; });
  found.clear();
  for (const Placed& p : placed) found.push_back(p.c);
}

// ---- current store and device ----

PrefStore& PrefStore::Current() {
  // With no engine, preferences go to one in-memory store that lasts for the process; an engine
  // made later does not take its values over.
  if (gCurrent) return gCurrent->Prefs();
  static MemoryPrefStore fallback;
  return fallback;
}

Device& Device::Current() {
  if (gCurrent) return gCurrent->GetDevice();
  static Device fallback;
  return fallback;
}

}  // namespace vel
