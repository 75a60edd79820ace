// One background thread that makes generated sound clips in the order they were asked for, so a
// scene's music and effects are synthesized while its first frames draw. A clip dropped before
// its turn is skipped; one needed at once is made by the thread that needs it (SoundClip::Data).
// The clips keep a thread of their own (not the pictures'), so a long piece of music never holds
// back a body's texture.
#pragma once

#include <memory>

#include "engine/content/BackgroundMaker.h"
#include "platform/resources.h"

namespace vel {

class ClipMaker {
 public:
  // The process's maker (its thread starts with the first clip).
  static ClipMaker& Shared();

  void Add(const std::shared_ptr<const SoundClip>& clip);
  // Waits until every clip added so far is made or dropped.
  void Drain() { maker_.Drain(); }

 private:
  // Dropping the maker drops the clips not begun and waits for the one being made.
  BackgroundMaker maker_;
};

}  // namespace vel
