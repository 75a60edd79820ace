// The save code's pop-up (contract in SaveCodeView.h).
#include "game/settings/SaveCodeView.h"

#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

// Shows a title, a message and optionally a shortened save code in a pop-up with one button. Show
// creates the view and fills in what the caller passes, onStart adds the button's label and the
// opening animation, and ClickOkBtn removes the view. No result goes back to the caller.
VEL_REGISTER_COMPONENT(SaveCodeView, [](auto& f) {
  f.Add("panelView", &SaveCodeView::panelView);
  f.Add("codeBox", &SaveCodeView::codeBox);
  f.Add("titleText", &SaveCodeView::titleText);
  f.Add("bodyText", &SaveCodeView::bodyText);
  f.Add("codeText", &SaveCodeView::codeText);
  f.Add("okText", &SaveCodeView::okText);
});

VEL_REGISTER_ACTIONS(SaveCodeView, [](auto& a) { a.Add("ClickOkBtn", &SaveCodeView::ClickOkBtn); });

std::string SaveCodeView::Excerpt(const std::string& code) {
  // The limit is 2 * 48 + 1 = 97 bytes. A code of 97 is returned whole, while one of 98 loses its
  // middle 2 bytes to the ellipsis, so shortening never hides just a single character.
  if (code.size() <= 2 * kShownEnds + 1) return code;
  return code.substr(0, kShownEnds) + "\u2026" + code.substr(code.size() - kShownEnds);
}

SaveCodeView* SaveCodeView::Show(const std::string& titleTerm, const std::string& body,
                                 const std::string& code) {
  Node* made = Resources::InstantiateView(kViewPath, SceneManager::Find("Canvas"));
  SaveCodeView* view = made ? made->GetComponent<SaveCodeView>() : nullptr;
  if (!view) return nullptr;
  if (view->titleText) view->titleText->text = MyLanguageHelper::GetLocalizedText(titleTerm);
  if (view->bodyText) view->bodyText->text = body;
  if (view->codeText) view->codeText->text = Excerpt(code);
  // An empty code hides the whole box, which leaves only the title and the message.
  if (view->codeBox) view->codeBox->SetActive(!code.empty());
  return view;
}

void SaveCodeView::onStart() {
  if (okText) okText->text = MyLanguageHelper::GetLocalizedText("SaveCodeOk");
  if (panelView) {
    panelView->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panelView.Get(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
}

void SaveCodeView::ClickOkBtn() {
  GetNode()->SetActive(false);
  Destroy(GetNode());
}

}  // namespace vel
