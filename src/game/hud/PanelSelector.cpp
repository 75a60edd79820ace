// The upgrade list's x1 / x10 / Max buttons.
#include "game/hud/PanelSelector.h"

#include <algorithm>

#include "game/settings/IHaptics.h"
#include "platform/services.h"
#include "platform/tools.h"

namespace vel {

namespace {
// Maps a button index to a purchase amount and a haptic strength through two parallel tables, so
// entry i of each must describe the same button. Select recolours the three buttons, vibrates and
// returns the index it used.
constexpr int kNums[3] = {1, 10, 100};
constexpr ImpactFeedback kFeel[3] = {ImpactFeedback::Light, ImpactFeedback::Medium,
                                     ImpactFeedback::Heavy};
}  // namespace

int PanelSelector::PanelNumber(int index) { return kNums[std::clamp(index, 0, 2)]; }

int PanelSelector::Select(Button* x1, Button* x10, Button* xMax, int index) {
  static const Color kUnselected = ColorTools::HexToRGBAColor("FFFFFF88");
  // Clamping first keeps the table lookup below in range: 5 becomes 2, -1 becomes 0.
  index = std::clamp(index, 0, 2);
  Button* buttons[3] = {x1, x10, xMax};
  for (int i = 0; i < 3; ++i) {
    if (!buttons[i]) continue;
    Color c = i == index ? Color::White() : kUnselected;
    if (auto* img = buttons[i]->GetComponent<Image>()) img->color = c;
    // Only direct children are searched for labels; deeper text keeps its colour.
    if (Node* n = buttons[i]->GetNode())
      for (int k = 0; k < n->ChildCount(); ++k)
        if (auto* label = n->Child(k)->GetComponent<Text>()) label->color = c;
  }
  Services::Get<IHaptics>().Vibrate(kFeel[index]);
  return index;
}

}  // namespace vel
