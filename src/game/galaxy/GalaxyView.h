// The galaxy map's screen ("Views/Home/GalaxyView"), the bottom entry of the map's view stack:
// the list of the six galaxies with their pictures, completion and locks, the top bar with the
// diamond and atom balances, and on a first visit the title and the pointing hand that lead to
// the first galaxy. A galaxy opens once the one before it is at least 81 % complete; galaxy 6
// stays locked.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/galaxy/AnimateView.h"
#include "game/galaxy/IGalaxyMap.h"
#include "game/progress/AllPlanetData.h"
#include "platform/resources.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace vel {

class SystemBtnItem;

class GalaxyView : public AnimateView, public IGalaxyMap {
  VEL_COMPONENT(GalaxyView)
 public:
  static constexpr int kGalaxyCount = 6;
  // A galaxy opens when the one before it reaches this percentage.
  static constexpr int kUnlockPercent = 81;

  Ref<Node> bottomPanel;
  Ref<ScrollList> galaxyList;
  std::string itemTemplate = "Views/Home/SystemBtnItem";  // the list's row
  std::vector<std::string> systemSprites;                 // picture per galaxy, index g - 1
  std::vector<std::string> systemNames;                   // name term per galaxy, index g - 1
  Ref<SystemBtnItem> systemBtnItem;                       // the entry configured last
  std::array<int, kGalaxyCount> percentArray{};
  Ref<Node> tutorHand;
  Ref<Node> tutorHandHole;
  Ref<Text> titleTextGo;
  Ref<Node> topViewGo;
  Ref<Node> systemBoxObj;
  Ref<Text> diamondText;
  Ref<Text> energyText;
  Ref<Text> yourGalaxyText;
  Ref<Text> lockTipText;
  AllPlanetData allGameData;
  RoutineHandle showTutorHandCoro;
  RoutineHandle showLockTipCoro;
  RoutineHandle showHandHoleCoro;
  Tween lockTipTweener;

  // View-stack notifications.
  void OnEnter(BaseContext& context) override;
  void OnExit(BaseContext& context) override;
  void OnPause(BaseContext& context) override;
  void OnResume(BaseContext& context) override;

  // Builds the screen; runs on every enter.
  void Inint();
  // Reads the progress record and computes percentArray.
  void InitData();
  // The list's cell callback: `index` is the galaxy number, 1 to 6.
  void ScrollChange(Node& cell, int index);
  void UpdateDiamondText();
  void UpdateEnergyText();
  // The locked-galaxy tip, naming the galaxy before `galaxy`.
  void ShowGalaxyLockTip(int galaxy);
  void HideBottomPanel();
  void HideTopUI();
  void SettingBtnOnClick();
  void ClickRemoveAds();
  void ClickIapRestore();
  void BlackHoleOnClick();
  // Whether galaxy 3 is far enough for the black hole's reset offer.
  bool IfOrionGalaxyUnlocked() const override { return percentArray[2] > 80; }
  // Shows the balances again (the settings screen calls it when it closes).
  void OpenTitle();
  // After a language change: the heading and every visible entry again.
  void RefreshLocalText();
  void HideTutorHandHole();

  // Completion of galaxy g (1..6) from a progress record, as the list shows it.
  static int PercentOf(const AllPlanetData& record, int galaxy);
  // Whether galaxy g is locked under these percentages.
  static bool IsLocked(const std::array<int, kGalaxyCount>& percents, int galaxy);

  GalaxyView() = default;
  GalaxyView(const GalaxyView& o);
  void onCreate() override;

 private:
  Routine ShowTutorHand();
  Routine ShowLockTip();
  Routine ShowHandHole();
  std::shared_ptr<NodeTemplate> rowTemplate_;
  int languageListener_ = 0;
};

}  // namespace vel
