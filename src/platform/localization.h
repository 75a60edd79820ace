// The localization package: every player-facing text is a term looked up in the current
// language. Term tables are tab-separated files under assets/Localization/ (all *.tsv files,
// merged): a header row "Term" followed by language columns named exactly as Languages() lists
// them, then one row per term; "\n" in a cell is a line break. An empty cell falls back to the
// English text, then to the term itself; an unknown term shows as itself (logged once).
//
// The current language is kept in the preference store under LANGUAGE_KEY, so a choice made in
// the settings still stands at the next launch; with nothing stored it follows the device's
// system language, else English. Listeners hear every change so visible texts can refresh; the
// UI's direction (right to left in Arabic) is set before they are told.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace vel {

class Localization {
 public:
  // Preference key of the current language (a language name).
  static constexpr const char* LANGUAGE_KEY = "LOCALIZATION_LANGUAGE";

  // The languages, in column order: "English", "Chinese(Simplified)", "Chinese(Traditional)",
  // "Russian", "French", "German", "Spanish", "Arabic", "Japanese", "Korean", "Portuguese".
  static const std::vector<std::string>& Languages();

  // The term in the current language (or the given one).
  static std::string Translate(std::string_view term);
  static std::string Translate(std::string_view term, std::string_view language);
  static bool HasTerm(std::string_view term);

  static std::string CurrentLanguage();
  // Whether a language (by name, matched as FindLanguage does) is written right to left:
  // Arabic. While the current language is, the UI lays out mirrored (UI::IsRightToLeft).
  static bool IsRightToLeft(std::string_view language);
  // The language a name stands for: an exact name first, then one that differs only in case,
  // spaces or brackets ("ChineseSimplified"), then, with ignoreRegion, the first language of the
  // same base name ("English(US)" -> "English", "Chinese" -> "Chinese(Simplified)"). Empty when
  // none matches.
  static std::string FindLanguage(std::string_view name, bool ignoreRegion = true);
  static bool HasLanguage(std::string_view name, bool ignoreRegion = true) {
    return !FindLanguage(name, ignoreRegion).empty();
  }
  // Makes the matching language current (stored, listeners told when it changes). Returns false
  // and changes nothing when no language matches.
  static bool SetLanguage(std::string_view name);

  // Called after every change of the current language. With an owner, the listener is dropped
  // when the owner is destroyed. Returns an id for RemoveListener.
  static int AddListener(std::function<void()> onChange, const Object* owner = nullptr);
  static void RemoveListener(int id);

  // Reads the term tables again (content changed on disk); listeners are told.
  static void Reload();
};

// Shows `term` in the current language on the Text of its node, and again after every change
// of language while active. Content: {"type": "LocalizedText", "term": "Settings"}.
class LocalizedText : public Component {
  VEL_COMPONENT(LocalizedText)
 public:
  std::string term;

  void SetTerm(std::string t);
  // Writes the translation into the node's Text now.
  void Refresh();

  LocalizedText() = default;
  LocalizedText(const LocalizedText& o) : Component(o), term(o.term) {}
  void onActivate() override;
  void onDeactivate() override;

 private:
  int listener_ = 0;
};

}  // namespace vel
