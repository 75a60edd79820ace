// The orbit component on the virtual clock: returns to periapsis at every time scale, start values,
// the open-orbit stop, events, solver failures in a frame, and positions and velocities checked
// against the conic and a finite difference.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/Engine.h"
#include "game/orbits/CelestialOrbit.h"
#include "game/orbits/Kepler.h"
#include "platform/log.h"

namespace vel {
namespace {

class CelestialOrbitTest : public ::testing::Test {
 protected:
  // A body whose orbit is set up before it first activates, as a scene would have it.
  CelestialOrbit* MakeOrbit(const std::function<void(CelestialOrbit&)>& setup = nullptr) {
    Node* n = Node::Create("Body");
    // Deactivated before the component is added, so that activation happens once, after `setup`,
    // and already uses the values it set.
    n->SetActive(false);
    auto* o = n->AddComponent<CelestialOrbit>();
    if (setup) setup(*o);
    n->SetActive(true);
    return o;
  }
  // Compares the local position on each axis with an absolute tolerance of 1e-4.
  static void ExpectAt(const CelestialOrbit& o, Vector3 p, const char* when) {
    Vector3 at = o.GetNode()->LocalPosition();
    EXPECT_NEAR(at.x, p.x, 1e-4) << when;
    EXPECT_NEAR(at.y, p.y, 1e-4) << when;
    EXPECT_NEAR(at.z, p.z, 1e-4) << when;
  }

  Engine engine{{}, nullptr, nullptr};
};

TEST_F(CelestialOrbitTest, DefaultOrbitReturnsToPeriapsisOncePerPeriodAtEveryTimeScale) {
  struct Case {
    double timeScale;
    // The period is 10 s, so a lap takes 10 / (timeScale * 0.02) frames; at scale 5 that is 100.
    int framesPerLap;  // 20 ms frames: 10 s, 2 s and 0.4 s
  } cases[] = {{1, 500}, {5, 100}, {25, 20}};
  for (const Case& c : cases) {
    CelestialOrbit* o = MakeOrbit([&](CelestialOrbit& orbit) { orbit.timeScale = c.timeScale; });
    // The rate does not include the time scale: it is 2 pi / 10 in all three cases.
    EXPECT_DOUBLE_EQ(o->rate(), 2 * std::numbers::pi / 10);
    // With periapsis 1 and eccentricity 0.4, the semi-latus rectum is 1 * (1 + 0.4) and the
    // semi-major axis 1 / (1 - 0.4). Apoapsis is then 1.4 / 0.6, about 2.33, on the negative x
    // side.
    EXPECT_DOUBLE_EQ(o->semiLatusRectum(), 1.4);
    EXPECT_DOUBLE_EQ(o->semiMajorAxis(), 1 / 0.6);
    ExpectAt(*o, {1, 0, 0}, "placed at periapsis on activation");
    // The second lap begins after the anomaly has come round, so a wrap that lost or gained angle
    // would show here.
    for (int lap = 0; lap < 2; ++lap) {
      engine.RunFrames(c.framesPerLap / 2);
      ExpectAt(*o, {static_cast<float>(-1.4 / 0.6), 0, 0}, "apoapsis after half a period");
      engine.RunFrames(c.framesPerLap / 2);
      ExpectAt(*o, {1, 0, 0}, "periapsis after a whole period");
      EXPECT_GE(o->anomaly(), 0);
      EXPECT_LE(o->anomaly(), 2 * std::numbers::pi);
    }
    // Removes the body so that it does not go on simulating during the next case.
    Destroy(o->GetNode());
  }
}

TEST_F(CelestialOrbitTest, StartValuesTakeEffectOnTheFirstFrame) {
  int starts = 0;
  CelestialOrbit* held = MakeOrbit([&](CelestialOrbit& o) {
    o.meanAnomaly = 90;
    o.startEpoch = 2.5;
    o.SetSimulate(false);
    o.OnOrbitStart.AddListener([&] { ++starts; });
  });
  CelestialOrbit* moving = MakeOrbit([](CelestialOrbit& o) {
    o.meanAnomaly = -90;
    o.startEpoch = 0;
  });
  engine.RunFrames(1);
  // The start values are applied even though the orbit is stopped; only the time step is left out.
  EXPECT_NEAR(held->anomaly(), std::numbers::pi, 1e-12)
      << "pi/2 from the mean anomaly, pi/2 from 2.5 s";
  EXPECT_EQ(starts, 0) << "a stopped orbit raises no start";
  EXPECT_NEAR(moving->anomaly(), 1.5 * std::numbers::pi + 2 * std::numbers::pi / 10 * 0.02, 1e-12)
      << "wrapped into [0, 2 pi), then one step";

  held->StartSimulation();
  // The event is raised inside StartSimulation, before another frame has run.
  EXPECT_EQ(starts, 1);
  engine.RunFrames(1);
  EXPECT_NEAR(held->anomaly(), std::numbers::pi + 2 * std::numbers::pi / 10 * 0.02, 1e-12);
}

TEST_F(CelestialOrbitTest, OpenOrbitStopsOnceAtItsUpperLimit) {
  int ends = 0, updates = 0;
  double lastTrue = 0;
  CelestialOrbit* o = MakeOrbit([&](CelestialOrbit& orbit) {
    orbit.SetEccentricity(1.5);
    orbit.SetLimits({-90, 90});
    orbit.meanAnomaly = -90;
    orbit.startEpoch = 3;  // ignored by open orbits
    orbit.OnOrbitEnd.AddListener([&] { ++ends; });
    orbit.OnOrbitUpdate.AddListener([&](double v) {
      ++updates;
      lastTrue = v;
    });
  });
  // The limits are pi apart and the rate is pi / 10, so the orbit crosses them in 10 s, or 500
  // frames of 20 ms.
  EXPECT_DOUBLE_EQ(o->rate(), std::numbers::pi / 10);
  engine.RunFrames(1);
  EXPECT_NEAR(o->anomaly(), -std::numbers::pi / 2 + std::numbers::pi / 10 * 0.02, 1e-12);

  engine.RunFrames(499);  // 10 s: the anomaly reaches pi/2 about now
  engine.RunFrames(20);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(o->simulate());
  // Rounding decides whether the 500th step reaches the limit or falls just short, so one extra
  // update is allowed.
  EXPECT_GE(updates, 500);
  EXPECT_LE(updates, 501);
  // Compared exactly, using the same float product: clamping has to store the limit itself, not a
  // value near it.
  EXPECT_EQ(o->anomaly(), 90.0f * Kepler::Deg2Rad) << "clamped to the limit";

  // A second orbit without a node, solved right at the limit. Exact equality with it shows that
  // the last frame was computed at the clamped anomaly and that the last update event reported it.
  CelestialOrbit reference;
  reference.SetEccentricity(1.5);
  ASSERT_TRUE(reference.ComputeDynamicProperties(90.0f * Kepler::Deg2Rad));
  EXPECT_EQ(o->GetNode()->LocalPosition(), reference.position()) << "the limit is computed";
  EXPECT_EQ(lastTrue, reference.trueAnomaly());

  int before = updates;
  engine.RunFrames(50);
  EXPECT_EQ(updates, before) << "stopped orbits stand still";
  EXPECT_EQ(ends, 1);
}

TEST_F(CelestialOrbitTest, SimulateRaisesEventsOnlyOnChange) {
  int starts = 0, ends = 0;
  CelestialOrbit* o = MakeOrbit();
  o->OnOrbitStart.AddListener([&] { ++starts; });
  o->OnOrbitEnd.AddListener([&] { ++ends; });
  o->SetSimulate(true);
  o->StartSimulation();
  // The orbit simulates by default, so neither call above changes anything.
  EXPECT_EQ(starts, 0) << "already simulating";
  o->StopSimulation();
  o->SetSimulate(false);
  EXPECT_EQ(ends, 1);
  o->SetSimulate(true);
  o->SetSimulate(true);
  EXPECT_EQ(starts, 1);
}

TEST_F(CelestialOrbitTest, ListenersMayRemoveThemselvesAndAddOthersWhileRaised) {
  CelestialOrbit* o = MakeOrbit();
  int first = 0, second = 0, late = 0;
  int id = 0;
  // `id` is captured by reference because it is assigned only when AddListener returns; the
  // listener first reads it later, during a frame.
  id = o->OnOrbitUpdate.AddListener([&](double) {
    ++first;
    o->OnOrbitUpdate.RemoveListener(id);
    o->OnOrbitUpdate.AddListener([&](double) { ++late; });
  });
  o->OnOrbitUpdate.AddListener([&](double) { ++second; });
  engine.RunFrames(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
  // Frame 1 calls the first two listeners and adds the late one, which then hears frames 2 and 3.
  EXPECT_EQ(late, 2) << "added during a call, heard from the next one";
  // The second listener and one late listener remain; the first has removed itself.
  EXPECT_EQ(o->OnOrbitUpdate.ListenerCount(), 2);
}

TEST_F(CelestialOrbitTest, FailedSolveSkipsTheFrameAndLogsOnce) {
  LogCapture log;
  CelestialOrbit* o = MakeOrbit([](CelestialOrbit& orbit) {
    orbit.SetEccentricity(1);
    // Limits this wide keep the huge mean anomaly from being clamped to a value that could be
    // solved.
    orbit.SetLimits({-1e30f, 1e30f});
    orbit.SetPeriod(1e30);
    orbit.meanAnomaly = 1e22;  // degrees: far beyond what double precision can solve to 1e-4
  });
  int updates = 0;
  o->OnOrbitUpdate.AddListener([&](double) { ++updates; });
  Vector3 placed = o->GetNode()->LocalPosition();
  engine.RunFrames(5);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(o->GetNode()->LocalPosition(), placed);
  // Counts matching lines, because Contains could not tell one message from five.
  int failures = 0;
  for (const std::string& line : log.Lines())
    failures +=
        line.find("Max iterations reached without convergence: e=1 M=") != std::string::npos;
  EXPECT_EQ(failures, 1) << "one line for a run of failures, not one per frame";
  EXPECT_TRUE(log.Contains("CelestialOrbit 'Body'"));

  // The next frame tries again: once the orbit can be solved it moves on.
  o->SetEccentricity(0.5);
  engine.RunFrames(1);
  EXPECT_EQ(updates, 1);
  EXPECT_NE(o->GetNode()->LocalPosition(), placed);
  // Eccentricity 0.5 closes the orbit, so the huge anomaly is wrapped into a single turn before it
  // is solved.
  EXPECT_LT(o->anomaly(), 2 * std::numbers::pi);
}

TEST_F(CelestialOrbitTest, NegativeShapeParametersAreRefused) {
  LogCapture log;
  CelestialOrbit o;
  o.SetEccentricity(-0.3);
  o.SetPeriapsis(-2);
  // A negative value is replaced by 0, not dropped in favour of the previous setting.
  EXPECT_EQ(o.eccentricity(), 0);
  EXPECT_EQ(o.periapsis(), 0);
  EXPECT_TRUE(log.Contains("eccentricity -0.3 is negative; using 0"));
  EXPECT_TRUE(log.Contains("periapsis -2 is negative; using 0"));
  // With both parameters at 0 the orbit must still solve and not report failure.
  EXPECT_TRUE(o.ComputeDynamicProperties(1.0));
}

// Positions against the conic r + e x = l and Kepler's equation recovered from the position's
// geometry; velocities against a central difference of positions in time.
TEST_F(CelestialOrbitTest, PositionsLieOnTheConicAndVelocityIsTheirRateOfChange) {
  // The fields are periapsis, eccentricity, argument, longitude and inclination in that order, as
  // the setters below show. The rows cover a circle, ellipses up to 0.95, a parabola and two
  // hyperbolas.
  struct Shape {
    double p, e;
    float o, w, i;
    double period;
    std::vector<double> anomalies;
  } shapes[] = {
      {2, 0, 10, 20, 30, 10, {0.1, 1, 2.5, 4, 6}},
      {1, 0.4, 0, 0, 0, 10, {0.1, 1, 2.5, 4, 6}},
      {1.5, 0.95, -40, 120, 15, 7, {0.05, 0.5, 3, 5.9}},
      {1, 1, 30, -60, 10, 12, {-2, -0.5, 0.3, 1.5}},
      {1, 1.5, 80, 10, -25, 9, {-3, -0.5, 0.3, 1.5, 3}},
      {0.5, 3, 0, 45, 60, 5, {-2, 0.2, 2}},
  };
  for (const Shape& s : shapes) {
    CelestialOrbit o;
    o.SetPeriapsis(s.p);
    o.SetEccentricity(s.e);
    o.SetArgument(s.o);
    o.SetLongitude(s.w);
    o.SetInclination(s.i);
    o.SetPeriod(s.period);
    o.ComputeStaticProperties();
    const double e = s.e, l = o.semiLatusRectum();
    for (double M : s.anomalies) {
      SCOPED_TRACE("e=" + std::to_string(e) + " M=" + std::to_string(M));
      ASSERT_TRUE(o.ComputeDynamicProperties(M));
      // Undoing the orientation brings the position back into the orbit's own plane, where y is 0
      // and periapsis lies on +x.
      Vector3 p = o.orientation().Inverse() * o.position();
      EXPECT_NEAR(p.y, 0, 1e-5 * l);
      double x = p.x, z = p.z, r = std::hypot(x, z);
      EXPECT_NEAR(r, o.radius(), 1e-5 * l);
      // For periapsis 1 and e = 0.4, periapsis gives 1 + 0.4 * 1 = 1.4 and apoapsis gives 2.333 -
      // 0.4 * 2.333 = 1.4, both equal to l.
      EXPECT_NEAR(r + e * x, l, 1e-5 * l) << "focus-directrix property of the conic";

      double recovered;
      if (e == 0) {
        recovered = std::atan2(z, x);
      } else if (e < 1) {
        double a = s.p / (1 - e);
        // On an ellipse x = a (cos E - e) and z = a sqrt(1 - e^2) sin E. Solving these for cosine
        // and sine lets atan2 pick the right quadrant.
        double E = std::atan2(z / (a * std::sqrt(1 - e * e)), x / a + e);
        recovered = E - e * std::sin(E);
      } else if (e == 1) {
        // On a parabola D is the tangent of half the true anomaly, and Barker's equation turns it
        // into the mean anomaly.
        double D = z / (2 * s.p);
        recovered = D + D * D * D / 3;
      } else {
        double a = s.p / (e - 1);
        // H comes from z because asinh keeps its sign, which cosh would lose. The x coordinate is
        // then checked separately through cosh H = e - x / a.
        double H = std::asinh(z / (a * std::sqrt(e * e - 1)));
        EXPECT_NEAR(std::cosh(H), e - x / a, 1e-4 * std::cosh(H));
        recovered = e * std::sinh(H) - H;
      }
      double diff = recovered - M;
      // atan2 yields angles between -pi and pi, so M = 4 is recovered as about -2.28. The
      // remainder removes the whole turn; open orbits have none to remove.
      if (e < 1) diff = std::remainder(diff, 2 * std::numbers::pi);
      EXPECT_NEAR(diff, 0, 2e-4) << "the position is at mean anomaly M";

      // Copied now, because the two solves below overwrite the orbit's state.
      Vector3 v = o.velocity();
      // h is a step in anomaly, and dividing by the rate turns it into seconds. The two positions
      // therefore lie 2 * dt apart in time.
      const double h = 1e-3, dt = h / o.rate();
      ASSERT_TRUE(o.ComputeDynamicProperties(M + h));
      Vector3 ahead = o.position();
      ASSERT_TRUE(o.ComputeDynamicProperties(M - h));
      Vector3 behind = o.position();
      Vector3 fd = (ahead - behind) / static_cast<float>(2 * dt);
      // The tolerance scales with speed, and the small constant keeps it above zero for components
      // near 0.
      float tol = 2e-3f * v.Magnitude() + 1e-4f;
      EXPECT_NEAR(v.x, fd.x, tol);
      EXPECT_NEAR(v.y, fd.y, tol);
      EXPECT_NEAR(v.z, fd.z, tol);
    }
  }
}

}  // namespace
}  // namespace vel
