// Per-game state of engine parts: one per engine, gone with it, and safe to make from inside a
// frame system (which adds a system while the systems run).
#include <gtest/gtest.h>

#include "engine/core/EngineParts.h"

namespace vel {
namespace {

struct Counter {
  explicit Counter(Engine& e) {
    e.AddSystem(FramePhase::Input, [this] { ++frames; });
  }
  ~Counter() { ++Deaths(); }
  static int& Deaths() {
    static int d = 0;
    return d;
  }
  int frames = 0;
};

TEST(EnginePartsTest, OnePartPerEngineMadeOnUseAndDestroyedWithIt) {
  int deaths = Counter::Deaths();
  {
    Engine a({}, nullptr, nullptr);
    Counter& ca = EngineParts::Of<Counter>(a);
    EXPECT_EQ(&EngineParts::Of<Counter>(a), &ca);
    {
      Engine b({}, nullptr, nullptr);
      EXPECT_NE(&EngineParts::Of<Counter>(b), &ca);
    }
    EXPECT_EQ(Counter::Deaths(), deaths + 1);
    a.RunFrames(2);
    EXPECT_EQ(ca.frames, 2);
  }
  EXPECT_EQ(Counter::Deaths(), deaths + 2);
  // An engine made where an old one lived starts afresh.
  Engine c({}, nullptr, nullptr);
  EXPECT_EQ(EngineParts::Of<Counter>(c).frames, 0);
}

TEST(EnginePartsTest, APartMadeInsideASystemJoinsTheFrame) {
  Engine e({}, nullptr, nullptr);
  int seen = 0;
  // 128 systems fill the list, so adding one more moves it under the running system; a small
  // system like this one is stored inside the list itself.
  for (int i = 0; i < 127; ++i) e.AddSystem(FramePhase::Render, [] {});
  e.AddSystem(FramePhase::Input, [&e, &seen] {
    EngineParts::Of<Counter>(e);
    ++seen;  // the running system must still be alive here
  });
  e.RunFrames(3);
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(EngineParts::Of<Counter>(e).frames, 3) << "the new system ran in its first frame";
}

}  // namespace
}  // namespace vel
