// The migration gate and the format pass of code 1.
#include "game/startup/DataReformatScript.h"

#include <numeric>

#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

// Compares the stored format code with targetCode at start and, when it is lower, stores the new
// code and runs the pass over a record read from GameData. A first play returns before the code is
// stored, so the comparison is left to a later start.
VEL_REGISTER_COMPONENT(DataReformatScript, [](auto& f) {
  f.Add("targetCode", &DataReformatScript::targetCode);
  f.Add("defaultCode", &DataReformatScript::defaultCode);
});

void DataReformatScript::onStart() {
  if (Constants::IsFirstPlay()) return;
  if (GetDataFormatCode() < targetCode) {
    // Storing the code first makes later starts skip the pass.
    Prefs().SetInt(LAST_DATA_REFORMAT_CODE, targetCode);
    ReformatData();
  }
}

int DataReformatScript::GetDataFormatCode() { return Prefs().GetInt(LAST_DATA_REFORMAT_CODE, 0); }

void DataReformatScript::ReformatData() {
  LogDebug("ReformatData");
  // Reading never creates a record here: a player without one has nothing to migrate.
  if (std::optional<AllPlanetData> record = GameData::ReadAllGameData()) ApplyFormatPass1(*record);
}

void DataReformatScript::ApplyFormatPass1(AllPlanetData& record) {
  struct Fix {
    size_t index;
    std::span<const int> pieces;
  };
  const Fix fixes[] = {
      {5, GameData::Jupiter_Pieces}, {7, GameData::Uranus_Pieces}, {8, GameData::Neptune_Pieces}};
  for (const Fix& fix : fixes) {
    if (fix.index >= record.planetList1.size()) continue;
    PlanetData& p = record.planetList1[fix.index];
    // The sum is added on each call, so a second pass over the same record would count it twice.
    // Planets short of their maximum grade are left alone.
    if (p.isMaxGrade) p.grade += std::accumulate(fix.pieces.begin(), fix.pieces.end(), 0);
  }
}

}  // namespace vel
