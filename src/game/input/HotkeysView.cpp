// The list of the main screen's keys (see HotkeysView.h).
#include "game/input/HotkeysView.h"

#include "game/settings/IAudio.h"
#include "platform/content.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace vel {

VEL_REGISTER_COMPONENT(HotkeysView, [](auto&) {});
VEL_REGISTER_ACTIONS(HotkeysView, [](auto& a) { a.Add("Close", &HotkeysView::Close); });

void HotkeysView::Close() {
  Services::Get<IAudio>().PlayTapPointAudio();
  Destroy(GetNode());
}

}  // namespace vel
