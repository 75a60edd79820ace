// The banner's listener methods and events (see BannerAdBridgeAndroid.h).
#include "game/services/BannerAdBridgeAndroid.h"

namespace vel {

// Describes the Java banner to the shared ad object as data: class, listener, setter, and a table
// from listener method names to event kinds. The names are matched as text, so they must equal the
// Java ones exactly.
BannerAdBridgeAndroid::BannerAdBridgeAndroid(AndroidBridge& java)
    : ad_(java, {kClass,
                 kListener,
                 "setBannerListener",
                 {{"onLoaded", AdEvent::Kind::Loaded},
                  {"onClick", AdEvent::Kind::Clicked},
                  {"onError", AdEvent::Kind::Failed, true}},
                 false}) {}

void BannerAdBridgeAndroid::Create(int placementId, AdPosition position, AdEventSink sink) {
  // The position crosses as its enum number, so reordering AdPosition would change what Java
  // receives.
  ad_.Create({JavaRef::Activity(), placementId, static_cast<int>(position)}, std::move(sink));
}

}  // namespace vel
