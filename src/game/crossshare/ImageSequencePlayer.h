// Plays a trailer (an image sequence, TrailerFrames) into a UI image: Prepare loads the clip's
// frames, Play shows them one after another at the clip's rate in real time (looping when
// asked), Stop holds still. The frames' paths are made once per clip, so a playing frame only
// swaps the image's picture.
#pragma once

#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class ImageSequencePlayer : public Component {
  VEL_COMPONENT(ImageSequencePlayer)
 public:
  std::string clip;  // "CrossShare/GumdropSiege"; empty: no clip
  bool isLooping = true;
  Ref<Image> target;  // where the frames are shown

  // Loads every frame of `clip`; false (with a log line) when a frame is missing.
  bool Prepare();
  bool IsPrepared() const { return prepared_; }
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  int Frame() const { return frame_; }

  void onFrame() override;

 private:
  void Show();
  std::vector<std::string> frames_;
  bool prepared_ = false, playing_ = false;
  int frame_ = 0;
  float elapsed_ = 0;
};

}  // namespace vel
