// Recipes of the generated sounds (see SoundLibrary.h) and their registration as resources.
#include "engine/audio/SoundLibrary.h"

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

std::vector<float> MusicMain(const Synth& s) {
  // 80 bpm, four bars of C - Am - F - G: pads, a plucked pentatonic arpeggio and a soft bass.
  const double beat = 0.75, bar = 4 * beat, loop = 4 * bar;
  auto b = s.Silence(loop + 4);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int bass[4] = {36, 33, 29, 31};
  const int arp[4][8] = {{72, 76, 79, 76, 74, 79, 76, 72},
                         {69, 72, 76, 72, 74, 76, 72, 69},
                         {69, 72, 77, 72, 74, 77, 72, 69},
                         {67, 71, 74, 79, 74, 71, 74, 71}};
  std::uint32_t seed = 3;
  for (int c = 0; c < 4; ++c) {
    double at = c * bar;
    s.Pad(b, at, bar + 0.6,
          {Synth::Note(chords[c][0]), Synth::Note(chords[c][1]), Synth::Note(chords[c][2])}, 0.09f,
          0.5, 0.8);
    s.Tone(b, at, bar, Synth::Note(bass[c]), 0.35f, {{1, 1, 0}, {2, 0.3f, 0}}, 0.02, 1.6, 0.3);
    for (int k = 0; k < 8; ++k)
      s.Pluck(b, at + k * beat / 2, 1.2, Synth::Note(arp[c][k]), k % 2 ? 0.16f : 0.22f, 0.5f,
              seed++);
  }
  s.LowPass(b, 7000);
  s.Reverb(b, 0.35f, 1.8f);
  s.WrapLoop(b, loop);
  Synth::Normalize(b, 0.7f);
  return b;
}

std::vector<float> MusicGalaxy(const Synth& s) {
  // 60 bpm, four slow chords (Dm9 - Bbmaj7 - Fmaj7 - C) with sparse bells: wide and calm.
  const double bar = 4.0, loop = 4 * bar;
  auto b = s.Silence(loop + 5);
  const int chords[4][4] = {{50, 57, 64, 65}, {46, 53, 57, 62}, {53, 57, 60, 64}, {48, 55, 62, 64}};
  const int bells[8] = {81, 76, 77, 72, 76, 74, 79, 76};
  for (int c = 0; c < 4; ++c) {
    double at = c * bar;
    s.Pad(b, at, bar + 1.5,
          {Synth::Note(chords[c][0]), Synth::Note(chords[c][1]), Synth::Note(chords[c][2]),
           Synth::Note(chords[c][3])},
          0.08f, 1.5, 1.8);
    s.Tone(b, at + 0.5, 2.5, Synth::Note(bells[2 * c]), 0.12f, kBell, 0.005, 0.8, 0.6);
    s.Tone(b, at + 2.5, 2.5, Synth::Note(bells[2 * c + 1]), 0.09f, kBell, 0.005, 0.8, 0.6);
  }
  s.LowPass(b, 5000);
  s.Reverb(b, 0.45f, 2.5f);
  s.WrapLoop(b, loop);
  Synth::Normalize(b, 0.65f);
  return b;
}

std::vector<float> MusicLogo(const Synth& s) {
  // Two bars of a shimmering Cmaj9 to Am9 under a slow bell motif.
  const double loop = 8.0;
  auto b = s.Silence(loop + 4);
  s.Pad(b, 0, 4.6,
        {Synth::Note(48), Synth::Note(55), Synth::Note(64), Synth::Note(71), Synth::Note(74)},
        0.07f, 1.2, 1.5);
  s.Pad(b, 4, 4.6,
        {Synth::Note(45), Synth::Note(52), Synth::Note(60), Synth::Note(67), Synth::Note(71)},
        0.07f, 1.2, 1.5);
  const int motif[4] = {79, 76, 74, 72};
  for (int i = 0; i < 4; ++i)
    s.Tone(b, 0.3 + 2.0 * i, 2.2, Synth::Note(motif[i]), 0.1f, kBell, 0.005, 0.9, 0.6);
  s.Reverb(b, 0.5f, 2.2f);
  s.WrapLoop(b, loop);
  Synth::Normalize(b, 0.6f);
  return b;
}

std::vector<float> MusicBigBang(const Synth& s) {
  // A deep drone on D with its fifth, a slowly breathing wind and rising bell glints.
  const double loop = 12.0;
  auto b = s.Silence(loop + 4);
  // Held tones fit whole cycles in the loop and run past it, so the fold keeps them continuous.
  for (auto [note, gain] : {std::pair{38, 0.35f}, std::pair{45, 0.2f}, std::pair{50, 0.12f}})
    s.Tone(b, 0, loop + 4, Synth::LoopFreq(Synth::Note(note), loop), gain,
           {{1, 1, 0}, {2, 0.25f, 0}, {3, 0.1f, 0}}, 0, 0, 0);
  // The first seconds also hold the tail of the previous round: cross-fade the drone in.
  for (size_t i = 0; i < s.Frames(4); ++i) {
    float k = static_cast<float>(i) / static_cast<float>(s.Frames(4));
    b[s.Frames(loop) + i] *= 1.0f - k;
    b[i] *= k;
  }
  s.Noise(b, 0, 6, 200, 900, 0.25f, 3, 1.2, 21);
  s.Noise(b, 6, 6, 900, 250, 0.25f, 3, 1.2, 22);
  const int glints[6] = {74, 78, 81, 86, 81, 90};
  for (int i = 0; i < 6; ++i)
    s.Tone(b, 0.8 + 2.0 * i, 2.0, Synth::Note(glints[i]), 0.07f, kBell, 0.01, 0.7, 0.5);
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
