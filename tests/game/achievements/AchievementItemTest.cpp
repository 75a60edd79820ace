// Claims from the achievement screen's rows: an ordinary claim pays its diamonds and is stored
// at once; the last level goes through a rewarded video, which pays three times on success, once,
// for the achievement it was started for even when the row shows another by then, and nothing
// on failure.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "game/achievements/AchievementData.h"
#include "game/achievements/AchievementItem.h"
#include "game/achievements/AchievementView.h"
#include "game/economy/IMainCanvas.h"
#include "game/progress/Constants.h"
#include "game/rewards/IAdsFacade.h"
#include "platform/prefs.h"
#include "support/TestSupport.h"

namespace vel {
namespace {

// Keeps both callbacks instead of running them, so a test decides when a video ends, how it ends,
// and whether an outcome is reported twice. A later ShowRewardVideo replaces the pair held from
// the earlier one.
class HeldVideo : public IAdsFacade {
 public:
  std::function<void()> success, failure;
  bool IsAdsReady(int) override { return true; }
  void ShowRewardVideo(std::function<void()> s, std::function<void()> f) override {
    success = std::move(s);
    failure = std::move(f);
  }
};

class DotProbe : public IMainCanvas {
 public:
  // Starts at -1, which SetAchieveRedpoint cannot store, so a later 0 proves a call was made with
  // false.
  int dot = -1;
  void SetAchieveRedpoint(bool visible) override { dot = visible ? 1 : 0; }
};

class AchievementItemTest : public ::testing::Test {
 protected:
  AchievementItemTest() : engine(test::TestOptions(), nullptr, nullptr), ads(video) {
    engine.Scenes().LoadSceneNow("Plain");
    data.InitData(0);
    item = Node::Create("Row")->AddComponent<AchievementItem>();
    Constants::SetDiamondCount(0);
  }
  // A reference into the live dictionary: tests put a record into a state through it and then see
  // what the claim changed.
  AchData& Rec(const char* key) { return data.allAchDic.at(key); }
  Engine engine;
  // Declared before `ads`, which is built from it: members are destroyed in reverse order, so the
  // registration goes before the object it refers to.
  HeldVideo video;
  ScopedService<IAdsFacade> ads;
  AchievementData& data = AchievementData::GetInstance();
  AchievementItem* item = nullptr;
};

TEST_F(AchievementItemTest, AnOrdinaryClaimPaysItsDiamondsAndIsStoredAtOnce) {
  data.SetProgress("Sun", 1);
  item->key = "Sun";
  item->GetPriceBtnClick();
  EXPECT_EQ(Constants::GetDiamondCount(), Rec("Sun").rewardNumber);
  EXPECT_EQ(Rec("Sun").level, 2);
  // Parsed back from the stored text rather than read from the live records, so the check holds
  // only if the claim itself wrote to storage.
  auto stored = AchievementData::FromText(Prefs().GetString("GALAXY1"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at("Sun").level, 2) << "no second claim after a crash";
  // The single point of progress was spent by the first claim, so the balance must stay at one
  // reward, not two.
  item->GetPriceBtnClick();
  EXPECT_EQ(Constants::GetDiamondCount(), Rec("Sun").rewardNumber) << "nothing left to claim";
}

TEST_F(AchievementItemTest, TheLastLevelPaysThreeTimesOnceThroughTheVideoForItsOwnKey) {
  AchData& venus = Rec("Venus");
  // On the last level with a reward waiting; isMaxLevel stays false until that reward has been
  // paid.
  venus.level = venus.maxLevel;
  venus.progressNumber = 1;
  venus.isGet = true;
  item->key = "Venus";
  item->GetPriceBtnClick();
  // A non-empty callback shows that the press started a video instead of paying directly.
  ASSERT_TRUE(video.failure);
  video.failure();
  EXPECT_EQ(Constants::GetDiamondCount(), 0) << "a failed video changes nothing";
  EXPECT_FALSE(venus.isMaxLevel);
  // The failure left the reward claimable, so this press starts a second video and refreshes the
  // held callbacks.
  item->GetPriceBtnClick();
  // The callback has to use the key from the moment of the press. Reading item->key when the video
  // ends would credit Sun.
  item->key = "Sun";  // the row is reused for another achievement before the video ends
  video.success();
  EXPECT_EQ(Constants::GetDiamondCount(), 3 * venus.rewardNumber);
  EXPECT_TRUE(venus.isMaxLevel);
  EXPECT_EQ(Rec("Sun").level, 1) << "the row's new achievement is untouched";
  // A repeated success must add nothing: the balance stays at 3 rewards instead of 6.
  video.success();
  EXPECT_EQ(Constants::GetDiamondCount(), 3 * venus.rewardNumber) << "paid once";
}

TEST_F(AchievementItemTest, TheRowTurnsFinishedAsSoonAsTheLastLevelsVideoPays) {
  // Left showing "Level 4" with its ad button, a second press played a video that paid nothing.
  Node* row = item->GetNode();
  Node* btn = Node::Create("Btn", row);
  item->achievement_Btn = btn->AddComponent<Button>();
  item->Ads = Node::Create("Ads", btn);
  item->NoAds = Node::Create("NoAds", btn);
  item->finishTextGo = Node::Create("Finished", row);
  AchData& venus = Rec("Venus");
  venus.level = venus.maxLevel;
  venus.progressNumber = 1;
  venus.isGet = true;
  item->key = "Venus";
  // Draws the row from the record. The two asserts after it fix the starting state, so the false
  // values at the end prove a change.
  item->CellInit();
  ASSERT_TRUE(btn->ActiveSelf());
  ASSERT_TRUE(item->Ads->ActiveSelf());
  item->GetPriceBtnClick();
  ASSERT_TRUE(video.success);
  // The test makes no further CellInit call, so the success path has to redraw the row by itself.
  video.success();
  EXPECT_TRUE(venus.isMaxLevel);
  EXPECT_TRUE(item->finishTextGo->ActiveSelf()) << "the row shows the finished label at once";
  EXPECT_FALSE(btn->ActiveSelf()) << "no ad button left to press";
  EXPECT_FALSE(item->Ads->ActiveSelf());
}

TEST_F(AchievementItemTest, ClosingTheScreenSetsTheRedDotFromWhatCanBeClaimed) {
  DotProbe canvas;
  ScopedService<IMainCanvas> keep(canvas);
  auto* view = Node::Create("AchievementView")->AddComponent<AchievementView>();
  view->Close();
  EXPECT_EQ(canvas.dot, 0);
  EXPECT_FALSE(view->GetNode()->ActiveSelf());
  // Gives Mars a claimable reward, which is what turns the dot from 0 to 1 at the second Close.
  data.SetProgress("Mars", 1);
  // Activating the node is enough to rebuild the list; the test calls nothing else before reading
  // cellCount.
  view->GetNode()->SetActive(true);
  EXPECT_EQ(view->cellCount, 9) << "shown again, the list is built from the same keys";
  view->Close();
  EXPECT_EQ(canvas.dot, 1);
}

}  // namespace
}  // namespace vel
