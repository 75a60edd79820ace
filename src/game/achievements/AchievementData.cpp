// AchievementData: load, merge, save, progress and claims of a galaxy's achievements.
#include "game/achievements/AchievementData.h"

#include "game/progress/GameData.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace vel {

// Holds one galaxy's achievements in memory and mirrors them to preferences as JSON text. InitData
// comes first: it fills fileAchDic, builds allAchDic from it and the saved text, and sets
// loadedId_, which SaveAchData checks before writing. SetProgress and ReceiveReward change only
// the table in memory, so their caller has to save afterwards.
VEL_SERVICE_ACCESSOR(IAchievementStore, &AchievementData::GetInstance());

AchievementData& AchievementData::GetInstance() {
  static AchievementData instance;
  return instance;
}

std::string AchievementData::ToText(const AchTable& table) {
  Json j = DicSerialization<std::string, AchData>(table);
  return j.dump();
}

std::optional<AchTable> AchievementData::FromText(const std::string& text) {
  JsonResult r = ParseJson(text);
  if (!r || !r.value->is_object() || !r.value->contains("keys") || !r.value->contains("values"))
    return std::nullopt;
  DicSerialization<std::string, AchData> d;
  from_json(*r.value, d);
  return d.target;
}

// Level, targetNumber, progressNumber and the two flags stay as saved. A changed levelAddTarget
// therefore reaches a kept record only at its next claim, when ReceiveReward copies it into
// targetNumber.
AchTable AchievementData::Merge(const AchTable& saved, const AchTable& definitions) {
  AchTable out;
  for (const auto& [key, record] : saved) {
    auto def = definitions.find(key);
    if (def == definitions.end()) continue;  // no longer defined: dropped
    AchData merged = record;
    merged.name = def->second.name;
    merged.produce = def->second.produce;
    merged.maxLevel = def->second.maxLevel;
    merged.levelAddTarget = def->second.levelAddTarget;
    merged.rewardType = def->second.rewardType;
    merged.rewardNumber = def->second.rewardNumber;
    out.emplace(key, std::move(merged));
  }
  for (const auto& [key, record] : definitions)
    if (out.find(key) == out.end()) out.emplace(key, AchData(record));
  return out;
}

void AchievementData::InitData(int id) {
  allAchDic.clear();
  fileAchDic.clear();
  // Reset before the checks, so each early return below leaves SaveAchData refusing to write.
  loadedId_ = -1;
  if (id < 0 || id >= static_cast<int>(filePaths.size())) {
    Log("AchievementData: no galaxy " + std::to_string(id + 1) + "; no achievements loaded");
    return;
  }
  std::string path = std::string("JsonData/") + filePaths[static_cast<size_t>(id)];
  auto file = Resources::LoadText(path);
  std::optional<AchTable> defs = file ? FromText(file->text) : std::nullopt;
  if (!defs) {
    Log("AchievementData: no readable definitions at '" + path +
        "'; the galaxy has no achievements and nothing is saved for it");
    return;
  }
  fileAchDic = std::move(*defs);
  loadedId_ = id;
  const char* key = AllAchDatas[static_cast<size_t>(id)];
  std::string saved = Prefs().GetString(key);
  if (saved.empty()) {
    allAchDic = AchTable(fileAchDic);
    return;
  }
  std::optional<AchTable> progress = FromText(saved);
  if (!progress) {
    // Kept under a backup key of its own (never over an earlier one) and told to the player.
    GameData::KeepRecordText(key, saved, "is not a readable achievements table");
    Log(std::string("AchievementData: the achievements of '") + key +
        "' start again from the definitions");
    allAchDic = AchTable(fileAchDic);
    // Replaces the unreadable text, so it has to follow KeepRecordText.
    SaveAchData(id);
    return;
  }
  allAchDic = Merge(*progress, fileAchDic);
  SaveAchData(id);
}

void AchievementData::SaveAchData(int id) {
  if (id != loadedId_ || id < 0) return;  // another galaxy's table, or none loaded
  Prefs().SetString(AllAchDatas[static_cast<size_t>(id)], ToText(allAchDic));
}

// Returns true only on the call that turns isGet on. Progress still adds up while a claim waits:
// with a target of 1, a first +1 returns true, and a second returns false but leaves
// progressNumber at 2 for ReceiveReward to carry over.
bool AchievementData::SetProgress(const std::string& key, int progress) {
  auto it = allAchDic.find(key);
  if (it == allAchDic.end()) {
    Log("AchievementData: no achievement '" + key + "' in the loaded table");
    return false;
  }
  AchData& a = it->second;
  if (a.isMaxLevel) {
    a.isGet = false;
    LogDebug("Key:" + key + "is MaxLevel!");
    return false;
  }
  a.progressNumber += progress;
  LogDebug("Key:" + key + "Add Progress!");
  if (!a.isGet && a.progressNumber >= a.targetNumber) {
    a.isGet = true;
    return true;
  }
  return false;
}

// Moves the record on but neither pays nor saves; AchievementItem::PayClaim does both around this
// call.
bool AchievementData::ReceiveReward(const std::string& key) {
  auto it = allAchDic.find(key);
  if (it == allAchDic.end()) {
    Log("AchievementData: no achievement '" + key + "' to claim");
    return false;
  }
  AchData& a = it->second;
  if (a.isMaxLevel || !a.isGet) {
    Log("AchievementData: '" + key + "' has nothing to claim");
    return false;
  }
  if (a.level < a.maxLevel) {
    // The claimed level's target is spent; what was collected beyond it counts for the next.
    a.level += 1;
    // Uses the old target, so it must run before the next line replaces it. With progress 5,
    // target 3 and levelAddTarget 2, the new level starts at 2 of 2 and can be claimed at once.
    a.progressNumber = std::max(0, a.progressNumber - a.targetNumber);
    a.targetNumber = a.levelAddTarget;
    a.isGet = a.progressNumber >= a.targetNumber;
  } else {
    // Level and progress stay put, so the finished record keeps its fill.
    a.isGet = false;
    a.isMaxLevel = true;
  }
  return true;
}

// Compares the numbers instead of reading isGet, and sets the flag on the first match because
// ReceiveReward refuses a record without it. Records after that match are not looked at.
bool AchievementData::AchIsReceive() const {
  for (const auto& [key, a] : allAchDic)
    if (!a.isMaxLevel && a.progressNumber >= a.targetNumber) {
      const_cast<AchData&>(a).isGet = true;
      LogDebug("AchievementData: '" + key + "' can be claimed");
      return true;
    }
  return false;
}

// loadedId_ and fileAchDic are left as they were; the live table stays empty until the next
// InitData.
void AchievementData::ClearAllData() {
  for (const char* key : AllAchDatas) Prefs().SetString(key, "");
  allAchDic.clear();
}

}  // namespace vel
