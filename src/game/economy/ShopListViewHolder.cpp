// Finding a row's parts and wiring its buttons.
#include "game/economy/ShopListViewHolder.h"

#include "game/economy/ShopListView.h"
#include "platform/content.h"
#include "platform/log.h"

namespace vel {

// Binds a row node to its list. CollectViews looks up the parts by child path and hooks both
// buttons, after which a click reaches the list with whatever index the row holds. IsComplete
// tells whether that lookup found everything, while the two Show methods switch the row's children
// by position.
VEL_REGISTER_COMPONENT(ShopListViewHolder, nullptr);

namespace {

template <class T>
Ref<T> Part(Node* row, const char* path) {
  // A missing node and a node lacking the component end alike: one log line and an empty link, so
  // callers must test the part before using it.
  Node* node = row->Find(path);
  T* part = node ? node->GetComponent<T>() : nullptr;
  if (!part)
    Log("ShopListViewHolder: the row '" + row->name + "' has no " +
        std::string(T::ClassTypeName()) + " at '" + path + "'; that part stays blank");
  return Ref<T>(part);
}

Ref<Node> PartNode(Node* row, const char* path) {
  Node* node = row->Find(path);
  if (!node) Log("ShopListViewHolder: the row '" + row->name + "' has no node at '" + path + "'");
  return Ref<Node>(node);
}

}  // namespace

// Call once per row: each call adds another listener to the buttons, so a second call would make
// one click upgrade twice.
void ShopListViewHolder::CollectViews(ShopListView* list) {
  Node* row = GetNode();
  list_ = list;
  mainBtn = Ref<Button>(row->GetComponent<Button>());
  if (!mainBtn) Log("ShopListViewHolder: the row '" + row->name + "' has no Button on its root");
  gradeNumText = Part<Text>(row, "ProgressBg/GradeText");
  gradeProgress = Part<Image>(row, "ProgressBg/ProgressValue");
  productNumText = Part<Text>(row, "ContentText");
  avatarImage = Part<Image>(row, "Icon");
  nameText = Part<Text>(row, "NameText");
  upgradeText = Part<Text>(row, "AtomView/UpMoneyText");
  upgradeImage = Part<Image>(row, "AtomView/UpMoneyText/AtomImg");
  lockImg = PartNode(row, "LockImg");
  layerNumText = Part<Text>(row, "ProgressBg/LayerBg/LayerNumText");
  glowImgGo = PartNode(row, "GlowImg");
  handImgGo = PartNode(row, "HandImg");
  adsUnlockBtn = Part<Button>(row, "AdsLockBtn");
  // The greyscale link and the picture link share one Image.
  uiEffect = avatarImage;

  // The listeners read the row's index when clicked, so a recycled row upgrades what it shows.
  Ref<ShopListViewHolder> self(this);
  if (mainBtn)
    mainBtn->onClick.AddListener([self] {
      if (self && self->list_) self->list_->ClickUpgradeItemAt(self->index);
    });
  if (adsUnlockBtn)
    adsUnlockBtn->onClick.AddListener([self] {
      if (self && self->list_) self->list_->ClickUnlockByAdsAt(self->index);
    });
}

bool ShopListViewHolder::IsComplete() const {
  return mainBtn && gradeNumText && gradeProgress && productNumText && avatarImage && nameText &&
         upgradeText && upgradeImage && lockImg && layerNumText && glowImgGo && handImgGo &&
         adsUnlockBtn;
}

void ShopListViewHolder::ShowOnlyFirst(int count) {
  Node* row = GetNode();
  for (int i = 0; i < row->ChildCount(); ++i) row->Child(i)->SetActive(i < count);
}

// With 10 children and a count of 2, children 0 to 7 are shown and 8 and 9 hidden. Every child is
// set, which undoes an earlier ShowOnlyFirst.
void ShopListViewHolder::ShowAllButLast(int count) {
  Node* row = GetNode();
  int n = row->ChildCount();
  for (int i = 0; i < n; ++i) row->Child(i)->SetActive(i < n - count);
}

}  // namespace vel
