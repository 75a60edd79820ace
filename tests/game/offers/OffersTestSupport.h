// Shared set-up of the offer tests: the real main scene with its real main screen, coins that
// arrive at once, and an ad facade whose videos end as the test says (watched, closed early,
// failed, closed twice), keeping both callbacks as the real facade does until then.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/economy/EconomyTestSupport.h"
#include "game/economy/MainCanvasController.h"
#include "game/galaxy/IGalaxyMap.h"
#include "game/rewards/IAdsFacade.h"
#include "platform/ui.h"

namespace vel::test {

class ScriptedAds : public IAdsFacade {
 public:
  enum class End { Complete, CloseEarly, Error, DuplicateClose };
  struct Video {
    std::function<void()> success, failure;
  };
  bool ready = true;
  int loads = 0;
  std::vector<Video> videos;  // shown and not yet ended

  bool IsAdsReady(int type) override { return type == kRewardAd && ready; }
  void FillRewardAd() override { ++loads; }
  void ShowRewardVideo(std::function<void()> s, std::function<void()> f) override {
    if (ready) videos.push_back({std::move(s), std::move(f)});
  }
  // Ends the oldest video shown; the facade lets go of both callbacks afterwards.
  void EndVideo(End end);
};

// Stands in for the galaxy map's screen under the black hole's offer.
class GalaxyMapProbe : public Component, public IGalaxyMap {
  VEL_COMPONENT(GalaxyMapProbe)
 public:
  bool orion = false;
  bool IfOrionGalaxyUnlocked() const override { return orion; }
};

class OffersTest : public MyGameTest {
 protected:
  OffersTest();
  ~OffersTest() override;
  // Loads the main scene with the scripted ads and 1234 atoms a second of production.
  void LoadMain(int production = 1234);
  MainCanvasController& Screen();
  // Opens a view under the canvas and runs its start.
  Node* Open(const std::string& path, Node* parent = nullptr);
  int Wallet() { return Manager().nowAllPlanetData.atomNum; }
  static bool Shown(Node* root, const char* path);
  static std::string TextOf(Node* root, const char* path);
  static bool Press(Node* root, const char* path);

  ScriptedAds ads;
  int instantCollect = 0;
};

}  // namespace vel::test
