// The satellite screen ("Views/Main/UpSatelliteView"): one recycled row per satellite of the
// current galaxy, each available once a planet after its own is unlocked and bought for 30
// diamonds. A purchase is stored the moment it is made (with the diamonds it cost) and the
// satellite appears in orbit at once; closing the screen stores the availability it found.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/economy/SateData.h"
#include "platform/resources.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class UpSatelliteItem;

class UpSatelliteView : public Component {
  VEL_COMPONENT(UpSatelliteView)
 public:
  static constexpr const char* kViewPath = "Views/Main/UpSatelliteView";

  Ref<Node> panelView;
  Ref<ScrollList> scrollList;
  Ref<Text> titleText;
  std::string itemTemplate = "Views/Main/UpSatelliteItem";
  int galaxyIndex = 1;
  int planetIndex = 0;                // the last unlocked planet of the galaxy
  std::vector<SateData> sateDatas;    // the galaxy's list being shown and edited
  std::vector<std::string> sateIcon;  // picture path per list position ("" for a bad name)
  RoutineHandle loadCoro;

  void onStart() override;
  void onTeardown() override { StopAllRoutines(); }

  Routine LoadSatellites();
  // Draws scroll row `number` (counted from 1) as satellite number - 1.
  void ScrollChange(Node& row, int number);
  // Buys satellite `id`: false (and nothing changed) when it is owned, not available, unknown or
  // the diamonds fall short.
  bool BuySatellite(int id);
  // Places a bought satellite in the main scene and refreshes the diamond readout.
  void UpSatellite(const SateData& sate);
  void Close();

  // The picture of a satellite: "Sprites/Satellite/{galaxy}/{name}".
  static std::string IconPath(int galaxyIndex, const std::string& name);
  // The number of planets the player has unlocked in the current galaxy, minus one.
  static int LastUnlockedPlanet();

 private:
  std::shared_ptr<NodeTemplate> rowTemplate_;
  std::vector<std::shared_ptr<Picture>> pictures_;  // keeps the icons loaded while shown
};

}  // namespace vel
