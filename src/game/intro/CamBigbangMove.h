// The big bang introduction ("MyLoading"), on "MainContainer": four narration lines, then a
// counter that climbs by itself every 0.2 s (plus a frame) and by one to three atoms per tap;
// the dust cloud follows it, a streak of light flies past on every step, and at 100 the cloud
// bursts, the camera flies away and the main scene opens, once.
//
// Timeline: narration 7.5 s (taps reach no handler yet), counting until 100, finish 3 s, then
// "MyGame". Nothing is saved here: the galaxy map cleared the first-play flag already.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class CreatSun;

class CamBigbangMove : public Component {
  VEL_COMPONENT(CamBigbangMove)
 public:
  static constexpr int kAtomTarget = 100;

  Ref<Node> cameraTrans;
  Ref<Text> titleText;
  Ref<Text> yearsText;
  Ref<Text> tapText;
  Ref<Node> tapHandImg;
  Ref<Text> atomNumText;  // its parent is the counter group
  Ref<Graphic> atomImg;
  std::string sunCloud = "Prefabs/SunCloud";
  Ref<CreatSun> creatSun;
  Ref<Node> superStart;  // the streak template, copied on every counter step
  Ref<Node> systemBoom;
  int atomNum = 1;

  void onStart() override;
  void onTeardown() override;
  void ShowSunCloud();
  Routine ShowBigBangCorou();
  Routine CreateAtomCorou();
  // The handler of GlobalTouchManager.TouchDownEvent while counting (screen position).
  void TouchDownAddAtom(Vector3 screenPosition);
  // The touched point on the "TransparentFX" layer within maxDistance; the origin on a miss.
  Vector3 GetWorldPositionOnPlane(Vector2 screenPosition, float maxDistance) const;
  virtual void TapCreateAtom();
  void CreatLittleStar();
  // The counter text for `count`: the number, then "/100" in grey.
  static std::string CounterText(int count);
  // The counter text this controller shows.
  virtual std::string Counter(int count) const { return CounterText(count); }
  // Taps reach TouchDownAddAtom only while counting (the handler is added when it starts).
  bool IsListening() const { return listening_; }
  // "MyGame" was asked for (once).
  bool HasHandedOver() const { return handedOver_; }

 protected:
  // After the count: the cloud's parts shrink and the burst shows (then the common flight).
  virtual void Burst();
  // The common end: the camera flies away, the tutorial is reported, "MyGame" opens once.
  Routine FlyAwayAndHandOver();

 private:
  bool listening_ = false;
  bool handedOver_ = false;
};

}  // namespace vel
