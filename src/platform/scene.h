// The scene graph the game is built from: nodes (name, tag, layer, active flag, transform,
// children) carrying components, the hooks the frame loop calls on components, and scene loading
// by name.
//
// Hook contract (the frame loop in engine/core/Engine.cpp runs them in this order):
//   onCreate       once, when the component is added to a node active in the hierarchy, or when
//                  its node first becomes active; for scene and template loads, after the whole
//                  tree and its links exist. Disabled components are created too.
//   onActivate     each time the component becomes active and enabled; right after onCreate when
//                  it starts so. Parents before children, components in order.
//   onStart        once, before the first onFrame of the component (in the next frame's start
//                  step when it was added during a frame); only while active and enabled.
//   onFrame        every frame while active and enabled; onLateFrame after every onFrame.
//   onDeactivate   each time it stops being active and enabled (disabled, node or an ancestor
//                  deactivated, destroyed, scene left). Its node's routines end here too.
//   onParentChanged  at once, each time its node is moved under another parent (SetParent).
//   onTeardown     once, when it is destroyed (also when its scene is replaced), after
//   onDeactivate. onAppPause(bool), onAppFocus(bool), onAppQuit: app events for every live
//   component. onDrawOverlay  after rendering, for debug text.
// The tree is not changed under a walk: destroys take effect as removal from the scene at once
// (hooks run at once), but memory is freed after the frame's last step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"

namespace vel {

class Node;
class Component;

// A count that moves whenever what a search of the scene could find changes: a node made, moved,
// reordered, activated, deactivated or destroyed, a component added or destroyed, a scene or an
// engine started or ended. Finds keep their last answer while it stands still.
std::uint64_t SceneShape();
void ChangeSceneShape();

// Base of everything that can be destroyed: hands out life tokens for weak references.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) : life_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;
  std::weak_ptr<char> LifeToken() const { return life_; }
  // True once Destroy was called (the object may still be in memory until the frame ends).
  bool IsDestroyed() const { return life_ == nullptr; }
  // The identity number of this object: positive, and never shared with another object made in
  // this process (a copy gets its own). Pools key their lists of copies by it.
  int InstanceId() const { return instanceId_; }

 protected:
  void MarkDestroyed() {
    life_.reset();
    ChangeSceneShape();
  }

 private:
  static int NextInstanceId() {
    static int next = 0;
    return ++next;
  }
  std::shared_ptr<char> life_;
  int instanceId_ = NextInstanceId();
};

// A weak link to a node or component: reads as null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->LifeToken();
  }
  T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

// Declares a component type's name (used by the content loader, singletons and dumps).
#define VEL_COMPONENT(Type)                                              \
 public:                                                                 \
  static constexpr std::string_view ClassTypeName() { return #Type; }    \
  std::string_view TypeName() const override { return ClassTypeName(); } \
                                                                         \
 private:

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  virtual std::string_view TypeName() const = 0;

  Node* GetNode() const { return node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component; it runs at once up to its first await. Refused
  // (with a log line) while the node is inactive in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
  void StopAllRoutines();

  // Hooks, called by the frame loop only (see the contract at the top of this file).
  virtual void onCreate() {}
  virtual void onStart() {}
  // The defaults of the three per-frame hooks note that they are not overridden, so the frame
  // loop visits a component only for the per-frame hooks it really has.
  virtual void onFrame() { unusedHooks_ |= kFrameHook; }
  virtual void onLateFrame() { unusedHooks_ |= kLateFrameHook; }
  virtual void onActivate() {}
  virtual void onDeactivate() {}
  virtual void onTeardown() {}
  virtual void onParentChanged() {}
  virtual void onAppPause(bool /*paused*/) {}
  virtual void onAppFocus(bool /*focused*/) {}
  virtual void onAppQuit() {}
  virtual void onDrawOverlay() { unusedHooks_ |= kOverlayHook; }
  // A named message sent by SendMessage or BroadcastMessage (animation events, effects telling
  // their parts to reset); components that do not care ignore it.
  virtual void onMessage(std::string_view /*message*/) {}

  static constexpr std::uint8_t kFrameHook = 1, kLateFrameHook = 2, kOverlayHook = 4;

 private:
  friend class Node;
  friend class SceneGraph;
  std::uint8_t unusedHooks_ = 0;  // per-frame hooks found not overridden
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool active_ = false;  // onActivate called without a matching onDeactivate
  bool tornDown_ = false;
  size_t liveIndex_ = 0;  // place in the frame loop's list once created
  friend class ComponentCensus;
  int censusKind_ = -1;  // the census's number for this dynamic type, once attached
  int censusSlot_ = -1;  // place in its kind's list of live components; -1 when not listed
};

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // Creates a node under `parent`, or at the root of the active scene.
  static Node* Create(std::string name, Node* parent = nullptr);

  // Active flags.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy. Children keep their order (the UI draws them in it).
  Node* Parent() const { return parent_; }
  void SetParent(Node* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* Child(int i) const { return children_[static_cast<size_t>(i)].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A descendant by relative path ("ProgressBg/GradeText"); direct children for one segment.
  Node* Find(std::string_view path) const;
  // Path from the scene root ("Canvas/Panel/Button").
  std::string Path() const;
  bool IsChildOf(const Node* ancestor) const;
  // The scene root that holds this node (null for nodes detached from every scene).
  Node* Root() const;

  // Transform. Rotations are quaternions; Euler angles in degrees (z, then x, then y).
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 LossyScale() const;
  const Matrix4x4& LocalToWorld() const;
  // The inverse of LocalToWorld, kept until the node or an ancestor moves.
  const Matrix4x4& WorldToLocal() const;
  Vector3 TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocal().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  void Translate(Vector3 d, bool worldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AttachComponent(std::unique_ptr<Component> c);
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component* ComponentAt(int i) const { return components_[static_cast<size_t>(i)].get(); }
  Component* GetComponentByName(std::string_view typeName) const;
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // This node first, then descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (!ch->IsDestroyed())
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (auto& ch : children_)
      if (!ch->IsDestroyed()) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }

  // Calls f on this node and every descendant, parents first.
  void Walk(const std::function<void(Node&)>& f);

 private:
  friend class SceneGraph;
  void MarkDirty();
  void RefreshActive(bool parentActive);
  std::unique_ptr<Node> Detach();

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4x4 world_;
  mutable Matrix4x4 inverse_;
  mutable bool dirty_ = true;
  mutable bool inverseKnown_ = false;  // inverse_ is world_'s
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isSceneRoot_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}

// Destroys a node (with its subtree) or a component: removed from the scene at once with its
// hooks, freed after the frame. With a delay, the destroy happens on the first frame at which
// that much scaled time has passed.
void Destroy(Node* node, float delaySeconds = 0.0f);
void Destroy(Component* component, float delaySeconds = 0.0f);
// Sends `message` to onMessage of every live component on `node` (SendMessage), or on `node` and
// all its descendants, parents first (BroadcastMessage); inactive nodes are skipped unless asked.
// Having no receiver is fine.
void SendMessage(Node* node, std::string_view message);
void BroadcastMessage(Node* node, std::string_view message, bool includeInactive = false);
// Keeps a root node (or the root of the node's tree) alive across scene changes.
void DontDestroyOnLoad(Node* node);
// Deep copy of a node tree (components by their content fields; links inside the tree point at
// the copy) placed under `parent`, or at the active scene's root.
Node* Instantiate(const Node& original, Node* parent = nullptr);

// A background scene load. Progress rises to 0.9 while the scene is read; it stops there until
// activation is allowed, then the scene is switched at the end of that frame and the load is done
// (progress 1).
class AsyncOperation : public AsyncRequest {
 public:
  bool allowSceneActivation = true;
  bool IsDone() const override { return done_; }
  float Progress() const override { return progress_; }

 private:
  friend class SceneGraph;
  bool done_ = false;
  float progress_ = 0.0f;
};

// Which kinds of component are alive, and which of them each searched type is: a type test
// (GetComponent and the finds) asks the component's dynamic type once per searched type instead of
// casting every component it passes, and a find for a type with few live components looks at those
// instead of walking the scene. Main thread only, as the scene is.
class ComponentCensus {
 public:
  // Whether any live (attached, not destroyed) component is a T.
  template <class T>
  static bool MayHold() {
    return Count(QueryOf<T>()) > 0;
  }
  // Whether `c` is a T; exact, and a dynamic cast only the first time its kind is asked.
  template <class T>
  static bool Is(const Component* c) {
    return Is(c, QueryOf<T>());
  }
  // `c` as a T, for a component Is<T> said yes to.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
  // The live components that are a T, in no set order, when there are at most `most` of them;
  // false (and `out` left empty) when there are more.
  template <class T>
  static bool Gather(std::vector<Component*>& out, size_t most) {
    return Gather(QueryOf<T>(), out, most);
  }
  // Called by the engine as a component is attached to a node and as it is destroyed (or freed
  // without a destroy, as a tree that never joined a scene is); removing twice is harmless.
  static void Added(Component* c);
  static void Removed(Component* c);

 private:
  using Caster = bool (*)(Component*);
  template <class T>
  static int QueryOf() {
    static const int query = Register([](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    return query;
  }
  static int Register(Caster caster);
  static size_t Count(int query);
  static bool Is(const Component* c, int query);
  static bool Gather(int query, std::vector<Component*>& out, size_t most);
};

template <class T>
T* Node::GetComponent() const {
  for (auto& c : components_)
    if (!c->IsDestroyed() && ComponentCensus::Is<T>(c.get()))
      return ComponentCensus::As<T>(c.get());
  return nullptr;
}

template <class T>
void Node::GetComponents(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (!c->IsDestroyed() && ComponentCensus::Is<T>(c.get()))
      out.push_back(ComponentCensus::As<T>(c.get()));
}

class SceneManager {
 public:
  // Replaces the current scene at the end of this frame with the scene file
  // assets/Scenes/<name>.json. Returns false (with a log line) when there is no such scene.
  static bool LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::string ActiveSceneName();
  // The root of the active scene: its top-level nodes are its children.
  static Node* SceneRoot();
  // Nodes that survive scene changes hang under this root.
  static Node* PersistentRoot();
  // First active node with this name, or with this path from a root ("Helper/BgmHelper"); looks
  // in the active scene, then among surviving nodes.
  static Node* Find(std::string_view nameOrPath);
  static Node* FindWithTag(std::string_view tag);
  static void FindAllWithTag(std::string_view tag, std::vector<Node*>& out);
  // First live component of type T on an active node, scene first. The answer is kept until the
  // scene's shape changes (see SceneShape), so asking on every tap or frame costs no walk.
  template <class T>
  static T* FindObjectOfType() {
    if (!ComponentCensus::MayHold<T>()) return nullptr;
    struct Last {
      std::uint64_t shape = 0;
      T* found = nullptr;
    };
    static Last last;
    std::uint64_t shape = SceneShape();
    if (last.shape == shape) return last.found;
    T* t = nullptr;
    // The live T are few (a manager, a face's provider): the first of them in the order a walk
    // meets them is the answer, with no walk of the scene's thousands of nodes.
    std::vector<Component*>& few = Scratch();
    if (ComponentCensus::Gather<T>(few, kFewFound)) {
      InTreeOrder(few);
      if (!few.empty()) t = ComponentCensus::As<T>(few.front());
    } else {
      t = SceneRoot()->GetComponentInChildren<T>();
      if (!t) t = PersistentRoot()->GetComponentInChildren<T>();
    }
    last = {shape, t};
    return t;
  }
  template <class T>
  static void FindObjectsOfType(std::vector<T*>& out) {
    if (!ComponentCensus::MayHold<T>()) return;
    std::vector<Component*>& few = Scratch();
    if (ComponentCensus::Gather<T>(few, kFewFound)) {
      InTreeOrder(few);
      for (Component* c : few) out.push_back(ComponentCensus::As<T>(c));
      return;
    }
    SceneRoot()->GetComponentsInChildren<T>(out);
    PersistentRoot()->GetComponentsInChildren<T>(out);
  }

 private:
  // Up to this many live components of a type are ordered directly rather than found by a walk.
  static constexpr size_t kFewFound = 32;
  static std::vector<Component*>& Scratch();
  // Keeps those a walk of the active scene, then of the surviving nodes, would find (on active
  // nodes of those trees), in the order it finds them: parents first, children and components in
  // their order.
  static void InTreeOrder(std::vector<Component*>& found);
};

}  // namespace vel
