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
  I4 odd = (quadrant & 1) != 0;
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

// A group of lanes of NewtonElliptical: iteration 1 tests E = M; each later one steps, then tests.
// A converged lane keeps its values while the others go on.
void SolveGroup(const double* Mp, const double* ep, double* Ep, double* sp, double* cp, int* it,
                bool* scalar) {
  V4 M = Load(Mp), e = Load(ep);
  V4 E = M, s, c;
  SinCos(E, s, c);
  V4 f = E - e * s - M;
  const V4 tol = Splat(Kepler::tolerance);
  I4 done = Abs(f) < tol;
  I4 iterations = I4{} + 1;
  I4 far = I4{};
  for (int i = 2; i <= Kepler::maxIterations && Any(~done); ++i) {
    V4 slope = Splat(1.0) - e * c;
    V4 next = E - f / slope;
    // A step from a flat part of the curve magnifies the last bits of sin E into the next iterate;
    // such a lane could drift apart from the scalar solve, so that solve takes it over.
    far |= ~done & ((Abs(next) > Splat(kFastLimit)) | (slope < Splat(kFlatSlope)));
    V4 ns, nc;
    SinCos(next, ns, nc);
    V4 nf = next - e * ns - M;
    E = Select(done, E, next);
    s = Select(done, s, ns);
    c = Select(done, c, nc);
    f = Select(done, f, nf);
    I4 now = Abs(nf) < tol;
    iterations = (done & iterations) | (~done & (I4{} + i));
    done |= now;
  }
  Store(Ep, E);
  Store(sp, s);
  Store(cp, c);
  for (int k = 0; k < kLanes; ++k) {
    it[k] = static_cast<int>(iterations[k]);
    scalar[k] = !done[k] || far[k] != 0 || !std::isfinite(E[k]);
    if (ep[k] == 0) it[k] = 0;
  }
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

void KeplerBatch::SolveClosed(KeplerBatchData& d) {
  const std::size_t n = d.Size();
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    bool scalar[kLanes];
    bool fast = true;
    for (std::size_t k = 0; k < kLanes; ++k) fast = fast && FastLane(d.M[i + k], d.e[i + k]);
    if (!fast) {
      for (std::size_t k = 0; k < kLanes; ++k) SolveScalar(d, i + k);
      continue;
    }
    SolveGroup(&d.M[i], &d.e[i], &d.E[i], &d.sinE[i], &d.cosE[i], &d.iterations[i], scalar);
    for (std::size_t k = 0; k < kLanes; ++k) {
      d.ok[i + k] = 1;
      if (scalar[k]) SolveScalar(d, i + k);
    }
  }
  // The last orbits short of a whole group, padded with copies of the first of them.
  if (i < n) {
    double M[kLanes], e[kLanes], E[kLanes], s[kLanes], c[kLanes];
    int it[kLanes];
    bool scalar[kLanes];
    bool fast = true;
    for (std::size_t k = 0; k < kLanes; ++k) {
      std::size_t j = i + k < n ? i + k : i;
      M[k] = d.M[j];
      e[k] = d.e[j];
      fast = fast && FastLane(M[k], e[k]);
    }
    if (fast) SolveGroup(M, e, E, s, c, it, scalar);
    for (std::size_t k = 0; i + k < n; ++k) {
      if (!fast || scalar[k]) {
        SolveScalar(d, i + k);
        continue;
      }
      d.E[i + k] = E[k];
      d.sinE[i + k] = s[k];
      d.cosE[i + k] = c[k];
      d.iterations[i + k] = it[k];
      d.ok[i + k] = 1;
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
