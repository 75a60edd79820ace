// Term tables, current language and listeners of one running game (contract in
// platform/localization.h).
#include "engine/localization/LocalizationManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/EngineParts.h"
#include "engine/ui/UiSystem.h"
#include "platform/localization.h"
#include "platform/log.h"

namespace vel {

namespace {
// Keeps one game's language state consistent between the stored preference, the UI direction and
// the listeners. Construction loads the tables and settles the starting language; later changes go
// through SetCurrent, which stores the choice, switches, turns the layout and then notifies.
// Listeners carry a weak token of their owner, and Notify drops those whose owner has gone.
int IndexOf(const std::string& name) {
  const auto& names = TermTable::LanguageNames();
  for (int i = 0; i < TermTable::kLanguageCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

// Listener ids are unique across games, so an id from a game that has ended removes nothing.
int NextListenerId() {
  static int next = 0;
  return ++next;
}
}  // namespace

LocalizationManager::LocalizationManager(Engine& engine) : engine_(engine) {
  Load();
  int lang =
      IndexOf(Localization::FindLanguage(engine.Prefs().GetString(Localization::LANGUAGE_KEY)));
  // The device's language is used but not stored, so without a stored choice the game follows the
  // device again at the next start.
  if (lang < 0) lang = IndexOf(Localization::FindLanguage(engine.GetDevice().SystemLanguage()));
  current_ = lang < 0 ? 0 : lang;
  // Needed here because SetCurrent returns early when asked for the language already current.
  ApplyDirection();
}

void LocalizationManager::ApplyDirection() {
  UiSystem::Of(engine_).SetRightToLeft(
      Localization::IsRightToLeft(TermTable::LanguageNames()[static_cast<size_t>(current_)]));
}

LocalizationManager* LocalizationManager::Get() {
  Engine* e = Engine::Current();
  return e ? &EngineParts::Of<LocalizationManager>(*e) : nullptr;
}

void LocalizationManager::Load() {
  // The first definition of a term wins, so rows left from an earlier load would block the new
  // ones.
  table_.Clear();
  // Lets a term that is still missing after a reload be logged again.
  reported_.clear();
  std::string folder = engine_.AssetsDir() + "/Localization";
  std::error_code ec;
  // With the error code, a failed check counts as no folder instead of throwing.
  if (!std::filesystem::is_directory(folder, ec)) {
    Log("Localization: no term tables at " + folder +
        " (Localization/*.tsv); every term shows as itself");
    return;
  }
  std::vector<std::string> problems;
  table_.AddFolder(folder, "Localization", problems);
  for (const std::string& p : problems) Log("Localization: " + p);
}

void LocalizationManager::SetCurrent(int language) {
  if (language < 0 || language >= TermTable::kLanguageCount) return;
  const std::string& name = TermTable::LanguageNames()[static_cast<size_t>(language)];
  // Stored before the early return below, so picking the language that came from the device still
  // records it as a choice.
  if (engine_.Prefs().GetString(Localization::LANGUAGE_KEY) != name)
    engine_.Prefs().SetString(Localization::LANGUAGE_KEY, name);
  if (language == current_) return;
  current_ = language;
  // Runs before Notify so that listeners already see the new direction.
  ApplyDirection();
  Notify();
}

void LocalizationManager::ReportMissing(std::string_view term) {
  if (reported_.find(term) != reported_.end()) return;
  reported_.emplace(term);
  Log("Localization: no term '" + std::string(term) +
      "' in the term tables (Localization/*.tsv); the term itself is shown");
}

int LocalizationManager::AddListener(std::function<void()> f, const Object* owner) {
  int id = NextListenerId();
  // The owned flag is needed because a listener without an owner has an empty token, which also
  // reads as expired.
  listeners_.push_back(
      {id, std::move(f), owner ? owner->LifeToken() : std::weak_ptr<char>(), owner != nullptr});
  return id;
}

void LocalizationManager::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// Listeners may add or remove listeners (themselves included); those added now hear the next
// change.
void LocalizationManager::Notify() {
  std::erase_if(listeners_, [](const Listener& l) { return l.owned && l.life.expired(); });
  // The ids are copied because a callback may change the vector. With ids 1, 2 and 3, if 1 removes
  // 2 and adds 4, then 2 is skipped, 3 runs and 4 waits.
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (auto& l : listeners_) ids.push_back(l.id);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const Listener& l) { return l.id == id; });
    // Checked again because an earlier callback in this round may have ended the owner's life.
    if (it == listeners_.end() || (it->owned && it->life.expired()) || !it->f) continue;
    // A copy is called, since the callback may remove its own entry or make the vector reallocate
    // while it runs.
    auto f = it->f;
    f();
  }
}

}  // namespace vel
