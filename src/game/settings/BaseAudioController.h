// Base of the scene's sound-effect players: plays a clip once at a point or on an emitter node,
// delayed or looping, each on a node named "Audio: <clip>" that lives as long as its clip. The
// point variants honour the player's sound switch (off: nothing is made and none is returned).
// Finished one-shot nodes are kept and reused, so frequent sounds (taps) make no new objects.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"

namespace vel {

class BaseAudioController : public Component {
  VEL_COMPONENT(BaseAudioController)
 public:
  using Clip = std::shared_ptr<const SoundClip>;

  // On the emitter (parented to it), whatever the sound switch says.
  AudioSource* Play(const Clip& clip, Node* emitter, float volume = 1.0f, float pitch = 1.0f);
  // At a point of the scene, when sound is on.
  AudioSource* Play(const Clip& clip, Vector3 point, float volume = 1.0f, float pitch = 1.0f);
  // Starts after `delay` seconds; lives for length + delay.
  AudioSource* PlayDelay(const Clip& clip, Vector3 point, float delay);
  // Loops until its node is destroyed.
  AudioSource* PlayLoop(const Clip& clip, Vector3 point);
  // Silences and releases every sound this controller started.
  void StopAll();
  // Sounds of this controller still playing.
  int PlayingCount() const;

  void onFrame() override;
  void onTeardown() override;

 protected:
  // The sound switch as this controller reads it (the silent-free AudioManager says yes).
  virtual bool SoundAllowed() const;

 private:
  struct Shot {
    Ref<Node> node;
    AudioSource* source = nullptr;
    Ticks until = 0;  // real time at which it is done; -1 for a loop
    bool busy = false;
  };
  AudioSource* Start(const Clip& clip, Vector3 point, Node* parent, float volume, float pitch,
                     float delay, bool loop);
  std::vector<Shot> shots_;
};

}  // namespace vel
