// Where the game's upright phone-shaped area sits in a window: the largest rectangle of the
// game's aspect (9:16 unless told otherwise) centred in the drawable area, black bars around it.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/gl/SceneRenderer.h"

namespace vel {

struct Letterbox {
  // `drawableW` x `drawableH` in pixels; GL convention (origin bottom-left).
  static Viewport Fit(int drawableW, int drawableH, float aspect = 9.0f / 16.0f) {
    drawableW = std::max(drawableW, 1);
    drawableH = std::max(drawableH, 1);
    int w = drawableW, h = drawableH;
    if (static_cast<float>(drawableW) / static_cast<float>(drawableH) > aspect)
      w = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawableH) * aspect)));
    else
      h = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawableW) / aspect)));
    return {(drawableW - w) / 2, (drawableH - h) / 2, w, h};
  }
};

}  // namespace vel
