// LineRenderer: a polyline as data; out-of-range indices are refused with a log line.
#include "platform/log.h"
#include "platform/render.h"

namespace vel {

// Keeps the points of a line in one array that is sized first and then filled by index. Growing
// adds default points after the existing ones, shrinking drops the tail, and a negative count
// empties the line. SetPosition never grows the array.
void LineRenderer::SetPositionCount(int count) {
  positions.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= PositionCount()) {
    Log("LineRenderer: position " + std::to_string(index) + " is outside the " +
        std::to_string(PositionCount()) + " positions; call SetPositionCount first");
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

// An index outside the array gives a default Vector3, without the log line that SetPosition
// writes.
Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

VEL_REGISTER_COMPONENT(LineRenderer, [](auto& f) {
  f.Add("positions", &LineRenderer::positions);
  f.Add("useWorldSpace", &LineRenderer::useWorldSpace);
  f.Add("loop", &LineRenderer::loop);
  f.Add("startWidth", &LineRenderer::startWidth);
  f.Add("endWidth", &LineRenderer::endWidth);
  f.Add("startColor", &LineRenderer::startColor);
  f.Add("endColor", &LineRenderer::endColor);
  f.Add("additive", &LineRenderer::additive);
});

}  // namespace vel
