// The desktop tooltips of the main screen's round buttons: where the pill goes, when it shows
// and goes, and that a finger never raises one.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/hud/HudTooltips.h"
#include "platform/localization.h"
#include "platform/resources.h"

namespace vel::test {
namespace {

TEST(HudTooltipsPlaceTest, BesideTheColumnsBelowTheTopBarAboveTheRestAndOnScreen) {
  const Vector2 screen{1080, 1920};
  const Vector2 pill{300, 76};
  struct Case {
    const char* where;
    Rect button;
    Vector2 corner;
  } cases[] = {
      // Left column: to its right, centred on it.
      {"left column", {36, 1382, 136, 136}, {36 + 136 + 15.2f, 1450 - 38}},
      // Right column: to its left.
      {"right column", {908, 1382, 136, 136}, {908 - 15.2f - 300, 1450 - 38}},
      // Top bar: below, centred, and pushed back inside at the right edge.
      {"top bar, right edge", {990, 1830, 88, 88}, {1080 - 300 - 15.2f, 1830 - 15.2f - 76}},
      // Between the columns (the selector): above.
      {"selector", {630, 905, 150, 68}, {705 - 150, 905 + 68 + 15.2f}},
  };
  for (const Case& c : cases) {
    Vector2 at = HudTooltips::PlaceFor(c.button, pill, screen);
    EXPECT_NEAR(at.x, c.corner.x, 0.01f) << c.where;
    EXPECT_NEAR(at.y, c.corner.y, 0.01f) << c.where;
  }
}

TEST(HudTooltipsPlaceTest, WideScriptsGetAWiderPill) {
  // A full em for each CJK or Hangul character, a little over half of one for other letters.
  float latin = HudTooltips::WidthFor("Telescope", 36);
  float japanese = HudTooltips::WidthFor("望遠鏡", 36);
  float korean = HudTooltips::WidthFor("망원경", 36);
  EXPECT_NEAR(latin, (9 * 0.56f + 1.4f) * 36, 0.01f);
  EXPECT_NEAR(japanese, (3 + 1.4f) * 36, 0.01f);
  EXPECT_NEAR(korean, japanese, 0.01f);
}

class HudTooltipsTest : public MyGameTest {
 protected:
  HudTooltips& Tips() { return *SceneManager::Find("HudTooltips")->GetComponent<HudTooltips>(); }
  static Vector2 CentreOf(const char* path) {
    return SceneManager::Find(path)->GetComponent<RectTransform>()->ScreenRect().Center();
  }
  void Hover(Vector2 p) {
    InputSystem::Of(engine).PushMousePosition(p);
    engine.RunFrames(1);
  }
  std::string PillText() {
    Node* pill = Tips().Pill();
    if (!pill || !pill->ActiveInHierarchy()) return "";
    return pill->GetComponentInChildren<Text>(true)->text;
  }
  static constexpr const char* kBoost = "Canvas/MainView/BoostBtn";
  static constexpr const char* kWheel = "Canvas/MainView/WheelBtn";
};

TEST_F(HudTooltipsTest, RestingOnAButtonShowsItsTermInThePlayersLanguage) {
  Load();
  Hover({540, 1200});  // the sky: nothing
  Hover(CentreOf(kBoost));
  EXPECT_EQ(PillText(), "") << "not before the pointer has rested";
  engine.Advance(0.4);
  EXPECT_EQ(Tips().ShownTerm(), "HudTip_Boost");
  EXPECT_EQ(PillText(), "Boost production");
  Rect pill = Tips().Pill()->GetComponent<RectTransform>()->ScreenRect();
  Rect button = SceneManager::Find(kBoost)->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_GT(pill.xMin(), button.xMax()) << "a left-column button's tip is on its right";

  // Another button: the first tip goes at once, the next one after its own rest.
  Hover(CentreOf(kWheel));
  EXPECT_EQ(PillText(), "");
  engine.Advance(0.4);
  EXPECT_EQ(PillText(), "Lucky wheel");

  // Off every button: gone.
  Hover({540, 1200});
  EXPECT_EQ(PillText(), "");

  ASSERT_TRUE(Localization::SetLanguage("Japanese"));
  Hover(CentreOf(kWheel));
  engine.Advance(0.4);
  EXPECT_EQ(PillText(), "ラッキーホイール");
}

TEST_F(HudTooltipsTest, APressHidesTheTipUntilThePointerMovesToAnotherButton) {
  Load();
  Hover({540, 1200});
  Vector2 wheel = CentreOf(kWheel);
  Hover(wheel);
  engine.Advance(0.4);
  ASSERT_EQ(PillText(), "Lucky wheel");
  InputSystem& in = InputSystem::Of(engine);
  in.PushPress(0, wheel);
  engine.RunFrames(1);
  EXPECT_EQ(PillText(), "") << "a press hides it";
  in.PushRelease(0);
  engine.Advance(1.0);
  EXPECT_EQ(PillText(), "") << "released, the pointer still rests on the pressed button";
  Hover(CentreOf(kBoost));
  engine.Advance(0.4);
  EXPECT_EQ(PillText(), "Boost production");
}

TEST_F(HudTooltipsTest, AFingerThatNeverMovedAMouseNeverRaisesATip) {
  Load();
  // A phone: touches only, resting on a button far longer than the delay.
  InputSystem& in = InputSystem::Of(engine);
  in.PushPress(0, CentreOf(kBoost));
  engine.Advance(2.0);
  in.PushRelease(0);
  engine.Advance(2.0);
  EXPECT_EQ(Tips().ShownTerm(), "");
  EXPECT_EQ(Tips().Pill(), nullptr) << "the pill is never even made";
}

TEST_F(HudTooltipsTest, EveryTipNamesAButtonOfTheSceneAndATermOfEveryLanguage) {
  ASSERT_EQ(Localization::Languages().size(), 11u);
  for (const char* scene : {"MyGame", "MyPlanet"}) {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow(scene));
    auto* tips = SceneManager::Find("HudTooltips")->GetComponent<HudTooltips>();
    ASSERT_NE(tips, nullptr) << scene;
    EXPECT_GE(tips->tips.size(), 10u) << scene;
    for (const HudTip& t : tips->tips) {
      ASSERT_TRUE(t.button) << scene << ": " << t.term;
      EXPECT_NE(t.button->GetComponent<Button>(), nullptr) << t.button->Path();
      for (const std::string& language : Localization::Languages()) {
        std::string text = Localization::Translate(t.term, language);
        EXPECT_FALSE(text.empty() || text == t.term) << t.term << " in " << language;
      }
    }
  }
}

}  // namespace
}  // namespace vel::test
