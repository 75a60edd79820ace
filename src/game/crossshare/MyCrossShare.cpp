// The cross-promotion panel (see MyCrossShare.h).
#include "game/crossshare/MyCrossShare.h"

#include "game/crossshare/TrailerFrames.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

// Shows one title at a time and keeps the index of the next in the preferences. InitShareItems
// builds the working list, picks the title and saves the index after it; ShowShareItemView fills
// the widgets and starts PlayTrailer, which shows the panel once the clip is prepared. The handle
// trailer_ holds the running routine, and both HideAll and the teardown stop it.
VEL_REGISTER_COMPONENT(MyCrossShare, [](auto& f) {
  f.Add("crossShareGo", &MyCrossShare::crossShareGo);
  f.Add("shareBtn", &MyCrossShare::shareBtn);
  f.Add("shareNameText", &MyCrossShare::shareNameText);
  f.Add("videoPlayer", &MyCrossShare::videoPlayer);
  f.Add("videoRawImage", &MyCrossShare::videoRawImage);
  f.Add("comingSoon", &MyCrossShare::comingSoon);
  f.Add("storeIds", &MyCrossShare::storeIds);
});

void MyCrossShare::onCreate() {
  // Our own fictional titles; their store ids are configuration and empty until there are pages.
  shareItems = {{"Gumdrop Siege", "", "CrossShare/GumdropSiege"},
                {"Pebble Dash", "", "CrossShare/PebbleDash"},
                {"Lantern Hop", "", "CrossShare/LanternHop"},
                {"Ripple Crate", "", "CrossShare/RippleCrate"},
                {"Kite Vault", "", "CrossShare/KiteVault"}};
}

void MyCrossShare::onStart() {
  if (Button* b = shareBtn.Get()) {
    // The listener holds a Ref instead of this, so a press after the component is gone does
    // nothing.
    Ref<MyCrossShare> self(this);
    b->onClick.AddListener([self] {
      if (MyCrossShare* s = self.Get()) s->ClickShare();
    });
  }
}

void MyCrossShare::onTeardown() { trailer_.Stop(); }

void MyCrossShare::InitShareItems() {
  // A fresh copy each time, so that the configured ids are laid over the built-in titles; ids past
  // the last title are ignored.
  mList = shareItems;
  if (mList.empty()) return;
  for (size_t i = 0; i < storeIds.size() && i < mList.size(); ++i)
    if (!storeIds[i].empty()) mList[i].appID = storeIds[i];
  const int n = static_cast<int>(mList.size());
  int stored = Prefs().GetInt(PREF_CROSSSHARE_CUR_INDEX, 0);
  // The remainder keeps its sign in C++, hence the second step: with 5 titles, -1 becomes 4 and 7
  // becomes 2.
  currentIndex = ((stored % n) + n) % n;
  if (currentIndex != stored)
    Log("MyCrossShare: the stored title index " + std::to_string(stored) + " is outside 0.." +
        std::to_string(n - 1) + "; showing title " + std::to_string(currentIndex));
  ShowShareItemView();
  // Saved for the next call, whether from opening the screen or from its next button; with 5
  // titles, 4 is followed by 0.
  Prefs().SetInt(PREF_CROSSSHARE_CUR_INDEX, currentIndex + 1 < n ? currentIndex + 1 : 0);
}

void MyCrossShare::ShowShareItemView() {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(mList.size())) return;
  currentShareItem = mList[static_cast<size_t>(currentIndex)];
  if (Text* t = shareNameText.Get()) t->text = currentShareItem.name;
  const bool hasPage = !StoreUrl(currentShareItem.appID).empty();
  if (Button* b = shareBtn.Get()) b->GetNode()->SetActive(hasPage);
  if (Node* n = comingSoon.Get()) n->SetActive(!hasPage);
  // Otherwise two routines could drive the same player.
  trailer_.Stop();
  trailer_ = StartRoutine(PlayTrailer());
}

Routine MyCrossShare::PlayTrailer() {
  ImageSequencePlayer* player = videoPlayer.Get();
  if (!player) co_return;
  player->Stop();
  player->clip = currentShareItem.videoPath;
  player->frameCount = TrailerFrames::kFrames;
  player->framesPerSecond = TrailerFrames::kFramesPerSecond;
  player->target = videoRawImage;
  player->GetNode()->SetActive(true);
  // The frames are small and made by code: one frame is enough to have them all.
  while (!player->Prepare()) {
    co_await NextFrame();
    // The player may have gone during the wait, so the pointer is fetched again.
    if (!(player = videoPlayer.Get())) co_return;
  }
  player->Play();
  if (Node* panel = crossShareGo.Get()) panel->SetActive(true);
}

std::string MyCrossShare::StoreUrl(const std::string& appID) {
  if (appID.empty() || appID.size() > 19) return {};
  for (char c : appID)
    if (c < '0' || c > '9') return {};
  return kStoreAddress + appID;
}

void MyCrossShare::ClickShare() {
  std::string url = StoreUrl(currentShareItem.appID);
  if (url.empty()) {
    Log("MyCrossShare: '" + currentShareItem.name + "' has no store id of digits (\"" +
        currentShareItem.appID + "\"); no store page is opened");
    return;
  }
  Device::Current().OpenURL(url);
}

void MyCrossShare::HideAll() {
  // Stopped first: a routine still waiting for its frames would otherwise make the panel visible
  // again after it is hidden.
  trailer_.Stop();
  if (Node* panel = crossShareGo.Get()) panel->SetActive(false);
  if (ImageSequencePlayer* player = videoPlayer.Get()) {
    player->Stop();
    player->GetNode()->SetActive(false);
  }
}

}  // namespace vel
