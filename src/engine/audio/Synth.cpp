// The synthesiser's building blocks (see Synth.h).
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vel {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

// xorshift32: the same noise everywhere.
struct Noise32 {
  // Must not be zero, since shifts and xors of zero give zero and Next would return -1 for ever;
  // Noise and Pluck therefore turn a seed of 0 into 1.
  std::uint32_t s;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};
}  // namespace

// Mixes into what the buffer already holds and lengthens it if the tone runs past the end, so
// notes can overlap in any order.
void Synth::Tone(std::vector<float>& buf, double start, double length, double freq, float gain,
                 const std::vector<Partial>& partials, double attack, double decay, double release,
                 double freqEnd) const {
  size_t from = Frames(start), n = Frames(length);
  if (from + n > buf.size()) buf.resize(from + n, 0.0f);
  // Envelopes and glides advance by a constant factor per sample.
  // Each partial is a phasor (x, y) turned by (cr, sr) per sample: no sine call per sample.
  struct State {
    double x = 1, y = 0, cr = 1, sr = 0, level = 1, fall = 1, ratio = 1, gain = 0;
    bool audible = true;
  };
  std::vector<State> st(partials.size());
  for (size_t k = 0; k < partials.size(); ++k) {
    // The factor that leaves 1/e after `decay` seconds: 0.5 s at 44100 Hz takes 22050 samples. A
    // decay of 0 gives a factor of 1, so the level holds.
    st[k].fall = partials[k].decay > 0 ? std::exp(-1.0 / (partials[k].decay * rate)) : 1.0;
    st[k].ratio = partials[k].ratio;
    st[k].gain = partials[k].gain;
  }
  // The n-th root of the whole interval, so n multiplications take f from freq to freqEnd.
  double glide = freqEnd > 0 ? std::pow(freqEnd / freq, 1.0 / static_cast<double>(n)) : 1.0;
  double toneFall = decay > 0 ? std::exp(-1.0 / (decay * rate)) : 1.0, toneLevel = 1.0;
  double nyquist = rate * 0.45, f = freq;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double env = attack > 0 && t < attack ? t / attack : 1.0;
    env *= toneLevel;
    toneLevel *= toneFall;
    double left = length - t;
    if (release > 0 && left < release) env *= std::max(0.0, left / release);
    // Sines are recomputed only every 64 samples, about 1.5 ms at 44100 Hz. The phase lives in x
    // and y, so a new rotation bends the pitch without a jump in the wave.
    if (i % 64 == 0)
      for (State& p : st) {
        double w = kTau * f * p.ratio / rate;
        p.cr = std::cos(w);
        p.sr = std::sin(w);
        p.audible = f * p.ratio < nyquist;
        double norm = 1.0 / std::sqrt(p.x * p.x + p.y * p.y);  // keep the phasor on the circle
        p.x *= norm;
        p.y *= norm;
      }
    double s = 0;
    for (State& p : st) {
      // Held in a temporary because the next line still needs the old p.x.
      double x = p.x * p.cr - p.y * p.sr;
      p.y = p.x * p.sr + p.y * p.cr;
      p.x = x;
      // A partial too high to sound keeps turning and decaying, so one that glides back into range
      // resumes in phase.
      if (p.audible) s += p.gain * p.level * p.y;
      p.level *= p.fall;
    }
    f *= glide;
    buf[from + i] += static_cast<float>(s * env * gain);
  }
}

void Synth::Noise(std::vector<float>& buf, double start, double length, double lowHz, double highHz,
                  float gain, double attack, double q, std::uint32_t seed) const {
  size_t from = Frames(start), n = Frames(length);
  if (from + n > buf.size()) buf.resize(from + n, 0.0f);
  Noise32 rng{seed ? seed : 1u};
  double low = 0, band = 0, f = 0;  // state-variable filter
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    if (i % 32 == 0) {
      // The sweep is even in pitch, so both ends must be above zero: from 350 to 3200 Hz it passes
      // about 1058 Hz halfway.
      double fc = lowHz * std::pow(highHz / lowHz, t / length);
      // Capping the centre at a fifth of the rate holds f below 1.18, which keeps the filter from
      // running away.
      f = 2.0 * std::sin(std::numbers::pi * std::min(fc, rate * 0.2) / rate);
    }
    double in = rng.Next();
    // The order matters: low takes the previous band, high takes the new low, and band is updated
    // last.
    low += f * band;
    double high = in - low - band / q;
    band += f * high;
    // The floor on the divisor covers an attack as long as the whole sound.
    double env = t < attack ? t / attack : (length - t) / std::max(1e-6, length - attack);
    buf[from + i] += static_cast<float>(band * env * gain);
  }
}

void Synth::Pluck(std::vector<float>& buf, double start, double length, double freq, float gain,
                  float brightness, std::uint32_t seed) const {
  size_t from = Frames(start), n = Frames(length);
  if (from + n > buf.size()) buf.resize(from + n, 0.0f);
  // The pitch is rounded to a whole number of samples: 440 Hz at 44100 gives 100, which sounds at
  // 441 Hz. Averaging neighbours needs at least two.
  size_t period = std::max<size_t>(2, static_cast<size_t>(rate / freq + 0.5));
  std::vector<float> line(period);
  Noise32 rng{seed ? seed : 1u};
  // A soft excitation: noise smoothed by the brightness, so the attack is a pluck, not a click.
  float smooth = 0;
  for (float& v : line) {
    smooth += (rng.Next() - smooth) * brightness;
    v = smooth;
  }
  size_t at = 0;
  double fadeFrom = std::max(0.0, length - 0.05);
  for (size_t i = 0; i < n; ++i) {
    size_t next = (at + 1) % period;
    float out = line[at];
    // Averaging with the next sample dulls the high harmonics first, and 0.996 makes the low ones
    // fade too.
    line[at] = 0.5f * (line[at] + line[next]) * 0.996f;
    at = next;
    double t = static_cast<double>(i) / rate;
    double env = t < 0.003 ? t / 0.003 : 1.0;
    if (t > fadeFrom) env *= (length - t) / (length - fadeFrom);
    buf[from + i] += static_cast<float>(out * env * gain);
  }
}

void Synth::Pad(std::vector<float>& buf, double start, double length,
                std::initializer_list<double> freqs, float gain, double attack,
                double release) const {
  // The pair lies 0.3% apart, so a 262 Hz note beats about 0.8 times a second.
  for (double f : freqs) {
    // Two voices a few cents apart beat slowly; the octave above adds air.
    Tone(buf, start, length, f * 0.9985, gain * 0.5f, {{1, 1, 0}, {2, 0.28f, 0}, {3, 0.08f, 0}},
         attack, 0, release);
    Tone(buf, start, length, f * 1.0015, gain * 0.5f, {{1, 1, 0}, {2, 0.22f, 0}, {4, 0.04f, 0}},
         attack, 0, release);
  }
}

// The buffer keeps its length, so the tail rings only into silence the caller left at the end.
void Synth::Reverb(std::vector<float>& buf, float wet, float roomSeconds) const {
  // Four combs in parallel, two all-passes in series (Schroeder), lengths in mutually prime
  // sample counts.
  static constexpr std::array<double, 4> kComb = {0.0297, 0.0371, 0.0411, 0.0437};
  static constexpr std::array<double, 2> kAll = {0.005, 0.0017};
  std::vector<float> out(buf.size(), 0.0f);
  for (double seconds : kComb) {
    size_t len = Frames(seconds);
    std::vector<float> line(len, 0.0f);
    // Sets each comb to fall by 60 dB in roomSeconds before damping: 0.0297 s in a 1.4 s room
    // gives about 0.86.
    float feedback = static_cast<float>(std::pow(0.001, seconds / roomSeconds));
    float damp = 0;
    size_t at = 0;
    for (size_t i = 0; i < buf.size(); ++i) {
      float y = line[at];
      damp += (y - damp) * 0.45f;
      // The combs read buf while it is still dry; the mix is written back only at the end.
      line[at] = buf[i] + damp * feedback;
      at = (at + 1) % len;
      out[i] += y * 0.25f;
    }
  }
  for (double seconds : kAll) {
    size_t len = Frames(seconds);
    std::vector<float> line(len, 0.0f);
    size_t at = 0;
    for (float& s : out) {
      float delayed = line[at];
      float x = s + delayed * 0.5f;
      line[at] = x;
      s = delayed - x * 0.5f;
      at = (at + 1) % len;
    }
  }
  for (size_t i = 0; i < buf.size(); ++i) buf[i] = buf[i] * (1.0f - wet * 0.5f) + out[i] * wet;
}

void Synth::LowPass(std::vector<float>& buf, double hz) const {
  float a = static_cast<float>(1.0 - std::exp(-kTau * hz / rate));
  float y = 0;
  for (float& s : buf) s = y += (s - y) * a;
}

void Synth::WrapLoop(std::vector<float>& buf, double loopSeconds) const {
  size_t loop = Frames(loopSeconds);
  if (buf.size() < loop) buf.resize(loop, 0.0f);
  // The modulo lets a tail longer than the loop wrap round more than once.
  for (size_t i = loop; i < buf.size(); ++i) buf[(i - loop) % loop] += buf[i];
  buf.resize(loop);
  // No DC offset: a constant shift of the whole loop, so the seam stays where it was.
  double sum = 0;
  for (float v : buf) sum += v;
  auto mean = static_cast<float>(sum / static_cast<double>(loop ? loop : 1));
  for (float& v : buf) v -= mean;
}

void Synth::Normalize(std::vector<float>& buf, float peak) {
  float top = 0;
  for (float s : buf) top = std::max(top, std::fabs(s));
  // Silence has no peak to scale by and stays as it is.
  if (top <= 0) return;
  float k = peak / top;
  for (float& s : buf) s *= k;
}

// Note 38 (73.416 Hz) over 60 s makes 4404.97 cycles, rounded to 4405. The minimum of one cycle
// keeps very low tones from becoming 0 Hz.
double Synth::LoopFreq(double freq, double loopSeconds) {
  return std::max(1.0, std::round(freq * loopSeconds)) / loopSeconds;
}

double Synth::Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace vel
