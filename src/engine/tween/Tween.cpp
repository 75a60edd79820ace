// Tween handles and the node, camera and value tween makers (the pool is TweenRunner).
#include "platform/tween.h"

#include "engine/tween/TweenRunner.h"
#include "platform/camera.h"
#include "platform/log.h"

namespace vel {

namespace {
using Prop = TweenRunner::Prop;

// Looks the slot up afresh on each call. The result is null when no game runs or the tween has
// ended, which is why the setters below quietly do nothing on a stale handle.
TweenRunner::Slot* SlotOf(const Tween& t) {
  TweenRunner* r = TweenRunner::Get();
  return r ? r->Find(t) : nullptr;
}

// `end` must hold `count` floats, which Make copies into the slot. A null target is allowed and
// makes a tween tied to no object; a destroyed one is refused with an empty handle.
Tween MakeTween(Prop prop, Object* target, float duration, const float* end, int count,
                const char* what) {
  TweenRunner* r = TweenRunner::Get();
  if (!r) {
    Log(std::string("Tween: ") + what + " with no running game is ignored");
    return {};
  }
  if (target && target->IsDestroyed()) {
    Log(std::string("Tween: ") + what + " of a destroyed object is ignored");
    return {};
  }
  return r->Make(prop, target, duration, end, count);
}

Tween NodeTween(Prop prop, Node* node, Vector3 to, float duration, const char* what,
                int axis = -1) {
  if (!node) {
    Log(std::string("Tween: ") + what + " needs a node; none was given");
    return {};
  }
  float end[3] = {to.x, to.y, to.z};
  // A single-axis tween keeps its one value in element 0: MoveY to 5 passes {0, 5, 0} with axis 1,
  // so end[0] becomes 5 and the count is 1.
  if (axis >= 0) end[0] = end[axis];
  Tween t = MakeTween(prop, node, duration, end, axis >= 0 ? 1 : 3, what);
  // Make resets the axis to -1, so it can be set only afterwards. Read and Write use it to pick
  // the component.
  if (TweenRunner::Slot* s = SlotOf(t)) s->axis = axis;
  return t;
}

Tween CameraTween(Prop prop, Camera* camera, float to, float duration, const char* what) {
  if (!camera) {
    Log(std::string("Tween: ") + what + " needs a camera; none was given");
    return {};
  }
  return MakeTween(prop, camera, duration, &to, 1, what);
}
}  // namespace

// ---- handle ----

Tween& Tween::SetEase(Ease ease) {
  // The ease is read at every step, so a change halfway takes effect at once and can make the
  // value jump.
  if (auto* s = SlotOf(*this)) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Fixed once started, because progress is elapsed time minus delay and a later change would
  // shift it. Negative, infinite and NaN delays become 0.
  if (auto* s = SlotOf(*this); s && !s->started)
    s->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Begin uses this flag once, to turn the end into an absolute value, so it must be set before
  // the start.
  if (auto* s = SlotOf(*this); s && !s->started) s->relative = relative;
  return *this;
}

Tween& Tween::From(bool relative) {
  // Takes effect at once: the end given so far becomes the start, and the target is moved there.
  if (TweenRunner* r = TweenRunner::Get()) r->ApplyFrom(*this, relative);
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  // Affects the steps still to come; time already counted stays.
  if (auto* s = SlotOf(*this)) s->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> f) {
  // Replaces any earlier callback. It runs just as the tween begins, so one set after that is not
  // called.
  if (auto* s = SlotOf(*this)) s->onStart = std::move(f);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> f) {
  if (auto* s = SlotOf(*this)) s->onUpdate = std::move(f);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> f) {
  // Runs when the tween reaches its end or is killed with `complete`; a plain kill, or the loss of
  // the target, drops it.
  if (auto* s = SlotOf(*this)) s->onComplete = std::move(f);
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenRunner* r = TweenRunner::Get()) r->Kill(*this, complete);
}

bool Tween::IsActive() const {
  auto* s = SlotOf(*this);
  // hasTarget tells a tween made without an object, whose life token is empty and so counts as
  // expired, from one whose object is gone.
  return s && !(s->hasTarget && s->life.expired());
}

bool Tween::IsStarted() const {
  auto* s = SlotOf(*this);
  return s && s->started;
}

float Tween::Elapsed() const {
  auto* s = SlotOf(*this);
  // Includes the delay: with a delay of 0.5 and a duration of 1, a tween halfway through its
  // motion reports 1.0.
  return s ? static_cast<float>(TicksToSeconds(s->elapsed)) : 0.0f;
}

float Tween::Duration() const {
  auto* s = SlotOf(*this);
  return s ? s->duration : 0.0f;
}

// ---- node and camera tweens ----

Tween Tween::Move(Node* n, Vector3 to, float d) {
  return NodeTween(Prop::Position, n, to, d, "Move");
}
Tween Tween::MoveX(Node* n, float to, float d) {
  return NodeTween(Prop::Position, n, {to, 0, 0}, d, "MoveX", 0);
}
Tween Tween::MoveY(Node* n, float to, float d) {
  return NodeTween(Prop::Position, n, {0, to, 0}, d, "MoveY", 1);
}
Tween Tween::MoveZ(Node* n, float to, float d) {
  return NodeTween(Prop::Position, n, {0, 0, to}, d, "MoveZ", 2);
}
Tween Tween::MoveLocal(Node* n, Vector3 to, float d) {
  return NodeTween(Prop::LocalPosition, n, to, d, "MoveLocal");
}
Tween Tween::MoveLocalX(Node* n, float to, float d) {
  return NodeTween(Prop::LocalPosition, n, {to, 0, 0}, d, "MoveLocalX", 0);
}
Tween Tween::MoveLocalY(Node* n, float to, float d) {
  return NodeTween(Prop::LocalPosition, n, {0, to, 0}, d, "MoveLocalY", 1);
}
Tween Tween::MoveLocalZ(Node* n, float to, float d) {
  return NodeTween(Prop::LocalPosition, n, {0, 0, to}, d, "MoveLocalZ", 2);
}
Tween Tween::Scale(Node* n, Vector3 to, float d) {
  return NodeTween(Prop::Scale, n, to, d, "Scale");
}
Tween Tween::Scale(Node* n, float to, float d) {
  return NodeTween(Prop::Scale, n, {to, to, to}, d, "Scale");
}

Tween Tween::Rotate(Node* n, Vector3 to, float d, RotateMode mode) {
  Tween t = NodeTween(Prop::Rotation, n, to, d, "Rotate");
  // Begin and From read this flag when they fix the end angles, so it is set before the handle is
  // given out. With FastBeyond360 an end of 720 is kept as it is instead of being reduced to the
  // short way round.
  if (auto* s = SlotOf(t)) s->beyond360 = mode == RotateMode::FastBeyond360;
  return t;
}

Tween Tween::RotateLocal(Node* n, Vector3 to, float d, RotateMode mode) {
  Tween t = NodeTween(Prop::LocalRotation, n, to, d, "RotateLocal");
  if (auto* s = SlotOf(t)) s->beyond360 = mode == RotateMode::FastBeyond360;
  return t;
}

Tween Tween::OrthoSize(Camera* c, float to, float d) {
  return CameraTween(Prop::OrthoSize, c, to, d, "OrthoSize");
}
Tween Tween::FieldOfView(Camera* c, float to, float d) {
  return CameraTween(Prop::FieldOfView, c, to, d, "FieldOfView");
}

// ---- value tweens ----

Tween Tween::ToFloat(Object* owner, std::function<float()> get, std::function<void(float)> set,
                     float to, float d) {
  // A missing getter or setter gives an empty handle without a log line.
  if (!get || !set) return {};
  Tween t = MakeTween(Prop::Float, owner, d, &to, 1, "ToFloat");
  // The functions go in after Make, which does not take them; if the tween was refused, they are
  // dropped.
  if (auto* s = SlotOf(t)) s->getFloat = std::move(get), s->setFloat = std::move(set);
  return t;
}

Tween Tween::ToVector3(Object* owner, std::function<Vector3()> get,
                       std::function<void(Vector3)> set, Vector3 to, float d) {
  if (!get || !set) return {};
  float end[3] = {to.x, to.y, to.z};
  Tween t = MakeTween(Prop::Vector, owner, d, end, 3, "ToVector3");
  if (auto* s = SlotOf(t)) s->getVector = std::move(get), s->setVector = std::move(set);
  return t;
}

Tween Tween::ToColor(Object* owner, std::function<Color()> get, std::function<void(Color)> set,
                     Color to, float d) {
  if (!get || !set) return {};
  float end[4] = {to.r, to.g, to.b, to.a};
  Tween t = MakeTween(Prop::Colour, owner, d, end, 4, "ToColor");
  if (auto* s = SlotOf(t)) s->getColour = std::move(get), s->setColour = std::move(set);
  return t;
}

// ---- all tweens ----

int Tween::KillTarget(const Object* target, bool complete) {
  TweenRunner* r = TweenRunner::Get();
  // Tweens without an owner store a null target, so without this test a null argument would match
  // all of them.
  if (!r || !target) return 0;
  return r->KillWhere([target](const TweenRunner::Slot& s) { return s.target == target; },
                      complete);
}

int Tween::KillAll(bool complete) {
  TweenRunner* r = TweenRunner::Get();
  return r ? r->KillWhere([](const TweenRunner::Slot&) { return true; }, complete) : 0;
}

bool Tween::IsTweening(const Object* target) {
  TweenRunner* r = TweenRunner::Get();
  if (!r || !target) return false;
  // AnyWhere skips tweens whose target is gone, even if their slots are not yet freed.
  return r->AnyWhere([target](const TweenRunner::Slot& s) { return s.target == target; });
}

int Tween::ActiveCount() {
  TweenRunner* r = TweenRunner::Get();
  return r ? r->ActiveCount() : 0;
}

}  // namespace vel
