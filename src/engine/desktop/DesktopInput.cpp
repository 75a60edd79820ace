// DesktopInput: SDL mouse, wheel and key events to the engine's input queue.
#include "engine/desktop/DesktopInput.h"

#include <cmath>

#include "platform/ui.h"

namespace vel {

// Scales window units to drawable pixels, flips y, then subtracts the game area's corner. With 2
// pixels per point, a drawable 1920 high and the area at (100, 0), window point (150, 200) becomes
// pixel (300, 400) and returns (200, 1520). Nothing is clamped: a point on the bars comes out
// negative or past the area's size.
Vector2 DesktopInput::ToScreen(float windowX, float windowY) const {
  float px = windowX * pixelsPerPoint_, py = windowY * pixelsPerPoint_;
  // Window y runs down from the top; the game's runs up from the bottom of its area.
  return {px - static_cast<float>(area_.x),
          static_cast<float>(drawableHeight_) - py - static_cast<float>(area_.y)};
}

// Point reflection through the area's middle: in a 540x960 area, (100, 200) gives (440, 760).
Vector2 DesktopInput::Mirror(Vector2 p) const {
  Vector2 centre{static_cast<float>(area_.width) * 0.5f, static_cast<float>(area_.height) * 0.5f};
  return centre * 2.0f - p;
}

void DesktopInput::Wheel(float steps) {
  // The raw scroll is queued before the early return, so it arrives even while the button is held
  // and no fingers are simulated.
  input_.PushScroll(steps);
  if (mouseDown_ || steps == 0) return;
  if (UI::IsOverWidget(mouse_)) {
    // Over the UI the wheel scrolls: a quick drag of one finger (wheel up drags the rows down).
    Vector2 to = mouse_ + Vector2{0, -steps * 90.0f};
    // The whole gesture is queued in this one call. One step up moves the finger from the pointer
    // to 90 pixels below it, by way of 45.
    input_.PushPress(kWheelFingerA, mouse_);
    input_.PushMove(kWheelFingerA, mouse_ + (to - mouse_) * 0.5f);
    input_.PushMove(kWheelFingerA, to);
    input_.PushRelease(kWheelFingerA, to);
    return;
  }
  // Two fingers either side of the pointer spread apart (wheel up: zoom in) or close in.
  float from = kWheelSpread, to = std::fmax(8.0f, kWheelSpread + steps * kWheelStep);
  Vector2 axis{1, 0};
  input_.PushPress(kWheelFingerA, mouse_ - axis * from);
  input_.PushPress(kWheelFingerB, mouse_ + axis * from);
  input_.PushMove(kWheelFingerA, mouse_ - axis * to);
  input_.PushMove(kWheelFingerB, mouse_ + axis * to);
  input_.PushRelease(kWheelFingerA);
  input_.PushRelease(kWheelFingerB);
}

// True means the event's type belongs to input, even when the event itself is dropped, as key
// repeats are.
bool DesktopInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      // Tracked with no button down too, because Wheel places its gestures at the last known
      // pointer.
      mouse_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input_.PushMousePosition(mouse_);
      if (mouseDown_) input_.PushMove(kMouseFinger, mouse_);
      if (pinching_) input_.PushMove(kPinchFinger, Mirror(mouse_));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouse_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      int b = e.button.button == SDL_BUTTON_RIGHT    ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                     : 0;
      // Queued before the area test, so a click on the bars still counts as a button key although
      // it starts no touch.
      input_.PushKey(b == 1 ? KeyCode::Mouse1 : b == 2 ? KeyCode::Mouse2 : KeyCode::Mouse0, down);
      if (b != 0) return true;
      bool inside = mouse_.x >= 0 && mouse_.y >= 0 && mouse_.x < static_cast<float>(area_.width) &&
                    mouse_.y < static_cast<float>(area_.height);
      if (down && !mouseDown_ && inside) {
        mouseDown_ = true;
        input_.PushPress(kMouseFinger, mouse_);
        // Ctrl counts only at the press; letting go of it mid-drag leaves the second finger down
        // until the button is released.
        if (SDL_GetModState() & KMOD_CTRL) {
          pinching_ = true;
          input_.PushPress(kPinchFinger, Mirror(mouse_));
        }
      } else if (!down && mouseDown_) {
        // No area test here: a drag that ends on the bars must still lift its finger.
        mouseDown_ = false;
        input_.PushRelease(kMouseFinger, mouse_);
        if (pinching_) {
          pinching_ = false;
          input_.PushRelease(kPinchFinger, Mirror(mouse_));
        }
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      // The precise value can be a fraction of a step; when it is zero the whole-step count is
      // used.
      float steps = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      Wheel(steps);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      KeyCode k = MapKey(e.key.keysym.sym);
      if (k != KeyCode::None) input_.PushKey(k, e.type == SDL_KEYDOWN);
      return true;
    }
    default:
      return false;
  }
}

// The ranges are mapped by offset, so KeyCode must keep its letters, digits and function keys
// consecutive and in SDL's order: SDLK_c is A + 2.
KeyCode DesktopInput::MapKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_SLASH:
    case SDLK_QUESTION:
      return KeyCode::Slash;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      // Handle queues nothing for None.
      return KeyCode::None;
  }
}

}  // namespace vel
