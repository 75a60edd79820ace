// JSON form of a planet entry of the progress record.
#include "game/progress/PlanetData.h"

namespace vel {

void to_json(Json& j, const PlanetData& p) {
  j = Json::object();
  j["index"] = p.index;
  j["Name"] = p.Name;
  j["grade"] = p.grade;
  j["isMaxGrade"] = p.isMaxGrade;
}

void from_json(const Json& j, PlanetData& p) {
  ReadField(j, "index", p.index);
  ReadField(j, "Name", p.Name);
  ReadField(j, "grade", p.grade);
  ReadField(j, "isMaxGrade", p.isMaxGrade);
}

}  // namespace vel
