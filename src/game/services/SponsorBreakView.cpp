// The sponsor break's countdown and close button (see SponsorBreakView.h).
#include "game/services/SponsorBreakView.h"

#include <cmath>
#include <string>

#include "game/services/DesktopAds.h"
#include "platform/content.h"
#include "platform/localization.h"
#include "platform/resources.h"

namespace vel {

// Runs one break as a countdown held in left_, which the texts, the ring and the result are all
// derived from. Open places the view and fills its fields, onFrame lowers left_ to zero, and
// Refresh redraws after each change. ClickClose turns the state into a watched flag, and Finish
// reports it through onDone and lets done_ block a second report. The caller sets onDone on the
// view that Open returns.
VEL_REGISTER_COMPONENT(SponsorBreakView, [](auto& f) {
  f.Add("countdownText", &SponsorBreakView::countdownText);
  f.Add("statusText", &SponsorBreakView::statusText);
  f.Add("countdownRing", &SponsorBreakView::countdownRing);
  f.Add("closeLabel", &SponsorBreakView::closeLabel);
  f.Add("badgeLabel", &SponsorBreakView::badgeLabel);
  f.Add("rewarded", &SponsorBreakView::rewarded);
  f.Add("seconds", &SponsorBreakView::seconds);
});

VEL_REGISTER_ACTIONS(SponsorBreakView,
                     [](auto& a) { a.Add("ClickClose", &SponsorBreakView::ClickClose); });

SponsorBreakView* SponsorBreakView::Open(bool rewarded, float seconds) {
  Node* node = Resources::Instantiate(DesktopAds::kView);
  SponsorBreakView* view = node ? node->GetComponent<SponsorBreakView>() : nullptr;
  if (!view) {
    // A template without this component would leave a node on screen that nothing closes, so it is
    // destroyed.
    if (node) Destroy(node);
    return nullptr;
  }
  view->rewarded = rewarded;
  view->seconds = seconds;
  view->left_ = seconds;
  view->Refresh();
  return view;
}

void SponsorBreakView::onStart() {
  // Restarts the count from the field, so a view placed without Open also runs its own seconds and
  // not the default of left_.
  left_ = seconds;
  Refresh();
}

void SponsorBreakView::onFrame() {
  if (done_ || left_ <= 0) return;
  // Real time: a break lasts its seconds whatever the game's time scale.
  left_ -= Time::UnscaledDeltaTime();
  // Clamped so that neither the ring's fill nor the number in the status line goes below zero.
  if (left_ <= 0) left_ = 0;
  Refresh();
}

void SponsorBreakView::Refresh() {
  // Rounded up: 4.2 s left shows 5, and 1 stays until the count reaches zero, when the mark
  // replaces it.
  if (Text* t = countdownText.Get())
    t->text = left_ > 0 ? std::to_string(static_cast<int>(std::ceil(left_))) : "\ue876";
  // A length of zero gives an empty ring in place of a division by zero.
  if (Image* ring = countdownRing.Get()) ring->fillAmount = seconds > 0 ? left_ / seconds : 0;
  if (Text* t = statusText.Get()) {
    std::string term = !rewarded   ? "SponsorBreak_Thanks"
                       : left_ > 0 ? "SponsorBreak_RewardIn"
                                   : "SponsorBreak_Earned";
    std::string line = Localization::Translate(term);
    // A translation without the placeholder is shown as it is; only the first placeholder is
    // filled.
    if (size_t at = line.find("{0}"); at != std::string::npos)
      line.replace(at, 3, std::to_string(static_cast<int>(std::ceil(left_))));
    t->text = line;
  }
  // The star goes in the label's own line so the pair stays centred whatever the text's width.
  if (Text* t = badgeLabel.Get())
    t->text = "<color=#FFC940><icon=star></color> " + Localization::Translate("SponsorBreak_Label");
  if (Text* t = closeLabel.Get())
    t->text =
        Localization::Translate(rewarded && left_ > 0 ? "SponsorBreak_Skip" : "SponsorBreak_Close");
}

void SponsorBreakView::ClickClose() { Finish(!rewarded || Earned()); }

void SponsorBreakView::Finish(bool watched) {
  if (done_) return;
  done_ = true;
  // done_ is already set, so a call back into Finish returns at once. The callback is moved to a
  // local so that it does not depend on the view being destroyed.
  std::function<void(bool)> done = std::move(onDone);
  Destroy(GetNode());
  if (done) done(watched);
}

}  // namespace vel
