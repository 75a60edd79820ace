// Reachability follows the device; the check time is stored as local "yyyy-MM-dd HH:mm:ss".
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "game/services/NetworkTools.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

TEST(NetworkToolsTest, AvailableThroughTheCarrierOrALocalNetworkOnly) {
  auto device = std::make_unique<FixedDevice>();
  FixedDevice* d = device.get();
  Engine engine{TestOptions(), nullptr, std::move(device)};
  const std::pair<NetworkReach, bool> cases[] = {
      {NetworkReach::None, false}, {NetworkReach::Carrier, true}, {NetworkReach::LocalArea, true}};
  for (auto [reach, available] : cases) {
    d->reach = reach;
    EXPECT_EQ(NetworkTools::CheckNetworkAvailable(), available) << static_cast<int>(reach);
  }
  EXPECT_FALSE(NetworkTools::ShouldShowNoNetwork());
}

TEST(NetworkToolsTest, TheCheckTimeIsStoredInLocalTime) {
  auto device = std::make_unique<FixedDevice>();
  device->utcMillis = 1767225600000 + 3'723'000;  // 2026-01-01 01:02:03 UTC
  device->offsetMinutes = 480;
  Engine engine{TestOptions(), nullptr, std::move(device)};
  NetworkTools::RefreshDateString();
  EXPECT_EQ(Prefs().GetString(NetworkTools::CHECK_NETWORK_TIME), "2026-01-01 09:02:03");
}

}  // namespace
}  // namespace vel::test
