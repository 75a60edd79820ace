// The promotional video's listener methods and events (see DLVideoAdBridgeAndroid.h).
#include "game/services/DLVideoAdBridgeAndroid.h"

namespace vel {

// Maps the Java video listener's methods to event kinds and forwards creation with the host
// activity first, then x and y. The click method here is "onClicked", unlike the banner's
// "onClick", so the two tables are not interchangeable.
DLVideoAdBridgeAndroid::DLVideoAdBridgeAndroid(AndroidBridge& java)
    : ad_(java, {kClass,
                 kListener,
                 "setListener",
                 {{"onLoaded", AdEvent::Kind::Loaded},
                  {"onClicked", AdEvent::Kind::Clicked},
                  {"onError", AdEvent::Kind::Failed, true}},
                 false}) {}

void DLVideoAdBridgeAndroid::Create(int x, int y, AdEventSink sink) {
  ad_.Create({JavaRef::Activity(), x, y}, std::move(sink));
}

}  // namespace vel
