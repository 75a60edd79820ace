// Destroys its node on request.
#include "game/generators/DestroyOnDeactivate.h"

namespace vel {

void DestroyOnDeactivate::OnDeactivate() {
  Node* node = GetNode();
  if (node && !node->IsDestroyed() && !IsDestroyed()) Destroy(node);
}

VEL_REGISTER_COMPONENT(DestroyOnDeactivate, [](auto&) {});

}  // namespace vel
