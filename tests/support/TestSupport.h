// Shared helpers of the engine tests: an engine on the test assets and a component that records
// its hooks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/content.h"
#include "platform/scene.h"

namespace vel::test {

// Every hook of every HookRecorder, as "label:hook", in call order.
std::vector<std::string>& HookLog();

class HookRecorder : public Component {
  VEL_COMPONENT(HookRecorder)
 public:
  std::string label = "?";
  Ref<Node> target;
  int frames = 0;

  void onCreate() override { Note("create"); }
  void onStart() override { Note("start"); }
  void onFrame() override {
    ++frames;
    if (logFrames) Note("frame");
  }
  void onActivate() override { Note("activate"); }
  void onDeactivate() override { Note("deactivate"); }
  void onTeardown() override { Note("teardown"); }
  void onAppPause(bool p) override { Note(p ? "pause" : "resume"); }
  void onAppQuit() override { Note("quit"); }
  bool logFrames = false;

 private:
  void Note(const char* hook) { HookLog().push_back(label + ":" + hook); }
};

inline Engine::Options TestOptions() {
  Engine::Options o;
  o.assetsDir = VELUNARA_TEST_ASSETS;
  return o;
}

}  // namespace vel::test
