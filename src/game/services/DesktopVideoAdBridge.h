// The desktop's rewarded video: ready after the script's fill delay, one view per load; a view
// is a sponsor break (DesktopAds::PlayBreak): watched to the end it reports completed, then
// closed; closed early only closed; the script's error outcome reports the error instead.
#pragma once

#include <memory>

#include "game/services/DesktopAdUnit.h"
#include "game/services/IVideoAdBridge.h"

namespace vel {

class DesktopVideoAdBridge : public IVideoAdBridge {
 public:
  void Create(int placementId, AdEventSink sink) override;
  void LoadAd() override;
  bool IsAdPlayable() override;
  void PlayAdVideo() override;
  void Dispose() override { unit_->disposed = true; }

 private:
  std::shared_ptr<DesktopAdUnit> unit_ = std::make_shared<DesktopAdUnit>();
};

}  // namespace vel
