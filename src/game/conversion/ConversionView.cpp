// The conversion pop-up: choosing diamonds, the rate and the trade.
#include "game/conversion/ConversionView.h"

#include <algorithm>
#include <climits>

#include "game/economy/EconomyMath.h"
#include "game/economy/IMainCanvas.h"
#include "game/economy/IProductionLoop.h"
#include "game/effects/ICollectEffect.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/settings/IHaptics.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/tween.h"

namespace vel {

// Builds up a choice of diamonds in steps and then settles it against the live state. Inint takes
// a snapshot of the balance, and the plus and minus buttons move diamondNumber within it while
// Redraw prices the choice from the stored record. ConversionBtnClick reads the balance, the rate
// and the wallet again, lets Plan cut the trade to the wallet's room, pays, saves and destroys the
// view.
VEL_REGISTER_COMPONENT(ConversionView, [](auto& f) {
  using V = ConversionView;
  f.Add("panelView", &V::panelView);
  f.Add("diamondText", &V::diamondText);
  f.Add("atomText", &V::atomText);
  f.Add("titleText", &V::titleText);
  f.Add("everyTransNumber", &V::everyTransNumber);
  f.Add("plusBtn", &V::plusBtn);
  f.Add("minusBtn", &V::minusBtn);
  f.Add("ConversionBtn", &V::ConversionBtn);
});

VEL_REGISTER_ACTIONS(ConversionView, [](auto& a) {
  a.Add("PlusBtnClick", &ConversionView::PlusBtnClick)
      .Add("MinusBtnClick", &ConversionView::MinusBtnClick)
      .Add("ConversionBtnClick", &ConversionView::ConversionBtnClick)
      .Add("CloseBtnClick", &ConversionView::CloseBtnClick);
});

// ---- the rate ----

int ConversionView::StoredProduction() {
  std::optional<std::vector<PlanetData>> list = GameData::CurrentPlanetList();
  long long sum = 0;
  if (list)
    for (const PlanetData& p : *list) sum += static_cast<long long>(p.index + 1) * p.grade;
  // Summed in 64 bits and only then cut to int: a planet of index 0 and grade 5 and one of index 2
  // and grade 4 give 5 + 12 = 17. Without a list the sum is 0.
  int total = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
  int moneyLevel = GameData::GetMoneyNumLevel();
  if (moneyLevel == 0) return total;
  int galaxy = GameData::GetCurrentGalaxyIndex();
  // At money level 2 in galaxy 1 the power is 3 * (2 + 1 - 1) = 6.
  return EconomyMath::DivideByPowerOfTen(total, 3 * (moneyLevel + 1 - galaxy));
}

long long ConversionView::AtomsPerDiamond(bool haveRecord, int production) {
  if (!haveRecord) return kAtomsPerDiamondNoRecord;
  // A production of 25 gives 250 atoms; one of 0 or less gives a rate of 0, which Plan answers
  // with an empty trade.
  return static_cast<long long>(std::max(production, 0)) * kSecondsPerDiamond;
}

long long ConversionView::GetEqualAtomNum(int diamondCount) {
  bool haveRecord = !Prefs().GetString(GameData::ALL_GAME_DATA).empty();
  return static_cast<long long>(std::max(diamondCount, 0)) *
         AtomsPerDiamond(haveRecord, haveRecord ? StoredProduction() : 0);
}

ConversionView::Trade ConversionView::Plan(int chosen, long long rate, int wallet) {
  Trade t;
  if (chosen <= 0 || rate <= 0) return t;
  long long room = std::max<long long>(0, kWalletTop - static_cast<long long>(wallet));
  // With 50 chosen, a rate of 1000 and a wallet of 2147460000 the room is 23646, so 23 diamonds go
  // for 23000 atoms. For a wallet of 0 or more the payment stays within the room, so the cast to
  // int loses nothing.
  long long fits = room / rate;
  t.diamonds = static_cast<int>(std::min<long long>(chosen, fits));
  t.atoms = static_cast<int>(t.diamonds * rate);
  return t;
}

// ---- the view ----

void ConversionView::onStart() {
  if (panelView) {
    panelView->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panelView.Get(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
  Inint();
}

// A step of 0 would leave the choice where it is, and a negative one would swap plus and minus.
bool ConversionView::StepUsable() const { return everyTransNumber > 0; }

void ConversionView::Inint() {
  diamondNumber = 0;
  allDiamondNumber = Constants::GetDiamondCount();
  if (!StepUsable())
    Log("ConversionView: the step everyTransNumber is " + std::to_string(everyTransNumber) +
        "; it must be above 0, so nothing can be chosen");
  bool usable = StepUsable() && allDiamondNumber >= everyTransNumber;
  for (Button* b : {plusBtn.Get(), minusBtn.Get(), ConversionBtn.Get()})
    if (b) b->interactable = usable;
  if (titleText) titleText->text = MyLanguageHelper::GetLocalizedText("Conversion");
  Redraw();
}

void ConversionView::Redraw() {
  if (diamondText) diamondText->text = std::to_string(diamondNumber);
  if (atomText) {
    // Capped because the figure is cast to int below. The wallet's room is not considered here, so
    // a trade can pay less than the figure shown.
    long long atoms = std::min<long long>(GetEqualAtomNum(diamondNumber), INT_MAX);
    atomText->text = Constants::FormatBigMoney(static_cast<int>(atoms));
  }
}

void ConversionView::PlusBtnClick() {
  if (!StepUsable()) return;
  // With a balance of 25 and a step of 10 the choice goes 0, 10, 20 and stays there, since 25 - 10
  // is below 20.
  if (diamondNumber < kMaxChosen &&
      static_cast<long long>(allDiamondNumber) - everyTransNumber >= diamondNumber)
    diamondNumber += everyTransNumber;
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
  Redraw();
}

void ConversionView::MinusBtnClick() {
  if (!StepUsable()) return;
  diamondNumber = std::max(0, diamondNumber - everyTransNumber);
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
  Redraw();
}

void ConversionView::ConversionBtnClick() {
  // The balance may have changed since Inint, so it is read again.
  if (diamondNumber <= 0 || Constants::GetDiamondCount() < diamondNumber) return;
  IProductionLoop& loop = Services::On<IProductionLoop>(SceneManager::Find("MainContainer"));
  long long rate = GetEqualAtomNum(1);
  Trade trade = Plan(diamondNumber, rate, loop.GetAtomCount());
  if (trade.diamonds <= 0) {
    Log("ConversionView: the wallet (" + std::to_string(loop.GetAtomCount()) +
        ") has no room for a diamond's " + std::to_string(rate) + " atoms; no diamonds are taken");
    return;
  }
  if (trade.diamonds < diamondNumber)
    Log("ConversionView: the wallet has room for " + std::to_string(trade.diamonds) + " of the " +
        std::to_string(diamondNumber) + " diamonds chosen; only those are taken");
  IMainCanvas& canvas = Services::On<IMainCanvas>(SceneManager::Find("Canvas"));
  Constants::AddDiamondCount(-trade.diamonds);
  canvas.RefreshDiamond();
  loop.AddAtom(trade.atoms);
  loop.SaveDataOnce();
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Medium);
  // A second press before the node is gone then stops at the first check.
  diamondNumber = 0;
  Redraw();
  // Paid already: the coins only fly, and their arrival redraws the wallet.
  if (Node* effect =
          Resources::InstantiateView("Views/Main/CollectEffectView", GetNode()->Parent()))
    Services::On<ICollectEffect>(effect).StartCollectEffect(ICollectEffect::kCoins, [] {
      // Looks everything up anew and captures nothing, since this view is destroyed below and may
      // be gone when the coins arrive.
      Node* container = SceneManager::Find("MainContainer");
      Services::On<IMainCanvas>(SceneManager::Find("Canvas"))
          .ChangeAtomText(Services::On<IProductionLoop>(container).GetAtomCount());
    });
  Destroy(GetNode());
}

void ConversionView::CloseBtnClick() { Destroy(GetNode()); }

}  // namespace vel
