// The gift wheel: free-spin clock, video spins, a board that slows by itself, the paid gift.
#include "game/wheels/GiftWheelView.h"

#include "game/economy/IMainCanvas.h"
#include "game/effects/ICollectEffect.h"
#include "game/progress/Constants.h"
#include "game/rewards/IAdsFacade.h"
#include "game/startup/DateTools.h"
#include "game/wheels/WheelNormalView.h"
#include "game/wheels/WheelSectors.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace vel {

// Runs a wheel whose prize is decided by where the board stops. onStart checks the gift table and
// lays out the labels, and FreeCountdown decides whether the next click is free or needs a video.
// StartLotteryClick picks a random speed for StartTurning, onFrame slows the board to a halt, and
// Evaluate pays the gift under the pointer and closes the view. isRollStopped, refused and paid_
// guard these steps against a second spin, a spin on a bad table and a spin after payment.
VEL_REGISTER_COMPONENT(GiftWheelView, [](auto& f) {
  using C = GiftWheelView;
  f.Add("spinEntities", &C::spinEntities);
  f.Add("spinItems", &C::spinItems);
  f.Add("sectorColors", &C::sectorColors);
  f.Add("panelView", &C::panelView);
  f.Add("boardTrans", &C::boardTrans);
  f.Add("sectorParent", &C::sectorParent);
  f.Add("sectorTemplate", &C::sectorTemplate);
  f.Add("itemRadius", &C::itemRadius);
  f.Add("mSlowDelta", &C::mSlowDelta);
  f.Add("shineRotateSpeed", &C::shineRotateSpeed);
  f.Add("bonusShineTrans", &C::bonusShineTrans);
  f.Add("ADText", &C::ADText);
  f.Add("NoAdText", &C::NoAdText);
  f.Add("startLotteryBtn", &C::startLotteryBtn);
  f.Add("closeBtn", &C::closeBtn);
  f.Add("nextTimeText", &C::nextTimeText);
});

VEL_REGISTER_ACTIONS(GiftWheelView, [](auto& a) {
  a.Add("StartLotteryClick", &GiftWheelView::StartLotteryClick).Add("Close", &GiftWheelView::Close);
});

namespace {

void ShowGiftNode(Node* n, bool shown) {
  if (n && n->ActiveSelf() != shown) n->SetActive(shown);
}

}  // namespace

// The text stored under this key is the moment of the last free spin, not of the next one; the
// wait of kFreeGiftSeconds is applied when it is read.
int GiftWheelView::GetFreeGiftSeconds() {
  return WheelSectors::FreeSecondsLeft(Prefs().GetString(GIFT_NEXT_FREE_TIME), kFreeGiftSeconds);
}

void GiftWheelView::SaveCurrentGiftTime() {
  Prefs().SetString(GIFT_NEXT_FREE_TIME, DateTools::LocalNowText());
}

// With six gifts a sector spans 60 degrees, centred on its gift: 100 is not below 90 but is below
// 150, so it gives 2; 340 passes the last limit of 330 and falls back to gift 0, whose sector
// straddles the top.
int GiftWheelView::PrizeIndexAt(float angle, int count) {
  if (count <= 0) return 0;
  float itemPerAngle = 360.0f / static_cast<float>(count);
  for (int i = 0; i < count; ++i)
    if (static_cast<float>(i) * itemPerAngle + itemPerAngle / 2.0f > angle) return i;
  return 0;
}

void GiftWheelView::onStart() {
  if (panelView) {
    panelView->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panelView.Get(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
  isShowingBonus = false;
  isRollStopped = true;
  boardAngle = 0;
  if (boardTrans) boardTrans->SetLocalRotation(Quaternion::Identity());

  int count = static_cast<int>(spinEntities.size());
  // One wrong gift refuses the whole wheel, because the board could stop on that sector.
  for (const MySpinEntity& e : spinEntities)
    if (e.type != kDiamondGift) refused = true;
  if (refused)
    Log("GiftWheelView: its table holds a gift of a type it cannot pay (only type 1, "
        "diamonds); the wheel does not spin until the table is mended");
  if (count == 0 || spinItems.empty()) {
    Log("GiftWheelView: no gifts or no gift templates; the wheel does not spin");
    refused = true;
  }

  // Free countdown first: it may make the spin free at once.
  isFreeStart = false;
  // These video-spin defaults must stand before the countdown starts, since it overwrites them
  // when the spin is free.
  ShowGiftNode(NoAdText.Get(), false);
  ShowGiftNode(ADText.Get(), true);
  if (startLotteryBtn)
    startLotteryBtn->interactable =
        !refused && Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd);
  freeCoro = StartRoutine(FreeCountdown());

  // The board: a drawn sector for every gift, clockwise from the top, with its label on it.
  itemPerAngle = count > 0 ? 360.0f / static_cast<float>(count) : 0.0f;
  WheelSectors::Build(sectorParent.Get(), sectorTemplate.Get(), count, sectorColors, -1.0f);
  for (auto& c : spinCopies)
    if (c) Destroy(c.Get());
  spinCopies.clear();
  for (int i = 0; i < count && !spinItems.empty(); ++i) {
    // Fewer templates than gifts are reused in turn: with two, gift 4 takes template 0.
    Node* tpl = spinItems[static_cast<size_t>(i) % spinItems.size()].Get();
    if (!tpl || !boardTrans) continue;
    Node* item = Instantiate(*tpl, boardTrans.Get());
    // Clockwise from the top: for six gifts and radius 150, gift 1 is at 60 degrees, about (130,
    // 75).
    float a = static_cast<float>(i) * itemPerAngle;
    Vector2 at{itemRadius * std::sin(a * Mathf::Deg2Rad),
               itemRadius * std::cos(a * Mathf::Deg2Rad)};
    if (auto* rt = item->GetComponent<RectTransform>())
      rt->SetAnchoredPosition(at);
    else
      item->SetLocalPosition({at.x, at.y, 0});
    // Turned by the same angle so that the label's top points outwards.
    item->SetLocalRotation(Quaternion::Euler(0, 0, -a));
    item->SetLocalScale({1, 1, 1});
    item->name = std::to_string(i);
    item->SetActive(true);
    if (Node* t = item->Find("Text"))
      if (auto* text = t->GetComponent<Text>())
        text->text = std::to_string(spinEntities[static_cast<size_t>(i)].num);
    spinCopies.emplace_back(item);
  }
}

Routine GiftWheelView::FreeCountdown() {
  int seconds = GetFreeGiftSeconds();
  for (;;) {
    if (seconds <= 0) {
      if (nextTimeText) nextTimeText->text = "00:00:00";
      isFreeStart = true;
      ShowGiftNode(NoAdText.Get(), true);
      ShowGiftNode(ADText.Get(), false);
      // The wait can run out during a video spin; the button then stays disabled.
      if (startLotteryBtn) startLotteryBtn->interactable = !refused && isRollStopped;
      co_return;
    }
    if (nextTimeText) nextTimeText->text = WheelSectors::CountdownText(seconds, true);
    co_await Wait(1.0f);
    --seconds;
  }
}

void GiftWheelView::StartLotteryClick() {
  if (!isRollStopped || refused || paid_) return;
  if (isFreeStart) {
    // The free spin is spent at the click. Saving comes before the new countdown, which reads this
    // time.
    SaveCurrentGiftTime();
    isFreeStart = false;
    ShowGiftNode(NoAdText.Get(), false);
    ShowGiftNode(ADText.Get(), true);
    // The next free spin counts down from now.
    freeCoro.Stop();
    freeCoro = StartRoutine(FreeCountdown());
    StartTurning(static_cast<float>(Random::Range(800, 1400)));
    return;
  }
  Log("播放广告");
  IAdsFacade& ads = Services::Get<IAdsFacade>();
  if (!ads.IsAdsReady(IAdsFacade::kRewardAd)) return;
  Ref<GiftWheelView> self(this);
  ads.ShowRewardVideo(
      [self] {
        // The state is checked again because the view may have been closed, or a free spin
        // started, while the video was pending.
        if (self && self->isRollStopped && !self->paid_)
          self->StartTurning(static_cast<float>(Random::Range(800, 1400)));
      },
      nullptr);
}

void GiftWheelView::StartTurning(float speed) {
  // In degrees per second. The default mSlowDelta of 3.5 takes off 210 each second, so a start
  // speed of 800 stops after about 3.8 seconds.
  mInitSpeed = speed;
  isRollStopped = false;
  ShowGiftNode(startLotteryBtn ? startLotteryBtn->GetNode() : nullptr, false);
  if (closeBtn) closeBtn->interactable = false;
}

void GiftWheelView::onFrame() {
  float dt = Time::DeltaTime();
  if (isShowingBonus && bonusShineTrans)
    bonusShineTrans->SetLocalRotation(bonusShineTrans->LocalRotation() *
                                      Quaternion::Euler(0, 0, shineRotateSpeed * dt));
  if (isRollStopped) return;
  // Kept within 0 to 360, the range PrizeIndexAt works on.
  boardAngle = Mathf::Repeat(boardAngle - mInitSpeed * dt, 360.0f);  // clockwise
  // The speed falls by mSlowDelta each 1/60 s, so a spin lasts as long at any frame rate.
  mInitSpeed -= mSlowDelta * dt * 60.0f;
  if (boardTrans) boardTrans->SetLocalRotation(Quaternion::Euler(0, 0, boardAngle));
  if (mInitSpeed > 0) return;
  // Set before Evaluate, whose call to Close returns without effect while the board counts as
  // turning.
  isRollStopped = true;
  if (closeBtn) closeBtn->interactable = true;
  Evaluate();
}

void GiftWheelView::Evaluate() {
  int i = PrizeIndexAt(boardAngle, static_cast<int>(spinEntities.size()));
  const MySpinEntity& gift = spinEntities[static_cast<size_t>(i)];
  if (gift.type != kDiamondGift) return;  // refused at opening; never reached
  paid_ = true;
  Constants::AddDiamondCount(gift.num);
  // The effect hangs on the parent and its callback captures nothing, since Close destroys this
  // view right after.
  WheelSectors::FlyIn(GetNode()->Parent(), ICollectEffect::kDiamonds, [] {
    IMainCanvas& canvas = Services::Get<IMainCanvas>();
    canvas.UpdateDiamondText();
    canvas.SetWheelRedpoint(WheelNormalView::GetFreePrizeSeconds() <= 0);
  });
  Close();
}

void GiftWheelView::Close() {
  if (!isRollStopped) return;
  for (auto& c : spinCopies)
    if (c) Destroy(c.Get());
  spinCopies.clear();
  // This flag follows the lucky wheel's free clock, not this wheel's.
  Services::Get<IMainCanvas>().SetWheelRedpoint(WheelNormalView::GetFreePrizeSeconds() <= 0);
  GetNode()->SetActive(false);
  Destroy(GetNode());
}

}  // namespace vel
