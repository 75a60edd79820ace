// The background clip maker (see ClipMaker.h).
#include "engine/audio/ClipMaker.h"

namespace vel {

ClipMaker& ClipMaker::Shared() {
  static ClipMaker maker;
  return maker;
}

void ClipMaker::Add(const std::shared_ptr<const SoundClip>& clip) {
  if (!clip || clip->Ready()) return;
  // The queue holds the clip weakly: one nobody holds any more by its turn is not made.
  maker_.Add([weak = std::weak_ptr<const SoundClip>(clip)]() -> std::shared_ptr<Asset> {
    if (auto held = weak.lock()) held->Make();
    return nullptr;
  });
}

}  // namespace vel
