// The telescope view's labels: while its camera is shown, every active body under
// `planetsParent` gets a name label (a copy of `labelTemplate` under `indicatorParent`) kept over
// the body on screen, lifted and sized by the body's distance (OverlookLayout), hidden near the
// screen's edges and nearer than 50 units. A tap on a body (a collider tagged "Planet", or the
// label point nearest the tap within `tapSlop`) makes the linked orbit camera circle it. With
// `orbitLines`, each orbiting body draws its orbit as a fading trail (CelestialOrbitPath).
//
// onActivate builds the labels and registers SingleTap for the single and double taps of
// GlobalTouchManager; onDeactivate removes both handlers and every label. Bodies are held as weak
// links: a destroyed body's label is dropped on the next frame. The frame's placement allocates
// nothing.
#pragma once

#include <string>
#include <vector>

#include "game/cameras/UltimateOrbitCamera.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/math.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class OverlookCamScript : public Component {
  VEL_COMPONENT(OverlookCamScript)
 public:
  Ref<Camera> camera;                 // the overlook camera (this node's when unset)
  Ref<UltimateOrbitCamera> curOrbit;  // whose target a tap sets (this node's when unset)
  Ref<Node> indicatorParent;          // screen-space parent; its first child is never removed
  std::string labelTemplate = "Views/Overlook/PlanetLabel";
  Ref<Node> planetsParent;  // "MainContainer/Planets" when unset
  bool orbitLines = true;
  float orbitLineWidth = 0.5f;  // world units at the body; the trail thins to a fifth
  Color orbitLineColor{0.31f, 0.76f, 0.97f, 0.8f};
  int orbitSegments = 120;
  float tapRadius = 6;  // world units: the collider given to a body that has none
  float tapSlop = 110;  // canvas units from a label's point that still pick its body

  std::vector<Ref<Node>> targetList;
  std::vector<Ref<Node>> indicatorList;
  std::vector<Ref<Text>> nameTextList;

  void InitAllData();
  void ClearAllData();
  // Screen position in pixels.
  void SingleTap(Vector3 screen);
  void DoubleTap(Vector3 /*screen*/) {}
  void UpdateTargetIconPosition();

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onTeardown() override;

 private:
  // Drops label i (its body is gone).
  void DropLabel(size_t i);
  void BuildOrbitLines();
  void Follow(Node* body);

  std::shared_ptr<NodeTemplate> template_;
  Ref<Node> orbitLinesRoot_;
  bool templateLogged_ = false;
};

}  // namespace vel
