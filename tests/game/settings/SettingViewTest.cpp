// The settings screen on the real galaxy map: a first opening keeps the device's language and
// stores nothing, a language button applies its language to every visible text and is stored,
// button 2 follows the device's Chinese script, and the switches store their state and act at
// once on the music.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/galaxy/GalaxyView.h"
#include "game/progress/Constants.h"
#include "game/settings/ConfirmView.h"
#include "game/settings/IAudio.h"
#include "game/settings/SelectlanguageBtn.h"
#include "game/settings/SettingView.h"
#include "platform/device.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services.h"

namespace vel {
namespace {

// The tests drive the settings screen through its own click methods and compare what it shows with
// what is stored. The device's language is fixed before the engine is built, which is why the
// fixture takes it as a constructor argument. Open then loads the map and opens the settings from
// it, and each call works on a newly loaded scene. MusicProbe takes the place of the background
// music in one test and counts the calls that the sound switch makes.
class MusicProbe : public IBackgroundMusic {
 public:
  // Counts and not flags, so a switch that called the music twice for one click would fail the
  // test.
  int paused = 0, resumed = 0;
  void pauseMusic() override { ++paused; }
  void resumeMusic() override { ++resumed; }
};

// Returned as the base type the engine takes; the language has to be set while the concrete type
// is still at hand.
std::unique_ptr<Device> DeviceIn(const std::string& language) {
  auto d = std::make_unique<FixedDevice>();
  d->language = language;
  return d;
}

class SettingViewTest : public ::testing::Test {
 protected:
  // TEST_F builds its fixture without arguments, so the default value is needed; a derived fixture
  // passes another language.
  explicit SettingViewTest(const std::string& deviceLanguage = "Japanese")
      : engine(Engine::Options{}, nullptr, DeviceIn(deviceLanguage)) {}
  SettingView& Open() {
    Prefs().SetInt(Constants::PREF_IS_FIRST_PLAY, 1);  // past the first visit's guide
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("MyGalaxy"));
    engine.RunFrames(2);
    SceneManager::FindObjectOfType<GalaxyView>()->SettingBtnOnClick();
    engine.RunFrames(1);
    SettingView* view = SceneManager::FindObjectOfType<SettingView>();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  Text* Title(SettingView& v) { return v.tilteText.Get(); }
  LogCapture log;
  Engine engine;
};

TEST_F(SettingViewTest, FirstOpeningKeepsTheDevicesLanguageAndStoresNothing) {
  // Checked before Open, so the language is known to come from the engine's start and not from the
  // settings view.
  ASSERT_EQ(Localization::CurrentLanguage(), "Japanese");
  SettingView& view = Open();
  EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
  EXPECT_FALSE(Prefs().HasKey(SettingView::PREF_LANGUAGE_INDEX));
  ASSERT_TRUE(view.selectLanguageBox->ActiveSelf());
  // The frame marks a choice by becoming a child of its button. The array counts from 0 and the
  // choices from 1, so button 7 is element 6.
  EXPECT_EQ(view.selectLanguageBox->Parent(), view.languageBtns[6].Get()) << "button 7 framed";
  EXPECT_EQ(Title(view)->text, Localization::Translate("Settings", "Japanese"));
}

TEST_F(SettingViewTest, ALanguageButtonRelabelsEveryTextAndIsRemembered) {
  SettingView& view = Open();
  view.OpenLanguageBtnClick();
  EXPECT_TRUE(view.languageViewObj->ActiveSelf());
  EXPECT_EQ(Title(view)->text,
            Localization::Translate(SettingView::kLanguageTitleTerm, "Japanese"));
  // The equality above would also hold if both titles had the same translation, or if the raw term
  // came back untranslated. This check and the next rule that out.
  EXPECT_NE(Title(view)->text, Localization::Translate("Settings", "Japanese"));
  EXPECT_NE(Title(view)->text, SettingView::kLanguageTitleTerm) << "the term is translated";
  engine.RunFrames(1);  // the page's buttons start
  // Element 2 is choice 3, the number expected in the store below.
  Node* german = view.languageBtns[2].Get();
  ASSERT_TRUE(german->GetComponent<Button>()->Press());
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  EXPECT_EQ(Prefs().GetInt(SettingView::PREF_LANGUAGE_INDEX), 3);
  // The choice is kept twice: as a number, from which the page frames its button, and as a
  // language name.
  EXPECT_EQ(Prefs().GetString(Localization::LANGUAGE_KEY), "German") << "kept for the next launch";
  EXPECT_FALSE(view.languageViewObj->ActiveSelf());
  EXPECT_EQ(Title(view)->text, Localization::Translate("Settings", "German"));
  // A label of the page, shown through its term, follows at once.
  Node* music = view.settingViewObj->Find("MusicBtn/Label");
  EXPECT_EQ(music->GetComponent<Text>()->text, Localization::Translate("MusicAndSound", "German"));
  EXPECT_EQ(view.selectLanguageBox->Parent(), german);

  // Opened again, the stored choice is framed.
  view.CloseSettingView();
  // Open loads the map again, so the view and the button found earlier belong to the old scene and
  // are not used after this.
  engine.RunFrames(1);
  SettingView& again = Open();
  EXPECT_EQ(again.selectLanguageBox->Parent(), again.languageBtns[2].Get());
}

TEST_F(SettingViewTest, SwitchesStoreTheirStateAndTheMusicFollowsAtOnce) {
  MusicProbe music;
  // Declared after the probe, so it is destroyed first and the service never outlives the object
  // behind it.
  ScopedService<IBackgroundMusic> provide(music);
  SettingView& view = Open();
  ASSERT_TRUE(Constants::IsUseAudio());
  view.MusicBtnClick();
  EXPECT_FALSE(Constants::IsUseAudio());
  EXPECT_TRUE(view.musicCloseObj->ActiveSelf());
  EXPECT_EQ(music.paused, 1);
  view.MusicBtnClick();
  EXPECT_TRUE(Constants::IsUseAudio());
  EXPECT_FALSE(view.musicCloseObj->ActiveSelf());
  EXPECT_EQ(music.resumed, 1);

  // The starting state is read, not assumed. If vibration was on, the click turns it off and the
  // closed mark shows, so the mark's state equals the old value; if it was off, both are false.
  bool viber = Constants::IsUseViber();
  view.ShockBtnClick();
  EXPECT_EQ(Constants::IsUseViber(), !viber);
  EXPECT_EQ(view.shockCloseObj->ActiveSelf(), viber);
}

class TraditionalChineseDevice : public SettingViewTest {
 protected:
  // The language has to go in through the constructor, because the engine is already built when
  // the test body runs.
  TraditionalChineseDevice() : SettingViewTest("ChineseTraditional") {}
};

TEST_F(TraditionalChineseDevice, ButtonTwoAppliesTraditionalChinese) {
  SettingView& view = Open();
  view.SelectedLanguage(view.languageBtns[1].Get(), 2);
  EXPECT_EQ(Localization::CurrentLanguage(), "Chinese(Traditional)");
  // The name behind number 2 depends on the device, so this holds because of the fixture's
  // language.
  EXPECT_EQ(SettingView::LanguageName(2), "Chinese(Traditional)");
}

TEST_F(SettingViewTest, TheBackupPageListsBackupsAndRestoresOneAfterTheConfirmation) {
  // Builds a save that passes the checks, with one body in galaxy 1. The level is the one part
  // that varies, so it tells the saves apart later.
  auto record = [](int level) {
    return std::string(R"({"level":)") + std::to_string(level) +
           R"(,"ex":0,"atomNum":100,"atomNumLevel":1,"galaxyLevel":1,"planetList1":[{"index":0,)"
           R"("Name":"Sun","grade":40,"isMaxGrade":false}],"planetList2":[],"planetList3":[],)"
           R"("planetList4":[],"planetList5":[],"planetList6":[]})";
  };
  // The order matters, as backups are listed newest first: level 3 is saved first and ends up in
  // row 1, the broken text follows and takes row 0, and level 8 stays as the current save without
  // a backup.
  Prefs().SetString("ALL_GAME_DATA", record(3));
  Prefs().MakeBackup();
  Prefs().SetString("ALL_GAME_DATA", "{\"level\":");  // a backup that fails the checks
  Prefs().MakeBackup();
  Prefs().SetString("ALL_GAME_DATA", record(8));
  SettingView& view = Open();
  view.OpenBackupsBtnClick();
  ASSERT_TRUE(view.backupViewObj->ActiveSelf());
  EXPECT_FALSE(view.settingViewObj->ActiveSelf());
  ASSERT_EQ(view.backupRows.size(), 3u);
  EXPECT_TRUE(view.backupRows[0]->ActiveSelf());
  EXPECT_TRUE(view.backupRows[1]->ActiveSelf());
  EXPECT_FALSE(view.backupRows[2]->ActiveSelf()) << "two backups, two rows";
  EXPECT_FALSE(view.backupRows[0]->GetComponent<Button>()->interactable) << "the damaged one";
  std::string date = view.backupRows[1]->Find("Label")->GetComponent<Text>()->text;
  std::string detail = view.backupRows[1]->Find("Detail")->GetComponent<Text>()->text;
  EXPECT_NE(date.find("UTC"), std::string::npos) << date;
  EXPECT_NE(detail.find("1"), std::string::npos) << "galaxy 1: " << detail;
  EXPECT_NE(detail.find("3"), std::string::npos) << "level 3: " << detail;

  // The click methods count from 1, so this one belongs to row 0, the damaged backup.
  view.ClickBackup1();  // not offered: nothing asked
  EXPECT_EQ(SceneManager::FindObjectOfType<ConfirmView>(), nullptr);
  view.ClickBackup2();
  engine.RunFrames(1);
  ConfirmView* confirm = SceneManager::FindObjectOfType<ConfirmView>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_NE(confirm->bodyText->text.find("UTC"), std::string::npos) << confirm->bodyText->text;
  confirm->ClickCancelBtn();
  // The frame lets the cancelled question go, so that the next lookup finds the new one.
  engine.RunFrames(1);
  EXPECT_NE(Prefs().GetString("ALL_GAME_DATA").find("\"level\":8"), std::string::npos)
      << "cancel changes nothing";

  view.ClickBackup2();
  engine.RunFrames(1);
  SceneManager::FindObjectOfType<ConfirmView>()->ClickOkBtn();
  engine.RunFrames(2);
  EXPECT_NE(Prefs().GetString("ALL_GAME_DATA").find("\"level\":3"), std::string::npos);
  // Index 0 held the damaged backup before. Now it has to hold level 8, which shows that the
  // restore backed up the current save before replacing it.
  std::unique_ptr<PrefStore> kept = Prefs().OpenBackup(0);
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept->GetString("ALL_GAME_DATA").find("\"level\":8"), std::string::npos)
      << "the save it replaced is kept as the newest backup";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyGalaxy");
}

}  // namespace
}  // namespace vel
