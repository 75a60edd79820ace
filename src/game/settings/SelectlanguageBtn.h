// One button of the language page: applies its language through the settings screen.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class SettingView;

class SelectlanguageBtn : public Component {
  VEL_COMPONENT(SelectlanguageBtn)
 public:
  int languageType = 1;  // 1..10, see SettingView::LanguageName
  Ref<SettingView> settingView;
  Ref<Button> thisButton;

  void onStart() override;
  void Click();
};

}  // namespace vel
