/*
 * Registers PopupProbe's references as named fields and its methods as named actions, so both can
 * be reached by those strings.
 */
#include "support/UiTestSupport.h"

namespace vel::test {

VEL_REGISTER_COMPONENT(PopupProbe, [](auto& f) {
  f.Add("closeBtn", &PopupProbe::closeBtn);
  f.Add("title", &PopupProbe::title);
  f.Add("panel", &PopupProbe::panel);
});

VEL_REGISTER_ACTIONS(PopupProbe, [](auto& a) {
  a.Add("Add", &PopupProbe::Add);
  a.Add("Close", &PopupProbe::Close);
  a.Add("Say", &PopupProbe::Say);
});

}  // namespace vel::test
