// JSON form of an upgrade-list row.
#include "game/economy/ShopListEnity.h"

namespace vel {

// Converts an upgrade-list row to and from JSON, computed values included, with the same keys in
// both directions.
void to_json(Json& j, const ShopListEnity& e) {
  j = Json::object();
  j["id"] = e.id;
  j["name"] = e.name;
  j["cover"] = e.cover;
  j["isLocked"] = e.isLocked;
  j["grade"] = e.grade;
  j["product"] = e.product;
  j["upgradeMoney"] = e.upgradeMoney;
  j["isMoneyEnough"] = e.isMoneyEnough;
  j["isMaxGrade"] = e.isMaxGrade;
}

void from_json(const Json& j, ShopListEnity& e) {
  ReadField(j, "id", e.id);
  ReadField(j, "name", e.name);
  ReadField(j, "cover", e.cover);
  // ShopListView::RefreshData overwrites the values from here on for unlocked planets. For a
  // locked one it sets only isLocked, so the others stay as read.
  ReadField(j, "isLocked", e.isLocked);
  ReadField(j, "grade", e.grade);
  ReadField(j, "product", e.product);
  ReadField(j, "upgradeMoney", e.upgradeMoney);
  ReadField(j, "isMoneyEnough", e.isMoneyEnough);
  ReadField(j, "isMaxGrade", e.isMaxGrade);
}

}  // namespace vel
