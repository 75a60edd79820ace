// The run's shower of save notices (contract in SaveNoticeHost.h).
#include "game/progress/SaveNoticeHost.h"

#include "game/progress/SaveNotices.h"
#include "platform/content.h"

namespace vel {

VEL_REGISTER_COMPONENT(SaveNoticeHost, [](auto&) {});

SaveNoticeHost::Opener& SaveNoticeHost::TheOpener() {
  static Opener open = nullptr;
  return open;
}

void SaveNoticeHost::SetOpener(Opener open) { TheOpener() = open; }

void SaveNoticeHost::Ensure() {
  SaveNotices::CheckStore();
  if (!HasInstance()) Instance();
}

void SaveNoticeHost::onFrame() {
  // Two flag reads a frame while nothing is pending.
  Opener open = TheOpener();
  if (!open || !SaveNotices::HasPending()) return;
  if (SceneManager::ActiveSceneName() == kSplashScene || !SceneManager::Find("Canvas")) return;
  open();
}

}  // namespace vel
