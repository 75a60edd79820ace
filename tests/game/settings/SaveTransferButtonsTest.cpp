// Export and Import on the settings page of the real galaxy map: Export puts the whole save on
// the clipboard and shows its ends; Import of that code asks first, keeps the current save as a
// backup and brings the exported values back; a damaged or empty clipboard is told in the game,
// asks nothing and changes nothing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/galaxy/GalaxyView.h"
#include "game/progress/Constants.h"
#include "game/settings/ConfirmView.h"
#include "game/settings/MyLanguageHelper.h"
#include "game/settings/SaveCodeView.h"
#include "game/settings/SaveTransferButtons.h"
#include "game/settings/SettingView.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {
namespace {

// The tests reach the buttons the way a player does: Open loads the map, then goes through the
// settings page to the backups page, with frames run between the steps. From there they click, run
// a frame and look up the pop-up that appeared, either a ConfirmView or a SaveCodeView. The save,
// the clipboard and the log are shared state, so each test sets the values it compares, and a
// pop-up is closed before the next one is looked up.
class SaveTransferButtonsTest : public ::testing::Test {
 protected:
  SaveTransferButtonsTest() : engine(Engine::Options{}, nullptr, std::make_unique<FixedDevice>()) {}
  SaveTransferButtons& Open() {
    Prefs().SetInt(Constants::PREF_IS_FIRST_PLAY, 1);
    // EXPECT is used here because a gtest ASSERT returns without a value, which a helper that
    // returns a reference cannot do.
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("MyGalaxy"));
    engine.RunFrames(2);
    SceneManager::FindObjectOfType<GalaxyView>()->SettingBtnOnClick();
    engine.RunFrames(1);
    SceneManager::FindObjectOfType<SettingView>()->OpenBackupsBtnClick();
    engine.RunFrames(1);
    SaveTransferButtons* buttons = SceneManager::FindObjectOfType<SaveTransferButtons>();
    EXPECT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->GetNode()->ActiveInHierarchy());
    return *buttons;
  }
  // Declared before the engine, so it is built first and destroyed last and is there for lines
  // logged while the engine starts or ends.
  LogCapture log;
  Engine engine;
};

TEST_F(SaveTransferButtonsTest, ExportThenImportAsksAndBringsTheExportedSaveBack) {
  Prefs().SetInt(Constants::DIAMOND_COUNT, 777);
  SaveTransferButtons& buttons = Open();
  buttons.ClickExport();
  engine.RunFrames(1);
  std::string code = Device::Current().ClipboardText();
  // rfind with position 0 can match at the very start alone, which makes this a test for the
  // prefix.
  ASSERT_EQ(code.rfind("VELUNARA-SAVE-1:", 0), 0u) << code;
  SaveCodeView* shown = SceneManager::FindObjectOfType<SaveCodeView>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->codeText->text, SaveCodeView::Excerpt(code));
  EXPECT_NE(shown->bodyText->text.find(std::to_string(code.size())), std::string::npos)
      << shown->bodyText->text;
  EXPECT_TRUE(shown->codeBox->ActiveSelf());
  shown->ClickOkBtn();
  engine.RunFrames(1);

  // Changed after the export, so 777 can come back from the code alone, and a 5 in the backup can
  // come from the replaced save alone.
  Prefs().SetInt(Constants::DIAMOND_COUNT, 5);
  buttons.ClickImport();
  engine.RunFrames(1);
  ConfirmView* ask = SceneManager::FindObjectOfType<ConfirmView>();
  ASSERT_NE(ask, nullptr) << "a good code is asked about first";
  EXPECT_EQ(Prefs().GetInt(Constants::DIAMOND_COUNT), 5) << "nothing changes before OK";
  ask->ClickOkBtn();
  engine.RunFrames(2);
  EXPECT_EQ(Prefs().GetInt(Constants::DIAMOND_COUNT), 777);
  ASSERT_FALSE(Prefs().Backups().empty());
  EXPECT_EQ(Prefs().OpenBackup(0)->GetInt(Constants::DIAMOND_COUNT), 5) << "the old save is kept";
  EXPECT_NE(SceneManager::FindObjectOfType<GalaxyView>(), nullptr) << "the map opens again";
}

TEST_F(SaveTransferButtonsTest, ABadClipboardIsToldAndChangesNothing) {
  SaveTransferButtons& buttons = Open();
  Prefs().SetInt(Constants::DIAMOND_COUNT, 42);
  std::string good = SaveTransfer::Export();
  // The cut is at the end and leaves the prefix whole, so the text must be reported as damaged and
  // not as something that is no code.
  std::string cut = good.substr(0, good.size() - 6);
  struct Case {
    std::string clipboard;
    const char* term;
  };
  const Case cases[] = {
      {cut, "SaveImportDamaged"}, {"", "SaveImportEmpty"}, {"hello", "SaveImportNotACode"}};
  for (const Case& c : cases) {
    Device::Current().SetClipboardText(c.clipboard);
    // The cut code was exported with 42, so a 42 in the check below would mean that part of it had
    // been applied.
    Prefs().SetInt(Constants::DIAMOND_COUNT, 9);
    size_t backups = Prefs().Backups().size();
    // Without this, the line logged for an earlier case would satisfy the check of a later one.
    log.Clear();
    buttons.ClickImport();
    engine.RunFrames(1);
    EXPECT_EQ(SceneManager::FindObjectOfType<ConfirmView>(), nullptr) << c.term;
    SaveCodeView* told = SceneManager::FindObjectOfType<SaveCodeView>();
    ASSERT_NE(told, nullptr) << c.term;
    EXPECT_EQ(told->bodyText->text, MyLanguageHelper::GetLocalizedText(c.term));
    EXPECT_FALSE(told->codeBox->ActiveSelf());
    EXPECT_TRUE(log.Contains("the save is unchanged")) << c.term;
    EXPECT_EQ(Prefs().GetInt(Constants::DIAMOND_COUNT), 9) << c.term;
    EXPECT_EQ(Prefs().Backups().size(), backups) << c.term;
    // Closed before the next round, so that its lookup finds the new message and not this one.
    told->ClickOkBtn();
    engine.RunFrames(1);
  }
}

}  // namespace
}  // namespace vel
