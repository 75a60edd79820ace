// Headless runner commands that drive the input and the UI:
//   press X Y [FINGER]    puts a finger down at screen pixel (X, Y) (origin bottom-left) and
//                         runs one frame; answers whether it is over a widget, and which
//   move X Y [FINGER]     moves a finger that is down, one frame
//   release [FINGER]      lifts a finger where it is, one frame; answers the button it clicked
//   tap X Y [FINGER]      press, one frame, release, one frame
//   hover X Y             the mouse pointer moves to (X, Y) with no button held, one frame
//   click NODE/PATH       runs a button's click at once, as a tap on it would; fails when the
//                         node is missing, has no Button, is inactive or is not interactable
// FINGER is 0 when left out.
#pragma once

#include "engine/headless/HeadlessRunner.h"

namespace vel {

void AddInputCommands(HeadlessRunner& runner, Engine& engine);

}  // namespace vel
