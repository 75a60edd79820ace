// The auto-tap offer ("Views/Main/AutoTapView"): taps four times a second for the bought
// duration, for a video (or a subscriber's free claim), and sells that duration in 10 s steps
// from 90 s to 250 s for diamonds: 30, 40, 50 or 60 a step by tier, 16 steps and 720 diamonds
// in all. The tier bar has five labels (the tier's base and the next four steps) and fills 0.2
// a step; finishing a tier fills it, then it empties to 0.2 under the next tier's labels.
//
// The duration is stored under PREFS_AUTO_TIME; a stored value off the 10 s grid of 90..250 is
// read as the nearest step below (within range), so the bar never leaves 0..1.
#pragma once

#include <vector>

#include "game/offers/OfferView.h"
#include "game/progress/GameData.h"
#include "platform/tween.h"

namespace vel {

class AutoTapView : public OfferView {
  VEL_COMPONENT(AutoTapView)
 public:
  static constexpr const char* kPath = "Views/Main/AutoTapView";
  // The bought auto-tap duration in seconds (default 90, at most MAX_AUTO_TIME).
  static constexpr const char* PREFS_AUTO_TIME = GameData::PREFS_AUTO_TIME;
  static constexpr int MAX_AUTO_TIME = 250;
  enum class Mode { Normal, TipTime, Timer };

  Ref<Text> adsText, adsTipText, upMonetyText;
  Ref<Button> upgradeBtn;
  Ref<Image> barFill;
  std::vector<Ref<Text>> labels;
  int autoTime = 90;
  int upMoneyCount = 30;
  Mode mode = Mode::Normal;

  // The stored duration, made sound.
  static int GetAutoTime();
  static Mode ModeFor(int left, int duration);

  void onStart() override;
  void ClickUpgradeBtn();
  // Texts, labels, price and the upgrade button from the duration; the fill too unless asked
  // to keep it (an animation is on its way).
  void Refresh(bool setFill = true);
  bool IsAnimating() const { return animating_; }

 protected:
  void WatchVideo() override { Screen().ShowAutoTapAds(); }
  void PayNow() override { Screen().StartAutoTap(); }
  void OnCountdownEnd() override { Show(Mode::Normal); }

 private:
  void Show(Mode m);
  void Relabel(int base);
  void EndAnimation();
  Tween barTween_;
  bool animating_ = false;
};

}  // namespace vel
