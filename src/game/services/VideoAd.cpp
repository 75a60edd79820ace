// Rewarded-video events carried to the main thread (see VideoAd.h).
#include "game/services/VideoAd.h"

#include "game/services/AdBridges.h"
#include "game/services/Loom.h"

namespace vel {

struct VideoAd::Sink {
  VideoAd* unit;
};

VideoAd::VideoAd(int placementId) : VideoAd(placementId, AdBridges::MakeVideo()) {}

VideoAd::VideoAd(int placementId, std::unique_ptr<IVideoAdBridge> bridge)
    : placementId_(placementId), bridge_(std::move(bridge)), sink_(std::make_shared<Sink>(this)) {
  if (!bridge_) bridge_ = std::make_unique<IVideoAdBridge>();
  Loom::Initialize();
  std::weak_ptr<Sink> weak = sink_;
  // Runs on whatever thread the bridge reports from; only the plain event crosses.
  bridge_->Create(placementId_, [weak](const AdEvent& e) {
    Loom::QueueOnMainThread([weak, e] {
      if (std::shared_ptr<Sink> sink = weak.lock()) sink->unit->Raise(e);
    });
  });
}

VideoAd::~VideoAd() { Dispose(); }

void VideoAd::LoadAd() {
  if (bridge_) bridge_->LoadAd();
}

bool VideoAd::IsAdPlayable() { return bridge_ && bridge_->IsAdPlayable(); }

void VideoAd::PlayAdVideo() {
  if (bridge_) bridge_->PlayAdVideo();
}

void VideoAd::Dispose() {
  sink_.reset();
  if (!bridge_) return;
  bridge_->Dispose();
  bridge_.reset();
}

void VideoAd::Raise(const AdEvent& e) {
  // Each callback runs from a copy: it may drop this unit (and with it the original).
  auto run = [](std::function<void()> f) {
    if (f) f();
  };
  switch (e.kind) {
    case AdEvent::Kind::Start:
      run(VideoAdStart);
      break;
    case AdEvent::Kind::Click:
      run(VideoAdClick);
      break;
    case AdEvent::Kind::Close:
      run(VideoAdClose);
      break;
    case AdEvent::Kind::Completed:
      run(VideoCompleted);
      break;
    case AdEvent::Kind::Playable:
      run(VideoAdPlayable);
      break;
    case AdEvent::Kind::End:
      if (auto f = VideoAdEnd) f(e.isSuccessView, e.isCallToActionClicked);
      break;
    case AdEvent::Kind::Error:
      if (auto f = VideoAdError) f(e.errorCode);
      break;
    default:
      break;
  }
}

}  // namespace vel
