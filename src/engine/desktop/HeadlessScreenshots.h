// The headless runner's "screenshot FILE [WIDTH HEIGHT]": renders the current state of the game
// offscreen (EGL on Mesa, no display needed) and writes a PNG. The context is made on the first
// screenshot, so runs that take none never touch OpenGL. With a size, the device's screen takes
// that size first (the UI and cameras lay out for it).
#pragma once

#include <memory>

#include "engine/headless/HeadlessRunner.h"

namespace vel {

class OffscreenRenderer;

class HeadlessScreenshots {
 public:
  explicit HeadlessScreenshots(Engine& engine);
  ~HeadlessScreenshots();
  HeadlessScreenshots(const HeadlessScreenshots&) = delete;
  HeadlessScreenshots& operator=(const HeadlessScreenshots&) = delete;

  void AddCommands(HeadlessRunner& runner);
  Json Take(const std::vector<std::string>& args);

 private:
  Engine& engine_;
  std::unique_ptr<OffscreenRenderer> renderer_;
  std::string openError_;
};

}  // namespace vel
