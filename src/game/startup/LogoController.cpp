// The splash fade, the first-run language choice and the scene entry.
#include "game/startup/LogoController.h"

#include "game/progress/Constants.h"
#include "game/progress/SaveKeeper.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/math.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace vel {

// Fades the splash in and then loads the scene chosen at start. onStart fixes nextScene, sets the
// starting alpha and starts FadeIn, which hands over to LoadScene once the fade time has passed.
// Language selection happens in the same onStart call and does not wait for the fade.
VEL_REGISTER_COMPONENT(LogoController, [](auto& f) {
  f.Add("splashLogo", &LogoController::splashLogo);
  f.Add("bgImg", &LogoController::bgImg);
  f.Add("logoText", &LogoController::logoText);
  f.Add("fadeDuration", &LogoController::fadeDuration);
  f.Add("startAlphaRange", &LogoController::startAlphaRange);
  f.Add("endAlphaRange", &LogoController::endAlphaRange);
  f.Add("smoothCurve", &LogoController::smoothCurve);
});

void LogoController::onStart() {
  SaveKeeper::Ensure();  // notices found at start-up are shown by the first scene after this
  nextScene = Constants::IsFirstPlay() ? FIRST_PLAY_SCENE : MAIN_SCENE;
  UpdateAlpha(splashLogo, static_cast<float>(startAlphaRange));
  StartRoutine(FadeIn());
  InitLocalLanguage();
}

void LogoController::UpdateAlpha(Image* image, float alpha) {
  if (!image) return;
  // The whole colour of the given image is copied, not just its alpha, so the background and the
  // text take on its red, green and blue as well. A null image leaves all three unchanged.
  Color c = image->color;
  c.a = alpha;
  if (splashLogo) splashLogo->color = c;
  if (bgImg) bgImg->color = c;
  if (logoText) logoText->color = c;
}

Routine LogoController::FadeIn() {
  currentTime = 0;
  for (;;) {
    // Tested before time advances, so the frame that passes the end is still drawn. With a
    // duration of 1 and frames of 0.4 s, alpha is set at 0.4, 0.8 and 1.2, and the next pass
    // starts the load.
    if (currentTime > fadeDuration) {
      StartRoutine(LoadScene());
      co_return;
    }
    currentTime += Time::DeltaTime();
    // A duration of zero counts as finished progress instead of dividing by zero.
    float progress = fadeDuration > 0 ? currentTime / fadeDuration : 1.0f;
    float alpha = Mathf::Lerp(static_cast<float>(startAlphaRange), endAlphaRange / 255.0f,
                              smoothCurve.Evaluate(progress));
    UpdateAlpha(splashLogo, alpha);
    co_await NextFrame();
  }
}

Routine LogoController::LoadScene() {
  async = SceneManager::LoadSceneAsync(nextScene);
  while (!async->IsDone()) co_await NextFrame();
}

void LogoController::InitLocalLanguage() {
  // The default of -1 stands for no stored choice. Any other stored index, 0 included, keeps the
  // player's language from being replaced by the device's.
  if (Prefs().GetInt(PREF_LANGUAGE_INDEX, -1) != -1) return;
  SetLanguage(LanguageNameFor(Device::Current().SystemLanguage()));
}

void LogoController::SetLanguage(const std::string& languageName) {
  MyLanguageHelper::SetLanguage(languageName);
}

// Names must match exactly, including case. Plain "Chinese" maps to Traditional, and a language
// outside the table, such as "Italian", falls back to English.
std::string LogoController::LanguageNameFor(const std::string& systemLanguage) {
  static const struct {
    const char* system;
    const char* name;
  } kMap[] = {{"English", "English"},
              {"ChineseSimplified", "Chinese(Simplified)"},
              {"ChineseTraditional", "Chinese(Traditional)"},
              {"Chinese", "Chinese(Traditional)"},
              {"Russian", "Russian"},
              {"French", "French"},
              {"German", "German"},
              {"Spanish", "Spanish"},
              {"Arabic", "Arabic"},
              {"Japanese", "Japanese"},
              {"Korean", "Korean"},
              {"Portuguese", "Portuguese"}};
  for (auto& m : kMap)
    if (systemLanguage == m.system) return m.name;
  return "English";
}

}  // namespace vel
