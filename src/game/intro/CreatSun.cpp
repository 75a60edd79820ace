// CreatSun: the cloud shrinks and thins as the counter climbs.
#include "game/intro/CreatSun.h"

#include <algorithm>
#include <cmath>

#include "game/intro/AsteroidBelt.h"
#include "game/intro/CamBigbangMove.h"
#include "platform/content.h"
#include "platform/log.h"

namespace vel {

// Drives the cloud from the controller's counter: onStart looks up CamBigbangMove on
// "MainContainer", and onFrame reads its atomNum and turns it into one scale, shared by the belt
// and the cloud's parts. Without a controller onFrame does nothing. isOpen is set once at 100 and
// ends the updates for good.
VEL_REGISTER_COMPONENT(CreatSun, [](auto& f) {
  f.Add("startCloud", &CreatSun::startCloud);
  f.Add("sun_", &CreatSun::sun_);
  f.Add("asteroidBelt", &CreatSun::asteroidBelt);
});

void CreatSun::onStart() {
  outScale = 1490;  // the first frame clamps it to 1
  if (sun_) sun_->SetActive(false);
  if (Node* holder = SceneManager::Find("MainContainer"))
    camBigbangMove = holder->GetComponent<CamBigbangMove>();
  if (!camBigbangMove) Log("CreatSun: no CamBigbangMove on 'MainContainer'");
}

void CreatSun::onFrame() {
  if (isOpen || !camBigbangMove) return;
  const int a = camBigbangMove->atomNum;
  nowTouchCount = a;
  if (a >= 50) {
    if (sun_) sun_->SetActive(true);
    if (nowTouchCount >= 100) {
      StartBoom();
      isOpen = true;
    }
  }
  const float target = 1.0f - static_cast<float>(a) / 100.0f;
  // From 1.0 at a count of 20 the target is 0.8, so the scale goes to 0.96, then 0.928. The step
  // is per frame, so the easing follows the frame rate.
  outScale = std::clamp(outScale + (target - outScale) * 0.2f, 0.3f, 1.0f);
  if (AsteroidBelt* belt = asteroidBelt.Get()) {
    // Full scale asks for 7500 asteroids and the lowest, 0.3, for 2250; the belt clamps the number
    // to its own maxCount.
    belt->SetAsteroidCount(static_cast<int>(std::nearbyint(outScale * 15000.0f * 0.5f)));
    belt->GetNode()->SetLocalScale({outScale, outScale, outScale});
  }
  if (Node* cloud = startCloud.Get())
    for (int i = 0; i < cloud->ChildCount(); ++i)
      cloud->Child(i)->SetLocalScale({outScale, outScale, outScale});
}

void CreatSun::StartBoom() {
  if (asteroidBelt) asteroidBelt->GetNode()->SetActive(false);
  if (startCloud) startCloud->SetActive(false);
}

}  // namespace vel
