// What the roster and the upgrade list ask of the main scene's camera: fly to a body, which body
// is in view, the galaxy's body slots, and the orbit camera's target and automatic rotation (on
// while a finished planet's banner plays). The camera components on the main camera implement
// them; until they do, these calls change nothing.
#pragma once

#include <vector>

namespace vel {

class Node;

class IMainCamera {
 public:
  virtual ~IMainCamera() = default;
  // Fly to body `index`; with `wait`, the flight starts after a second.
  virtual void ShowPlanetView(int /*index*/, bool /*wait*/) {}
  // The body in view (0 = the Sun).
  virtual int GetShowIndex() const { return 0; }
  // The body slots of the galaxy in order; the camera takes each slot's orbit component.
  virtual void SetPlanetSlots(const std::vector<Node*>& /*slots*/) {}
};

class IOrbitCamera {
 public:
  virtual ~IOrbitCamera() = default;
  virtual void SetTarget(Node* /*target*/) {}
  // True while the camera turns by itself, which it does while a finished planet is presented.
  virtual bool IsAutoRotateOn() const { return false; }
};

}  // namespace vel
