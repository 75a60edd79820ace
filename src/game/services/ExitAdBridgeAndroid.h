// The exit ad on a device: "com.qel.game.ExitScene"(host activity, placement id) with
// "setListener"; construction, "load", "show" and the exit call run on the Android UI thread in
// call order, "fill" and "close" are direct.
#pragma once

#include "game/services/IExitAdBridge.h"
#include "game/services/JavaAdObject.h"

namespace vel {

class ExitAdBridgeAndroid : public IExitAdBridge {
 public:
  static constexpr const char* kClass = "com.qel.game.ExitScene";
  static constexpr const char* kListener = "com.qel.game.ExitScene$ExitSceneListener";

  explicit ExitAdBridgeAndroid(AndroidBridge& java);
  void Create(int placementId, AdEventSink sink) override;
  void Load() override { ad_.Post("load"); }
  void Show() override { ad_.Post("show"); }
  // "destory" is how the outside library spells its exit method; the spelling is kept.
  void AppExit() override { ad_.Post("destory"); }
  void Fill() override { ad_.CallNow("fill"); }
  void Close() override { ad_.CallNow("close"); }
  void Dispose() override { ad_.Dispose(nullptr); }

 private:
  JavaAdObject ad_;
};

}  // namespace vel
