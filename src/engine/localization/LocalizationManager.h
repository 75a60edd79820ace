// The state behind Localization: the merged term tables, the current language and the change
// listeners of one running game (an engine part, made on first use and destroyed with the
// engine). The tables are read when it is made, from the game's assets folder.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/localization/TermTable.h"
#include "platform/scene.h"

namespace vel {

class Engine;

class LocalizationManager {
 public:
  // Reads the tables and picks the language: the stored choice, else the device's, else English.
  explicit LocalizationManager(Engine& engine);
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  // The manager of the running game, made on first use; null with no running engine.
  static LocalizationManager* Get();

  // Reads every term table again, logging each problem.
  void Load();
  const TermTable& Table() const { return table_; }
  int Current() const { return current_; }
  // Makes a language current; stores it and tells the listeners when it changed.
  void SetCurrent(int language);
  // Logs a missing term once.
  void ReportMissing(std::string_view term);

  int AddListener(std::function<void()> f, const Object* owner);
  void RemoveListener(int id);
  void Notify();

 private:
  // Lays the UI out right to left exactly while the current language is written so.
  void ApplyDirection();
  struct Listener {
    int id;
    std::function<void()> f;
    std::weak_ptr<char> life;
    bool owned;
  };
  Engine& engine_;
  TermTable table_;
  int current_ = 0;
  std::vector<Listener> listeners_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace vel
