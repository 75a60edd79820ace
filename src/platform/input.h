// Touches, keys and the few named desktop controls, as the game reads them each frame. The front
// ends (the desktop window, the headless runner, tests) feed events into a queue that the frame's
// input step applies (engine/input/InputSystem.h); the game only reads.
//
// Touches: screen pixels, origin at the bottom-left, y up. Touch 0 is the finger down longest.
// A touch is Began on its first frame, Moved on a frame it moved, Stationary otherwise, and Ended
// (or Canceled) on its last frame, after which it is gone. Each frame applies at most one press or
// release per finger (or key), so every phase is seen for at least one frame.
#pragma once

#include <string_view>
#include <utility>

#include "platform/content.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace vel {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = -1;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame, pixels
  TouchPhase phase = TouchPhase::Canceled;
};

enum class KeyCode {
  None,
  Backspace,
  Tab,
  Return,
  Escape,
  Space,
  Delete,
  UpArrow,
  DownArrow,
  RightArrow,
  LeftArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Slash,   // "/" (with Shift, "?" on many layouts)
  Mouse0,  // mouse buttons as keys: left, right, middle
  Mouse1,
  Mouse2,
  Count
};

class Input {
 public:
  static int touchCount();
  // Touch `index` (0 .. touchCount() - 1) of this frame; an empty, Canceled touch outside that.
  static Touch GetTouch(int index);
  // Whether finger `fingerId` is down this frame over a widget that takes presses (see UI).
  static bool IsPointerOverWidget(int fingerId);

  static bool GetKey(KeyCode key);      // held
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  static bool anyKeyDown();             // some key (or mouse button) went down this frame
  static bool GetMouseButton(int button) { return GetKey(MouseKey(button)); }
  static bool GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
  static bool GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
  static Vector2 mousePosition();

  // Named buttons: "Fire1" (left control, left mouse button), "Fire2" (left alt, right mouse
  // button), "Fire3" (left shift, middle mouse button), "Jump" (space), "Submit" (return),
  // "Cancel" (escape; the phone's back key).
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  // Named axes: "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows) move
  // towards -1..1 at 3 units a second and snap to 0 when reversed; "Mouse X" and "Mouse Y" are
  // this frame's mouse movement in pixels times 0.1; "Mouse ScrollWheel" this frame's wheel
  // steps. An unknown name reads 0, with one log line.
  static float GetAxis(std::string_view name);
  // As GetAxis without smoothing (-1, 0 or 1 for the key axes).
  static float GetAxisRaw(std::string_view name);

  // Key names as content writes them ("LeftControl", "Space", "A", "Mouse0").
  static std::string_view KeyName(KeyCode key);
  static KeyCode KeyFromName(std::string_view name);  // None for an unknown name

 private:
  static KeyCode MouseKey(int button) {
    return button == 1 ? KeyCode::Mouse1 : button == 2 ? KeyCode::Mouse2 : KeyCode::Mouse0;
  }
};

// Key fields in content are key names.
template <>
struct FieldCodec<KeyCode, void> {
  static std::string Read(const Json& j, KeyCode& out, LinkContext&) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      out = Input::KeyFromName(s);
      if (out != KeyCode::None || s == "None") return {};
    }
    return "expected a key name (\"LeftControl\", \"Space\", \"A\", ...)";
  }
  static Json Write(const KeyCode& k) { return std::string(Input::KeyName(k)); }
  static void Remap(KeyCode&, const NodeRemap&) {}
};

}  // namespace vel
