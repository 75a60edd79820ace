// The black hole's universe reset offer.
#include "game/offers/HoleAdsView.h"

#include "game/galaxy/IGalaxyMap.h"
#include "game/offers/VideoPayout.h"
#include "game/progress/GameData.h"
#include "game/rewards/IAdsFacade.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/services.h"

namespace vel {

// Runs the reset offer: onStart decides once, from the parent node, whether the offer is open, and
// only then starts the ready check that can enable the ad button. The base closes the view before
// it calls WatchVideo, so the payout works from a copied scene name and the static ResetData.
VEL_REGISTER_COMPONENT(HoleAdsView, [](auto& f) {
  using V = HoleAdsView;
  OfferView::AddOfferFields<V>(f);
  f.Add("lockedLabel", &V::lockedLabel);
  f.Add("resetLabel", &V::resetLabel);
  f.Add("lockText", &V::lockText);
  f.Add("galaxyScene", &V::galaxyScene);
});

VEL_REGISTER_ACTIONS(HoleAdsView, [](auto& a) {
  a.Add("ClickAdsBtn", &HoleAdsView::ClickAdsBtn).Add("ClickCloseBtn", &HoleAdsView::ClickCloseBtn);
});

void HoleAdsView::onStart() {
  TweenPanelIn(0.0f, kOpenSeconds);
  SetTerm(titleText.Get(), "BlackHole");
  SetTerm(contentText.Get(), "Tip_5");
  SetText(lockText.Get(), MyLanguageHelper::GetLocalizedText("Galaxy_Orion") + "\n" +
                              MyLanguageHelper::GetLocalizedText("Unlock"));
  // Disabled first because a locked offer never starts the ready check, the one step that enables
  // it.
  if (adsBtn) adsBtn->interactable = false;
  Node* parent = GetNode()->Parent();
  unlocked =
      Services::Has<IGalaxyMap>(parent) && Services::On<IGalaxyMap>(parent).IfOrionGalaxyUnlocked();
  SetShown(lockedLabel.Get(), !unlocked);
  SetShown(resetLabel.Get(), unlocked);
  if (unlocked) readyCoro = StartRoutine(CheckAdsEnable(false));
}

void HoleAdsView::WatchVideo() {
  if (!unlocked) return;
  // The closure copies galaxyScene instead of holding the view, which is closed by the time the
  // video ends.
  auto pay = VideoPayout::Once([scene = galaxyScene] { ResetData(scene); }, nullptr);
  Services::Get<IAdsFacade>().ShowRewardVideo(pay.success, pay.failure);
}

void HoleAdsView::ResetData(const std::string& scene) {
  Log("HoleAdsView: the universe starts again");
  // Progress is cleared before the load, so the scene opens on the cleared data.
  GameData::ResetAllData();
  SceneManager::LoadScene(scene);
}

}  // namespace vel
