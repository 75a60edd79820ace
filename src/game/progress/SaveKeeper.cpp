// The run's keeper of the save (contract in SaveKeeper.h).
#include "game/progress/SaveKeeper.h"

#include "game/progress/SaveNotices.h"
#include "platform/content.h"
#include "platform/prefs.h"

namespace vel {

VEL_REGISTER_COMPONENT(SaveKeeper, [](auto&) {});

SaveKeeper::Opener& SaveKeeper::TheOpener() {
  static Opener open = nullptr;
  return open;
}

void SaveKeeper::SetOpener(Opener open) { TheOpener() = open; }

void SaveKeeper::Ensure() {
  SaveNotices::CheckStore();
  if (!HasInstance()) Instance();
}

void SaveKeeper::onStart() { backups_ = StartRoutine(BackupEveryHour()); }

Routine SaveKeeper::BackupEveryHour() {
  for (;;) {
    co_await WaitReal(kBackupSeconds);
    Prefs().MakeBackup();
  }
}

void SaveKeeper::onFrame() {
  // Two flag reads a frame while nothing is pending.
  Opener open = TheOpener();
  if (!open || !SaveNotices::HasPending()) return;
  if (SceneManager::ActiveSceneName() == kSplashScene || !SceneManager::Find("Canvas")) return;
  open();
}

}  // namespace vel
