// Orbit costs: one Kepler solve per orbit kind (with the average and largest iteration counts),
// the closed-orbit batch solve in solves per second (on the path chosen and on the baseline),
// one frame of 1,000 orbits with and without 51-vertex trailing paths (and the solve of such a
// frame alone), and one double sin + cos pair as the yardstick the solves compare with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "game/orbits/CelestialOrbit.h"
#include "game/orbits/CelestialOrbitPath.h"
#include "game/orbits/Kepler.h"
#include "game/orbits/KeplerBatch.h"

namespace {

constexpr size_t kInputs = 1 << 14;
constexpr double kTau = 6.283185307179586;

struct Inputs {
  std::vector<double> M, e;
};

Inputs Draw(double eLo, double eHi, double MLo, double MHi) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> de(eLo, eHi), dm(MLo, MHi);
  Inputs in;
  for (size_t i = 0; i < kInputs; ++i) {
    in.e.push_back(de(rng));
    in.M.push_back(dm(rng));
  }
  return in;
}

void Solves(benchmark::State& state, const Inputs& in) {
  size_t i = 0;
  long iterations = 0, solves = 0, failures = 0;
  int most = 0;
  for (auto _ : state) {
    vel::KeplerResult r = vel::Kepler::ComputeEccentricAnomaly(in.M[i], in.e[i]);
    benchmark::DoNotOptimize(r.value);
    iterations += r.iterations;
    most = std::max(most, r.iterations);
    failures += r.ok() ? 0 : 1;
    ++solves;
    i = (i + 1) & (kInputs - 1);
  }
  state.counters["iterations"] = static_cast<double>(iterations) / static_cast<double>(solves);
  state.counters["most"] = most;
  state.counters["failures"] = static_cast<double>(failures);
}

void BM_SolveEllipticalBelow0_9(benchmark::State& state) {
  static const Inputs in = Draw(0.0, 0.9, 0, kTau);
  Solves(state, in);
}
BENCHMARK(BM_SolveEllipticalBelow0_9);

void BM_SolveElliptical0_9To0_99(benchmark::State& state) {
  static const Inputs in = Draw(0.9, 0.99, 0, kTau);
  Solves(state, in);
}
BENCHMARK(BM_SolveElliptical0_9To0_99);

void BM_SolveParabolic(benchmark::State& state) {
  static const Inputs in = Draw(1.0, 1.0, -10, 10);
  Solves(state, in);
}
BENCHMARK(BM_SolveParabolic);

// e in (1, 5), M in [-10, 10]; the negative half is where comets start their open orbits.
void BM_SolveHyperbolic(benchmark::State& state) {
  static const Inputs in = Draw(1.0 + 1e-12, 5.0, -10, 10);
  Solves(state, in);
}
BENCHMARK(BM_SolveHyperbolic);

void BM_SolveHyperbolicNegativeM(benchmark::State& state) {
  static const Inputs in = Draw(1.0 + 1e-12, 5.0, -10, 0);
  Solves(state, in);
}
BENCHMARK(BM_SolveHyperbolicNegativeM);

// The same inputs solved together by the batch path; items/s is solves per second. `lanes` is the
// vector width the solve ran with.
void BatchSolves(benchmark::State& state, const Inputs& in,
                 vel::KeplerLanes lanes = vel::KeplerLanes::Widest) {
  vel::KeplerBatchData d;
  d.M = in.M;
  d.e = in.e;
  d.Resize(in.M.size());
  for (auto _ : state) {
    vel::KeplerBatch::SolveClosed(d, lanes);
    benchmark::DoNotOptimize(d.E.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.M.size()));
  state.counters["lanes"] = vel::KeplerBatch::Lanes(lanes);
}

void BM_SolveBatchEllipticalBelow0_9(benchmark::State& state) {
  static const Inputs in = Draw(0.0, 0.9, 0, kTau);
  BatchSolves(state, in);
}
BENCHMARK(BM_SolveBatchEllipticalBelow0_9)->Unit(benchmark::kMicrosecond);

// The two-lane path every x86-64 processor runs.
void BM_SolveBatchBaselineEllipticalBelow0_9(benchmark::State& state) {
  static const Inputs in = Draw(0.0, 0.9, 0, kTau);
  BatchSolves(state, in, vel::KeplerLanes::Two);
}
BENCHMARK(BM_SolveBatchBaselineEllipticalBelow0_9)->Unit(benchmark::kMicrosecond);

// The yardstick: one sine and one cosine of the same double angle.
void BM_SinCosDouble(benchmark::State& state) {
  static const Inputs in = Draw(0, 1, 0, kTau);
  size_t i = 0;
  for (auto _ : state) {
    double x = in.M[i];
    benchmark::DoNotOptimize(std::sin(x));
    benchmark::DoNotOptimize(std::cos(x));
    i = (i + 1) & (kInputs - 1);
  }
}
BENCHMARK(BM_SinCosDouble);

// 1,000 bodies on random closed orbits under one parent, as a generated system has them.
void Frame1000Orbits(benchmark::State& state, bool paths) {
  vel::Engine engine({}, nullptr, nullptr);
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> ecc(0.0, 0.9), dist(1, 100);
  std::uniform_real_distribution<float> angle(-180, 180), tilt(-10, 10);
  vel::Node* system = vel::Node::Create("System");
  for (int i = 0; i < 1000; ++i) {
    vel::Node* n = vel::Node::Create("planet " + std::to_string(i), system);
    n->SetActive(false);
    auto* orbit = n->AddComponent<vel::CelestialOrbit>();
    orbit->SetPeriapsis(dist(rng));
    orbit->SetEccentricity(ecc(rng));
    orbit->SetInclination(tilt(rng));
    orbit->SetLongitude(angle(rng));
    orbit->SetArgument(angle(rng));
    orbit->meanAnomaly = angle(rng);
    orbit->SetPeriod(5 + ecc(rng) * 20);
    if (paths) n->AddComponent<vel::CelestialOrbitPath>();
    n->SetActive(true);
  }
  engine.RunFrames(2);
  for (auto _ : state) engine.Frame(20'000);
  state.counters["orbits"] = 1000;
  state.counters["vertices"] = paths ? 1000 * 51 : 0;
}

void BM_Frame1000Orbits(benchmark::State& state) { Frame1000Orbits(state, false); }
BENCHMARK(BM_Frame1000Orbits)->Unit(benchmark::kMicrosecond);

// The solve alone of such a frame: the batch of 1,000 closed orbits of BM_Frame1000Orbits'
// shapes, in the order of their iteration counts as the orbit system groups them. The rest of
// that frame's time is the orbits' own steps, their nodes and the engine's visit.
void BM_Frame1000OrbitsSolveOnly(benchmark::State& state) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> ecc(0.0, 0.9), anomaly(0, kTau);
  vel::KeplerBatchData d;
  for (int i = 0; i < 1000; ++i) {
    d.e.push_back(ecc(rng));
    d.M.push_back(anomaly(rng));
  }
  d.Resize(d.M.size());
  vel::KeplerBatch::SolveClosed(d);
  std::vector<size_t> order(d.Size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return d.iterations[a] < d.iterations[b]; });
  vel::KeplerBatchData sorted = d;
  for (size_t i = 0; i < order.size(); ++i) {
    sorted.M[i] = d.M[order[i]];
    sorted.e[i] = d.e[order[i]];
  }
  for (auto _ : state) {
    vel::KeplerBatch::SolveClosed(sorted);
    benchmark::DoNotOptimize(sorted.E.data());
  }
  state.counters["orbits"] = 1000;
}
BENCHMARK(BM_Frame1000OrbitsSolveOnly)->Unit(benchmark::kMicrosecond);

void BM_Frame1000OrbitsWith51VertexPaths(benchmark::State& state) { Frame1000Orbits(state, true); }
BENCHMARK(BM_Frame1000OrbitsWith51VertexPaths)->Unit(benchmark::kMicrosecond);

}  // namespace
