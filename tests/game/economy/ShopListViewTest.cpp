// The upgrade list in the real main scene: what a row shows (layer, fill, prices and their
// colours, locks), clicks that turn the camera or upgrade, the rewarded-video lock of the last
// planet, the tutorial glow, and the closing row that leads to the next galaxy.
#include <gtest/gtest.h>

#include "game/economy/EconomyTestSupport.h"
#include "game/economy/NextGalaxyBtn.h"
#include "game/economy/NextGalaxyItem.h"
#include "game/economy/ShopListView.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/prefs.h"

namespace vel::test {
namespace {

using ShopListViewTest = MyGameTest;

constexpr Color kRed{1.0f, 0.24f, 0.24f, 1.0f};

// The planets of galaxy 1 up to `last`, all complete but the last, which is at `grade`.
std::vector<SavedPlanet> CompleteUpTo(int last, int grade) {
  // `last` counts from 0, so the result holds `last` + 1 planets: CompleteUpTo(7, g) gives indices
  // 0 to 6 complete and index 7 at grade g.
  std::vector<SavedPlanet> planets;
  // Each finished planet takes its own maximum from GameData, because the maximum differs by
  // planet and a fixed grade here would not mark the same state.
  for (int i = 0; i < last; ++i) planets.push_back({GameData::GetPlanetGradeMaxIn(1, i), true});
  planets.push_back({grade, false});
  return planets;
}

// False for an empty reference and for a node that is gone, as well as for one switched off. It
// reads only the node's own flag, so a hidden parent does not count.
bool Shown(const Ref<Node>& node) { return node && node->ActiveSelf(); }

// The fill is the number of pieces inside the current layer over that layer's size. A layer that
// is just full still counts as itself: grade 610 is 10 + 600, so it shows layer 1 at 1.0, and only
// 611 moves on to layer 2 with 1 of 811.
TEST_F(ShopListViewTest, SunRowShowsLayerAndFillWithinTheLayer) {
  struct Case {
    int grade;
    const char* layer;
    float fill;
  } cases[] = {
      {1, "0", 0.1f},            // 1 of the glow phase's 10
      {10, "0", 1.0f},           // the glow phase is full
      {11, "1", 1.0f / 600.0f},  // the first piece of the first layer of 600
      {610, "1", 1.0f},         {611, "2", 1.0f / 811.0f},
  };
  for (const Case& c : cases) {
    StoreRecord(1, 0, 0, {{c.grade}});
    Load();
    // The row is looked up again after each Load, since a pointer from the previous case belongs
    // to the scene that was replaced.
    ShopListViewHolder* row = Row(0);
    ASSERT_TRUE(row && row->IsComplete());
    EXPECT_EQ(row->layerNumText->text, c.layer) << "grade " << c.grade;
    EXPECT_FLOAT_EQ(row->gradeProgress->fillAmount, c.fill) << "grade " << c.grade;
    EXPECT_EQ(row->gradeNumText->text, std::to_string(c.grade));
  }
}

// The record holds 20 atoms and two planets, which gives one row of each kind: the Sun costs 12
// and is affordable, Mercury costs 30 and is not, and Venus is absent from the record and so is
// locked.
TEST_F(ShopListViewTest, RowsShowProductionPriceAndAffordability) {
  StoreRecord(1, 0, 20, {{12}, {3}});
  Load();
  ShopListViewHolder* sun = Row(0);
  ShopListViewHolder* mercury = Row(1);
  ShopListViewHolder* venus = Row(2);
  ASSERT_TRUE(sun && mercury && venus);
  EXPECT_EQ(sun->productNumText->text, "12 /s");
  EXPECT_EQ(sun->upgradeText->text, "12 ");
  EXPECT_EQ(sun->upgradeText->color, Color::White());  // 12 of 20 atoms
  EXPECT_EQ(sun->nameText->text, "Sun");
  EXPECT_EQ(sun->avatarImage->sprite, "Sprites/Planets1/Sun");
  EXPECT_EQ(mercury->productNumText->text, "6 /s");
  EXPECT_EQ(mercury->upgradeText->text, "30 ");
  EXPECT_EQ(mercury->upgradeText->color, kRed);
  EXPECT_EQ(mercury->upgradeImage->color, kRed);
  EXPECT_TRUE(mercury->mainBtn->interactable);
  EXPECT_FLOAT_EQ(mercury->uiEffect->grey, 0);

  // A planet not yet unlocked shows only its first four parts, greyed and unclickable.
  EXPECT_EQ(venus->nameText->text, "Venus");
  // The grey effect is 1 for a locked row and 0 for an open one, as checked on Mercury above.
  EXPECT_FLOAT_EQ(venus->uiEffect->grey, 1);
  EXPECT_FALSE(venus->mainBtn->interactable);
  // The check goes by child order: indices 0 to 3 stay on and the rest are off. A part inserted
  // near the front of the row template would move that boundary.
  Node* root = venus->GetNode();
  for (int i = 0; i < root->ChildCount(); ++i)
    EXPECT_EQ(root->Child(i)->ActiveSelf(), i < 4) << root->Child(i)->name;

  // The wallet grows to cover Mercury's price: the next redraw turns it white.
  Manager().AddAtom(20);
  // 20 + 20 atoms cover the 30 that Mercury costs. The row takes the new colour as time passes,
  // with no click and no reload.
  engine.Advance(1.0);
  EXPECT_EQ(mercury->upgradeText->color, Color::White());
}

TEST_F(ShopListViewTest, RevisitedGalaxyPricesInTheWalletsUnit) {
  // Money level 1 in galaxy 1: prices are divided by 1000 and those below 1000 cost nothing.
  StoreRecord(1, 1, 0, {{1000}, {20}, {1}});
  Load();
  // `diff` is the number of steps of 1000 between the wallet's unit and the galaxy's own. Galaxy 1
  // belongs to level 0 and the record is at level 1, so it is 1.
  EXPECT_EQ(List().diff, 1);
  EXPECT_EQ(List().WalletPriceAt(0), 4);  // 4000 galaxy units
  EXPECT_EQ(List().WalletPriceAt(1), 0);  // 200
  EXPECT_EQ(Row(0)->upgradeText->text, "4000 ") << "rows print galaxy units";
  // The colour compares the wallet price, not the printed one. The Sun's 4 is more than the 0
  // atoms held, so it is red, while a price that rounds down to 0 is affordable even with an empty
  // wallet.
  EXPECT_EQ(Row(0)->upgradeText->color, kRed);
  EXPECT_EQ(Row(1)->upgradeText->color, Color::White());
  EXPECT_EQ(Row(2)->upgradeText->color, Color::White());

  // Both indices are put on Mercury first, because a press on a row that is not selected only
  // turns the camera.
  camera->showIndex = 1;
  List().selectedIndex = 1;
  ASSERT_TRUE(Row(1)->mainBtn->Press());
  EXPECT_EQ(Planet(1).grade, 21);
  // The upgrade was free, so the wallet stays at 0 and does not go negative.
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 0);
}

TEST_F(ShopListViewTest, FirstClickOnAnotherRowOnlyTurnsTheCamera) {
  StoreRecord(1, 0, 1000, {{5}, {4}});
  Load();
  // Flights recorded while the scene loaded are dropped, so that the last entry can only come from
  // the press below.
  camera->flights.clear();
  ASSERT_EQ(List().selectedIndex, 0);
  ASSERT_TRUE(Row(1)->mainBtn->Press());
  EXPECT_EQ(camera->flights.back(), std::make_pair(1, false));
  EXPECT_EQ(Planet(1).grade, 4);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 1000);

  // The first press selected the row, so the same press now buys one piece for 40 atoms.
  ASSERT_TRUE(Row(1)->mainBtn->Press());
  EXPECT_EQ(Planet(1).grade, 5);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 1000 - 40);
  EXPECT_EQ(Row(1)->gradeNumText->text, "5") << "the click redraws at once";
  EXPECT_EQ(services->ticks.back(), ImpactFeedback::Light);
  // No time has passed since the press, so the purchase itself writes the record and does not wait
  // for the periodic save.
  EXPECT_EQ(Stored().planetList1[1].grade, 5);
}

TEST_F(ShopListViewTest, UpgradeClicksPayThePanelPriceOrNothing) {
  StoreRecord(1, 0, 65, {{1}});
  Load();
  // The panel's number sets how many pieces one press buys. It stays at 10 for the rest of this
  // test.
  Roster().SetPanelAddNum(10);
  // x10 from grade 1: (1 + 11) * 10 / 2 = 60 atoms for ten pieces.
  ASSERT_TRUE(Row(0)->mainBtn->Press());
  EXPECT_EQ(Planet(0).grade, 11);
  // 65 - 60 leaves 5.
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 5);
  // The whole list is compared, so a tick from anywhere else would fail here too. A purchase of
  // ten gives two Medium ticks, where the single piece in the test above ends with a Light one.
  EXPECT_EQ(services->ticks,
            (std::vector<ImpactFeedback>{ImpactFeedback::Medium, ImpactFeedback::Medium}));
  // Not enough for the next ten: nothing changes.
  ASSERT_TRUE(Row(0)->mainBtn->Press());
  // The button accepts the press even when the price is too high, so the refusal shows only in the
  // unchanged grade and wallet.
  EXPECT_EQ(Planet(0).grade, 11);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 5);

  // A model still loading refuses the upgrade, and the wallet is not touched.
  Manager().AddAtom(1000);
  // By the same formula the next ten cost (11 + 21) * 10 / 2 = 160, and the wallet now holds 1005.
  // The price is therefore no obstacle, and only the waiting model can stop the upgrade.
  models[0]->waiting = true;
  ASSERT_TRUE(Row(0)->mainBtn->Press());
  EXPECT_EQ(Planet(0).grade, 11);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 1005);
}

TEST_F(ShopListViewTest, IdleAdAfterAnUpgradeWhenThePacingAllows) {
  // 100 atoms pay for both presses below, so the second one is a real purchase and its missing ad
  // is not due to a refused upgrade.
  StoreRecord(1, 0, 100, {{1}});
  Load();
  services->idleAdDue = true;
  ASSERT_TRUE(Row(0)->mainBtn->Press());
  EXPECT_EQ(services->idleAdsShown, 1);
  Constants::BuyRemoveAds();
  ASSERT_TRUE(Row(0)->mainBtn->Press());
  EXPECT_EQ(services->idleAdsShown, 1) << "no idle ad once ads are removed";
}

TEST_F(ShopListViewTest, CompletingAPlanetUnlocksTheNextUnlessTheBannerPlays) {
  // 2087 is one piece short of the Sun's maximum, so a single press completes it.
  StoreRecord(1, 0, 1000000, {{2087}});
  Load();
  camera->autoRotate = true;  // the finish presentation runs
  ASSERT_TRUE(Row(0)->mainBtn->Press());
  EXPECT_TRUE(Planet(0).isMaxGrade);
  EXPECT_EQ(Row(0)->upgradeText->text, "MAX");
  EXPECT_EQ(Row(0)->upgradeText->color, Color::White());
  EXPECT_FLOAT_EQ(Row(0)->gradeProgress->fillAmount, 1);
  EXPECT_EQ(Row(0)->layerNumText->text, "4");
  // Mercury is not added in the same step as the completion: while the presentation runs the list
  // still holds the Sun alone.
  EXPECT_EQ(Manager().CurrentPlanetList()->size(), 1u);

  camera->autoRotate = false;
  // With the rotation over, the unlock follows by itself within a second, without another press.
  engine.Advance(1.0);
  ASSERT_EQ(Manager().CurrentPlanetList()->size(), 2u);
  // An unlock flies with true as the second value, where a click on a row flies with false.
  EXPECT_EQ(camera->flights.back(), std::make_pair(1, true));
  EXPECT_TRUE(SceneManager::Find("MainContainer/Planets/Mercury")->ActiveSelf());
  // The row needs further time after the flight starts before it can be clicked.
  engine.Advance(1.0);
  EXPECT_TRUE(Row(1)->mainBtn->interactable);
  EXPECT_FALSE(Shown(Row(1)->lockImg));
}

TEST_F(ShopListViewTest, LastPlanetWaitsForARewardedVideo) {
  // Uranus is one piece short of complete; Neptune (the last row) opens behind a video.
  int uranusMax = GameData::GetPlanetGradeMaxIn(1, 7);
  StoreRecord(1, 0, 100000000, CompleteUpTo(7, uranusMax - 1));
  Load();
  // Rows have nodes only near the visible part of the list, so the end must be scrolled into view
  // before Row(7) and Row(8) are used.
  List().scrollRect->ScrollToRow(8);
  camera->showIndex = 7;
  List().selectedIndex = 7;
  ASSERT_TRUE(Row(7)->mainBtn->Press());
  engine.Advance(1.0);
  // Neptune joins the record at once, at grade 1. The video lock is kept apart from the planet
  // list and only blocks the row and its upgrades.
  ASSERT_EQ(Manager().CurrentPlanetList()->size(), 9u);
  ShopListViewHolder* neptune = Row(8);
  ASSERT_TRUE(neptune);
  EXPECT_TRUE(Shown(neptune->lockImg));
  EXPECT_TRUE(neptune->adsUnlockBtn->GetNode()->ActiveSelf());
  EXPECT_FALSE(neptune->mainBtn->interactable);
  EXPECT_FALSE(neptune->productNumText->GetNode()->ActiveSelf());
  List().selectedIndex = 8;
  // Called directly, because the row's button is disabled and a press would not get this far. The
  // selection is moved to 8 first so that the call is not taken for a first click that turns the
  // camera.
  List().ClickUpgradeItemAt(8);
  EXPECT_EQ(Planet(8).grade, 1) << "an ad-locked planet cannot be upgraded";

  // No video ready: the click only asks for one.
  ASSERT_TRUE(neptune->adsUnlockBtn->Press());
  EXPECT_EQ(services->rewardFills, 1);
  EXPECT_FALSE(services->pendingReward);
  EXPECT_TRUE(log.Contains("ClickUnlockByAdsAt: 8"));

  services->videoReady = true;
  ASSERT_TRUE(neptune->adsUnlockBtn->Press());
  ASSERT_TRUE(services->pendingReward);
  // Starting the video unlocks nothing. The unlock is written only when the reward callback runs.
  EXPECT_FALSE(GameData::IsGalaxyLastPlanetUnlocked(1));
  services->pendingReward();  // the video was watched and closed
  EXPECT_TRUE(GameData::IsGalaxyLastPlanetUnlocked(1));
  // Despite its name, the key holds 1 once the planet is open.
  EXPECT_EQ(Prefs().GetInt("1_GALAXY_LAST_PLANET_LOCKED"), 1);
  EXPECT_FALSE(Shown(neptune->lockImg));
  EXPECT_FALSE(neptune->adsUnlockBtn->GetNode()->ActiveSelf());
  EXPECT_TRUE(neptune->mainBtn->interactable);
  EXPECT_TRUE(neptune->productNumText->GetNode()->ActiveSelf());
  EXPECT_FALSE(neptune->glowImgGo->ActiveSelf());

  // The selection has been on row 8 since the direct call above, so this one press upgrades and
  // does not merely turn the camera.
  ASSERT_TRUE(neptune->mainBtn->Press());
  EXPECT_EQ(Planet(8).grade, 2);
}

TEST_F(ShopListViewTest, VideoRewardStandsWhenTheListIsGone) {
  StoreRecord(1, 0, 0, CompleteUpTo(8, 1));
  Load();
  services->videoReady = true;
  List().ClickUnlockByAdsAt(8);
  // The callback is copied out so that it can be run after the scene that asked for the video has
  // been replaced.
  std::function<void()> reward = services->pendingReward;
  ASSERT_TRUE(reward);
  SceneManager::LoadScene("MyGame");
  engine.RunFrames(1);
  // The list that made this callback is gone by now, so the callback has to record the unlock
  // without relying on that list.
  reward();
  EXPECT_TRUE(GameData::IsGalaxyLastPlanetUnlocked(1));
}

TEST_F(ShopListViewTest, TutorialGlowPointsAtTheSunUntilItIsClicked) {
  Load();  // a fresh install
  ShopListViewHolder* sun = Row(0);
  ASSERT_TRUE(sun);
  EXPECT_TRUE(List().isShowGlowHand);
  EXPECT_TRUE(sun->glowImgGo->ActiveSelf());
  EXPECT_TRUE(sun->handImgGo->ActiveSelf());
  // No frame runs between the press and the checks, so the click itself has to hide both the glow
  // and the hand.
  ASSERT_TRUE(sun->mainBtn->Press());
  EXPECT_FALSE(List().isShowGlowHand);
  EXPECT_FALSE(sun->glowImgGo->ActiveSelf());
  EXPECT_FALSE(sun->handImgGo->ActiveSelf());

  StoreRecord(1, 0, 0, {{101}});
  Load();
  EXPECT_FALSE(List().isShowGlowHand) << "a Sun past grade 100 needs no tutorial";
}

TEST_F(ShopListViewTest, RecycledRowsShowTheirOwnPlanet) {
  StoreRecord(1, 0, 0, CompleteUpTo(8, 1));
  // Without this, row 8 would carry the video lock and differ from the other rows.
  GameData::UnlockedGalaxyLastPlanet(1);
  Load();
  ScrollList& scroll = *List().scrollRect;
  // Going to the end and back makes row nodes pass from one planet to another, so a field that is
  // not rewritten on reuse would still show the earlier planet.
  scroll.ScrollToRow(8);
  scroll.ScrollTo(0);
  for (int i : scroll.VisibleRows()) {
    ShopListViewHolder* row = Row(i);
    ASSERT_TRUE(row);
    // Data holds the name as a text key, so it is translated before the comparison.
    EXPECT_EQ(row->nameText->text, MyLanguageHelper::GetLocalizedText(List().Data[i].name)) << i;
    EXPECT_EQ(row->avatarImage->sprite, List().Data[i].cover) << i;
  }
  // The galaxy has nine planets, so fewer than nine nodes proves that some served more than one
  // row.
  EXPECT_LT(scroll.CreatedRowNodes(), 9) << "rows are reused as they scroll";
}

TEST_F(ShopListViewTest, ClosingRowCountsPlanetsLeftThenOpensTheWayOn) {
  int neptuneMax = GameData::GetPlanetGradeMaxIn(1, 8);
  // Eight planets are complete and Neptune lacks one piece, which leaves exactly one to go.
  StoreRecord(1, 0, 100000000, CompleteUpTo(8, neptuneMax - 1));
  GameData::UnlockedGalaxyLastPlanet(1);
  Load();
  engine.RunFrames(1);  // the closing row starts once it is shown
  NextGalaxyItem& item = *List().nextGalaxyItem;
  EXPECT_TRUE(item.GetNode()->ActiveSelf());
  EXPECT_EQ(item.unlockText->text, "1 more planets to go");
  ASSERT_TRUE(MyLanguageHelper::SetLanguage("Chinese(Simplified)"));
  // The first argument is the count that is printed. The call also redraws the text in the
  // language set just before.
  item.RefreshView(2, 1);
  EXPECT_EQ(item.unlockText->text, "还差2颗星球") << "Chinese keeps the game's own words";
  ASSERT_TRUE(MyLanguageHelper::SetLanguage("English"));
  EXPECT_FALSE(item.nextBtn->GetNode()->ActiveSelf());
  EXPECT_EQ(item.nextText->text, "Next Galaxy");

  List().scrollRect->ScrollToRow(8);
  List().selectedIndex = 8;
  // This press buys Neptune's last piece, and the closing row changes from locked to open without
  // a reload.
  ASSERT_TRUE(Row(8)->mainBtn->Press());
  EXPECT_TRUE(item.nextBtn->GetNode()->ActiveSelf());
  EXPECT_FALSE(item.lockImgGo->ActiveSelf());
  EXPECT_FLOAT_EQ(item.uiEffect->grey, 0);
  EXPECT_EQ(item.animator->CurrentClip(), "Attention");
}

TEST_F(ShopListViewTest, NextGalaxyDividesTheWalletOnlyOnce) {
  StoreRecord(2, 1, 5000000, std::vector<SavedPlanet>(8, SavedPlanet{1}));
  // The eight planets are only at grade 1. ClickNext is called directly below and does not depend
  // on their completion, which decides only whether the button is shown.
  Load();
  int level = Manager().nowAllPlanetData.atomNumLevel;
  List().nextGalaxyItem->ClickNext();
  // The button goes dead at once, because the old scene lives on until the end of the frame and a
  // second click in that time would otherwise count.
  EXPECT_FALSE(List().nextGalaxyItem->nextBtn->interactable);
  engine.RunFrames(1);  // the scene is replaced at the end of the frame
  EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 3);
  EXPECT_EQ(GameData::GetMoneyNumLevel(), 2);
  // 5000000 / 1000 = 5000, matching the single step of the money level from 1 to 2.
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 5000);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNumLevel, level + 1);
  EXPECT_EQ(Manager().CurrentPlanetList()->size(), 1u) << "a new galaxy starts with its Sun";

  // Back in galaxy 2 (as the galaxy map would do) and on to galaxy 3 again: no second division.
  Manager().nowAllPlanetData.atomNum = 7000;
  GameData::SetCurrentGalaxyIndex(2);
  SceneManager::LoadScene("MyGame");
  engine.RunFrames(1);
  // Galaxy 3 goes with level 2, which the record already has from the first visit, so the 7000
  // atoms are left as they are.
  List().nextGalaxyItem->ClickNext();
  engine.RunFrames(1);
  EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 3);
  EXPECT_EQ(GameData::GetMoneyNumLevel(), 2);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 7000);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNumLevel, level + 1);
}

TEST_F(ShopListViewTest, StandAloneNextGalaxyButton) {
  StoreRecord(1, 0, 4321, {{5}});
  Load();
  Node* node = Node::Create("NextGalaxyBtn", SceneManager::Find("Canvas"));
  auto* button = node->AddComponent<Button>();
  auto* label = Node::Create("Text", node)->AddComponent<Text>();
  auto* next = node->AddComponent<NextGalaxyBtn>();
  // The references are set by hand before the first frame, because the label gets its text when
  // the component starts.
  next->nextBtn = button;
  next->nextText = label;
  engine.RunFrames(1);
  EXPECT_EQ(label->text, "Next Galaxy");

  next->ClickNext();
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(log.Contains("SetMoneyNumLevel: 1"));
  engine.RunFrames(1);
  EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 2);
  EXPECT_EQ(GameData::GetMoneyNumLevel(), 1);
  // 4321 / 1000 is 4: the division drops the remainder.
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, 4);
  EXPECT_EQ(Stored().planetList1[0].grade, 5) << "galaxy 1's planets are kept";
}

TEST_F(ShopListViewTest, NoGalaxyAfterTheLast) {
  StoreRecord(6, 5, 5000, std::vector<SavedPlanet>(8, SavedPlanet{10, true}));
  Load();
  // Galaxy 6 is the last, so the call leaves the galaxy, the level and the scene's data alone, and
  // the button ends up hidden.
  List().nextGalaxyItem->ClickNext();
  engine.RunFrames(1);
  EXPECT_EQ(GameData::GetCurrentGalaxyIndex(), 6);
  EXPECT_EQ(GameData::GetMoneyNumLevel(), 5);
  EXPECT_TRUE(log.Contains("there is no next galaxy"));
  EXPECT_FALSE(List().nextGalaxyItem->nextBtn->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace vel::test
