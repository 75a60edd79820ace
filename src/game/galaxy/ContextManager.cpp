// ContextManager: the four notifications in the order the stack's contract gives.
#include "game/galaxy/ContextManager.h"

#include "game/galaxy/UIManager.h"
#include "platform/content.h"
#include "platform/log.h"

namespace vel {

// Turns pushes and pops into calls on the screens. The stack owns the entries but not the screens:
// each notification looks its screen up in UIManager by the entry's type. Where that lookup gives
// null, the entry still takes or leaves its place and just the call is skipped.
VEL_REGISTER_COMPONENT(ContextManager, [](auto& f) {
  f.Add("pushGalaxyViewOnStart", &ContextManager::pushGalaxyViewOnStart);
});

namespace {
BaseView* ViewOf(const BaseContext& context) {
  UIManager* registry = UIManager::GetInstance();
  return registry ? registry->GetSingleView(context.ViewType) : nullptr;
}
}  // namespace

ContextManager* ContextManager::GetInstance() {
  if (auto* live = SceneManager::FindObjectOfType<ContextManager>()) return live;
  static bool logged = false;
  if (!logged) Log("ContextManager: the scene has no view stack (UIRoot on its canvas makes one)");
  logged = true;
  return nullptr;
}

void ContextManager::onStart() {
  // An entry pushed before start keeps its place at the bottom, and the map is then not added.
  if (pushGalaxyViewOnStart && stack_.empty()) Push(std::make_unique<GalaxyViewContext>());
}

void ContextManager::Push(std::unique_ptr<BaseContext> context) {
  if (!context) return;
  if (!stack_.empty())
    if (BaseView* top = ViewOf(*stack_.back())) top->OnPause(*stack_.back());
  stack_.push_back(std::move(context));
  BaseContext& entry = *stack_.back();
  if (BaseView* view = ViewOf(entry)) view->OnEnter(entry);
}

void ContextManager::Pop() {
  if (stack_.empty()) return;
  // The entry stays alive until its screen has been told.
  std::unique_ptr<BaseContext> top = std::move(stack_.back());
  // The entry leaves the stack before OnExit runs, so Peek and Count already show the stack
  // without it.
  stack_.pop_back();
  if (BaseView* view = ViewOf(*top)) view->OnExit(*top);
  if (!stack_.empty())
    if (BaseView* under = ViewOf(*stack_.back())) under->OnResume(*stack_.back());
}

}  // namespace vel
