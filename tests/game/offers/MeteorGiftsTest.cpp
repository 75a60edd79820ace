// Meteor gifts in the real main scene: when they fly, what a tap opens, and what each way out of
// the gift pop-up pays at a production of 1234 atoms a second.
#include <gtest/gtest.h>

#include <memory>

#include "game/offers/GiftMeteorView.h"
#include "game/offers/OffersTestSupport.h"
#include "game/offers/ShowMeteorTimeScript.h"
#include "game/progress/Constants.h"
#include "game/rewards/IdleAdsManager.h"
#include "platform/services.h"
#include "platform/time.h"

namespace vel::test {
namespace {

// Launches gifts through the canvas's ShowMeteorTimeScript, taps their button and follows the
// GiftMeteorView that opens until it has paid. The helpers look their nodes up by path on each
// call, since buttons and pop-ups come and go during a test. LoadMain has to run first, because
// the helpers use what they find without a null check. The schedule test swaps in a real
// IdleAdsManager with StartClock and lets time pass, while the other two call Launch directly and
// need no clock.
class MeteorGiftsTest : public OffersTest {
 protected:
  ShowMeteorTimeScript& Script() {
    return *SceneManager::Find("Canvas")->GetComponent<ShowMeteorTimeScript>();
  }
  Node* Layer() { return SceneManager::Find("Canvas/MainView/MeteorLayer"); }
  // Gifts in flight that can be seen.
  int Flying() {
    // Both checks matter: a destroyed node may still be in the child list, and a tapped button is
    // hidden while its flight goes on.
    int n = 0;
    for (int i = 0; i < Layer()->ChildCount(); ++i)
      if (!Layer()->Child(i)->IsDestroyed() && Layer()->Child(i)->ActiveSelf()) ++n;
    return n;
  }
  Node* Gift() { return SceneManager::Find("Canvas/GiftMeteorView"); }
  // The scene's own pacing clock in place of the stand-in, started with the gift schedule.
  void StartClock() {
    // The clock is registered before onStart, so the gift schedule starts against it. The override
    // is held in a member and so lasts until the fixture is torn down.
    clock = Node::Create("Clock")->AddComponent<IdleAdsManager>();
    pacing = std::make_unique<ScopedService<IIdleAdPacing>>(*clock);
    Script().onStart();
  }
  // Sends a gift of `kind` and taps it.
  GiftMeteorView* TapGift(int kind) {
    // An earlier gift can still be in flight, hidden by its tap, and with time stopped it would
    // never end. It is removed and the flag reset so that Launch accepts a new one.
    if (Script().isShowMeteorBtn) {
      Destroy(Script().adsMeteorBtn->GetNode());
      Script().ResetIsAds();
    }
    EXPECT_TRUE(Script().Launch(kind));
    EXPECT_TRUE(Script().adsMeteorBtn->Press());
    // The pop-up is looked up one frame after the tap. The result is null if none opened, so
    // callers check it.
    engine.RunFrames(1);
    return Gift() ? Gift()->GetComponent<GiftMeteorView>() : nullptr;
  }
  // Owned by its node in the scene; null until StartClock.
  IdleAdsManager* clock = nullptr;
  std::unique_ptr<ScopedService<IIdleAdPacing>> pacing;
};

TEST_F(MeteorGiftsTest, FirstGiftFliesAt20sAndTheNextAtLeast60sAfterTheFlightEnds) {
  LoadMain();
  StartClock();
  // The two steps straddle the 20 s mark, at 19.9 s and 20.1 s.
  engine.Advance(19.9);
  EXPECT_EQ(Flying(), 0);
  engine.Advance(0.2);
  ASSERT_EQ(Flying(), 1);
  // A tap opens the gift and hides the button; its flight runs on unseen.
  ASSERT_TRUE(Script().adsMeteorBtn->Press());
  engine.RunFrames(1);
  EXPECT_NE(Gift(), nullptr);
  EXPECT_EQ(Flying(), 0);
  EXPECT_TRUE(Script().isShowMeteorBtn);
  engine.Advance(23.7);  // 43.9 s
  EXPECT_TRUE(Script().isShowMeteorBtn);
  engine.Advance(0.3);  // the 24 s flight has ended
  EXPECT_FALSE(Script().isShowMeteorBtn);
  EXPECT_EQ(Layer()->ChildCount(), 0);
  // The flight ended at about 44 s, so the next gift is due no earlier than 104 s. Counted from
  // the tap at 20 s it would already have flown at 80 s.
  engine.Advance(59.6);  // 103.8 s
  EXPECT_EQ(Flying(), 0) << "a tap must not shorten the wait";
  engine.Advance(2.5);
  EXPECT_EQ(Flying(), 1);
}

TEST_F(MeteorGiftsTest, FlightCrossesTheCanvasTurnedAlongItsPath) {
  LoadMain();
  ASSERT_TRUE(Script().Launch(0));
  // The Ref turns false once the node is destroyed, where a plain pointer would dangle at the last
  // check.
  Ref<Node> btn(Script().adsMeteorBtn->GetNode());
  EXPECT_FLOAT_EQ(btn->LocalPosition().x, 940);
  EXPECT_FLOAT_EQ(btn->LocalPosition().y, 1289);
  // Half of the 24 s flight; the later 12.1 s carries it just past the end.
  engine.Advance(12.0);
  Vector3 mid = btn->LocalPosition();
  EXPECT_LT(mid.x, 940);
  EXPECT_GT(mid.x, -940);
  engine.Advance(12.1);
  EXPECT_FALSE(btn) << "the button is gone when its flight ends";
}

TEST_F(MeteorGiftsTest, EachWayOutOfTheGiftPaysOnceAndLeavesNoPopUp) {
  LoadMain(1234);
  Time::SetTimeScale(0.0f);  // no production between the payouts
  Constants::SetDiamondCount(0);
  using End = ScriptedAds::End;
  enum Way { Close, Video };
  // A meteor pays 40 times the production, 1234 * 40 = 49360, and a watched video makes it 148080.
  // A comet pays 60 times, 74040, and its video only doubles that, which also gives 148080.
  struct Case {
    int kind;
    Way way;
    End end;
    const char* amountText;
    const char* multiText;
    int atoms;  // -1: diamonds, as many as the gift times `times`
    int times;
  } cases[] = {
      {OfferMath::kMeteor, Close, End::Complete, "+49.36K", "x3", 49360, 0},
      {OfferMath::kMeteor, Video, End::Complete, "+49.36K", "x3", 148080, 0},
      {OfferMath::kMeteor, Video, End::CloseEarly, "+49.36K", "x3", 49360, 0},
      {OfferMath::kMeteor, Video, End::Error, "+49.36K", "x3", 49360, 0},
      {OfferMath::kMeteor, Video, End::DuplicateClose, "+49.36K", "x3", 148080, 0},
      {OfferMath::kComet, Close, End::Complete, "+74.04K", "x2", 74040, 0},
      {OfferMath::kComet, Video, End::Complete, "+74.04K", "x2", 148080, 0},
      {OfferMath::kAerolite, Close, End::Complete, nullptr, "x3", -1, 1},
      {OfferMath::kAerolite, Video, End::Complete, nullptr, "x3", -1, 3},
      {OfferMath::kAerolite, Video, End::CloseEarly, nullptr, "x3", -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " way " + std::to_string(c.way));
    GiftMeteorView* gift = TapGift(c.kind);
    ASSERT_NE(gift, nullptr);
    Node* view = gift->GetNode();
    // The diamond gift is either 5 or 10, so its rows have no fixed text to compare.
    if (c.amountText) {
      EXPECT_EQ(TextOf(view, "Panel/RewardBox/BonusNumText"), c.amountText);
    }
    EXPECT_EQ(TextOf(view, "Panel/AdsBtn/Multi/MultiText"), c.multiText);
    EXPECT_EQ(Shown(view, "Panel/RewardBox/DiamondIcon"), c.atoms < 0);
    // Read before the press, which closes the view that holds it.
    int amount = gift->totalAmount;
    if (c.atoms < 0) {
      EXPECT_TRUE(amount == 5 || amount == 10) << amount;
    }
    int wallet = Wallet(), diamonds = Constants::GetDiamondCount();
    ASSERT_TRUE(Press(view, c.way == Close ? "Panel/CollectBtn" : "Panel/AdsBtn"));
    if (c.way == Video) {
      ASSERT_EQ(ads.videos.size(), 1u);
      ads.EndVideo(c.end);
    }
    engine.RunFrames(2);
    EXPECT_EQ(Gift(), nullptr) << "the pop-up is gone whatever the video did";
    // Each branch also checks that the other currency has not moved.
    if (c.atoms >= 0) {
      EXPECT_EQ(Wallet() - wallet, c.atoms);
      EXPECT_EQ(Constants::GetDiamondCount(), diamonds);
    } else {
      EXPECT_EQ(Constants::GetDiamondCount() - diamonds, amount * c.times);
      EXPECT_EQ(Wallet(), wallet);
    }
  }
}

}  // namespace
}  // namespace vel::test
