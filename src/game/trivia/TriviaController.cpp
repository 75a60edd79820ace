// The black hole hub's three ways out.
#include "game/trivia/TriviaController.h"

#include "game/settings/IHaptics.h"
#include "platform/content.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace vel {

// Turns each of the three button actions into one scene change through Go, which gives a light
// vibration and loads the scene.
VEL_REGISTER_COMPONENT(TriviaController, nullptr);

VEL_REGISTER_ACTIONS(TriviaController, [](auto& a) {
  a.Add("ClickPlanetBtn", &TriviaController::ClickPlanetBtn)
      .Add("ClickMapBtn", &TriviaController::ClickMapBtn)
      .Add("ClickBackBtn", &TriviaController::ClickBackBtn);
});

void TriviaController::Go(const char* scene) {
  if (leaving_) return;
  // Set before the load so that a second click is ignored while this scene is still up; nothing
  // here clears it again.
  leaving_ = true;
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
  SceneManager::LoadScene(scene);
}

void TriviaController::ClickPlanetBtn() { Go(kPlanetScene); }
void TriviaController::ClickMapBtn() { Go(kMapScene); }
void TriviaController::ClickBackBtn() { Go(kBackScene); }

}  // namespace vel
