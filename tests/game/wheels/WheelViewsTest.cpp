// The three wheels in the real main scene: the lucky wheel's free spin, daily video spins and
// prize page; the level-up lottery's single payment and level-up; the gift wheel's 4-hour free
// spin and its paid sector; the wheel button's red dot. The sector under the drawn pointer is
// found from the scene's own transforms, so a wheel drawn one way and paid another fails here.
#include <gtest/gtest.h>

#include <cmath>

#include "game/economy/EconomyTestSupport.h"
#include "game/economy/MainCanvasController.h"
#include "game/progress/Constants.h"
#include "game/startup/DateTools.h"
#include "game/wheels/GiftWheelView.h"
#include "game/wheels/WheelNormalView.h"
#include "game/wheels/WheelSmallView.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace vel::test {
namespace {

class WheelViewsTest : public MyGameTest {
 protected:
  WheelViewsTest() { realScreen = true; }
  FixedDevice& Clock() { return static_cast<FixedDevice&>(engine.GetDevice()); }
  MainCanvasController& Screen() {
    return *SceneManager::Find("Canvas")->GetComponent<MainCanvasController>();
  }
  template <class V>
  V* Open(const char* path) {
    Node* n = Resources::InstantiateView(path, SceneManager::Find("Canvas"));
    engine.RunFrames(1);
    return n ? n->GetComponent<V>() : nullptr;
  }
  WheelNormalView* Lucky() {
    Node* n = SceneManager::Find("Canvas/WheelNormalView");
    return n ? n->GetComponent<WheelNormalView>() : nullptr;
  }
  bool RedDot() { return SceneManager::Find("Canvas/MainView/WheelBtn/Redpoint") != nullptr; }
  // The name of the sector whose label is nearest the pointer at the top of `wheel`.
  static std::string SectorAtPointer(Node* wheel, const std::vector<Ref<Node>>& sectors) {
    Vector3 centre = wheel->Position();
    std::string best;
    float bestY = -1e9f;
    for (auto& s : sectors) {
      Vector3 p = s->Find("PrizeName")->Position() - centre;
      float up = p.y / std::sqrt(p.x * p.x + p.y * p.y);
      if (up > bestY) {
        bestY = up;
        best = s->name;
      }
    }
    return best;
  }
};

TEST_F(WheelViewsTest, LuckyWheelFreeSpinPaysTheSectorUnderThePointer) {
  Prefs().DeleteKey(WheelNormalView::PRIZE_NEXT_FREE_TIMER);
  Load();
  EXPECT_TRUE(RedDot()) << "never spun: the free spin is due";
  Constants::SetDiamondCount(0);
  Screen().ClickGiftWheelBtn();
  engine.RunFrames(2);
  WheelNormalView* view = Lucky();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->prizeItems.size(), view->prizeItemsData.size());
  EXPECT_EQ(view->prizeTimeText->text, "00:00:00");
  ASSERT_TRUE(view->lotteryBtn->interactable);

  ASSERT_TRUE(view->lotteryBtn->Press());
  EXPECT_FALSE(Prefs().GetString(WheelNormalView::PRIZE_NEXT_FREE_TIMER).empty());
  engine.Advance(1.0);
  EXPECT_TRUE(view->spin.startLottery);
  EXPECT_FALSE(view->closeBtn->interactable);
  view->CloseBtnClick();  // closing mid-spin would lose the spent spin
  engine.RunFrames(1);
  ASSERT_EQ(Lucky(), view);
  EXPECT_FALSE(view->lotteryBtn->Press()) << "no second spin while one runs";

  engine.Advance(10.0);
  ASSERT_FALSE(view->spin.startLottery);
  EXPECT_TRUE(view->showPrizeViewTrn->ActiveSelf());
  // Copied: the view and its table are gone once the prize is taken.
  const PrizeItem won = view->prizeItemsData[static_cast<size_t>(view->spin.nowPrizeId)];
  EXPECT_EQ(SectorAtPointer(view->wheel.Get(), view->prizeItems),
            "Diamond:" + std::to_string(won.prizeNum));
  EXPECT_EQ(view->showPrizeText->text, "+" + std::to_string(won.prizeNum));

  ASSERT_TRUE(view->takePrizeBtn->Press());
  view->ShowPrizeCloseBtnClick();  // a second press pays nothing more
  engine.RunFrames(2);
  EXPECT_EQ(Constants::GetDiamondCount(), won.prizeNum);
  EXPECT_EQ(Lucky(), nullptr);
  EXPECT_FALSE(RedDot()) << "the free spin was just used";

  // Reopened: the 20 minutes run down; the clock moved on shows the dot again.
  Screen().ClickGiftWheelBtn();
  engine.RunFrames(2);
  EXPECT_EQ(Lucky()->prizeTimeText->text, "20:00");
  EXPECT_FALSE(Lucky()->lotteryBtn->interactable);
  Lucky()->CloseBtnClick();
  Clock().utcMillis += 1200 * 1000;
  engine.Advance(5.1);
  EXPECT_TRUE(RedDot());
}

TEST_F(WheelViewsTest, ThreeVideoSpinsADayCountedByTheWholeDate) {
  Load();
  services->videoReady = true;
  Clock().utcMillis = 1772668800000;  // 2026-03-05 00:00 UTC
  Prefs().SetInt(WheelNormalView::GIFT_NUMBER, 0);
  Prefs().DeleteKey(WheelNormalView::SHOWAD_LASTTIME);
  for (int spin = 0; spin < 3; ++spin) {
    WheelNormalView* view = Open<WheelNormalView>(WheelNormalView::kPath);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->adLotteryBtn->GetNode()->ActiveSelf());
    EXPECT_EQ(view->giftNumberText->text, std::to_string(3 - spin) + " video spins left today");
    engine.Advance(1.1);
    ASSERT_TRUE(view->adLotteryBtn->Press());
    ASSERT_TRUE(services->pendingReward);
    services->pendingReward();
    services->pendingReward = nullptr;
    EXPECT_TRUE(view->spin.startLottery);
    engine.Advance(10.0);
    view->ShowPrizeCloseBtnClick();
    engine.RunFrames(1);
  }
  EXPECT_EQ(Prefs().GetInt(WheelNormalView::GIFT_NUMBER), 3);
  EXPECT_EQ(Prefs().GetString(WheelNormalView::SHOWAD_LASTTIME), "2026-03-05");
  WheelNormalView* view = Open<WheelNormalView>(WheelNormalView::kPath);
  EXPECT_FALSE(view->adLotteryBtn->GetNode()->ActiveSelf()) << "the day's video spins are used";
  EXPECT_EQ(view->lotteryBtn->GetComponent<RectTransform>()->AnchoredPosition().x, 0.0f);
  view->AdsLotteryBtnClick();
  EXPECT_EQ(Prefs().GetInt(WheelNormalView::GIFT_NUMBER), 3);
  view->CloseBtnClick();
  engine.RunFrames(1);

  // The 5th of the next month is another day; so is the next day.
  struct {
    long long utcMillis;
    const char* stored;
    int before, after;
  } days[] = {
      {1775347200000, "2026-03-05", 3, 0},  // 2026-04-05
      {1772755200000, "2026-03-05", 3, 0},  // 2026-03-06
      {1772668800000, "2026-03-05", 3, 3},  // the same day
      {1772668800000, "5", 2, 2},           // the older day-of-month marker, read once
      {1775347200000, "5", 2, 2},           // ... which alone cannot tell April from March
  };
  for (auto& d : days) {
    Clock().utcMillis = d.utcMillis;
    Prefs().SetString(WheelNormalView::SHOWAD_LASTTIME, d.stored);
    Prefs().SetInt(WheelNormalView::GIFT_NUMBER, d.before);
    EXPECT_EQ(WheelNormalView::TodayVideoSpins(), d.after) << d.utcMillis << " " << d.stored;
    EXPECT_EQ(Prefs().GetString(WheelNormalView::SHOWAD_LASTTIME).size(), 10u);
  }
}

TEST_F(WheelViewsTest, LuckyWheelDoubledPrizeAndAPrizeLeftOnThePage) {
  Prefs().DeleteKey(WheelNormalView::PRIZE_NEXT_FREE_TIMER);
  Load();
  services->videoReady = true;
  Constants::SetDiamondCount(0);
  WheelNormalView* view = Open<WheelNormalView>(WheelNormalView::kPath);
  ASSERT_TRUE(view->lotteryBtn->Press());
  engine.Advance(10.0);
  int prize = view->prizeItemsData[static_cast<size_t>(view->spin.nowPrizeId)].prizeNum;
  engine.Advance(1.1);
  ASSERT_TRUE(view->getPrizeBtn->Press());
  ASSERT_TRUE(services->pendingReward);
  services->pendingReward();
  engine.RunFrames(1);
  EXPECT_EQ(Constants::GetDiamondCount(), 2 * prize);
  EXPECT_EQ(Lucky(), nullptr);

  // Closed on the prize page without taking it: the prize is paid as it stands.
  Prefs().DeleteKey(WheelNormalView::PRIZE_NEXT_FREE_TIMER);
  Constants::SetDiamondCount(0);
  view = Open<WheelNormalView>(WheelNormalView::kPath);
  ASSERT_TRUE(view->lotteryBtn->Press());
  engine.Advance(10.0);
  prize = view->prizeItemsData[static_cast<size_t>(view->spin.nowPrizeId)].prizeNum;
  ASSERT_TRUE(view->closeBtn->Press());
  engine.RunFrames(1);
  EXPECT_EQ(Constants::GetDiamondCount(), prize);
}

TEST_F(WheelViewsTest, LevelLotteryPaysOnceAndLevelsUpOnce) {
  StoreRecord(1, 0, 0, {{1}});
  Load();
  Manager().nowAllPlanetData.level = 3;
  Constants::SetDiamondCount(0);
  // Closed unspun: 10 diamonds, then the level-up, stored at once.
  WheelSmallView* view = Open<WheelSmallView>(WheelSmallView::kPath);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->closeBtn->Press());
  view->CloseBtnClick();
  view->GetPrizeBtnClick();
  engine.RunFrames(1);
  EXPECT_EQ(Constants::GetDiamondCount(), 10);
  EXPECT_EQ(Manager().nowAllPlanetData.level, 4);
  EXPECT_EQ(Stored().level, 4) << "the level-up is saved before anything else can happen";
  EXPECT_EQ(SceneManager::Find("Canvas/WheelSmallView"), nullptr);

  // Spun: the sector under the pointer is paid once, and the level rises once.
  Manager().nowAllPlanetData.level = 6;
  view = Open<WheelSmallView>(WheelSmallView::kPath);
  int production = Manager().GetAllAtomProduct();
  ASSERT_GT(production, 0);
  ASSERT_TRUE(view->startBtn->Press());
  EXPECT_FALSE(view->startBtn->Press());
  engine.Advance(10.0);
  ASSERT_FALSE(view->spin.startLottery);
  int id = view->spin.nowPrizeId;
  EXPECT_EQ(SectorAtPointer(view->wheel.Get(), view->prizeItems),
            view->prizeItems[static_cast<size_t>(id)]->name);
  const PrizeItem p = view->prizeItemsData[static_cast<size_t>(id)];
  int amount =
      p.prizeType == PrizeType::Energy ? WheelSmallView::EnergyPrize(production, id) : p.prizeNum;
  int atoms = Manager().nowAllPlanetData.atomNum, diamonds = Constants::GetDiamondCount();
  view->GetPrizeBtnClick();
  view->CloseBtnClick();
  view->GetPrizeBtnClick();
  engine.RunFrames(1);
  if (p.prizeType == PrizeType::Energy) {
    EXPECT_GE(Manager().nowAllPlanetData.atomNum - atoms, amount);
    EXPECT_EQ(Constants::GetDiamondCount(), diamonds);
  } else {
    EXPECT_EQ(Constants::GetDiamondCount() - diamonds, amount);
  }
  EXPECT_LT(Manager().nowAllPlanetData.atomNum - atoms, amount + 2 * production) << "paid once";
  EXPECT_EQ(Manager().nowAllPlanetData.level, 7);
  EXPECT_EQ(Stored().level, 7);
}

TEST_F(WheelViewsTest, LevelLotteryAtomSectorsFollowTheProduction) {
  Load();
  WheelSmallView* view = Open<WheelSmallView>(WheelSmallView::kPath);
  ASSERT_EQ(view->prizeItemsData.size(), 7u);
  int production = Manager().GetAllAtomProduct();
  for (int i = 0; i < 7; ++i) {
    const PrizeItem& p = view->prizeItemsData[static_cast<size_t>(i)];
    Node* sector = view->prizeItems[static_cast<size_t>(i)].Get();
    std::string label = sector->Find("PrizeName")->GetComponent<Text>()->text;
    if (p.prizeType == PrizeType::Energy) {
      EXPECT_EQ(view->prizeAmounts[static_cast<size_t>(i)],
                production * (180 + 60 * std::abs(i - 3)))
          << i;
      EXPECT_TRUE(sector->Find("PrizeImg/Energy")->ActiveSelf());
    } else {
      EXPECT_EQ(label, "+" + std::to_string(p.prizeNum));
      EXPECT_TRUE(sector->Find("PrizeImg/Diamond")->ActiveSelf());
    }
  }
}

TEST_F(WheelViewsTest, GiftWheelFreeEveryFourHoursAndPaysItsSector) {
  Load();
  Constants::SetDiamondCount(0);
  // Stored exactly 4 hours ago (local time): free again.
  Clock().offsetMinutes = 480;
  CalendarTime now = DateTools::LocalNow();
  Prefs().SetString(GiftWheelView::GIFT_NEXT_FREE_TIME,
                    DateTools::FormatLocalDateTime(
                        {now.ticks - 14400LL * CalendarTime::kTicksPerSecond, now.kind}));
  GiftWheelView* view = Open<GiftWheelView>(GiftWheelView::kPath);
  ASSERT_NE(view, nullptr);
  engine.RunFrames(1);
  EXPECT_TRUE(view->isFreeStart);
  EXPECT_TRUE(view->NoAdText->ActiveSelf());
  EXPECT_FALSE(view->ADText->ActiveSelf());
  ASSERT_EQ(view->spinCopies.size(), view->spinEntities.size());
  std::vector<int> nums;
  for (auto& e : view->spinEntities) nums.push_back(e.num);
  Random::InitState(7);
  ASSERT_TRUE(view->startLotteryBtn->Press());
  EXPECT_GT(GiftWheelView::GetFreeGiftSeconds(), 14000) << "the free spin was used";
  engine.Advance(0.5);
  ASSERT_FALSE(view->isRollStopped) << view->mInitSpeed;
  view->Close();  // ignored while the board turns
  ASSERT_NE(SceneManager::Find("Canvas/GiftWheelView"), nullptr);
  // The gift whose label is nearest the top when the board stops is the one paid (read each
  // frame from the scene; the last frame moves the board by a hair).
  Ref<GiftWheelView> live(view);
  int expected = -1;
  for (int f = 0; f < 5000 && live; ++f) {
    float best = -2;
    for (size_t i = 0; i < live->spinCopies.size(); ++i) {
      Vector3 p = live->spinCopies[i]->Position() - live->boardTrans->Position();
      float up = p.y / std::sqrt(p.x * p.x + p.y * p.y);
      if (up > best) {
        best = up;
        expected = static_cast<int>(i);
      }
    }
    engine.RunFrames(1);
  }
  ASSERT_FALSE(live) << "a diamond gift closes the wheel";
  ASSERT_GE(expected, 0);
  EXPECT_EQ(Constants::GetDiamondCount(), nums[static_cast<size_t>(expected)]);
}

TEST_F(WheelViewsTest, GiftWheelRefusesATableItCannotPay) {
  Load();
  Prefs().DeleteKey(GiftWheelView::GIFT_NEXT_FREE_TIME);
  Node* n = Resources::InstantiateView(GiftWheelView::kPath, SceneManager::Find("Canvas"));
  auto* view = n->GetComponent<GiftWheelView>();
  view->spinEntities[2].type = 2;  // not diamonds
  log.Clear();
  engine.RunFrames(2);
  EXPECT_TRUE(view->refused);
  EXPECT_TRUE(log.Contains("GiftWheelView: its table holds a gift of a type it cannot pay"));
  EXPECT_FALSE(view->startLotteryBtn->interactable);
  view->StartLotteryClick();
  EXPECT_TRUE(view->isRollStopped);
}

}  // namespace
}  // namespace vel::test
