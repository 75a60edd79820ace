// The sound switch over music and effects (at once, both ways), music across focus and
// background, and the haptic tick under the vibration switch.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/progress/Constants.h"
#include "game/settings/HapticSoupManager.h"
#include "game/settings/MusicBgManager.h"
#include "game/settings/MyAudioHelper.h"
#include "platform/log.h"

namespace vel::test {
namespace {

// The tests on this fixture build a small scene by hand: Start wires one music source to a
// MusicBgManager and adds one MyAudioHelper, then runs a frame. They act on it through the stored
// settings, the services, button presses or the engine's focus and pause messages, and read the
// result from the music and effects pointers, which are null until Start has run. The haptic test
// uses no fixture and builds its own engine, because it has to keep hold of the device that counts
// the ticks.
class AudioSettingsTest : public ::testing::Test {
 protected:
  // A scene as the game's scenes carry it: "Helper/BgmHelper" and the effect player.
  void Start(bool soundOn) {
    // Stored before the components exist, so the frame at the end already runs them with the
    // wanted state. Set later, it would exercise the live switch instead of the start.
    Constants::SetUseAudio(soundOn);
    Node* helper = Node::Create("Helper");
    Node* bgm = Node::Create("BgmHelper", helper);
    music = bgm->AddComponent<AudioSource>();
    music->clip =
        Resources::LoadSound("Audio/win_audio");  // any clip will do; this one is short to make
    bgm->AddComponent<MusicBgManager>()->audioSource = music;
    effects = Node::Create("AudioHelper", helper)->AddComponent<MyAudioHelper>();
    effects->achievePlanet = Resources::LoadSound("Audio/achievePlanet");
    engine.RunFrames(1);
  }
  int Objects() const { return SceneManager::SceneRoot()->ChildCount(); }
  Engine engine{Engine::Options{}, nullptr, std::make_unique<FixedDevice>()};
  AudioSource* music = nullptr;
  MyAudioHelper* effects = nullptr;
};

TEST_F(AudioSettingsTest, WithSoundOffNothingPlaysAndSwitchingOnStartsTheMusicAtOnce) {
  Start(false);
  EXPECT_FALSE(music->IsPlaying());
  // A playing effect would show up as an extra child of the scene root, so an equal count means
  // none was made.
  int before = Objects();
  Services::Get<IAudio>().PlayAchievePlanetAudio();
  EXPECT_EQ(Objects(), before) << "no effect object with sound off";

  Constants::SetUseAudio(true);
  EXPECT_TRUE(music->IsPlaying()) << "on at once, not at the next scene";
  EXPECT_EQ(music->volume, 0.3f);
  EXPECT_TRUE(music->loop);
}

TEST_F(AudioSettingsTest, SwitchingOffWhilePlayingSilencesMusicAndEffectsAtOnce) {
  Start(true);
  ASSERT_TRUE(music->IsPlaying());
  Services::Get<IAudio>().PlayAchievePlanetAudio();
  EXPECT_EQ(effects->PlayingCount(), 1);
  engine.RunFrames(5);
  Constants::SetUseAudio(false);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(effects->PlayingCount(), 0);
  Services::Get<IBackgroundMusic>().resumeMusic();  // after an ad: still off
  EXPECT_FALSE(music->IsPlaying());
  // The last event is still the stop, so resumeMusic added no later start to the record.
  const auto& events = AudioSystem::Of(engine).Events();
  EXPECT_EQ(events.back().what, "stop");
}

TEST_F(AudioSettingsTest, MusicPausesInTheBackgroundAndGoesOnWhereItWas) {
  Start(true);
  engine.RunFrames(50);
  engine.SendAppFocus(false);
  engine.SendAppPause(true);
  EXPECT_FALSE(music->IsPlaying());
  float heldAt = music->Time();
  engine.RunFrames(50);
  // The pause ends while the focus is still missing, so the music has to wait for both before it
  // goes on.
  engine.SendAppPause(false);
  EXPECT_FALSE(music->IsPlaying()) << "still without focus";
  engine.SendAppFocus(true);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NEAR(music->Time(), heldAt, 1e-3f);
  // Fifty frames come to about 1 s, near 0.02 s a frame, and the tolerance leaves room for the
  // extra frame in Start.
  EXPECT_NEAR(heldAt, 1.0f, 0.03f);
}

TEST_F(AudioSettingsTest, EveryButtonPressClicksUnlessTheButtonHasItsOwnSound) {
  Start(true);
  // Start links just the achievePlanet clip, so the click sound has to be linked here.
  effects->click_point = Resources::LoadSound("Audio/click_point");
  auto* plain = Node::Create("Plain")->AddComponent<Button>();
  auto* quiet = Node::Create("Quiet")->AddComponent<Button>();
  quiet->clickSound = false;
  int clicks = 0;
  quiet->onClick.AddListener([&] { ++clicks; });
  ASSERT_TRUE(plain->Press());
  EXPECT_EQ(effects->PlayingCount(), 1) << "the click";
  ASSERT_TRUE(quiet->Press());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(effects->PlayingCount(), 1) << "no click from a button with its own sound";
  plain->interactable = false;
  EXPECT_FALSE(plain->Press());
  // No frame runs between the presses, so the first click still counts as playing; a second one
  // would make this 2.
  EXPECT_EQ(effects->PlayingCount(), 1) << "a refused press is silent";
}

TEST_F(AudioSettingsTest, AMissingClipPlaysNothingAndReturnsNone) {
  Start(true);
  LogCapture log;
  EXPECT_EQ(effects->Play(nullptr, Vector3{}, 1.0f), nullptr);
  EXPECT_TRUE(log.Contains("has no clip linked"));
}

TEST(HapticSoupManagerTest, EveryStyleGivesOneTickAndVibrationOffGivesNone) {
  auto device = std::make_unique<FixedDevice>();
  // The raw pointer is taken before the move hands ownership to the engine, and it is good for as
  // long as the engine lives.
  FixedDevice* d = device.get();
  Engine engine{Engine::Options{}, nullptr, std::move(device)};
  Constants::SetUseViber(false);
  Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
  EXPECT_EQ(d->vibrations, 0);
  Constants::SetUseViber(true);
  for (ImpactFeedback f : {ImpactFeedback::Light, ImpactFeedback::Medium, ImpactFeedback::Heavy})
    Services::Get<IHaptics>().Vibrate(f);
  EXPECT_EQ(d->vibrations, 3);
}

}  // namespace
}  // namespace vel::test
