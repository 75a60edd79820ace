// Kepler's equation for many closed orbits at once: the elliptical Newton solve of
// Kepler::NewtonElliptical (same start E = M, same step, same residual test against
// Kepler::tolerance, same iteration limit) run on vector registers, a group of orbits per step,
// with a vector sine and cosine (four lanes with AVX2 and FMA where the processor has them, two
// lanes otherwise), handing back the sine and cosine of the answer so callers get the
// position and true anomaly without new trigonometry. Values agree with the scalar solver to 1e-12;
// an orbit the vector path cannot take (e outside [0, 1), |M| above 1e5, a non-finite M, no
// convergence within the limit, iterates that may have drifted from the scalar solver's by more
// than 1e-13, as on the flat parts of the curve where Newton bounces) is solved by the scalar
// solver instead, so results and failures are the scalar ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vel {

// Inputs and answers of one batch, one entry per orbit (structure of arrays).
struct KeplerBatchData {
  std::vector<double> M;     // mean anomaly, radians
  std::vector<double> e;     // eccentricity, 0 <= e < 1
  std::vector<double> E;     // eccentric anomaly
  std::vector<double> sinE;  // sin E and cos E of the returned E
  std::vector<double> cosE;
  std::vector<int> iterations;   // as Kepler::ComputeEccentricAnomaly counts them
  std::vector<std::uint8_t> ok;  // 0 where the solve failed (E then holds the scalar's value)

  // Sizes every array for n orbits; capacity is kept, so a steady batch does not allocate.
  void Resize(std::size_t n);
  std::size_t Size() const { return M.size(); }
};

// The vector path to take: the widest the processor runs, or the two-lane one every processor
// runs (to compare the two).
enum class KeplerLanes { Widest, Two };

class KeplerBatch {
 public:
  // Solves E - e sin E = M for every entry (e == 0 gives E = M with 0 iterations).
  static void SolveClosed(KeplerBatchData& data, KeplerLanes lanes = KeplerLanes::Widest);
  // sin and cos of four angles with |x| <= 1e5, within an ulp or two of std::sin and std::cos.
  static void SinCos4(const double* x, double* s, double* c,
                      KeplerLanes lanes = KeplerLanes::Widest);
  // The true anomaly of E from its sine and cosine, on the branch Kepler::ComputeTrueAnomaly
  // gives (within (-2 pi, 2 pi], congruent to it modulo 4 pi).
  static double TrueAnomaly(double E, double sinE, double cosE, double e);
  // Lanes of that path here: Widest is 4 on x86-64 with AVX2 and FMA, else 2.
  static int Lanes(KeplerLanes lanes = KeplerLanes::Widest);
};

}  // namespace vel
