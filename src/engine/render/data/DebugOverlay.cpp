// DebugOverlay: the lines components write from onDrawOverlay, kept until the renderer draws them.
#include "platform/render.h"

namespace vel {

std::vector<std::string>& DebugOverlay::Pending() {
  // One list for the process: overlay text is a developer aid, drawn and emptied every frame.
  static std::vector<std::string> lines;
  return lines;
}

void DebugOverlay::Line(std::string_view text) {
  auto& lines = Pending();
  if (lines.size() < 64) lines.emplace_back(text);
}

}  // namespace vel
