// The logo scene's controller, where a run of the game enters its own logic: it fades the splash
// in, picks the display language on a first run from the device's system language, and then
// loads the galaxy map (first play) or the main idle scene.
//
// Order: onStart chooses the next scene, sets the splash to the start alpha, starts the fade and
// runs the language choice; once the fade has run longer than fadeDuration the next scene loads
// in the background and opens as soon as it is ready.
#pragma once

#include <memory>
#include <string>

#include "game/startup/EaseCurve.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class LogoController : public Component {
  VEL_COMPONENT(LogoController)
 public:
  // Preference of the settings screen: the language the player picked (-1 or absent: none).
  static constexpr const char* PREF_LANGUAGE_INDEX = "PREF_LANGUAGE_INDEX";
  static constexpr const char* FIRST_PLAY_SCENE = "MyGalaxy";
  static constexpr const char* MAIN_SCENE = "MyGame";

  Ref<Image> splashLogo;
  Ref<Image> bgImg;
  Ref<Text> logoText;
  std::string nextScene;    // chosen in onStart
  float fadeDuration = 1;   // seconds
  int startAlphaRange = 0;  // alpha at the start, taken as it is (0: transparent)
  int endAlphaRange = 255;  // alpha at the end, divided by 255
  EaseCurve smoothCurve = EaseCurve::SmoothStep();  // fade progress 0..1 to 0..1
  float currentTime = 0;                            // time spent in the fade
  std::shared_ptr<AsyncOperation> async;            // the pending load of nextScene

  void onStart() override;
  // Gives the logo, the background and the caption the red, green and blue of `image`'s colour
  // with `alpha`.
  void UpdateAlpha(Image* image, float alpha);
  Routine FadeIn();
  Routine LoadScene();
  // First-run language choice: the system language, unless the player picked one in settings.
  void InitLocalLanguage();
  // Makes `languageName` current when the localization knows it; otherwise nothing happens.
  void SetLanguage(const std::string& languageName);
  void ResetCompatibleData() {}

  // The localization's language name for a device system language ("ChineseSimplified" ->
  // "Chinese(Simplified)"); "English" for any language the game does not offer.
  static std::string LanguageNameFor(const std::string& systemLanguage);
};

}  // namespace vel
