// The pool and the frame step behind Tween handles: one runner per running game (an engine
// part, made with the first tween and destroyed with the engine), stepping every live tween once
// per frame in the tween step (FramePhase::AfterRoutines). Slots are reused, so a steady game
// does not allocate per tween or per frame.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/time.h"
#include "platform/tween.h"

namespace vel {

class Engine;

class TweenRunner {
 public:
  explicit TweenRunner(Engine& engine);
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // What a tween moves.
  enum class Prop : std::uint8_t {
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    OrthoSize,
    FieldOfView,
    Float,
    Vector,
    Colour,
  };

  struct Slot {
    std::uint32_t serial = 0;  // 0: free
    Prop prop = Prop::Float;
    int axis = -1;  // a single axis of a position (0..2), or -1 for all
    Object* target = nullptr;
    std::weak_ptr<char> life;  // of the target, when there is one
    bool hasTarget = false;
    Ease ease = Tween::kDefaultEase;
    bool relative = false, fromApplied = false, ignoreTimeScale = false, started = false;
    bool beyond360 = false;
    float duration = 0.0f, delay = 0.0f;
    std::int64_t createdFrame = 0;
    Ticks elapsed = 0;
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector3()> getVector;
    std::function<void(Vector3)> setVector;
    std::function<Color()> getColour;
    std::function<void(Color)> setColour;
    std::function<void()> onStart, onUpdate, onComplete;
  };

  // The runner of the running game, made on first use; null with no running engine.
  static TweenRunner* Get();

  // A fresh slot for a tween of `prop` on `target` (null for none). The caller fills the value
  // source and end, then hands out the handle.
  Tween Make(Prop prop, Object* target, float duration, const float* end, int count);
  // The live slot of a handle, or null.
  Slot* Find(const Tween& t);
  void Kill(const Tween& t, bool complete);
  int KillWhere(const std::function<bool(const Slot&)>& match, bool complete);
  int ActiveCount() const;
  bool AnyWhere(const std::function<bool(const Slot&)>& match) const;
  // Puts a From() tween's value at its given end and makes the current value the end.
  void ApplyFrom(const Tween& t, bool relative);

  // One frame of every tween (the frame loop calls it).
  void Step();

 private:
  static int Count(const Slot& s);
  void Read(Slot& s, float* out);
  void Write(Slot& s, const float* v);
  void Begin(Slot& s);
  void Apply(Slot& s, float eased);
  // Runs the slot's tween up to its elapsed time; callbacks may add or end tweens.
  void Advance(std::uint32_t index);
  void Finish(std::uint32_t index, bool callStart);
  void Free(std::uint32_t index);
  void Compact();
  bool TargetGone(const Slot& s) const { return s.hasTarget && s.life.expired(); }

  // A deque keeps every slot in place while callbacks add tweens.
  std::deque<Slot> slots_;
  std::vector<std::uint32_t> live_;  // slot indices in creation order
  std::vector<std::uint32_t> dead_;  // ended, still listed in live_ until the next step
  std::vector<std::uint32_t> free_;  // ready for reuse
  bool stepping_ = false;
};

}  // namespace vel
