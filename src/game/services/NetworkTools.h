// Network reachability as the device reports it (nothing is sent), whether the no-network notice
// should be shown (never, today), and the stored time of the last network check.
#pragma once

#include <string>

namespace vel {

class NetworkTools {
 public:
  // Preference key: local time of the last check, "yyyy-MM-dd HH:mm:ss".
  static constexpr const char* CHECK_NETWORK_TIME = "CHECK_NETWORK_TIME";

  // True when the device reaches a network through the carrier's data network or a local area
  // network.
  static bool CheckNetworkAvailable();
  // Always false: the openers of the no-network notice never show it.
  static bool ShouldShowNoNetwork() { return false; }
  // Stores the current local time under CHECK_NETWORK_TIME.
  static void RefreshDateString();
  // "yyyy-MM-dd HH:mm:ss" of the device's local time now.
  static std::string LocalTimeText();
};

}  // namespace vel
