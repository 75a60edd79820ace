// The tween pool and its frame step (contract in platform/tween.h).
#include "engine/tween/TweenRunner.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/EngineParts.h"
#include "platform/camera.h"

namespace vel {

namespace {
// Serials are unique across runners, so a handle from a game that has ended finds nothing.
std::uint32_t NextSerial() {
  // 0 marks a free slot and an empty handle, so the counter skips it when it wraps.
  static std::uint32_t next = 0;
  if (++next == 0) ++next;
  return next;
}

// Brings an angle into [-180, 180). fmod keeps the sign of its input, hence the added turn: 190
// gives -170, -190 gives 170 and 180 gives -180.
float Wrap180(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

void ToFloats(Vector3 v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }
}  // namespace

TweenRunner::TweenRunner(Engine& engine) {
  // The engine drops its systems only as it is destroyed, with this runner.
  engine.AddSystem(FramePhase::AfterRoutines, [this] { Step(); });
}

TweenRunner* TweenRunner::Get() {
  Engine* e = Engine::Current();
  return e ? &EngineParts::Of<TweenRunner>(*e) : nullptr;
}

// Number of floats in use in start and end; a position limited to one axis uses only element 0.
int TweenRunner::Count(const Slot& s) {
  switch (s.prop) {
    case Prop::Position:
    case Prop::LocalPosition:
      return s.axis < 0 ? 3 : 1;
    case Prop::Scale:
    case Prop::Rotation:
    case Prop::LocalRotation:
    case Prop::Vector:
      return 3;
    case Prop::Colour:
      return 4;
    default:
      return 1;
  }
}

Tween TweenRunner::Make(Prop prop, Object* target, float duration, const float* end, int count) {
  // Step walks live_ by index, so during a step nothing may be erased from it; slots that have
  // ended then wait for the compaction after the loop.
  if (!stepping_) Compact();
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  // The new serial is what makes old handles to this reused slot stop matching.
  s.serial = NextSerial();
  s.prop = prop;
  s.axis = -1;
  s.target = target;
  s.hasTarget = target != nullptr;
  // A weak token lets a later step notice that the object has gone without keeping it alive.
  s.life = target ? target->LifeToken() : std::weak_ptr<char>();
  s.ease = Tween::kDefaultEase;
  s.relative = s.fromApplied = s.ignoreTimeScale = s.started = s.beyond360 = false;
  // A duration of 0 ends the tween on its first step after any delay.
  s.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
  s.delay = 0.0f;
  s.createdFrame = Time::FrameCount();
  s.elapsed = 0;
  for (int i = 0; i < 4; ++i) s.end[i] = i < count ? end[i] : 0.0f;
  live_.push_back(index);
  return Tween(index, s.serial);
}

TweenRunner::Slot* TweenRunner::Find(const Tween& t) {
  // The serial test comes on top of the index test because slots are reused: an old handle may
  // point at a newer tween.
  if (t.serial_ == 0 || t.slot_ >= slots_.size()) return nullptr;
  Slot& s = slots_[t.slot_];
  return s.serial == t.serial_ ? &s : nullptr;
}

void TweenRunner::Read(Slot& s, float* out) {
  // The target's type follows from the property; cast only where it is that type.
  auto node = [&s] { return static_cast<Node*>(s.target); };
  auto cam = [&s] { return static_cast<Camera*>(s.target); };
  switch (s.prop) {
    case Prop::Position:
    case Prop::LocalPosition: {
      Vector3 p = s.prop == Prop::Position ? node()->Position() : node()->LocalPosition();
      if (s.axis < 0)
        ToFloats(p, out);
      else
        out[0] = (&p.x)[s.axis];
      break;
    }
    case Prop::Scale:
      ToFloats(node()->LocalScale(), out);
      break;
    case Prop::Rotation:
      ToFloats(node()->EulerAngles(), out);
      break;
    case Prop::LocalRotation:
      ToFloats(node()->LocalEulerAngles(), out);
      break;
    case Prop::OrthoSize:
      out[0] = cam()->orthographicSize;
      break;
    case Prop::FieldOfView:
      out[0] = cam()->fieldOfView;
      break;
    case Prop::Float:
      out[0] = s.getFloat ? s.getFloat() : 0.0f;
      break;
    case Prop::Vector:
      ToFloats(s.getVector ? s.getVector() : Vector3{}, out);
      break;
    case Prop::Colour: {
      Color c = s.getColour ? s.getColour() : Color{};
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
      break;
    }
  }
}

void TweenRunner::Write(Slot& s, const float* v) {
  // The target's type follows from the property; cast only where it is that type.
  auto node = [&s] { return static_cast<Node*>(s.target); };
  auto cam = [&s] { return static_cast<Camera*>(s.target); };
  switch (s.prop) {
    case Prop::Position:
    case Prop::LocalPosition: {
      bool world = s.prop == Prop::Position;
      Vector3 p;
      if (s.axis < 0) {
        p = ToVector(v);
      } else {
        // Reads the position again at each write and replaces one component, so MoveX and MoveY
        // can run on the same node together without undoing each other.
        p = world ? node()->Position() : node()->LocalPosition();
        (&p.x)[s.axis] = v[0];
      }
      if (world)
        node()->SetPosition(p);
      else
        node()->SetLocalPosition(p);
      break;
    }
    case Prop::Scale:
      node()->SetLocalScale(ToVector(v));
      break;
    case Prop::Rotation:
      node()->SetEulerAngles(ToVector(v));
      break;
    case Prop::LocalRotation:
      node()->SetLocalEulerAngles(ToVector(v));
      break;
    case Prop::OrthoSize:
      cam()->orthographicSize = v[0];
      break;
    case Prop::FieldOfView:
      cam()->fieldOfView = v[0];
      break;
    case Prop::Float:
      if (s.setFloat) s.setFloat(v[0]);
      break;
    case Prop::Vector:
      if (s.setVector) s.setVector(ToVector(v));
      break;
    case Prop::Colour:
      if (s.setColour) s.setColour({v[0], v[1], v[2], v[3]});
      break;
  }
}

// Reads the start value; a relative end becomes absolute, a rotation takes its short way round.
void TweenRunner::Begin(Slot& s) {
  // From here on SetDelay, SetRelative and From have no effect.
  s.started = true;
  if (s.fromApplied) return;  // start and end were fixed by From()
  int n = Count(s);
  Read(s, s.start);
  bool rotation = s.prop == Prop::Rotation || s.prop == Prop::LocalRotation;
  for (int i = 0; i < n; ++i) {
    // A relative rotation is not wrapped, so adding 720 makes two turns. Otherwise 350 to 10
    // becomes 350 to 370, a turn of 20 degrees instead of -340.
    if (s.relative)
      s.end[i] += s.start[i];
    else if (rotation && !s.beyond360)
      s.end[i] = s.start[i] + Wrap180(s.end[i] - s.start[i]);
  }
}

void TweenRunner::ApplyFrom(const Tween& t, bool relative) {
  Slot* s = Find(t);
  if (!s || s->started || s->fromApplied) return;
  int n = Count(*s);
  float current[4] = {0, 0, 0, 0};
  Read(*s, current);
  bool rotation = s->prop == Prop::Rotation || s->prop == Prop::LocalRotation;
  for (int i = 0; i < n; ++i) {
    // The start must be taken from the end before the end is overwritten. For a node at 2 with an
    // end of 10, the tween runs from 10 to 2, or from 12 to 2 when relative.
    s->start[i] = relative ? current[i] + s->end[i] : s->end[i];
    s->end[i] =
        rotation && !s->beyond360 ? s->start[i] + Wrap180(current[i] - s->start[i]) : current[i];
  }
  s->fromApplied = true;
  // Written now, not at the first step, so the target waits at its start value during the delay
  // too.
  Write(*s, s->start);
}

void TweenRunner::Apply(Slot& s, float e) {
  int n = Count(s);
  float v[4];
  // The eased value is not clamped: from 10 to 20, an e of 1.1 gives 21.
  for (int i = 0; i < n; ++i) v[i] = s.start[i] + (s.end[i] - s.start[i]) * e;
  Write(s, v);
}

void TweenRunner::Free(std::uint32_t index) {
  Slot& s = slots_[index];
  // Serial 0 cuts off the handles at once. The callbacks are cleared to release what they
  // captured, and the index waits in dead_ because live_ still lists it.
  s.serial = 0;
  s.target = nullptr;
  s.hasTarget = false;
  s.life.reset();
  s.getFloat = nullptr;
  s.setFloat = nullptr;
  s.getVector = nullptr;
  s.setVector = nullptr;
  s.getColour = nullptr;
  s.setColour = nullptr;
  s.onStart = nullptr;
  s.onUpdate = nullptr;
  s.onComplete = nullptr;
  dead_.push_back(index);
}

// Slots ended since the last step leave the live list and become reusable; never during a step,
// so a slot cannot be listed twice.
void TweenRunner::Compact() {
  if (dead_.empty()) return;
  // Must come before the indices reach free_: a reused slot has a non-zero serial again, so its
  // old entry would stay and be stepped twice.
  std::erase_if(live_, [this](std::uint32_t i) { return slots_[i].serial == 0; });
  free_.insert(free_.end(), dead_.begin(), dead_.end());
  dead_.clear();
}

// Jumps to the end and calls the callbacks; the slot is free before OnComplete runs, so the
// callback may start a new tween on the same target.
void TweenRunner::Finish(std::uint32_t index, bool callStart) {
  std::uint32_t serial = slots_[index].serial;
  // A tween killed with `complete` before it began still needs Begin, which works out a relative
  // or wrapped end.
  if (!slots_[index].started) {
    Begin(slots_[index]);
    if (callStart && slots_[index].onStart) {
      auto f = std::move(slots_[index].onStart);
      f();
      if (slots_[index].serial != serial) return;  // the callback ended it
    }
  }
  Slot& s = slots_[index];
  // Tested after the start callback, which may have destroyed the target.
  if (!TargetGone(s)) Write(s, s.end);
  // Moved out first because Free clears the slot's callbacks.
  auto done = std::move(s.onComplete);
  Free(index);
  if (done) done();
}

void TweenRunner::Advance(std::uint32_t index) {
  std::uint32_t serial = slots_[index].serial;
  const Ticks delay = SecondsToTicks(slots_[index].delay);
  if (!slots_[index].started) {
    if (slots_[index].elapsed < delay) return;
    Begin(slots_[index]);
    if (slots_[index].onStart) {
      auto f = std::move(slots_[index].onStart);
      f();
      // The callback may have killed this tween, and the slot may even hold another by now; the
      // saved serial tells.
      if (slots_[index].serial != serial || TargetGone(slots_[index])) return;
    }
  }
  Slot& s = slots_[index];
  const Ticks duration = SecondsToTicks(s.duration);
  // Elapsed time includes the delay: with a delay of 0.5, a duration of 2 and 1.5 elapsed, run is
  // 1 and p is 0.5. The test that follows also keeps a zero duration out of the division.
  Ticks run = s.elapsed - delay;
  if (run >= duration) return Finish(index, false);
  float p = static_cast<float>(static_cast<double>(run) / static_cast<double>(duration));
  // The value is written before OnUpdate, so the callback sees this frame's state. The last step
  // goes through Finish instead, which writes the exact end and calls OnComplete.
  Apply(s, Tween::Evaluate(s.ease, p));
  if (s.onUpdate) {
    auto f = s.onUpdate;  // a copy: the callback may end this tween and free its slot
    f();
  }
}

void TweenRunner::Step() {
  const Clock& clock = Time::Now();
  stepping_ = true;
  size_t n = live_.size();  // tweens made during the step start next frame
  for (size_t i = 0; i < n; ++i) {
    std::uint32_t index = live_[i];
    Slot& s = slots_[index];
    if (!s.serial) continue;
    // A tween whose object has gone ends silently, with no write and no OnComplete.
    if (TargetGone(s)) {
      Free(index);
      continue;
    }
    // Skips the frame a tween was made in, as that frame's delta covers time before it existed.
    if (s.createdFrame == clock.frameCount) continue;
    s.elapsed += s.ignoreTimeScale ? clock.realDeltaTime : clock.deltaTime;
    Advance(index);
  }
  stepping_ = false;
  Compact();
}

void TweenRunner::Kill(const Tween& t, bool complete) {
  Slot* s = Find(t);
  if (!s) return;
  // With the target gone there is nothing to write to, so even a completing kill just frees the
  // slot.
  if (complete && !TargetGone(*s))
    Finish(t.slot_, true);
  else
    Free(t.slot_);
}

int TweenRunner::KillWhere(const std::function<bool(const Slot&)>& match, bool complete) {
  int killed = 0;
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    std::uint32_t index = live_[i];
    Slot& s = slots_[index];
    // Slots that have ended stay listed until compaction, and a callback run by an earlier kill
    // may have ended this one; neither is counted.
    if (!s.serial || !match(s)) continue;
    ++killed;
    Kill(Tween(index, s.serial), complete);
  }
  return killed;
}

bool TweenRunner::AnyWhere(const std::function<bool(const Slot&)>& match) const {
  for (std::uint32_t i : live_)
    if (slots_[i].serial && !TargetGone(slots_[i]) && match(slots_[i])) return true;
  return false;
}

int TweenRunner::ActiveCount() const {
  int n = 0;
  for (std::uint32_t i : live_)
    if (slots_[i].serial && !TargetGone(slots_[i])) ++n;
  return n;
}

}  // namespace vel
