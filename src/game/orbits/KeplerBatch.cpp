// The four-wide elliptical solve and its vector sine and cosine.
#include "game/orbits/KeplerBatch.h"

#include <cmath>
#include <cstring>

#include "game/orbits/Kepler.h"

// The vector helpers below have internal linkage and are inlined, so no vector crosses an ABI
// boundary; GCC warns about the AVX calling convention all the same.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace vel {

namespace {

// Two doubles and two 64-bit lanes: one SSE2 register on baseline x86-64, one NEON register on
// ARM; the four orbits of a group are two of them.
using V4 = double __attribute__((vector_size(16)));
using I4 = decltype(V4{} < V4{});
constexpr int kLanes = sizeof(V4) / sizeof(double);

constexpr double kPi = 3.141592653589793;
constexpr double kFastLimit = 1e5;  // |x| up to which the three-part reduction below is exact
constexpr double kFlatSlope = 0.2;  // 1 - e cos E below which a Newton step goes to the scalar

V4 Load(const double* p) {
  V4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store(double* p, V4 v) { std::memcpy(p, &v, sizeof v); }
// A cast between vector types of one size keeps the bits.
I4 Bits(V4 v) { return (I4)v; }
V4 FromBits(I4 i) { return (V4)i; }
V4 Splat(double x) { return V4{} + x; }
// mask lanes are all ones or all zeros.
V4 Select(I4 mask, V4 a, V4 b) { return FromBits((Bits(a) & mask) | (Bits(b) & ~mask)); }
V4 Abs(V4 v) {
  constexpr long long kMagnitude = 0x7fffffffffffffffLL;
  return FromBits(Bits(v) & (I4{} + kMagnitude));
}
bool Any(I4 m) { return (m[0] | m[1]) != 0; }

// Cody-Waite reduction by pi/2 in three parts (each part has 33 significant bits, so q * part is
// exact for |q| < 2^20), then the minimax kernels of fdlibm on [-pi/4, pi/4].
[[gnu::always_inline]] inline void SinCos(V4 x, V4& s, V4& c) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
  V4 t = x * Splat(0.63661977236758134308) + Splat(kShift);
  V4 q = t - Splat(kShift);
  I4 quadrant = Bits(t);  // the low bits of t are the integer q
  V4 r = x - q * Splat(1.57079632673412561417e+00);
  r = r - q * Splat(6.07710050630396597660e-11);
  r = r - q * Splat(2.02226624879595063154e-21);
  V4 z = r * r;
  V4 ps = Splat(1.58969099521155010221e-10);
  ps = ps * z + Splat(-2.50507602534068634195e-08);
  ps = ps * z + Splat(2.75573137070700676789e-06);
  ps = ps * z + Splat(-1.98412698298579493134e-04);
  ps = ps * z + Splat(8.33333333332248946124e-03);
  ps = ps * z + Splat(-1.66666666666666324348e-01);
  V4 sr = r + r * z * ps;
  V4 pc = Splat(-1.13596475577881948265e-11);
  pc = pc * z + Splat(2.08757232129817482790e-09);
  pc = pc * z + Splat(-2.75573143513906633035e-07);
  pc = pc * z + Splat(2.48015872894767294178e-05);
  pc = pc * z + Splat(-1.38888888888741095749e-03);
  pc = pc * z + Splat(4.16666666666666019037e-02);
  V4 hz = Splat(0.5) * z;
  V4 w = Splat(1.0) - hz;
  V4 cr = w + (((Splat(1.0) - w) - hz) + z * z * pc);
  I4 odd = I4{} - (quadrant & 1);  // all ones where q is odd (no 64-bit compare on SSE2)
  V4 sv = Select(odd, cr, sr);
  V4 cv = Select(odd, sr, cr);
  I4 sinSign = (quadrant & 2) << 62;
  I4 cosSign = ((quadrant + 1) & 2) << 62;
  s = FromBits(Bits(sv) ^ sinSign);
  c = FromBits(Bits(cv) ^ cosSign);
}

bool FastLane(double M, double e) { return e >= 0 && e < 1 && std::fabs(M) <= kFastLimit; }

void SolveScalar(KeplerBatchData& d, std::size_t i) {
  KeplerResult r = Kepler::ComputeEccentricAnomaly(d.M[i], d.e[i]);
  d.E[i] = r.value;
  d.sinE[i] = std::sin(r.value);
  d.cosE[i] = std::cos(r.value);
  d.iterations[i] = r.iterations;
  d.ok[i] = r.ok() ? 1 : 0;
}

// The state of one group of lanes of NewtonElliptical between two iterations.
struct Group {
  V4 M, e, E, s, c, f;
  I4 done, iterations, far;
};

// Iteration 1 of every lane: the residual of E = M.
void Start(Group& g) {
  g.E = g.M;
  SinCos(g.E, g.s, g.c);
  g.f = g.E - g.e * g.s - g.M;
  g.done = Abs(g.f) < Splat(Kepler::tolerance);
  g.iterations = I4{} + 1;
  g.far = I4{};
}

// Iteration i: a Newton step and its residual for the lanes not yet converged; a converged lane
// keeps its values.
void Step(Group& g, int i) {
  V4 slope = Splat(1.0) - g.e * g.c;
  V4 next = g.E - g.f / slope;
  // A step from a flat part of the curve magnifies the last bits of sin E into the next iterate;
  // such a lane could drift apart from the scalar solve, so that solve takes it over.
  g.far |= ~g.done & ((Abs(next) > Splat(kFastLimit)) | (slope < Splat(kFlatSlope)));
  V4 ns, nc;
  SinCos(next, ns, nc);
  V4 nf = next - g.e * ns - g.M;
  g.E = Select(g.done, g.E, next);
  g.s = Select(g.done, g.s, ns);
  g.c = Select(g.done, g.c, nc);
  g.f = Select(g.done, g.f, nf);
  g.iterations = (g.done & g.iterations) | (~g.done & (I4{} + i));
  g.done |= Abs(nf) < Splat(Kepler::tolerance);
}

}  // namespace

void KeplerBatchData::Resize(std::size_t n) {
  M.resize(n);
  e.resize(n);
  E.resize(n);
  sinE.resize(n);
  cosE.resize(n);
  iterations.resize(n);
  ok.resize(n);
}

void KeplerBatch::SinCos4(const double* x, double* s, double* c) {
  for (int k = 0; k < 4; k += kLanes) {
    V4 sv, cv;
    SinCos(Load(x + k), sv, cv);
    Store(s + k, sv);
    Store(c + k, cv);
  }
}

// Iteration by iteration over all groups still running, so the long chain of one solve overlaps
// with those of its neighbours instead of waiting on itself.
void KeplerBatch::SolveClosed(KeplerBatchData& d) {
  const std::size_t n = d.Size();
  const std::size_t groups = (n + kLanes - 1) / kLanes;
  d.work.resize(groups * (sizeof(Group) / sizeof(double)));
  d.active.clear();
  auto load = [&](std::size_t g) {
    Group group;
    std::memcpy(&group, &d.work[g * (sizeof(Group) / sizeof(double))], sizeof group);
    return group;
  };
  auto store = [&](std::size_t g, const Group& group) {
    std::memcpy(&d.work[g * (sizeof(Group) / sizeof(double))], &group, sizeof group);
  };
  for (std::size_t g = 0; g < groups; ++g) {
    Group group;
    bool fast = true;
    double M[kLanes], e[kLanes];
    for (std::size_t k = 0; k < kLanes; ++k) {
      std::size_t j = g * kLanes + k < n ? g * kLanes + k : g * kLanes;  // pads the last group
      M[k] = d.M[j];
      e[k] = d.e[j];
      fast = fast && FastLane(M[k], e[k]);
    }
    group.M = Load(M);
    group.e = Load(e);
    if (fast) {
      Start(group);
      if (Any(~group.done)) d.active.push_back(static_cast<std::uint32_t>(g));
    } else {
      group.done = I4{};
      group.far = I4{} - 1;  // every lane to the scalar solver
      group.iterations = I4{};
    }
    store(g, group);
  }
  for (int i = 2; i <= Kepler::maxIterations && !d.active.empty(); ++i) {
    std::size_t kept = 0;
    for (std::uint32_t g : d.active) {
      Group group = load(g);
      Step(group, i);
      store(g, group);
      if (Any(~group.done)) d.active[kept++] = g;
    }
    d.active.resize(kept);
  }
  for (std::size_t g = 0; g < groups; ++g) {
    Group group = load(g);
    for (std::size_t k = 0; k < kLanes && g * kLanes + k < n; ++k) {
      std::size_t j = g * kLanes + k;
      if (!group.done[k] || group.far[k] != 0 || !std::isfinite(group.E[k])) {
        SolveScalar(d, j);
        continue;
      }
      d.E[j] = group.E[k];
      d.sinE[j] = group.s[k];
      d.cosE[j] = group.c[k];
      d.iterations[j] = d.e[j] == 0 ? 0 : static_cast<int>(group.iterations[k]);
      d.ok[j] = 1;
    }
  }
}

double KeplerBatch::TrueAnomaly(double E, double sinE, double cosE, double e) {
  if (e == 0) return E;
  // (cos v, sin v) is along (cos E - e, sqrt(1 - e^2) sin E); v - E lies in (-pi, pi), so it is
  // taken from that vector turned back by E, which keeps the answer on E's own turn.
  double b = std::sqrt(1 - e * e);
  double x = cosE - e, y = b * sinE;
  double v = E + std::atan2(y * cosE - x * sinE, x * cosE + y * sinE);
  // Kepler::ComputeTrueAnomaly doubles a half angle in (-pi, pi].
  if (v > 2 * kPi || v <= -2 * kPi) v -= 4 * kPi * std::round(v / (4 * kPi));
  if (v > 2 * kPi) v -= 4 * kPi;
  if (v <= -2 * kPi) v += 4 * kPi;
  return v;
}

}  // namespace vel
