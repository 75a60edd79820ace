// Tap pops and floating amounts from the per-template pool, and the collect effect's flight and
// its once-only callback, on the real effect templates.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/effects/CollectEffectScript.h"
#include "game/effects/ObjectPools.h"
#include "game/effects/VfxHelper.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace vel::test {
namespace {

// A small scene built by hand: a camera to carry the pops, the helper that plays them and a canvas
// for the collect view. The tests reach the pooled copies through the camera, because that is
// where the helper parents them.
class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() {
    Node* cam = Node::Create("MainCamera");
    cam->tag = "MainCamera";
    cam->SetPosition({0, 0, -20});
    cam->AddComponent<Camera>();
    vfx = Node::Create("VfxHelper")->AddComponent<VfxHelper>();
    canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // One frame lets the components start before a test uses them.
    engine.RunFrames(1);
  }
  // The pooled copies under the camera: pops have particles, texts a TextMesh.
  std::vector<Node*> Under(bool texts) {
    std::vector<Node*> out;
    Node* cam = Camera::Main()->GetNode();
    for (int i = 0; i < cam->ChildCount(); ++i) {
      Node* n = cam->Child(i);
      // Destroyed nodes can still be listed as children until the frame ends, so they are skipped.
      // The comparison keeps a node when having a TextMesh agrees with `texts`.
      if (!n->IsDestroyed() && (n->GetComponent<TextMesh>() != nullptr) == texts) out.push_back(n);
    }
    return out;
  }
  // Declared first so that the engine exists before the constructor body creates nodes and
  // outlives the plain pointers below, which own nothing.
  Engine engine{Engine::Options{}, nullptr, nullptr};
  VfxHelper* vfx = nullptr;
  Node* canvas = nullptr;
};

TEST_F(EffectsTest, TapsMakeTwoPairsAndALaterTapReusesTheFirstWithoutDrift) {
  vfx->PlayTouchPop({1, 2, 5}, 10);
  Node* firstText = Under(true).at(0);
  Node* firstPop = Under(false).at(0);
  engine.Advance(0.5);
  // The first pair is still in use after half a second, so this tap needs a second pair.
  vfx->PlayTouchPop({-1, 0, 5}, 20);
  EXPECT_EQ(Under(true).size(), 2u);
  EXPECT_EQ(Under(false).size(), 2u);
  EXPECT_FALSE(firstText->ActiveSelf() && firstText->LocalPosition().y < 0.5f)
      << "the first text has risen";

  engine.Advance(0.7);  // 1.2 s after the first tap: the first pair is back in the pool
  EXPECT_FALSE(firstText->ActiveSelf());
  EXPECT_FALSE(firstPop->ActiveSelf());
  // The second pair is only 0.7 s old and still out, so this tap can only be served by the first
  // pair or by new copies.
  vfx->PlayTouchPop({3, -2, 5}, 30);
  EXPECT_EQ(Under(true).size(), 2u) << "no new copies";
  EXPECT_TRUE(firstText->ActiveSelf());
  EXPECT_TRUE(firstPop->ActiveSelf());
  EXPECT_EQ(firstText->GetComponent<TextMesh>()->text,
            "+30 ");  // the units suffix of level 0 is a space
  Node* cam = Camera::Main()->GetNode();
  // The texts are children of the camera, so the tap point is converted to camera space before it
  // is compared with a local position.
  Vector3 start = cam->InverseTransformPoint({3, -2, 5});
  Vector3 at = firstText->LocalPosition();
  EXPECT_NEAR(at.y, start.y, 1e-4f);
  // The text may start up to 0.1 to either side of the tap. The extra 0.0001 allows for float
  // rounding.
  EXPECT_NEAR(at.x, start.x, 0.1001f);
  // Just under a second, so the text is near the end of its rise but has not gone back to the
  // pool.
  engine.Advance(0.98);
  // Exactly its own rise: the previous use's tween did not come along.
  EXPECT_NEAR(firstText->LocalPosition().y - start.y, 0.55f, 0.01f);
  // Measured on a reused copy, so a scale applied again on every use would show up here.
  EXPECT_NEAR(firstPop->LossyScale().x, 0.5f, 1e-5f);
}

TEST_F(EffectsTest, PopsAndTextsKeepTheirOwnListsAndATeardownStartsFresh) {
  vfx->PlayTouchPop({0, 0, 5}, 1);
  // Long enough for both copies to return to the pool, where each is filed under the root of its
  // own template.
  engine.Advance(1.1);
  auto pop = Resources::LoadTemplate("Prefabs/Effects/TouchPop");
  auto text = Resources::LoadTemplate("Prefabs/Effects/MoneyText");
  EXPECT_EQ(ObjectPools::GetInstance().CountInactive2(pop->Root()), 1);
  EXPECT_EQ(ObjectPools::GetInstance().CountInactive2(text->Root()), 1);
  Node* back = ObjectPools::GetInstance().SwpanObject2(text->Root(), {}, {});
  EXPECT_NE(back->GetComponent<TextMesh>(), nullptr) << "a text comes back as a text";
  ObjectPools::GetInstance().DestoryObject2(back);

  Ref<Node> old = Under(true).at(0);
  // The pool is reached through a single shared instance, so copies could outlast the scene's
  // helper. Destroying the helper has to empty it, or the next request would get a copy from the
  // old scene.
  Destroy(vfx->GetNode());
  engine.RunFrames(1);
  Node* fresh = ObjectPools::GetInstance().SwpanObject2(text->Root(), {}, {});
  EXPECT_NE(fresh, old.Get());
  EXPECT_EQ(ObjectPools::GetInstance().CountInactive2(text->Root()), 0);
}

TEST_F(EffectsTest, ACopyWithoutANumberForANameIsDestroyedNotFiled) {
  // Pooled copies carry a number as their name, which tells the pool which list they belong to.
  // "Sparkle" gives no such number.
  Node* stray = Node::Create("Sparkle");
  LogCapture log;
  ObjectPools::GetInstance().DestoryObject2(stray);
  EXPECT_TRUE(stray->IsDestroyed());
  EXPECT_TRUE(log.Contains("'Sparkle' is not a pooled copy"));
}

TEST(VfxHelperTest, TheAmountIsAPlusAndTheBigMoneyForm) {
  Engine engine{Engine::Options{}, nullptr, nullptr};
  EXPECT_EQ(VfxHelper::AmountText(1234567), "+1.23M");
  // The trailing space is the suffix of an amount too small for a unit letter.
  EXPECT_EQ(VfxHelper::AmountText(5), "+5 ");
}

TEST_F(EffectsTest, DiamondsFlyToTheirCounterAndCallBackOnceAfterASecond) {
  int paid = 0;
  float paidAt = -1;
  CollectEffectScript::Play("Views/Main/CollectEffectView", canvas, ICollectEffect::kDiamonds, [&] {
    ++paid;
    paidAt = Time::GameTime();
  });
  float started = Time::GameTime();
  Ref<Node> view = canvas->Find("CollectEffectView");
  ASSERT_TRUE(view);
  auto* effect = view->GetComponent<CollectEffectScript>();
  // If this second start were accepted, its 100 would appear in `paid` and the count of 1 below
  // would fail.
  effect->StartCollectEffect(ICollectEffect::kDiamonds, [&] { paid += 100; });  // ignored
  // Just short of the one second the effect takes: the icons have almost arrived, and the view
  // still exists to be inspected.
  engine.Advance(0.95);
  ASSERT_EQ(effect->coinGoList.size(), static_cast<size_t>(effect->coinCount));
  Vector3 target = effect->endPointTrans2->Position();
  Node* icon = effect->coinGoList[0].Get();
  EXPECT_NEAR((icon->Position() - target).Magnitude(), 0.0f, 0.5f);
  // The icons are copies of a text template, and for diamonds their text is replaced by another
  // one.
  EXPECT_NE(icon->GetComponent<Text>()->text, effect->coinTemplate->GetComponent<Text>()->text);
  // 0.95 + 0.2 goes past the one-second mark, so the callback has run and the view is gone.
  engine.Advance(0.2);
  EXPECT_EQ(paid, 1);
  EXPECT_NEAR(paidAt - started, 1.0f, 0.05f);
  EXPECT_FALSE(view) << "the view removed itself";
}

TEST_F(EffectsTest, ARewardIsPaidOnceWhenTheViewGoesEarlyOrCannotBeLoaded) {
  int paid = 0;
  CollectEffectScript::Play("Views/Main/CollectEffectView", canvas, ICollectEffect::kCoins,
                            [&] { ++paid; });
  engine.Advance(0.5);
  Destroy(canvas->Find("CollectEffectView"));  // as a scene change does
  // No frame has run since the Destroy, so the payment is made as the view goes down, half a
  // second before it was due.
  EXPECT_EQ(paid, 1);
  // Passes the moment at which the flight would have ended, to show that it does not pay again.
  engine.Advance(1);
  EXPECT_EQ(paid, 1);

  LogCapture log;
  CollectEffectScript::Play("Views/Main/NoSuchView", canvas, ICollectEffect::kCoins,
                            [&] { ++paid; });
  // With no view to fly in, Play runs the callback before it returns.
  EXPECT_EQ(paid, 2);
}

}  // namespace
}  // namespace vel::test
