// The confirmation of a step that replaces the save (contract in ConfirmView.h).
#include "game/settings/ConfirmView.h"

#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

// Opens a question over the scene and holds one step back until a button is pressed. Show creates
// the view, fills in its texts and stores the step; onStart adds the Cancel label and the opening
// animation. Both buttons go through Close, which drops the step and removes the view.
VEL_REGISTER_COMPONENT(ConfirmView, [](auto& f) {
  f.Add("panelView", &ConfirmView::panelView);
  f.Add("bodyText", &ConfirmView::bodyText);
  f.Add("okText", &ConfirmView::okText);
  f.Add("cancelText", &ConfirmView::cancelText);
});

VEL_REGISTER_ACTIONS(ConfirmView, [](auto& a) {
  a.Add("ClickOkBtn", &ConfirmView::ClickOkBtn).Add("ClickCancelBtn", &ConfirmView::ClickCancelBtn);
});

ConfirmView* ConfirmView::Show(Node* parent, const std::string& question, const std::string& okTerm,
                               std::function<void()> onOk) {
  if (!parent) parent = SceneManager::Find("Canvas");
  Node* made = Resources::InstantiateView(kViewPath, parent);
  ConfirmView* view = made ? made->GetComponent<ConfirmView>() : nullptr;
  if (!view) return nullptr;  // the loader has said what is missing
  if (view->bodyText) view->bodyText->text = question;
  if (view->okText) view->okText->text = MyLanguageHelper::GetLocalizedText(okTerm);
  view->onOk_ = std::move(onOk);
  return view;
}

void ConfirmView::onStart() {
  if (cancelText) cancelText->text = MyLanguageHelper::GetLocalizedText("SaveBackupCancel");
  if (panelView) {
    // The panel starts at a quarter of its size and grows to full size in 0.3 seconds, with
    // OutBack overshooting slightly before it settles.
    panelView->SetLocalScale({0.25f, 0.25f, 0.25f});
    Tween::Scale(panelView.Get(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
}

void ConfirmView::ClickOkBtn() {
  // The step is moved out first because Close clears onOk_. It then runs from this local, after
  // the view has been hidden and without touching any member.
  std::function<void()> step = std::move(onOk_);
  Close();
  if (step) step();
}

void ConfirmView::ClickCancelBtn() { Close(); }

void ConfirmView::Close() {
  onOk_ = nullptr;
  GetNode()->SetActive(false);
  Destroy(GetNode());
}

}  // namespace vel
