// The vector elliptical solve and its vector sine and cosine, on two lanes everywhere and on
// four lanes where the processor has AVX2 and FMA.
#include "game/orbits/KeplerBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "game/orbits/Kepler.h"

// The vector helpers below have internal linkage and are inlined, so no vector crosses an ABI
// boundary; the compilers warn about the AVX calling convention all the same.
#if defined(__clang__)
#if __has_warning("-Wpsabi")
#pragma clang diagnostic ignored "-Wpsabi"
#endif
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Four lanes are built for x86-64 and chosen at run time; elsewhere two lanes (one NEON register
// on 64-bit ARM; plain doubles where the compiler has no vector unit for them).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VEL_KEPLER_WIDE 1
#else
#define VEL_KEPLER_WIDE 0
#endif

namespace vel {

namespace {

// Two doubles (one SSE2 register, the x86-64 baseline) or four (one AVX register), with integer
// masks of the same width: a lane of a mask is all ones or all zeros.
using V2 = double __attribute__((vector_size(16)));
using V4 = double __attribute__((vector_size(32)));
template <class V>
using Mask = decltype(V{} < V{});
template <class V>
constexpr std::size_t kLanes = sizeof(V) / sizeof(double);

constexpr double kFastLimit = 1e5;  // |x| up to which the three-part reduction below is exact
// Bound on how far a lane's iterate may have drifted from the scalar solver's before that solver
// takes the lane over; answers must agree to 1e-12.
constexpr double kMaxDrift = 1e-13;
constexpr double kRounding = 4.4e-16;     // two units in the last place of 1
constexpr std::size_t kBlockGroups = 16;  // groups solved together: their state stays in L1

#define VEL_INLINE [[gnu::always_inline]] inline

template <class V>
VEL_INLINE V Load(const double* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V>
VEL_INLINE void Store(double* p, V v) {
  std::memcpy(p, &v, sizeof v);
}
// A cast between vector types of one size keeps the bits.
template <class V>
VEL_INLINE Mask<V> Bits(V v) {
  return (Mask<V>)v;
}
template <class V>
VEL_INLINE V FromBits(Mask<V> i) {
  return (V)i;
}
template <class V>
VEL_INLINE V Splat(double x) {
  return V{} + x;
}
// One blend instruction where the target has it.
template <class V>
VEL_INLINE V Select(Mask<V> mask, V a, V b) {
  return mask ? a : b;
}
template <class V>
VEL_INLINE V Abs(V v) {
  constexpr long long kMagnitude = 0x7fffffffffffffffLL;
  return FromBits<V>(Bits(v) & (Mask<V>{} + kMagnitude));
}
template <class V>
VEL_INLINE bool Any(Mask<V> m) {
  long long bits = 0;
  for (std::size_t k = 0; k < kLanes<V>; ++k) bits |= m[k];
  return bits != 0;
}

// Cody-Waite reduction by pi/2 in three parts (each part has 33 significant bits, so q * part is
// exact for |q| < 2^20), then the minimax kernels of fdlibm on [-pi/4, pi/4].
template <class V>
VEL_INLINE void SinCos(V x, V& s, V& c) {
  using I = Mask<V>;
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
  V t = x * Splat<V>(0.63661977236758134308) + Splat<V>(kShift);
  V q = t - Splat<V>(kShift);
  I quadrant = Bits(t);  // the low bits of t are the integer q
  V r = x - q * Splat<V>(1.57079632673412561417e+00);
  r = r - q * Splat<V>(6.07710050630396597660e-11);
  r = r - q * Splat<V>(2.02226624879595063154e-21);
  V z = r * r;
  V ps = Splat<V>(1.58969099521155010221e-10);
  ps = ps * z + Splat<V>(-2.50507602534068634195e-08);
  ps = ps * z + Splat<V>(2.75573137070700676789e-06);
  ps = ps * z + Splat<V>(-1.98412698298579493134e-04);
  ps = ps * z + Splat<V>(8.33333333332248946124e-03);
  ps = ps * z + Splat<V>(-1.66666666666666324348e-01);
  V sr = r + r * z * ps;
  V pc = Splat<V>(-1.13596475577881948265e-11);
  pc = pc * z + Splat<V>(2.08757232129817482790e-09);
  pc = pc * z + Splat<V>(-2.75573143513906633035e-07);
  pc = pc * z + Splat<V>(2.48015872894767294178e-05);
  pc = pc * z + Splat<V>(-1.38888888888741095749e-03);
  pc = pc * z + Splat<V>(4.16666666666666019037e-02);
  V hz = Splat<V>(0.5) * z;
  V w = Splat<V>(1.0) - hz;
  V cr = w + (((Splat<V>(1.0) - w) - hz) + z * z * pc);
  I odd = I{} - (quadrant & 1);  // all ones where q is odd (no 64-bit compare on SSE2)
  V sv = Select(odd, cr, sr);
  V cv = Select(odd, sr, cr);
  I sinSign = (quadrant & 2) << 62;
  I cosSign = ((quadrant + 1) & 2) << 62;
  s = FromBits<V>(Bits(sv) ^ sinSign);
  c = FromBits<V>(Bits(cv) ^ cosSign);
}

void SolveScalar(KeplerBatchData& d, std::size_t i) {
  KeplerResult r = Kepler::ComputeEccentricAnomaly(d.M[i], d.e[i]);
  d.E[i] = r.value;
  if (std::fabs(r.value) <= kFastLimit) {
    V2 s, c;
    SinCos(Splat<V2>(r.value), s, c);
    d.sinE[i] = s[0];
    d.cosE[i] = c[0];
  } else {
    d.sinE[i] = std::sin(r.value);
    d.cosE[i] = std::cos(r.value);
  }
  d.iterations[i] = r.iterations;
  d.ok[i] = r.ok() ? 1 : 0;
}

// The state of one group of lanes of NewtonElliptical between two iterations.
template <class V>
struct Group {
  V M, e, E, s, c, f;
  V drift;  // bound on |E - the scalar solver's iterate|
  Mask<V> done, iterations, far;
};

// Iteration 1 of every lane: the residual of E = M. A lane the vector path cannot take
// (e outside [0, 1), |M| above the reduction's range, a NaN) is marked far and computes E = M = 0
// with e = 0, which is done at once.
template <class V>
VEL_INLINE void Start(Group<V>& g, V M, V e) {
  using I = Mask<V>;
  I fast = (e >= Splat<V>(0)) & (e < Splat<V>(1)) & (Abs(M) <= Splat<V>(kFastLimit));
  g.M = Select(fast, M, V{});
  g.e = Select(fast, e, V{});
  g.far = ~fast;
  g.E = g.M;
  g.drift = V{};  // both solvers start from M itself
  SinCos(g.E, g.s, g.c);
  g.f = g.E - g.e * g.s - g.M;
  g.done = Abs(g.f) < Splat<V>(Kepler::tolerance);
  g.iterations = I{} + 1;
}

// Iteration i: a Newton step and its residual for the lanes not yet converged; a converged lane
// keeps its values.
//
// The vector sine and cosine differ from the library's in the last bit or so, and the Newton map
// E -> E - f / f' passes a difference in E on times |f f'' / f'^2| = |q e sin E / (1 - e cos E)|
// (q the step) and adds the rounding of f and f' over f'. Where the bound so kept on the drift
// from the scalar solver's iterates passes kMaxDrift (flat parts of the curve, where Newton
// bounces), the scalar solver takes the lane over.
template <class V>
VEL_INLINE void Step(Group<V>& g, int i) {
  using I = Mask<V>;
  V slope = Splat<V>(1.0) - g.e * g.c;
  V q = g.f / slope;
  V next = g.E - q;
  V drift =
      (Abs(q * g.e * g.s) * g.drift + Splat<V>(kRounding) * (Splat<V>(1.0) + Abs(g.E) + Abs(q))) /
      slope;
  g.far |= ~g.done & ((Abs(next) > Splat<V>(kFastLimit)) | ~(drift <= Splat<V>(kMaxDrift)));
  g.drift = Select(g.done, g.drift, drift);
  V ns, nc;
  SinCos(next, ns, nc);
  V nf = next - g.e * ns - g.M;
  g.E = Select(g.done, g.E, next);
  g.s = Select(g.done, g.s, ns);
  g.c = Select(g.done, g.c, nc);
  g.f = Select(g.done, g.f, nf);
  g.iterations = g.done ? g.iterations : I{} + i;
  g.done |= Abs(nf) < Splat<V>(Kepler::tolerance);
}

// Hands the lanes of a group starting at entry `first` back; a lane the vector path left
// (far, not converged, not finite) is solved by the scalar solver.
template <class V>
VEL_INLINE void Finish(KeplerBatchData& d, const Group<V>& g, std::size_t first) {
  const std::size_t lanes = std::min(kLanes<V>, d.Size() - first);
  for (std::size_t k = 0; k < lanes; ++k) {
    const std::size_t j = first + k;
    if (!g.done[k] || g.far[k] != 0 || !std::isfinite(g.E[k])) {
      SolveScalar(d, j);
      continue;
    }
    d.E[j] = g.E[k];
    d.sinE[j] = g.s[k];
    d.cosE[j] = g.c[k];
    d.iterations[j] = d.e[j] == 0 ? 0 : static_cast<int>(g.iterations[k]);
    d.ok[j] = 1;
  }
}

// Block by block; in a block, iteration by iteration over the groups still running, so the long
// chain of one solve overlaps with those of its neighbours instead of waiting on itself.
template <class V>
VEL_INLINE void SolveAll(KeplerBatchData& d) {
  constexpr std::size_t L = kLanes<V>;
  const std::size_t n = d.Size();
  Group<V> groups[kBlockGroups];
  std::uint8_t running[kBlockGroups];
  for (std::size_t base = 0; base < n; base += L * kBlockGroups) {
    const std::size_t count = std::min(kBlockGroups, (n - base + L - 1) / L);
    std::size_t live = 0;
    for (std::size_t g = 0; g < count; ++g) {
      const std::size_t first = base + g * L;
      V M{}, e{};
      if (first + L <= n) {
        M = Load<V>(&d.M[first]);
        e = Load<V>(&d.e[first]);
      } else {  // the last group is padded with copies of its first entry
        for (std::size_t k = 0; k < L; ++k) {
          std::size_t j = first + k < n ? first + k : first;
          M[k] = d.M[j];
          e[k] = d.e[j];
        }
      }
      Start(groups[g], M, e);
      running[live] = static_cast<std::uint8_t>(g);
      live += Any<V>(~groups[g].done) ? 1 : 0;
    }
    for (int i = 2; i <= Kepler::maxIterations && live > 0; ++i) {
      std::size_t kept = 0;
      for (std::size_t a = 0; a < live; ++a) {
        Group<V>& group = groups[running[a]];
        Step(group, i);
        running[kept] = running[a];
        kept += Any<V>(~group.done) ? 1 : 0;
      }
      live = kept;
    }
    for (std::size_t g = 0; g < count; ++g) Finish(d, groups[g], base + g * L);
  }
}

template <class V>
VEL_INLINE void SinCosAll(const double* x, double* s, double* c) {
  for (std::size_t k = 0; k < 4; k += kLanes<V>) {
    V sv, cv;
    SinCos(Load<V>(x + k), sv, cv);
    Store(s + k, sv);
    Store(c + k, cv);
  }
}

void SolveBaseline(KeplerBatchData& d) { SolveAll<V2>(d); }
void SinCosBaseline(const double* x, double* s, double* c) { SinCosAll<V2>(x, s, c); }

#if VEL_KEPLER_WIDE
__attribute__((target("avx2,fma"))) void SolveWide(KeplerBatchData& d) { SolveAll<V4>(d); }
__attribute__((target("avx2,fma"))) void SinCosWide(const double* x, double* s, double* c) {
  SinCosAll<V4>(x, s, c);
}
bool WideSupported() {
  static const bool supported = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  }();
  return supported;
}
#else
bool WideSupported() { return false; }
#endif

bool UseWide(KeplerLanes lanes) { return lanes == KeplerLanes::Widest && WideSupported(); }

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

int KeplerBatch::Lanes(KeplerLanes lanes) { return UseWide(lanes) ? 4 : 2; }

void KeplerBatch::SinCos4(const double* x, double* s, double* c,
                          [[maybe_unused]] KeplerLanes lanes) {
#if VEL_KEPLER_WIDE
  if (UseWide(lanes)) return SinCosWide(x, s, c);
#endif
  SinCosBaseline(x, s, c);
}

void KeplerBatch::SolveClosed(KeplerBatchData& d, [[maybe_unused]] KeplerLanes lanes) {
#if VEL_KEPLER_WIDE
  if (UseWide(lanes)) return SolveWide(d);
#endif
  SolveBaseline(d);
}

double KeplerBatch::TrueAnomaly(double E, double sinE, double cosE, double e) {
  if (e == 0) return E;
  // (cos v, sin v) is along (cos E - e, sqrt(1 - e^2) sin E); v - E lies in (-pi, pi), so it is
  // taken from that vector turned back by E, which keeps the answer on E's own turn.
  double b = std::sqrt(1 - e * e);
  double x = cosE - e, y = b * sinE;
  double v = E + std::atan2(y * cosE - x * sinE, x * cosE + y * sinE);
  // Kepler::ComputeTrueAnomaly doubles a half angle in (-pi, pi].
  if (v > 2 * std::numbers::pi || v <= -2 * std::numbers::pi)
    v -= 4 * std::numbers::pi * std::round(v / (4 * std::numbers::pi));
  if (v > 2 * std::numbers::pi) v -= 4 * std::numbers::pi;
  if (v <= -2 * std::numbers::pi) v += 4 * std::numbers::pi;
  return v;
}

}  // namespace vel
