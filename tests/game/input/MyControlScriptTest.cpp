// Tap to earn in the real main scene: what a tap pays, the pop where the finger met the tap
// plane, the haptic tick, and taps on the upgrade list that pay nothing.
#include <gtest/gtest.h>

#include <climits>

#include "engine/input/InputSystem.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/effects/ITapEffects.h"
#include "game/input/MyControlScript.h"
#include "platform/camera.h"
#include "platform/time.h"

namespace vel::test {
namespace {

class PopProbe : public Component, public ITapEffects {
  VEL_COMPONENT(PopProbe)
 public:
  std::vector<std::pair<Vector3, int>> pops;
  void PlayTouchPop(Vector3 at, int num) override { pops.emplace_back(at, num); }
};
VEL_REGISTER_COMPONENT(PopProbe, [](auto&) {});

TEST(MyControlScriptTest, ATapPaysHalfASecondOfProduction) {
  struct Case {
    int production;
    float multi;
    int pays;
  } cases[] = {
      {0, 1, 1},
      {1, 1, 1},
      {3, 1, 1},
      {4, 1, 2},
      {7, 1, 3},
      {4, 3, 6},
      {7, 3.4f, 9},
      {4, 2.9f, 2},
      {INT_MAX, 3, 2147483646},  // three times half the range would overflow
  };
  for (const Case& c : cases)
    EXPECT_EQ(MyControlScript::TapValue(c.production, c.multi), c.pays)
        << c.production << " a second at x" << c.multi;
}

class TapTest : public MyGameTest {
 protected:
  void LoadAt(int production) {
    StoreRecord(1, 0, 0, {{production}});  // the Sun's production is its grade
    Load();
    pops = services->GetNode()->AddComponent<PopProbe>();
    Services::Provide<ITapEffects>(*pops);  // ahead of the scene's own VfxHelper
    Time::SetTimeScale(0);                  // production stands still; taps do not
  }
  int Tap(Vector2 at) {
    int before = Manager().nowAllPlanetData.atomNum;
    InputSystem::Of(engine).PushPress(0, at);
    InputSystem::Of(engine).PushRelease(0);
    engine.RunFrames(3);
    return Manager().nowAllPlanetData.atomNum - before;
  }
  PopProbe* pops = nullptr;
};

TEST_F(TapTest, TapOnThePlayAreaPaysWithPopAndTick) {
  LoadAt(4);
  EXPECT_EQ(Tap({540, 1500}), 2);
  ASSERT_EQ(pops->pops.size(), 1u);
  EXPECT_EQ(pops->pops[0].second, 2);
  Camera* cam = Camera::Main();
  Vector3 local = cam->GetNode()->InverseTransformPoint(pops->pops[0].first);
  EXPECT_NEAR(local.z, 5.0f, 1e-3f) << "on the tap plane in front of the camera";
  EXPECT_EQ(services->ticks, std::vector<ImpactFeedback>{ImpactFeedback::Light});

  Manager().moneyBonusMulti = 3.4f;
  EXPECT_EQ(Tap({300, 1200}), 6) << "three times during a boost";
  EXPECT_EQ(canvas->atomText, Manager().nowAllPlanetData.atomNum) << "through AddAtom";
}

TEST_F(TapTest, TapsOnTheUpgradeListPayNothing) {
  LoadAt(4);
  EXPECT_EQ(Tap({540, 300}), 0);
  EXPECT_TRUE(pops->pops.empty());
  EXPECT_TRUE(services->ticks.empty());
}

TEST_F(TapTest, AMissedTapPlaneStillPaysWithThePopAtTheOrigin) {
  LoadAt(7);
  SceneManager::Find("MainCamera/TapPlane")->SetActive(false);
  EXPECT_EQ(Tap({540, 1500}), 3);
  ASSERT_EQ(pops->pops.size(), 1u);
  EXPECT_EQ(pops->pops[0].first, Vector3::Zero());
}

}  // namespace
}  // namespace vel::test
