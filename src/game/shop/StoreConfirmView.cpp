// The desktop store's confirmation pop-up (see StoreConfirmView.h).
#include "game/shop/StoreConfirmView.h"

#include "game/shop/DesktopStore.h"
#include "game/shop/IapProducts.h"
#include "platform/content.h"
#include "platform/localization.h"
#include "platform/resources.h"

namespace vel {

// Asks the player to confirm one product and passes the answer on a single time through onAnswer.
// Open creates the pop-up, gives it the product id and fills in its name and icon from the product
// table; Answer closes it and then reports the choice.
VEL_REGISTER_COMPONENT(StoreConfirmView, [](auto& f) {
  f.Add("productText", &StoreConfirmView::productText);
  f.Add("iconText", &StoreConfirmView::iconText);
  f.Add("productId", &StoreConfirmView::productId);
});

VEL_REGISTER_ACTIONS(StoreConfirmView, [](auto& a) {
  a.Add("ClickConfirm", &StoreConfirmView::ClickConfirm);
  a.Add("ClickCancel", &StoreConfirmView::ClickCancel);
});

StoreConfirmView* StoreConfirmView::Open(const std::string& productId) {
  Node* node = Resources::Instantiate(DesktopStore::kConfirmView);
  StoreConfirmView* view = node ? node->GetComponent<StoreConfirmView>() : nullptr;
  // A node without this component is destroyed, so a null result leaves no pop-up behind.
  if (!view) {
    if (node) Destroy(node);
    return nullptr;
  }
  view->productId = productId;
  // The id is set only after the node exists, so the texts are filled in again for it.
  view->Refresh();
  return view;
}

std::string StoreConfirmView::ProductName(const std::string& productId) {
  const IapProduct* p = IapProducts::Find(productId);
  // An id outside the table is shown as it is.
  if (!p) return productId;
  switch (p->kind) {
    case IapProduct::Kind::Diamonds: {
      std::string line = Localization::Translate("Shop_DiamondPack");
      if (size_t at = line.find("{0}"); at != std::string::npos)
        line.replace(at, 3, std::to_string(p->diamonds));
      return line;
    }
    case IapProduct::Kind::RemoveAds:
      return Localization::Translate("Shop_RemoveAds");
    case IapProduct::Kind::SubsWeek:
      return Localization::Translate("Shop_SubsWeek");
    case IapProduct::Kind::SubsMonth:
      return Localization::Translate("Shop_SubsMonth");
  }
  return productId;
}

void StoreConfirmView::onStart() { Refresh(); }

void StoreConfirmView::Refresh() {
  if (Text* t = productText.Get()) t->text = ProductName(productId);
  if (Text* t = iconText.Get()) {
    const IapProduct* p = IapProducts::Find(productId);
    // An unknown id falls back to the diamond icon.
    bool diamonds = !p || p->kind == IapProduct::Kind::Diamonds;
    t->text = diamonds ? "<color=#7FE3FF><icon=diamond></color>"
              : p->kind == IapProduct::Kind::RemoveAds
                  ? "<color=#FFC940><icon=block></color>"
                  : "<color=#FFC940><icon=workspace_premium></color>";
  }
}

void StoreConfirmView::Answer(bool confirmed) {
  // A second click while the pop-up is closing is ignored.
  if (answered_) return;
  answered_ = true;
  // Taken out of the view before Destroy and called last, so the callback does not depend on the
  // view still existing.
  std::function<void(bool)> answer = std::move(onAnswer);
  Destroy(GetNode());
  if (answer) answer(confirmed);
}

}  // namespace vel
