// One row of the achievement screen: the body's name, its level and layer, the progress bar and
// the claim button. A claim pays the level's diamonds through the diamond collect effect; the
// last level is claimed with a rewarded video and pays three times. The video's success is tied
// to the achievement's key, not to the row (rows are reused): it pays once, and only while that
// achievement is still claimable at its last level.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class AchievementView;
struct AchData;

class AchievementItem : public Component {
  VEL_COMPONENT(AchievementItem)
 public:
  Ref<AchievementView> achievementView;
  Ref<Text> achievementName_Text;
  Ref<Text> achievementLV_Text;
  Ref<Text> achievementIntroduction_Text;
  Ref<Text> achievementDimand_Text;
  Ref<Image> achievementProgress_Image;
  Ref<Image> achievementBG_Image;
  Ref<Graphic> rewardImage;
  Ref<Button> achievement_Btn;
  Ref<Node> Ads;
  Ref<Node> NoAds;
  Ref<Node> finishTextGo;
  Color isGetBtnColor{0.21f, 0.78f, 0.35f, 1};  // the claim button's look, claimable or not
  Color noGetBtnColor{0.23f, 0.29f, 0.5f, 1};
  std::string key;
  float nowProgress = 0;
  float targetProgress = 0;

  void CellInit();
  void GetPriceBtnClick();
  // The video's results for achievement `forKey`.
  static void GetSucc(const std::string& forKey);
  static void GetFail() {}
  // Pays the claim of `forKey` (three times at its last level); false when nothing was paid.
  static bool PayClaim(const std::string& forKey, int times);

  AchievementItem() = default;
  AchievementItem(const AchievementItem& o);

 private:
  Routine LoadAds();
  void PaintButton(bool claimable);
  RoutineHandle loadAds_;
};

}  // namespace vel
