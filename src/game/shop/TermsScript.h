// A terms page over the shop ("Views/Terms/..."): a scrolling text and a close button that
// destroys the page.
#pragma once

#include "platform/scene.h"

namespace vel {

class TermsScript : public Component {
  VEL_COMPONENT(TermsScript)
 public:
  void ClickCloseBtn();
};

}  // namespace vel
