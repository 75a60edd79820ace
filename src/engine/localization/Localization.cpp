// The static face of the localization package over the running game's LocalizationManager.
#include "platform/localization.h"

#include <algorithm>
#include <cctype>

#include "engine/localization/LocalizationManager.h"

namespace vel {

namespace {
// Turns loosely written language names into table columns and forwards the rest of the work to the
// running game's manager, which is fetched again on every call. Names pass through FindLanguage to
// the table's exact spelling, then through Index to a column number. Name lookups work without a
// game; with none running, translation returns the term itself and the other calls fall back to
// false, 0, the first language or no effect.
std::string Lower(std::string_view s, bool dropMarks) {
  std::string out;
  for (char c : s) {
    if (dropMarks && (c == ' ' || c == '(' || c == ')' || c == '_' || c == '-')) continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// "Chinese(Simplified)" -> "chinese", "English (US)" -> "english".
std::string Base(std::string_view s) {
  // Without a parenthesis the cut is npos and the whole name is kept. "English (US)" is cut at 8,
  // and the loop below drops the space left behind.
  size_t cut = s.find('(');
  std::string_view b = s.substr(0, cut);
  while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
  return Lower(b, false);
}

int Index(std::string_view name) {
  const auto& names = TermTable::LanguageNames();
  for (int i = 0; i < TermTable::kLanguageCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}
}  // namespace

const std::vector<std::string>& Localization::Languages() {
  static const std::vector<std::string> list(TermTable::LanguageNames().begin(),
                                             TermTable::LanguageNames().end());
  return list;
}

// The passes run from strict to loose, so an exact spelling beats a near one.
std::string Localization::FindLanguage(std::string_view name, bool ignoreRegion) {
  if (name.empty()) return {};
  const auto& names = TermTable::LanguageNames();
  for (const auto& n : names)
    if (n == name) return n;
  // Case and marks are ignored here: "chinese_simplified" and "Chinese(Simplified)" both become
  // "chinesesimplified".
  std::string loose = Lower(name, true);
  for (const auto& n : names)
    if (Lower(n, true) == loose) return n;
  if (ignoreRegion) {
    std::string base = Base(name);
    // When several names share a base, the first in table order is returned.
    for (const auto& n : names)
      if (Base(n) == base) return n;
  }
  return {};
}

std::string Localization::Translate(std::string_view term) {
  LocalizationManager* m = LocalizationManager::Get();
  if (!m) return std::string(term);
  if (const std::string* text = m->Table().Find(term, m->Current())) return *text;
  // Find also returns null for a term that has a row but no text, so Has keeps such a term from
  // being reported as missing.
  if (!m->Table().Has(term)) m->ReportMissing(term);
  return std::string(term);
}

std::string Localization::Translate(std::string_view term, std::string_view language) {
  LocalizationManager* m = LocalizationManager::Get();
  if (!m) return std::string(term);
  int lang = Index(FindLanguage(language));
  // An unrecognised language falls back to the current one.
  if (const std::string* text = m->Table().Find(term, lang < 0 ? m->Current() : lang)) return *text;
  return std::string(term);
}

bool Localization::HasTerm(std::string_view term) {
  LocalizationManager* m = LocalizationManager::Get();
  return m && m->Table().Has(term);
}

std::string Localization::CurrentLanguage() {
  LocalizationManager* m = LocalizationManager::Get();
  return TermTable::LanguageNames()[static_cast<size_t>(m ? m->Current() : 0)];
}

bool Localization::IsRightToLeft(std::string_view language) {
  return FindLanguage(language) == "Arabic";
}

bool Localization::SetLanguage(std::string_view name) {
  int lang = Index(FindLanguage(name));
  LocalizationManager* m = LocalizationManager::Get();
  if (lang < 0 || !m) return false;
  m->SetCurrent(lang);
  return true;
}

int Localization::AddListener(std::function<void()> onChange, const Object* owner) {
  LocalizationManager* m = LocalizationManager::Get();
  // 0 means nothing was registered; the manager's ids start at 1.
  return m && onChange ? m->AddListener(std::move(onChange), owner) : 0;
}

void Localization::RemoveListener(int id) {
  if (LocalizationManager* m = LocalizationManager::Get()) m->RemoveListener(id);
}

void Localization::Reload() {
  if (LocalizationManager* m = LocalizationManager::Get()) {
    m->Load();
    // Load leaves the language unchanged and tells nobody, so listeners need this call to pick up
    // new texts.
    m->Notify();
  }
}

}  // namespace vel
