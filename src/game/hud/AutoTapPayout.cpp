// An automatic tap's pop, payment and tick.
#include "game/hud/AutoTapPayout.h"

#include "game/effects/ITapEffects.h"
#include "game/settings/IHaptics.h"
#include "platform/camera.h"
#include "platform/services.h"

namespace vel {

// Pay gets the pop's world point from PopPoint, then shows the pop before it credits the loop and
// vibrates; a hidden HUD suppresses only the pop.
Vector3 AutoTapPayout::PopPoint(const Parts& screen) {
  if (!screen.hand) return {};
  Camera* cam = screen.camera ? screen.camera->GetComponent<Camera>() : Camera::Main();
  if (!cam) return {};
  Vector3 at = screen.hand->Position();
  return cam->ScreenToWorldPoint({at.x, at.y, 5.0f});
}

void AutoTapPayout::Pay(IProductionLoop* loop, int amount, const Parts& screen, bool viber) {
  Vector3 world = PopPoint(screen);
  bool popShown = screen.hud && screen.hud->ActiveInHierarchy();
  // With no loop the pop shows 1 whatever the amount, and the early return skips the haptic tick
  // too.
  if (!loop) {
    if (popShown) Services::Get<ITapEffects>().PlayTouchPop(world, 1);
    return;
  }
  if (popShown) Services::Get<ITapEffects>().PlayTouchPop(world, amount);
  loop->AddAtom(amount);
  if (viber) Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
}

}  // namespace vel
