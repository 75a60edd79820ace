// Term tables and the current language: fallbacks, problem reports with file and line, language
// matching, the remembered choice and change listeners; and the game's shipped tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/MemoryPrefStore.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// Term tables are written to a temporary folder, an Engine is started on it, and the static
// Localization calls are checked against what the tables say. Order carries meaning: Terms is
// declared before Engine, so the files exist when the engine starts and are deleted only after it
// is gone. A LogCapture set up before the engine also catches messages from loading; one set up
// later sees only what follows. The last test uses the shipped assets instead and goes through
// MyLanguageHelper.
const char* kHeader =
    "Term\tEnglish\tChinese(Simplified)\tChinese(Traditional)\tRussian\tFrench\tGerman\tSpanish\t"
    "Arabic\tJapanese\tKorean\tPortuguese";

// An assets folder of its own with the given term files.
struct Terms {
  fs::path dir;
  explicit Terms(std::initializer_list<std::pair<const char*, std::string>> files) {
    // The object's own address goes into the folder name, so two Terms alive at once in a process
    // never share a folder.
    dir = fs::temp_directory_path() /
          ("velunara_terms_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(dir / "Localization");
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before an engine can read it.
    for (auto& [name, text] : files) std::ofstream(dir / "Localization" / name) << text;
  }
  ~Terms() { fs::remove_all(dir); }
  Engine::Options Options() const {
    Engine::Options o;
    o.assetsDir = dir.string();
    return o;
  }
};

std::unique_ptr<FixedDevice> DeviceIn(const char* language) {
  auto d = std::make_unique<FixedDevice>();
  d->language = language;
  return d;
}

TEST(LocalizationTest, TranslatesWithFallbacksAndMergesFiles) {
  // Covers the awkward parts of a real export: a byte order mark before "Term", CRLF line ends, an
  // empty line, and rows shorter than the header. Four tabs after the Simplified text leave
  // Traditional, Russian and French empty and put "Level hoch!" under German. The "\\n" is a
  // backslash and an n in the file, which Translate must return as a line break.
  Terms terms({{"a.tsv", "\xEF\xBB\xBF" + std::string(kHeader) +
                             "\r\nLevelUp\tLevel up!\t升级\t\t\t\tLevel hoch!\r\n"
                             "Tip_2\tLine one\\nline two\r\n\r\n"
                             "Blank\t\t\r\n"},
               {"b.tsv", "Term\tGerman\tEnglish\nSettings\tEinstellungen\tSettings\n"}});
  Engine engine{terms.Options(), nullptr, DeviceIn("English")};
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  EXPECT_EQ(Localization::Translate("LevelUp"), "Level up!");
  EXPECT_EQ(Localization::Translate("Tip_2"), "Line one\nline two");
  ASSERT_TRUE(Localization::SetLanguage("German"));
  EXPECT_EQ(Localization::Translate("LevelUp"), "Level hoch!");
  EXPECT_EQ(Localization::Translate("Settings"), "Einstellungen") << "columns in another order";
  EXPECT_EQ(Localization::Translate("Tip_2"), "Line one\nline two") << "empty cell: English";
  // The Traditional cell of LevelUp is empty, and the fallback is English, not the Simplified text
  // beside it.
  ASSERT_TRUE(Localization::SetLanguage("Chinese(Traditional)"));
  EXPECT_EQ(Localization::Translate("LevelUp"), "Level up!");
  EXPECT_EQ(Localization::Translate("LevelUp", "Chinese(Simplified)"), "升级");
  EXPECT_EQ(Localization::Translate("Blank"), "Blank") << "no text at all: the term";
  // A row with only blank cells still defines its term. Translate alone cannot show this, since it
  // returns the name for unknown terms too.
  EXPECT_TRUE(Localization::HasTerm("Blank"));

  // Capturing starts here so that the count below holds only messages from the lookups of the
  // unknown term.
  LogCapture log;
  EXPECT_EQ(Localization::Translate("Galaxy_Orion"), "Galaxy_Orion");
  EXPECT_EQ(Localization::Translate("Galaxy_Orion"), "Galaxy_Orion");
  EXPECT_FALSE(Localization::HasTerm("Galaxy_Orion"));
  ASSERT_EQ(log.Lines().size(), 1u) << "a missing term is logged once";
  EXPECT_TRUE(log.Contains("no term 'Galaxy_Orion'"));
}

TEST(LocalizationTest, ProblemsNameTheFileAndLine) {
  Terms terms({{"a.tsv", std::string(kHeader) + "\nTitle\tA\nTitle\tAgain\n\tOrphan\n"
                                                "Tab\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\n"},
               {"b.tsv", "Term\tEnglish\tKlingon\nTitle\tB\tnuqneH\nOther\tO\tx\n"},
               {"c.tsv", "English\tGerman\nHello\tHallo\n"},
               {"notes.txt", "not a table"}});
  LogCapture log;
  Engine engine{terms.Options(), nullptr, nullptr};
  EXPECT_EQ(Localization::Translate("Title"), "A") << "the first definition wins";
  EXPECT_EQ(Localization::Translate("Other"), "O");
  EXPECT_FALSE(Localization::HasTerm("Tab"));
  EXPECT_FALSE(Localization::HasTerm("Hello"));
  EXPECT_TRUE(
      log.Contains("Localization/a.tsv:3: term 'Title' is already defined at "
                   "Localization/a.tsv:2"));
  EXPECT_TRUE(log.Contains("Localization/a.tsv:4: a row without a term"));
  EXPECT_TRUE(log.Contains("Localization/a.tsv:5: term 'Tab' has 12 text cells"));
  EXPECT_TRUE(log.Contains("Localization/b.tsv:1: unknown language column 'Klingon'"));
  EXPECT_TRUE(
      log.Contains("Localization/b.tsv:2: term 'Title' is already defined at "
                   "Localization/a.tsv:2"));
  EXPECT_TRUE(log.Contains("Localization/c.tsv:1: the first row must start with \"Term\""));
  EXPECT_FALSE(log.Contains("notes.txt"));
}

TEST(LocalizationTest, LanguageNamesMatchExactlyThenLoosely) {
  Terms terms({{"a.tsv", kHeader}});
  Engine engine{terms.Options(), nullptr, nullptr};
  // An exact name has to win before the region is dropped: "Chinese(Traditional)" stays
  // Traditional even with ignoreRegion set, while plain "Chinese" gives Simplified. Without
  // ignoreRegion, "English(US)" finds nothing.
  struct Case {
    const char* asked;
    const char* found;  // "" for none
    bool ignoreRegion;
  } cases[] = {
      {"Chinese(Traditional)", "Chinese(Traditional)", true},
      {"chinese(simplified)", "Chinese(Simplified)", true},
      {"ChineseSimplified", "Chinese(Simplified)", true},  // as the device spells it
      {"English(US)", "English", true},
      {"English(US)", "", false},
      {"Portuguese (Brazil)", "Portuguese", true},
      {"Chinese", "Chinese(Simplified)", true},
      {"Klingon", "", true},
      {"", "", true},
  };
  for (auto& c : cases)
    EXPECT_EQ(Localization::FindLanguage(c.asked, c.ignoreRegion), c.found) << c.asked;
  // The eleven header columns after "Term", kept in file order, so index 2 is the third language.
  EXPECT_EQ(Localization::Languages().size(), 11u);
  EXPECT_EQ(Localization::Languages()[2], "Chinese(Traditional)");

  ASSERT_TRUE(Localization::SetLanguage("French"));
  EXPECT_FALSE(Localization::SetLanguage("Klingon"));
  EXPECT_EQ(Localization::CurrentLanguage(), "French") << "an unknown name changes nothing";
  // The refused Klingon must not reach the store either, or the next launch would start from a
  // name without a column.
  EXPECT_EQ(Prefs().GetString(Localization::LANGUAGE_KEY), "French");
}

TEST(LocalizationTest, TheChoiceStandsAtTheNextLaunchElseTheDeviceLanguage) {
  Terms terms({{"a.tsv", kHeader}});
  // A stored name wins if a column matches it, then the device language, then English. "Elvish"
  // matches nothing and gives way to Korean; "Italian" has no column and ends at English.
  struct Case {
    const char* stored;  // nullptr: nothing stored
    const char* device;
    const char* current;
  } cases[] = {
      {nullptr, "ChineseSimplified", "Chinese(Simplified)"},
      {nullptr, "Japanese", "Japanese"},
      {nullptr, "Italian", "English"},
      {"German", "Japanese", "German"},
      {"Elvish", "Korean", "Korean"},
  };
  for (auto& c : cases) {
    // A new store and engine for each case stand for a separate launch, so no choice leaks into
    // the next one. The choice is written before the store is handed over to the engine.
    auto prefs = std::make_unique<MemoryPrefStore>();
    if (c.stored) prefs->SetString(Localization::LANGUAGE_KEY, c.stored);
    Engine engine{terms.Options(), std::move(prefs), DeviceIn(c.device)};
    EXPECT_EQ(Localization::CurrentLanguage(), c.current) << c.device;
  }
}

// A bare component that serves only as the owner of a listener.
class Label : public Component {
  VEL_COMPONENT(Label)
};

TEST(LocalizationTest, ListenersHearEachChangeOnce) {
  Terms terms({{"a.tsv", kHeader}});
  Engine engine{terms.Options(), nullptr, DeviceIn("English")};
  int heard = 0, owned = 0, once = 0, late = 0;
  int id = Localization::AddListener([&] { ++heard; });
  auto* label = Node::Create("Label")->AddComponent<Label>();
  Localization::AddListener([&] { ++owned; }, label);
  // Declared first and captured by reference because the id is known only once AddListener
  // returns; the callback reads it later, when a change calls it. It removes itself and adds
  // another listener while the listeners are being told, so the list must stand being altered at
  // that point.
  int selfId = 0;
  selfId = Localization::AddListener([&] {
    ++once;
    Localization::RemoveListener(selfId);
    Localization::AddListener([&] { ++late; });
  });

  Localization::SetLanguage("Russian");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(late, 0) << "a listener added while others are told hears the next change";
  Localization::SetLanguage("Russian");
  Localization::SetLanguage("Klingon");
  EXPECT_EQ(heard, 1) << "no change, no call";

  // No frame runs after this, so the listener must be dropped although its owner may not have been
  // freed yet.
  Destroy(label->GetNode());
  Localization::SetLanguage("Arabic");
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(owned, 1) << "a destroyed owner's listener is dropped";
  EXPECT_EQ(once, 1);
  // Exactly one late listener exists, because the callback that added it had removed itself during
  // the first change.
  EXPECT_EQ(late, 1);
  Localization::RemoveListener(id);
  Localization::SetLanguage("English");
  EXPECT_EQ(heard, 2);
}

TEST(LocalizationTest, ShippedTablesLoadCleanlyThroughTheGameFacade) {
  LogCapture log;
  Engine::Options o;
  o.assetsDir = Engine::DefaultAssetsDir();
  Engine engine{o, nullptr, DeviceIn("English")};
  EXPECT_EQ(MyLanguageHelper::GetLocalizedText("Settings"), "Settings");
  ASSERT_TRUE(MyLanguageHelper::HasLanguage("German"));
  ASSERT_TRUE(MyLanguageHelper::SetLanguage("German"));
  EXPECT_EQ(MyLanguageHelper::GetCurrentLanguage(), "German");
  EXPECT_EQ(MyLanguageHelper::GetLocalizedText("Settings"), "Einstellungen");
  EXPECT_FALSE(MyLanguageHelper::SetLanguage("Klingon"));
  EXPECT_EQ(MyLanguageHelper::GetCurrentLanguage(), "German");
  // Checked last, so a message from loading, from the lookups or from the refused Klingon would
  // fail the test and be printed.
  for (const std::string& line : log.Lines())
    EXPECT_EQ(line.find("Localization:"), std::string::npos) << line;
}

}  // namespace
}  // namespace vel::test
