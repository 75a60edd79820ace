// UIManager: one screen object per type, made on first request.
#include "game/galaxy/UIManager.h"

#include "platform/content.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {

// Hands out one screen node per template path, made on the first request and kept in views_;
// GetSingleView goes through GetSingleUI, so asking for a component can create the screen too.
VEL_REGISTER_COMPONENT(UIManager, [](auto& f) { f.Add("canvas", &UIManager::canvas); });

UIManager* UIManager::GetInstance() {
  if (auto* live = SceneManager::FindObjectOfType<UIManager>()) return live;
  static bool logged = false;
  if (!logged) Log("UIManager: the scene has no view registry (UIRoot on its canvas makes one)");
  logged = true;
  return nullptr;
}

Node* UIManager::GetSingleUI(const UIType& type) {
  auto it = views_.find(type.Path);
  if (it != views_.end()) {
    if (Node* live = it->second.Get()) return live;
    // The node is gone but its key remains; emplace below does not replace an existing key, so the
    // entry must go first.
    views_.erase(it);
  }
  Node* parent = canvas ? canvas.Get() : GetNode();
  Node* made = Resources::Instantiate(type.Path, parent);
  if (!made) {
    Log("UIManager: no screen template at '" + type.Path + "'; the screen is not shown");
    return nullptr;
  }
  made->name = type.Name;
  views_.emplace(type.Path, Ref<Node>(made));
  return made;
}

BaseView* UIManager::GetSingleView(const UIType& type) {
  Node* n = GetSingleUI(type);
  return n ? n->GetComponent<BaseView>() : nullptr;
}

}  // namespace vel
