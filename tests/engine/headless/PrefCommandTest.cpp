// The headless `pref` commands against a store whose writes fail: a set that did not reach the
// disk must answer as a failure, with the store's reason, while the value stays readable.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MemoryPrefStore.h"
#include "engine/headless/HeadlessRunner.h"

namespace vel {
namespace {

class FullDiskStore : public MemoryPrefStore {
 public:
  bool full = false;
  PrefStoreStatus Status() const override {
    PrefStoreStatus s;
    if (full) s.writeError = "database or disk is full";
    return s;
  }

 protected:
  bool Put(std::string_view key, Value v) override {
    MemoryPrefStore::Put(key, std::move(v));
    return !full;
  }
};

TEST(PrefCommandTest, ASetThatIsNotSavedFailsWithTheStoresReason) {
  auto owned = std::make_unique<FullDiskStore>();
  FullDiskStore& store = *owned;
  Engine engine{Engine::Options{}, std::move(owned), nullptr};
  HeadlessRunner runner(engine);

  EXPECT_TRUE(runner.Execute("pref set int WALLET 100")["ok"]);

  store.full = true;
  for (const char* line :
       {"pref set int WALLET 5", "pref set float RATE 1.5", "pref set string NAME a b"}) {
    Json r = runner.Execute(line);
    EXPECT_FALSE(r["ok"]) << line;
    EXPECT_NE(r["error"].get<std::string>().find("database or disk is full"), std::string::npos)
        << r.dump();
  }
  EXPECT_EQ(store.GetInt("WALLET"), 5) << "the value is still the run's own";
  EXPECT_EQ(store.GetString("NAME"), "a b");
}

}  // namespace
}  // namespace vel
