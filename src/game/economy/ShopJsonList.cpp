// JSON form of a galaxy's upgrade-list rows.
#include "game/economy/ShopJsonList.h"

namespace vel {

void to_json(Json& j, const ShopJsonList& l) {
  j = Json::object();
  j["data"] = l.data;
}

void from_json(const Json& j, ShopJsonList& l) { ReadField(j, "data", l.data); }

}  // namespace vel
