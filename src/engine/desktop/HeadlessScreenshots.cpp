// HeadlessScreenshots: the screenshot command on a lazily made offscreen renderer.
#include "engine/desktop/HeadlessScreenshots.h"

#include <charconv>

#include "engine/render/gl/OffscreenRenderer.h"

namespace vel {

namespace {
// Answers one command by checking the size, opening the renderer if needed, drawing and saving,
// with a failure returned as a JSON error. AddCommands registers Take with the runner through a
// captured this, so this object must outlive the runner's use of the command. renderer_ and
// openError_ carry the outcome of the first opening over to later calls.
Json Fail(const std::string& why) { return Json{{"ok", false}, {"error", why}}; }

// The number must fill the string: "640px", "0" and "8193" are refused.
bool ToSize(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out > 0 && out <= 8192;
}
}  // namespace

HeadlessScreenshots::HeadlessScreenshots(Engine& engine) : engine_(engine) {}
// Defined here, where OffscreenRenderer is complete, because unique_ptr needs the full type to
// delete it.
HeadlessScreenshots::~HeadlessScreenshots() = default;

void HeadlessScreenshots::AddCommands(HeadlessRunner& runner) {
  runner.AddCommand("screenshot", [this](const std::vector<std::string>& a) { return Take(a); });
}

Json HeadlessScreenshots::Take(const std::vector<std::string>& a) {
  // a[0] is the command's own name.
  if (a.size() != 2 && a.size() != 4) return Fail("usage: screenshot FILE [WIDTH HEIGHT]");
  if (a.size() == 4) {
    int w = 0, h = 0;
    if (!ToSize(a[2], w) || !ToSize(a[3], h))
      return Fail("screenshot: WIDTH and HEIGHT are whole pixels from 1 to 8192");
    engine_.GetDevice().SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  }
  // A failed opening leaves its message behind, so later calls repeat that error instead of trying
  // again.
  if (!renderer_ && openError_.empty()) {
    renderer_ = std::make_unique<OffscreenRenderer>();
    if (!renderer_->Open(engine_.AssetsDir(), openError_)) renderer_.reset();
  }
  if (!renderer_) return Fail(openError_);
  Vector2 size = engine_.GetDevice().ScreenSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  std::string error;
  float seconds = static_cast<float>(TicksToSeconds(engine_.GetClock().realTime));
  if (!renderer_->Render(w, h, seconds, error) || !renderer_->SavePng(a[1], error))
    return Fail(error);
  const RenderStats& s = renderer_->GetRenderer().Stats();
  return Json{{"ok", true},
              {"file", a[1]},
              {"width", w},
              {"height", h},
              {"drawCalls", s.drawCalls},
              {"instances", s.instances},
              {"uiQuads", s.uiQuads}};
}

}  // namespace vel
