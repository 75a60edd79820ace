// Video as the engine plays it: an image sequence, the pictures "<clip>/0" .. "<clip>/<n-1>"
// (files or pictures made by code), played into a texture at a rate in real time, so a paused or
// slowed game does not slow it. The player's texture is the current frame's picture; a target
// Image shows it (its sprite follows the frames), which is how a UI screen plays a video, and a
// target MeshRenderer gets it in its own material's texture property (a screen in the scene).
// Prepare loads every frame once, so a playing frame only swaps which picture is shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class ImageSequencePlayer : public Component {
  VEL_COMPONENT(ImageSequencePlayer)
 public:
  std::string clip;            // "CrossShare/GumdropSiege"; empty: no clip
  int frameCount = 0;          // the pictures of the clip
  float framesPerSecond = 12;  // real time
  bool isLooping = true;
  Ref<Image> target;                 // shows the texture; may be empty
  Ref<MeshRenderer> targetRenderer;  // its own material's textureProperty; may be empty
  std::string textureProperty = "_MainTex";

  // The picture of frame `n` of `clip`.
  static std::string FramePath(const std::string& clip, int n);

  // Loads every frame of `clip`; false (with a log line) when there is no clip or a frame is
  // missing, and nothing is shown then.
  bool Prepare();
  bool IsPrepared() const { return prepared_; }
  // Plays from the current frame (a prepared clip only); Stop holds the current frame.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  int Frame() const { return frame_; }
  // The current frame's picture; null before Prepare succeeded.
  std::shared_ptr<const Picture> Texture() const;

  void onFrame() override;

 private:
  void Show();
  std::vector<std::string> paths_;
  std::vector<std::shared_ptr<const Picture>> frames_;
  bool prepared_ = false, playing_ = false;
  int frame_ = 0;
  float elapsed_ = 0;
};

}  // namespace vel
