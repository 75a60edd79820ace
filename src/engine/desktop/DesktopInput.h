// The desktop's mouse and keyboard as the phone's touches: the left button is finger 0 (press,
// drag, release, with movement per frame); holding Ctrl while pressing adds a second finger
// mirrored through the middle of the game area, so a drag pinches; a wheel step is a short
// two-finger pinch at the pointer (or, over a widget, a short drag that scrolls a list). Keys go
// through as keys. Window pixels are turned into the game's screen pixels (origin bottom-left
// of the letterboxed game area, y up). Events go into the engine's input queue.
#pragma once

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/render/gl/SceneRenderer.h"
#include "platform/input.h"

namespace vel {

class DesktopInput {
 public:
  explicit DesktopInput(InputSystem& input) : input_(input) {}

  // How window coordinates map to the game: the game area in drawable pixels (GL convention)
  // and drawable pixels per window unit (high-DPI screens have more than one).
  void SetArea(const Viewport& area, int drawableHeight, float pixelsPerPoint) {
    area_ = area;
    drawableHeight_ = drawableHeight;
    pixelsPerPoint_ = pixelsPerPoint;
  }
  // Feeds one SDL event; true when it was an input event.
  bool Handle(const SDL_Event& e);
  // Window point to game screen pixels.
  Vector2 ToScreen(float windowX, float windowY) const;
  static KeyCode MapKey(SDL_Keycode key);

  // Finger ids the desktop uses.
  static constexpr int kMouseFinger = 0;
  static constexpr int kPinchFinger = 1;
  static constexpr int kWheelFingerA = 10;
  static constexpr int kWheelFingerB = 11;
  // Half the spread of a wheel pinch and its change per wheel step, in game pixels.
  static constexpr float kWheelSpread = 120.0f;
  static constexpr float kWheelStep = 24.0f;

 private:
  Vector2 Mirror(Vector2 p) const;
  void Wheel(float steps);

  InputSystem& input_;
  Viewport area_{0, 0, 540, 960};
  int drawableHeight_ = 960;
  float pixelsPerPoint_ = 1.0f;
  bool mouseDown_ = false;
  bool pinching_ = false;
  Vector2 mouse_;
};

}  // namespace vel
