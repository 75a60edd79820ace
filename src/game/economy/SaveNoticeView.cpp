// The save notice: its text from the pending notices, and its close button.
#include "game/economy/SaveNoticeView.h"

#include "game/progress/SaveKeeper.h"
#include "game/progress/SaveNotices.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

VEL_REGISTER_COMPONENT(SaveNoticeView, [](auto& f) {
  f.Add("panelView", &SaveNoticeView::panelView);
  f.Add("titleText", &SaveNoticeView::titleText);
  f.Add("bodyText", &SaveNoticeView::bodyText);
});

// The run's notice host opens this view in any scene with a "Canvas".
const bool kSaveNoticeViewIsTheOpener =
    (SaveKeeper::SetOpener([] { SaveNoticeView::ShowPending(nullptr); }), true);

VEL_REGISTER_ACTIONS(SaveNoticeView,
                     [](auto& a) { a.Add("ClickCloseBtn", &SaveNoticeView::ClickCloseBtn); });

// Joins the notices in the order they are taken, with a blank line between paragraphs; no notices
// gives an empty string, which ShowPending treats as nothing to show.
std::string SaveNoticeView::PendingText() {
  std::string text;
  for (const SaveNotices::Notice& n : SaveNotices::TakePending()) {
    std::string line = MyLanguageHelper::GetLocalizedText(SaveNotices::Term(n.kind));
    // Only the first "{0}" is filled in, and a term without one stays as it is: "Kept in {0}."
    // with `where` "X_BACKUP" becomes "Kept in X_BACKUP."
    if (size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, n.where);
    text += (text.empty() ? "" : "\n\n") + line;
  }
  return text;
}

SaveNoticeView* SaveNoticeView::ShowPending(Node* canvas) {
  // Must come before the notices are taken, so that one raised by this check is part of the same
  // text.
  SaveNotices::CheckStore();
  std::string text = PendingText();
  if (text.empty()) return nullptr;
  if (!canvas) canvas = SceneManager::Find("Canvas");
  Node* open = canvas ? canvas->Find("SaveNoticeView") : nullptr;
  SaveNoticeView* view = open ? open->GetComponent<SaveNoticeView>() : nullptr;
  if (!view) {
    Node* made = Resources::InstantiateView(kViewPath, canvas);
    view = made ? made->GetComponent<SaveNoticeView>() : nullptr;
    if (!view) return nullptr;  // the loader has said what is missing
    // Text left in the template would otherwise stand above the first notice, since the line below
    // appends.
    if (view->bodyText) view->bodyText->text.clear();
  }
  // An open notice showing "A" that receives "B" then reads "A", a blank line, "B".
  if (view->bodyText) view->bodyText->text += (view->bodyText->text.empty() ? "" : "\n\n") + text;
  return view;
}

void SaveNoticeView::onStart() {
  if (titleText) titleText->text = MyLanguageHelper::GetLocalizedText("SaveNoticeTitle");
  if (panelView) {
    // Starts at quarter size; OutBack carries the panel slightly past full size before it settles.
    panelView->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panelView.Get(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
}

void SaveNoticeView::ClickCloseBtn() {
  GetNode()->SetActive(false);
  Destroy(GetNode());
}

}  // namespace vel
