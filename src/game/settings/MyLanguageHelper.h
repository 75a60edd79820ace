// The one place the game asks for the translation of a term, and sets or reads the display
// language by its name ("English", "Chinese(Simplified)", ... as the settings list them).
#pragma once

#include <string>

namespace vel {

class MyLanguageHelper {
 public:
  // The term in the current language; an unknown term comes back as itself.
  static std::string GetLocalizedText(const std::string& term);
  // Makes the named language current when the localization package knows it (the region part
  // may be ignored in matching); otherwise nothing changes and the answer is false.
  static bool SetLanguage(const std::string& languageName);
  static bool HasLanguage(const std::string& languageName);
  static std::string GetCurrentLanguage();
};

}  // namespace vel
