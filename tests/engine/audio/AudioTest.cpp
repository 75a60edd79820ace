// The mixer, sound sources on the frame clock, WAV files and the generated sounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipMaker.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/WavCodec.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Tests the sound code from the bottom up: voices in the mixer, WAV encoding, sources attached to
// nodes, and the built-in sounds. The mixer tests feed it flat signals from this helper, so that a
// jump in the output comes from the mixer and not from the clip. The source tests run an engine in
// steps of 0.02 s, where playback follows the frames, except in the last test, where it follows
// what is pulled from the mixer. Clips whose samples are made late are covered in both ways of
// running.
std::shared_ptr<const Pcm> Constant(double seconds, float value = 0.5f, int rate = 1000) {
  auto p = std::make_shared<Pcm>();
  p->rate = rate;
  p->samples.assign(static_cast<size_t>(seconds * rate), value);
  return p;
}

TEST(MixerTest, VoicesEndAfterTheirLengthAtTheirPitchAndLoopsGoOn) {
  struct Case {
    float pitch;
    bool loop;
    int framesAlive;  // output frames at 1 kHz after which the voice is still alive
    bool aliveAfter;  // ... and after 1.1 s of its own length
  } cases[] = {{1, false, 900, false},
               {2, false, 450, false},
               {0.5f, false, 1900, false},
               {1, true, 900, true}};
  // The clip is 1000 frames long at pitch 1. At pitch 2 it lasts 500 output frames: alive after
  // 450, over by 1100 / 2 = 550. At pitch 0.5 it lasts 2000: alive after 1900, over by 2200.
  for (const Case& c : cases) {
    Mixer m(1000);
    auto id = m.Start(Constant(1.0), 1, c.pitch, c.loop);
    // Mixing into null still moves the voices on, so no buffer is needed to test lifetimes.
    m.Mix(nullptr, c.framesAlive);
    EXPECT_TRUE(m.IsAlive(id)) << c.pitch;
    m.Mix(nullptr, static_cast<int>(1100 / c.pitch) - c.framesAlive);
    EXPECT_EQ(m.IsAlive(id), c.aliveAfter) << c.pitch << " loop " << c.loop;
  }
}

TEST(MixerTest, GainsGlideSoStartsAndStopsDoNotClick) {
  Mixer m(44100);
  auto id = m.Start(Constant(1.0, 0.5f, 44100), 1, 1, true);
  // Two floats per frame, interleaved: frame n is at 2n and 2n + 1.
  std::vector<float> out(2 * 2048);
  m.Mix(out.data(), 2048);
  EXPECT_LT(out[0], 0.01f);                 // the attack begins near silence
  EXPECT_NEAR(out[2 * 2000], 0.5f, 1e-4f);  // then full level, both channels
  EXPECT_NEAR(out[2 * 2000 + 1], 0.5f, 1e-4f);
  m.Stop(id);
  // A stopped voice no longer counts as playing at once, though it stays alive in the mixer until
  // its fade is over.
  EXPECT_FALSE(m.IsPlaying(id));
  m.Mix(out.data(), 2048);
  float step = 0;
  // The largest jump between neighbouring frames of one channel. Cutting the voice off at once
  // would show as a step of 0.5.
  for (int i = 1; i < 2048; ++i) step = std::max(step, std::fabs(out[2 * i] - out[2 * i - 2]));
  EXPECT_LT(step, 0.01f);
  EXPECT_FALSE(m.IsAlive(id));  // faded out, then ended
}

TEST(MixerTest, MasterGainZeroSilencesEverythingAndManyVoicesStayBelowFullScale) {
  Mixer m(1000);
  // Four more starts than there are voices; the number alive must stop at kVoices.
  for (int i = 0; i < Mixer::kVoices + 4; ++i) m.Start(Constant(2.0, 0.9f), 1, 1, false);
  EXPECT_EQ(m.AliveVoices(), Mixer::kVoices);
  std::vector<float> out(2 * 1000);
  m.Mix(out.data(), 1000);
  for (float s : out) EXPECT_LE(std::fabs(s), 1.0f);
  m.SetMasterGain(0);
  // The clips last 2000 frames and only 1000 are used up, so silence here comes from the gain and
  // not from voices that ended. Only the last sample is checked, which leaves the gain room to
  // glide down.
  m.Mix(out.data(), 1000);
  EXPECT_EQ(out.back(), 0.0f);
}

TEST(WavCodecTest, RoundTripsAndRefusesWhatItCannotRead) {
  // Includes both ends of the range, 1 and -1, where a conversion to integers could overflow.
  std::vector<float> s = {0, 0.5f, -0.5f, 1, -1};
  auto bytes = WavCodec::Encode(s, 22050);
  Pcm back;
  std::string error;
  ASSERT_TRUE(WavCodec::Decode(bytes, back, error)) << error;
  EXPECT_EQ(back.rate, 22050);
  ASSERT_EQ(back.samples.size(), s.size());
  for (size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(back.samples[i], s[i], 1e-4);
  EXPECT_NEAR(WavCodec::Seconds(bytes), 5.0 / 22050, 1e-9);

  // Twenty bytes break off inside the header, before any samples.
  std::vector<std::uint8_t> junk(bytes.begin(), bytes.begin() + 20);
  EXPECT_FALSE(WavCodec::Decode(junk, back, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(WavCodec::Seconds({'x', 'y'}), 0.0);
}

TEST(AudioSourceTest, PlaysOnTheFrameClockPausesAndEnds) {
  Engine engine{TestOptions(), nullptr, nullptr};
  auto* source = Node::Create("Music")->AddComponent<AudioSource>();
  source->clip = Resources::LoadSound("Audio/coin");
  ASSERT_TRUE(source->clip);
  float length = source->Length();
  EXPECT_NEAR(length, 0.4f, 1e-3f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  engine.RunFrames(10);  // 0.2 s
  // Ten frames are 0.2 s; the tolerance lets the position be one frame of 0.02 s off.
  EXPECT_NEAR(source->Time(), 0.2f, 0.021f);
  source->Pause();
  engine.RunFrames(10);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.2f, 0.021f);
  source->UnPause();
  // Twelve frames add 0.24 s to the 0.2 s already played, which passes the end at 0.4 s.
  engine.RunFrames(12);
  EXPECT_FALSE(source->IsPlaying());  // ended after its 0.4 s

  const auto& events = AudioSystem::Of(engine).Events();
  // Reaching the end by itself logs no event, so there are three and not four.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].what, "play");
  EXPECT_EQ(events[0].clip->Path(), "Audio/coin");
  EXPECT_EQ(events[1].what, "pause");
  EXPECT_NEAR(events[1].time, 0.2, 1e-9);
  EXPECT_EQ(events[2].what, "resume");
}

TEST(AudioSourceTest, DeactivatingStopsAndAMissingClipPlaysNothing) {
  Engine engine{TestOptions(), nullptr, nullptr};
  Node* node = Node::Create("Loop");
  auto* source = node->AddComponent<AudioSource>();
  source->clip = Resources::LoadSound("Audio/Music/Logo");
  source->loop = true;
  source->Play();
  engine.RunFrames(500);  // 10 s: past the 8 s loop
  EXPECT_TRUE(source->IsPlaying());
  node->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());

  // Starts only here, so that the two expected lines are those of the source without a clip and of
  // the null clip.
  LogCapture capture;
  auto* empty = Node::Create("Empty")->AddComponent<AudioSource>();
  empty->Play();
  EXPECT_FALSE(empty->IsPlaying());
  EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}), nullptr);
  EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(AudioSourceTest, OneShotAtAPointLivesAsLongAsItsClip) {
  Engine engine{TestOptions(), nullptr, nullptr};
  AudioSource* shot = AudioSource::PlayClipAtPoint(Resources::LoadSound("Audio/tap"), {1, 2, 3});
  ASSERT_NE(shot, nullptr);
  // The Ref turns false once the node is destroyed, so it can be tested after the shot pointer has
  // gone stale.
  Ref<Node> node = shot->GetNode();
  EXPECT_EQ(node->Position(), (Vector3{1, 2, 3}));
  engine.RunFrames(6);  // 0.12 s of its 0.14 s
  EXPECT_TRUE(node);
  // Eight frames in all are 0.16 s, past the clip's 0.14 s, and the node goes with it.
  engine.RunFrames(2);
  EXPECT_FALSE(node);
}

TEST(SoundLibraryTest, EverySoundIsMadeTheSameWayEachTimeAndLoopsWithoutASeam) {
  for (const std::string& path : SoundLibrary::Paths()) {
    Pcm a;
    ASSERT_TRUE(SoundLibrary::Make(path, a));
    // Only these two are made twice and compared sample by sample; the checks below run for every
    // path.
    if (path == "Audio/ouch_voice" || path == "Audio/Music/BigBang") {
      Pcm again;  // noise and plucks included
      SoundLibrary::Make(path, again);
      EXPECT_EQ(a.samples, again.samples) << path;
    }
    ASSERT_GT(a.samples.size(), 1000u) << path;
    float peak = 0, typicalStep = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
      peak = std::max(peak, std::fabs(a.samples[i]));
      if (i) typicalStep += std::fabs(a.samples[i] - a.samples[i - 1]);
    }
    typicalStep /= static_cast<float>(a.samples.size());
    EXPECT_GT(peak, 0.5f) << path;
    EXPECT_LE(peak, 0.95f) << path;
    // Music loops, so the step from the last sample back to the first must look like an ordinary
    // one: under four times the average step. Other sounds play once and need only end near zero.
    float seam = std::fabs(a.samples.back() - a.samples.front());
    if (path.starts_with("Audio/Music/"))
      EXPECT_LT(seam, 4 * typicalStep) << path << ": the loop point jumps";
    else
      EXPECT_LT(std::fabs(a.samples.back()), 0.01f) << path << ": the end is cut off";
  }
  Pcm none;
  EXPECT_FALSE(SoundLibrary::Make("Audio/NoSuchSound", none));
}

TEST(SoundLibraryTest, EachSceneMusicRunsAMinuteWithVariationAndNoDcOffset) {
  // The loops were 8 to 16 s and repeated audibly; the main one sat at -0.016.
  for (const char* path :
       {"Audio/Music/Logo", "Audio/Music/Galaxy", "Audio/Music/Main", "Audio/Music/BigBang"}) {
    Pcm pcm;
    ASSERT_TRUE(SoundLibrary::Make(path, pcm));
    const std::vector<float>& x = pcm.samples;
    double seconds = static_cast<double>(x.size()) / pcm.rate;
    EXPECT_GE(seconds, 60.0) << path;
    double sum = 0, power = 0;
    for (float v : x) {
      sum += v;
      power += static_cast<double>(v) * v;
    }
    EXPECT_LT(std::fabs(sum / static_cast<double>(x.size())), 1e-4) << path << ": DC offset";
    double rms = std::sqrt(power / static_cast<double>(x.size()));
    // No shorter loop inside: shifted by any of the old loop lengths (or a section of the new),
    // the music differs from itself by a good part of its level.
    for (double shift : {8.0, 12.0, 16.0, 24.0}) {
      auto d = static_cast<size_t>(shift * pcm.rate);
      double diff = 0;
      for (size_t i = 0; i + d < x.size(); ++i) diff += std::fabs(x[i] - x[i + d]);
      diff /= static_cast<double>(x.size() - d);
      EXPECT_GT(diff, 0.3 * rms) << path << " repeats after " << shift << " s";
    }
  }
}

TEST(MixerTest, AWaitingVoiceHoldsSilentAtItsStartThenPlaysFromItWithoutAClick) {
  Mixer m(44100);
  // The voice is started without samples, with a delay of 0.01 s, or 441 frames at 44100 Hz.
  auto id = m.StartWaiting(1, 1, false, 0.01);
  std::vector<float> out(2 * 1024);
  // 1024 frames are about 23 ms, longer than the delay, yet the position stays at 0 because the
  // voice is still waiting.
  m.Mix(out.data(), 1024);
  EXPECT_TRUE(m.IsWaiting(id));
  EXPECT_TRUE(m.IsPlaying(id));
  EXPECT_EQ(m.Position(id), 0.0);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);

  m.Supply(id, Constant(1.0, 0.5f, 44100));
  EXPECT_FALSE(m.IsWaiting(id));
  m.Mix(out.data(), 1024);  // the 10 ms delay counts only now, then the attack begins near silence
  // Frames 0 to 440 are the delay, so 440 is its last silent frame and 445 is already in the
  // attack.
  EXPECT_EQ(out[2 * 440], 0.0f);
  EXPECT_GT(out[2 * 445], 0.0f);
  EXPECT_LT(out[2 * 445], 0.05f);
  EXPECT_NEAR(out[2 * 1023], 0.5f, 1e-4f);

  // A waiting voice that is stopped, or whose samples never come, ends at once.
  auto stopped = m.StartWaiting(1, 1, true);
  // Nothing has sounded yet, so there is nothing to fade and the voice ends without another Mix
  // call.
  m.Stop(stopped);
  EXPECT_FALSE(m.IsAlive(stopped));
  auto empty = m.StartWaiting(1, 1, true);
  m.Supply(empty, std::make_shared<Pcm>());
  EXPECT_FALSE(m.IsAlive(empty));
}

// The frames of a scripted run: the position of the source after each, then the captured mix.
struct Heard {
  std::vector<float> times;
  std::vector<std::uint8_t> mix;
  std::vector<double> eventTimes;
};

// The coin sound as a clip's file bytes (a WAV), as its maker gives them.
std::vector<std::uint8_t> CoinWav() {
  Pcm pcm;
  SoundLibrary::Make("Audio/coin", pcm);
  return WavCodec::Encode(pcm.samples, pcm.rate);
}

// Runs the same scripted 30 frames for whichever clip it is given, in an engine of its own, so
// that two results can be compared value by value.
Heard PlayAndCapture(const std::shared_ptr<const SoundClip>& clip) {
  Engine engine{TestOptions(), nullptr, nullptr};
  AudioSystem& audio = AudioSystem::Of(engine);
  // Capture starts before the first frame, so the silence ahead of the first play is part of the
  // comparison too.
  audio.StartCapture();
  auto* source = Node::Create("Music")->AddComponent<AudioSource>();
  source->clip = clip;
  source->loop = true;
  // Played from inside a frame, as scenes do, then paused and resumed.
  engine.AddSystem(FramePhase::AfterRoutines, [&] {
    auto frame = engine.GetClock().frameCount;
    if (frame == 3) source->Play();
    if (frame == 8) source->Pause();
    if (frame == 10) source->UnPause();
  });
  Heard heard;
  // 30 frames are 0.6 s. Less the frames before the play and during the pause, about 0.5 s is
  // heard, which takes a 0.4 s clip round its loop once.
  for (int frame = 0; frame < 30; ++frame) {  // past the end of the looped clip
    engine.RunFrames(1);
    heard.times.push_back(source->Time());
  }
  // The process id keeps test runs at the same time from writing to one file.
  std::string file = (std::filesystem::temp_directory_path() /
                      ("velunara-audio-mix-" + std::to_string(getpid()) + ".wav"))
                         .string(),
              error;
  EXPECT_TRUE(audio.WriteCapture(file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  heard.mix.assign(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(file);
  for (const auto& e : audio.Events()) heard.eventTimes.push_back(e.time);
  return heard;
}

TEST(AudioSourceTest, AClipStillBeingMadeSoundsAndLogsExactlyAsOneAtHand) {
  // Frame-driven, the made clip's first play waits a frame for its samples; what is heard and
  // logged must not show it.
  auto atHand = std::make_shared<SoundClip>("Audio/coin", "", "wav", CoinWav());
  auto fresh = std::make_shared<SoundClip>("Audio/coin", "wav", CoinWav);
  ClipMaker::Shared().Add(fresh);
  Heard expected = PlayAndCapture(atHand);
  Heard heard = PlayAndCapture(fresh);
  EXPECT_FALSE(expected.mix.empty());
  EXPECT_TRUE(expected.mix == heard.mix) << "the mix differs";
  EXPECT_EQ(expected.times, heard.times);
  EXPECT_EQ(expected.eventTimes, heard.eventTimes);
  // It went round the loop: near its end, then back near its start.
  EXPECT_GT(*std::max_element(expected.times.begin(), expected.times.end()), 0.3f);
  EXPECT_LT(expected.times.back(), 0.3f);
}

// A scene's music used to be made inside one of its first frames (a frame of a few hundred
// milliseconds); now no frame waits for a clip being made, and once made it sounds as if it had
// been at hand: the frames in between are mixed, unchanged, when it comes.
TEST(AudioSourceTest, NoFrameWaitsForAClipBeingMadeYetItSoundsAsOneAtHand) {
  auto heard = [](const std::shared_ptr<const SoundClip>& clip, bool madeLate) {
    Engine engine{TestOptions(), nullptr, nullptr};
    AudioSystem& audio = AudioSystem::Of(engine);
    audio.StartCapture();
    auto* source = Node::Create("Music")->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
    // Its every frame steers the voice, as a playing source does; a sound at hand starts
    // meanwhile, behind the held mix.
    engine.RunFrames(5);
    auto* shot = Node::Create("Shot")->AddComponent<AudioSource>();
    Pcm tap;
    SoundLibrary::Make("Audio/tap", tap);
    shot->clip = std::make_shared<SoundClip>("Audio/tap", "", "wav",
                                             WavCodec::Encode(tap.samples, tap.rate));
    shot->Play();
    engine.RunFrames(5);
    if (madeLate) {
      EXPECT_FALSE(clip->Ready()) << "a frame stopped to make the clip itself";
      clip->Make();  // what the background maker does meanwhile
    }
    engine.RunFrames(20);
    std::string file = (std::filesystem::temp_directory_path() /
                        ("velunara-audio-late-" + std::to_string(getpid()) + ".wav"))
                           .string(),
                error;
    EXPECT_TRUE(audio.WriteCapture(file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(file);
    return bytes;
  };
  std::vector<std::uint8_t> expected =
      heard(std::make_shared<SoundClip>("Audio/coin", "", "wav", CoinWav()), false);
  std::vector<std::uint8_t> late =
      heard(std::make_shared<SoundClip>("Audio/coin", "wav", CoinWav), true);
  EXPECT_GT(expected.size(), 44u);
  EXPECT_TRUE(expected == late) << "the late clip's mix differs";
}

TEST(AudioSourceTest, WithADeviceAClipOnItsWayStartsWhenReadyAndALateOneShotIsDropped) {
  Engine engine{TestOptions(), nullptr, nullptr};
  AudioSystem& audio = AudioSystem::Of(engine);
  // From here on the position moves with the frames pulled from the mixer, not with the engine's
  // frames.
  audio.SetDeviceDriven(true);
  // These clips are never added to a maker, so the count rises only when the test calls Make.
  int made = 0;
  auto slow = [&made](const char* path) {
    return std::make_shared<SoundClip>(path, "wav", [&made, path] {
      ++made;
      Pcm pcm;
      SoundLibrary::Make(path, pcm);
      return WavCodec::Encode(pcm.samples, pcm.rate);
    });
  };
  auto music = slow("Audio/coin"), tap = slow("Audio/tap");
  auto* loop = Node::Create("Music")->AddComponent<AudioSource>();
  loop->clip = music;
  loop->loop = true;
  loop->Play();
  auto* shot = Node::Create("Shot")->AddComponent<AudioSource>();
  shot->clip = tap;
  shot->Play();
  // Without samples the looping source still counts as playing but stays at position 0, so nothing
  // of the music is lost by waiting.
  engine.RunFrames(20);  // 0.4 s: nothing has made the clips yet
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_EQ(loop->Time(), 0.0f);

  LogCapture capture;
  music->Make();
  tap->Make();
  // One frame lets the engine notice that the samples have arrived, before the mixer is pulled.
  engine.RunFrames(1);
  std::vector<float> out(2 * 4410);
  audio.GetMixer().Mix(out.data(), 4410);  // what the device pulls: 0.1 s
  EXPECT_NEAR(loop->Time(), 0.1f, 1e-3f);
  // Had the 0.14 s tap started now, it would still be playing after 0.1 s, so this shows it was
  // dropped and did not simply end.
  EXPECT_FALSE(shot->IsPlaying());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].find("'Audio/tap' was not ready in time"), std::string::npos);
  EXPECT_EQ(made, 2);
}
}  // namespace
}  // namespace vel::test
