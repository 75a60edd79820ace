// Owns the live node trees (the active scene and the nodes that survive scene changes), runs
// component lifecycles (create, activate, start, deactivate, teardown), defers frees to the end
// of the frame and switches scenes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace vel {

class Engine;

class SceneGraph {
 public:
  explicit SceneGraph(Engine& engine);
  ~SceneGraph();

  Node* ActiveRoot() const { return activeRoot_.get(); }
  Node* PersistentRoot() const { return persistentRoot_.get(); }
  const std::string& ActiveSceneName() const { return sceneName_; }

  // Lifecycle, called by Node and Component.
  void OnAttached(Component* c);
  void OnActiveChanged(Node* node, bool nowActive);
  void OnEnabledChanged(Component* c);
  void DestroyNode(Node* node);
  void DestroyComponent(Component* c);
  void DestroyLater(Node* node, Ticks at);
  void DestroyLater(Component* c, Ticks at);
  void MakePersistent(Node* node);
  // Creates and activates the components of a tree just placed in a scene, parents first.
  void AwakenTree(Node* tree);

  // Frame steps.
  void RunPendingStarts();
  template <class F>
  void ForEachLive(F&& f) {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = live_[i];
      if (c && c->started_ && c->active_) f(*c);
    }
  }
  // Calls one per-frame hook (Component::kFrameHook, kLateFrameHook or kOverlayHook) on every
  // active, started component that overrides it, in creation order. The list of each hook is
  // rebuilt from the creation order before a walk when components came, went or were found not
  // to override it; components created during the walk join the next one, and one destroyed
  // during it is skipped (its memory lives until the frame's end).
  template <class F>
  void ForEachHook(std::uint8_t hook, F&& f) {
    std::vector<Component*>& list = hookLists_[HookSlot(hook)];
    if (hooksDirty_ & hook) RebuildHook(hook, list);
    size_t n = list.size();
    bool dropped = false;
    for (size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      if (!c->started_ || !c->active_ || c->IsDestroyed()) continue;
      f(*c);
      if (c->unusedHooks_ & hook) dropped = true;
    }
    if (dropped) hooksDirty_ |= hook;
  }
  // Every created component, for app events (pause, focus, quit).
  void ForEachCreated(const std::function<void(Component&)>& f);
  void RunTimedDestroys(Ticks now);
  void FreeDestroyed();

  // Scene changes.
  bool SceneExists(const std::string& name) const;
  // As above, saying why not when the scene is missing.
  bool SceneExists(const std::string& name, std::string& why) const;
  void LogNoScene(const std::string& name, const std::string& why) const;
  bool RequestScene(const std::string& name);
  std::shared_ptr<AsyncOperation> RequestSceneAsync(const std::string& name);
  void PollAsyncLoads();
  // Performs a pending switch (end of the frame). Returns true when a scene was switched.
  bool ApplySceneChange();
  // Switches at once (start-up, tests).
  bool LoadSceneNow(const std::string& name);
  // Tears every tree down (engine shutdown).
  void TearDownAll();

 private:
  struct AsyncLoad;
  bool SwitchTo(const std::string& name, const std::string& text);
  void Create(Component* c);
  void Activate(Component* c);
  void Deactivate(Component* c);
  void TearDown(Component* c);
  void DeactivateTree(Node* node);
  void ActivateTree(Node* node);
  void TearDownTree(Node* node);
  void MarkTreeDestroyed(Node* node);
  std::string ScenePath(const std::string& name) const;

  Engine& engine_;
  std::unique_ptr<Node> activeRoot_;
  std::unique_ptr<Node> persistentRoot_;
  std::string sceneName_;
  std::vector<Component*> live_;  // creation order; null where destroyed
  static size_t HookSlot(std::uint8_t hook) { return hook == 1 ? 0 : hook == 2 ? 1 : 2; }
  void RebuildHook(std::uint8_t hook, std::vector<Component*>& list);
  void MarkHooksDirty() { hooksDirty_ = 7; }
  std::vector<Component*> hookLists_[3];  // per-frame hook: its components, creation order
  std::uint8_t hooksDirty_ = 7;
  std::vector<Component*> pendingStart_;  // created, not started yet
  std::vector<Component*> startScratch_;  // the buffer RunPendingStarts builds the next list in
  // Some component was made or became active since the last look at pendingStart_: without one,
  // the inactive ones waiting there cannot start, so the list is not walked.
  bool startsDue_ = false;
  std::vector<std::unique_ptr<Node>> deadNodes_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  struct Timed {
    Ref<Node> node;
    Ref<Component> component;
    Ticks at;
  };
  std::vector<Timed> timed_;
  std::string pendingScene_;
  std::vector<std::unique_ptr<AsyncLoad>> asyncLoads_;
  AsyncLoad* readyLoad_ = nullptr;  // loaded and allowed: switched at the end of this frame
  bool liveHasHoles_ = false;
};

}  // namespace vel
