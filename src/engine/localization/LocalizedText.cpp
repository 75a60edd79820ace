// A text that follows the current language (see platform/localization.h).
#include "platform/content.h"
#include "platform/localization.h"
#include "platform/ui.h"

namespace vel {

// Shows the translation of term in the Text component of the same node. Activation translates at
// once and then listens for language changes, deactivation stops listening, and SetTerm refreshes
// directly.
VEL_REGISTER_COMPONENT(LocalizedText, [](auto& f) { f.Add("term", &LocalizedText::term); });

void LocalizedText::SetTerm(std::string t) {
  term = std::move(t);
  Refresh();
}

void LocalizedText::Refresh() {
  if (term.empty()) return;
  if (Text* text = GetComponent<Text>()) text->text = Localization::Translate(term);
}

void LocalizedText::onActivate() {
  Refresh();
  // A nonzero id means it is already listening, so a repeated activation adds no second listener.
  if (!listener_) listener_ = Localization::AddListener([this] { Refresh(); }, this);
}

void LocalizedText::onDeactivate() {
  Localization::RemoveListener(listener_);
  listener_ = 0;
}

}  // namespace vel
