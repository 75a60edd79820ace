// The base of the offer pop-ups (boost, bonus, auto-tap, small shop, black hole): the panel's
// opening tween, the ad button's ready check with the subscriber shortcut, the countdown, the
// diamond price, and closing. A view reaches the screen that opened it only through IMainCanvas.
//
// Payment rules: an offer is taken at most once per view (the first click closes it; later
// clicks, even in the same frame, do nothing); the diamond price is checked again at the click
// and the balance never goes below 0; every payout after a video runs on the screen (or in a
// closure holding what it needs), never on the view, which is gone by then.
#pragma once

#include <string>

#include "game/economy/IMainCanvas.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class OfferView : public Component {
 public:
  static constexpr float kOpenFrom = 0.25f;
  static constexpr float kOpenSeconds = 0.3f;

  Ref<Node> panelView;
  Ref<Button> adsBtn, diamondBtn;
  Ref<Text> diamondNumText, titleText, contentText, adsFreeNumText;
  Ref<Node> btnsGo, timerGo;
  Ref<Text> timerText, tipTimeText;
  int diamondCount = 20;
  bool isSubscribed = false;
  bool freeClaim = false;  // the ad button pays a subscriber's free reward of the day
  RoutineHandle readyCoro, countdownCoro;

  void ClickAdsBtn();
  void ClickDiamondBtn();
  void ClickCloseBtn() { Close(); }

  // Takes `price` diamonds when the balance holds them (checked now); false otherwise.
  static bool TrySpendDiamonds(int price);

  void onTeardown() override { StopAllRoutines(); }

  // Content fields every offer has, for the derived types' registration.
  template <class C, class F>
  static void AddOfferFields(F& f) {
    f.template Add<Ref<Node>>("panelView", &C::panelView);
    f.template Add<Ref<Button>>("adsBtn", &C::adsBtn);
    f.template Add<Ref<Button>>("diamondBtn", &C::diamondBtn);
    f.template Add<Ref<Text>>("diamondNumText", &C::diamondNumText);
    f.template Add<Ref<Text>>("titleText", &C::titleText);
    f.template Add<Ref<Text>>("contentText", &C::contentText);
    f.template Add<Ref<Text>>("adsFreeNumText", &C::adsFreeNumText);
    f.template Add<Ref<Node>>("btnsGo", &C::btnsGo);
    f.template Add<Ref<Node>>("timerGo", &C::timerGo);
    f.template Add<Ref<Text>>("timerText", &C::timerText);
    f.template Add<Ref<Text>>("tipTimeText", &C::tipTimeText);
    f.template Add<int>("diamondCount", &C::diamondCount);
  }

 protected:
  // The screen that opened the view (the main screen, or the single-planet screen).
  static IMainCanvas& Screen();
  // The common opening: subscription flag, panel tween, ready check, diamond price, title and
  // description terms (empty: left as they are).
  void OpenOffer(bool withShortcut, const std::string& titleTerm, const std::string& contentTerm,
                 float openFrom = kOpenFrom, float openSeconds = kOpenSeconds);
  void TweenPanelIn(float from, float seconds);
  // The ad button: disabled, a load asked for when no video is ready, then enabled once one is;
  // with the shortcut, a subscriber with free rewards left today gets it at once instead.
  Routine CheckAdsEnable(bool withShortcut);
  // Shows left, left - 1, ..., 0 on timerText once a second, then calls OnCountdownEnd.
  Routine Countdown(int left);
  void StartCountdown(int left);
  virtual void OnCountdownStep(int /*left*/, const std::string& /*clock*/) {}
  virtual void OnCountdownEnd() {}

  // What the ad button does after a video (the view closes right after).
  virtual void WatchVideo() {}
  // What a video would have paid, paid now (subscriber shortcut, diamonds).
  virtual void PayNow() {}
  // Whether the diamond button pays this offer.
  virtual bool HasDiamondPrice() const { return false; }

  void SetShown(Node* node, bool shown);
  void SetText(Text* text, const std::string& value);
  void SetTerm(Text* text, const std::string& term);
  void Close();
  bool IsClosed() const { return closed_; }

 private:
  bool closed_ = false;
};

}  // namespace vel
