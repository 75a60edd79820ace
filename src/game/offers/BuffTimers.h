// The timed buffs of a screen that plays (the main screen and the single-planet screen): the boost
// and auto-tap timers, their stored seconds left, the bonus bar's attention routine and what the
// buffs' videos pay. Each screen derives from it and says what differs: the boost's multiplier
// and its percentage label, how the multiplier reaches its production loop, what an automatic
// tap pays and what the bonus pays (BonusAmount).
//
// Buffs survive scene changes and restarts through BUFF_BOOST_LEFT_TIME and BUFF_AUTO_LEFT_TIME,
// which both screens share: a running timer writes its seconds left every second and from its
// very start, so leaving the scene at any moment keeps what was left. A boost that ran out leaves
// -1 stored. Each video pays at most once, whatever its callbacks do.
#pragma once

#include <string>

#include "game/economy/IMainCanvas.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class BuffTimers : public Component, public IMainCanvas {
 public:
  static constexpr const char* BUFF_BOOST_LEFT_TIME = "BUFF_BOOST_LEFT_TIME";
  static constexpr const char* BUFF_AUTO_LEFT_TIME = "BUFF_AUTO_LEFT_TIME";
  static constexpr int kBoostSeconds = 300;        // a new boost
  static constexpr int kBoostExtendSeconds = 360;  // added to a running one
  static constexpr int kBonusAfterClaim = -70;     // the bonus is due again 70 s after a claim

  // ---- content (links inside the scene) ----
  Ref<Button> boostBtn;       // its "TimeText" child counts down; that text's child, the percent
  Ref<Node> clickTouchTrans;  // where automatic taps pop; the auto-tap hand ("TimeText" child)
  Ref<Button> autoTouchBar;   // the auto-tap offer button
  Ref<Node> clickFireBtn;     // shown while no auto-tap runs
  Ref<Node> bonusBarBtn;      // children "Image" (attention animation) and "Shine" (glow)

  // ---- state ----
  bool isShowBonusBar = false;
  int _boostLeftTime = 0;
  int _autoLeftTime = 0;
  RoutineHandle boostTimerCoro, autoTapTimerCoro, bonusBarCoro;

  static int GetBoostLeftTime();
  static void SetBoostLeftTime(int sec);
  static int GetAutoLeftTime();
  static void SetAutoLeftTime(int sec);
  // The auto-tap duration bought on the auto-tap offer (AutoTapView::GetAutoTime).
  static int GetAutoTime();
  // "05:00": minutes and seconds, two digits each.
  static std::string FormatBuffTime(int seconds);

  // ---- IMainCanvas ----
  int BoostLeftTime() override { return GetBoostLeftTime(); }
  int AutoLeftTime() override { return GetAutoLeftTime(); }
  void ShowBoostAds() override;
  void BoostAdsSucc() override;
  void ShowAutoTapAds() override;
  void StartAutoTap() override;
  void ShowBonusAds() override;
  void BonusAdsSucc() override;
  void ResetBonusBarTime(int time) override;

  // Resumes the stored timers (at start-up); stores what the running ones have left (at teardown).
  void CheckBuffLeft();
  void SaveBuffLeft();
  Routine BoostTimer(int left);
  Routine AutoTapTimer(int left);
  // Every 5 s: lights the bonus bar for 5 s when the pacing says the bonus is due.
  Routine CheckBonusCoro();

 protected:
  // What a boost multiplies production by on this screen.
  virtual float BoostMultiplier() { return 3.0f; }
  // The percentage the boost's timer shows under it; empty leaves it alone.
  virtual std::string BoostPercentLabel() { return {}; }
  // Sets the production loop's multiplier and refreshes the production readout.
  virtual void ApplyBoostMultiplier(float multi) = 0;
  // One automatic tap (four a second while the auto-tap runs).
  virtual void AutoTap() = 0;

  void SetBonusBarLit(bool lit);
  static void ShowBuffNode(Node* node, bool shown);
  static void SetBuffText(Text* text, const std::string& value);

 private:
  Text* BoostTimeText() const;
  Text* HandTimeText() const;
};

}  // namespace vel
