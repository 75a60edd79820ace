// Recipes of the generated sounds (see SoundLibrary.h) and their registration as resources.
#include "engine/audio/SoundLibrary.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/audio/ClipMaker.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavCodec.h"
#include "platform/launch.h"
#include "platform/resources.h"

namespace vel {

namespace {

using Recipe = std::function<std::vector<float>(const Synth&)>;

// Bell: inharmonic partials that die away faster the higher they are.
const std::vector<Synth::Partial> kBell = {
    {1, 1, 0.9f}, {2.0f, 0.35f, 0.45f}, {2.76f, 0.22f, 0.3f}, {5.4f, 0.08f, 0.15f}};

std::vector<float> ClickPoint(const Synth& s) {
  auto b = s.Silence(0.09);
  s.Tone(b, 0, 0.09, 1760, 0.8f, {{1, 1, 0}, {2, 0.3f, 0.01f}}, 0.001, 0.018, 0.01);
  Synth::Normalize(b, 0.85f);
  return b;
}

std::vector<float> Tap(const Synth& s) {
  // A soft round pop: a falling sine with a touch of filtered air.
  auto b = s.Silence(0.14);
  s.Tone(b, 0, 0.14, 620, 0.9f, {{1, 1, 0}, {2, 0.15f, 0.02f}}, 0.002, 0.035, 0.02, 260);
  s.Noise(b, 0, 0.03, 2500, 1200, 0.25f, 0.002, 1.5, 7);
  Synth::Normalize(b, 0.8f);
  return b;
}

std::vector<float> AchievePlanet(const Synth& s) {
  // A rising major arpeggio of bells (C E G C), ringing into a soft room.
  auto b = s.Silence(2.0);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    s.Tone(b, 0.11 * i, 1.6, Synth::Note(notes[i]), 0.5f, kBell, 0.004, 0.6, 0.3);
  s.Tone(b, 0.44, 1.5, Synth::Note(91), 0.18f, kBell, 0.01, 0.4, 0.3);
  s.Reverb(b, 0.3f, 1.4f);
  Synth::Normalize(b, 0.9f);
  return b;
}

std::vector<float> CutHand(const Synth& s) {
  // A swoosh: noise through a band that sweeps upwards.
  auto b = s.Silence(0.36);
  s.Noise(b, 0, 0.36, 350, 3200, 1.0f, 0.16, 2.5, 11);
  s.LowPass(b, 6000);
  Synth::Normalize(b, 0.8f);
  return b;
}

std::vector<float> OuchVoice(const Synth& s) {
  // A cartoon "ouch": a buzzy voice falling in pitch, through an "ow" formant pair.
  auto src = s.Silence(0.42);
  s.Tone(src, 0, 0.42, 420, 1.0f,
         {{1, 1, 0},
          {2, 0.7f, 0},
          {3, 0.55f, 0},
          {4, 0.4f, 0},
          {5, 0.3f, 0},
          {6, 0.22f, 0},
          {7, 0.15f, 0},
          {8, 0.1f, 0}},
         0.015, 0, 0.12, 210);
  // Formants: resonators at ~700 Hz and ~1100 Hz, moving down towards "u".
  std::vector<float> b(src.size(), 0.0f);
  for (auto [f0, f1, g] : {std::tuple{760.0, 380.0, 1.0}, std::tuple{1150.0, 800.0, 0.6}}) {
    double low = 0, band = 0;
    for (size_t i = 0; i < src.size(); ++i) {
      double t = static_cast<double>(i) / src.size();
      double fc = f0 + (f1 - f0) * t;
      double f = 2.0 * std::sin(3.141592653589793 * fc / s.rate);
      low += f * band;
      double high = src[i] - low - band / 6.0;
      band += f * high;
      b[i] += static_cast<float>(band * g);
    }
  }
  Synth::Normalize(b, 0.8f);
  return b;
}

std::vector<float> WinAudio(const Synth& s) {
  // A little fanfare: G C E, then a held C major chord, brassy and warm.
  auto b = s.Silence(2.2);
  const std::vector<Synth::Partial> brass = {
      {1, 1, 0}, {2, 0.6f, 0}, {3, 0.4f, 0}, {4, 0.22f, 0}, {5, 0.12f, 0}};
  s.Tone(b, 0.00, 0.16, Synth::Note(67), 0.45f, brass, 0.015, 0.3, 0.04);
  s.Tone(b, 0.16, 0.16, Synth::Note(72), 0.45f, brass, 0.015, 0.3, 0.04);
  s.Tone(b, 0.32, 0.16, Synth::Note(76), 0.45f, brass, 0.015, 0.3, 0.04);
  for (int n : {72, 76, 79, 84}) s.Tone(b, 0.48, 1.4, Synth::Note(n), 0.3f, brass, 0.03, 0.9, 0.5);
  s.LowPass(b, 5000);
  s.Reverb(b, 0.25f, 1.2f);
  Synth::Normalize(b, 0.9f);
  return b;
}

std::vector<float> Bubble(const Synth& s) {
  // A bloop: a sine whose pitch jumps up as the bubble closes.
  auto b = s.Silence(0.2);
  s.Tone(b, 0, 0.2, 260, 1.0f, {{1, 1, 0}}, 0.004, 0.07, 0.04, 1150);
  Synth::Normalize(b, 0.8f);
  return b;
}

std::vector<float> Coin(const Synth& s) {
  // Two bright pings a fourth apart.
  auto b = s.Silence(0.4);
  const std::vector<Synth::Partial> ping = {{1, 1, 0}, {3, 0.2f, 0.05f}};
  s.Tone(b, 0.00, 0.09, Synth::Note(83), 0.5f, ping, 0.002, 0.2, 0.02);
  s.Tone(b, 0.07, 0.33, Synth::Note(88), 0.55f, ping, 0.002, 0.12, 0.08);
  Synth::Normalize(b, 0.8f);
  return b;
}

std::vector<float> Diamond(const Synth& s) {
  // A sparkle: high glassy bells falling over each other.
  auto b = s.Silence(0.8);
  const int notes[] = {96, 100, 103, 108, 103};
  for (int i = 0; i < 5; ++i)
    s.Tone(b, 0.045 * i, 0.6, Synth::Note(notes[i]), 0.3f, kBell, 0.002, 0.18, 0.2);
  s.Reverb(b, 0.3f, 0.8f);
  Synth::Normalize(b, 0.75f);
  return b;
}

// ---- music loops: rendered past their end with room, then folded into a seamless loop ----
// Each runs over a minute before it repeats, in sections that vary the harmony, the figure and
// the melody, so the loop is not heard coming round.

struct Chord {
  int pad[3];  // the pad's voicing (MIDI)
  int bass;
};

// An arpeggio figure: indexes into the chord's tones an octave and two octaves up (0-2 the
// triad, 3 the root above, 4 the third above); -1 rests.
using Figure = std::array<int, 8>;

int FigureNote(const Chord& c, int index) {
  const int tones[5] = {c.pad[0] + 12, c.pad[1] + 12, c.pad[2] + 12, c.pad[0] + 24, c.pad[1] + 24};
  return tones[index];
}

std::vector<float> MusicMain(const Synth& s) {
  // 80 bpm, 24 bars in six sections: C - Am - F - G twice with different figures, a turn to
  // Am - F - C - G and F - G - Em - Am, the opening again with a bell tune, and a sparse close.
  const double beat = 0.75, bar = 4 * beat;
  const Chord C{{60, 64, 67}, 36}, Am{{57, 60, 64}, 33}, F{{53, 57, 60}, 29}, G{{55, 59, 62}, 31},
      Em{{55, 59, 64}, 28};
  const Figure up{0, 1, 2, 1, 3, 2, 1, 0}, wave{2, 1, 0, 1, 2, 3, 4, 3},
      skip{0, 2, 1, 3, 0, 2, 4, 2}, sparse{0, -1, 2, -1, 1, -1, 3, -1};
  struct Section {
    Chord chords[4];
    const Figure* figure;
    bool tune;
  };
  const Section sections[] = {{{C, Am, F, G}, &up, false},   {{C, Am, F, G}, &wave, true},
                              {{Am, F, C, G}, &skip, false}, {{F, G, Em, Am}, &wave, true},
                              {{C, Am, F, G}, &up, true},    {{F, G, C, C}, &sparse, false}};
  const double loop = 6 * 4 * bar;
  auto b = s.Silence(loop + 4);
  std::uint32_t seed = 3;
  int barIndex = 0;
  for (const Section& sec : sections)
    for (int c = 0; c < 4; ++c, ++barIndex) {
      const Chord& ch = sec.chords[c];
      double at = barIndex * bar;
      s.Pad(b, at, bar + 0.6,
            {Synth::Note(ch.pad[0]), Synth::Note(ch.pad[1]), Synth::Note(ch.pad[2])}, 0.09f, 0.5,
            0.8);
      s.Tone(b, at, bar, Synth::Note(ch.bass), 0.35f, {{1, 1, 0}, {2, 0.3f, 0}}, 0.02, 1.6, 0.3);
      for (int k = 0; k < 8; ++k) {
        int index = (*sec.figure)[static_cast<size_t>(k)];
        if (index < 0) continue;
        s.Pluck(b, at + k * beat / 2, 1.2, Synth::Note(FigureNote(ch, index)),
                k % 2 ? 0.16f : 0.22f, 0.5f, seed++);
      }
      // The bell tune of the sections that carry one: two chord tones a bar, moving through the
      // chord so no two bars ring alike.
      if (sec.tune)
        for (int h = 0; h < 2; ++h)
          s.Tone(b, at + h * 2 * beat, 1.8, Synth::Note(ch.pad[(2 + barIndex + 2 * h) % 3] + 12),
                 0.07f, kBell, 0.005, 0.7, 0.4);
    }
  s.LowPass(b, 7000);
  s.Reverb(b, 0.35f, 1.8f);
  s.WrapLoop(b, loop);
  Synth::Normalize(b, 0.7f);
  return b;
}

std::vector<float> MusicGalaxy(const Synth& s) {
  // 60 bpm, sixteen slow chords in four phrases (Dm9 - Bbmaj7 - Fmaj7 - C, then Gm9 - Bbmaj7 -
  // Dm9 - Asus, and both again with the bells moved), wide and calm.
  const double bar = 4.0;
  const int chords[8][4] = {{50, 57, 64, 65}, {46, 53, 57, 62}, {53, 57, 60, 64}, {48, 55, 62, 64},
                            {43, 50, 57, 58}, {46, 53, 57, 62}, {50, 57, 64, 65}, {45, 52, 59, 62}};
  const int bells[4][8] = {{81, 76, 77, 72, 76, 74, 79, 76},
                           {74, 77, 77, 74, 81, 77, 76, 73},
                           {84, 81, 77, 81, 79, 76, 76, 79},
                           {77, 74, 81, 77, 77, 81, 76, 74}};
  const double loop = 16 * bar;
  auto b = s.Silence(loop + 5);
  for (int i = 0; i < 16; ++i) {
    const int* ch = chords[(i / 4 % 2) * 4 + i % 4];
    const int* bell = bells[i / 4];
    double at = i * bar;
    s.Pad(b, at, bar + 1.5,
          {Synth::Note(ch[0]), Synth::Note(ch[1]), Synth::Note(ch[2]), Synth::Note(ch[3])}, 0.08f,
          1.5, 1.8);
    s.Tone(b, at + 0.5, 2.5, Synth::Note(bell[2 * (i % 4)]), 0.12f, kBell, 0.005, 0.8, 0.6);
    if (i % 4 != 3 || i >= 8)
      s.Tone(b, at + 2.5, 2.5, Synth::Note(bell[2 * (i % 4) + 1]), 0.09f, kBell, 0.005, 0.8, 0.6);
  }
  s.LowPass(b, 5000);
  s.Reverb(b, 0.45f, 2.5f);
  s.WrapLoop(b, loop);
  Synth::Normalize(b, 0.65f);
  return b;
}

std::vector<float> MusicLogo(const Synth& s) {
  // Eight shimmering ninth chords of 8 s under a slow bell motif that changes with each.
  const double step = 8.0, loop = 8 * step;
  const int chords[8][5] = {{48, 55, 64, 71, 74}, {45, 52, 60, 67, 71}, {41, 48, 57, 64, 67},
                            {43, 50, 59, 64, 69}, {40, 47, 55, 62, 67}, {45, 52, 60, 67, 71},
                            {38, 45, 53, 60, 64}, {43, 50, 57, 62, 65}};
  const int motif[8][4] = {{79, 76, 74, 72}, {76, 72, 71, 69}, {77, 76, 72, 69}, {79, 74, 71, 74},
                           {74, 71, 67, 71}, {76, 79, 76, 72}, {72, 74, 77, 76}, {74, 71, 69, 67}};
  auto b = s.Silence(loop + 4);
  for (int c = 0; c < 8; ++c) {
    const int* ch = chords[c];
    s.Pad(b, c * step, step + 0.6,
          {Synth::Note(ch[0]), Synth::Note(ch[1]), Synth::Note(ch[2]), Synth::Note(ch[3]),
           Synth::Note(ch[4])},
          0.07f, 1.2, 1.5);
    for (int i = 0; i < 4; ++i)
      s.Tone(b, c * step + 0.3 + 2.0 * i, 2.2, Synth::Note(motif[c][i]), 0.1f, kBell, 0.005, 0.9,
             0.6);
  }
  s.Reverb(b, 0.5f, 2.2f);
  s.WrapLoop(b, loop);
  Synth::Normalize(b, 0.6f);
  return b;
}

std::vector<float> MusicBigBang(const Synth& s) {
  // A deep drone on D with its fifth, a wind that breathes in and out ten times, each breath its
  // own, and bell glints that climb, fall and climb again over the minute.
  const double loop = 60.0;
  auto b = s.Silence(loop + 4);
  // Held tones fit whole cycles in the loop and run past it, so the fold keeps them continuous;
  // each swells and fades once a minute at its own phase, so the drone's colour keeps turning.
  int voice = 0;
  for (auto [note, gain] : {std::pair{38, 0.35f}, std::pair{45, 0.2f}, std::pair{50, 0.12f}}) {
    auto tone = s.Silence(loop + 4);
    s.Tone(tone, 0, loop + 4, Synth::LoopFreq(Synth::Note(note), loop), gain,
           {{1, 1, 0}, {2, 0.25f, 0}, {3, 0.1f, 0}}, 0, 0, 0);
    const double phase = 2.0943951 * voice++;
    for (size_t i = 0; i < tone.size(); ++i) {
      double t = static_cast<double>(i) / s.rate;
      b[i] += tone[i] * static_cast<float>(0.55 + 0.45 * std::sin(6.2831853 * t / loop + phase));
    }
  }
  // The first seconds also hold the tail of the previous round: cross-fade the drone in.
  for (size_t i = 0; i < s.Frames(4); ++i) {
    float k = static_cast<float>(i) / static_cast<float>(s.Frames(4));
    b[s.Frames(loop) + i] *= 1.0f - k;
    b[i] *= k;
  }
  for (int w = 0; w < 10; ++w) {
    bool rising = w % 2 == 0;
    double low = 180 + 20 * (w % 3), high = 800 + 60 * (w % 4);
    s.Noise(b, 6.0 * w, 6, rising ? low : high, rising ? high : low, 0.2f + 0.03f * (w % 3), 3, 1.2,
            static_cast<std::uint32_t>(21 + w));
  }
  const int glints[30] = {74, 78, 81, 86, 81, 90, 86, 81, 78, 74, 78, 81, 83, 86, 90,
                          93, 90, 86, 81, 78, 81, 86, 88, 86, 81, 78, 74, 78, 81, 86};
  for (int i = 0; i < 30; ++i)
    s.Tone(b, 0.8 + 2.0 * i, 2.0, Synth::Note(glints[i]), i % 5 == 4 ? 0.04f : 0.07f, kBell, 0.01,
           0.7, 0.5);
  s.Reverb(b, 0.4f, 2.5f);
  s.WrapLoop(b, loop);
  Synth::Normalize(b, 0.65f);
  return b;
}

// ---- the warp flight between galaxies: a rising rush, a held roar, a falling rush ----

std::vector<float> WarpStart(const Synth& s) {
  auto b = s.Silence(1.6);
  s.Noise(b, 0, 1.6, 200, 4200, 0.9f, 1.2, 2.0, 31);
  s.Tone(b, 0, 1.6, 55, 0.5f, {{1, 1, 0}, {2, 0.4f, 0}, {3, 0.2f, 0}}, 0.6, 0, 0.3, 220);
  Synth::Normalize(b, 0.85f);
  return b;
}

std::vector<float> WarpMiddle(const Synth& s) {
  auto b = s.Silence(2.4);
  s.Noise(b, 0, 2.4, 900, 1100, 0.8f, 0.3, 1.2, 32);
  s.Tone(b, 0, 2.4, 110, 0.45f, {{1, 1, 0}, {1.5f, 0.5f, 0}, {2, 0.3f, 0}}, 0.3, 0, 0.4);
  Synth::Normalize(b, 0.8f);
  return b;
}

std::vector<float> WarpEnd(const Synth& s) {
  auto b = s.Silence(1.4);
  s.Noise(b, 0, 1.4, 4000, 180, 0.9f, 0.05, 2.0, 33);
  s.Tone(b, 0, 1.4, 220, 0.4f, {{1, 1, 0}, {2, 0.3f, 0}}, 0.01, 0.5, 0.3, 55);
  s.Reverb(b, 0.3f, 1.2f);
  Synth::Normalize(b, 0.85f);
  return b;
}

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {
      {"Audio/achievePlanet", AchievePlanet},
      {"Audio/click_point", ClickPoint},
      {"Audio/cut_hand", CutHand},
      {"Audio/ouch_voice", OuchVoice},
      {"Audio/win_audio", WinAudio},
      {"Audio/bubble_audio", Bubble},
      {"Audio/tap", Tap},
      {"Audio/coin", Coin},
      {"Audio/diamond", Diamond},
      {"Audio/Music/Logo", MusicLogo},
      {"Audio/Music/Galaxy", MusicGalaxy},
      {"Audio/Music/Main", MusicMain},
      {"Audio/Music/BigBang", MusicBigBang},
      {"Sounds/Warp/WarpStart", WarpStart},
      {"Sounds/Warp/WarpMiddle", WarpMiddle},
      {"Sounds/Warp/WarpEnd", WarpEnd},
  };
  return recipes;
}

// --silent: long headless runs (bots, the balance simulation) that start the game hundreds of
// times skip the synthesis, which is most of a start's time; every clip is a moment of silence
// and the sound log still lists what played.
const bool kSilentOption = LaunchOptions::Declare(
    "silent", "",
    "make no sounds: every clip is a moment of silence (the sound log still lists them)");
constexpr double kSilentClipSeconds = 0.05;

// The clip is made on the background maker; whoever needs its bytes first waits for them.
std::shared_ptr<Asset> Generate(const std::string& path) {
  if (!Recipes().contains(path)) return nullptr;
  bool silent = LaunchOptions::Value("silent").has_value();
  auto clip = std::make_shared<SoundClip>(path, "wav", [path, silent] {
    Pcm pcm;
    if (silent)
      pcm.samples.assign(static_cast<size_t>(kSilentClipSeconds * pcm.rate), 0.0f);
    else
      SoundLibrary::Make(path, pcm);
    return WavCodec::Encode(pcm.samples, pcm.rate);
  });
  ClipMaker::Shared().Add(clip);
  return clip;
}

const bool kSoundsRegistered = [] {
  (void)kSilentOption;
  Resources::RegisterGenerator("Audio/*", AssetKind::Sound, Generate);
  Resources::RegisterGenerator("Audio/Music/*", AssetKind::Sound, Generate);
  Resources::RegisterGenerator("Sounds/Warp/*", AssetKind::Sound, Generate);
  return true;
}();

}  // namespace

const std::vector<std::string>& SoundLibrary::Paths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    for (auto& [path, recipe] : Recipes()) p.push_back(path);
    return p;
  }();
  return paths;
}

bool SoundLibrary::Make(const std::string& path, Pcm& out) {
  auto it = Recipes().find(path);
  if (it == Recipes().end()) return false;
  Synth synth(44100);
  out.rate = synth.rate;
  out.samples = it->second(synth);
  return true;
}

}  // namespace vel
