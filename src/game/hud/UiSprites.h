// The game's generated interface pictures, made by code for the paths "Sprites/UI/<Name>": white
// shapes (tinted by an Image's colour) drawn with smooth edges, so every screen shares one look
// without a picture file. Nine-slice shapes list the border to put on the Image.
//
//   Panel       96x96, corners 28, a lighter rim          border [32, 32, 32, 32]
//   Button      96x96, corners 30, lit top, darker lip    border [34, 40, 34, 34]
//   Pill        64x64, round ends                         border [31, 31, 31, 31]
//   Outline     96x96, a 4 px rounded ring                border [32, 32, 32, 32]
//   BarFill     512x40, a round-ended bar (for fills)     no border
//   Circle      128x128 disc; CircleButton the same with a lit top and a lip; Ring a 6 px ring
//   Glow        128x128 soft radial glow
//   Atom        128x128 the atom mark (nucleus and three orbits)
//   Shade       8x256 vertical fade from clear to white (top and bottom bars)
#pragma once

#include <memory>
#include <string>

#include "platform/resources.h"

namespace vel {

class UiSprites {
 public:
  static constexpr const char* kPattern = "Sprites/UI/*";
  // The picture for a "Sprites/UI/<Name>" path; null for a name it does not make.
  static std::shared_ptr<Picture> Make(const std::string& path);
};

}  // namespace vel
