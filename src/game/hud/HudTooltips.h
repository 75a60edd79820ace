// The tooltips of a screen's round buttons on the desktop. When the mouse pointer rests for
// `delay` seconds (real time) on one of the `tips` buttons, with no mouse button held and no
// touch down, a pill (the view kView, placed over the canvas) with the button's term in the
// player's language shows beside it: below a button of the top bar, towards the middle beside
// one of the side columns, above any other, always inside the screen. It goes as soon as the
// pointer leaves the button, a press or touch begins, or the button is hidden or covered by a
// pop-up, and stays away after a press until the pointer moves to another button. It never
// shows on a phone: it waits until the mouse pointer has moved at least once and never runs on
// Android, so a finger never meets it. The pill takes no presses.
#pragma once

#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

// A button and the term its tooltip shows.
struct HudTip {
  Ref<Node> button;
  std::string term;
  static void ContentFields(FieldList<HudTip>& f) {
    f.Add("button", &HudTip::button);
    f.Add("term", &HudTip::term);
  }
};

class HudTooltips : public Component {
  VEL_COMPONENT(HudTooltips)
 public:
  static constexpr const char* kView = "Views/Main/HoverTipView";

  Ref<Node> canvas;  // the pill is placed over it, anchored at its bottom-left corner
  std::vector<HudTip> tips;
  float delay = 0.35f;

  // Where the pill goes for a button at `button` (screen pixels) on a screen `screen` pixels
  // large, the pill being `size` pixels: its bottom-left corner in screen pixels.
  static Vector2 PlaceFor(const Rect& button, Vector2 size, Vector2 screen);
  // The pill's width in canvas units for `text` at `fontSize`: the label's estimated advance
  // (CJK and Hangul a full em, other letters a little over half of one) plus the padding.
  static float WidthFor(const std::string& text, int fontSize);

  // The term shown now, or "" while the pill is hidden.
  const std::string& ShownTerm() const { return shownTerm_; }
  // The pill, once made (null before the first tip or without its view).
  Node* Pill() const { return pill_.Get(); }

  void onStart() override;
  void onFrame() override;

 private:
  // The tip of the button a press at the point would go to, or null.
  const HudTip* TipAt(Vector2 screenPoint) const;
  void Hide();
  void Show(const HudTip& tip);

  bool mouseSeen_ = false;
  bool blocked_ = false;
  Vector2 firstMouse_{}, lastMouse_{};
  const HudTip* hovered_ = nullptr;
  float hoverSince_ = 0;
  std::string shownTerm_;
  Ref<Node> pill_;
  bool pillMissing_ = false;
};

}  // namespace vel
