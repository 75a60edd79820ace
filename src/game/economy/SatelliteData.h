// The satellites of every galaxy: the default table shipped as "JsonData/satellite_data" and the
// player's copy in the preference store, which the first read fills from the table. Every read
// parses a fresh copy; changes are kept only when saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/economy/AllSateData.h"

namespace vel {

class SatelliteData {
 public:
  static constexpr const char* jsonFilePath = "JsonData/satellite_data";
  // The player's copy: an AllSateData record as JSON text.
  static constexpr const char* PREF_SATELLITE_DATA = "PREF_SATELLITE_DATA_3";
  // Where unreadable stored text is kept (a number is appended when the key is taken).
  static constexpr const char* BACKUP_SUFFIX = "_BACKUP";

  // The text of the default table; empty, with a log line, when it is missing.
  static std::string ReadFile();
  // The galaxy's satellites (empty for a galaxy outside 1..6).
  static std::vector<SateData> GetSateData(int galaxyIndex);
  // The galaxy's satellites that are available for purchase, in list order.
  static std::vector<SateData> GetAllUnlockSates(int galaxyIndex);
  // Replaces the galaxy's list in the stored copy.
  static void SaveSateData(int galaxyIndex, const std::vector<SateData>& list);
  // Puts the default table's list of the galaxy back into the stored copy.
  static void ClearSateData(int galaxyIndex);

  // The price of a satellite, in diamonds.
  static constexpr int kPriceDiamonds = 30;
  // How many of the galaxy's satellites the player owns (what raises the boost).
  static int OwnedCount(int galaxyIndex);
  // Whether a satellite is available once planets up to `lastPlanetIndex` are unlocked: a
  // planet after its own is unlocked, or the ninth planet (index 8), which opens them all.
  static bool IsAvailableAt(const SateData& sate, int lastPlanetIndex);
  // A satellite name builds resource paths: only letters, digits and '_' are accepted.
  static bool IsSafeName(const std::string& name);

 private:
  static AllSateData ReadStored();
  static std::optional<AllSateData> ParseTable(const std::string& text, std::string* error);
};

}  // namespace vel
