// Nodes: hierarchy, transforms with a cached world matrix, finds, and the entry points of the
// lifecycle that SceneGraph runs.
#include "engine/core/Engine.h"
#include "engine/core/RefSnapshot.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace vel {

namespace {
// Goes up when a node is created, detached, reparented or changes its active state, and when a
// component is attached, so a remembered value that still equals it means none of these happened
// since. Moving, rotating or scaling a node leaves it alone.
std::uint64_t sceneShape = 1;  // main thread only, as the scene is

SceneGraph* Graph() {
  Engine* e = Engine::Current();
  return e ? &e->Scenes() : nullptr;
}
}  // namespace

std::uint64_t SceneShape() { return sceneShape; }
void ChangeSceneShape() { ++sceneShape; }

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
  SceneGraph* g = Graph();
  if (!parent) {
    if (!g) {
      Log("Node: cannot create '" + name + "' with no running engine");
      return nullptr;
    }
    parent = g->ActiveRoot();
  }
  auto node = std::make_unique<Node>(std::move(name));
  Node* raw = node.get();
  raw->parent_ = parent;
  // Copied straight from the parent without RefreshActive, because a fresh node has no components
  // or children to notify.
  raw->activeInHierarchy_ = parent->activeInHierarchy_;
  parent->children_.push_back(std::move(node));
  ChangeSceneShape();
  return raw;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  activeSelf_ = active;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  RefreshActive(parentActive);
}

void Node::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  // Stopping here also prunes the walk: children derive their state from this node's, so an
  // unchanged node leaves its subtree unchanged.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  ChangeSceneShape();
  if (SceneGraph* g = Graph(); g && Root()) g->OnActiveChanged(this, now);
  // Children see the new state after this node's own components.
  RefSnapshot<Node> kids(children_);
  // A child that a hook has moved elsewhere is left alone, since SetParent refreshes it against
  // its new parent. The member is passed on rather than now, as a hook may have switched this node
  // again.
  for (auto& k : kids)
    if (Node* n = k.Get(); n && n->parent_ == this) n->RefreshActive(activeInHierarchy_);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_ || IsDestroyed()) return;
  if (!parent) {
    SceneGraph* g = Graph();
    if (!g) return;
    parent = g->ActiveRoot();
  }
  // Parenting to itself or to a descendant would close a loop, and the walks up parent_ would
  // never end.
  if (parent == this || parent->IsChildOf(this)) {
    Log("Node: cannot parent '" + name + "' under its own descendant '" + parent->name + "'");
    return;
  }
  // World values are read before Detach, while the old parent chain still contributes to them.
  Vector3 pos = Position();
  Quaternion rot = Rotation();
  Vector3 scale = LossyScale();
  std::unique_ptr<Node> self = Detach();
  if (!self) return;
  parent_ = parent;
  parent->children_.push_back(std::move(self));
  ChangeSceneShape();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vector3 ps = parent->LossyScale();
    // A zero axis of the parent's scale cannot be divided out, so the world value is used as the
    // local one. Otherwise world scale 6 under a parent of scale 2 gives local 3.
    auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)});
  }
  // With worldPositionStays false no setter has invalidated the cached matrix, which still
  // includes the old parent.
  MarkDirty();
  RefreshActive(parent->activeInHierarchy_);
  RefSnapshot<Component> comps(components_);
  for (auto& r : comps)
    if (Component* c = r.Get(); c && c->GetNode() == this) c->onParentChanged();
}

// Hands ownership to the caller, with children and components still attached to the node; null
// when it has no parent. Dropping the result frees the node, so callers store it in another list.
std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  auto& sib = parent_->children_;
  for (auto it = sib.begin(); it != sib.end(); ++it)
    if (it->get() == this) {
      std::unique_ptr<Node> self = std::move(*it);
      sib.erase(it);
      parent_ = nullptr;
      ChangeSceneShape();
      return self;
    }
  return nullptr;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  Node* p = parent_;
  std::unique_ptr<Node> self = Detach();
  // Clamped against the list without this node, so index is the final position: moving A in A, B,
  // C to 2 gives B, C, A, and larger values do the same.
  index = std::clamp(index, 0, static_cast<int>(p->children_.size()));
  p->children_.insert(p->children_.begin() + index, std::move(self));
  parent_ = p;
  ChangeSceneShape();
}

// Walks down one name per segment and takes the first living child that matches, without trying
// later siblings of the same name if the rest of the path fails. An empty path gives this node,
// and "a/" gives the same as "a".
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->IsDestroyed() && c->name == seg) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

std::string Node::Path() const {
  std::string p;
  for (const Node* n = this; n && !n->isSceneRoot_; n = n->parent_)
    p = p.empty() ? n->name : n->name + "/" + p;
  return p;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

// Null when the topmost node is not a scene root, as in a detached tree; SceneGraph::Activate runs
// no hooks for components there.
Node* Node::Root() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->isSceneRoot_ ? const_cast<Node*>(n) : nullptr;
}

void Node::MarkDirty() {
  // A dirty node has only dirty descendants: a child's matrix is computed from its parent's.
  if (dirty_) return;
  dirty_ = true;
  for (auto& c : children_) c->MarkDirty();
}

void Node::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Node::SetLocalRotation(Quaternion q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}
void Node::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

const Matrix4x4& Node::LocalToWorld() const {
  if (dirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
    // The kept inverse belongs to the old matrix; WorldToLocal computes a new one when next asked.
    inverseKnown_ = false;
  }
  return world_;
}

const Matrix4x4& Node::WorldToLocal() const {
  const Matrix4x4& world = LocalToWorld();
  if (!inverseKnown_) {
    inverse_ = world.Inverse();
    inverseKnown_ = true;
  }
  return inverse_;
}

Vector3 Node::Position() const {
  const Matrix4x4& m = LocalToWorld();
  return {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
}

void Node::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Node::Rotation() const {
  return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Node::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

Vector3 Node::LossyScale() const {
  Vector3 s = localScale_;
  // A plain per-axis product that ignores rotation, so for a rotated child of an unevenly scaled
  // parent it is an approximation of what the matrix does.
  for (const Node* n = parent_; n; n = n->parent_) s = Vector3::Scale(s, n->localScale_);
  return s;
}

void Node::Translate(Vector3 d, bool worldSpace) {
  SetPosition(Position() + (worldSpace ? d : Rotation() * d));
}

void Node::Rotate(Vector3 e, bool worldSpace) {
  Quaternion q = Quaternion::Euler(e);
  if (worldSpace)
    SetRotation(q * Rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

void Node::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Node::LookAt(Vector3 target, Vector3 up) {
  Vector3 dir = target - Position();
  // Compares the squared length, so a target closer than about 1e-6 units gives no direction and
  // leaves the rotation unchanged.
  if (dir.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, up));
}

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
  if (!c) return nullptr;
  Component* raw = c.get();
  // node_ and the list entry must be in place before OnAttached, which may run onCreate and
  // onActivate at once, and those hooks may ask for their node or its other components.
  raw->node_ = this;
  components_.push_back(std::move(c));
  ComponentCensus::Added(raw);
  ChangeSceneShape();
  if (SceneGraph* g = Graph()) g->OnAttached(raw);
  return raw;
}

Component* Node::GetComponentByName(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->IsDestroyed() && c->TypeName() == typeName) return c.get();
  return nullptr;
}

void Node::Walk(const std::function<void(Node&)>& f) {
  f(*this);
  // The size is read again on each turn, so children that f appends are visited too.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(f);
}

// ---- free functions of scene.h ----

void Destroy(Node* node, float delaySeconds) {
  SceneGraph* g = Graph();
  if (!node || !g || node->IsDestroyed()) return;
  // With a delay the node lives on until the clock's time reaches the sum; otherwise its hooks run
  // within this call, while its memory stays until FreeDestroyed.
  if (delaySeconds > 0)
    g->DestroyLater(node, Engine::Current()->GetClock().time + SecondsToTicks(delaySeconds));
  else
    g->DestroyNode(node);
}

void Destroy(Component* c, float delaySeconds) {
  SceneGraph* g = Graph();
  if (!c || !g || c->IsDestroyed()) return;
  if (delaySeconds > 0)
    g->DestroyLater(c, Engine::Current()->GetClock().time + SecondsToTicks(delaySeconds));
  else
    g->DestroyComponent(c);
}

void DontDestroyOnLoad(Node* node) {
  if (SceneGraph* g = Graph(); g && node && !node->IsDestroyed()) g->MakePersistent(node);
}

}  // namespace vel
