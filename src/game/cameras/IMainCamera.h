// What the roster, the upgrade list, the planet models and the main screen ask of the main
// scene's camera: fly to a body, which body is in view, the galaxy's body slots, the telescope
// clock, the layer tip and the finish banner (`MainCameraScript`), and the orbit camera's target
// and automatic rotation (on while a finished planet's banner plays). The camera components on
// the main camera implement them; until they do, these calls change nothing.
#pragma once

#include <vector>

#include "platform/services.h"

namespace vel {

class Node;

class IMainCamera {
  VEL_FACE(IMainCamera, "MainCameraScript")
 public:
  virtual ~IMainCamera() = default;
  // Fly to body `index`; with `wait`, the flight starts after a second.
  virtual void ShowPlanetView(int /*index*/, bool /*wait*/) {}
  // The body in view (0 = the Sun).
  virtual int GetShowIndex() const { return 0; }
  // The body slots of the galaxy in order; the camera takes each slot's orbit component.
  virtual void SetPlanetSlots(const std::vector<Node*>& /*slots*/) {}
  // Telescope clock step 1, 2 or 3; Restore puts it back to 1.
  virtual void SetTelescopeSpeed(int /*step*/) {}
  virtual void RestoreTelescopeSpeed() {}
  // A layer other than the first and the last was completed: the layer tip.
  virtual void StartDoneLayer(int /*layerNum*/, bool /*showAds*/) {}
  // A planet reached its maximum grade: the finish banner and ring.
  virtual void StartFinishView(int /*planetIndex*/) {}
};

class IOrbitCamera {
  VEL_FACE(IOrbitCamera, "OrbitCamera")
 public:
  virtual ~IOrbitCamera() = default;
  virtual void SetTarget(Node* /*target*/) {}
  // True while the camera turns by itself, which it does while a finished planet is presented.
  virtual bool IsAutoRotateOn() const { return false; }
  virtual void SetAutoRotateOn(bool /*on*/) {}
};

}  // namespace vel
