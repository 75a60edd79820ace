// The per-scene gesture manager: turns touch 0 into five class-wide events (down, move, up,
// single tap, double tap). A touch whose finger is over a UI widget raises nothing in that
// frame. Every touch end is a tap; an end between 0.05 s and 0.6 s after the previous tap's end
// is a double tap, and closes the window so a third quick tap is single again. Deactivating the
// manager raises touch-up once. It also offers a two-finger model pinch (`DoModelScale`) for a
// caller that wants one; its own frame hook does not call it.
#pragma once

#include "game/input/GestureEvent.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace vel {

class GlobalTouchManager : public Component {
  VEL_COMPONENT(GlobalTouchManager)
 public:
  // Class-wide: a handler stays registered across managers until its owner removes it or is
  // destroyed.
  inline static GestureEvent<Vector3> TouchDownEvent;  // screen position
  inline static GestureEvent<> TouchUpEvent;
  inline static GestureEvent<Vector3> TouchMoveEvent;  // unit direction of the movement
  inline static GestureEvent<Vector3> SingleTapEvent;  // screen position
  inline static GestureEvent<Vector3> DoubleTapEvent;  // screen position

  float _minTimeToClick = 0.05f;
  float _maxTimeToClick = 0.6f;
  float _minCurrentTime = 0.0f;  // the open double-tap window, game time
  float _maxCurrentTime = 0.0f;
  Ref<Node> selectedGO;  // what DoModelScale resizes
  Touch oldTouch1, oldTouch2;
  float minScale = 0.05f;
  float maxScale = 2.0f;
  float scaleSpeed = 0.4f;

  // The live manager, or null before the first one and after it is torn down.
  static GlobalTouchManager* GetInstance() { return instance_.Get(); }

  // Called once per touch end: true when this end completes a double tap.
  bool IsDoubleClick();
  void ChooseSelectedMode(Node* model) { selectedGO = model; }
  void DoModelScale();

  void onCreate() override;
  void onFrame() override;
  void onDeactivate() override;
  void onTeardown() override;

 private:
  inline static Ref<GlobalTouchManager> instance_;
};

}  // namespace vel
