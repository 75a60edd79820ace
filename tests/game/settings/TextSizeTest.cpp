// The player's text size on the real screens: at 150 % every label of the main screen, the
// settings page and the common pop-ups stays inside its box in each of the game's languages,
// measured by laying the text out as the renderer does (the game's font chain, the draw list's
// boxes and scales) and comparing it with its box. Labels grow where their boxes leave room, the
// size is stored, applied at start and stepped by the settings row, and a size of 100 % leaves
// every label as its view made it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/TextLayout.h"
#include "game/galaxy/GalaxyView.h"
#include "game/progress/AllPlanetData.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/settings/AccessibilityRows.h"
#include "game/settings/AccessibilitySettings.h"
#include "game/settings/MyLanguageHelper.h"
#include "game/settings/SettingView.h"
#include "platform/device.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace vel {
namespace {

// What one label measured: its box and how its text lays out in it at the player's size.
struct Measured {
  std::string path, text;
  float boxWidth = 0, boxHeight = 0;
  float own = 0, drawn = 0;  // pixel sizes: the view's own and the one drawn
  float width = 0, height = 0;
  bool fits = false;
  bool words = false;  // false for icons alone, which keep their size
};

class TextSizeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fonts = std::make_unique<FontLibrary>();
    std::string error;
    ASSERT_TRUE(fonts->Load(Engine::DefaultAssetsDir(), "English", error)) << error;
    // The CJK collections pick a face by language; the Japanese face covers the Chinese and
    // Korean labels too, as the fallback chain does.
  }
  static void TearDownTestSuite() { fonts.reset(); }

  TextSizeTest() : engine(Engine::Options{}, nullptr, std::make_unique<FixedDevice>()) {
    Prefs().SetInt(Constants::PREF_IS_FIRST_PLAY, 1);  // past the first visit's guide
  }

  // Every text of the draw list laid out as the renderer lays it out.
  std::vector<Measured> MeasureScreen() {
    UI::UpdateLayout();
    std::vector<UIDrawItem> items;
    UI::CollectDrawList(items);
    std::vector<Measured> out;
    TextLayout layout(*fonts);
    for (const UIDrawItem& item : items) {
      if (!item.text || item.text->text.empty() || item.color.a <= 0) continue;
      const Text& text = *item.text;
      Vector2 c0 = item.corners[0].XY();
      float w = (item.corners[3].XY() - c0).Magnitude();
      float h = (item.corners[1].XY() - c0).Magnitude();
      if (w <= 0.5f || h <= 0.5f) continue;
      UI::TextSizes sizes = UI::TextPixelSizes(text, item.scale.y);
      TextLayout::Box box;
      box.width = w;
      box.height = h;
      box.alignment = item.mirrored ? Text::MirroredAlignment(text.alignment) : text.alignment;
      box.wrap = text.wrap;
      box.lineSpacing = text.lineSpacing;
      const std::vector<TextRun>& runs = text.Runs();
      for (size_t r = 0; r < runs.size(); ++r)
        if (!runs[r].font.empty()) {
          box.runFaces.resize(runs.size(), -1);
          box.runFaces[r] = fonts->FaceOfFamily(runs[r].font);
        }
      TextLayoutResult laid;
      Measured m;
      m.path = item.node->Path();
      m.text = text.text;
      m.boxWidth = w;
      m.boxHeight = h;
      m.own = sizes.own;
      m.drawn = sizes.smallest < sizes.wanted
                    ? layout.LayoutToFit(runs, sizes.wanted, sizes.smallest, box, laid)
                    : (layout.Layout(runs, sizes.wanted, box, laid), sizes.wanted);
      m.width = laid.width;
      m.height = laid.height;
      m.fits = TextLayout::Fits(laid, box);
      m.words = text.ScalesWithTextSize();
      out.push_back(m);
    }
    return out;
  }

  // The labels that leave their boxes, one line each ("" when none does). Icons keep the size
  // their views gave them and are not counted.
  static std::string Overflows(const std::vector<Measured>& labels) {
    std::ostringstream s;
    for (const Measured& m : labels)
      if (m.words && !m.fits)
        s << "  " << m.path << " '" << m.text << "': " << m.width << "x" << m.height << " px at "
          << m.drawn << " px in a box of " << m.boxWidth << "x" << m.boxHeight << "\n";
    return s.str();
  }

  // Each language in turn, with `check` run on the screen's labels in it.
  template <class F>
  void InEveryLanguage(F check) {
    for (const std::string& language : Localization::Languages()) {
      SCOPED_TRACE(language);
      ASSERT_TRUE(MyLanguageHelper::SetLanguage(language));
      engine.RunFrames(1);
      check(MeasureScreen());
    }
  }

  // At each text size and in each language, no label of the open screen leaves its box.
  void ExpectMainScreenInsideItsBoxes() {
    for (int percent : AccessibilitySettings::kTextSizes) {
      SCOPED_TRACE(percent);
      ASSERT_TRUE(AccessibilitySettings::SetTextSizePercent(percent));
      InEveryLanguage([](const std::vector<Measured>& labels) {
        ASSERT_GT(labels.size(), 10u) << "the main screen's labels are measured";
        EXPECT_EQ(Overflows(labels), "");
      });
    }
  }

  void OpenMainScreen() {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGame"));
    engine.RunFrames(3);
  }

  SettingView* OpenSettings() {
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("MyGalaxy"));
    engine.RunFrames(2);
    SceneManager::FindObjectOfType<GalaxyView>()->SettingBtnOnClick();
    engine.RunFrames(20);  // the page's opening animation ends
    return SceneManager::FindObjectOfType<SettingView>();
  }

  static std::unique_ptr<FontLibrary> fonts;
  LogCapture log;
  Engine engine;
};
std::unique_ptr<FontLibrary> TextSizeTest::fonts;

TEST_F(TextSizeTest, AtEverySizeEveryMainScreenLabelStaysInsideItsBoxInEveryLanguage) {
  OpenMainScreen();
  ExpectMainScreenInsideItsBoxes();
}

TEST_F(TextSizeTest, AFarOnPlayersLongNumbersStayInsideTheirBoxesToo) {
  // Every body of the galaxy unlocked and graded up, a high level and a wallet of ten digits.
  AllPlanetData far = AllPlanetData::NewRecord(1);
  far.level = 87;
  far.atomNum = 1987654321;
  far.planetList1.clear();
  for (int i = 0; i < 9; ++i) far.planetList1.push_back(PlanetData{i, "", 180 - 15 * i, false});
  ASSERT_TRUE(GameData::SaveAllGameData(GameData::ToJsonText(far)));
  OpenMainScreen();
  ExpectMainScreenInsideItsBoxes();
}

TEST_F(TextSizeTest, AtTheLargestSizeTheSettingsPageAndCommonPopUpsStayInsideTheirBoxes) {
  ASSERT_TRUE(AccessibilitySettings::SetTextSizePercent(150));
  SettingView* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  // The settings page, then its backups page (with the export and import buttons).
  for (bool backups : {false, true}) {
    SCOPED_TRACE(backups ? "backups page" : "settings page");
    if (backups) settings->OpenBackupsBtnClick();
    engine.RunFrames(1);
    InEveryLanguage([](const std::vector<Measured>& labels) {
      ASSERT_GT(labels.size(), 5u);
      EXPECT_EQ(Overflows(labels), "");
    });
  }

  // The pop-ups of the main screen as they open over it, one at a time.
  OpenMainScreen();
  for (const char* view :
       {"Views/Main/LevelUpView", "Views/Main/OfflineMoneyView", "Views/Main/CheckInView",
        "Views/Main/AchievementView", "Views/Main/BoostAdsView", "Views/Main/HotkeysView",
        "Views/Main/AutoTapView", "Views/Main/BonusAdsView", "Views/Main/ConversionView",
        "Views/Main/GiftMeteorView", "Views/Main/GiftWheelView", "Views/Main/WheelNormalView",
        "Views/Main/WheelSmallView", "Views/Main/ShopSmallView", "Views/Main/UpSatelliteView",
        "Views/Main/SaveNoticeView", "Views/Main/ShopCanvas"}) {
    SCOPED_TRACE(view);
    Node* shown = Resources::InstantiateView(view);
    ASSERT_NE(shown, nullptr);
    shown->SetActive(true);
    engine.RunFrames(30);
    const std::string prefix = shown->Path() + "/";
    InEveryLanguage([&](const std::vector<Measured>& labels) {
      size_t own = 0;
      for (const Measured& m : labels) own += m.words && m.path.rfind(prefix, 0) == 0 ? 1 : 0;
      EXPECT_GT(own, 0u) << "the pop-up's own labels are measured";
      EXPECT_EQ(Overflows(labels), "");
    });
    Destroy(shown);
    engine.RunFrames(1);
  }
}

TEST_F(TextSizeTest, LabelsGrowWhereTheirBoxesLeaveRoomAndAHundredPercentKeepsTheViewsSizes) {
  OpenMainScreen();
  ASSERT_TRUE(MyLanguageHelper::SetLanguage("English"));
  engine.RunFrames(1);
  std::vector<Measured> own = MeasureScreen();
  for (const Measured& m : own)
    EXPECT_EQ(m.drawn, m.own) << m.path << ": drawn as its view made it";

  ASSERT_TRUE(AccessibilitySettings::SetTextSizePercent(150));
  engine.RunFrames(1);
  std::vector<Measured> large = MeasureScreen();
  ASSERT_EQ(large.size(), own.size());
  size_t labels = 0, grown = 0;
  for (const Measured& m : large) {
    if (!m.words) continue;
    ++labels;
    if (m.drawn > m.own) ++grown;
    // Each of these fits its box at its own size (checked above), so none may come out smaller.
    EXPECT_GE(m.drawn, m.own) << m.path << " '" << m.text << "' shrank below its own size";
  }
  // Most labels have room to grow; the rest stay at the size their boxes allow.
  EXPECT_GT(grown * 4, labels * 3) << grown << " of " << labels << " grew";
}

TEST_F(TextSizeTest, IconsKeepTheirSizeAndTextsWithWordsFollowTheTextSize) {
  ASSERT_TRUE(AccessibilitySettings::SetTextSizePercent(125));
  Text icon, mixed, word;
  icon.text = "<icon=settings>";
  mixed.text = "<icon=bolt> x2";
  word.text = "Atoms";
  for (Text* t : {&icon, &mixed, &word}) t->fontSize = 40;
  EXPECT_EQ(UI::TextPixelSizes(icon, 1).wanted, 40);
  EXPECT_EQ(UI::TextPixelSizes(mixed, 1).wanted, 50);
  EXPECT_EQ(UI::TextPixelSizes(word, 0.5f).wanted, 25) << "at the canvas's scale";
}

TEST_F(TextSizeTest, TheSizeIsStoredSteppedByTheRowAndABadStoredValueReadsAsAHundred) {
  SettingView* view = OpenSettings();
  ASSERT_NE(view, nullptr);
  Node* row = view->GetNode()->Find("Panel/SettingPage/TextSizeBtn");
  ASSERT_NE(row, nullptr);
  Text* value = row->Find("Value/Text")->GetComponent<Text>();
  EXPECT_EQ(value->text, AccessibilityRows::TextSizeText(100));
  EXPECT_FALSE(Prefs().HasKey(AccessibilitySettings::PREF_TEXT_SIZE)) << "opening stores nothing";

  for (int expected : {125, 150, 100}) {
    ASSERT_TRUE(row->GetComponent<Button>()->Press());
    EXPECT_EQ(Prefs().GetInt(AccessibilitySettings::PREF_TEXT_SIZE), expected);
    EXPECT_FLOAT_EQ(UI::TextScale(), expected / 100.0f) << "applied at once";
    EXPECT_EQ(value->text, AccessibilityRows::TextSizeText(expected));
  }
  ASSERT_TRUE(MyLanguageHelper::SetLanguage("Arabic"));
  EXPECT_EQ(AccessibilityRows::TextSizeText(125), "125٪");

  // A stored size the game does not offer: 100 % with a log line, the store left as it was.
  Prefs().SetInt(AccessibilitySettings::PREF_TEXT_SIZE, 300);
  AccessibilitySettings::Apply();
  EXPECT_FLOAT_EQ(UI::TextScale(), 1);
  EXPECT_TRUE(log.Contains("the stored text size 300"));
  EXPECT_EQ(Prefs().GetInt(AccessibilitySettings::PREF_TEXT_SIZE), 300);
  EXPECT_FALSE(AccessibilitySettings::SetTextSizePercent(110));
  EXPECT_EQ(Prefs().GetInt(AccessibilitySettings::PREF_TEXT_SIZE), 300) << "a refused size";
}

}  // namespace
}  // namespace vel
