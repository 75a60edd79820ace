// A small deterministic synthesiser for the game's generated sounds: tones built from sine
// partials with attack/decay envelopes, pitch glides, filtered noise, plucked strings, a soft
// reverb, and loops that wrap their own tail onto their start so they repeat without a seam.
// Every function works on mono sample buffers at a fixed rate; the same inputs give the same
// samples on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vel {

class Synth {
 public:
  explicit Synth(int rate = 44100) : rate(rate) {}
  const int rate;

  struct Partial {
    float ratio;  // of the tone's frequency
    float gain;
    float decay;  // seconds for the partial to fall by e (0: follows the tone's envelope only)
  };

  // Frames in `seconds`.
  size_t Frames(double seconds) const { return static_cast<size_t>(seconds * rate + 0.5); }
  // A buffer of silence long enough for `seconds`.
  std::vector<float> Silence(double seconds) const { return std::vector<float>(Frames(seconds)); }

  // Adds a tone at `start` lasting `length` seconds: partials of `freq` (gliding exponentially
  // to `freqEnd` when it is > 0), with a linear attack, an exponential decay (`decay` seconds per
  // e, 0 for none) and a release that reaches zero exactly at the end.
  void Tone(std::vector<float>& buf, double start, double length, double freq, float gain,
            const std::vector<Partial>& partials, double attack, double decay,
            double release = 0.02, double freqEnd = 0) const;
  // Adds band-passed noise (centre gliding from `lowHz` to `highHz`), shaped by a rise over
  // `attack` then a fall to zero at the end.
  void Noise(std::vector<float>& buf, double start, double length, double lowHz, double highHz,
             float gain, double attack, double q, std::uint32_t seed) const;
  // Adds a plucked string (Karplus-Strong) that rings for `length` seconds.
  void Pluck(std::vector<float>& buf, double start, double length, double freq, float gain,
             float brightness, std::uint32_t seed) const;
  // A warm chord pad: detuned sine stacks with slow attack and release.
  void Pad(std::vector<float>& buf, double start, double length,
           std::initializer_list<double> freqs, float gain, double attack, double release) const;

  // A soft plate-like reverb mixed in at `wet`.
  void Reverb(std::vector<float>& buf, float wet, float roomSeconds) const;
  // Gentle one-pole low-pass at `hz`.
  void LowPass(std::vector<float>& buf, double hz) const;
  // Folds everything past `loopSeconds` back onto the start and cuts there, so the loop point is
  // seamless (short fades of a few samples are not needed after this), and takes out any DC
  // offset (the mean), which plucked strings leave behind.
  void WrapLoop(std::vector<float>& buf, double loopSeconds) const;
  // Scales to the given peak.
  static void Normalize(std::vector<float>& buf, float peak);

  // A frequency near `freq` that fits a whole number of cycles in `loopSeconds`.
  static double LoopFreq(double freq, double loopSeconds);
  // Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
  static double Note(int midi);
};

}  // namespace vel
