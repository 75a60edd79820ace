// The main camera's director in the real main scene: a flight's end state, repeated and delayed
// flights, the telescope speeds, flights and finishes cut short by the telescope, and the texts
// of the layer tip and the finish banner.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/cameras/MainCameraScript.h"
#include "game/cameras/UltimateOrbitCamera.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/SatelliteRotate.h"
#include "game/orbits/CelestialOrbit.h"
#include "game/progress/GameData.h"
#include "game/services/IAnalytics.h"
#include "game/services/IRatingPrompt.h"
#include "game/settings/AccessibilitySettings.h"
#include "platform/device.h"

namespace vel::test {
namespace {

// One component stands for both services and writes to one list, so a test can check the order of
// calls across the two interfaces as well as their arguments.
class ReportProbe : public Component, public IAnalytics, public IRatingPrompt {
  VEL_COMPONENT(ReportProbe)
 public:
  std::vector<std::string> events;
  void FinishLayer(const std::string& id) override { events.push_back("FinishLayer " + id); }
  void FinishLayer2(int g, int p, int l) override {
    events.push_back("FinishLayer2 " + std::to_string(g) + " " + std::to_string(p) + " " +
                     std::to_string(l));
  }
  void SetFirstShowTime(int t) override {
    events.push_back("SetFirstShowTime " + std::to_string(t));
  }
  void ShowRatingDialog() override { events.push_back("ShowRatingDialog"); }
};
VEL_REGISTER_COMPONENT(ReportProbe, [](auto&) {});

// Loads the main scene with its real camera and gives every planet slot a known orbit. `orbits`
// and the director's slots share the child order of the Planets node, so index i means the same
// body in Body(i), orbits[i] and ShowPlanetView(i), with 0 for the Sun.
class MainCameraTest : public MyGameTest {
 protected:
  // A returning player with `planets` unlocked, each body on a turning orbit.
  void LoadWith(const std::vector<SavedPlanet>& planets, int galaxy = 1) {
    // The record and the realCamera flag are both set before Load, which builds the scene the
    // lookups below search.
    StoreRecord(galaxy, 0, 1000, planets);
    realCamera = true;
    Load();
    Node* cam = SceneManager::Find("MainCamera");
    director = cam->GetComponent<MainCameraScript>();
    orbit = cam->GetComponent<UltimateOrbitCamera>();
    Node* bodies = SceneManager::Find("MainContainer/Planets");
    std::vector<Node*> slots;
    for (int i = 0; i < bodies->ChildCount(); ++i) {
      Node* slot = bodies->Child(i);
      // The scene's own orbit of the slot, set to a known pace.
      auto* o = slot->GetComponent<CelestialOrbit>();
      if (!o) o = slot->AddComponent<CelestialOrbit>();
      // The pace differs from slot to slot so that bodies do not line up: slot 2, for example,
      // gets periapsis 26, period 80 and mean anomaly 80.
      o->SetSimulate(true);
      o->SetEccentricity(0.4);
      o->SetPeriapsis(14 + 6 * i);
      o->SetPeriod(60 + 10 * i);
      o->meanAnomaly = 40 * i;
      orbits.push_back(o);
      slots.push_back(slot);
    }
    director->SetPlanetSlots(slots);
    engine.Advance(2.0);  // the opening flight to the last planet lands
  }
  Node* Body(int i) { return SceneManager::Find("MainContainer/Planets")->Child(i); }
  // One flag per slot in index order, so a single comparison covers all the orbits and a failure
  // shows which one differs.
  std::vector<bool> Simulating() {
    std::vector<bool> s;
    for (CelestialOrbit* o : orbits) s.push_back(o->simulate());
    return s;
  }
  MainCameraScript* director = nullptr;
  UltimateOrbitCamera* orbit = nullptr;
  std::vector<CelestialOrbit*> orbits;
};

TEST_F(MainCameraTest, AFlightStopsThePlanetsAndLandsAimedAtTheBody) {
  LoadWith({{5}, {2}, {1}});
  EXPECT_EQ(director->GetShowIndex(), 2) << "the scene opens on the last unlocked planet";
  EXPECT_EQ(orbit->target.Get(), Body(2));

  // Set to zero so that the expected rotation further down can be worked out from the orbit's
  // anomaly and the fixed angles alone.
  director->litSideYaw = 0;  // the fixed viewing angle turned by the anomaly alone
  director->ShowPlanetView(1, false);
  // Part of the way through a flight of one second: the director drives the camera, so the orbit
  // camera has to be off or both would move it.
  engine.Advance(0.4);
  EXPECT_TRUE(director->isCamMoving);
  EXPECT_FALSE(orbit->Enabled());
  std::vector<bool> stopped(orbits.size(), false);
  stopped[0] = true;
  EXPECT_EQ(Simulating(), stopped) << "every orbit but the Sun's stands still";
  director->ShowPlanetView(1, false);  // the body already chosen: nothing restarts

  // Stops at the first frame on which the orbit camera is back. The planets turn again from then
  // on, so waiting longer would let the anomaly read below drift from the one the flight landed
  // with.
  for (int i = 0; i < 60 && !orbit->Enabled(); ++i) engine.RunFrames(1);
  EXPECT_FALSE(director->isCamMoving);
  EXPECT_TRUE(orbit->Enabled());
  EXPECT_EQ(orbit->target.Get(), Body(1));
  EXPECT_EQ(Simulating(), std::vector<bool>(orbits.size(), true));
  // The viewing angle of planets is (30, 320, -5.2), turned back with the orbit's progress.
  Vector3 e = GameData::PLANETS_ORIGIN_ROTATION[1];
  // Turns the anomaly from radians into degrees by dividing by two pi. Half an orbit gives 180, so
  // the yaw of 320 would become 140.
  float turn = static_cast<float>(orbits[1]->anomaly() / 6.2831854820251465 * 360.0);
  Quaternion expected = Quaternion::Euler(e.x, e.y - turn, e.z);
  EXPECT_LT(Quaternion::Angle(SceneManager::Find("MainCamera")->Rotation(), expected), 0.1f);
  Vector3 offset = SceneManager::Find("MainCamera")->Position() - Body(1)->Position();
  // Compares lengths only: the flight must end as far from the body as the orbit camera will hold
  // it, or the handover would show as a jump.
  EXPECT_NEAR(offset.Magnitude(), orbit->OrbitOffset(orbit->distance).Magnitude(), 0.1f)
      << "handed back to the orbit camera at its distance";
  EXPECT_FLOAT_EQ(orbit->distance, director->ViewDistance(1));
  EXPECT_GT(director->ViewDistance(0), 2 * director->ViewDistance(1))
      << "the Sun is viewed from further off than little Mercury";
}

TEST_F(MainCameraTest, PlanetsAreViewedFromTheSunsSideWhateverTheirOrbitsOrientation) {
  LoadWith({{5}, {2}, {1}, {1}, {1}});
  // These four slots start at mean anomalies 40, 80, 120 and 160, so the Sun lies in a different
  // direction from each, and one fixed viewing angle would not pass for all of them.
  for (int i : {1, 2, 3, 4}) {
    director->ShowPlanetView(i, false);
    engine.Advance(1.2);
    Node* cam = SceneManager::Find("MainCamera");
    Vector3 toCamera = (cam->Position() - Body(i)->Position()).Normalized();
    Vector3 toSun = (Body(0)->Position() - Body(i)->Position()).Normalized();
    // Both vectors have length 1, so a dot product above 0.5 means the camera is within 60 degrees
    // of the Sun's direction as seen from the planet.
    EXPECT_GT(Vector3::Dot(toCamera, toSun), 0.5f) << "the lit face of planet " << i;
  }
}

TEST_F(MainCameraTest, AfterAFlightTheTiltLimitHoldsForTheRealTilt) {
  LoadWith({{5}, {2}});
  // The landing tilt already uses 30 of the 60 degrees. An orbit camera that counted from zero
  // after the flight would stop at a different real angle.
  director->ShowPlanetView(1, false);  // lands tilted 30 degrees down
  engine.Advance(1.2);
  InputSystem& in = InputSystem::Of(engine);
  in.PushPress(0, {540, 1700});
  engine.RunFrames(1);
  // 300 steps of 2 pixels move the finger from 1700 to 1100, with a frame after each step so that
  // the camera handles every move.
  for (int i = 1; i <= 300; ++i) {
    in.PushMove(0, {540, 1700.0f - 2 * i});  // a long drag down tilts further down
    engine.RunFrames(1);
  }
  Vector3 e = SceneManager::Find("MainCamera")->Rotation().EulerAngles();
  // Brings an angle from the 0 to 360 range to a signed one, so 350 reads as -10 and can be
  // compared with the limit.
  float tilt = e.x > 180 ? e.x - 360 : e.x;
  EXPECT_NEAR(tilt, 60.0f, 0.5f) << "never past 60 degrees, however the flight left it";
}

TEST_F(MainCameraTest, AFlightWithTheWaitFlagKeepsThePlanetsMovingForASecond) {
  LoadWith({{5}, {2}, {1}});
  director->ShowPlanetView(0, true);
  // Still inside the one second wait: the flight is requested, but the orbits run and the orbit
  // camera keeps control.
  engine.Advance(0.8);
  EXPECT_EQ(Simulating(), std::vector<bool>(orbits.size(), true));
  EXPECT_TRUE(orbit->Enabled());
  // Now 1.2 s after the request, about 0.2 s into the glide itself, so the planets must have
  // stopped.
  engine.Advance(0.4);
  EXPECT_TRUE(director->isCamMoving);
  EXPECT_FALSE(orbits[1]->simulate());
  // A long frame cannot carry the glide past its end.
  engine.Advance(1.5);
  EXPECT_EQ(orbit->target.Get(), Body(0));
}

TEST_F(MainCameraTest, AFlightCutShortGlidesOnFromWhereTheCameraIs) {
  // Cutting a flight snapped the camera to the old body's landing first (the orbit distance
  // jumped from 5.6 to 18.2 in one frame).
  LoadWith({{5}, {2}, {1}});
  Node* cam = SceneManager::Find("MainCamera");
  director->ShowPlanetView(0, false);
  // Cuts the flight to the Sun midway. The position, facing and orbit distance are noted before
  // the second request, so the checks after one frame measure that request alone.
  engine.Advance(0.4);
  ASSERT_TRUE(director->isCamMoving);
  Vector3 at = cam->Position();
  Quaternion facing = cam->Rotation();
  float distance = orbit->distance;
  director->ShowPlanetView(1, false);
  engine.RunFrames(1);
  EXPECT_LT(Quaternion::Angle(cam->Rotation(), facing), 10.0f) << "no turn in one frame";
  // The bound scales with the way still to go: from 20 units off, the camera may move less than 4
  // in its first frame.
  EXPECT_LT((cam->Position() - at).Magnitude(), 0.2f * (at - Body(1)->Position()).Magnitude())
      << "no jump in one frame";
  // Compared as unchanged rather than as close: the cut must not write the old flight's landing
  // distance into the orbit camera.
  EXPECT_FLOAT_EQ(orbit->distance, distance);
  for (int i = 0; i < 90 && !orbit->Enabled(); ++i) engine.RunFrames(1);
  EXPECT_EQ(orbit->target.Get(), Body(1)) << "and lands on the body chosen last";
  // The first flight stopped the orbits and never landed, so the second has to set them all going
  // again.
  EXPECT_EQ(Simulating(), std::vector<bool>(orbits.size(), true));
}

TEST_F(MainCameraTest, TelescopeSpeedsUpThePlanetsButNotTheSun) {
  LoadWith({{5}, {2}});
  std::vector<SatelliteRotate*> spinners;
  SceneManager::SceneRoot()->GetComponentsInChildren(spinners, true);
  ASSERT_FALSE(spinners.empty());
  // A value none of the telescope steps sets, so any write to the Sun's orbit would show.
  orbits[0]->timeScale = 0.5;
  director->SetTelescopeSpeed(2);
  // Step 2 sets a time scale of 5 and step 3 sets 25, while the satellites' multiplier in
  // teleSpeedMulti is 2 at step 2. The loop starts at 1 to leave out the Sun.
  for (size_t i = 1; i < orbits.size(); ++i) EXPECT_EQ(orbits[i]->timeScale, 5) << i;
  EXPECT_EQ(orbits[0]->timeScale, 0.5) << "the Sun's own orbit keeps its pace";
  EXPECT_EQ(MainCameraScript::teleSpeedMulti, 2);
  EXPECT_EQ(spinners[0]->speedMulti, 2) << "satellites spin twice as fast";
  director->SetTelescopeSpeed(3);
  EXPECT_EQ(orbits[8]->timeScale, 25);
  director->SetTelescopeSpeed(4);
  EXPECT_EQ(orbits[8]->timeScale, 25) << "other steps change nothing";
  // teleSpeedMulti is static and outlives this scene, so putting it back to 1 also keeps the speed
  // from reaching a later test.
  director->RestoreTelescopeSpeed();
  EXPECT_EQ(orbits[8]->timeScale, 1);
  EXPECT_EQ(MainCameraScript::teleSpeedMulti, 1);
  EXPECT_EQ(spinners[0]->speedMulti, 1);
}

TEST_F(MainCameraTest, TheTelescopeCuttingAFlightOrAFinishLeavesTheScenePlayable) {
  // Mercury is one piece short of complete (2172); the next planet opens once its banner has
  // played.
  LoadWith({{5}, {2171}});
  // This one piece takes Mercury from 2171 to 2172 and sets isMaxGrade, yet the list stays at two
  // planets until the finish view is over.
  ASSERT_TRUE(Manager().UpdatePlanetGradeAt(1));
  ASSERT_TRUE(Planet(1).isMaxGrade);
  director->StartFinishView(1);  // as the model reports it, in the same step
  engine.Advance(1.5);
  EXPECT_EQ(Manager().CurrentPlanetList()->size(), 2u) << "waiting for the banner";
  // Started while the banner is still up, so a flight and a finish are both unfinished when the
  // camera is switched off below.
  director->ShowPlanetView(0, false);
  engine.Advance(0.3);
  ASSERT_TRUE(director->isCamMoving);
  ASSERT_TRUE(orbit->autoRotateOn);
  EXPECT_TRUE(SceneManager::Find("Canvas/AchievementBar"));

  Node* cam = SceneManager::Find("MainCamera");
  // Deactivating the node must undo what both left half done: the moving flag, the stopped orbits
  // and the automatic turning. Otherwise the planets would stay frozen behind the telescope view.
  cam->SetActive(false);  // the telescope view takes over
  EXPECT_FALSE(director->isCamMoving);
  EXPECT_EQ(Simulating(), std::vector<bool>(orbits.size(), true));
  EXPECT_FALSE(orbit->autoRotateOn);
  // Only 2.8 s have passed since the finish began, short of the banner's five, so its
  // disappearance comes from the cut and not from its own timer.
  engine.Advance(1.0);
  EXPECT_FALSE(SceneManager::Find("Canvas/AchievementBar")) << "the banner is gone";
  EXPECT_EQ(Body(1)->Find("RingNova_Achieve"), nullptr) << "and the ring";
  // The unlock waits for the banner, so ending it early must still add the planet: the list goes
  // from 2 to 3.
  EXPECT_EQ(Manager().CurrentPlanetList()->size(), 3u) << "the next planet unlocks";

  cam->SetActive(true);
  engine.Advance(0.5);
  EXPECT_TRUE(orbit->Enabled());
  // The camera comes back aimed at the Sun, the body the interrupted flight was heading for.
  EXPECT_EQ(orbit->target.Get(), Body(0));
  director->ShowPlanetView(1, false);
  engine.Advance(1.2);
  EXPECT_EQ(orbit->target.Get(), Body(1)) << "flights work again";
}

TEST_F(MainCameraTest, TheFinishBannerShowsForFiveSecondsWithTheBodysNameAndTime) {
  // 480 minutes put local time 8 hours ahead, which gives the 08 the banner must show after its
  // clock icon. The compared prefix is 18 characters: 15 for the icon tag, a space and two digits
  // for the hour.
  static_cast<FixedDevice&>(Device::Current()).offsetMinutes = 480;
  LoadWith({{5}, {2}});
  director->StartFinishView(0);
  engine.RunFrames(2);
  Node* bar = SceneManager::Find("Canvas/AchievementBar");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->Find("AchieveText")->GetComponent<Text>()->text, "Sun Completed");
  // The local time of day with a clock, not a raw timestamp.
  EXPECT_EQ(bar->Find("TimeText")->GetComponent<Text>()->text.substr(0, 18), "<icon=schedule> 08");
  Node* ring = Body(0)->Find("RingNova_Achieve");
  ASSERT_TRUE(ring);
  EXPECT_TRUE(Services::On<IOrbitCamera>(SceneManager::Find("MainCamera")).IsAutoRotateOn());
  engine.Advance(4.0);
  EXPECT_GT(ring->LocalScale().x, 7.0f) << "the ring grows toward 10 over 5 s";
  // Brings the total to a little over 5.2 s, just past the banner's five, when the bar, the ring
  // and the automatic turning must all have ended.
  engine.Advance(1.2);
  EXPECT_FALSE(SceneManager::Find("Canvas/AchievementBar"));
  EXPECT_EQ(Body(0)->Find("RingNova_Achieve"), nullptr);
  EXPECT_FALSE(orbit->autoRotateOn);
}

TEST_F(MainCameraTest, LayerTipReportsTheLayerAndShowsTheOneBefore) {
  LoadWith({{5}, {2}, {1}, {1}}, 2);
  // Added after Load, so the list holds nothing from the loading of the scene.
  auto* reports = services->GetNode()->AddComponent<ReportProbe>();
  director->ShowPlanetView(3, false);
  engine.Advance(1.2);
  // Index 3 is reported as planet 4. Layer 3 goes into the level id as it is, while the tip and
  // FinishLayer2 give the layer before it, 2.
  director->StartDoneLayer(3, true);
  std::string name = Body(3)->name;
  EXPECT_EQ(canvas->tips, std::vector<std::string>{name + " Layer 2 Completed"});
  EXPECT_EQ(reports->events,
            (std::vector<std::string>{"FinishLayer 2_Planet4_Layer3", "FinishLayer2 2 4 2",
                                      "SetFirstShowTime 0", "ShowRatingDialog"}));
}

// Needs no scene, since the functions are static. In galaxy 1 the key is the object's name with a
// prefix, in galaxy 3 the name itself, and in galaxy 5 it is built from the numbers, index 4
// giving 5_Planet_5. The icon goes by object name in galaxies 1 and 5 but by index plus one in
// galaxy 3, so index 2 gives picture 3.
TEST(MainCameraScriptTest, FinishBannerNamesAndPicturesByGalaxy) {
  struct Case {
    int galaxy, planet;
    const char* object;
    const char* nameKey;
    const char* icon;
  } cases[] = {
      {1, 3, "Earth", "Planet_Earth", "Sprites/Planets1/Earth"},
      {3, 2, "Slot2", "Slot2", "Sprites/Planets3/3"},
      {5, 4, "Nova", "5_Planet_5", "Sprites/Planets5/Nova"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MainCameraScript::FinishNameKey(c.galaxy, c.planet, c.object), c.nameKey);
    EXPECT_EQ(MainCameraScript::FinishIconPath(c.galaxy, c.planet, c.object), c.icon);
  }
  EXPECT_EQ(MainCameraScript::LayerTipNameKey(1, "Mars"), "Planet_Mars");
  EXPECT_EQ(MainCameraScript::LayerTipNameKey(2, "2_Planet_4"), "2_Planet_4");
  // The arguments are galaxy, planet index and layer; only the index is raised by one, so 3 and 3
  // print as Planet4 and Layer3.
  EXPECT_EQ(MainCameraScript::LayerLevelId(2, 3, 3), "2_Planet4_Layer3");
}

TEST_F(MainCameraTest, WithReducedMotionAFlightLandsInAThirdOfTheTime) {
  LoadWith({{5}, {2}, {1}});
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    AccessibilitySettings::SetReducedMotion(reduced);
    // The scene opens on body 2, so 1 and then 0 are both new targets; asking for the body already
    // chosen would start no flight.
    director->ShowPlanetView(reduced ? 0 : 1, false);
    // Half a second falls between the two flight times: the full flight is still under way and the
    // short one is over.
    engine.Advance(0.5);
    EXPECT_EQ(director->isCamMoving, !reduced) << "a flight of 1 s, or 0.35 s";
    // 1.2 s in total, enough for the full flight to land as well.
    engine.Advance(0.7);
    EXPECT_FALSE(director->isCamMoving);
    EXPECT_EQ(orbit->target.Get(), Body(reduced ? 0 : 1)) << "landed aimed at the body";
  }
}

}  // namespace
}  // namespace vel::test
