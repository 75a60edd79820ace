// The next-galaxy row and the move to the next galaxy.
#include "game/economy/NextGalaxyItem.h"

#include "game/economy/GameDataManager.h"
#include "game/progress/GameData.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/log.h"

namespace vel {

// Drives the closing row of the upgrade list and carries out the move to the next galaxy.
// RefreshView turns the count of incomplete planets into either a countdown text or a visible
// button, and ClickNext hands over to the static MoveToNextGalaxy. That call settles the wallet
// first, then raises the stored galaxy index and asks for the scene.
VEL_REGISTER_COMPONENT(NextGalaxyItem, [](auto& f) {
  f.Add("nextBtn", &NextGalaxyItem::nextBtn);
  f.Add("lockImgGo", &NextGalaxyItem::lockImgGo);
  f.Add("animator", &NextGalaxyItem::animator);
  f.Add("uiEffect", &NextGalaxyItem::uiEffect);
  f.Add("unlockText", &NextGalaxyItem::unlockText);
  f.Add("nextText", &NextGalaxyItem::nextText);
});
VEL_REGISTER_ACTIONS(NextGalaxyItem,
                     [](auto& a) { a.Add("ClickNext", &NextGalaxyItem::ClickNext); });

void NextGalaxyItem::onStart() {
  if (nextText) nextText->text = MyLanguageHelper::GetLocalizedText("NextGalaxy");
}

void NextGalaxyItem::RefreshView(int unlockNum, int galaxyIndex) {
  Node* button = nextBtn ? nextBtn->GetNode() : nullptr;
  // The picture is the next galaxy's own (greyscale until it opens).
  if (uiEffect && galaxyIndex >= 1 && galaxyIndex < kLastGalaxy) {
    std::string picture = "Sprites/Galaxy/Galaxy_" + std::to_string(galaxyIndex + 1);
    // Refreshes repeat, so the sprite is set only when it differs. In galaxy 2 the picture is
    // Galaxy_3.
    if (uiEffect->sprite != picture) uiEffect->SetSprite(picture);
  }
  // The hidden button doubles as a once-only flag: after it is shown, further refreshes at 0 do
  // not restart the animation.
  if (unlockNum <= 0 && galaxyIndex < kLastGalaxy && button && !button->ActiveSelf()) {
    button->SetActive(true);
    if (lockImgGo) lockImgGo->SetActive(false);
    if (animator) animator->SetTrigger(kAttentionClip);
    if (uiEffect) uiEffect->grey = 0;
  }
  if (unlockNum > 0 && unlockText) {
    std::string text = MyLanguageHelper::GetLocalizedText("PlanetsLeft");
    unlockText->text = text.replace(text.find("{0}"), 3, std::to_string(unlockNum));
  }
}

void NextGalaxyItem::ClickNext() {
  // Disabled only when the move went ahead. A second press before the scene changes would raise
  // the index again and skip a galaxy.
  if (MoveToNextGalaxy(false) && nextBtn) nextBtn->interactable = false;
}

bool NextGalaxyItem::MoveToNextGalaxy(bool logMoneyLevel) {
  int g = GameData::GetCurrentGalaxyIndex();
  if (g >= kLastGalaxy) {
    Log("NextGalaxy: galaxy " + std::to_string(g) + " is the last one; there is no next galaxy");
    return false;
  }
  // In galaxy 1 a money level of 0 is rescaled, while a level of 1 leaves the wallet as it is.
  if (GameData::GetMoneyNumLevel() < g) {
    Node* container = SceneManager::Find("MainContainer");
    GameDataManager* manager = container ? container->GetComponent<GameDataManager>() : nullptr;
    if (manager) {
      // The live record is saved as the scene is left.
      GameData::RescaleWalletForGalaxy(manager->nowAllPlanetData, g + 1);
    } else {
      AllPlanetData stored = GameData::GetAllGameData();
      GameData::RescaleWalletForGalaxy(stored, g + 1);
      GameData::SaveDataWhenLeave(stored);
    }
    if (logMoneyLevel) Log("SetMoneyNumLevel: " + std::to_string(g));
  }
  // Raised before the load is asked for, since the new scene picks its planets by this index.
  GameData::SetCurrentGalaxyIndex(g + 1);
  SceneManager::LoadScene("MyGame");
  return true;
}

}  // namespace vel
