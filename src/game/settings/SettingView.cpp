// The settings screen: switches, restore, and the language page.
#include "game/settings/SettingView.h"

#include "game/galaxy/ContextManager.h"
#include "game/galaxy/GalaxyView.h"
#include "game/progress/Constants.h"
#include "game/rewards/IPurchases.h"
#include "game/settings/ConfirmView.h"
#include "game/settings/IAudio.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services.h"

namespace vel {

// Shows one of three pages (settings, languages, backups) by switching their root nodes on and
// off, and each switch ends by choosing the title from the page that is now active. Entering the
// screen reads the stored switches and language choice and returns to the settings page. Clicks
// write the new value through Constants or Prefs first and then update the marks on screen. The
// backups page works from the list read when it was opened, so a row click refers to what the
// player sees.
VEL_REGISTER_COMPONENT(SettingView, [](auto& f) {
  using V = SettingView;
  f.Add("settingViewObj", &V::settingViewObj);
  f.Add("languageViewObj", &V::languageViewObj);
  f.Add("musicCloseObj", &V::musicCloseObj);
  f.Add("shockCloseObj", &V::shockCloseObj);
  f.Add("selectLanguageBox", &V::selectLanguageBox);
  f.Add("languageBtns", &V::languageBtns);
  f.Add("tilteText", &V::tilteText);
  f.Add("backupViewObj", &V::backupViewObj);
  f.Add("backupRows", &V::backupRows);
  f.Add("backupNoneObj", &V::backupNoneObj);
});

VEL_REGISTER_ACTIONS(SettingView, [](auto& a) {
  using V = SettingView;
  // Every action registered here takes no argument, which is why the backup rows use the wrappers
  // ClickBackup1 to ClickBackup3 and not ClickBackupAt. A fourth row would need its own wrapper
  // and its own entry.
  a.Add("CloseSettingView", &V::CloseSettingView)
      .Add("MusicBtnClick", &V::MusicBtnClick)
      .Add("ShockBtnClick", &V::ShockBtnClick)
      .Add("OpenLanguageBtnClick", &V::OpenLanguageBtnClick)
      .Add("CloseLanguageBtnClick", &V::CloseLanguageBtnClick)
      .Add("ClickIapRestore", &V::ClickIapRestore)
      .Add("OpenBackupsBtnClick", &V::OpenBackupsBtnClick)
      .Add("CloseBackupsBtnClick", &V::CloseBackupsBtnClick)
      .Add("ClickBackup1", &V::ClickBackup1)
      .Add("ClickBackup2", &V::ClickBackup2)
      .Add("ClickBackup3", &V::ClickBackup3);
});

std::string SettingView::LanguageName(int type) {
  // Types count from 1 and the array from 0, so type 3 reads kNames[2], "German". The slot of type
  // 2 is empty because its name depends on the device and is worked out below.
  static const char* const kNames[kLanguageCount] = {"English", "",          "German",   "French",
                                                     "Russian", "Spanish",   "Japanese", "Korean",
                                                     "Arabic",  "Portuguese"};
  if (type < 1 || type > kLanguageCount) return {};
  // Any system language other than "ChineseSimplified" gives the Traditional name, also on a
  // device that is not set to Chinese.
  if (type == 2)
    return Device::Current().SystemLanguage() == "ChineseSimplified" ? "Chinese(Simplified)"
                                                                     : "Chinese(Traditional)";
  return kNames[type - 1];
}

int SettingView::ButtonOf(const std::string& language) {
  // A prefix test: both Chinese names belong to button 2, whichever of them LanguageName(2) gives
  // on this device. The loop can therefore skip 2; "Korean", for example, is found at 8.
  if (language.rfind("Chinese", 0) == 0) return 2;
  for (int t = 1; t <= kLanguageCount; ++t)
    if (t != 2 && LanguageName(t) == language) return t;
  return -1;
}

void SettingView::OnEnter(BaseContext& context) {
  AnimateView::OnEnter(context);
  if (Node* n = SceneManager::Find("GalaxyView")) galaxyView = n->GetComponent<GalaxyView>();
  // The isClose flags are the inverse of the stored settings: true means switched off, which is
  // also when the "close" mark is shown.
  isCloseAudio = !Constants::IsUseAudio();
  isCloseViber = !Constants::IsUseViber();
  if (musicCloseObj) musicCloseObj->SetActive(isCloseAudio);
  if (shockCloseObj) shockCloseObj->SetActive(isCloseViber);
  // Each call hides the page it is named for and shows the settings page, so a screen left on
  // another page starts over. With false, the backup list is not read.
  ShowLanguagePage(false);
  ShowBackupPage(false);
  languageType = Prefs().GetInt(PREF_LANGUAGE_INDEX, -1);
  // The default -1 and a stored number outside the range, such as 11, both count as no choice.
  if (languageType < 1 || languageType > kLanguageCount) {
    // Never chosen: frame the language in use (picked from the device) and store nothing, so
    // opening the screen does not switch the player to English.
    languageType = ButtonOf(Localization::CurrentLanguage());
    // ButtonOf can give -1 here; FrameButton then hides the frame.
    FrameButton(languageType);
  } else {
    FrameButton(languageType);
  }
  ChangeTitleText();
}

void SettingView::OnExit(BaseContext& context) {
  AnimateView::OnExit(context);
  if (GetNode()) GetNode()->SetActive(false);
}

void SettingView::FrameButton(int type) {
  if (!selectLanguageBox) return;
  // The range is checked before the index is used, and an empty reference in the list counts as
  // unknown too. Type 3 needs at least three buttons and frames languageBtns[2].
  bool known = type >= 1 && type <= static_cast<int>(languageBtns.size()) && languageBtns[type - 1];
  selectLanguageBox->SetActive(known);
  if (!known) return;
  selectLanguageBox->SetParent(languageBtns[static_cast<size_t>(type - 1)].Get(), false);
  // The frame is moved under the button itself, so a zero local position puts it at that button's
  // origin.
  selectLanguageBox->SetLocalPosition({0, 0, 0});
}

void SettingView::ShowLanguagePage(bool shown) {
  // The backup page is hidden whichever way the language page switches, so two pages are not shown
  // together.
  if (backupViewObj) backupViewObj->SetActive(false);
  if (settingViewObj) settingViewObj->SetActive(!shown);
  if (languageViewObj) languageViewObj->SetActive(shown);
  // Must follow the SetActive calls, because the title is chosen from which page is active.
  ChangeTitleText();
}

// The order matters: the language is switched before the title is looked up and before the page
// closes, since closing makes the galaxy map refresh its texts, which should already use the new
// language.
void SettingView::SelectedLanguage(Node* parent, int type) {
  Prefs().SetInt(PREF_LANGUAGE_INDEX, type);
  languageType = type;
  if (selectLanguageBox && parent) {
    selectLanguageBox->SetActive(true);
    selectLanguageBox->SetParent(parent, false);
    selectLanguageBox->SetLocalPosition({0, 0, 0});
  }
  std::string name = LanguageName(type);
  if (!name.empty()) SetLanguage(name);
  ChangeTitleText();
  CloseLanguageBtnClick();
}

void SettingView::SetLanguage(const std::string& langName) {
  // A name the helper does not have leaves the current language in place and is only logged.
  if (!MyLanguageHelper::HasLanguage(langName)) {
    Log("SettingView: no language '" + langName + "'; the language stays " +
        Localization::CurrentLanguage());
    return;
  }
  MyLanguageHelper::SetLanguage(langName);
}

void SettingView::ChangeTitleText() {
  if (!tilteText) return;
  // The page is read from the nodes and not from a flag; the language page is tested first, and
  // with neither page active the title is "Settings".
  bool languagePage = languageViewObj && languageViewObj->ActiveSelf();
  bool backupPage = backupViewObj && backupViewObj->ActiveSelf();
  tilteText->text = MyLanguageHelper::GetLocalizedText(
      languagePage ? kLanguageTitleTerm : (backupPage ? "SaveBackupsTitle" : "Settings"));
}

void SettingView::CloseSettingView() {
  if (galaxyView) galaxyView->OpenTitle();
  if (ContextManager* stack = ContextManager::GetInstance()) stack->Pop();
}

void SettingView::MusicBtnClick() {
  // With the music on, a click makes isCloseAudio true, stores "use audio" as false, shows the
  // mark and pauses the music; the next click undoes all four.
  isCloseAudio = !isCloseAudio;
  Constants::SetUseAudio(!isCloseAudio);
  if (musicCloseObj) musicCloseObj->SetActive(isCloseAudio);
  // The music follows the switch at once.
  IBackgroundMusic& music = Services::Get<IBackgroundMusic>();
  if (isCloseAudio)
    music.pauseMusic();
  else
    music.resumeMusic();
}

void SettingView::ShockBtnClick() {
  isCloseViber = !isCloseViber;
  Constants::SetUseViber(!isCloseViber);
  if (shockCloseObj) shockCloseObj->SetActive(isCloseViber);
}

void SettingView::OpenLanguageBtnClick() { ShowLanguagePage(true); }

void SettingView::CloseLanguageBtnClick() {
  ShowLanguagePage(false);
  // Runs on every close of the page, also when no language was picked.
  if (galaxyView) galaxyView->RefreshLocalText();
}

void SettingView::ClickIapRestore() { Services::Get<IPurchases>().RestorePurchases(); }

// ---- backups ----

std::string SettingView::BackupDetailText(const SaveBackups::Entry& e) {
  std::string text = MyLanguageHelper::GetLocalizedText("SaveBackupDetail");
  const std::string values[2] = {std::to_string(e.galaxy), std::to_string(e.level)};
  // Replaces the first {0} with the galaxy and the first {1} with the level, so a translation may
  // put them in either order or leave one out. "Lv.{1}, Galaxy {0}" with galaxy 3 and level 12
  // becomes "Lv.12, Galaxy 3".
  for (int i = 0; i < 2; ++i) {
    std::string mark = "{" + std::to_string(i) + "}";
    if (size_t at = text.find(mark); at != std::string::npos)
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}

void SettingView::ShowBackupPage(bool shown) {
  // Row i shows backups_[i] until the page is opened again, so ClickBackupAt can use the row
  // number as an index.
  if (shown) backups_ = SaveBackups::List();
  if (settingViewObj) settingViewObj->SetActive(!shown);
  if (languageViewObj) languageViewObj->SetActive(false);
  if (backupViewObj) backupViewObj->SetActive(shown);
  if (shown) {
    for (size_t i = 0; i < backupRows.size(); ++i) {
      Node* row = backupRows[i].Get();
      if (!row) continue;
      // With three rows and two backups the third row is hidden; backups beyond the number of rows
      // are not shown.
      bool listed = i < backups_.size();
      row->SetActive(listed);
      if (!listed) continue;
      // A backup that fails the checks is listed, dimmed, and cannot be chosen.
      bool usable = backups_[i].problem.empty();
      if (auto* button = row->GetComponent<Button>()) button->interactable = usable;
      auto set = [row](const char* child, const std::string& text) {
        if (Node* n = row->Find(child))
          if (auto* t = n->GetComponent<Text>()) t->text = text;
      };
      set("Label", SaveBackups::DateText(backups_[i].utcMillis));
      set("Detail", usable ? BackupDetailText(backups_[i])
                           : MyLanguageHelper::GetLocalizedText("SaveBackupUnusable"));
    }
    // Depends on the list alone: a list holding just unusable backups still counts as not empty.
    if (backupNoneObj) backupNoneObj->SetActive(backups_.empty());
  }
  ChangeTitleText();
}

void SettingView::OpenBackupsBtnClick() { ShowBackupPage(true); }

void SettingView::CloseBackupsBtnClick() { ShowBackupPage(false); }

void SettingView::ClickBackupAt(size_t row) {
  // Holds the rule of the dimmed rows here as well, and covers a row past the end of the list,
  // such as ClickBackup3 with two backups.
  if (row >= backups_.size() || !backups_[row].problem.empty()) return;
  // Copied, because the answer comes after this method has returned and backups_ may have been
  // read again by then.
  SaveBackups::Entry chosen = backups_[row];
  std::string question = MyLanguageHelper::GetLocalizedText("SaveBackupConfirm");
  if (size_t at = question.find("{0}"); at != std::string::npos)
    question.replace(at, 3, SaveBackups::DateText(chosen.utcMillis));
  ConfirmView::Show(nullptr, question, "SaveBackupRestore", [chosen] {
    std::string why;
    // Restores by the entry's own index, not by the row. On failure the reason is logged and the
    // scene is not loaded again.
    if (!SaveBackups::Restore(chosen.index, why)) {
      Log("SettingView: the backup of " + SaveBackups::DateText(chosen.utcMillis) +
          " is not restored: " + why);
      return;
    }
    // Every screen reads the save again: the galaxy map opens anew on the restored one.
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
  });
}

}  // namespace vel
