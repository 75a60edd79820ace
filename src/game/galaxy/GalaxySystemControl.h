// The galaxy map's scene controller, on "MainContainer": the opening camera move onto the
// galaxy, and the one-way transition into a chosen galaxy (record the galaxy, move the wallet to
// its unit, hide the map, fly the camera into the galaxy through the tunnel while the next scene
// loads, open that scene 4.5 s after it is ready; with reduced motion every move and the tunnel
// are shorter). A transition, once begun, refuses a second.
#pragma once

#include <memory>
#include <string>

#include "platform/routine.h"
#include "platform/scene.h"

namespace vel {

class GalaxyView;
class UltimateOrbitCamera;

class GalaxySystemControl : public Component {
  VEL_COMPONENT(GalaxySystemControl)
 public:
  static constexpr Vector3 kStartPos{0, 2.079117f, 9.781478f};  // 10 units out, 12 degrees up
  // Seconds in the tunnel after the next scene is ready (reduced motion: a share of them).
  static constexpr float kTunnelSeconds = 4.5f;

  float loadingSpeed = 1;
  float targetValue = 0;
  float loadingValue = 0;
  std::shared_ptr<AsyncOperation> operation;
  bool isLoading = false;
  Ref<Node> chongDong;  // the tunnel shown during the flight
  Ref<Node> cameraTrn;
  Ref<Node> galaxyTrn;
  Ref<UltimateOrbitCamera> ultimateOrbitCamera;
  Ref<GalaxyView> galaxyView;  // from the view registry when not set
  Ref<Node> indicatorView;
  Ref<Node> systemObj;
  float openingMoveSeconds = 2;

  void onStart() override;
  // Hands the view back to the orbit camera at the end of the opening move.
  void MovedStartPos();
  // Enters galaxy `galaxy` and opens `sceneName`. Ignored while a transition runs.
  void LoadScene(const std::string& sceneName, int galaxy);
  void ShowLockTips(int galaxy);
  bool IsTransiting() const { return transiting_; }
  // One step of the load watch: eases loadingValue toward the load's progress (1 from 0.9 on) by a
  // fraction dt x loadingSpeed of the gap (at most all of it), snapping within 0.01.
  void StepLoadingValue(float dt, float progress);
  // The galaxy view (from the registry when not yet cached); null when there is none.
  GalaxyView* GetGalaxyView();

  GalaxySystemControl() = default;
  GalaxySystemControl(const GalaxySystemControl& o);

 private:
  void SetOrbitEnabled(bool enabled);
  Routine LoadSceneCorou();
  Routine LoadWatch();
  std::string sceneName_;
  bool transiting_ = false;
};

}  // namespace vel
