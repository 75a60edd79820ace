// LocalizedText: a label that shows its term in the current language and follows changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/localization.h"
#include "platform/ui.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

TEST(LocalizedTextTest, FollowsTheLanguageWhileActive) {
  auto dir = std::filesystem::temp_directory_path() / "velunara_localized_text";
  std::filesystem::create_directories(dir / "Localization");
  std::ofstream(dir / "Localization" / "a.tsv")
      << "Term\tEnglish\tGerman\nSettings\tSettings\tEinstellungen\n";
  Engine::Options o;
  o.assetsDir = dir.string();
  auto device = std::make_unique<FixedDevice>();
  device->language = "English";
  Engine engine{o, nullptr, std::move(device)};
  Node* title = Node::Create("TitleText");
  auto* text = title->AddComponent<Text>();
  auto* loc = title->AddComponent<LocalizedText>();
  loc->SetTerm("Settings");
  EXPECT_EQ(text->text, "Settings");
  Localization::SetLanguage("German");
  EXPECT_EQ(text->text, "Einstellungen");
  title->SetActive(false);
  Localization::SetLanguage("French");
  EXPECT_EQ(text->text, "Einstellungen") << "an inactive text is left alone";
  title->SetActive(true);
  EXPECT_EQ(text->text, "Settings") << "refreshed when shown again (French falls back)";
  Destroy(title);
  engine.RunFrames(1);                  // the text is freed
  Localization::SetLanguage("German");  // and no listener of it remains to be called
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vel::test
