// Rewarded-video calls by class path and method name (see VideoAdBridgeAndroid.h).
#include "game/services/VideoAdBridgeAndroid.h"

#include <mutex>
#include <string>
#include <utility>

namespace vel {

// Written by UI-thread work, read by the main thread: guarded.
struct VideoAdBridgeAndroid::State {
  // Held only while the two references are copied, assigned or swapped. The calls into Java are
  // made outside it, so the main thread never waits here for one of them to finish.
  std::mutex lock;
  JavaRef video;
  JavaRef listener;
  // Hands out a copy taken under the lock, which the caller can go on using after the lock is
  // released. It is empty until the UI-thread part of Create has run, and again after that of
  // Dispose.
  JavaRef Video() {
    std::lock_guard g(lock);
    return video;
  }
};

VideoAdBridgeAndroid::VideoAdBridgeAndroid(AndroidBridge& java)
    : java_(java), state_(std::make_shared<State>()) {}

void VideoAdBridgeAndroid::Create(int placementId, AdEventSink sink) {
  // The queued work captures this pointer and the shared state, not `this`, so it can still run
  // after this object is gone. The AndroidBridge itself must outlive it.
  AndroidBridge* java = &java_;
  JavaRef listener = java_.ImplementListener(
      kListener, [java, sink](const std::string& method, const JavaArgs& args) {
        AdEvent e;
        if (method == "onStart") {
          e.kind = AdEvent::Kind::Start;
        } else if (method == "onClick") {
          e.kind = AdEvent::Kind::Click;
        } else if (method == "onClose") {
          e.kind = AdEvent::Kind::Close;
        } else if (method == "onCompleted") {
          e.kind = AdEvent::Kind::Completed;
        } else if (method == "onPlayable") {
          e.kind = AdEvent::Kind::Playable;
        } else if (method == "onEnd") {
          // The result object lives only during this call: read it here, on the Java thread.
          JavaRef result = args.empty() ? JavaRef{} : JavaAs<JavaRef>(args[0]);
          e.kind = AdEvent::Kind::End;
          e.isSuccessView = JavaAs<bool>(java->Call(result, "isSuccessfulView", {}));
          e.isCallToActionClicked = JavaAs<bool>(java->Call(result, "isCallToActionClicked", {}));
        } else if (method == "onError") {
          JavaRef error = args.empty() ? JavaRef{} : JavaAs<JavaRef>(args[0]);
          e.kind = AdEvent::Kind::Error;
          e.errorCode = JavaAs<int>(java->Call(error, "getErrorCode", {}));
        } else {
          // An unknown callback name ends here, so the sink receives only events whose kind was
          // set above.
          return;
        }
        // The sink runs on the Java thread that made the callback, not on the thread that called
        // Create.
        sink(e);
      });
  std::shared_ptr<State> state = state_;
  {
    std::lock_guard g(state->lock);
    state->listener = listener;
  }
  java_.RunOnUiThread([java, state, placementId, listener] {
    JavaRef video =
        JavaAs<JavaRef>(java->CallStatic(kClass, "getVideo", {JavaRef::Context(), placementId}));
    // The listener is attached before the video is stored in the state, so LoadAd and PlayAdVideo
    // cannot reach a video that does not report its events yet.
    java->Call(video, "setListener", {listener});
    std::lock_guard g(state->lock);
    state->video = video;
  });
}

void VideoAdBridgeAndroid::LoadAd() {
  AndroidBridge* java = &java_;
  std::shared_ptr<State> state = state_;
  // Video() is read when the work runs, not when LoadAd is called. A LoadAd straight after Create
  // therefore still finds the video, which the work queued earlier has made by then.
  java_.RunOnUiThread([java, state] { java->Call(state->Video(), "load", {}); });
}

bool VideoAdBridgeAndroid::IsAdPlayable() {
  JavaRef video = state_->Video();
  // With no video yet, or none any more, the answer is false and Java is not asked.
  return video && JavaAs<bool>(java_.Call(video, "isVeskoPlayable", {}));
}

void VideoAdBridgeAndroid::PlayAdVideo() {
  AndroidBridge* java = &java_;
  std::shared_ptr<State> state = state_;
  java_.RunOnUiThread(
      [java, state] { java->Call(state->Video(), "playVesko", {JavaRef::Context()}); });
}

void VideoAdBridgeAndroid::Dispose() {
  // After the construction on the UI thread, so the object it makes is released too.
  AndroidBridge* java = &java_;
  std::shared_ptr<State> state = state_;
  java_.RunOnUiThread([java, state] {
    JavaRef video, listener;
    {
      std::lock_guard g(state->lock);
      // Swapping in empty references under the lock means a second Dispose finds nothing and
      // releases nothing twice.
      video = std::exchange(state->video, {});
      listener = std::exchange(state->listener, {});
    }
    if (video) java->Release(video);
    if (listener) java->Release(listener);
  });
}

}  // namespace vel
