// A language button: its click applies its language.
#include "game/settings/SelectlanguageBtn.h"

#include "game/settings/SettingView.h"
#include "platform/content.h"

namespace vel {

// Connects a language button to the settings screen: the click hands over the button's own node,
// where the selection frame is to go, and its language number.
VEL_REGISTER_COMPONENT(SelectlanguageBtn, [](auto& f) {
  f.Add("languageType", &SelectlanguageBtn::languageType);
  f.Add("settingView", &SelectlanguageBtn::settingView);
  f.Add("thisButton", &SelectlanguageBtn::thisButton);
});

void SelectlanguageBtn::onStart() {
  if (!thisButton) thisButton = GetComponent<Button>();
  Ref<SelectlanguageBtn> self(this);
  if (thisButton)
    thisButton->onClick.AddListener([self] {
      if (self) self->Click();
    });
}

void SelectlanguageBtn::Click() {
  if (settingView) settingView->SelectedLanguage(GetNode(), languageType);
}

}  // namespace vel
