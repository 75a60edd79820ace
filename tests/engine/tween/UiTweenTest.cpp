// Widget tweens: colour and alpha of images and texts, image fill, typed text.
#include <gtest/gtest.h>

#include "platform/tools.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

struct UiTweenTest : ::testing::Test {
  Engine engine{TestOptions(), nullptr, nullptr};
};

TEST_F(UiTweenTest, TipFadesInHoldsAndFadesOut) {
  // A layer tip: 1 s to yellow, then, after a 2 s delay, 1 s back to transparent.
  Node* node = Node::Create("DoneLayerText");
  auto* tip = node->AddComponent<Text>();
  tip->color = Color::Clear();
  Color yellow = ColorTools::HexToColor("FFF100");
  Tween::Tint(tip, yellow, 1.0f);
  Tween::Tint(tip, Color::Clear(), 1.0f).SetDelay(2.0f).OnComplete([node] {
    node->SetActive(false);
  });
  engine.Advance(0.5);
  EXPECT_GT(tip->color.a, 0.5f);  // OutQuad: three quarters there
  EXPECT_LT(tip->color.a, 1.0f);
  engine.Advance(0.5);
  EXPECT_EQ(tip->color, yellow);
  engine.Advance(1.0);
  EXPECT_EQ(tip->color, yellow) << "held until the second tween starts";
  EXPECT_TRUE(node->ActiveSelf());
  engine.Advance(1.0);
  EXPECT_EQ(tip->color, Color::Clear());
  EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(UiTweenTest, FadeTouchesOnlyAlphaAndFillMovesTheBar) {
  auto* image = Node::Create("Bar")->AddComponent<Image>();
  image->color = {1, 0.5f, 0.25f, 0.2f};
  image->fillAmount = 0.3f;
  Tween::Fade(image, 0.6667f, 0.5f);
  Tween::Fill(image, 0.2f, 0.5f).SetRelative();
  engine.Advance(0.5);
  EXPECT_EQ(image->color, Color(1, 0.5f, 0.25f, 0.6667f));
  EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
  // A destroyed widget ends its tween without harm.
  Tween t = Tween::Fill(image, 1.0f, 1.0f);
  Destroy(image);
  engine.Advance(1.0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(UiTweenTest, TypedTextKeepsStyleTagsWholeAndCountsCharacters) {
  auto* text = Node::Create("YearsText")->AddComponent<Text>();
  text->text = "old";
  // 9 characters in 0.9 s: one every 0.1 s; asked at the middle of each step.
  Tween::Type(text, "Hi <color=#FF0000>there</color>!", 0.9f).SetEase(Ease::Linear);
  engine.RunFrames(2);
  EXPECT_EQ(text->text, "");
  engine.Advance(0.32);  // 0.36 s: three characters, and the tag that follows them
  EXPECT_EQ(text->text, "Hi <color=#FF0000>");
  engine.Advance(0.46);  // 0.82 s: eight, with the closing tag
  EXPECT_EQ(text->text, "Hi <color=#FF0000>there</color>");
  engine.Advance(0.1);
  EXPECT_EQ(text->text, "Hi <color=#FF0000>there</color>!");

  Tween::Type(text, "升级<i>!", 0.6f, true).SetEase(Ease::Linear);
  engine.Advance(0.24);  // 0.24 of 0.6 s: 2 of 6 characters (an unknown tag is text)
  EXPECT_EQ(text->text, "升级");
  engine.Advance(0.36);
  EXPECT_EQ(text->text, "升级<i>!");

  Tween::Type(text, "<b>ab</b>", 0.5f, false).SetEase(Ease::Linear);
  engine.Advance(0.12);  // without rich text the tags are typed too: 2 of 9
  EXPECT_EQ(text->text, "<b");
}

}  // namespace
}  // namespace vel::test
