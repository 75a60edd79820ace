// AnimateView: the standard enter and exit of an animated screen.
#include "game/galaxy/AnimateView.h"

namespace vel {

void AnimateView::OnEnter(BaseContext&) {
  if (GetNode()) GetNode()->SetActive(true);
  SetTrigger("OnEnter");
}

void AnimateView::OnExit(BaseContext&) { SetTrigger("OnExit"); }

void AnimateView::SetTrigger(const char* trigger) {
  if (auto* animator = GetComponent<Animator>()) animator->SetTrigger(trigger);
}

}  // namespace vel
