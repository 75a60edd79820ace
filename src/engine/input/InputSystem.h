// The input of one running game: a queue of events fed by the front ends (desktop window, headless
// runner, tests), applied in the frame's input step (FramePhase::Input) to this frame's touches,
// keys, axes and mouse; and the routing of touches to the UI: a press and release of the same
// finger over the same interactable Button clicks it, a drag that starts over a ScrollList and
// goes past the drag threshold scrolls it (and cancels the button press).
//
// Events pushed before a frame, or by an input system registered before this one, are applied in
// that frame; each frame applies at most one press or release per finger and one change per key,
// keeping the rest for the following frames.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/input.h"

namespace vel {

class InputSystem {
 public:
  explicit InputSystem(Engine& engine);
  // The input of `engine`, made on first use (it joins the engine's input step then).
  static InputSystem& Of(Engine& engine);
  // The input of the running engine; null when none runs.
  static InputSystem* Current();

  // ---- feeding ----
  void PushPress(int finger, Vector2 position);
  void PushMove(int finger, Vector2 position);
  void PushRelease(int finger);  // where the finger last was
  void PushRelease(int finger, Vector2 position);
  void PushCancel(int finger);
  void PushKey(KeyCode key, bool down);
  // The mouse pointer's position (its movement feeds "Mouse X" and "Mouse Y").
  void PushMousePosition(Vector2 position);
  void PushScroll(float steps);

  // ---- reading (this frame) ----
  const std::vector<Touch>& Touches() const { return touches_; }
  const Touch* FindTouch(int finger) const;
  // Down now, or pressed by an event still queued (and not released by a later one).
  bool IsFingerDown(int finger) const;
  bool KeyHeld(KeyCode k) const { return held_[Index(k)]; }
  bool KeyDown(KeyCode k) const { return down_[Index(k)]; }
  bool KeyUp(KeyCode k) const { return up_[Index(k)]; }
  bool AnyKeyDown() const { return anyDown_; }
  Vector2 MousePosition() const { return mouse_; }
  float Axis(std::string_view name, bool raw);
  // The button the last release of `finger` clicked ("" for none), as a node path.
  const std::string& LastClick(int finger) const;
  // Screen pixels a finger must move before a press over a list becomes a drag of the list.
  float DragThreshold() const;

  // The frame's input step.
  void Apply();

 private:
  enum class EventType { Press, Move, Release, Cancel, Key, Mouse, Scroll };
  struct Event {
    EventType type;
    int finger = 0;  // or the key
    Vector2 position;
    bool hasPosition = false;
    bool down = false;
    float value = 0;
  };
  // What a finger is doing in the UI.
  struct Finger {
    int id = 0;
    Ref<Button> pressed;
    Ref<ScrollList> list;
    Vector2 dragAccum;
    bool dragging = false;
    std::string lastClick;
  };
  static size_t Index(KeyCode k) {
    size_t i = static_cast<size_t>(k);
    return i < kKeys ? i : 0;
  }
  Touch* Find(int finger);
  Finger& FingerState(int finger);
  void Route(Touch& t);
  void StepAxes(float dt);

  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  Engine& engine_;
  std::vector<Event> queue_, work_, later_;
  std::vector<Touch> touches_;
  std::vector<Finger> fingers_;
  std::vector<int> changedFingers_, changedKeys_;
  bool held_[kKeys] = {}, down_[kKeys] = {}, up_[kKeys] = {};
  bool anyDown_ = false;  // some entry of down_ is set
  Vector2 mouse_, mouseDelta_;
  float scroll_ = 0;
  float horizontal_ = 0, vertical_ = 0;
  std::vector<std::string> unknownAxes_;
};

}  // namespace vel
