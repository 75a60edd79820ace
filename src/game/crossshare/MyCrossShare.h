// The cross-promotion panel: each InitShareItems() shows the next of our own five fictional
// titles in turn (the stored index, taken modulo the number of titles, so a damaged value can
// never point past the list), with its name and its trailer looping in the panel; its button
// opens the title's store page. The store's host is fixed here and a title's store id must be
// digits only, so nothing read from content can change where the address leads. The store ids
// are configuration (the `storeIds` field, by title); a title without one shows "coming soon"
// in place of the store button. The "More games" screen (CrossShareView) hosts the panel.
#pragma once

#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/video.h"

namespace vel {

struct CrossShareItem {
  std::string name;
  std::string appID;      // the store id, digits only (configuration)
  std::string videoPath;  // the trailer's resource path
};

class MyCrossShare : public Component {
  VEL_COMPONENT(MyCrossShare)
 public:
  // Preference key (int, default 0): the index of the title to show next.
  static constexpr const char* PREF_CROSSSHARE_CUR_INDEX = "PREF_CROSSSHARE_CUR_INDEX";
  static constexpr const char* kStoreAddress = "https://apps.apple.com/app/id";

  std::vector<CrossShareItem> shareItems;
  std::vector<CrossShareItem> mList;
  CrossShareItem currentShareItem;
  int currentIndex = 0;
  Ref<Node> crossShareGo;  // the panel
  Ref<Button> shareBtn;
  Ref<Text> shareNameText;
  Ref<ImageSequencePlayer> videoPlayer;
  Ref<Image> videoRawImage;
  Ref<Node> comingSoon;               // shown in place of shareBtn for a title without a store page
  std::vector<std::string> storeIds;  // by title, in order; a missing or empty one: no page

  void onCreate() override;
  void onStart() override;
  void onTeardown() override;

  void InitShareItems();
  void ShowShareItemView();
  void ClickShare();
  void HideAll();

  // The store page of a store id, or empty when the id is not 1 to 19 digits.
  static std::string StoreUrl(const std::string& appID);

 private:
  Routine PlayTrailer();
  RoutineHandle trailer_;
};

}  // namespace vel
