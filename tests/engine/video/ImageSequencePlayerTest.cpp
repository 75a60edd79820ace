// The image-sequence player: frames advance at the clip's rate in real time (a stopped game
// clock does not hold them), a looping clip wraps and another stops on its last frame, the
// texture, the target image and the target renderer's material follow the frame, and a clip with a
// missing frame shows nothing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/video.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// "SequenceTest/Clip/<n>" for n < 3: a 1x1 picture whose red channel is n.
struct SequenceGame {
  int generator = Resources::RegisterGenerator(
      "SequenceTest/*/*", AssetKind::Picture,
      [](const std::string& path) -> std::shared_ptr<Asset> {
        char last = path.back();
        if (path.rfind("SequenceTest/Clip/", 0) != 0 || last < '0' || last > '2') return nullptr;
        return std::make_shared<Picture>(
            path, 1, 1,
            std::vector<std::uint8_t>{static_cast<std::uint8_t>(last - '0'), 0, 0, 255});
      });
  Engine engine{TestOptions(), nullptr, nullptr};  // 20 ms frames
  Image* screen = Node::Create("Screen")->AddComponent<Image>();
  MeshRenderer* billboard = Node::Create("Billboard")->AddComponent<MeshRenderer>();
  ImageSequencePlayer* player = Node::Create("Player")->AddComponent<ImageSequencePlayer>();
  SequenceGame() {
    player->clip = "SequenceTest/Clip";
    player->frameCount = 3;
    player->framesPerSecond = 10;  // a frame every 5 engine frames
    player->target = screen;
    player->targetRenderer = billboard;
    billboard->sharedMaterial = std::make_shared<Material>("Unlit");
    engine.RunFrames(1);
  }
  ~SequenceGame() { Resources::RemoveGenerator(generator); }
};

TEST(ImageSequencePlayerTest, FramesAdvanceInRealTimeAndLoopOrStop) {
  for (bool looping : {true, false}) {
    SequenceGame game;
    game.player->isLooping = looping;
    Time::SetTimeScale(0);  // a paused game: the video plays on
    ASSERT_TRUE(game.player->Prepare());
    game.player->Play();
    std::vector<int> frames, red;
    for (int i = 0; i < 4; ++i) {
      frames.push_back(game.player->Frame());
      red.push_back(game.player->Texture()->pixels[0]);
      const std::string path = ImageSequencePlayer::FramePath("SequenceTest/Clip", frames.back());
      EXPECT_EQ(game.screen->sprite, path);
      EXPECT_EQ(game.billboard->OwnMaterial().GetTexture("_MainTex"), path);
      game.engine.RunFrames(5);
    }
    Time::SetTimeScale(1);
    EXPECT_EQ(frames, looping ? (std::vector<int>{0, 1, 2, 0}) : (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(red, frames) << "the texture is the current frame's picture";
    EXPECT_EQ(game.player->IsPlaying(), looping);
  }
}

TEST(ImageSequencePlayerTest, AClipWithAMissingFrameIsNotPreparedAndShowsNothing) {
  SequenceGame game;
  game.player->frameCount = 4;  // frame 3 does not exist
  LogCapture log;
  EXPECT_FALSE(game.player->Prepare());
  EXPECT_TRUE(log.Contains("the clip 'SequenceTest/Clip' has no frame 3"));
  game.player->Play();
  game.engine.RunFrames(10);
  EXPECT_FALSE(game.player->IsPlaying());
  EXPECT_EQ(game.player->Texture(), nullptr);
  EXPECT_EQ(game.screen->sprite, "");
  game.player->clip.clear();
  EXPECT_FALSE(game.player->Prepare());
  EXPECT_TRUE(log.Contains("no clip to prepare"));
}

}  // namespace
}  // namespace vel::test
