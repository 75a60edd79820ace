// The state behind Localization: the merged term tables, the current language and the change
// listeners of one running game, on a node that survives scene changes. Made on first use; the
// tables are read then from the game's assets folder.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/localization/TermTable.h"
#include "platform/scene.h"

namespace vel {

class LocalizationManager : public Component {
  VEL_COMPONENT(LocalizationManager)
 public:
  // The manager of the running game, made (and its tables read) on first use; null with no
  // running engine.
  static LocalizationManager* Get();
  static LocalizationManager* Existing() { return instance_.Get(); }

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

  void onTeardown() override { listeners_.clear(); }

 private:
  struct Listener {
    int id;
    std::function<void()> f;
    std::weak_ptr<char> life;
    bool owned;
  };
  inline static Ref<LocalizationManager> instance_;
  TermTable table_;
  int current_ = 0;
  std::vector<Listener> listeners_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace vel
