// Shared set-up of the economy tests: the real "MyGame" scene headless, a saved record to start
// from, and stand-ins for the parts of the game the economy calls into (main screen, camera,
// planet models, ads, haptics, achievements) that record what they were told.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "game/achievements/IAchievementStore.h"
#include "game/cameras/IMainCamera.h"
#include "game/economy/GameDataManager.h"
#include "game/economy/IMainCanvas.h"
#include "game/economy/MainGameController.h"
#include "game/economy/ShopListView.h"
#include "game/economy/ShopListViewHolder.h"
#include "game/models/IPlanetModel.h"
#include "game/rewards/IAdsFacade.h"
#include "game/settings/IHaptics.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace vel::test {

class CanvasProbe : public Component, public IMainCanvas {
  VEL_COMPONENT(CanvasProbe)
 public:
  int atomText = -1;
  int productText = -1;
  float levelFill = -1;
  int levelUpShown = 0;  // calls since the last reset
  void ChangeAtomText(int count) override { atomText = count; }
  void ChangeProductSpeedText(int speed) override { productText = speed; }
  void SetLevelProgress(float fill) override { levelFill = fill; }
  void ShowLevelUpReady() override { ++levelUpShown; }
  std::vector<std::string> tips;
  void ShowDoneLayerTip(const std::string& tip, bool) override { tips.push_back(tip); }
};

class CameraProbe : public Component, public IMainCamera, public IOrbitCamera {
  VEL_COMPONENT(CameraProbe)
 public:
  std::vector<std::pair<int, bool>> flights;
  int showIndex = 0;
  bool autoRotate = false;
  std::vector<Node*> slots;
  Node* target = nullptr;
  void ShowPlanetView(int index, bool wait) override {
    flights.emplace_back(index, wait);
    showIndex = index;
  }
  int GetShowIndex() const override { return showIndex; }
  void SetPlanetSlots(const std::vector<Node*>& s) override { slots = s; }
  void SetTarget(Node* t) override { target = t; }
  bool IsAutoRotateOn() const override { return autoRotate; }
};

class ModelProbe : public Component, public IPlanetModel {
  VEL_COMPONENT(ModelProbe)
 public:
  int initGrade = -1;
  std::vector<int> added;
  bool waiting = false;
  void InitData(int grade, const std::string&) override { initGrade = grade; }
  void AddPieces(int num, bool alreadyAdd) override {
    if (!alreadyAdd) added.push_back(num);
  }
  bool IsWaitingLoad() const override { return waiting; }
};

class ServicesProbe : public Component,
                      public IAdsFacade,
                      public IIdleAdPacing,
                      public IHaptics,
                      public IAchievementStore {
  VEL_COMPONENT(ServicesProbe)
 public:
  bool videoReady = false;
  int rewardFills = 0;
  std::function<void()> pendingReward;
  bool idleAdDue = false;
  int idleAdsShown = 0;
  std::vector<ImpactFeedback> ticks;
  std::vector<int> achievementsLoaded, achievementsSaved;

  int interstitialAsks = 0, idleAsks = 0, achievementsCleared = 0;
  bool IsAdsReady(int type) override {
    if (type == kInterstitialAd) ++interstitialAsks;
    return type == kRewardAd && videoReady;
  }
  void FillRewardAd() override { ++rewardFills; }
  void ShowRewardVideo(std::function<void()> onSuccess, std::function<void()>) override {
    pendingReward = std::move(onSuccess);
  }
  bool IsIdleAdsReady() override {
    ++idleAsks;
    return true;
  }
  void ShowIdleAd() override { ++idleAdsShown; }
  int bonusTimeSec = -1000;  // the pacing clock's bonus counter; due at 0 or above
  int defaultAdsShown = 0;
  bool ShouldShowBonusBar() const override { return bonusTimeSec >= 0; }
  void RestBonusBarTime(int t) override { bonusTimeSec = t; }
  void ShowDefaultAd(std::function<void()>, std::function<void()>) override { ++defaultAdsShown; }
  bool ShouldPlayDefaultAds() const override { return idleAdDue; }
  bool ClickShowProtect() const override { return idleAdDue; }
  void ResetShowProtectTime() override {}
  void Vibrate(ImpactFeedback f) override { ticks.push_back(f); }
  void InitData(int id) override { achievementsLoaded.push_back(id); }
  void SaveAchData(int id) override { achievementsSaved.push_back(id); }
  void ClearAllData() override { ++achievementsCleared; }
};

// A planet of the saved record to start from.
struct SavedPlanet {
  int grade = 1;
  bool isMaxGrade = false;
};

class MyGameTest : public ::testing::Test {
 protected:
  MyGameTest();
  explicit MyGameTest(std::unique_ptr<PrefStore> prefs);

  // Stores a record (and galaxy index and money level) as a returning player would have it.
  void StoreRecord(int galaxy, int moneyLevel, int atomNum,
                   const std::vector<SavedPlanet>& planets);
  // Loads "MyGame", puts the stand-ins in place and runs the first frame (every start hook).
  void Load();
  // Puts the camera stand-in in place of the scene's camera director.
  CameraProbe* AddCameraProbe();
  // The live objects of the loaded scene.
  GameDataManager& Manager();
  MainGameController& Roster();
  ShopListView& List();
  ShopListViewHolder* Row(int index);
  AllPlanetData Stored();
  PlanetData& Planet(int index);

  LogCapture log;  // keeps expected diagnostics off the test output
  Engine engine;
  CanvasProbe* canvas = nullptr;
  CameraProbe* camera = nullptr;  // null when the scene keeps its own camera director
  bool realCamera = false;        // set before Load to keep it
  bool realScreen = false;        // set before Load to keep the main screen (canvas stays null)
  ServicesProbe* services = nullptr;
  std::vector<ModelProbe*> models;  // by slot
};

}  // namespace vel::test
