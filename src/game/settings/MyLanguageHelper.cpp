// Translation of terms and the display language, through the localization package.
#include "game/settings/MyLanguageHelper.h"

#include "platform/localization.h"

namespace vel {

std::string MyLanguageHelper::GetLocalizedText(const std::string& term) {
  return Localization::Translate(term);
}

bool MyLanguageHelper::SetLanguage(const std::string& languageName) {
  return Localization::SetLanguage(languageName);
}

bool MyLanguageHelper::HasLanguage(const std::string& languageName) {
  return Localization::HasLanguage(languageName);
}

std::string MyLanguageHelper::GetCurrentLanguage() { return Localization::CurrentLanguage(); }

}  // namespace vel
