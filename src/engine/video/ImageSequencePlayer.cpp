// The image-sequence player (see platform/video.h).
#include "platform/content.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/video.h"

namespace vel {

// Steps through a numbered run of pictures on unscaled time and puts the current one on a UI
// image, a mesh material or both. Prepare has to succeed before Play does anything; from then on
// onFrame moves frame_ and Show hands its path to the targets. playing_ can be true only while
// prepared_ is, which keeps frame_ a valid index into paths_ and frames_.
VEL_REGISTER_COMPONENT(ImageSequencePlayer, [](auto& f) {
  f.Add("clip", &ImageSequencePlayer::clip);
  f.Add("frameCount", &ImageSequencePlayer::frameCount);
  f.Add("framesPerSecond", &ImageSequencePlayer::framesPerSecond);
  f.Add("isLooping", &ImageSequencePlayer::isLooping);
  f.Add("target", &ImageSequencePlayer::target);
  f.Add("targetRenderer", &ImageSequencePlayer::targetRenderer);
  f.Add("textureProperty", &ImageSequencePlayer::textureProperty);
});

std::string ImageSequencePlayer::FramePath(const std::string& clip, int n) {
  return clip + "/" + std::to_string(n);
}

// Loads every picture up front. A single missing one empties both lists again, so a failed call
// leaves Play without effect.
bool ImageSequencePlayer::Prepare() {
  Stop();
  prepared_ = false;
  paths_.clear();
  frames_.clear();
  frame_ = 0;
  elapsed_ = 0;
  if (clip.empty() || frameCount <= 0) {
    Log("ImageSequencePlayer: no clip to prepare (clip '" + clip + "', " +
        std::to_string(frameCount) + " frames)");
    return false;
  }
  for (int n = 0; n < frameCount; ++n) {
    std::string path = FramePath(clip, n);
    std::shared_ptr<const Picture> picture = Resources::LoadPicture(path);
    if (!picture) {
      Log("ImageSequencePlayer: the clip '" + clip + "' has no frame " + std::to_string(n) + " (" +
          path + ")");
      paths_.clear();
      frames_.clear();
      return false;
    }
    paths_.push_back(std::move(path));
    frames_.push_back(std::move(picture));
  }
  prepared_ = true;
  return true;
}

// Continues from frame_, so a stopped or finished run is not rewound; Prepare is what returns to
// frame 0.
void ImageSequencePlayer::Play() {
  if (!prepared_) return;
  playing_ = true;
  Show();
}

void ImageSequencePlayer::Stop() { playing_ = false; }

std::shared_ptr<const Picture> ImageSequencePlayer::Texture() const {
  return prepared_ ? frames_[static_cast<size_t>(frame_)] : nullptr;
}

void ImageSequencePlayer::Show() {
  const std::string& path = paths_[static_cast<size_t>(frame_)];
  if (Image* image = target.Get()) image->SetSprite(path);
  if (MeshRenderer* renderer = targetRenderer.Get())
    renderer->OwnMaterial().SetTexture(textureProperty, path);
}

void ImageSequencePlayer::onFrame() {
  if (!playing_ || framesPerSecond <= 0) return;
  elapsed_ += Time::UnscaledDeltaTime();
  const float step = 1.0f / framesPerSecond;
  // A frame is due when its time is reached up to rounding: five 20 ms steps make 0.1 s.
  const float due = step * (1.0f - 1e-4f);
  bool moved = false;
  // A slow frame can owe several steps: at 10 frames per second, 0.25 s from a fresh start moves
  // two frames on and keeps 0.05 s for the next call, with a single Show.
  while (elapsed_ >= due) {
    elapsed_ -= step;
    if (frame_ + 1 < static_cast<int>(frames_.size())) {
      ++frame_;
    } else if (isLooping) {
      frame_ = 0;
    } else {
      playing_ = false;
      break;
    }
    moved = true;
  }
  if (moved) Show();
}

}  // namespace vel
