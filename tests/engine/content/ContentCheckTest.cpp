// The content check: every scene, template, JSON table and picture under the game's assets folder
// loads, so broken content fails the build's tests rather than the player's game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/TemplateLoader.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

// Walks the whole assets folder and loads each file in the way its extension and place call for.
// JSON is parsed first and then told apart: the build list, a scene, a node tree loaded as a
// template, or a table, which only has to parse. Pictures go through the resource loader. A broken
// file is recorded and the walk goes on, so one run can report many of them.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A JSON object shaped like a node tree (rather than a table).
bool IsNodeTree(const Json& j) {
  // Any one of the three keys is enough, so a table must not use them at its top level or it would
  // be loaded as a template.
  return j.is_object() &&
         (j.contains("components") || j.contains("children") || j.contains("rect"));
}

TEST(ContentCheckTest, EverySceneTemplateTableAndPictureLoads) {
  Engine::Options o;
  o.assetsDir = Engine::DefaultAssetsDir();
  Engine engine(o, nullptr, nullptr);
  const fs::path root = engine.AssetsDir();
  ASSERT_TRUE(fs::is_directory(root / "Scenes")) << root;
  int scenes = 0, templates = 0, tables = 0, pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    fs::path rel = fs::relative(entry.path(), root);
    std::string ext = rel.extension().string();
    // The path relative to the assets folder, without its extension and with forward slashes, is
    // the form the resource loaders are given.
    std::string path = (rel.parent_path() / rel.stem()).generic_string();
    // A new capture for each file, so the last line quoted in a failure belongs to that file.
    LogCapture log;
    if (ext == ".json") {
      JsonResult j = ParseJson(ReadAll(entry.path()));
      if (!j) {
        ADD_FAILURE() << rel << " is not valid JSON: " << j.error;
        continue;
      }
      if (path == "Scenes/Build") {
        ASSERT_TRUE(j.value->contains("scenes")) << rel;
        for (const Json& name : (*j.value)["scenes"])
          EXPECT_TRUE(fs::is_regular_file(root / "Scenes" / (name.get<std::string>() + ".json")))
              << "the build lists the missing scene " << name;
      } else if (rel.parent_path() == "Scenes") {
        // Only files directly in Scenes count as scenes; JSON in a deeper folder is sorted by its
        // shape below.
        TemplateResult built = TemplateLoader::BuildScene(*j.value, rel.generic_string());
        EXPECT_TRUE(built.root) << built.error;
        ++scenes;
      } else if (IsNodeTree(*j.value)) {
        EXPECT_TRUE(Resources::LoadTemplate(path))
            << (log.Lines().empty() ? path : log.Lines().back());
        ++templates;
      } else {
        ++tables;
      }
    } else if (ext == ".png" || ext == ".jpg") {
      EXPECT_TRUE(Resources::LoadPicture(path))
          << (log.Lines().empty() ? path : log.Lines().back());
      ++pictures;
    }
    // Lets go of what this file loaded, so the walk does not pile up every picture and template in
    // memory.
    Resources::UnloadUnusedAssets();
  }
  // A walk that met no scenes would otherwise pass without having checked any.
  EXPECT_GT(scenes, 0);
  std::cout << "content check: " << scenes << " scenes, " << templates << " templates, " << tables
            << " tables, " << pictures << " pictures\n";
}

}  // namespace
}  // namespace vel
