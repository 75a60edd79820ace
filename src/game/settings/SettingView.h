// The settings screen of the galaxy map ("Views/Home/SettingView", on the view stack): the music
// and sound switch, the vibration switch, restore purchases, a backups page (the save's backups
// by date, galaxy and level; one is restored after a confirmation, SaveBackups and ConfirmView),
// and a language page whose ten buttons (each labelled in its own language) switch every text of
// the game at once. The chosen
// button is stored under "PREF_LANGUAGE_INDEX"; until the player chooses, the button of the
// language in use is framed and nothing is stored.
#pragma once

#include <string>
#include <vector>

#include "game/galaxy/AnimateView.h"
#include "game/progress/SaveBackups.h"
#include "platform/ui.h"

namespace vel {

class GalaxyView;

class SettingView : public AnimateView {
  VEL_COMPONENT(SettingView)
 public:
  static constexpr const char* PREF_LANGUAGE_INDEX = "PREF_LANGUAGE_INDEX";
  // The title term while the language page is shown (the settings page shows "Settings").
  static constexpr const char* kLanguageTitleTerm = "ChooseLanguage";
  static constexpr int kLanguageCount = 10;

  bool isCloseAudio = false;
  bool isCloseViber = false;
  Ref<Node> settingViewObj, languageViewObj, backupViewObj, backupNoneObj;
  std::vector<Ref<Node>> backupRows;
  Ref<Node> musicCloseObj, shockCloseObj;
  Ref<Node> selectLanguageBox;
  std::vector<Ref<Node>> languageBtns;
  int languageType = -1;
  Ref<GalaxyView> galaxyView;
  Ref<Text> tilteText;

  // The language name of button `type` (1..10) on this device; "" for any other number.
  static std::string LanguageName(int type);
  // The button of a language name (2 for either Chinese); -1 when none shows it.
  static int ButtonOf(const std::string& language);

  void OnEnter(BaseContext& context) override;
  void OnExit(BaseContext& context) override;
  void OnPause(BaseContext&) override { SetTrigger("OnExit"); }
  void OnResume(BaseContext&) override { SetTrigger("OnEnter"); }

  void CloseSettingView();
  void MusicBtnClick();
  void ShockBtnClick();
  void OpenLanguageBtnClick();
  void CloseLanguageBtnClick();
  void ClickIapRestore();
  void OpenBackupsBtnClick();
  void CloseBackupsBtnClick();
  // Asks to restore the backup of row `row` (0 = the newest); on OK restores it and opens the
  // galaxy map again on the restored save.
  void ClickBackupAt(size_t row);
  void ClickBackup1() { ClickBackupAt(0); }
  void ClickBackup2() { ClickBackupAt(1); }
  void ClickBackup3() { ClickBackupAt(2); }
  // The second line of a backup row, under its date: "Galaxy 2 · Lv.5".
  static std::string BackupDetailText(const SaveBackups::Entry& e);
  void SelectedLanguage(Node* parent, int type);
  void SetLanguage(const std::string& langName);
  void ChangeTitleText();

 private:
  void FrameButton(int type);
  void ShowLanguagePage(bool shown);
  void ShowBackupPage(bool shown);
  std::vector<SaveBackups::Entry> backups_;
};

}  // namespace vel
