// Generated clips made on the background maker while other threads need them.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "engine/audio/ClipMaker.h"

namespace vel::test {
namespace {

TEST(ClipMakerTest, EachClipIsMadeOnceWhoeverAsksFirstAndEveryoneGetsTheSameBytes) {
  ClipMaker maker;
  constexpr int kClips = 24;
  std::atomic<int> made[kClips] = {};
  std::vector<std::shared_ptr<const SoundClip>> clips;
  for (int i = 0; i < kClips; ++i)
    clips.push_back(std::make_shared<SoundClip>("Audio/c" + std::to_string(i), "wav", [&made, i] {
      made[i].fetch_add(1);
      return std::vector<std::uint8_t>(1000 + static_cast<size_t>(i), static_cast<std::uint8_t>(i));
    }));
  for (auto& clip : clips) maker.Add(clip);
  // Three threads need every clip at once, from the last to the first, against the maker's order.
  std::vector<std::thread> readers;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 3; ++t)
    readers.emplace_back([&] {
      for (int i = kClips - 1; i >= 0; --i) {
        const auto& bytes = clips[static_cast<size_t>(i)]->Data();
        if (bytes.size() != 1000u + static_cast<size_t>(i) || bytes.back() != i) ++wrong;
      }
    });
  for (auto& r : readers) r.join();
  maker.Drain();
  EXPECT_EQ(wrong.load(), 0);
  for (int i = 0; i < kClips; ++i) {
    EXPECT_EQ(made[i].load(), 1) << i;
    EXPECT_TRUE(clips[static_cast<size_t>(i)]->Ready());
  }
}

TEST(ClipMakerTest, AClipDroppedBeforeItsTurnIsNeverMade) {
  ClipMaker maker;
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  std::atomic<int> madeLater{0};
  auto first = std::make_shared<SoundClip>("Audio/first", "wav", [started] {
    started.wait();
    return std::vector<std::uint8_t>(8, 1);
  });
  auto later = std::make_shared<SoundClip>("Audio/later", "wav", [&madeLater] {
    ++madeLater;
    return std::vector<std::uint8_t>(8, 2);
  });
  maker.Add(first);
  maker.Add(later);
  later.reset();  // unloaded while the maker is busy with the first
  go.set_value();
  maker.Drain();
  EXPECT_TRUE(first->Ready());
  EXPECT_EQ(madeLater.load(), 0);
}

}  // namespace
}  // namespace vel::test
