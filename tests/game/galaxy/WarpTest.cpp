// The warp effects on the real map scene and on small trees: the star field speeds up and
// stretches to its end values, flashes once 2.4 s into the warp (opaque, fading 0.2 a second)
// and hides the galaxy; the tunnel fades its colour and refraction in and out; the jump tells
// its children, runs its emitters at its speed and switches phases after the start delays. With
// reduced motion the flight has no white screen and no shake and reaches the main scene sooner.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/galaxy/GalaxySystemControl.h"
#include "game/galaxy/MyWarpDrive.h"
#include "game/galaxy/WarpJumpEffect.h"
#include "game/galaxy/WarpJumpTunnel.h"
#include "game/galaxy/WarpTunnelEffect.h"
#include "game/progress/Constants.h"
#include "game/settings/AccessibilitySettings.h"
#include "platform/render.h"
#include "support/TestSupport.h"

namespace vel {

// Counts how often its node is told "OnSpawned". The jump test hangs it on a grandchild of the
// jump's root, so a count of exactly 1 shows that the message travels down the whole tree and
// arrives once.
class SpawnProbe : public Component {
  VEL_COMPONENT(SpawnProbe)
 public:
  int spawned = 0;
  // The comparison adds 1 for "OnSpawned" and 0 for any other message, so unrelated messages leave
  // the count alone.
  void onMessage(std::string_view m) override { spawned += m == "OnSpawned"; }
};
VEL_REGISTER_COMPONENT(SpawnProbe, nullptr);

namespace {

class WarpTest : public ::testing::Test {
 protected:
  WarpTest() : engine(Engine::Options{}, nullptr, nullptr) {}
  Engine engine;
};

// Small trees on an empty scene of the test content.
class WarpPartsTest : public ::testing::Test {
 protected:
  WarpPartsTest() : engine(test::TestOptions(), nullptr, nullptr) {
    engine.Scenes().LoadSceneNow("Plain");
  }
  Engine engine;
};

TEST_F(WarpTest, TheMapFlightWarpsFlashesOnceAndHidesTheGalaxy) {
  Constants::NoFirstPlay();
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGalaxy"));
  engine.RunFrames(2);
  auto* control = SceneManager::Find("MainContainer")->GetComponent<GalaxySystemControl>();
  // Taken before the flight, so the same node can still be asked for its state after the flash has
  // hidden it.
  Node* galaxy = SceneManager::Find("Galaxy");
  control->LoadScene("MyGame", 1);
  auto* warp = SceneManager::Find("MainCamera/ChongDong/StarField")->GetComponent<MyWarpDrive>();
  ASSERT_NE(warp, nullptr);
  engine.RunFrames(1);
  EXPECT_TRUE(warp->atWarp) << "showing the tunnel starts the warp";
  engine.Advance(0.3);
  EXPECT_FALSE(warp->finishedWarping);
  EXPECT_GT(warp->StreakLength(), warp->starStartLength);
  // The steps bracket the flash. After 0.3 + 2.2 = 2.5 s it has not come and at 2.7 s it has,
  // because the 2.4 s run from the start of the sound and not from the moment the tunnel is shown.
  engine.Advance(2.2);
  EXPECT_EQ(warp->screenFlash, 0) << "not yet 2.4 s into the sound";
  EXPECT_TRUE(galaxy->ActiveSelf());
  engine.Advance(0.2);
  EXPECT_EQ(warp->screenFlash, 1);
  EXPECT_FALSE(galaxy->ActiveSelf()) << "the flash hides the galaxy";
  // The flash began at most 0.2 s ago and loses 0.2 a second, so no more than about 0.04 of its
  // opacity can be gone.
  EXPECT_GT(warp->FlashAlpha(), 0.9f);
  // 2.5 s of fading takes off 0.5. The tolerance of 0.03 covers up to 0.15 s of fading that had
  // already passed before this step.
  engine.Advance(2.5);
  EXPECT_NEAR(warp->FlashAlpha(), 0.5f, 0.03f) << "fading 0.2 a second";
  // 2.5 + 2.6 = 5.1 s of fading would take off 1.02, so an alpha of exactly 0 also shows that it
  // stops at zero and does not go negative.
  engine.Advance(2.6);
  EXPECT_EQ(warp->screenFlash, 0);
  EXPECT_EQ(warp->FlashAlpha(), 0.0f);
  EXPECT_GE(warp->StreakLength(), warp->starEndLength);
}

TEST_F(WarpPartsTest, TunnelFadesItsColourAndRefractionInAndOut) {
  Node* n = Node::Create("Tunnel");
  auto* r = n->AddComponent<MeshRenderer>();
  r->sharedMaterial = std::make_shared<Material>("Refraction", BlendMode::Additive);
  auto* tunnel = n->AddComponent<WarpTunnelEffect>();
  tunnel->durationColor = {0.5f, 0.5f, 1, 1};
  tunnel->StartWarpTunnel(1.0f);
  EXPECT_EQ(tunnel->CurrentColor(), tunnel->startColor);
  // Halfway through the fade the value only has to lie strictly between its ends, which rules out
  // a jump but does not demand a linear curve.
  engine.Advance(0.5);
  EXPECT_GT(tunnel->CurrentRefraction(), 0.0f);
  EXPECT_LT(tunnel->CurrentRefraction(), tunnel->durationRefractionFactor);
  // 0.5 + 0.6 = 1.1 s is past the 1 s fade, so a value that ran on beyond its end would show here.
  engine.Advance(0.6);
  EXPECT_NEAR(tunnel->CurrentRefraction(), tunnel->durationRefractionFactor, 1e-3f);
  EXPECT_NEAR(tunnel->CurrentColor().b, 1.0f, 0.02f);
  tunnel->EndWarpTunnel(1.0f);
  // No time has passed since the fade out was asked for, so it must begin from the full value
  // without a jump.
  EXPECT_NEAR(tunnel->CurrentRefraction(), tunnel->durationRefractionFactor, 1e-6f);
  engine.Advance(1.1);
  EXPECT_NEAR(tunnel->CurrentRefraction(), 0.0f, 1e-3f);
  EXPECT_NEAR(tunnel->CurrentColor().a, tunnel->startColor.a, 0.02f);
}

TEST_F(WarpPartsTest, JumpTellsItsChildrenAndSwitchesPhasesAfterTheDelaysAtItsSpeed) {
  Node* root = Node::Create("Jump");
  Node* rings = Node::Create("Rings", root);
  Node* moving = Node::Create("Moving", root);
  Node* tube = Node::Create("Tube", moving);
  auto* probe = tube->AddComponent<SpawnProbe>();
  auto* ringPs = rings->AddComponent<ParticleSystem>();
  auto* movePs = moving->AddComponent<ParticleSystem>();
  // Both delays are set before Init and count in the emitters' own time. At speed 2 the rings
  // start after 0.5 / 2 = 0.25 s and the move follows (1.5 - 0.5) / 2 = 0.5 s later, at 0.75 s.
  ringPs->startDelay = 0.5f;
  movePs->startDelay = 1.5f;
  auto* tunnel = tube->AddComponent<WarpJumpTunnel>();
  auto* jump = root->AddComponent<WarpJumpEffect>();
  jump->warpRings = ringPs;
  jump->warpMoveing = movePs;
  Node* ship = Node::Create("Ship");
  // No frame runs between this call and the four checks after it, so Init itself must send the
  // message, pass on the speed and place the moving part.
  jump->Init(ship, 2.0f);
  EXPECT_EQ(probe->spawned, 1);
  EXPECT_EQ(ringPs->simulationSpeed, 2.0f);
  EXPECT_EQ(tunnel->speed, 2.0f);
  EXPECT_EQ(moving->LocalPosition(), jump->ShipJumpStartPoint);
  engine.Advance(0.2);
  EXPECT_FALSE(jump->isRings) << "the rings wait 0.5 s / speed 2";
  engine.Advance(0.1);
  EXPECT_TRUE(jump->isRings);
  engine.Advance(0.5);
  EXPECT_FALSE(jump->isRings);
  EXPECT_TRUE(jump->isWarping) << "then the move after (1.5 - 0.5) s / 2";
  Vector3 before = moving->LocalPosition();
  engine.Advance(0.5);
  EXPECT_GT(moving->LocalPosition().z, before.z);
  // The ship is a root node of its own and not a child of Moving, so equal positions mean that the
  // jump carries it along.
  EXPECT_EQ(ship->Position(), moving->Position()) << "the carried object follows";
  // isRings had already gone back to false, so only this message can have set it again.
  SendMessage(root, "OnRingsScale");
  EXPECT_TRUE(jump->isRings) << "an animation event switches the phase";
}

TEST_F(WarpTest, ReducedMotionFliesWithoutTheFlashOrTheShakeAndArrivesSooner) {
  double arrived[2] = {0, 0};
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    Constants::NoFirstPlay();
    AccessibilitySettings::SetReducedMotion(reduced);
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGalaxy"));
    engine.RunFrames(2);
    SceneManager::Find("MainContainer")
        ->GetComponent<GalaxySystemControl>()
        ->LoadScene("MyGame", 1);
    // These are Refs because the loop outlives the galaxy scene: once the nodes are destroyed they
    // test false, where a plain pointer would dangle.
    Ref<MyWarpDrive> warp =
        SceneManager::Find("MainCamera/ChongDong/StarField")->GetComponent<MyWarpDrive>();
    Ref<Node> galaxy = SceneManager::Find("Galaxy");
    ASSERT_TRUE(warp && warp->cameraShake);
    float flash = 0;
    bool shook = false, galaxyHidden = false;
    double t = 0;
    // The 20 s limit ends a flight that never arrives, and the scene check after the loop then
    // reports it.
    while (SceneManager::ActiveSceneName() == "MyGalaxy" && t < 20) {
      engine.Advance(0.05);
      t += 0.05;
      if (!warp) continue;
      flash = std::max(flash, warp->FlashAlpha());
      shook = shook || warp->cameraShake->IsPlaying();
      galaxyHidden = galaxyHidden || (galaxy && !galaxy->ActiveSelf());
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MyGame");
    EXPECT_TRUE(galaxyHidden) << "the warp's moment comes either way";
    if (reduced) {
      EXPECT_EQ(flash, 0.0f) << "no full-screen flash";
      EXPECT_FALSE(shook) << "no camera shake";
    } else {
      EXPECT_GT(flash, 0.9f);
      EXPECT_TRUE(shook);
    }
    arrived[reduced ? 1 : 0] = t;
  }
  EXPECT_LT(arrived[1], arrived[0] - 2)
      << "the tunnel is shorter: " << arrived[1] << " s against " << arrived[0] << " s";
}

}  // namespace
}  // namespace vel
