// Tweens: a value of a node, camera, widget or any getter/setter pair moved from where it is to
// an end value over a duration, with an easing curve. Views pop in, pieces fly home, texts fade
// and type themselves with these.
//
//   Tween::Scale(panel, 1.0f, 0.3f);                          // from its current scale
//   Tween::MoveLocalY(bar, screenH * 0.7f, 1.0f).From();      // from there back to where it is
//   Tween::MoveLocal(icon, {0, 0.55f, 0}, 1.0f).SetRelative();
//   Tween::Tint(tipText, ColorTools::HexToColor("FFF100"), 1.0f).SetDelay(2.0f)
//       .OnComplete([this] { tip->SetActive(false); });
//
// Rules:
// - The default easing is Ease::OutQuad; SetEase changes it.
// - Time is scaled game time (a time scale of 0 holds every tween) unless SetIgnoreTimeScale.
//   A tween made during a frame first advances in the next frame, so it ends exactly `delay +
//   duration` seconds after it was made.
// - The start value is read when the tween starts (after its delay), so a delayed tween picks
//   up from wherever an earlier one left the value; a relative end is the start plus the given
//   offset. From() instead puts the value at the given end at once and tweens back to the value
//   it had (the given end is taken as an offset with From(true)).
// - A tween whose target (node, camera, widget, or the owner given to a value tween) is destroyed
//   is killed with it, without its completion callback.
// - Kill() stops a tween where it is; Kill(true) and Complete() jump to the end and call
//   OnComplete. A finished tween is gone: its handle then reports !IsActive() and ignores calls.
// - Tweens run in the frame's tween step (after routines, before onLateFrame), in creation order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace vel {

class Camera;
class Graphic;
class Image;
class Text;

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How a rotation tween turns: the short way round on each Euler axis (never more than 180
// degrees), or exactly by the difference of the angles (several turns for a spin).
enum class RotateMode { Fast, FastBeyond360 };

// Handle of a running tween. Cheap to copy; a default handle, or one whose tween has ended,
// refers to nothing and ignores every call.
class Tween {
 public:
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  Tween() = default;

  // ---- settings (chainable; meant to be set when the tween is made) ----
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Jump to the given end now and tween back to the current value.
  Tween& From(bool relative = false);
  // Run on real time, unaffected by the time scale.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // Called once when the delay is over and the tween starts moving.
  Tween& OnStart(std::function<void()> f);
  // Called after every step that changed the value.
  Tween& OnUpdate(std::function<void()> f);
  // Called once when the tween reaches its end (also through Complete or Kill(true)).
  Tween& OnComplete(std::function<void()> f);

  // ---- control ----
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  bool IsActive() const;
  // True once the delay is over.
  bool IsStarted() const;
  // Seconds run so far, delay included.
  float Elapsed() const;
  float Duration() const;
  explicit operator bool() const { return IsActive(); }

  // ---- node tweens (the target node kills them when destroyed) ----
  static Tween Move(Node* node, Vector3 to, float duration);  // world position
  static Tween MoveX(Node* node, float to, float duration);
  static Tween MoveY(Node* node, float to, float duration);
  static Tween MoveZ(Node* node, float to, float duration);
  static Tween MoveLocal(Node* node, Vector3 to, float duration);
  static Tween MoveLocalX(Node* node, float to, float duration);
  static Tween MoveLocalY(Node* node, float to, float duration);
  static Tween MoveLocalZ(Node* node, float to, float duration);
  static Tween Scale(Node* node, Vector3 to, float duration);  // local scale
  static Tween Scale(Node* node, float to, float duration);    // the same on every axis
  // World / local Euler angles in degrees.
  static Tween Rotate(Node* node, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
  static Tween RotateLocal(Node* node, Vector3 to, float duration,
                           RotateMode mode = RotateMode::Fast);

  // ---- camera tweens ----
  static Tween OrthoSize(Camera* camera, float to, float duration);
  static Tween FieldOfView(Camera* camera, float to, float duration);

  // ---- widget tweens (images and texts of platform/ui.h) ----
  static Tween Tint(Graphic* graphic, Color to, float duration);     // all four channels
  static Tween Fade(Graphic* graphic, float alpha, float duration);  // alpha only
  static Tween Fill(Image* image, float amount, float duration);     // fill amount
  // Types `to` into the text, a character at a time (UTF-8 aware). With rich text, tags such as
  // <color=...> and <b> appear whole and take no time.
  static Tween Type(Text* text, std::string to, float duration, bool richText = true);

  // ---- any value: `owner` (may be null) kills the tween when destroyed ----
  static Tween ToFloat(Object* owner, std::function<float()> get, std::function<void(float)> set,
                       float to, float duration);
  static Tween ToVector3(Object* owner, std::function<Vector3()> get,
                         std::function<void(Vector3)> set, Vector3 to, float duration);
  static Tween ToColor(Object* owner, std::function<Color()> get, std::function<void(Color)> set,
                       Color to, float duration);

  // ---- all tweens ----
  // Kills every tween whose target (or owner) is `target`; returns how many.
  static int KillTarget(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static int ActiveCount();

  // The easing curve: 0 at t = 0 and 1 at t = 1 (Back and Elastic overshoot in between).
  static float Evaluate(Ease ease, float t);

 private:
  friend class TweenRunner;
  Tween(std::uint32_t slot, std::uint32_t serial) : slot_(slot), serial_(serial) {}
  std::uint32_t slot_ = 0;
  std::uint32_t serial_ = 0;  // 0: no tween
};

}  // namespace vel
