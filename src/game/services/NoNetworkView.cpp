// The no-network notice's fades (see NoNetworkView.h).
#include "game/services/NoNetworkView.h"

#include "platform/content.h"
#include "platform/tools.h"
#include "platform/tween.h"

namespace vel {

// Starts all of the notice's fades at once when the component starts: each part gets a fade in and
// a delayed fade out. The end of the backdrop's second tween calls Close, which hides and destroys
// the node.
VEL_REGISTER_COMPONENT(NoNetworkView, [](auto& f) {
  f.Add("bgImage", &NoNetworkView::bgImage);
  f.Add("tipText", &NoNetworkView::tipText);
  f.Add("panelImage", &NoNetworkView::panelImage);
});

void NoNetworkView::onStart() {
  const Color clearText = ColorTools::HexToRGBAColor("FFFFFF00");
  if (Text* tip = tipText.Get()) {
    tip->color = clearText;
    Tween::Tint(tip, ColorTools::HexToRGBAColor("FFFFFFFF"), 1.2f);
    Tween::Tint(tip, clearText, 1.2f).SetDelay(1.2f + 1.8f);
  }
  if (Image* panel = panelImage.Get()) {
    // The panel's own alpha is saved before it is cleared, so the fade returns to that value and
    // not to full opacity.
    Color shown = panel->color;
    panel->color.a = 0;
    Tween::Fade(panel, shown.a, 1.2f);
    Tween::Fade(panel, 0.0f, 1.2f).SetDelay(1.2f + 1.8f);
  }
  if (Image* bg = bgImage.Get()) {
    bg->color = ColorTools::HexToRGBAColor("00000000");
    Tween::Tint(bg, ColorTools::HexToRGBAColor("00000080"), 1.2f);
    // The callback holds a Ref and not `this`, so it does nothing when the notice is destroyed
    // before the tween ends.
    Ref<NoNetworkView> self(this);
    Tween::Tint(bg, ColorTools::HexToRGBAColor("00000000"), 1.2f)
        .SetDelay(1.2f + 2.0f)
        .OnComplete([self] {
          if (NoNetworkView* view = self.Get()) view->Close();
        });
  } else {
    // Without a backdrop no tween would ever call Close, so the notice closes at once.
    Close();
  }
}

void NoNetworkView::Close() {
  GetNode()->SetActive(false);
  Destroy(GetNode());
}

}  // namespace vel
