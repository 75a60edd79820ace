// The "More games" screen (see CrossShareView.h).
#include "game/crossshare/CrossShareView.h"

#include "game/crossshare/MyCrossShare.h"
#include "game/galaxy/ContextManager.h"
#include "platform/content.h"

namespace vel {

// Ties the panel on its node to the life of the screen: entering or pressing next asks the panel
// for its next title, and leaving hides it. The panel is optional and is looked up at each use.
VEL_REGISTER_COMPONENT(CrossShareView, [](auto&) {});

VEL_REGISTER_ACTIONS(CrossShareView, [](auto& a) {
  a.Add("ClickNext", &CrossShareView::ClickNext).Add("ClickClose", &CrossShareView::ClickClose);
});

void CrossShareView::OnEnter(BaseContext& context) {
  AnimateView::OnEnter(context);
  if (MyCrossShare* panel = GetComponent<MyCrossShare>()) panel->InitShareItems();
}

void CrossShareView::OnExit(BaseContext& context) {
  AnimateView::OnExit(context);
  if (MyCrossShare* panel = GetComponent<MyCrossShare>()) panel->HideAll();
  if (GetNode()) GetNode()->SetActive(false);
}

void CrossShareView::ClickNext() {
  if (MyCrossShare* panel = GetComponent<MyCrossShare>()) panel->InitShareItems();
}

void CrossShareView::ClickClose() {
  // Hiding is left to OnExit, which also serves other ways off the stack.
  if (ContextManager* stack = ContextManager::GetInstance()) stack->Pop();
}

}  // namespace vel
