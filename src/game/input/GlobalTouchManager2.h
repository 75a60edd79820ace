// The reduced gesture manager: touch 0 to class-wide down and up events only, without positions
// and without taps. A touch over a UI widget raises nothing; deactivating raises touch-up once.
// Like the main manager it offers a model pinch for callers that want one.
#pragma once

#include "game/input/GestureEvent.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace vel {

class GlobalTouchManager2 : public Component {
  VEL_COMPONENT(GlobalTouchManager2)
 public:
  inline static GestureEvent<> TouchDownEvent;
  inline static GestureEvent<> TouchUpEvent;

  float _minTimeToClick = 0.05f;
  float _maxTimeToClick = 0.6f;
  Ref<Node> selectedGO;
  Touch oldTouch1, oldTouch2;
  float minScale = 0.05f;
  float maxScale = 2.0f;
  float scaleSpeed = 0.4f;

  static GlobalTouchManager2* GetInstance() { return instance_.Get(); }
  void ChooseSelectedMode(Node* model) { selectedGO = model; }
  void DoModelScale();

  void onCreate() override;
  void onFrame() override;
  void onDeactivate() override;
  void onTeardown() override;

 private:
  inline static Ref<GlobalTouchManager2> instance_;
};

}  // namespace vel
