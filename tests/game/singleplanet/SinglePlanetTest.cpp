// The single-planet scene "MyPlanet": its own wallet and production, the parts list and its
// prices, the haptic tick of an upgrade, the flat boost shared with the main scene, the faces the
// main scene's views reach it through, damaged records, its save points, and an hour of play
// against its closed form.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "game/economy/IMainCanvas.h"
#include "game/economy/IProductionLoop.h"
#include "game/economy/MainCanvasController.h"
#include "game/economy/SatelliteData.h"
#include "game/effects/ICollectEffect.h"
#include "game/effects/ITapEffects.h"
#include "game/offers/OffersTestSupport.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/settings/IHaptics.h"
#include "game/singleplanet/SPCanvasController.h"
#include "game/singleplanet/SPDataMananger.h"
#include "game/singleplanet/SPGameController.h"
#include "game/singleplanet/SPPartItem.h"
#include "game/singleplanet/SPPlanetModel.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/services.h"

namespace vel {
namespace {

// Tests run the "MyPlanet" scene on a real Engine and look at it from three sides: the live record
// in the data component, the texts on screen and the record in storage. A test first stores the
// state it wants, then calls Load, because the scene takes its record and its remaining boost from
// storage as it loads. After that it acts through the components and lets frames or virtual
// seconds pass where a payment or an effect needs them. This probe stands in for the haptics
// service and keeps the ticks in order, so a test can check both their strength and their number.
class SPHapticsProbe : public IHaptics {
 public:
  std::vector<ImpactFeedback> ticks;
  void Vibrate(ImpactFeedback f) override { ticks.push_back(f); }
};

class SinglePlanetTest : public ::testing::Test {
 protected:
  LogCapture log;
  Engine engine{{}, nullptr, std::make_unique<FixedDevice>()};
  SPHapticsProbe haptics;
  // Refers to the probe, so it has to be declared after it: members are destroyed in reverse
  // order, and the registration ends while the probe still exists.
  ScopedService<IHaptics> keepHaptics{haptics};

  // A failing ASSERT_TRUE returns from Load, not from the test that called it, so the test body
  // would carry on without the scene.
  void Load() {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyPlanet"));
    engine.RunFrames(1);
  }
  // Looked up on each call, so after a second Load it gives the component of the scene that is
  // loaded now. The result is dereferenced without a check, so MyPlanet has to be loaded first.
  SPDataMananger& Data() {
    return *SceneManager::Find("MainContainer")->GetComponent<SPDataMananger>();
  }
  SPGameController& Roster() {
    return *SceneManager::Find("MainContainer")->GetComponent<SPGameController>();
  }
  // A missing node or a node without a Text gives "<missing>", so a wrong path shows up as a
  // failed comparison instead of a crash.
  static std::string TextOf(const char* path) {
    Node* n = SceneManager::Find(path);
    return n && n->GetComponent<Text>() ? n->GetComponent<Text>()->text : "<missing>";
  }
  // Writes to storage, not to the running scene, so call it before Load. Fields other than the
  // grades and the wallet keep their defaults.
  static void StoreGrades(std::vector<int> grades, int wallet = 200) {
    SinglePlanetEntity e = SinglePlanetEntity::DefaultRecord();
    e.grades = std::move(grades);
    e.moneyNum = wallet;
    GameData::SaveSPData(e);
  }
};

TEST_F(SinglePlanetTest, ANewPlanetMakesOneASecondFromAWalletOf200) {
  Load();
  EXPECT_EQ(Data().GetAllAtomProduct(), 1);
  EXPECT_EQ(Data().GetAtomCount(), 200);
  EXPECT_EQ(Data().spEntity.grades, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/Wallet/AtomText"), "200");
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/ProductSpeedText"), "1 /s");

  // Production is 1 plus each grade times its part's place counted from 1. Grade 10 in the third
  // part gives 1 + 3 x 10 = 31, one grade in each part gives 1 + 1 + 2 + 3 + 4 = 11, and four full
  // parts give 1 + 300 x 10 = 3001. A record with no grades still makes 1.
  struct Case {
    std::vector<int> grades;
    int production;
  } cases[] = {{{0, 0, 10, 0}, 31}, {{1, 1, 1, 1}, 11}, {{300, 300, 300, 300}, 3001}, {{}, 1}};
  for (const Case& c : cases) {
    SinglePlanetEntity e = SinglePlanetEntity::DefaultRecord();
    e.grades = c.grades;
    EXPECT_EQ(SPDataMananger::ProductionOf(e), c.production);
  }
  // The main record is neither read for money nor written by the mode.
  EXPECT_TRUE(Prefs().GetString(GameData::ALL_GAME_DATA).empty());
}

TEST_F(SinglePlanetTest, UpgradesStopAtTheMaximumWithTheTickOfTheAppliedIncrease) {
  // The increase is the panel's step cut to what is left below 300, and the tick follows the cut
  // value. From 295 a step of 10 applies 5 and feels Heavy, while a full 10 feels Medium; from 250
  // a step of 100 applies 50, also Heavy. An increase of 1 is Light.
  struct Case {
    int grade, panel, after;
    ImpactFeedback feel;
  } cases[] = {{0, 100, 100, ImpactFeedback::Heavy},
               {10, 10, 20, ImpactFeedback::Medium},
               {295, 10, 300, ImpactFeedback::Heavy},
               {250, 100, 300, ImpactFeedback::Heavy},
               {299, 1, 300, ImpactFeedback::Light}};
  Load();
  for (const Case& c : cases) {
    Data().spEntity.grades[2] = c.grade;
    Roster().SetPanelAddNum(c.panel);
    // Cleared for each case, so the size check below proves that one upgrade gives exactly one
    // tick.
    haptics.ticks.clear();
    ASSERT_TRUE(Data().UpdatePlanetGradeAt(2)) << c.grade;
    EXPECT_EQ(Data().GetGradeAtIndex(2), c.after) << c.grade << " x" << c.panel;
    ASSERT_EQ(haptics.ticks.size(), 1u);
    EXPECT_EQ(haptics.ticks[0], c.feel) << c.grade << " x" << c.panel;
  }
  // The last case left this part at 300, so there is nothing more to apply and the upgrade is
  // refused.
  EXPECT_FALSE(Data().UpdatePlanetGradeAt(2)) << "complete";
  // 4 and -1 lie just outside the four parts; both are answered with false.
  EXPECT_FALSE(Data().UpdatePlanetGradeAt(4));
  EXPECT_FALSE(Data().UpdatePlanetGradeAt(-1));
  EXPECT_EQ(GameData::GetSinglePlanetData().grades[2], 300) << "stored after each upgrade";
}

TEST_F(SinglePlanetTest, PartsArePricedFromTheirOwnGradesAndBought) {
  StoreGrades({0, 0, 0, 0}, 250);
  Load();
  // A step costs the part's unit price times the sum of the grades it reaches. Part 1 going from 9
  // to 10 costs 10 x 10 = 100. Part 3 at 299 has one grade left, so x100 is priced as that single
  // grade, 40 x 300 = 12000. An index without a part costs INT_MAX, one more than the wallet can
  // ever hold.
  struct Case {
    int part, grade, panel, price;
  } cases[] = {{0, 0, 1, 4},   {0, 0, 10, 220},  // 4 x (1 + ... + 10)
               {1, 9, 1, 100}, {3, 299, 100, 40 * 300}, {4, 0, 1, INT_MAX}, {-1, 0, 1, INT_MAX}};
  for (const Case& c : cases) {
    // The guard keeps the cases for parts 4 and -1 from writing outside the grades.
    if (c.part >= 0 && c.part < 4) Data().spEntity.grades[static_cast<size_t>(c.part)] = c.grade;
    Roster().SetPanelAddNum(c.panel);
    EXPECT_EQ(Data().GetUpgradeMoneyAtIndex(c.part), c.price)
        << "part " << c.part << " at " << c.grade << " x" << c.panel;
  }

  // Buying through the list: part 0 x10 costs 220 of the 250, then 4 x (11..20) is too dear.
  Data().spEntity.grades = {0, 0, 0, 0};
  Roster().SetPanelAddNum(10);
  // The grades were written straight into the record, so the list is redrawn before its price text
  // is read.
  Roster().RefreshListData();
  EXPECT_EQ(TextOf("Canvas/BottomContainer/Part0/UpBtn/PriceText"), "220");
  SceneManager::Find("Canvas/BottomContainer/Part0/UpBtn")
      ->GetComponent<Button>()
      ->onClick.Invoke();
  EXPECT_EQ(Data().GetGradeAtIndex(0), 10);
  EXPECT_EQ(Data().GetAtomCount(), 30);
  // Ten grades of the first part add 10 x 1 to the base of 1.
  EXPECT_EQ(Data().GetAllAtomProduct(), 11);
  EXPECT_EQ(TextOf("Canvas/BottomContainer/Part0/ProgressBg/GradeText"), "10 / 300");
  SinglePlanetEntity stored = GameData::GetSinglePlanetData();
  EXPECT_EQ(stored.grades[0], 10);
  EXPECT_EQ(stored.moneyNum, 30) << "the price is stored with the grade it bought";
  // The next ten grades would cost 4 x 155 = 620 against a wallet of 30, so the click is refused
  // and the grade stays at 10.
  EXPECT_FALSE(Roster().ClickPartRow(0));
  EXPECT_EQ(Data().GetGradeAtIndex(0), 10);
  // The model shows the parts built: the core always, the mantle only once it has a grade.
  auto* model = SceneManager::Find("MainContainer/Planet")->GetComponent<SPPlanetModel>();
  EXPECT_TRUE(model->PartNode(0)->ActiveSelf());
  EXPECT_FALSE(model->PartNode(1)->ActiveSelf());
}

TEST_F(SinglePlanetTest, TheWalletRoundsUpAndHoldsAtItsTop) {
  Load();
  // A fraction is rounded up in the player's favour: 200 + 2.1 becomes 203, while a whole 3.0 adds
  // exactly 3. The result is held between 0 and 2147483646, one below INT_MAX, so a sum too large
  // for an int, or an infinite one, stops at the top instead of wrapping. NaN has no usable value
  // and leaves the wallet as it was.
  struct Case {
    int wallet;
    float add;
    int after;
  } cases[] = {{200, 2.1f, 203},
               {200, 3.0f, 203},
               {2147483000, 1e20f, 2147483646},
               {2147483000, 5000.0f, 2147483646},
               {200, std::numeric_limits<float>::infinity(), 2147483646},
               {200, std::numeric_limits<float>::quiet_NaN(), 200},
               {200, -500.0f, 0}};
  for (const Case& c : cases) {
    Data().spEntity.moneyNum = c.wallet;
    Data().AddAtom(c.add);
    EXPECT_EQ(Data().GetAtomCount(), c.after) << c.wallet << " + " << c.add;
  }
}

TEST_F(SinglePlanetTest, ABoostFromTheMainSceneResumesHereAtAFlatThree) {
  // Two satellites owned: the main scene's boost would be 3.4.
  std::vector<SateData> sates = SatelliteData::GetSateData(1);
  for (int i = 0; i < 2; ++i) sates[static_cast<size_t>(i)].isGet = true;
  SatelliteData::SaveSateData(1, sates);
  // Stored before Load, because the scene picks up the remaining seconds when it loads.
  Prefs().SetInt(MainCanvasController::BUFF_BOOST_LEFT_TIME, 100);
  StoreGrades({0, 0, 10, 0});
  Load();
  EXPECT_EQ(Data().moneyBonusMulti, 3.0f);
  // Grade 10 in the third part makes 31, and the flat boost makes it 31 x 3 = 93.
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/ProductSpeedText"), "93 /s");
  int before = Data().GetAtomCount();
  // Five whole seconds pay out; the extra 0.1 s keeps the fifth payment clear of the edge.
  engine.Advance(5.1);
  EXPECT_EQ(Data().GetAtomCount(), before + 5 * 93);
  // Five of the 100 seconds have gone by, so 95 is expected, and the limit allows one second of
  // slack in the stored value.
  EXPECT_LE(Prefs().GetInt(MainCanvasController::BUFF_BOOST_LEFT_TIME), 96);
  // An automatic tap is tripled at exactly 3, not at any other multiplier.
  EXPECT_EQ(SPCanvasController::AutoTapValue(31, 3.0f), 45);
  // An unboosted tap on a production of 31 pays 15, half of it in whole numbers, and the 45 above
  // is three times that. A production of 1 still pays 1, where a plain half would give 0.
  EXPECT_EQ(SPCanvasController::AutoTapValue(31, 3.4f), 15);
  EXPECT_EQ(SPCanvasController::AutoTapValue(1, 1.0f), 1);
}

// Keeps the amount of each pop and ignores its position.
class SPPopProbe : public ITapEffects {
 public:
  std::vector<int> pops;
  void PlayTouchPop(Vector3, int num) override { pops.push_back(num); }
};

// The selector and the automatic tap are the main screen's, reaching this scene's roster, wallet
// and HUD.
TEST_F(SinglePlanetTest, TheSelectorAndAnAutomaticTapReachThisScenesRosterAndWallet) {
  StoreGrades({0, 0, 10, 0});  // 31 a second
  Load();
  SPCanvasController& screen = *SceneManager::Find("Canvas")->GetComponent<SPCanvasController>();
  screen.ClickxMaxBtn();
  EXPECT_EQ(Roster().GetPanelIncreaseNum(), 100);
  EXPECT_EQ(screen.lastXBtnIndex, 2);
  // Calling back() on an empty vector is undefined, so the test stops here if no tick came.
  ASSERT_FALSE(haptics.ticks.empty());
  EXPECT_EQ(haptics.ticks.back(), ImpactFeedback::Heavy);
  for (const char* name : {"X1Btn", "X10Btn", "XMaxBtn"}) {
    Node* b = SceneManager::Find("Canvas/MainView/Selector")->Find(name);
    ASSERT_TRUE(b) << name;
    float alpha = b->Find("Label")->GetComponent<Text>()->color.a;
    // Compares two booleans, so it fails both when the chosen label is dimmed and when another
    // label is fully opaque.
    EXPECT_EQ(alpha == 1.0f, std::string(name) == "XMaxBtn") << name;
  }

  SPPopProbe pops;
  ScopedService<ITapEffects> keepPops{pops};
  // Set directly instead of through a video, so the tap is worth 15 x 3 = 45.
  Data().moneyBonusMulti = 3.0f;
  haptics.ticks.clear();
  int before = Data().GetAtomCount();
  screen.ClickTouchMoney(true);
  EXPECT_EQ(Data().GetAtomCount(), before + 45);
  EXPECT_EQ(pops.pops, std::vector<int>{45});
  EXPECT_EQ(haptics.ticks, std::vector<ImpactFeedback>{ImpactFeedback::Light});
  // With the HUD hidden the tap still pays, without a pop.
  screen.mainView->SetActive(false);
  screen.ClickTouchMoney(false);
  EXPECT_EQ(Data().GetAtomCount(), before + 90);
  EXPECT_EQ(pops.pops.size(), 1u);
}

// The main scene's views find "Canvas" and "MainContainer" and talk to what is there through the
// faces; here they reach the single-planet components.
TEST_F(SinglePlanetTest, TheMainScenesFacesReachTheSinglePlanetComponents) {
  Constants::SetDiamondCount(7);
  Load();
  IMainCanvas& canvas = Services::On<IMainCanvas>(SceneManager::Find("Canvas"));
  IProductionLoop& loop = Services::On<IProductionLoop>(SceneManager::Find("MainContainer"));
  // The cast is needed for a fair comparison: with several base classes, the address of the
  // interface part can differ from that of the component.
  ASSERT_EQ(&canvas, static_cast<IMainCanvas*>(
                         SceneManager::Find("Canvas")->GetComponent<SPCanvasController>()));
  ASSERT_EQ(&loop, static_cast<IProductionLoop*>(&Data()));
  EXPECT_EQ(loop.GetAllAtomProduct(), 1);
  loop.AddAtom(50);
  EXPECT_EQ(Data().GetAtomCount(), 250);
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/Wallet/AtomText"), "250");
  canvas.ShowCoinEffect(40);
  // Gives the coins time to arrive. Production goes on paying meanwhile, so the wallet is checked
  // for at least 250 + 40 and not for an exact sum.
  engine.Advance(3.0);
  EXPECT_GE(Data().GetAtomCount(), 290);
  EXPECT_EQ(canvas.BonusAmount(), 300);
  canvas.BoostAdsSucc();
  engine.RunFrames(1);
  EXPECT_EQ(Data().moneyBonusMulti, 3.0f);
  EXPECT_EQ(canvas.BoostLeftTime(), MainCanvasController::kBoostSeconds);
  EXPECT_EQ(canvas.BonusAmount(), 300) << "the bonus is never multiplied here";
  canvas.ShowDiamondEffect(3);
  engine.Advance(3.0);
  EXPECT_EQ(Constants::GetDiamondCount(), 10);
  // Changes the count behind the screen's back; RefreshDiamond then has to bring the label from 10
  // to 15.
  Constants::AddDiamondCount(5);
  canvas.RefreshDiamond();
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/DiamondBox/DiamondText"), "15");
  canvas.SetWheelRedpoint(true);
  EXPECT_TRUE(SceneManager::Find("Canvas/MainView/WheelBtn/Redpoint")->ActiveSelf());
  canvas.SetWheelRedpoint(false);
  EXPECT_FALSE(SceneManager::Find("Canvas/MainView/WheelBtn")->Find("Redpoint")->ActiveSelf());
  std::string level = TextOf("Canvas/MainView/TopBar/LevelBox/LevelText");
  canvas.ShowLevelLotteryEnd();
  EXPECT_EQ(TextOf("Canvas/MainView/TopBar/LevelBox/LevelText"), level) << "no level-ups here";
}

TEST_F(SinglePlanetTest, ADamagedRecordIsMendedAndSavedOnlyAtItsSavePoints) {
  // Three kinds of damage at once: a negative wallet, a grade above its maximum and a grade list
  // that is too short. Mending raises -5 to 0, cuts 999 to 300 and fills the two absent parts with
  // 0.
  Prefs().SetString(GameData::CURRENT_SINGLE_PLANET_DATA,
                    R"({"moneyNum":-5,"grades":[5,999],"maxGrades":[300,300,300,300]})");
  Load();
  EXPECT_EQ(Data().spEntity.grades, (std::vector<int>{5, 300, 0, 0}));
  EXPECT_EQ(Data().GetAtomCount(), 0);
  EXPECT_TRUE(log.Contains("SPDataMananger: the stored single-planet record was mended"));

  // Leaving saves, unless the main progress was just reset (its stored text empty).
  Data().spEntity.moneyNum = 777;
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyTrivia"));
  EXPECT_NE(GameData::GetSinglePlanetData().moneyNum, 777);
  // With a main record stored, its text is no longer empty, so the same way out of the scene now
  // saves the wallet of 778.
  GameData::SaveAllGameData(GameData::ToJsonText(AllPlanetData::NewRecord(1)));
  Load();
  Data().spEntity.moneyNum = 778;
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyTrivia"));
  EXPECT_EQ(GameData::GetSinglePlanetData().moneyNum, 778);
  Load();
  Data().spEntity.moneyNum = 779;
  // Pausing saves at once, with the scene still loaded.
  Data().onAppPause(true);
  EXPECT_EQ(GameData::GetSinglePlanetData().moneyNum, 779);
}

TEST_F(SinglePlanetTest, DeveloperButtonsResetThePlanetOnlyInDeveloperMode) {
  StoreGrades({5, 5, 5, 5}, 900);
  Load();
  auto& screen = *SceneManager::Find("Canvas")->GetComponent<SPCanvasController>();
  EXPECT_FALSE(screen.developerButtons->ActiveSelf());
  // Called directly, past the hidden buttons, to show that the methods themselves refuse outside
  // developer mode.
  screen.TestAddMoney();
  screen.TestResetData();
  EXPECT_EQ(Data().GetAtomCount(), 900);

  Device::SetDeveloperMode(true);
  Load();
  // The scene was loaded again, so the component is fetched anew instead of using the reference
  // from the first load.
  auto& dev = *SceneManager::Find("Canvas")->GetComponent<SPCanvasController>();
  EXPECT_TRUE(dev.developerButtons->ActiveSelf());
  dev.TestAddMoney();
  EXPECT_EQ(Data().GetAtomCount(), 900 + 51 * 10000);
  dev.TestResetData();
  // The reset brings MyPlanet up again with a default record, and these frames let that finish
  // before the scene is read.
  engine.RunFrames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyPlanet");
  EXPECT_EQ(Data().spEntity.grades, (std::vector<int>{0, 0, 0, 0})) << "the planet starts afresh";
  EXPECT_EQ(Data().GetAtomCount(), 200);
  // The mode is set through a static call and not on this fixture's engine, so it is put back at
  // the end.
  Device::SetDeveloperMode(false);
}

TEST_F(SinglePlanetTest, AnHourOfPlayMatchesItsClosedForm) {
  StoreGrades({3, 0, 0, 7});  // 1 + 3 + 28 = 32 a second
  Load();
  // The extra 0.05 s makes sure payment number 3600 falls inside the run. The wallet ends at 200 +
  // 115200 = 115400.
  engine.Advance(3600.05);
  EXPECT_EQ(Data().GetAtomCount(), 200 + 3600 * 32);
}

// The buff videos here are the main screen's: a video that reports its close twice pays once.
TEST_F(SinglePlanetTest, ABuffVideoClosedTwicePaysOnce) {
  test::ScriptedAds ads;
  ScopedService<IAdsFacade> keepAds(ads);
  Constants::SetDiamondCount(0);
  Load();
  auto& canvas = *SceneManager::Find("Canvas")->GetComponent<SPCanvasController>();
  canvas.ShowBoostAds();
  ads.EndVideo(test::ScriptedAds::End::DuplicateClose);
  engine.RunFrames(1);
  EXPECT_EQ(canvas._boostLeftTime, MainCanvasController::kBoostSeconds)
      << "a second close would have extended it by 360 s";
  canvas.ShowShopSmallAds();
  ads.EndVideo(test::ScriptedAds::End::DuplicateClose);
  // The diamonds are counted after their flight. Starting from 0, a second payment would show up
  // as twice the pack.
  engine.Advance(3.0);
  EXPECT_EQ(Constants::GetDiamondCount(), SPCanvasController::kShopSmallDiamonds);
}

// A collect view whose coins never arrive: what is paid for them is paid by the screen.
class HeldCollectEffect : public Component, public ICollectEffect {
  VEL_COMPONENT(HeldCollectEffect)
 public:
  // Drops the callback it is given, so the screen is never told that the coins have landed.
  void StartCollectEffect(int, std::function<void()>) override {}
};
VEL_REGISTER_COMPONENT(HeldCollectEffect, nullptr);

TEST_F(SinglePlanetTest, RewardsStillFlyingAreInTheRecordSavedOnLeavingOrQuitting) {
  // Puts the held view in place of the normal one for both rounds of the loop. The returned number
  // is kept to remove the generator at the end, so that it does not serve later tests.
  int gen = Resources::RegisterGenerator(
      MainCanvasController::kCollectEffectView, AssetKind::Template, [](const std::string& path) {
        auto root = std::make_unique<Node>("CollectEffectView");
        root->AddComponent<HeldCollectEffect>();
        return std::make_shared<NodeTemplate>(path, std::move(root));
      });
  for (bool quit : {false, true}) {
    StoreGrades({0, 0, 0, 0}, 100);
    GameData::SaveDataWhenLeave(AllPlanetData{});  // a player with progress: leaving saves
    Load();
    auto& canvas = *SceneManager::Find("Canvas")->GetComponent<SPCanvasController>();
    canvas.ShowCoinEffect(183);
    ASSERT_NE(SceneManager::Find("Canvas/CollectEffectView"), nullptr);
    // Read after the effect has started, so it does not yet hold the 183. The saved record must
    // then be exactly 183 higher: the flying coins are neither lost nor counted twice.
    int live = Data().GetAtomCount();
    if (quit)
      engine.SendAppQuit();
    else
      ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyTrivia"));
    EXPECT_EQ(GameData::GetSinglePlanetData().moneyNum, live + 183)
        << (quit ? "on quit" : "on leaving the scene");
  }
  Resources::RemoveGenerator(gen);
}

}  // namespace
}  // namespace vel
