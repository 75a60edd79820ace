// The main screen in the real main scene: tap pay, the level-up flow and its pop-up, the
// selector, the telescope, the layer tip, rewards paid exactly once, the buff timers across
// scene changes, the bonus bar's pacing and the developer buttons.
#include <gtest/gtest.h>

#include "game/economy/EconomyTestSupport.h"
#include "game/economy/LevelUpView.h"
#include "game/economy/MainCanvasController.h"
#include "game/effects/ICollectEffect.h"
#include "game/orbits/CelestialOrbit.h"
#include "game/progress/Constants.h"
#include "game/rewards/MyAchievementHelper.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace vel::test {

// A collect effect that holds on to its callback until the test lets the icons arrive.
class EffectProbe : public Component, public ICollectEffect {
  // Stores the payout instead of running it, so a test decides when the coins land and can run the
  // payout twice or after the view is gone.
  VEL_COMPONENT(EffectProbe)
 public:
  // Stays -1 until StartCollectEffect runs, so a test can tell which effect type the screen asked
  // for.
  int type = -1;
  std::function<void()> arrive;
  void StartCollectEffect(int t, std::function<void()> onCollected) override {
    type = t;
    arrive = std::move(onCollected);
  }
};
VEL_REGISTER_COMPONENT(EffectProbe, nullptr);

namespace {

class MainCanvasControllerTest : public MyGameTest {
 protected:
  // Rewards here are checked as paid at once: the collect view flies nothing (a view without a
  // CollectEffectScript pays its callback at once). TheGamesCollectViewPaysWhenItsCoinsArrive
  // checks the game's own view.
  MainCanvasControllerTest() {
    // Has to be set before Load, which otherwise replaces the MainCanvasController with a
    // CanvasProbe and leaves Screen() nothing to dereference.
    realScreen = true;
    // The id is kept so that a test needing another collect view can remove this generator before
    // it loads the scene or registers its own.
    instantCollect = Resources::RegisterGenerator(
        MainCanvasController::kCollectEffectView, AssetKind::Template, [](const std::string& path) {
          return std::make_shared<NodeTemplate>(path, std::make_unique<Node>("CollectEffectView"));
        });
  }
  // Undoes the constructor's registration. Tests that bring another view have already removed it,
  // so the same id can arrive here a second time.
  ~MainCanvasControllerTest() override { Resources::RemoveGenerator(instantCollect); }
  int instantCollect = 0;
  // Looked up on every call because Load and Reload replace the scene, so a reference kept across
  // either would belong to the old one.
  MainCanvasController& Screen() {
    return *SceneManager::Find("Canvas")->GetComponent<MainCanvasController>();
  }
  // Reads the live record. The saved text can lag behind it; use Stored() to check what was
  // written.
  int Wallet() { return Manager().nowAllPlanetData.atomNum; }
  // A missing node or Text yields a marker holding the path. The failure message then names the
  // path, and a check for an empty string cannot pass on a node that isn't there.
  static std::string TextOf(const char* path) {
    Node* n = SceneManager::Find(path);
    return n && n->GetComponent<Text>() ? n->GetComponent<Text>()->text
                                        : "<missing " + std::string(path) + ">";
  }
  // Visibility is judged by lookup alone: a node counts as shown when SceneManager::Find returns
  // it.
  static bool Shown(const char* path) { return SceneManager::Find(path) != nullptr; }
  // Reloads the scene as a player leaving and coming back would.
  void Reload() {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGame"));
    services = Node::Create("Services")->AddComponent<ServicesProbe>();
    engine.RunFrames(1);
  }
  static constexpr const char* kBoostTime = "Canvas/MainView/BoostBtn/TimeText";
  static constexpr const char* kHandTime = "Canvas/MainView/TouchHand/TimeText";
};

TEST_F(MainCanvasControllerTest, AutomaticTapPaysHalfASecondTripledDuringABoost) {
  // The expected pay is half the production, truncated, but at least 1: production 1 pays 1 and
  // production 3 pays 1. With a 3.4 multiplier, half of 4 still pays 6, not the 7 that rounding
  // 6.8 up would give.
  struct Case {
    int production;
    float multi;
    int pays;
  } cases[] = {{1, 1, 1}, {3, 1, 1}, {4, 1, 2}, {4, 3, 6}, {4, 3.4f, 6}};
  for (const Case& c : cases) {
    // At money level 0 in galaxy 1 the Sun's grade equals its production per second, so the wanted
    // production is stored as a grade.
    StoreRecord(1, 0, 0, {{c.production}});
    Load();
    Manager().moneyBonusMulti = c.multi;
    int before = Wallet();
    Screen().ClickTouchMoney(false);
    // No frame runs between the two wallet readings, so the difference is the tap alone without
    // any production.
    EXPECT_EQ(Wallet() - before, c.pays) << "production " << c.production << " x" << c.multi;
  }
}

TEST_F(MainCanvasControllerTest, ReadoutsShowTheWalletProductionAndDiamonds) {
  Constants::SetDiamondCount(42);
  StoreRecord(1, 0, 12345, {{2000}});
  Load();
  // 12345 is 12.345 thousand, shown rounded to two decimals. The first production payment comes
  // about a second into play, so the single frame Load runs leaves the wallet as stored.
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/Wallet/AtomText"), "12.35K");
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/ProductSpeedText"), "2000 /s");
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/DiamondBox/DiamondText"), "42");
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/LevelBox/LevelText"), "Lv.1");
  Screen().AddDiamond(8);
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/DiamondBox/DiamondText"), "50");
  EXPECT_EQ(Constants::GetDiamondCount(), 50);
}

TEST_F(MainCanvasControllerTest, EveryThirdLevelOpensTheLotteryWheel) {
  Load();
  for (int level : {1, 2, 3, 4, 6, 9}) {
    Manager().nowAllPlanetData.level = level;
    Screen().ClickLevelUpBtn();
    bool lottery = level % 3 == 0;
    Node* wheel = SceneManager::Find("Canvas/WheelSmallView");
    Node* view = SceneManager::Find("Canvas/LevelUpView");
    EXPECT_EQ(wheel != nullptr, lottery) << "level " << level;
    EXPECT_EQ(view != nullptr, !lottery) << "level " << level;
    Destroy(wheel ? wheel : view);
    // Lets the destroyed view go before the next level is tried; a leftover wheel or pop-up would
    // make the lookups above report the wrong one.
    engine.RunFrames(1);
  }
}

TEST_F(MainCanvasControllerTest, FullExperienceShowsTheButtonAndTheVideoPaysFiveTimes) {
  StoreRecord(1, 0, 0, {{1000}});
  Load();
  const char* button = "Canvas/MainView/TopBar/LevelBox/LevelUpBtn";
  EXPECT_FALSE(Shown(button));
  // 252 steps take 50.4 s, so 51 s leaves a little room for the last step to land.
  engine.Advance(51.0);  // level 1 needs 252 steps of 0.2 s
  ASSERT_TRUE(Shown(button));
  EXPECT_FALSE(Shown("Canvas/MainView/TopBar/LevelBox/LevelBar"));

  Screen().ClickLevelUpBtn();
  engine.RunFrames(1);
  // The plain reward is 180 seconds of production: 1000 a second gives 180000.
  EXPECT_EQ(TextOf("Canvas/LevelUpView/Panel/RewardBox/BonusNumText"), "+180K");
  EXPECT_EQ(TextOf("Canvas/LevelUpView/Panel/TitleText"), "Level up");
  auto* view = SceneManager::Find("Canvas/LevelUpView")->GetComponent<LevelUpView>();
  EXPECT_FALSE(view->adsBtn->interactable) << "no video is ready yet";
  services->videoReady = true;
  // The open pop-up has to notice the video by itself. Just over a second is allowed for that, as
  // the button need not change in the same frame.
  engine.Advance(1.1);
  ASSERT_TRUE(view->adsBtn->Press());
  engine.RunFrames(1);
  EXPECT_FALSE(Shown("Canvas/LevelUpView"));
  ASSERT_TRUE(services->pendingReward);
  int before = Wallet();
  services->pendingReward();
  EXPECT_EQ(Wallet() - before, 900000);
  EXPECT_EQ(Manager().nowAllPlanetData.level, 2);
  EXPECT_EQ(Manager().nowAllPlanetData.ex, 0);
  EXPECT_FALSE(Shown(button));
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/LevelBox/LevelText"), "Lv.2");

  // Closing pays the plain reward and levels up too.
  Screen().ClickLevelUpBtn();
  engine.RunFrames(1);
  before = Wallet();
  SceneManager::Find("Canvas/LevelUpView")->GetComponent<LevelUpView>()->ClickCloseBtn();
  // The same 180000 as at level 1: the reward follows production, which has not changed, and not
  // the level.
  EXPECT_EQ(Wallet() - before, 180000);
  EXPECT_EQ(Manager().nowAllPlanetData.level, 3);
}

TEST_F(MainCanvasControllerTest, SubscribersClaimFreeUntilTheDayAllowanceIsUsed) {
  StoreRecord(1, 0, 0, {{10}});
  Constants::BuySubsWeek();
  // Set before Load so that the pop-up opens with three of the five free claims left.
  Constants::SetTodayFreeRewardNum(3);
  Load();
  Screen().ClickLevelUpBtn();
  engine.RunFrames(1);
  auto* view = SceneManager::Find("Canvas/LevelUpView")->GetComponent<LevelUpView>();
  EXPECT_TRUE(view->adsBtn->interactable);
  EXPECT_EQ(TextOf("Canvas/LevelUpView/Panel/AdsBtn/FreeText"), "Free(3/5)");
  int before = Wallet();
  ASSERT_TRUE(view->adsBtn->Press());
  // 10 a second for 180 seconds is 1800, and five times that is 9000.
  EXPECT_EQ(Wallet() - before, 9000) << "a free claim pays like a watched video";
  EXPECT_EQ(Constants::GetTodayFreeRewardNum(), 2);
  EXPECT_FALSE(services->pendingReward) << "no video was asked for";

  // With none left the video button is back, waiting for a video.
  Constants::SetTodayFreeRewardNum(0);
  engine.RunFrames(1);
  // A single claim has raised the level to 2 at most, which is no multiple of three, so this opens
  // the level-up pop-up and not the lottery wheel.
  Screen().ClickLevelUpBtn();
  engine.RunFrames(1);
  // Fetched again because the earlier pointer belonged to the pop-up that the free claim closed.
  view = SceneManager::Find("Canvas/LevelUpView")->GetComponent<LevelUpView>();
  EXPECT_FALSE(Shown("Canvas/LevelUpView/Panel/AdsBtn/FreeText"));
  EXPECT_FALSE(view->adsBtn->interactable);
  services->videoReady = true;
  engine.Advance(1.1);
  EXPECT_TRUE(view->adsBtn->interactable);
}

TEST_F(MainCanvasControllerTest, SelectorSetsTheStepAndHighlightsTheChosenButton) {
  Load();
  struct Case {
    void (MainCanvasController::*click)();
    int step;
    const char* chosen;
  } cases[] = {{&MainCanvasController::Clickx10Btn, 10, "X10Btn"},
               {&MainCanvasController::ClickxMaxBtn, 100, "XMaxBtn"},
               {&MainCanvasController::Clickx1Btn, 1, "X1Btn"}};
  for (const Case& c : cases) {
    (Screen().*c.click)();
    EXPECT_EQ(Roster().panelIncreaseNum, c.step);
    for (const char* name : {"X1Btn", "X10Btn", "XMaxBtn"}) {
      Node* b = SceneManager::Find("Canvas/MainView/Selector")->Find(name);
      float alpha = b->Find("Label")->GetComponent<Text>()->color.a;
      // Comparing the two conditions checks both directions: the chosen label must be fully opaque
      // and the other two must not be.
      EXPECT_EQ(alpha == 1.0f, std::string(name) == c.chosen) << c.chosen << " chosen, " << name;
    }
  }
}

TEST_F(MainCanvasControllerTest, TheMaxButtonSaysX100AndPricesAndBuysAHundredPieces) {
  StoreRecord(1, 0, 6000, {{1}});
  Load();
  const char* kMax = "Canvas/MainView/Selector/XMaxBtn";
  EXPECT_EQ(TextOf("Canvas/MainView/Selector/XMaxBtn/Label"), "x100");
  EXPECT_EQ(Row(0)->upgradeText->text, "1 ") << "x1 first";
  // Pressed through the Button component rather than by calling ClickxMaxBtn, so the button's
  // wiring to the handler is tested as well.
  ASSERT_TRUE(SceneManager::Find(kMax)->GetComponent<Button>()->Press());
  // A hundred pieces from grade 1, priced from the two ends: (1 + 101) * 100 / 2.
  EXPECT_EQ(Row(0)->upgradeText->text, "5100 ") << "the row shows the price of 100 pieces";
  ASSERT_TRUE(Row(0)->mainBtn->Press());
  EXPECT_EQ(Planet(0).grade, 101);
  // The charge comes from the row's button. No frame runs after the press, so exactly 900 is left.
  EXPECT_EQ(Wallet(), 6000 - 5100);

  // The single-planet screen's Max button buys a hundred too, and says so.
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyPlanet"));
  EXPECT_EQ(TextOf("Canvas/MainView/Selector/XMaxBtn/Label"), "x100");
}

TEST_F(MainCanvasControllerTest, TelescopeHidesTheHudAndCyclesItsSpeed) {
  Load();
  Screen().ClickUniverseBtn();
  EXPECT_FALSE(Shown("Canvas/MainView"));
  EXPECT_FALSE(Shown("Canvas/BottomContainer"));
  ASSERT_TRUE(Shown("Canvas/TelescopeView"));
  // Only the telescope's camera draws, from far enough out that the outermost orbit is in view.
  std::vector<Camera*> cameras;
  Camera::AllCameras(cameras);
  // The main camera must drop out of the list while the telescope is open, and the telescope's
  // must drop out again on the way back.
  ASSERT_EQ(cameras.size(), 1u);
  EXPECT_NE(cameras[0]->GetNode()->name, "MainCamera");
  Node* outer = SceneManager::Find("MainContainer/Planets")->Find("Neptune");
  ASSERT_NE(outer, nullptr);
  // Five percent beyond the periapsis, so that the orbit has some margin inside the picture.
  float orbit = static_cast<float>(outer->GetComponent<CelestialOrbit>()->periapsis()) * 1.05f;
  for (Vector3 p :
       {Vector3{orbit, 0, 0}, Vector3{-orbit, 0, 0}, Vector3{0, 0, orbit}, Vector3{0, 0, -orbit}}) {
    Vector3 v = cameras[0]->WorldToViewportPoint(p);
    // Viewport coordinates from 0 to 1 are inside the picture. The z test is needed too, since a
    // point behind the camera can project into that same range.
    EXPECT_TRUE(v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)
        << "(" << p.x << ", " << p.z << ") at viewport (" << v.x << ", " << v.y << ", " << v.z
        << ")";
  }
  const char* speed = "Canvas/TelescopeView/SpeedBtn/SpeedText";
  EXPECT_EQ(TextOf(speed), "");
  for (const char* expected : {"X2", "X3", "", "X2"}) {
    Screen().ClickTelescopeSpeedBtn();
    EXPECT_EQ(TextOf(speed), expected);
  }
  Screen().ClickBackTelescopeBtn();
  EXPECT_TRUE(Shown("Canvas/MainView"));
  EXPECT_TRUE(Shown("Canvas/BottomContainer"));
  EXPECT_FALSE(Shown("Canvas/TelescopeView"));
  Camera::AllCameras(cameras);
  ASSERT_EQ(cameras.size(), 1u);
  EXPECT_EQ(cameras[0]->GetNode()->name, "MainCamera");
  // The telescope was closed at X2, so an empty text after reopening shows that the speed was
  // reset and not remembered.
  Screen().ClickUniverseBtn();
  EXPECT_EQ(TextOf(speed), "") << "the telescope opens at normal speed";
}

TEST_F(MainCanvasControllerTest, ASecondLayerTipIsNotHiddenByTheFirstOnesFade) {
  Load();
  const char* tip = "Canvas/MainView/DoneLayerText";
  Screen().ShowDoneLayerTip("Layer 2", false);
  engine.Advance(2.5);
  Screen().ShowDoneLayerTip("Layer 3", false);
  // This is 3.5 s after the first tip and 1 s after the second. If the first tip's timer were
  // still running, it would have hidden the shared text at 3 s.
  engine.Advance(1.0);  // the first tip's fade would have ended here
  ASSERT_TRUE(Shown(tip));
  EXPECT_EQ(TextOf(tip), "Layer 3");
  engine.Advance(2.2);
  EXPECT_FALSE(Shown(tip)) << "the second tip ends 3 s after it began";
}

TEST_F(MainCanvasControllerTest, TheGamesCollectViewPaysWhenItsCoinsArrive) {
  // Removes the fixture's empty view, so the game's own collect view is loaded and its coins
  // really have to fly.
  Resources::RemoveGenerator(instantCollect);
  StoreRecord(1, 0, 0, {{1}});
  Load();
  Manager().nowAllPlanetData.atomNum = 0;
  Screen().ShowCoinEffect(50);
  EXPECT_EQ(Wallet(), 0);
  // Long enough for the coins to land and for one production payment, but short of the second
  // payment at about 2 s.
  engine.Advance(1.2);
  EXPECT_EQ(Wallet(), 51) << "50 from the coins and 1 from a second of the Sun's production";
  EXPECT_EQ(SceneManager::Find("Canvas/CollectEffectView"), nullptr);
}

TEST_F(MainCanvasControllerTest, CoinRewardsArePaidExactlyOnce) {
  Resources::RemoveGenerator(instantCollect);  // this test brings its own view
  StoreRecord(1, 0, 0, {{1}});
  Load();
  Manager().nowAllPlanetData.atomNum = 0;

  // Expected totals run from 50 to 60 and then 65. The few frames in this test add up to far less
  // than a second, so production never pays in between.
  Manager().nowAllPlanetData.atomNum = 50;

  int gen = Resources::RegisterGenerator(
      MainCanvasController::kCollectEffectView, AssetKind::Template, [](const std::string& path) {
        auto root = std::make_unique<Node>("CollectEffectView");
        root->AddComponent<EffectProbe>();
        return std::make_shared<NodeTemplate>(path, std::move(root));
      });
  // Paid when the coins arrive, and not again.
  Screen().ShowCoinEffect(10);
  Node* first = SceneManager::Find("Canvas/CollectEffectView");
  ASSERT_NE(first, nullptr);
  auto* effect = first->GetComponent<EffectProbe>();
  EXPECT_EQ(effect->type, ICollectEffect::kCoins);
  EXPECT_EQ(Wallet(), 50) << "paid when the coins arrive";
  effect->arrive();
  // The repeated call must add nothing, and neither may destroying the view once it has paid.
  effect->arrive();
  EXPECT_EQ(Wallet(), 60);
  Destroy(first);
  engine.RunFrames(2);
  EXPECT_EQ(Wallet(), 60);

  // A view destroyed before its coins arrive pays then; a late arrival pays nothing more.
  Screen().ShowCoinEffect(5);
  Node* second = SceneManager::Find("Canvas/CollectEffectView");
  ASSERT_NE(second, nullptr);
  // Copied out before the view goes, because the probe that holds the callback is destroyed with
  // it. The copy stands for coins landing after the payout on destruction has already happened.
  std::function<void()> late = second->GetComponent<EffectProbe>()->arrive;
  Destroy(second);
  engine.RunFrames(1);
  EXPECT_EQ(Wallet(), 65);
  late();
  EXPECT_EQ(Wallet(), 65);
  Resources::RemoveGenerator(gen);
}

TEST_F(MainCanvasControllerTest, RewardsStillFlyingAreInTheRecordSavedOnLeavingOrQuitting) {
  // The production loop saves when the scene ends; coins still in the air must be in that save
  // whichever of the two objects is told first.
  Resources::RemoveGenerator(instantCollect);
  int gen = Resources::RegisterGenerator(
      MainCanvasController::kCollectEffectView, AssetKind::Template, [](const std::string& path) {
        auto root = std::make_unique<Node>("CollectEffectView");
        root->AddComponent<EffectProbe>();
        return std::make_shared<NodeTemplate>(path, std::move(root));
      });
  // Leaving the scene and quitting reach the save by different routes, so both are tried from a
  // fresh record.
  for (bool quit : {false, true}) {
    StoreRecord(1, 0, 100, {{1}});
    Load();
    Screen().ShowCoinEffect(183);
    ASSERT_NE(SceneManager::Find("Canvas/CollectEffectView"), nullptr);
    // Read while the coins are still in the air, so it does not include the 183. After leaving,
    // this scene's manager is gone, which is why the check below reads the stored record.
    int live = Wallet();
    if (quit)
      engine.SendAppQuit();
    else
      ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGalaxy"));
    EXPECT_EQ(Stored().atomNum, live + 183) << (quit ? "on quit" : "on leaving the scene");
  }
  Resources::RemoveGenerator(gen);
}

TEST_F(MainCanvasControllerTest, BoostCountsDownFiveMinutesAndEndsASecondAfterZero) {
  StoreRecord(1, 0, 0, {{10}});
  Load();
  Screen().BoostAdsSucc();
  ASSERT_TRUE(Shown(kBoostTime));
  EXPECT_EQ(TextOf(kBoostTime), "05:00");
  EXPECT_EQ(TextOf("Canvas/MainView/BoostBtn/TimeText/Percent"), "+300%");
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/ProductSpeedText"), "30 /s");
  EXPECT_FLOAT_EQ(Manager().moneyBonusMulti, 3.0f);
  EXPECT_EQ(MainCanvasController::GetBoostLeftTime(), 300);
  engine.Advance(1.0);
  EXPECT_EQ(TextOf(kBoostTime), "04:59");
  // 300.5 s have passed in total. Stopping half a second after a tick keeps frame rounding from
  // deciding which value is on show.
  engine.Advance(299.5);
  EXPECT_EQ(TextOf(kBoostTime), "00:00");
  // 0 means the boost is in its last second and still counts as running; -1 means there is none.
  // Code that tests the time left must tell the two apart.
  EXPECT_EQ(MainCanvasController::GetBoostLeftTime(), 0);
  engine.Advance(1.0);
  EXPECT_FALSE(Shown(kBoostTime));
  EXPECT_EQ(MainCanvasController::GetBoostLeftTime(), -1);
  EXPECT_FLOAT_EQ(Manager().moneyBonusMulti, 1.0f);
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/ProductSpeedText"), "10 /s");
}

TEST_F(MainCanvasControllerTest, BuyingDuringABoostAddsSixMinutes) {
  Load();
  Screen().BoostAdsSucc();
  engine.Advance(50.5);
  // 50 whole seconds have ticked off 300, leaving 250. Adding 360 gives 610 seconds, or 10:10.
  EXPECT_EQ(TextOf(kBoostTime), "04:10");
  Screen().BoostAdsSucc();
  EXPECT_EQ(TextOf(kBoostTime), "10:10");
}

TEST_F(MainCanvasControllerTest, BoostPercentIsWholeForAnyNumberOfSatellites) {
  struct Case {
    int satellites;
    const char* text;
  } cases[] = {{0, "+300%"}, {2, "+340%"}, {4, "+380%"}, {8, "+460%"}};
  for (const Case& c : cases)
    EXPECT_EQ(MainCanvasController::BoostPercentText(c.satellites), c.text) << c.satellites;
}

TEST_F(MainCanvasControllerTest, AutoTapResumesAfterARestartAndTapsFourTimesASecond) {
  StoreRecord(1, 0, 0, {{4}});
  // The time left is kept outside the scene, so setting it before Load looks to the screen like a
  // restart in the middle of auto-tapping.
  MainCanvasController::SetAutoLeftTime(120);
  Load();
  ASSERT_TRUE(Shown(kHandTime));
  EXPECT_EQ(TextOf(kHandTime), "02:00");
  EXPECT_FALSE(Shown("Canvas/MainView/AutoTapBtn"));
  int before = Wallet();
  // A quarter-second wait takes 0.26 s in frames of 0.02 s, so taps fall at 0.26, 0.52, 0.78 and
  // 1.04 s. A fifth would come at 1.30 s.
  engine.Advance(1.1);  // waits end on whole frames: the fourth tap comes at 1.04 s
  EXPECT_EQ(Wallet() - before, 4 * 2 + 4) << "four taps of 2 and one second of production";
  EXPECT_EQ(TextOf(kHandTime), "01:59");
  Reload();
  EXPECT_EQ(MainCanvasController::GetAutoLeftTime(), 119);
  EXPECT_EQ(TextOf(kHandTime), "01:59");
}

TEST_F(MainCanvasControllerTest, LeavingRightAfterAResumeKeepsTheTimeLeft) {
  MainCanvasController::SetBoostLeftTime(200);
  MainCanvasController::SetAutoLeftTime(30);
  Load();
  // Shorter than the first one-second tick, so the countdown has not yet written anything when the
  // scene is left. The stored times must survive that unchanged.
  engine.Advance(0.5);
  Reload();
  EXPECT_EQ(MainCanvasController::GetBoostLeftTime(), 200);
  EXPECT_EQ(MainCanvasController::GetAutoLeftTime(), 30);
  EXPECT_EQ(TextOf(kBoostTime), "03:20");
  // A purchase in the first second counts from the time that was left.
  Screen().BoostAdsSucc();
  // The 200 seconds left plus 360 make 560, or 09:20. A purchase treated as a first boost would
  // show 05:00 instead.
  EXPECT_EQ(TextOf(kBoostTime), "09:20");
}

TEST_F(MainCanvasControllerTest, ClaimedBonusLightsAgainNoSoonerThanSeventySeconds) {
  StoreRecord(1, 0, 0, {{10}});
  Load();
  const char* shine = "Canvas/MainView/BonusBarBtn/Shine";
  services->bonusTimeSec = 0;
  engine.Advance(5.1);
  ASSERT_TRUE(Shown(shine));
  int before = Wallet();
  Screen().BonusAdsSucc();
  // 3000 is 300 seconds of production at 10 a second.
  EXPECT_EQ(Wallet() - before, 3000);
  EXPECT_EQ(services->bonusTimeSec, -70);
  EXPECT_FALSE(Shown(shine));
  // The pacing clock counts once a second; the bar relights at its next check after 0.
  float litAt = -1;
  for (int s = 1; s <= 90 && litAt < 0; ++s) {
    engine.Advance(1.0);
    ++services->bonusTimeSec;
    if (Shown(shine)) litAt = static_cast<float>(s);
  }
  EXPECT_GE(litAt, 70.0f);
  EXPECT_LE(litAt, 76.0f);
}

TEST_F(MainCanvasControllerTest, DeveloperButtonsOnlyInDeveloperMode) {
  StoreRecord(1, 0, 0, {{2}});
  Load();
  EXPECT_FALSE(Shown("Canvas/MainView/DeveloperButtons"));
  int before = Wallet();
  Screen().TestAddMoney();
  EXPECT_EQ(Wallet(), before);

  Device::SetDeveloperMode(true);
  // The buttons are expected after a fresh scene start, so the mode is switched on before the
  // reload.
  Reload();
  EXPECT_TRUE(Shown("Canvas/MainView/DeveloperButtons"));
  before = Wallet();
  Screen().TestAddMoney();
  EXPECT_EQ(Wallet() - before, 20000);
  ServicesProbe* probe = services;
  Screen().TestResetData();
  EXPECT_EQ(probe->achievementsCleared, 1) << "the reset clears the achievements too";
  // The mode is set through a static call and is not part of the fixture, so it is switched off
  // here to keep it out of later tests.
  Device::SetDeveloperMode(false);
}

TEST_F(MainCanvasControllerTest, TheStartPreparesTheInterstitialAndTheIdleAd) {
  MyAchievementHelper::SaveKeepLoginDay();  // no calendar, whose video button loads a video
  Load();
  // A lower bound, because asking more than once does no harm; the video count below has to be
  // exactly zero.
  EXPECT_GE(services->interstitialAsks, 1);
  EXPECT_GE(services->idleAsks, 1) << "the idle unit is made here, not at its first show";
  EXPECT_EQ(services->rewardFills, 0) << "videos are loaded by the screens that offer them";
}

}  // namespace
}  // namespace vel::test
