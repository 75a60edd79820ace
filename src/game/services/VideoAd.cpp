// Rewarded-video events carried to the main thread (see VideoAd.h).
#include "game/services/VideoAd.h"

#include "game/services/AdBridges.h"

namespace vel {

// Drives one rewarded-video placement through a platform bridge and turns the bridge's events into
// callbacks. Events enter through the gate's sink and reach Raise, which picks the callback by
// kind; Dispose ends both directions.
VideoAd::VideoAd(int placementId) : VideoAd(placementId, AdBridges::MakeVideo()) {}

VideoAd::VideoAd(int placementId, std::unique_ptr<IVideoAdBridge> bridge)
    : placementId_(placementId), bridge_(std::move(bridge)) {
  // A null argument becomes the base bridge, so after construction an empty bridge_ means disposed
  // and nothing else.
  if (!bridge_) bridge_ = std::make_unique<IVideoAdBridge>();
  bridge_->Create(placementId_, gate_.Sink([this](const AdEvent& e) { Raise(e); }));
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
  // The gate closes before the bridge goes, so events reported during its disposal are ignored. A
  // second call, such as the destructor's, stops at the null check.
  gate_.Close();
  if (!bridge_) return;
  bridge_->Dispose();
  bridge_.reset();
}

void VideoAd::Raise(const AdEvent& e) {
  switch (e.kind) {
    case AdEvent::Kind::Start:
      VideoAdStart();
      break;
    case AdEvent::Kind::Click:
      VideoAdClick();
      break;
    case AdEvent::Kind::Close:
      VideoAdClose();
      break;
    case AdEvent::Kind::Completed:
      VideoCompleted();
      break;
    case AdEvent::Kind::Playable:
      VideoAdPlayable();
      break;
    case AdEvent::Kind::End:
      VideoAdEnd(e.isSuccessView, e.isCallToActionClicked);
      break;
    case AdEvent::Kind::Error:
      VideoAdError(e.errorCode);
      break;
    default:
      break;
  }
}

}  // namespace vel
