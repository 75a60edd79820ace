// The achievement screen ("Views/Main/AchievementView", opened by the main screen): the loaded
// galaxy's achievements in the table's order on a recycling list numbered from 1, each with its
// body's picture, level, progress and claim button. Closing it sets the main screen's red dot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class AchievementView : public Component {
  VEL_COMPONENT(AchievementView)
 public:
  Ref<ScrollList> achievementScrollView;
  std::string itemTemplate = "Views/Main/AchievementItem";
  int cellCount = 0;
  std::vector<std::string> keys;           // filled once
  std::vector<std::string> planetSprites;  // same order

  // Builds the key and picture lists the first time, then shows one cell per key.
  void InitView();
  void ScrollChange(Node& cell, int index);
  void Close();

  AchievementView() = default;
  AchievementView(const AchievementView& o)
      : Component(o),
        achievementScrollView(o.achievementScrollView),
        itemTemplate(o.itemTemplate) {}
  void onActivate() override { InitView(); }

 private:
  std::shared_ptr<NodeTemplate> row_;
};

}  // namespace vel
