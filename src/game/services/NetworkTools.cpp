// Reachability through the device, and the check time in the preference store.
#include "game/services/NetworkTools.h"

#include <cstdio>

#include "game/startup/DateTools.h"
#include "platform/device.h"
#include "platform/prefs.h"

namespace vel {

bool NetworkTools::CheckNetworkAvailable() {
  NetworkReach reach = Device::Current().Reachability();
  return reach == NetworkReach::Carrier || reach == NetworkReach::LocalArea;
}

std::string NetworkTools::LocalTimeText() {
  CalendarTime::Parts p = DateTools::LocalNow().Split();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                p.minute, p.second);
  return text;
}

void NetworkTools::RefreshDateString() { Prefs().SetString(CHECK_NETWORK_TIME, LocalTimeText()); }

}  // namespace vel
