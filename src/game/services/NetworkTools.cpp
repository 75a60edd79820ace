// Reachability through the device, and the check time in the preference store.
#include "game/services/NetworkTools.h"

#include <cstdio>

#include "game/services/NoNetworkView.h"
#include "game/startup/DateTools.h"
#include "platform/device.h"
#include "platform/launch.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace vel {

namespace {

// "network": whether the device reaches a network; "network notice": shows the no-network
// notice over the scene's canvas, as an opener would.
const bool kNetworkCommand =
    GameCommands::Add("network", "[notice]", [](const std::vector<std::string>& a) -> Json {
      if (a.size() == 2 && a[1] == "notice") {
        Node* view = Resources::InstantiateView(NoNetworkView::kPath);
        if (!view)
          return Json{{"ok", false}, {"error", "network notice: the view could not be placed"}};
        return Json{{"ok", true}, {"view", view->Path()}};
      }
      if (a.size() != 1) return Json{{"ok", false}, {"error", "usage: network [notice]"}};
      return Json{{"ok", true}, {"available", NetworkTools::CheckNetworkAvailable()}};
    });

}  // namespace

bool NetworkTools::CheckNetworkAvailable() {
  (void)kNetworkCommand;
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
