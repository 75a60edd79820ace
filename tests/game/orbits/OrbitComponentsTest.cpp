// The companions of the orbit on the virtual clock: decay and precession, spin, the trailing
// path, the comet tail, the wall-clock orbits, and all of them loaded from a scene file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/core/Engine.h"
#include "game/orbits/CelestialOrbit.h"
#include "game/orbits/CelestialOrbitDecay.h"
#include "game/orbits/CelestialOrbitPath.h"
#include "game/orbits/CelestialRotation.h"
#include "game/orbits/CelestialTail.h"
#include "game/orbits/Kepler.h"
#include "game/orbits/OrbitalClock.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/render.h"
#include "support/ExpectNear.h"

namespace vel {
namespace {

using test::ExpectNear;

// The reference is to the renderer's live vector, so a caller can hold it across frames and see
// each redraw. The path's node must already have a LineRenderer.
const std::vector<Vector3>& LineOf(const CelestialOrbitPath& path) {
  return path.GetNode()->GetComponent<LineRenderer>()->positions;
}

// Same rotation up to the quaternion's sign.
void ExpectSameRotation(Quaternion a, Quaternion b, const std::string& what) {
  // For unit quaternions the dot product is the cosine of half the angle between them, and q and
  // -q turn alike, hence the absolute value. The 1e-5 slack admits about half a degree.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f) << what;
}

class OrbitComponentsTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture, and so a new engine, for each test. The expected
  // values below rest on a frame of 0.02 s: 50 frames are one second.
  Engine engine{{}, nullptr, nullptr};
};

TEST_F(OrbitComponentsTest, DecayedOrbitIsRestoredAndStopsWhenPeriapsisReachesZero) {
  Node* n = Node::Create("Decaying");
  // Kept inactive until everything is set, because activation is where the decay records the
  // values it will later restore.
  n->SetActive(false);
  auto* orbit = n->AddComponent<CelestialOrbit>();
  orbit->SetArgument(30);
  auto* decay = n->AddComponent<CelestialOrbitDecay>();
  decay->orbitDecay = -0.1;
  int ends = 0;
  std::int64_t endFrame = 0;
  orbit->OnOrbitEnd.AddListener([&] {
    ++ends;
    endFrame = Time::FrameCount();
  });
  n->SetActive(true);
  // The recorded length is the starting periapsis: at eccentricity 0.4 the geometric semi-major
  // axis would be 1 / 0.6, not 1.
  EXPECT_EQ(decay->semiMajorAxisOriginal, 1);
  EXPECT_EQ(decay->argumentOriginal, 30);
  EXPECT_EQ(decay->periodOriginal, 10);

  // 250 frames are 5 s, and 5 * -0.1 takes the periapsis from 1 to 0.5. The period follows from
  // T^2 / a^3 staying at 10^2 / 1^3, so T = sqrt(0.125 * 100), about 3.54 s.
  engine.RunFrames(250);
  EXPECT_NEAR(orbit->periapsis(), 0.5, 1e-9);
  EXPECT_NEAR(orbit->period(), std::sqrt(0.125 * 100), 1e-6) << "third law on the periapsis";
  EXPECT_NEAR(orbit->rate(), 2 * std::numbers::pi / std::sqrt(12.5), 1e-6);
  EXPECT_NEAR(orbit->semiLatusRectum(), 0.5 * 1.4, 1e-9);

  // This runs to frame 520, past the zero crossing near frame 500, so a second end event would
  // show up in the count.
  engine.RunFrames(270);
  EXPECT_EQ(ends, 1);
  EXPECT_GE(endFrame, 499);
  EXPECT_LE(endFrame, 501) << "about 10 s of game time";
  EXPECT_FALSE(orbit->simulate());
  // The derived rate and semi-latus rectum must come back along with the inputs, or the restored
  // orbit would move at the decayed speed.
  EXPECT_EQ(orbit->periapsis(), 1);
  EXPECT_EQ(orbit->argument(), 30);
  EXPECT_EQ(orbit->period(), 10);
  EXPECT_DOUBLE_EQ(orbit->rate(), 2 * std::numbers::pi / 10);
  EXPECT_DOUBLE_EQ(orbit->semiLatusRectum(), 1.4);

  engine.RunFrames(50);
  EXPECT_EQ(orbit->periapsis(), 1) << "a stopped orbit does not decay";
}

TEST_F(OrbitComponentsTest, PrecessionTurnsTheArgumentBackAtTheOrbitsTimeScale) {
  Node* n = Node::Create("Precessing");
  auto* orbit = n->AddComponent<CelestialOrbit>();
  auto* decay = n->AddComponent<CelestialOrbitDecay>();
  orbit->timeScale = 2;
  decay->apsidalPrecession = 10;
  engine.RunFrames(50);
  // One second at 10 degrees per second and time scale 2 gives 20 degrees, against the direction
  // of motion.
  EXPECT_NEAR(orbit->argument(), -20, 1e-3);
  ExpectSameRotation(orbit->orientation(), Kepler::ComputeOrientation(orbit->argument(), 0, 0),
                     "orientation follows the argument");
  engine.RunFrames(500);  // 11 s at time scale 2: -220 degrees, wrapped past -180
  EXPECT_NEAR(orbit->argument(), 140, 0.05);
  EXPECT_GT(orbit->argument(), -180);
  EXPECT_LT(orbit->argument(), 180);
  EXPECT_EQ(orbit->periapsis(), 1) << "decay off";

  // Precession is gated by the orbit's own simulate flag, so stopping the orbit also freezes its
  // argument.
  orbit->StopSimulation();
  float held = orbit->argument();
  engine.RunFrames(10);
  EXPECT_EQ(orbit->argument(), held);
}

TEST_F(OrbitComponentsTest, DecayWithoutAnOrbitSaysSoAndDoesNothing) {
  LogCapture log;
  Node* n = Node::Create("Lonely");
  auto* decay = n->AddComponent<CelestialOrbitDecay>();
  decay->orbitDecay = -1;
  engine.RunFrames(3);
  EXPECT_TRUE(log.Contains("CelestialOrbitDecay 'Lonely': no CelestialOrbit on this node"));
  // Nothing is asserted after these calls: the test only requires that both return normally with
  // no orbit to act on.
  decay->ResetSimulation();
  decay->StartSimulation();
}

TEST_F(OrbitComponentsTest, RotationTurnsAtItsRateAndStaysInOneTurn) {
  Node* n = Node::Create("Spinner");
  n->SetActive(false);
  auto* spin = n->AddComponent<CelestialRotation>();
  spin->SetPeriod(4);
  spin->SetDeclination(23.5f);
  n->SetActive(true);
  EXPECT_DOUBLE_EQ(spin->rate(), std::numbers::pi / 2);

  // A period of 4 s is a rate of pi / 2 per second, so 50 frames make a quarter turn.
  engine.RunFrames(50);
  EXPECT_NEAR(spin->angle(), std::numbers::pi / 2, 1e-9) << "90 degrees per second";
  ExpectSameRotation(n->LocalRotation(), Kepler::ComputeRotation(Kepler::ComputeAxis(0, 23.5f), 90),
                     "node turned about the tilted axis");
  // Stepping one frame at a time checks the range on both sides of every wrap, where a single long
  // run would show only the final angle.
  for (int i = 0; i < 500; ++i) {
    engine.RunFrames(1);
    ASSERT_GE(spin->angle(), 0);
    ASSERT_LT(spin->angle(), 2 * std::numbers::pi);
  }
  // Ten seconds add 5 pi, which is two full turns and pi, so the angle ends at 3 pi / 2.
  EXPECT_NEAR(spin->angle(),
              std::numbers::pi / 2 + std::fmod(10 * std::numbers::pi / 2, 2 * std::numbers::pi),
              1e-6);

  spin->StopSimulation();
  double held = spin->angle();
  engine.RunFrames(5);
  EXPECT_EQ(spin->angle(), held);

  spin->meanAngle = 45;
  spin->startEpoch = 1;
  // The reset works while the spin is stopped: 45 degrees of start angle plus one second of epoch
  // at 90 degrees per second gives 135.
  spin->ResetSimulation();
  EXPECT_NEAR(spin->angle(), std::numbers::pi / 4 + std::numbers::pi / 2, 1e-6);
}

TEST_F(OrbitComponentsTest, PathIsTheConicTurnedToTrailTheBody) {
  // The parent is both moved and turned, so vertices left in the parent's space would fail the
  // world-space checks below.
  Node* sun = Node::Create("Sun");
  sun->SetLocalPosition({5, 1, -2});
  sun->SetLocalRotation(Quaternion::Euler(0, 40, 0));
  // The path is turned by the mean anomaly, while the body sits at the true anomaly. The two agree
  // only on the circle, so only there must vertex 0 coincide with the body.
  struct Case {
    double e;
    bool vertexZeroAtBody;
  } cases[] = {{0, true}, {0.6, false}};
  for (const Case& c : cases) {
    Node* planet = Node::Create("Planet", sun);
    planet->SetActive(false);
    auto* orbit = planet->AddComponent<CelestialOrbit>();
    orbit->SetEccentricity(c.e);
    orbit->SetPeriapsis(2);
    orbit->SetArgument(30);
    orbit->SetInclination(20);
    auto* path = planet->AddComponent<CelestialOrbitPath>();
    planet->SetActive(true);
    ASSERT_TRUE(path->created);
    ASSERT_NE(planet->GetComponent<LineRenderer>(), nullptr) << "added beside the path";
    EXPECT_EQ(path->line.Get(), planet->GetComponent<LineRenderer>());
    EXPECT_TRUE(path->line->useWorldSpace);
    const std::vector<Vector3>& vertices = LineOf(*path);
    // 50 segments need 51 vertices; the first and last lie at pi and -pi, the same point, which
    // closes the curve.
    ASSERT_EQ(vertices.size(), 51u);
    EXPECT_EQ(path->orbit.Get(), orbit) << "the orbit on the same node";
    // The lower bound is the larger number here: the vertices run backwards from pi, so the line
    // trails behind the motion.
    EXPECT_NEAR(path->lower, std::numbers::pi, 1e-9);
    EXPECT_NEAR(path->upper, -std::numbers::pi, 1e-9);

    // Undo the parent, the orientation and the trailing turn: the vertices are then the conic
    // from true anomaly pi down to -pi.
    Matrix4x4 toParent = sun->WorldToLocal();
    // Eight passes of 17 frames each. The sun never moves, so its inverse matrix can be taken once
    // before the loop.
    for (int frame = 0; frame < 120; frame += 17) {
      engine.RunFrames(17);
      std::string at = "e=" + std::to_string(c.e) + " frame " + std::to_string(frame);
      if (c.vertexZeroAtBody) ExpectNear(vertices[0], planet->Position(), 1e-4f, at);
      // A positive turn about y lowers the angle measured from +x toward +z. Vertex 0 at 180
      // degrees therefore lands at 180 - (180 - anomaly) = anomaly.
      float turn = 180.0f - static_cast<float>(orbit->anomaly()) * Mathf::Rad2Deg;
      // The turn is applied to the conic first and the orientation second; the inverse of the
      // product undoes them in the opposite order, after the parent's transform is removed.
      Quaternion undo = (orbit->orientation() * Quaternion::Euler(0, turn, 0)).Inverse();
      for (size_t i = 0; i < vertices.size(); ++i) {
        Vector3 p = undo * toParent.MultiplyPoint3x4(vertices[i]);
        ASSERT_NEAR(p.y, 0, 1e-4) << at;
        double r = std::hypot(p.x, p.z);
        // This is r = p / (1 + e cos nu) multiplied out, with x = r cos nu. For e = 0.6 and
        // periapsis 2, p is 3.2: at periapsis 2 + 0.6 * 2, at apoapsis 8 - 0.6 * 8.
        ASSERT_NEAR(r + c.e * p.x, orbit->semiLatusRectum(), 1e-4) << at << " on the conic";
        double nu = std::numbers::pi - 2 * std::numbers::pi * static_cast<double>(i) / 50;
        // The remainder folds away whole turns, since atan2 may report the last vertex as pi where
        // nu is -pi.
        ASSERT_NEAR(std::remainder(std::atan2(p.z, p.x) - nu, 2 * std::numbers::pi), 0, 1e-4)
            << at << " " << i;
      }
    }
    Destroy(planet);
  }
}

TEST_F(OrbitComponentsTest, PathWithoutAnOrbitOrSegmentsDrawsNothing) {
  LogCapture log;
  auto* bare = Node::Create("Bare")->AddComponent<CelestialOrbitPath>();
  // No frame has run yet: the renderer must exist as soon as the path is added, even when there is
  // no orbit to draw.
  EXPECT_TRUE(LineOf(*bare).empty());
  EXPECT_FALSE(bare->created);

  Node* n = Node::Create("Flat");
  n->SetActive(false);
  n->AddComponent<CelestialOrbit>();
  auto* path = n->AddComponent<CelestialOrbitPath>();
  path->segments = 0;
  n->SetActive(true);
  // Running frames shows that the per-frame update stays idle too, not just the initial build.
  engine.RunFrames(2);
  EXPECT_TRUE(LineOf(*path).empty());
  EXPECT_TRUE(log.Contains("CelestialOrbitPath 'Flat': segments is 0"));
}

TEST_F(OrbitComponentsTest, TailFollowsTheTrueAnomalyOfItsOrbit) {
  Node* comet = Node::Create("Comet");
  comet->SetActive(false);
  auto* orbit = comet->AddComponent<CelestialOrbit>();
  // An open orbit, started away from periapsis so that the true anomaly is not zero and an
  // unturned tail cannot pass.
  orbit->SetEccentricity(1.5);
  orbit->SetLimits({-90, 90});
  orbit->meanAnomaly = -60;
  Node* tailNode = Node::Create("Tail", comet);
  tailNode->AddComponent<CelestialTail>();
  comet->SetActive(true);

  engine.RunFrames(30);
  // The yaw is negative because true anomaly grows from +x toward +z, while a positive turn about
  // y goes the other way.
  ExpectSameRotation(tailNode->LocalRotation(),
                     Quaternion::Euler(0, -static_cast<float>(orbit->trueAnomaly()) * 57.29578f, 0),
                     "tail turned by the true anomaly");
  EXPECT_NE(orbit->trueAnomaly(), 0);

  // A copy's tail follows the copy; the original keeps one listener.
  Node* copy = Instantiate(*comet);
  auto* copyOrbit = copy->GetComponent<CelestialOrbit>();
  // Instantiating must neither copy the original's listener into the new orbit nor subscribe the
  // new tail to the old one.
  EXPECT_EQ(orbit->OnOrbitUpdate.ListenerCount(), 1);
  EXPECT_EQ(copyOrbit->OnOrbitUpdate.ListenerCount(), 1);
  engine.RunFrames(10);
  ExpectSameRotation(
      copy->Find("Tail")->LocalRotation(),
      Quaternion::Euler(0, -static_cast<float>(copyOrbit->trueAnomaly()) * 57.29578f, 0),
      "copy's tail");

  // Only the tail is switched off. Its orbit keeps running, so a leftover subscription would still
  // turn it.
  tailNode->SetActive(false);
  EXPECT_EQ(orbit->OnOrbitUpdate.ListenerCount(), 0);
  Quaternion held = tailNode->LocalRotation();
  engine.RunFrames(10);
  EXPECT_EQ(tailNode->LocalRotation(), held);
}

TEST(OrbitalClockTest, HandsStartFromTheLocalWallClock) {
  struct Case {
    std::int64_t utcMillis;
    int offsetMinutes;
    // Each hand uses only its own unit, with nothing carried from smaller ones: 250 ms of 1000 is
    // 90 degrees, 30 s of 60 is 180, 20 min of 60 is 120, 10 h of 12 is 300. The second case needs
    // rounding down for negative time; its hour 23 gives 690, more than one turn.
    double seconds, minutes, hours, days;  // expected start anomalies, degrees
  } cases[] = {
      // 2026-01-01 02:20:30.250 UTC is 10:20:30.250 at +8:00.
      {1767225600000 + (2 * 3600 + 20 * 60 + 30) * 1000 + 250, 480, 90, 180, 120, 300},
      // One millisecond before 1970 in UTC: 23:59:59.999.
      {-1, 0, 359.64, 354, 354, 690},
  };
  for (const Case& c : cases) {
    // The clock reads time through the device, so each case needs an engine of its own, which
    // takes ownership of the device.
    auto device = std::make_unique<FixedDevice>();
    device->utcMillis = c.utcMillis;
    device->offsetMinutes = c.offsetMinutes;
    Engine engine({}, nullptr, std::move(device));
    CelestialOrbit* hands[4];
    const char* names[] = {"Seconds", "Minutes", "Hours", "Days"};
    for (int i = 0; i < 4; ++i) {
      hands[i] = Node::Create(names[i])->AddComponent<CelestialOrbit>();
      hands[i]->SetEccentricity(0);
      // With simulation off, the frame below cannot advance the hands past the start the clock
      // gives them.
      hands[i]->SetSimulate(false);
    }
    auto* clock = Node::Create("Clock")->AddComponent<OrbitalClock>();
    clock->seconds = hands[0];
    clock->minutes = hands[1];
    clock->hours = hands[2];
    clock->days = hands[3];
    engine.RunFrames(1);
    const double expected[] = {c.seconds, c.minutes, c.hours, c.days};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(hands[i]->meanAnomaly, expected[i], 1e-3) << names[i];
      // The start value keeps its extra turn, but the anomaly is compared within one turn: 690
      // degrees becomes 330.
      double rad = std::fmod(expected[i] * std::numbers::pi / 180, 2 * std::numbers::pi);
      EXPECT_NEAR(hands[i]->anomaly(), rad, 1e-5) << names[i] << " rewound to the new start";
    }
  }
}

TEST_F(OrbitComponentsTest, SceneFilesCarryEveryOrbitComponent) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("velunara-orbits-" + std::to_string(getpid()));
  fs::create_directories(dir / "Scenes");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine reads it. The path lists its LineRenderer after itself, and the clock has one null and
  // one empty hand, to exercise load order and unset references.
  std::ofstream(dir / "Scenes" / "Orbits.json") << R"({"nodes": [
    {"name": "Sun", "position": [3, 0, 0], "children": [
      {"name": "Planet", "components": [
        {"type": "CelestialOrbit", "periapsis": 2, "eccentricity": 0.2, "argument": 30,
         "longitude": 10, "inclination": 5, "simulate": true, "startEpoch": 1,
         "limits": [-180, 180], "meanAnomaly": 45, "period": 5, "timeScale": 2},
        {"type": "CelestialOrbitDecay", "orbitDecay": -0.01, "apsidalPrecession": 1}],
       "children": [
        {"name": "Model", "components": [{"type": "CelestialRotation", "rightAscension": 10,
          "declination": 20, "simulate": true, "meanAngle": 15, "period": 4, "timeScale": 1,
          "startEpoch": 0}]},
        {"name": "Tail", "components": [{"type": "CelestialTail"}]}]},
      {"name": "Path", "components": [
        {"type": "CelestialOrbitPath", "orbit": "Sun/Planet", "segments": 20},
        {"type": "LineRenderer", "startWidth": 0.05}]}]},
    {"name": "Clock", "components": [{"type": "OrbitalClock", "seconds": "Sun/Planet",
      "minutes": null, "hours": "", "days": "Sun/Planet"}]}
  ]})";
  Engine::Options options;
  options.assetsDir = dir.string();
  // Declared outside the engine's scope, so messages logged during its shutdown are captured as
  // well.
  LogCapture log;
  {
    Engine e(options, nullptr, nullptr);
    ASSERT_TRUE(e.Scenes().LoadSceneNow("Orbits"));
    auto* orbit = SceneManager::Find("Sun/Planet")->GetComponent<CelestialOrbit>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->periapsis(), 2);
    EXPECT_EQ(orbit->timeScale, 2);
    EXPECT_DOUBLE_EQ(orbit->rate(), 2 * std::numbers::pi / 5) << "derived through the setters";
    EXPECT_DOUBLE_EQ(orbit->semiLatusRectum(), 0.96 * 2 / 0.8);
    ExpectSameRotation(orbit->orientation(), Kepler::ComputeOrientation(30, 10, 5), "orientation");
    auto* decay = SceneManager::Find("Sun/Planet")->GetComponent<CelestialOrbitDecay>();
    // As in the decay test, this is the periapsis from the file, which shows the decay recorded it
    // after the orbit's fields were loaded.
    EXPECT_EQ(decay->semiMajorAxisOriginal, 2);
    EXPECT_EQ(decay->periodOriginal, 5);
    auto* path = SceneManager::Find("Sun/Path")->GetComponent<CelestialOrbitPath>();
    EXPECT_EQ(path->orbit.Get(), orbit);
    EXPECT_EQ(LineOf(*path).size(), 21u);
    EXPECT_EQ(path->line->startWidth, 0.05f) << "the scene's own line renderer draws it";
    auto* spin = SceneManager::Find("Sun/Planet/Model")->GetComponent<CelestialRotation>();
    EXPECT_DOUBLE_EQ(spin->rate(), std::numbers::pi / 2);

    Json fields = ComponentFieldsToJson(*orbit);
    EXPECT_EQ(fields["eccentricity"], 0.2);
    // The limits are written back in degrees, as the file gives them.
    EXPECT_EQ(fields["limits"], Json::parse("[-180.0, 180.0]"));

    // A few frames prove that the loaded components run, not merely that their fields were filled.
    e.RunFrames(10);
    EXPECT_LT(orbit->periapsis(), 2);
    EXPECT_NE(SceneManager::Find("Sun/Planet/Tail")->LocalRotation(), Quaternion::Identity());
    EXPECT_NE(SceneManager::Find("Sun/Planet/Model")->LocalRotation(), Quaternion::Identity());
  }
  fs::remove_all(dir);
  // Any warning fails the test, including one about the unset clock hands. The streamed front() is
  // evaluated only on failure, when the list has at least one line.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace vel
