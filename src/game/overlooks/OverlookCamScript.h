// The telescope view's labels: while its camera is shown, every active body under
// `planetsParent` gets a name label (a copy of `labelTemplate` under `indicatorParent`) kept over
// the body on screen (named as the upgrade list names it), lifted and sized by the body's distance
// (OverlookLayout), hidden near the screen's edges and nearer than 50 units. A tap on a body (a
// collider tagged "Planet", or the label point nearest the tap within `tapSlop`) makes the linked
// orbit camera circle it. With `orbitLines`, each orbiting body draws its orbit as a fading trail
// (CelestialOrbitPath), built and taken away with the labels (the labels' life and taps:
// OverlookCamBase).
#pragma once

#include <string>

#include "game/cameras/UltimateOrbitCamera.h"
#include "game/overlooks/OverlookCamBase.h"
#include "platform/math.h"

namespace vel {

class OverlookCamScript : public OverlookCamBase {
  VEL_COMPONENT(OverlookCamScript)
 public:
  OverlookCamScript() : OverlookCamBase("Views/Overlook/PlanetLabel") {}

  Ref<UltimateOrbitCamera> curOrbit;  // whose target a tap sets (this node's when unset)
  // planetsParent: "MainContainer/Planets" when unset
  bool orbitLines = true;
  float orbitLineWidth = 0.5f;  // world units at the body; the trail thins to a fifth
  Color orbitLineColor{0.31f, 0.76f, 0.97f, 0.8f};
  int orbitSegments = 120;
  float tapRadius = 6;  // world units: the collider given to a body that has none
  float tapSlop = 110;  // canvas units from a label's point that still pick its body

  // The term of the name of body `name` in slot `slot` of galaxy `galaxy`: the term the upgrade
  // list shows for a body in its own slot ("Planet_Earth", "2_Planet_2" for "Castor_b"), else
  // "Planet_{name}" in galaxy 1 and the name itself in the others.
  static std::string NameTerm(int galaxy, int slot, const std::string& name);

  void InitAllData() override;
  void ClearAllData() override;
  void SingleTap(Vector3 screen) override;

 protected:
  void PlaceLabel(size_t i, Node& label, Vector3 viewport, float distance) override;

 private:
  void BuildOrbitLines();
  void Follow(Node* body);

  Ref<Node> orbitLinesRoot_;
};

}  // namespace vel
