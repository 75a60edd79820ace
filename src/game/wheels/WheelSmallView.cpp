// The level-up lottery: sectors with the production's atom prizes, one spin, one payment.
#include "game/wheels/WheelSmallView.h"

#include <cstdlib>

#include "game/economy/IMainCanvas.h"
#include "game/economy/IProductionLoop.h"
#include "game/effects/ICollectEffect.h"
#include "game/progress/Constants.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace vel {

// Runs one level-up wheel from opening to payment. onStart fixes the odds and amounts,
// ClickStartLottery draws the winner and starts the spin, onFrame turns the wheel and swaps to the
// prize page, and the prize or close button pays. spun_ limits the view to one spin and done_ to
// one payment, while spin.startLottery blocks both buttons during the turn. Both paying paths end
// in Finish, which raises the level, saves and destroys the view.
VEL_REGISTER_COMPONENT(WheelSmallView, [](auto& f) {
  using C = WheelSmallView;
  f.Add("prizeItemsData", &C::prizeItemsData);
  f.Add("sectorColors", &C::sectorColors);
  f.Add("wheelRotateSpeed", &C::wheelRotateSpeed);
  f.Add("upSpeedTime", &C::upSpeedTime);
  f.Add("minTime", &C::minTime);
  f.Add("slowDownSpeed", &C::slowDownSpeed);
  f.Add("panelView", &C::panelView);
  f.Add("wheel", &C::wheel);
  f.Add("sectorParent", &C::sectorParent);
  f.Add("sectorTemplate", &C::sectorTemplate);
  f.Add("startBtn", &C::startBtn);
  f.Add("closeBtn", &C::closeBtn);
  f.Add("showPrizeText", &C::showPrizeText);
  f.Add("showPrizeImg", &C::showPrizeImg);
  f.Add("lotteryViewTrn", &C::lotteryViewTrn);
  f.Add("showPrizeViewTrn", &C::showPrizeViewTrn);
});

VEL_REGISTER_ACTIONS(WheelSmallView, [](auto& a) {
  using C = WheelSmallView;
  a.Add("ClickStartLottery", &C::ClickStartLottery)
      .Add("GetPrizeBtnClick", &C::GetPrizeBtnClick)
      .Add("CloseBtnClick", &C::CloseBtnClick);
});

int WheelSmallView::EnergyPrize(int production, int index) {
  // With a production of 10, sector 3 pays 10 × 180 = 1800 and sector 0 pays 10 × 360 = 3600.
  // Times does the clamping.
  return WheelSectors::Times(production, 180LL + 60LL * std::abs(index - 3));
}

void WheelSmallView::onStart() {
  StopAllRoutines();
  if (panelView) {
    panelView->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panelView.Get(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
  if (lotteryViewTrn) lotteryViewTrn->SetActive(true);
  if (showPrizeViewTrn) showPrizeViewTrn->SetActive(false);
  // The fresh spin starts at angle 0, so the wheel node is turned back to match it; onFrame later
  // copies the spin's angle onto the node.
  spin = WheelSpin::Tuned(wheelRotateSpeed, upSpeedTime, minTime, slowDownSpeed);
  if (wheel) wheel->SetLocalRotation(Quaternion::Identity());

  int production = Services::Get<IProductionLoop>().GetAllAtomProduct();
  int count = static_cast<int>(prizeItemsData.size());
  itemAngle = count > 0 ? 360.0f / static_cast<float>(count) : 0.0f;
  prizeItems = WheelSectors::Build(sectorParent.Get(), sectorTemplate.Get(), count, sectorColors);
  prizeProbability.clear();
  prizeAmounts.clear();
  for (int i = 0; i < count; ++i) {
    const PrizeItem& p = prizeItemsData[static_cast<size_t>(i)];
    // Content gives percent, the draw needs fractions: 25 becomes 0.25.
    prizeProbability.push_back(p.probability / 100.0f);
    // The amount is fixed at opening, so the sector label, the prize page and the payment agree
    // even if production changes meanwhile.
    int amount = p.prizeType == PrizeType::Energy ? EnergyPrize(production, i) : p.prizeNum;
    prizeAmounts.push_back(amount);
    if (i >= static_cast<int>(prizeItems.size())) continue;
    Node* sector = prizeItems[static_cast<size_t>(i)].Get();
    sector->name = std::string(p.prizeType == PrizeType::Energy ? "Energy:" : "Diamond:") +
                   std::to_string(amount);
    if (Node* n = sector->Find("PrizeName"))
      if (auto* t = n->GetComponent<Text>()) t->text = WheelSectors::PrizeText(p.prizeType, amount);
    WheelSectors::ShowPicture(sector->Find("PrizeImg"), p.prizeType);
  }
  if (startBtn) startBtn->interactable = count > 0;
}

void WheelSmallView::ClickStartLottery() {
  // spun_ stays set after the wheel stops, so a second click cannot draw again.
  if (spun_ || done_ || prizeItemsData.empty()) return;
  spun_ = true;
  // The prize is decided before the wheel moves; the motion only carries the drawn sector to the
  // pointer.
  int id = WheelSpin::GetPrizeId(prizeProbability);
  spin.Start(id, static_cast<int>(prizeItemsData.size()));
  if (startBtn) startBtn->interactable = false;
  if (closeBtn) closeBtn->interactable = false;
  Log("WheelSmallView: " + prizeItems[static_cast<size_t>(id)]->name);
}

void WheelSmallView::onFrame() {
  if (!spin.startLottery) return;
  bool stopped = spin.Step(Time::DeltaTime());
  // Copied before the stop test so that the last frame shows the angle snapped onto the target.
  if (wheel) wheel->SetLocalRotation(Quaternion::Euler(0, 0, spin.angle));
  // Step returns true on one frame only, then startLottery is false, so the page swap below runs
  // once per spin.
  if (!stopped) return;
  if (closeBtn) closeBtn->interactable = true;
  const PrizeItem& p = prizeItemsData[static_cast<size_t>(spin.nowPrizeId)];
  if (showPrizeText)
    showPrizeText->text =
        WheelSectors::PrizeText(p.prizeType, prizeAmounts[static_cast<size_t>(spin.nowPrizeId)]);
  WheelSectors::ShowPicture(showPrizeImg.Get(), p.prizeType);
  if (lotteryViewTrn) lotteryViewTrn->SetActive(false);
  if (showPrizeViewTrn) showPrizeViewTrn->SetActive(true);
}

void WheelSmallView::GetPrizeBtnClick() {
  // Pays only after a spin has stopped. During the turn nowPrizeId already holds the winner, so
  // startLottery must be tested too.
  if (done_ || !spun_ || spin.startLottery) return;
  done_ = true;
  const PrizeItem& p = prizeItemsData[static_cast<size_t>(spin.nowPrizeId)];
  int amount = prizeAmounts[static_cast<size_t>(spin.nowPrizeId)];
  // The effect hangs on the parent because Finish destroys this view's node.
  Node* parent = GetNode()->Parent();
  if (p.prizeType == PrizeType::Energy) {
    Services::Get<IProductionLoop>().AddAtom(amount);
    WheelSectors::FlyIn(parent, ICollectEffect::kCoins, nullptr);
  } else {
    Constants::AddDiamondCount(amount);
    // The diamonds are already counted; only the displayed number waits for the fly-in. The
    // callback captures nothing of this view, which is gone by then.
    WheelSectors::FlyIn(parent, ICollectEffect::kDiamonds,
                        [] { Services::Get<IMainCanvas>().UpdateDiamondText(); });
  }
  Finish();
}

void WheelSmallView::CloseBtnClick() {
  if (done_ || spin.startLottery) return;
  // A prize shown and not taken is paid as it stands; an unspun wheel pays 10 diamonds.
  if (spun_) {
    // done_ must still be false here, since GetPrizeBtnClick sets it itself and would otherwise
    // return without paying.
    GetPrizeBtnClick();
    return;
  }
  done_ = true;
  Constants::AddDiamondCount(kCloseDiamonds);
  WheelSectors::FlyIn(GetNode()->Parent(), ICollectEffect::kDiamonds,
                      [] { Services::Get<IMainCanvas>().UpdateDiamondText(); });
  Finish();
}

// Callers set done_ and pay before coming here, so the save after the level change covers both the
// prize and the new level.
void WheelSmallView::Finish() {
  Services::Get<IMainCanvas>().ShowLevelLotteryEnd();
  // Stored at once: the prize is paid, so a crash now must not offer the wheel again.
  Services::Get<IProductionLoop>().SaveDataOnce();
  GetNode()->SetActive(false);
  Destroy(GetNode());
}

}  // namespace vel
