// Component lifecycles, deferred frees and scene switches (see the hook contract in scene.h).
#include "engine/core/SceneGraph.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/RefSnapshot.h"
#include "engine/core/TemplateLoader.h"
#include "platform/log.h"

namespace vel {

struct SceneGraph::AsyncLoad {
  std::string name;
  std::shared_ptr<AsyncOperation> op;
  // Filled by a worker thread. A future gives its value a single time, so PollAsyncLoads moves the
  // text to loaded and sets textReady. The future's destructor waits for the worker, so dropping a
  // load may block until the file is read.
  std::future<std::string> text;
  std::string loaded;
  bool textReady = false;
  int frames = 0;
};

namespace {
std::unique_ptr<Node> MakeRoot(const char* name) {
  auto root = std::make_unique<Node>(name);
  return root;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}
}  // namespace

SceneGraph::SceneGraph(Engine& engine) : engine_(engine) {
  activeRoot_ = MakeRoot("<scene>");
  // The flag is what Node::Root looks for at the top of a tree, and components in a tree without
  // it are not activated. It also makes DestroyNode refuse this node.
  activeRoot_->isSceneRoot_ = true;
  persistentRoot_ = MakeRoot("<persistent>");
  persistentRoot_->isSceneRoot_ = true;
  ChangeSceneShape();
}

SceneGraph::~SceneGraph() {
  TearDownAll();
  ChangeSceneShape();
}

// ---- lifecycle ----

void SceneGraph::Create(Component* c) {
  if (c->created_ || c->IsDestroyed()) return;
  // Set before onCreate, so a hook that switches its own node off and on cannot run creation
  // twice. The component is queued for onStart here too, though that waits until it is active.
  c->created_ = true;
  c->liveIndex_ = live_.size();
  live_.push_back(c);
  MarkHooksDirty();
  pendingStart_.push_back(c);
  startsDue_ = true;
  c->onCreate();
}

void SceneGraph::Activate(Component* c) {
  Node* n = c->node_;
  if (c->IsDestroyed() || !n->activeInHierarchy_ || !n->Root()) return;
  Create(c);
  // onCreate may have destroyed or disabled the component, switched its node off, or led to a
  // nested Activate that already finished, so the state is looked at afresh. A disabled component
  // is created but gets no onActivate until it is enabled.
  if (c->IsDestroyed() || c->active_ || !c->enabled_ || !n->activeInHierarchy_) return;
  c->active_ = true;
  startsDue_ = true;
  c->onActivate();
}

void SceneGraph::Deactivate(Component* c) {
  if (!c->active_) return;
  c->active_ = false;
  c->onDeactivate();
}

void SceneGraph::TearDown(Component* c) {
  // A component that was never created gets no onTeardown, and the flag keeps the hook to one call
  // when several destroy paths reach it.
  if (!c->created_ || c->tornDown_) return;
  c->tornDown_ = true;
  c->onTeardown();
}

void SceneGraph::OnAttached(Component* c) {
  Node* n = c->node_;
  if (n->activeInHierarchy_ && n->Root()) Activate(c);
}

void SceneGraph::OnActiveChanged(Node* node, bool nowActive) {
  RefSnapshot<Component> comps(node->components_);
  for (auto& r : comps) {
    Component* c = r.Get();
    if (!c) continue;
    if (nowActive) {
      Activate(c);
    } else {
      Deactivate(c);
      // Routines end when the node goes inactive; OnEnabledChanged, in contrast, runs onDeactivate
      // and leaves them running.
      engine_.Routines().StopOwnedBy(c);
    }
  }
}

void SceneGraph::OnEnabledChanged(Component* c) {
  if (!c->node_->activeInHierarchy_ || !c->node_->Root()) return;
  if (c->enabled_)
    Activate(c);
  else
    Deactivate(c);
}

void SceneGraph::AwakenTree(Node* tree) {
  if (!tree->activeInHierarchy_) return;
  // Parents wake before children. Weak links are taken first because hooks may add, destroy or
  // move items, and a child that has another parent by its turn is skipped.
  std::vector<Ref<Component>> comps;
  for (auto& c : tree->components_) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.Get()) Activate(c);
  std::vector<Ref<Node>> kids;
  for (auto& k : tree->children_) kids.emplace_back(k.get());
  for (auto& k : kids)
    if (Node* n = k.Get(); n && n->parent_ == tree) AwakenTree(n);
}

// Callers run this over the whole subtree before TearDownTree, so a teardown hook does not meet
// siblings or children still waiting for their onDeactivate.
void SceneGraph::DeactivateTree(Node* node) {
  for (auto& c : node->components_) {
    Deactivate(c.get());
    engine_.Routines().StopOwnedBy(c.get());
  }
  for (size_t i = 0; i < node->children_.size(); ++i) DeactivateTree(node->children_[i].get());
}

void SceneGraph::TearDownTree(Node* node) {
  for (size_t i = 0; i < node->components_.size(); ++i) TearDown(node->components_[i].get());
  for (size_t i = 0; i < node->children_.size(); ++i) TearDownTree(node->children_[i].get());
}

void SceneGraph::MarkTreeDestroyed(Node* node) {
  for (auto& c : node->components_) {
    if (c->IsDestroyed()) continue;
    engine_.Routines().StopOwnedBy(c.get());
    if (c->created_ && c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c.get()) {
      // The slot is emptied rather than erased, so the liveIndex_ of other components and the
      // position of a running walk stay right until FreeDestroyed closes the holes.
      live_[c->liveIndex_] = nullptr;
      liveHasHoles_ = true;
      MarkHooksDirty();
    }
    ComponentCensus::Removed(c.get());
    c->MarkDestroyed();
  }
  for (auto& k : node->children_) MarkTreeDestroyed(k.get());
  node->MarkDestroyed();
}

void SceneGraph::DestroyNode(Node* node) {
  if (node->IsDestroyed() || node->isSceneRoot_) return;
  DeactivateTree(node);
  TearDownTree(node);
  MarkTreeDestroyed(node);
  // Unlinked at once but freed later, as a hook of this node's own components may be further up
  // the call stack.
  if (std::unique_ptr<Node> owned = node->Detach()) deadNodes_.push_back(std::move(owned));
}

void SceneGraph::DestroyComponent(Component* c) {
  if (c->IsDestroyed()) return;
  Deactivate(c);
  engine_.Routines().StopOwnedBy(c);
  TearDown(c);
  // A second stop, for routines that onTeardown itself started.
  engine_.Routines().StopOwnedBy(c);
  if (c->created_ && c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) {
    live_[c->liveIndex_] = nullptr;
    liveHasHoles_ = true;
    MarkHooksDirty();
  }
  ComponentCensus::Removed(c);
  c->MarkDestroyed();
  auto& list = c->node_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      deadComponents_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
}

void SceneGraph::DestroyLater(Node* node, Ticks at) { timed_.push_back({node, nullptr, at}); }
void SceneGraph::DestroyLater(Component* c, Ticks at) { timed_.push_back({nullptr, c, at}); }

void SceneGraph::MakePersistent(Node* node) {
  // The whole top-level branch moves: with B under A under the scene root, asking for B takes A
  // along. A root itself, or a branch already persistent, is left alone.
  Node* top = node;
  while (top->parent_ && !top->parent_->isSceneRoot_) top = top->parent_;
  if (top->parent_ == persistentRoot_.get() || !top->parent_) return;
  std::unique_ptr<Node> owned = top->Detach();
  top->parent_ = persistentRoot_.get();
  persistentRoot_->children_.push_back(std::move(owned));
  ChangeSceneShape();
}

// ---- frame steps ----

void SceneGraph::RunPendingStarts() {
  // Inactive components wait here frame after frame; the kept list reuses its buffer so the
  // wait allocates nothing, and with nothing made or activated since the last look the list is
  // left as it is (an onStart below that activates more sets the flag again).
  if (!startsDue_) return;
  startsDue_ = false;
  std::vector<Component*> keep;
  keep.swap(startScratch_);
  keep.clear();
  // The size is read on each turn, so components created by an onStart are started in this same
  // pass if they are active by then.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->IsDestroyed() || c->started_) continue;
    if (!c->active_) {
      keep.push_back(c);
      continue;
    }
    c->started_ = true;
    c->onStart();
  }
  pendingStart_.swap(keep);
  keep.clear();
  startScratch_.swap(keep);
}

void SceneGraph::RebuildHook(std::uint8_t hook, std::vector<Component*>& list) {
  list.clear();
  for (Component* c : live_)
    if (c && !(c->unusedHooks_ & hook)) list.push_back(c);
  // Each hook has its own bit here and in unusedHooks_. For hook 4, a hooksDirty_ of 6 becomes 2,
  // so the list of the other hook still counts as stale.
  hooksDirty_ &= static_cast<std::uint8_t>(~hook);
}

void SceneGraph::ForEachCreated(const std::function<void(Component&)>& f) {
  // The count is taken up front, so components created by f wait for the next walk. Being created
  // is not enough: f runs for those active at their turn, and holes are passed over.
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_[i]; c && c->active_) f(*c);
}

void SceneGraph::RunTimedDestroys(Ticks now) {
  if (timed_.empty()) return;
  // Due entries are taken out first, since hooks run by the destruction may add to timed_ and
  // upset the iteration.
  std::vector<Timed> due;
  for (auto it = timed_.begin(); it != timed_.end();) {
    if (it->at <= now) {
      due.push_back(*it);
      it = timed_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& t : due) {
    if (Node* n = t.node.Get()) DestroyNode(n);
    if (Component* c = t.component.Get()) DestroyComponent(c);
  }
}

void SceneGraph::FreeDestroyed() {
  if (!deadNodes_.empty() || !deadComponents_.empty()) {
    // pendingStart_ holds plain pointers, so destroyed components leave it before their memory
    // goes.
    std::erase_if(pendingStart_, [](Component* c) { return c->IsDestroyed(); });
    // Freeing may run destructors that destroy more; loop until nothing is left.
    while (!deadNodes_.empty() || !deadComponents_.empty()) {
      // The lists move to locals that die at the end of each turn, so destructors can append to
      // the members without touching a vector that is being emptied.
      auto nodes = std::move(deadNodes_);
      auto comps = std::move(deadComponents_);
      deadNodes_.clear();
      deadComponents_.clear();
    }
  }
  if (liveHasHoles_) {
    // Closes the holes in place and in order: A, hole, B becomes A, B, with B's liveIndex_ going
    // from 2 to 1. The destroy paths find a component's slot by that index.
    size_t w = 0;
    for (size_t i = 0; i < live_.size(); ++i)
      if (Component* c = live_[i]) {
        c->liveIndex_ = w;
        live_[w++] = c;
      }
    live_.resize(w);
    liveHasHoles_ = false;
  }
}

// ---- scenes ----

std::string SceneGraph::ScenePath(const std::string& name) const {
  return engine_.AssetsDir() + "/Scenes/" + name + ".json";
}

bool SceneGraph::SceneExists(const std::string& name) const {
  std::string why;
  return SceneExists(name, why);
}

bool SceneGraph::SceneExists(const std::string& name, std::string& why) const {
  // The name goes into the path as it stands, so one with two dots in a row is refused lest it
  // lead out of the Scenes folder. A slash is allowed and names a subfolder.
  if (name.empty() || name.find("..") != std::string::npos) {
    why = "not a scene name";
    return false;
  }
  // The name comes from outside (a script, a saved value): a name the file system refuses (too
  // long, a bad character) is a missing scene, never an exception.
  std::error_code ec;
  if (std::filesystem::is_regular_file(ScenePath(name), ec)) return true;
  why = ec ? ec.message() : "no such file";
  return false;
}

void SceneGraph::LogNoScene(const std::string& name, const std::string& why) const {
  Log("SceneManager: no scene '" + name + "' (looked in " + ScenePath(name) + ": " + why + ")");
}

bool SceneGraph::RequestScene(const std::string& name) {
  if (std::string why; !SceneExists(name, why)) {
    LogNoScene(name, why);
    return false;
  }
  pendingScene_ = name;
  return true;
}

std::shared_ptr<AsyncOperation> SceneGraph::RequestSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (std::string why; !SceneExists(name, why)) {
    LogNoScene(name, why);
    return op;  // never progresses
  }
  auto load = std::make_unique<AsyncLoad>();
  load->name = name;
  load->op = op;
  std::string path = ScenePath(name);
  // launch::async forces a real worker, as a deferred task would never report ready to wait_for.
  // The lambda has its own copy of the path and touches no member.
  load->text = std::async(std::launch::async, [path] {
    std::string t;
    ReadFile(path, t);
    return t;
  });
  asyncLoads_.push_back(std::move(load));
  return op;
}

void SceneGraph::PollAsyncLoads() {
  int needed = std::max(1, engine_.GetOptions().asyncLoadFrames);
  for (auto& l : asyncLoads_) {
    if (l->op->done_) continue;
    ++l->frames;
    // The file is read on a worker; by the frame the load is due it must be there, so a load
    // takes the same number of frames on every machine.
    if (!l->textReady && (l->frames >= needed ||
                          l->text.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
      l->loaded = l->text.get();
      l->textReady = true;
    }
    // Progress stops at 0.9 until the switch is done: with 20 frames needed, frame 10 gives 0.45.
    // While the text is missing the cap is 0.85, which first matters at frame 19 (0.855).
    float p = 0.9f * std::min(1.0f, static_cast<float>(l->frames) / static_cast<float>(needed));
    if (!l->textReady) p = std::min(p, 0.85f);
    l->op->progress_ = p;
    if (l->textReady && p >= 0.9f && l->op->allowSceneActivation) readyLoad_ = l.get();
  }
}

bool SceneGraph::ApplySceneChange() {
  if (readyLoad_) {
    // A finished background load wins over a plain request made in the same frame.
    AsyncLoad* l = readyLoad_;
    readyLoad_ = nullptr;
    // Cleared before SwitchTo, so a scene request made by the hooks it runs is kept for the next
    // call.
    pendingScene_.clear();
    bool ok = SwitchTo(l->name, l->loaded);
    l->op->done_ = true;
    l->op->progress_ = 1.0f;
    std::erase_if(asyncLoads_, [l](const std::unique_ptr<AsyncLoad>& p) { return p.get() == l; });
    return ok;
  }
  if (pendingScene_.empty()) return false;
  std::string name = pendingScene_;
  pendingScene_.clear();
  std::string text;
  if (!ReadFile(ScenePath(name), text)) {
    Log("SceneManager: cannot read scene '" + name + "' (" + ScenePath(name) + ")");
    return false;
  }
  return SwitchTo(name, text);
}

bool SceneGraph::LoadSceneNow(const std::string& name) {
  if (!RequestScene(name)) return false;
  return ApplySceneChange();
}

bool SceneGraph::SwitchTo(const std::string& name, const std::string& text) {
  std::string source = "Scenes/" + name + ".json";
  // The new tree is parsed and built before the old one is touched, so on failure the current
  // scene stays.
  JsonResult parsed = ParseJson(text);
  if (!parsed) {
    Log("SceneManager: scene '" + name + "' is not valid JSON (" + source + "): " + parsed.error);
    return false;
  }
  TemplateResult built = TemplateLoader::BuildScene(*parsed.value, source);
  if (!built.root) {
    Log("SceneManager: cannot load scene '" + name + "': " + built.error);
    return false;
  }
  // Old scene: every component deactivated, then every component torn down.
  std::unique_ptr<Node> old = std::move(activeRoot_);
  activeRoot_ = std::move(built.root);
  activeRoot_->isSceneRoot_ = true;
  activeRoot_->name = "<scene>";
  ChangeSceneShape();
  DeactivateTree(old.get());
  TearDownTree(old.get());
  MarkTreeDestroyed(old.get());
  deadNodes_.push_back(std::move(old));
  // Nodes created by teardown hooks landed under the new root before it was awakened; that is
  // where a new scene's objects belong.
  sceneName_ = name;
  // Comes last, so the new scene's hooks see the new sceneName_ and run after the old scene's
  // teardown hooks.
  AwakenTree(activeRoot_.get());
  return true;
}

void SceneGraph::TearDownAll() {
  // Hooks of both roots run before either tree is marked destroyed, so a teardown hook in one can
  // still reach nodes in the other.
  for (Node* root : {activeRoot_.get(), persistentRoot_.get()}) {
    if (!root) continue;
    DeactivateTree(root);
    TearDownTree(root);
  }
  for (Node* root : {activeRoot_.get(), persistentRoot_.get()}) {
    if (!root) continue;
    for (auto& k : root->children_) MarkTreeDestroyed(k.get());
    for (auto& k : root->children_) deadNodes_.push_back(std::move(k));
    root->children_.clear();
  }
  ChangeSceneShape();
  FreeDestroyed();
}

}  // namespace vel
