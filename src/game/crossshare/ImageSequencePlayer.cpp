// The trailer player (see ImageSequencePlayer.h).
#include "game/crossshare/ImageSequencePlayer.h"

#include "game/crossshare/TrailerFrames.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace vel {

// Steps through a list of frame paths by accumulated unscaled time. Prepare must succeed before
// Play does anything, and it also rewinds; Stop followed by Play resumes at the same frame.
VEL_REGISTER_COMPONENT(ImageSequencePlayer, [](auto& f) {
  f.Add("clip", &ImageSequencePlayer::clip);
  f.Add("isLooping", &ImageSequencePlayer::isLooping);
  f.Add("target", &ImageSequencePlayer::target);
});

bool ImageSequencePlayer::Prepare() {
  Stop();
  prepared_ = false;
  frames_.clear();
  frame_ = 0;
  elapsed_ = 0;
  if (clip.empty()) return false;
  for (int n = 0; n < TrailerFrames::kFrames; ++n) {
    std::string path = TrailerFrames::FramePath(clip, n);
    if (!Resources::LoadPicture(path)) {
      Log("ImageSequencePlayer: the trailer '" + clip + "' has no frame " + std::to_string(n) +
          " (" + path + ")");
      // All or nothing: a partial list is dropped, so a prepared clip has every frame.
      frames_.clear();
      return false;
    }
    frames_.push_back(std::move(path));
  }
  prepared_ = true;
  return true;
}

void ImageSequencePlayer::Play() {
  if (!prepared_) return;
  playing_ = true;
  Show();
}

void ImageSequencePlayer::Stop() { playing_ = false; }

void ImageSequencePlayer::Show() {
  if (Image* image = target.Get()) image->SetSprite(frames_[static_cast<size_t>(frame_)]);
}

void ImageSequencePlayer::onFrame() {
  if (!playing_) return;
  elapsed_ += Time::UnscaledDeltaTime();
  const float step = 1.0f / TrailerFrames::kFramesPerSecond;
  bool moved = false;
  // A long frame can cover several steps: at 10 frames a second, 0.25 s advances two and keeps
  // 0.05 s for the next call, and the image is set once below.
  while (elapsed_ >= step) {
    elapsed_ -= step;
    if (frame_ + 1 < static_cast<int>(frames_.size())) {
      ++frame_;
    } else if (isLooping) {
      frame_ = 0;
    } else {
      // The last frame stays on the image.
      playing_ = false;
      break;
    }
    moved = true;
  }
  if (moved) Show();
}

}  // namespace vel
