// The settings screen of the galaxy map ("Views/Home/SettingView", on the view stack): the music
// and sound switch, the vibration switch, restore purchases, and a language page whose ten
// buttons (each labelled in its own language) switch every text of the game at once. The chosen
// button is stored under "PREF_LANGUAGE_INDEX"; until the player chooses, the button of the
// language in use is framed and nothing is stored.
#pragma once

#include <string>
#include <vector>

#include "game/galaxy/AnimateView.h"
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
  Ref<Node> settingViewObj, languageViewObj;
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
  void SelectedLanguage(Node* parent, int type);
  void SetLanguage(const std::string& langName);
  void ChangeTitleText();

 private:
  void FrameButton(int type);
  void ShowLanguagePage(bool shown);
};

}  // namespace vel
