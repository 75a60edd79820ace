// Facts about the game itself that the engine and front ends show (window title, logs).
#pragma once

namespace vel {

struct GameInfo {
  static constexpr const char* kName = "Velunara";
  static constexpr const char* kVersion = "0.1.0";
};

}  // namespace vel
