// The staged reveal of a terms page (see TermsScript2.h).
#include "game/shop/TermsScript2.h"

#include "platform/content.h"

namespace vel {

// Hides the two linked text nodes at the start, then one routine shows them in turn; a missing
// node is skipped.
VEL_REGISTER_COMPONENT(TermsScript2, [](auto& f) {
  f.Add("text2", &TermsScript2::text2);
  f.Add("text3", &TermsScript2::text3);
});

void TermsScript2::onStart() {
  if (Node* n = text2.Get()) n->SetActive(false);
  if (Node* n = text3.Get()) n->SetActive(false);
  StartRoutine(Reveal());
}

Routine TermsScript2::Reveal() {
  co_await Wait(kSecondDelay);
  if (Node* n = text2.Get()) n->SetActive(true);
  // Only the remaining 1.0 - 0.5 = 0.5 s, since the first wait has already passed.
  co_await Wait(kThirdDelay - kSecondDelay);
  if (Node* n = text3.Get()) n->SetActive(true);
}

}  // namespace vel
