// Opens the cross-promotion screen (see CrossShareOpener.h).
#include "game/crossshare/CrossShareOpener.h"

#include "game/crossshare/CrossShareView.h"
#include "game/galaxy/ContextManager.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {

// Pushes the screen's context on the view stack after checking that the stack exists, the screen
// is not already showing and its template is there.
VEL_REGISTER_COMPONENT(CrossShareOpener, [](auto&) {});

VEL_REGISTER_ACTIONS(CrossShareOpener,
                     [](auto& a) { a.Add("OpenCrossShare", &CrossShareOpener::OpenCrossShare); });

void CrossShareOpener::OpenCrossShare() {
  ContextManager* stack = ContextManager::GetInstance();
  if (!stack) return;
  // CrossShareView::OnExit leaves its node inactive, so a screen that was closed does not block a
  // new opening.
  if (Node* open = SceneManager::Find("CrossShareView"); open && open->ActiveSelf()) return;
  if (!Resources::Exists(CrossShareView::kPath, AssetKind::Template)) {
    Log(std::string("CrossShareOpener: no screen at '") + CrossShareView::kPath + "'");
    return;
  }
  stack->Push(std::make_unique<CrossShareViewContext>());
}

}  // namespace vel
