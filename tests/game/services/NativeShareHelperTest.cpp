// Screenshots for sharing: captured at the end of a frame under a temporary name and renamed,
// named without ':', shared once written, given up after 5 s when the capture never lands; only
// the game's own screenshots are cleared; data-folder names cannot leave the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/Engine.h"
#include "game/services/Loom.h"
#include "game/services/NativeShareHelper.h"
#include "game/services/QelShare.h"
#include "platform/device.h"
#include "platform/log.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// Stands in for the platform's share sheet: each image path handed to Share is kept in order and
// nothing leaves the process, so a test can count the shares and inspect their files.
struct SharingDevice : FixedDevice {
  std::vector<std::string> shared;  // image paths
  void Share(const std::string&, const std::string& imagePath) override {
    shared.push_back(imagePath);
  }
};

// A running engine with one NativeShareHelper and a data folder of its own. The folder's name
// joins the test seed and this object's address, and the folder is deleted with the object.
struct ShareGame {
  fs::path dir =
      fs::temp_directory_path() /
      ("velunara-share-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  // Must stay declared before engine: Make fills this pointer while engine is being initialised,
  // and a later declaration would reset it to null. The engine owns the device, so the pointer is
  // good only as long as the engine lives.
  SharingDevice* device = nullptr;
  Engine engine{Engine::Options{}, nullptr, Make(device)};
  NativeShareHelper* helper = nullptr;
  std::vector<std::string> partsSeen;  // the names the capturer wrote to
  ShareGame() {
    fs::create_directories(dir);
    device->SetPersistentDataPath(dir.string());
    // Stands in for a real capture: notes the file name asked for, writes three bytes there and
    // reports success. It holds this, so the game object must stay where it was built.
    device->SetScreenCapturer([this](const std::string& path, std::string&) {
      partsSeen.push_back(fs::path(path).filename().string());
      std::ofstream(path) << "png";
      return true;
    });
    Loom::Initialize();
    helper = Node::Create("Share")->AddComponent<NativeShareHelper>();
    engine.RunFrames(1);
  }
  ~ShareGame() { fs::remove_all(dir); }
  static std::unique_ptr<Device> Make(SharingDevice*& out) {
    auto d = std::make_unique<SharingDevice>();
    out = d.get();
    return d;
  }
  // A frame as the front end runs it: the engine's frame, then the end-of-frame captures.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrames(1);
      // Captures run only here, after the engine's frame; with RunFrames alone a requested
      // screenshot would never be written.
      device->RunCaptures();
    }
  }
};

TEST(NativeShareHelperTest, AScreenshotIsWrittenWholeNamedWithoutColonsAndShared) {
  ShareGame game;
  game.helper->Screenshot();
  game.Frames(6);  // the end of this frame, then a check 0.05 s later
  ASSERT_EQ(game.device->shared.size(), 1u);
  std::string name = fs::path(game.device->shared[0]).filename().string();
  EXPECT_TRUE(
      std::regex_match(name, std::regex(R"(\d\d-\d\d-\d{4}_\d\d-\d\d-\d\d_screenshot\.png)")))
      << name;
  EXPECT_EQ(game.partsSeen, std::vector<std::string>{name + ".part"})
      << "written under a temporary name, then renamed";
  EXPECT_FALSE(fs::exists(game.dir / (name + ".part")));
}

TEST(NativeShareHelperTest, AScreenshotThatNeverLandsIsGivenUpAfterFiveSeconds) {
  ShareGame game;
  // Replaces the fixture's capturer with one that writes no file and reports why.
  game.device->SetScreenCapturer([](const std::string&, std::string& error) {
    error = "no frame";
    return false;
  });
  LogCapture log;
  game.helper->ShareScreenshotWithText("look");
  game.Frames(240);  // 4.8 s
  EXPECT_FALSE(log.Contains("not written within 5 s"));
  // A frame is 0.02 s, so these 20 bring the total from 4.8 s to 5.2 s, just past the limit.
  game.Frames(20);
  EXPECT_TRUE(log.Contains("screenshot.png was not written within 5 s; nothing is shared"));
  EXPECT_TRUE(log.Contains("the screen capture to")) << "the failed write says why";
  EXPECT_TRUE(game.device->shared.empty());
}

TEST(NativeShareHelperTest, ClearingRemovesOnlyTheGamesOwnScreenshots) {
  ShareGame game;
  for (const char* n :
       {"screenshot.png", "01-02-2026_10-11-12_screenshot.png",
        "screencapture202601011200000000.png", "prefs.db", "photo.png", "notes_screenshot.txt"})
    std::ofstream(game.dir / n) << "x";
  game.helper->Clear_SavedScreenShots();
  // An ending alone is not enough to be cleared: photo.png has the right extension but not the
  // name, notes_screenshot.txt the reverse. The comparison also fixes the order of the list, which
  // differs from the order of creation.
  EXPECT_EQ(DataFolder::List(),
            (std::vector<std::string>{"notes_screenshot.txt", "photo.png", "prefs.db"}));
}

TEST(NativeShareHelperTest, NamesThatLeaveTheDataFolderAreRefused) {
  ShareGame game;
  LogCapture log;
  // A step up, a subfolder, a colon, the parent itself and an empty name.
  for (const char* bad : {"../prefs.db", "a/b.png", "c:d.png", "..", ""}) {
    EXPECT_EQ(DataFolder::PathOf(bad), "") << bad;
    EXPECT_FALSE(DataFolder::Remove(bad)) << bad;
  }
  EXPECT_TRUE(log.Contains("is not a plain file name"));
  // Starts as a value no callback would pass, so an empty string afterwards proves the callback
  // ran, and without a frame in between.
  std::string captured = "unset";
  game.device->CaptureScreenshot("../outside.png", [&](const std::string& p) { captured = p; });
  EXPECT_EQ(captured, "") << "a refused name reports failure at once";
}

TEST(NativeShareHelperTest, TheScreenCaptureShareLogsItsFileAndHandsItToTheShareBridge) {
  ShareGame game;
  LogCapture log;
  QelShare::ShareScreenCapture();
  game.Frames(2);
  ASSERT_EQ(game.partsSeen.size(), 1u);
  // Drops the five characters of ".part" to get the final name.
  std::string name = game.partsSeen[0].substr(0, game.partsSeen[0].size() - 5);
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(screencapture\d{18}\.png)"))) << name;
  EXPECT_TRUE(log.Contains("===========fileName : " + (game.dir / name).string()));
  EXPECT_TRUE(log.Contains("the screenshot stays at")) << "the desktop form of the share";
  // The qualified call runs the base class's own OpenURL, whatever the test device overrides.
  game.device->Device::OpenURL("https://example.org/app/id123");
  EXPECT_TRUE(log.Contains("the address was https://example.org/app/id123"));
}

}  // namespace
}  // namespace vel::test
