// The loading screen on the virtual clock: the tip, the eased bar, the half-second wait before
// the galaxy map opens, and a load that never gets ready.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/startup/AsyncLoadScene.h"
#include "platform/device.h"
#include "platform/localization.h"

namespace vel {
namespace {

class AsyncLoadSceneTest : public ::testing::Test {
 protected:
  explicit AsyncLoadSceneTest(int asyncLoadFrames = 10) {
    Engine::Options o;
    o.asyncLoadFrames = asyncLoadFrames;
    engine = std::make_unique<Engine>(o, nullptr, nullptr);
  }
  // A loading panel with a bar and a tip line, as a scene would hold it.
  AsyncLoadScene* MakeScreen() {
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Node* panel = Node::Create("LoadUI", canvas);
    panel->SetActive(false);
    Node* bar = Node::Create("Bar", panel);
    bar->AddComponent<RectTransform>();
    Image* fill = bar->AddComponent<Image>();
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    Node* tip = Node::Create("Tip", panel);
    tip->AddComponent<RectTransform>();
    Text* text = tip->AddComponent<Text>();
    AsyncLoadScene* screen = Node::Create("Loader")->AddComponent<AsyncLoadScene>();
    screen->loadUI = panel;
    screen->loadProgress = fill;
    screen->loadText = text;
    return screen;
  }
  std::unique_ptr<Engine> engine;
};

TEST_F(AsyncLoadSceneTest, BarEasesToFullAndTheMapOpensHalfASecondLater) {
  AsyncLoadScene* screen = MakeScreen();
  Image* bar = screen->loadProgress;
  engine->RunFrames(1);
  EXPECT_TRUE(screen->loadUI->ActiveSelf());
  ASSERT_TRUE(screen->isLoading);
  float lastFill = 0;
  int frames = 1;
  while (screen->isLoading && frames < 500) {
    engine->RunFrames(1);
    ++frames;
    ASSERT_GE(bar->fillAmount, lastFill) << "the bar never goes back";
    ASSERT_LE(bar->fillAmount, 1.0f);
    lastFill = bar->fillAmount;
  }
  ASSERT_FALSE(screen->isLoading) << "the bar reached 100 %";
  EXPECT_EQ(screen->loadingValue, 1.0f);
  // The snap to full does not redraw the bar: it shows the last eased value.
  EXPECT_LT(bar->fillAmount, 1.0f);
  EXPECT_GT(bar->fillAmount, 0.99f);
  // Easing at 4 x 20 ms per frame from a target of 1 takes about fifty frames.
  EXPECT_GT(frames, 40);
  EXPECT_LT(frames, 70);
  engine->RunFrames(24);  // 0.48 s
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");
  engine->RunFrames(3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyGalaxy");
}

class StalledLoadTest : public AsyncLoadSceneTest {
 protected:
  StalledLoadTest() : AsyncLoadSceneTest(2000) {}  // 0.9 only after 40 s
};

TEST_F(StalledLoadTest, BarSettlesAtTheRealProgressAndNothingOpens) {
  AsyncLoadScene* screen = MakeScreen();
  engine->Advance(20);
  EXPECT_TRUE(screen->isLoading);
  float progress = screen->operation->Progress();
  EXPECT_GT(progress, 0.4f);
  EXPECT_LT(progress, 0.9f);
  // The bar follows a slowly rising target a little behind, never ahead of it.
  EXPECT_NEAR(screen->loadProgress->fillAmount, progress, 0.011f);
  EXPECT_LE(screen->loadProgress->fillAmount, progress);
  EXPECT_NEAR(screen->targetValue, progress, 0.001f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

TEST_F(AsyncLoadSceneTest, TipIsOneOfTheScienceTermsInTheCurrentLanguage) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Random::InitState(seed);
    AsyncLoadScene* screen = MakeScreen();
    screen->InitText();
    EXPECT_EQ(screen->strs.size(), 20u);
    bool found = false;
    for (int n = 0; n < AsyncLoadScene::kTipCount; ++n)
      found = found ||
              screen->loadText->text == Localization::Translate("science_" + std::to_string(n));
    EXPECT_TRUE(found) << "'" << screen->loadText->text << "' is no science tip";
    EXPECT_EQ(screen->loadText->alignment, Text::Alignment::MiddleCenter);
  }
  ASSERT_TRUE(Localization::SetLanguage("Arabic"));
  AsyncLoadScene* arabic = MakeScreen();
  arabic->InitText();
  EXPECT_EQ(arabic->loadText->alignment, Text::Alignment::MiddleRight);
}

TEST_F(AsyncLoadSceneTest, EveryScienceTipHasItsOwnTextInEveryLanguage) {
  for (int n = 0; n < AsyncLoadScene::kTipCount; ++n) {
    std::string term = "science_" + std::to_string(n);
    ASSERT_TRUE(Localization::HasTerm(term)) << term;
    std::string english = Localization::Translate(term, "English");
    for (const std::string& language : Localization::Languages()) {
      std::string text = Localization::Translate(term, language);
      EXPECT_NE(text, term) << term << " in " << language;
      if (language != "English") {
        EXPECT_NE(text, english) << term << " in " << language;
      }
    }
  }
  EXPECT_FALSE(Localization::HasTerm("science_21"));
}

}  // namespace
}  // namespace vel
