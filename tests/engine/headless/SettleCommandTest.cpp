// The headless `settle` command: a check that measures the frames (the memory check, timings)
// first waits for what the background threads were asked to make, so their late arrival on a
// busy machine is not read as growth.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/audio/ClipMaker.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"

namespace vel {
namespace {

TEST(SettleCommandTest, AnswersOnlyOnceTheClipsBeingMadeInTheBackgroundAreMade) {
  Engine engine{Engine::Options{}, nullptr, nullptr};
  HeadlessRunner runner(engine);
  std::vector<std::shared_ptr<const SoundClip>> clips;
  for (int i = 0; i < 3; ++i) {
    clips.push_back(std::make_shared<SoundClip>("Audio/slow" + std::to_string(i), "wav", [] {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      return std::vector<std::uint8_t>(64, 1);
    }));
    ClipMaker::Shared().Add(clips.back());
  }
  ASSERT_FALSE(clips.back()->Ready());  // the third waits behind two slow ones

  EXPECT_TRUE(runner.Execute("settle")["ok"]);
  for (const auto& clip : clips) EXPECT_TRUE(clip->Ready());
}

}  // namespace
}  // namespace vel
