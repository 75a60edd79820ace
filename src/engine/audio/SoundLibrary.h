// The game's sounds, made by code: the effect clips ("Audio/achievePlanet", "Audio/click_point",
// "Audio/cut_hand", "Audio/ouch_voice", "Audio/win_audio", "Audio/bubble_audio", "Audio/tap",
// "Audio/coin", "Audio/diamond") and one music loop per scene ("Audio/Music/Logo",
// "Audio/Music/Galaxy", "Audio/Music/Main", "Audio/Music/BigBang"). They are served as generated
// resources (mono 16-bit WAV at 44.1 kHz), so Resources::LoadSound finds them like files; a loaded
// clip is synthesized on the background clip maker, and its bytes are there a moment later.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Pcm.h"

namespace vel {

class SoundLibrary {
 public:
  // Every path the library makes.
  static const std::vector<std::string>& Paths();
  // The samples of one sound; false for a path the library does not make.
  static bool Make(const std::string& path, Pcm& out);
};

}  // namespace vel
