// The exit ad's listener methods and events (see ExitAdBridgeAndroid.h).
#include "game/services/ExitAdBridgeAndroid.h"

namespace vel {

// Describes the exit ad to one JavaAdObject: its class paths, a table from listener methods to
// event kinds, and where it is made. Only "onFail" carries the flag that reads its first argument
// as the error code. The closing true puts construction and release on the UI thread, the queue
// that Post uses.
ExitAdBridgeAndroid::ExitAdBridgeAndroid(AndroidBridge& java)
    : ad_(java, {kClass,
                 kListener,
                 "setListener",
                 {{"onLoaded", AdEvent::Kind::Loaded},
                  {"onClicked", AdEvent::Kind::Clicked},
                  {"onDismissed", AdEvent::Kind::Dismissed},
                  {"onPresent", AdEvent::Kind::Present},
                  {"onExit", AdEvent::Kind::Exit},
                  {"onCancel", AdEvent::Kind::Canceled},
                  {"onFail", AdEvent::Kind::Failed, true}},
                 true}) {}

void ExitAdBridgeAndroid::Create(int placementId, AdEventSink sink) {
  ad_.Create({JavaRef::Activity(), placementId}, std::move(sink));
}

}  // namespace vel
