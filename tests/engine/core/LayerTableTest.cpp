// The layer table: the engine's own layers always, the game's from its content, bad entries left
// out by name, and each engine reading its own content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/LayerTable.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

TEST(LayerTableTest, GameLayersComeFromContentAndBadEntriesAreLeftOutByName) {
  fs::path dir = fs::temp_directory_path() / ("velunara-layers-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "Layers.json") << R"({"layers": {"Planet": 8, "Rings": 40, "Glass": 5,
      "UI": 9, "Dust": "7", "Effect": 10}})";
  LogCapture log;
  {
    Engine::Options o;
    o.assetsDir = dir.string();
    Engine withLayers(o, nullptr, nullptr);
    EXPECT_EQ(Layers::NameToLayer("Planet"), 8);
    EXPECT_EQ(Layers::NameToLayer("Effect"), 10);
    EXPECT_EQ(Layers::LayerToName(8), "Planet");
    EXPECT_EQ(Layers::NameToLayer("UI"), 5) << "the engine's own layer keeps its number";
    for (const char* bad : {"Rings", "Glass", "Dust"}) {
      EXPECT_EQ(Layers::NameToLayer(bad), -1) << bad;
      EXPECT_TRUE(log.Contains(std::string("layer '") + bad + "'")) << bad;
    }
    EXPECT_TRUE(log.Contains("layer 'UI' (9) left out"));
    EXPECT_EQ(Layers::LayerToName(9), "9") << "the clashing UI entry did not take 9";

    // Another engine on other content has only the engine's layers, and gives the first its
    // own back when it ends.
    Engine::Options none;
    none.assetsDir = (dir / "nothing").string();
    {
      Engine plain(none, nullptr, nullptr);
      EXPECT_EQ(Layers::NameToLayer("Planet"), -1);
      EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    }
    EXPECT_EQ(Layers::NameToLayer("Planet"), 8);
  }
  EXPECT_EQ(Layers::NameToLayer("Planet"), -1) << "with no engine, only the engine's layers";
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  fs::remove_all(dir);
}

TEST(LayerTableTest, TheGameNamesEveryLayerItsContentUses) {
  Engine game({}, nullptr, nullptr);
  for (const char* name : {"Planet", "Satellite", "Effect", "Background", "Building", "Culling"})
    EXPECT_GE(Layers::NameToLayer(name), 8) << name;
}

}  // namespace
}  // namespace vel
