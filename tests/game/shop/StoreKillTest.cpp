// A real kill between grant and acknowledge: the first run buys a pack and dies as the store is
// told, the second run (same save) is delivered the purchase again and pays nothing more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

TEST(StoreKillTest, APurchaseKilledBeforeItsAcknowledgementPaysOnceAfterTheRestart) {
  fs::path dir = fs::temp_directory_path() / ("velunara-store-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::vector<std::string> args = {"--data-dir", dir.string(), "--no-start"};

  GameProcess::Result first = GameProcess::Run(
      "--headless", "store kill-at-ack\nstore buy iap.500diamonds\nframes 3\nquit\n", args);
  EXPECT_EQ(first.exitCode, 137) << first.log;
  EXPECT_NE(first.log.find("killed at the acknowledgement"), std::string::npos) << first.log;

  GameProcess::Result second = GameProcess::Run(
      "--headless", "store\nframes 3\npref get DIAMOND_COUNT\nstore\nquit\n", args);
  ASSERT_EQ(second.exitCode, 0) << second.log;
  ASSERT_GE(second.replies.size(), 4u) << second.log;
  EXPECT_EQ(second.replies[0]["purchases"].size(), 1u) << "the store still holds it";
  EXPECT_EQ(second.replies[2]["value"], 500) << second.log;
  EXPECT_TRUE(second.replies[3]["purchases"].empty()) << "acknowledged at last";
  EXPECT_NE(second.log.find("was delivered again; it was paid before"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vel::test
