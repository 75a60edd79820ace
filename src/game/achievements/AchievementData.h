// The current galaxy's achievement table, a process-wide object (GetInstance): loaded from the
// galaxy's definitions ("JsonData/achieve_galaxy_<g>") merged with the saved progress
// ("GALAXY<g>"), in the saved order with new keys appended; advanced by finished layers; claimed
// level by level. It provides the achievement-store face.
//
// Saving: SaveAchData(id) writes the table only when it is galaxy id's table and loaded; a
// galaxy whose definitions are missing leaves the table empty and unloaded, so nothing is
// written under its key. Unreadable saved text counts as no progress and is kept under
// "GALAXY<g>_BACKUP".
#pragma once

#include <array>
#include <string>

#include "game/achievements/AchData.h"
#include "game/achievements/IAchievementStore.h"
#include "platform/json.h"

namespace vel {

using AchTable = OrderedMap<std::string, AchData>;

class AchievementData : public IAchievementStore {
 public:
  static AchievementData& GetInstance();

  AchTable allAchDic;   // the live table of the loaded galaxy
  AchTable fileAchDic;  // its definitions
  static constexpr std::array<const char*, 6> filePaths = {"achieve_galaxy_1", "achieve_galaxy_2",
                                                           "achieve_galaxy_3", "achieve_galaxy_4",
                                                           "achieve_galaxy_5", "achieve_galaxy_6"};
  static constexpr std::array<const char*, 6> AllAchDatas = {"GALAXY1", "GALAXY2", "GALAXY3",
                                                             "GALAXY4", "GALAXY5", "GALAXY6"};

  // `id` is the galaxy index - 1.
  void InitData(int id) override;
  void SaveAchData(int id) override;
  bool SetProgress(const std::string& key, int progress) override;
  bool AchIsReceive() const override;
  // Advances the achievement after a claim; false (with a log line) for an unknown key or one
  // with nothing to claim.
  bool ReceiveReward(const std::string& key);
  void ClearAllData() override;
  // The galaxy id of the loaded table, or -1.
  int LoadedId() const { return loadedId_; }

  // The saved progress merged into the definitions: saved order, new keys appended, removed
  // keys dropped; a kept record takes the definition's name, produce, maxLevel, levelAddTarget,
  // rewardType and rewardNumber.
  static AchTable Merge(const AchTable& saved, const AchTable& definitions);
  static std::string ToText(const AchTable& table);
  // Parses the stored form; none for text that is not one.
  static std::optional<AchTable> FromText(const std::string& text);

 private:
  int loadedId_ = -1;
};

}  // namespace vel
