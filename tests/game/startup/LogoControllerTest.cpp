// The logo scene on the virtual clock: the smoothstep fade of all three splash graphics, the
// scene it leaves for, and the first-run language choice.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/progress/Constants.h"
#include "game/startup/LogoController.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {
namespace {

// The device stays reachable through a plain pointer after the engine takes ownership, so a test
// can change the system language before it loads the scene.
class LogoControllerTest : public ::testing::Test {
 protected:
  LogoControllerTest() {
    auto d = std::make_unique<FixedDevice>();
    device = d.get();
    engine = std::make_unique<Engine>(Engine::Options{}, nullptr, std::move(d));
  }
  // Loads the scene without running a frame. Tests can therefore read or change the controller
  // before its first update, and a repeated call starts over with a new one.
  LogoController* LoadLogo() {
    EXPECT_TRUE(engine->Scenes().LoadSceneNow("Logo"));
    Node* holder = SceneManager::Find("MainContainer");
    return holder ? holder->GetComponent<LogoController>() : nullptr;
  }
  FixedDevice* device;
  std::unique_ptr<Engine> engine;
};

TEST_F(LogoControllerTest, FadeFollowsSmoothstepOnEveryGraphicThenOpensTheGalaxyMap) {
  LogoController* logo = LoadLogo();
  ASSERT_NE(logo, nullptr);
  ASSERT_TRUE(logo->splashLogo && logo->bgImg && logo->logoText) << "scene links";
  EXPECT_FALSE(logo->splashLogo->sprite.empty());
  EXPECT_FALSE(logo->bgImg->sprite.empty());
  EXPECT_NE(logo->splashLogo->GetPicture(), nullptr) << "the emblem picture loads";
  EXPECT_NE(logo->bgImg->GetPicture(), nullptr) << "the background picture loads";
  int frame = 0;
  // Forty-nine frames of 20 ms reach 0.98 s, so the loop stops just before the one-second fade is
  // complete.
  for (; frame < 49; ++frame) {
    engine->RunFrames(1);
    float t = (frame + 1) * 0.02f;  // the fade adds each frame's step before drawing
    // At frame 25, t is 0.5 and the expected alpha is 0.25 times 2, or 0.5. At frame 5, t is 0.1
    // and it is only 0.028, so a linear fade would fail early.
    float expected = t * t * (3 - 2 * t);
    ASSERT_NEAR(logo->splashLogo->color.a, expected, 1e-4f) << "frame " << frame + 1;
    // Exact equality is right here because all three graphics must receive the same number, not
    // three separately computed ones.
    ASSERT_EQ(logo->bgImg->color.a, logo->splashLogo->color.a);
    ASSERT_EQ(logo->logoText->color.a, logo->splashLogo->color.a);
  }
  // Nothing has marked the first play as done, so the target is the galaxy map.
  EXPECT_EQ(logo->nextScene, "MyGalaxy");
  EXPECT_EQ(logo->async, nullptr) << "no load before the fade has run its second";
  // Three more frames bring the total to 1.04 s, past the end of the fade even if the summed frame
  // steps fall slightly short of one.
  engine->RunFrames(3);
  EXPECT_NEAR(logo->splashLogo->color.a, 1.0f, 1e-6f);
  ASSERT_NE(logo->async, nullptr);
  // The load has begun but runs in the background, so the logo is still the active scene.
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Logo");
  engine->RunFrames(15);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyGalaxy");
}

TEST_F(LogoControllerTest, LaterLaunchGoesToTheMainScene) {
  LogCapture log;
  // Must come before the scene runs, since the controller picks its next scene from this flag.
  Constants::NoFirstPlay();
  LoadLogo();
  // Leaves half a second after the one-second fade for the load to finish.
  engine->Advance(1.5);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyGame");
  EXPECT_TRUE(log.Contains("ReformatData")) << "the logo scene holds the save-format gate";
}

TEST_F(LogoControllerTest, UpdateAlphaGivesAllThreeTheColourOfTheGivenImage) {
  LogoController* logo = LoadLogo();
  // The two images start with different colours, so the checks can tell copying the given image's
  // colour from each graphic keeping its own. The alpha of 1 must give way to the 0.25 passed in.
  logo->splashLogo->color = Color{1, 0.5f, 0, 1};
  logo->bgImg->color = Color{0, 0, 1, 1};
  logo->UpdateAlpha(logo->splashLogo, 0.25f);
  // The casts give the list a single element type, which the loop needs to deduce it.
  for (Graphic* g :
       {static_cast<Graphic*>(logo->splashLogo.Get()), static_cast<Graphic*>(logo->bgImg.Get()),
        static_cast<Graphic*>(logo->logoText.Get())}) {
    EXPECT_EQ(g->color.r, 1.0f);
    EXPECT_EQ(g->color.g, 0.5f);
    EXPECT_EQ(g->color.b, 0.0f);
    EXPECT_EQ(g->color.a, 0.25f);
  }
}

TEST_F(LogoControllerTest, SystemLanguageMapsToTheGamesLanguageNames) {
  // Plain Chinese maps to the traditional script. A language the game lacks, an unknown one and an
  // empty name all fall back to English.
  struct {
    const char* system;
    const char* name;
  } cases[] = {{"English", "English"},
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
               {"Portuguese", "Portuguese"},
               {"Italian", "English"},
               {"Unknown", "English"},
               {"", "English"}};
  for (auto& c : cases) {
    EXPECT_EQ(LogoController::LanguageNameFor(c.system), c.name) << c.system;
    // A mapped name must also exist in the localization table, or the mapping would point to a
    // language that cannot be applied.
    EXPECT_TRUE(Localization::HasLanguage(c.name)) << c.name;
  }
}

TEST_F(LogoControllerTest, FirstRunTakesTheSystemLanguageAndStoresNoChoice) {
  for (const char* system : {"Chinese", "ChineseSimplified", "Japanese", "Italian"}) {
    device->language = system;
    // German is none of the expected results, so each round proves that the logo set the language
    // and did not inherit it from the round before.
    Localization::SetLanguage("German");
    LoadLogo();
    engine->RunFrames(1);
    EXPECT_EQ(Localization::CurrentLanguage(), LogoController::LanguageNameFor(system)) << system;
    // A stored index would count as the player's own choice and stop later launches from following
    // the device.
    EXPECT_FALSE(Prefs().HasKey("PREF_LANGUAGE_INDEX"));
  }
}

TEST_F(LogoControllerTest, PlayersEarlierChoiceStands) {
  // Zero is included because it counts as a stored choice, not as an empty value.
  for (int stored : {0, 3}) {
    Prefs().SetInt("PREF_LANGUAGE_INDEX", stored);
    Localization::SetLanguage("German");
    device->language = "Japanese";
    LoadLogo();
    engine->RunFrames(1);
    EXPECT_EQ(Localization::CurrentLanguage(), "German") << "stored index " << stored;
  }
  // A stored -1 means no choice. The language is still German from the loop, so the change to
  // Japanese comes from this load.
  Prefs().SetInt("PREF_LANGUAGE_INDEX", -1);
  LoadLogo();
  engine->RunFrames(1);
  EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
}

TEST_F(LogoControllerTest, DefaultCurveIsSmoothstepAndHoldsOutsideItsKeys) {
  EaseCurve c = EaseCurve::SmoothStep();
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
    EXPECT_NEAR(c.Evaluate(t), t * t * (3 - 2 * t), 1e-6f) << t;
  // Outside its keys the curve holds the value of the nearest one and does not extrapolate.
  EXPECT_EQ(c.Evaluate(-1), 0.0f);
  EXPECT_EQ(c.Evaluate(1.5f), 1.0f);
  // Slopes of 1 at both ends make a straight line. With zero slopes the same two points would give
  // 0.216 at 0.3, so this shows that the slopes are used.
  EaseCurve linear{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
  EXPECT_NEAR(linear.Evaluate(0.3f), 0.3f, 1e-6f);
  // A curve without keys gives zero.
  EXPECT_EQ(EaseCurve{}.Evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace vel
