// JSON form and default of the single-planet record.
#include "game/progress/SinglePlanetEntity.h"

namespace vel {

SinglePlanetEntity SinglePlanetEntity::DefaultRecord() {
  SinglePlanetEntity e;
  e.id = 10001;
  e.type = 1;
  e.name = "XYZ-123";
  e.canRename = 0;
  e.moneyNum = 200;
  e.grades = {0, 0, 0, 0};
  e.maxGrades = {300, 300, 300, 300};
  e.spritePath = "Sprites/SP1";
  return e;
}

void to_json(Json& j, const SinglePlanetEntity& e) {
  j = Json::object();
  j["id"] = e.id;
  j["type"] = e.type;
  j["name"] = e.name;
  j["canRename"] = e.canRename;
  j["moneyNum"] = e.moneyNum;
  j["grades"] = e.grades;
  j["maxGrades"] = e.maxGrades;
  j["spritePath"] = e.spritePath;
}

void from_json(const Json& j, SinglePlanetEntity& e) {
  ReadField(j, "id", e.id);
  ReadField(j, "type", e.type);
  ReadField(j, "name", e.name);
  ReadField(j, "canRename", e.canRename);
  ReadField(j, "moneyNum", e.moneyNum);
  ReadField(j, "grades", e.grades);
  ReadField(j, "maxGrades", e.maxGrades);
  ReadField(j, "spritePath", e.spritePath);
}

}  // namespace vel
