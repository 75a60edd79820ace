// AchievementDefinitions: the definition tables from the body roster and the layer tables.
#include "game/achievements/AchievementDefinitions.h"

#include "game/models/BodyKeys.h"
#include "game/progress/GameData.h"
#include "platform/resources.h"

namespace vel {

// Builds a galaxy's achievement table from its body roster and serves it as a generated text
// asset. For gives each slot an id one above its index and as many levels as the body has layer
// pieces. Slot 2 of galaxy 3 gets id 3 and 5 * 3 + 2 = 17 diamonds.
AchTable AchievementDefinitions::For(int galaxy) {
  AchTable table;
  for (int slot = 0; slot < BodyKeys::Count(galaxy); ++slot) {
    AchData a;
    a.id = slot + 1;
    a.name = BodyKeys::Term(galaxy, slot);
    a.maxLevel = static_cast<int>(GameData::GetPlanetPiecesIn(galaxy, slot).size());
    a.levelAddTarget = 1;
    a.targetNumber = 1;
    a.rewardType = AchData::kDiamond;
    a.rewardNumber = Reward(galaxy, slot);
    table.emplace(BodyKeys::Key(galaxy, slot), std::move(a));
  }
  return table;
}

namespace {
const int kAchievementsRegistered = Resources::RegisterGenerator(
    AchievementDefinitions::kPattern, AssetKind::Text,
    [](const std::string& path) -> std::shared_ptr<Asset> {
      // The text after the last underscore must be one digit from 1 to 6; other paths get a null
      // asset.
      std::string tail = path.substr(path.find_last_of('_') + 1);
      if (tail.size() != 1 || tail[0] < '1' || tail[0] > '6') return nullptr;
      int galaxy = tail[0] - '0';
      return std::make_shared<TextAsset>(
          path, AchievementData::ToText(AchievementDefinitions::For(galaxy)));
    });
}  // namespace

}  // namespace vel
