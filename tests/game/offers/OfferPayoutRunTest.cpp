// A seeded run of 10,000 ad outcomes over the six offers (boost, bonus, auto-tap, small shop,
// black hole, meteor gift): watched, closed early, failed, closed twice, ended after the view is
// gone, or after two clicks in one frame. Each video's offer pays exactly once or not at all,
// and the wallet and diamonds end as the sum of what was paid.
#include <gtest/gtest.h>

#include <random>

#include "game/offers/AutoTapView.h"
#include "game/offers/BonusAdsView.h"
#include "game/offers/BoostAdsView.h"
#include "game/offers/GiftMeteorView.h"
#include "game/offers/HoleAdsView.h"
#include "game/offers/OffersTestSupport.h"
#include "game/offers/ShopSmallView.h"
#include "game/offers/ShowMeteorTimeScript.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "platform/time.h"

namespace vel::test {
namespace {

enum RunOffer { kRunBoost, kRunBonus, kRunAutoTap, kRunShop, kRunHole, kRunMeteor, kRunOffers };
enum RunOutcome {
  kRunComplete,
  kRunCloseEarly,
  kRunError,
  kRunDuplicateClose,
  kRunViewGone,
  kRunDoubleClick,
  kRunOutcomes
};

class OfferPayoutRunTest : public OffersTest {
 protected:
  // Each payout is compared on its own: no buff left running from the one before.
  void ClearBuffs() {
    MainCanvasController& s = Screen();
    s.boostTimerCoro.Stop();
    s.autoTapTimerCoro.Stop();
    s._boostLeftTime = 0;
    s._autoLeftTime = 0;
    MainCanvasController::SetBoostLeftTime(0);
    MainCanvasController::SetAutoLeftTime(0);
    Manager().moneyBonusMulti = 1.0f;
  }
};

TEST_F(OfferPayoutRunTest, TenThousandSeededOutcomesPayEachOfferOnceOrNotAtAll) {
  LoadMain(1234);
  Time::SetTimeScale(0.0f);  // production, buffs and flights hold still; views still open
  Constants::SetDiamondCount(0);
  Node* canvas = SceneManager::Find("Canvas");
  Node* map = Node::Create("GalaxyMap", canvas);
  map->AddComponent<GalaxyMapProbe>()->orion = true;
  ShowMeteorTimeScript& meteors = *canvas->GetComponent<ShowMeteorTimeScript>();

  const long long wallet0 = Wallet();
  const long long diamonds0 = Constants::GetDiamondCount();
  const int resets0 = GameData::GetGalaxyResetLevel();
  long long paidAtoms = 0, paidDiamonds = 0;
  int paidResets = 0, paidBuffs = 0, nothing = 0;
  std::mt19937 rng(27);
  for (int i = 0; i < 10000; ++i) {
    auto offer = static_cast<RunOffer>(rng() % kRunOffers);
    auto outcome = static_cast<RunOutcome>(rng() % kRunOutcomes);
    SCOPED_TRACE("run " + std::to_string(i) + ": offer " + std::to_string(offer) + ", outcome " +
                 std::to_string(outcome));
    ClearBuffs();
    services->bonusTimeSec = 0;
    log.Clear();

    Node* view = nullptr;
    const char* adsBtn = "Panel/AdsBtn";
    int bonus = 0;
    OfferMath::Gift gift;
    switch (offer) {
      case kRunBoost:
        view = Open(BoostAdsView::kPath);
        adsBtn = "Panel/BtnsGo/AdsBtn";
        break;
      case kRunBonus:
        bonus = Screen().BonusAmount();
        view = Open(BonusAdsView::kPath);
        adsBtn = "Panel/BtnsGo/AdsBtn";
        break;
      case kRunAutoTap:
        view = Open(AutoTapView::kPath);
        break;
      case kRunShop:
        view = Open(ShopSmallView::kPath);
        break;
      case kRunHole:
        view = Open(HoleAdsView::kPath, map);
        // The reset is counted; the run stays in this scene.
        view->GetComponent<HoleAdsView>()->galaxyScene = "NoSceneInThisRun";
        break;
      case kRunMeteor: {
        if (meteors.isShowMeteorBtn) {
          if (meteors.adsMeteorBtn) Destroy(meteors.adsMeteorBtn->GetNode());
          meteors.ResetIsAds();
        }
        ASSERT_TRUE(meteors.Launch(static_cast<int>(rng() % 3)));
        ASSERT_TRUE(meteors.adsMeteorBtn->Press());
        engine.RunFrames(1);
        view = canvas->Find("GiftMeteorView");
        ASSERT_NE(view, nullptr);
        auto* g = view->GetComponent<GiftMeteorView>();
        gift = {g->totalAmount, g->totalMulti, g->starType == OfferMath::kAerolite};
        break;
      }
      default:
        break;
    }
    ASSERT_NE(view, nullptr);
    const long long wallet = Wallet(), diamonds = Constants::GetDiamondCount();
    const int resets = GameData::GetGalaxyResetLevel();

    // Freed only at the end of the frame: a second click in this frame still reaches it.
    OfferView* offerView = view->GetComponent<OfferView>();
    ASSERT_TRUE(Press(view, adsBtn));
    if (outcome == kRunDoubleClick) {
      EXPECT_FALSE(Press(view, adsBtn));
      offerView->ClickAdsBtn();
    }
    ASSERT_EQ(ads.videos.size(), 1u) << "one video per offer taken";
    if (outcome == kRunViewGone) engine.RunFrames(1);  // the view is gone and freed
    ScriptedAds::End end = outcome == kRunCloseEarly       ? ScriptedAds::End::CloseEarly
                           : outcome == kRunError          ? ScriptedAds::End::Error
                           : outcome == kRunDuplicateClose ? ScriptedAds::End::DuplicateClose
                                                           : ScriptedAds::End::Complete;
    ads.EndVideo(end);
    engine.RunFrames(1);  // what the next frame pays, and the destroys
    const bool watched =
        end == ScriptedAds::End::Complete || end == ScriptedAds::End::DuplicateClose;

    long long atoms = Wallet() - wallet, gems = Constants::GetDiamondCount() - diamonds;
    int reset = GameData::GetGalaxyResetLevel() - resets;
    long long wantAtoms = 0, wantGems = 0;
    int wantReset = 0;
    switch (offer) {
      case kRunBoost:
        EXPECT_EQ(Screen()._boostLeftTime, watched ? 300 : 0);
        paidBuffs += watched;
        break;
      case kRunAutoTap:
        EXPECT_EQ(Screen()._autoLeftTime, watched ? 90 : 0);
        paidBuffs += watched;
        break;
      case kRunBonus:
        wantAtoms = watched ? bonus : 0;
        break;
      case kRunShop:
        wantGems = watched ? 20 : 0;
        break;
      case kRunHole:
        wantReset = watched ? 1 : 0;
        break;
      case kRunMeteor: {
        long long pay = watched ? OfferMath::GiftWithVideo(gift) : gift.amount;
        (gift.diamonds ? wantGems : wantAtoms) = pay;
        break;
      }
      default:
        break;
    }
    EXPECT_EQ(atoms, wantAtoms);
    EXPECT_EQ(gems, wantGems);
    EXPECT_EQ(reset, wantReset);
    EXPECT_EQ(canvas->Find("GiftMeteorView"), nullptr);
    paidAtoms += atoms;
    paidDiamonds += gems;
    paidResets += reset;
    if (!watched && offer != kRunMeteor) ++nothing;
    if (HasFailure()) break;
  }
  EXPECT_EQ(Wallet(), wallet0 + paidAtoms);
  EXPECT_EQ(Constants::GetDiamondCount(), diamonds0 + paidDiamonds);
  EXPECT_EQ(GameData::GetGalaxyResetLevel(), resets0 + paidResets);
  // The run reached every kind of result.
  EXPECT_GT(paidAtoms, 0);
  EXPECT_GT(paidDiamonds, 0);
  EXPECT_GT(paidResets, 0);
  EXPECT_GT(paidBuffs, 0);
  EXPECT_GT(nothing, 0);
}

}  // namespace
}  // namespace vel::test
