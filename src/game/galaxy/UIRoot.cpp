// UIRoot: the registry and the stack are made once per scene, beside each other.
#include "game/galaxy/UIRoot.h"

#include "game/galaxy/ContextManager.h"
#include "game/galaxy/UIManager.h"
#include "platform/content.h"

namespace vel {

VEL_REGISTER_COMPONENT(UIRoot, nullptr);

void UIRoot::onCreate() {
  Node* n = GetNode();
  if (!n->GetComponent<UIManager>()) n->AddComponent<UIManager>();
  if (!n->GetComponent<ContextManager>()) n->AddComponent<ContextManager>();
}

}  // namespace vel
