// A terms page's close button (see TermsScript.h).
#include "game/shop/TermsScript.h"

#include "platform/content.h"
#include "platform/ui.h"

namespace vel {

VEL_REGISTER_COMPONENT(TermsScript, [](auto&) {});
VEL_REGISTER_ACTIONS(TermsScript,
                     [](auto& a) { a.Add("ClickCloseBtn", &TermsScript::ClickCloseBtn); });

void TermsScript::ClickCloseBtn() { Destroy(GetNode()); }

}  // namespace vel
