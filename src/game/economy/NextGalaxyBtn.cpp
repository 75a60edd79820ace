// The stand-alone next-galaxy button.
#include "game/economy/NextGalaxyBtn.h"

#include "game/economy/NextGalaxyItem.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"

namespace vel {

// Labels the button at start and hands a click to NextGalaxyItem::MoveToNextGalaxy, passing true
// so that a wallet rescale is logged; the button is disabled only once the move is accepted, so
// after a refusal it stays clickable.
VEL_REGISTER_COMPONENT(NextGalaxyBtn, [](auto& f) {
  f.Add("nextBtn", &NextGalaxyBtn::nextBtn);
  f.Add("nextText", &NextGalaxyBtn::nextText);
});
VEL_REGISTER_ACTIONS(NextGalaxyBtn, [](auto& a) { a.Add("ClickNext", &NextGalaxyBtn::ClickNext); });

void NextGalaxyBtn::onStart() {
  if (nextText) nextText->text = MyLanguageHelper::GetLocalizedText("NextGalaxy");
}

void NextGalaxyBtn::ClickNext() {
  if (NextGalaxyItem::MoveToNextGalaxy(true) && nextBtn) nextBtn->interactable = false;
}

}  // namespace vel
