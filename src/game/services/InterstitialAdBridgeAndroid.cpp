// Interstitial calls by class path and method name, and the table by placement id (see
// InterstitialAdBridgeAndroid.h).
#include "game/services/InterstitialAdBridgeAndroid.h"

#include <map>
#include <mutex>
#include <string>

namespace vel {

namespace {

// Keeps the Java object and listener of each placement in one locked table. Create posts the
// construction to the UI thread, and the entry appears only when that work has run; FillAd and
// ShowAd post their calls behind it and look the object up there. Destroy takes the entry out and
// releases both references. Listener calls travel the other way, from a Java method name to an
// AdEvent for the sink.
struct Container {
  JavaRef object;
  JavaRef listener;
};

// Filled by UI-thread work, read by the main thread and the UI thread.
std::mutex gTableLock;
std::map<int, Container>& Placements() {
  static std::map<int, Container> table;
  return table;
}

// Returns a copy taken under the lock, so callers make their Java calls without holding it. An
// unknown id gives an empty reference, which tests false.
JavaRef Registered(int placementId) {
  std::lock_guard g(gTableLock);
  auto it = Placements().find(placementId);
  return it == Placements().end() ? JavaRef{} : it->second.object;
}

}  // namespace

void InterstitialAdBridgeAndroid::Create(int placementId, AdEventSink sink) {
  placementId_ = placementId;
  JavaRef listener =
      java_.ImplementListener(kListener, [sink](const std::string& method, const JavaArgs& args) {
        AdEvent e;
        if (method == "onDismissed") {
          e.kind = AdEvent::Kind::Dismissed;
        } else if (method == "onPresent") {
          e.kind = AdEvent::Kind::Present;
        } else if (method == "onClicked") {
          e.kind = AdEvent::Kind::Clicked;
        } else if (method == "onShowFail") {
          e.kind = AdEvent::Kind::ShowError;
          // A failure that arrives without arguments is reported as code 0.
          e.errorCode = args.empty() ? 0 : JavaAs<int>(args[0]);
        } else {
          // Other listener methods produce no event.
          return;
        }
        sink(e);
      });
  // The queued work captures the AndroidBridge and the id, not `this`, because this object may be
  // gone when it runs; the AndroidBridge must still exist.
  AndroidBridge* java = &java_;
  java_.RunOnUiThread([java, placementId, listener] {
    JavaRef object = java->NewObject(kClass, {JavaRef::Context(), placementId});
    java->Call(object, "setInterstitialListener", {listener});
    // Locked only for the table write, after the Java calls are done.
    std::lock_guard g(gTableLock);
    Placements()[placementId] = {object, listener};
  });
}

void InterstitialAdBridgeAndroid::FillAd() {
  AndroidBridge* java = &java_;
  int id = placementId_;
  java_.RunOnUiThread([java, id] {
    if (JavaRef object = Registered(id)) java->Call(object, "fill", {});
  });
}

void InterstitialAdBridgeAndroid::ShowAd() {
  AndroidBridge* java = &java_;
  int id = placementId_;
  java_.RunOnUiThread([java, id] {
    if (JavaRef object = Registered(id)) java->Call(object, "show", {});
  });
}

void InterstitialAdBridgeAndroid::Destroy() {
  // Posted after the construction, which fills the table on the UI thread: a destroy made right
  // after construction finds the object there instead of missing it (and leaking a unit that
  // keeps firing).
  AndroidBridge* java = &java_;
  int id = placementId_;
  java_.RunOnUiThread([java, id] {
    Container c;
    {
      std::lock_guard g(gTableLock);
      auto it = Placements().find(id);
      if (it == Placements().end()) return;
      c = it->second;
      Placements().erase(it);
    }
    java->Call(c.object, "destroy", {});
    java->Release(c.object);
    java->Release(c.listener);
  });
}

}  // namespace vel
