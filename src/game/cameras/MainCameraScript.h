// The director of the main scene's camera, beside the orbit camera on "MainCamera": which body
// is in view and the flight there, the telescope's faster orbits, and the two milestone moments
// of planet building (a finished layer's tip; a finished planet's banner and ring burst).
//
// A flight (about a second, a third of one with reduced motion) stops every orbit but the Sun's,
// hands the camera from the orbit camera to a glide toward the body's fixed viewing angle (turned
// with its place on its orbit), then gives it back aimed at the body. A new flight cancels the
// running one and starts from wherever the camera is, so rapid choices glide on to the last body
// chosen.
//
// Whatever else ends a flight or a finish early (the telescope hiding the camera, the scene
// ending) restores what it changed: the orbits run, the orbit camera is enabled and aimed
// at the body in view, automatic rotation is off and the banner and ring are gone. Without that
// the upgrade list, which waits while automatic rotation is on, would never unlock the next
// planet.
#pragma once

#include <string>
#include <vector>

#include "game/cameras/IMainCamera.h"
#include "platform/camera.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace vel {

class CelestialOrbit;
class UltimateOrbitCamera;

class MainCameraScript : public Component, public IMainCamera, public IOrbitCamera {
  VEL_COMPONENT(MainCameraScript)
 public:
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kWaitSeconds = 1.0f;
  static constexpr float kFinishSeconds = 5.0f;

  // The telescope's speed step (1, 2 or 3); the satellites' spin is multiplied by it.
  inline static int teleSpeedMulti = 1;

  Ref<Camera> mainCamera;
  Ref<Node> mainCanvas;  // the main screen ("Canvas")
  Ref<UltimateOrbitCamera> orbitCamera;
  std::vector<Ref<Node>> planetsTrans;  // index 0 is the Sun
  std::vector<Ref<CelestialOrbit>> celestialOrbits;
  int showIndex = 0;
  int lastShowIndex = 0;
  RoutineHandle orbitRadiusCorou;
  bool isCamMoving = false;
  bool isTouchDown = false;
  // A flight views a body from this many times its radius (the bodies range from a small rock
  // to a sun ten times its size), within the orbit camera's zoom limits; 0 keeps the orbit
  // camera's distance for every body.
  float viewDistancePerRadius = 0.0f;
  // Non-zero: a planet is viewed from the Sun's side, this many degrees round from the line
  // Sun to planet, so its lit face is the one shown whatever the orientation of its orbit; 0
  // turns the fixed viewing angle by the orbit's anomaly alone (which suits orbits that all start
  // from the same direction).
  float litSideYaw = 0.0f;

  void onCreate() override;
  void onStart() override;
  void onDeactivate() override;
  void onTeardown() override;

  void MyTouchDown(Vector3 screenPosition);
  void MyTouchUp();

  // IMainCamera
  int GetShowIndex() const override { return showIndex; }
  void ShowPlanetView(int index, bool wait) override;
  void SetPlanetSlots(const std::vector<Node*>& slots) override;

  // Step 1, 2 or 3: the planets' orbits run 1, 5 or 25 times as fast (the Sun's keeps its pace)
  // and the satellites spin 1, 2 or 3 times as fast; other steps change nothing.
  void SetTelescopeSpeed(int step) override;
  void RestoreTelescopeSpeed() override;
  // Layer `layerNum` of the body in view is done: the tip (naming the layer before, as players
  // count the first layer as the core), the analytics event and the rating prompt. The ads flag
  // is not used.
  void StartDoneLayer(int layerNum, bool showAds) override;
  // Planet `planetIndex` is finished: automatic rotation, the banner and the ring for 5 s.
  void StartFinishView(int planetIndex) override;

  // IOrbitCamera
  void SetTarget(Node* target) override;
  bool IsAutoRotateOn() const override;
  void SetAutoRotateOn(bool on) override;

  // The texts of the milestones, by galaxy and body (`objectName` is the body's node name).
  static std::string LayerTipNameKey(int galaxy, const std::string& objectName);
  static std::string LayerLevelId(int galaxy, int showIndex, int layerNum);
  static std::string FinishNameKey(int galaxy, int planetIndex, const std::string& objectName);
  static std::string FinishIconPath(int galaxy, int planetIndex, const std::string& objectName);
  // The tip: "{name} {layer} {Completed}" in the current language.
  static std::string LayerTipText(int galaxy, const std::string& objectName, int layerNum);

  // The distance body `index` is viewed from at the end of a flight.
  float ViewDistance(int index) const;
  // The angle body `index` is viewed from, with its current place on its orbit.
  Quaternion FinalRotation(int index) const;
  // The flight to `showIndex` (public so its timing reads in one place).
  Routine MoveToPlanet(bool wait);
  Routine FinishRoutine(int planetIndex);

  // The banner and ring of the finish under way (null otherwise).
  Ref<Node> finishBar;
  Ref<Node> finishRing;

 private:
  void EnsureSlots();
  Node* Body(int index) const;
  CelestialOrbit* Orbit(int index) const;
  void SetOrbitsSimulate(bool simulate);
  void SetSatelliteSpin(int multi);
  // Puts back what a cut flight changed, as if it had landed.
  void EndFlight();
  // Puts back what a cut finish changed: banner and ring gone, automatic rotation off.
  void EndFinish();
  RoutineHandle finishCorou_;
  bool finishing_ = false;
};

}  // namespace vel
