// Content registration and the live list of turning groups (see TurningGroup in platform/ui.h).
#include "engine/physics/LiveList.h"
#include "platform/content.h"
#include "platform/ui.h"

namespace vel {

VEL_REGISTER_COMPONENT(TurningGroup, nullptr);

void TurningGroup::onActivate() {
  if (auto* list = LiveList<TurningGroup>::Current()) list->Add(this);
}

void TurningGroup::onDeactivate() {
  if (auto* list = LiveList<TurningGroup>::Current()) list->Remove(this);
}

}  // namespace vel
