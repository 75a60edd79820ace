// The conversion pop-up: the rate from the stored record, choosing in steps, the trade held to the
// wallet's room, and a conversion in the real main scene paying the wallet and storing it.
#include <gtest/gtest.h>

#include <climits>

#include "game/conversion/ConversionView.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/MainCanvasController.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "platform/prefs.h"

namespace vel::test {
namespace {

// Runs the pop-up on the game's real screen. The flag is set in the constructor so that it is in
// place before a test calls Load.
class ConversionViewTest : public MyGameTest {
 protected:
  ConversionViewTest() { realScreen = true; }
  // Opens the pop-up through the main screen's own click handler and gives it two frames to
  // appear. Returns null if it did not, so callers assert on the result before using it.
  ConversionView* Open() {
    SceneManager::Find("Canvas")->GetComponent<MainCanvasController>()->ClickConversionBtn();
    engine.RunFrames(2);
    Node* view = SceneManager::Find("Canvas/ConversionView");
    return view ? view->GetComponent<ConversionView>() : nullptr;
  }
};

TEST_F(ConversionViewTest, ADiamondBuysTenSecondsOfTheStoredProduction) {
  // Grades 20 and 15 produce 1 x 20 + 2 x 15 = 50 a second, so a diamond buys 500 atoms and ten
  // buy 5,000. Without a record a diamond buys 1,000. At money level 1 the sum of 5,000 counts as
  // 5, which makes 50 a diamond and 500 for ten.
  struct Case {
    const char* what;
    int moneyLevel;
    std::vector<SavedPlanet> planets;  // production: sum of (index + 1) x grade
    bool record;
    long long tenDiamonds;
  } cases[] = {
      {"stored production 50", 0, {{20}, {15}}, true, 5000},
      {"no stored record", 0, {}, false, 10000},
      {"money level 1 in galaxy 1, sum 5,000", 1, {{2000}, {1500}}, true, 500},
  };
  for (const Case& c : cases) {
    StoreRecord(1, c.moneyLevel, 0, c.planets);
    if (!c.record) Prefs().SetString(GameData::ALL_GAME_DATA, "");
    EXPECT_EQ(ConversionView::GetEqualAtomNum(10), c.tenDiamonds) << c.what;
  }
  // Top production over thousands of diamonds stays exact in 64 bits.
  EXPECT_EQ(ConversionView::AtomsPerDiamond(true, INT_MAX) * 3000, 3000LL * INT_MAX * 10);
}

TEST_F(ConversionViewTest, TheTradeTakesOnlyTheDiamondsTheWalletHasRoomFor) {
  struct Case {
    int chosen;
    long long rate;
    int wallet;
    int diamonds, atoms;
  } cases[] = {
      {10, 500, 0, 10, 5000},
      {1000, 10'000'000, 2'000'000'000, 14, 140'000'000},  // room 147,483,646
      {3000, 1'073'741'830, 0, 1, 1'073'741'830},
      {10, 1000, ConversionView::kWalletTop, 0, 0},  // full: nothing taken
      {0, 1000, 0, 0, 0},
      {10, 0, 0, 0, 0},  // no production: diamonds would buy nothing
  };
  for (const Case& c : cases) {
    // The trade is the smaller of the chosen diamonds and the whole number that fit into the room
    // left. A room of 147,483,646 at 10,000,000 each takes 14. At 1,073,741,830 each, an empty
    // wallet takes one, as two would pass the top by 14. A rate of zero has to give an empty trade
    // without dividing by it.
    ConversionView::Trade t = ConversionView::Plan(c.chosen, c.rate, c.wallet);
    EXPECT_EQ(t.diamonds, c.diamonds) << c.chosen << " at " << c.rate << " into " << c.wallet;
    EXPECT_EQ(t.atoms, c.atoms) << c.chosen << " at " << c.rate << " into " << c.wallet;
  }
}

TEST_F(ConversionViewTest, PlusStepsWithinTheBalanceAndBelowAThousand) {
  // With 25 diamonds and steps of 10 the third press would need 30, so the choice stays at 20. The
  // limit of a thousand is tested on the amount before the press: 900 may still go to 1,200, and
  // from there nothing more is added.
  struct Case {
    int step, balance;
    std::vector<int> afterEachPlus;
  } cases[] = {
      {10, 25, {10, 20, 20}},
      {300, 5000, {300, 600, 900, 1200, 1200}},
      {0, 25, {0, 0}},  // a step of 0 (or below) is refused
      {-5, 25, {0}},
  };
  StoreRecord(1, 0, 0, {{5}});
  Load();
  for (const Case& c : cases) {
    Constants::SetDiamondCount(c.balance);
    ConversionView* view = Open();
    ASSERT_NE(view, nullptr);
    view->everyTransNumber = c.step;
    // The step was changed after the pop-up opened, so it is set up again to take the new step and
    // the plus button's state from it.
    view->Inint();
    EXPECT_EQ(view->plusBtn->interactable, c.step > 0) << "step " << c.step;
    for (int expected : c.afterEachPlus) {
      view->PlusBtnClick();
      EXPECT_EQ(view->diamondNumber, expected) << "step " << c.step << ", balance " << c.balance;
    }
    view->MinusBtnClick();
    if (c.step > 0) {
      EXPECT_EQ(view->diamondNumber, c.afterEachPlus.back() - c.step);
    }
    // Closed and given a frame, so that the next round's Open finds its own pop-up and not this
    // one.
    view->CloseBtnClick();
    engine.RunFrames(1);
  }
}

TEST_F(ConversionViewTest, ConvertingPaysTheWalletAndStoresItAtOnce) {
  StoreRecord(1, 0, 1000, {{20}, {15}});  // production 50: 500 atoms a diamond
  Load();
  Constants::SetDiamondCount(25);
  ConversionView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->titleText->text, "Conversion");
  // Two presses at the default step of 10 choose 20 of the 25 diamonds, worth 20 x 500 = 10,000
  // atoms.
  view->PlusBtnClick();
  view->PlusBtnClick();
  EXPECT_EQ(view->diamondText->text, "20");
  EXPECT_EQ(view->atomText->text, Constants::FormatBigMoney(10000));
  // Read just before the press, so the check does not depend on what the wallet gained since the
  // scene loaded.
  int walletBefore = Manager().nowAllPlanetData.atomNum;
  view->ConversionBtnClick();
  engine.RunFrames(1);
  EXPECT_EQ(Constants::GetDiamondCount(), 5);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, walletBefore + 10000);
  EXPECT_EQ(Stored().atomNum, walletBefore + 10000) << "stored at once";
  EXPECT_EQ(SceneManager::Find("Canvas/ConversionView"), nullptr);
  auto* diamonds = SceneManager::Find("Canvas/MainView/TopBar/DiamondBox/DiamondText");
  EXPECT_EQ(diamonds->GetComponent<Text>()->text, "5");

  // A wallet near its top takes only the diamonds it has room for.
  Manager().nowAllPlanetData.atomNum = ConversionView::kWalletTop - 1200;
  view = Open();
  ASSERT_NE(view, nullptr);
  // One press at this step chooses all 5 remaining diamonds, worth 2,500 atoms. The room of 1,200
  // fits only two of them, so 1,000 atoms are paid, the wallet ends 200 below its top and 3
  // diamonds are left.
  view->everyTransNumber = 5;
  view->Inint();
  view->PlusBtnClick();
  // Emptied so that the message looked for below can only come from this conversion.
  log.Clear();
  view->ConversionBtnClick();
  EXPECT_EQ(Constants::GetDiamondCount(), 3);
  EXPECT_EQ(Manager().nowAllPlanetData.atomNum, ConversionView::kWalletTop - 200);
  EXPECT_TRUE(log.Contains("room for 2 of the 5"));
}

}  // namespace
}  // namespace vel::test
