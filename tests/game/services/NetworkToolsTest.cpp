// Reachability follows the device; the check time is stored as local "yyyy-MM-dd HH:mm:ss".
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "game/services/NetworkTools.h"
#include "game/services/NoNetworkView.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

TEST(NetworkToolsTest, AvailableThroughTheCarrierOrALocalNetworkOnly) {
  auto device = std::make_unique<FixedDevice>();
  // The engine takes ownership of the device; this pointer lets the test change its reach between
  // checks.
  FixedDevice* d = device.get();
  Engine engine{TestOptions(), nullptr, std::move(device)};
  const std::pair<NetworkReach, bool> cases[] = {
      {NetworkReach::None, false}, {NetworkReach::Carrier, true}, {NetworkReach::LocalArea, true}};
  for (auto [reach, available] : cases) {
    d->reach = reach;
    EXPECT_EQ(NetworkTools::CheckNetworkAvailable(), available) << static_cast<int>(reach);
  }
  // The device is still on LocalArea from the last case, so no notice is due.
  EXPECT_FALSE(NetworkTools::ShouldShowNoNetwork());
}

TEST(NetworkToolsTest, TheCheckTimeIsStoredInLocalTime) {
  auto device = std::make_unique<FixedDevice>();
  device->utcMillis = 1767225600000 + 3'723'000;  // 2026-01-01 01:02:03 UTC
  // 480 minutes are 8 hours ahead of UTC, which turns 01:02:03 into 09:02:03.
  device->offsetMinutes = 480;
  Engine engine{TestOptions(), nullptr, std::move(device)};
  NetworkTools::RefreshDateString();
  EXPECT_EQ(Prefs().GetString(NetworkTools::CHECK_NETWORK_TIME), "2026-01-01 09:02:03");
}

}  // namespace
}  // namespace vel::test

namespace vel::test {
namespace {

TEST(NoNetworkViewTest, FadesInHoldsFadesOutAndCloses) {
  Engine engine{Engine::Options{}, nullptr, nullptr};
  Node* view = Resources::Instantiate(NoNetworkView::kPath);
  ASSERT_NE(view, nullptr);
  // The view destroys itself at the end; unlike the raw pointer, the Ref then turns false and can
  // still be tested.
  Ref<Node> alive(view);
  auto* notice = view->GetComponent<NoNetworkView>();
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(notice->tipText->color.a, 0.0f);
  engine.Advance(1.2);
  EXPECT_NEAR(notice->tipText->color.a, 1.0f, 1e-3f);
  // The backdrop fades in to half opacity, 128 of 255 or about 0.5, not to 1 like the text.
  EXPECT_NEAR(notice->bgImage->color.a, 128 / 255.0f, 1e-3f);
  engine.Advance(1.8);
  EXPECT_NEAR(notice->tipText->color.a, 1.0f, 1e-3f) << "held for 1.8 s";
  // From 3.0 s to 4.2 s the text fades out; the backdrop ends at 4.4 s, and the last step reaches
  // 4.45 s.
  engine.Advance(1.2);
  EXPECT_NEAR(notice->tipText->color.a, 0.0f, 1e-3f);
  EXPECT_TRUE(alive) << "the backdrop is 0.2 s behind";
  engine.Advance(0.25);
  EXPECT_FALSE(alive) << "closed at 4.4 s";
}

}  // namespace
}  // namespace vel::test
