// AchievementItem: one row's look and its claims.
#include "game/achievements/AchievementItem.h"

#include <vector>

#include "game/achievements/AchievementData.h"
#include "game/achievements/AchievementView.h"
#include "game/economy/IMainCanvas.h"
#include "game/effects/ICollectEffect.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/rewards/IAdsFacade.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {

// Shows one achievement from AchievementData's live table and turns a press into a payment.
// CellInit copies the record found under key into the widgets, so it has to run again after the
// record changes. Before the last level a press goes straight to PayClaim; at the last level
// LoadAds first waits for a video, and the payment comes through GetSucc. PayClaim checks the
// table itself on both paths, so a stale button cannot pay by its look alone.
VEL_REGISTER_COMPONENT(AchievementItem, [](auto& f) {
  f.Add("achievementName_Text", &AchievementItem::achievementName_Text);
  f.Add("achievementLV_Text", &AchievementItem::achievementLV_Text);
  f.Add("achievementIntroduction_Text", &AchievementItem::achievementIntroduction_Text);
  f.Add("achievementDimand_Text", &AchievementItem::achievementDimand_Text);
  f.Add("achievementProgress_Image", &AchievementItem::achievementProgress_Image);
  f.Add("achievementBG_Image", &AchievementItem::achievementBG_Image);
  f.Add("rewardImage", &AchievementItem::rewardImage);
  f.Add("achievement_Btn", &AchievementItem::achievement_Btn);
  f.Add("Ads", &AchievementItem::Ads);
  f.Add("NoAds", &AchievementItem::NoAds);
  f.Add("finishTextGo", &AchievementItem::finishTextGo);
  f.Add("isGetBtnColor", &AchievementItem::isGetBtnColor);
  f.Add("noGetBtnColor", &AchievementItem::noGetBtnColor);
});

VEL_REGISTER_ACTIONS(AchievementItem, [](auto& a) {
  a.Add("GetPriceBtnClick", &AchievementItem::GetPriceBtnClick);
});

namespace {
constexpr int kRewardedAd = 2;
// Replaces the first "{0}" only; a text without one comes back unchanged.
std::string Fill(std::string pattern, const std::string& value) {
  size_t at = pattern.find("{0}");
  if (at != std::string::npos) pattern.replace(at, 3, value);
  return pattern;
}
}  // namespace

// Copies the widget references and colours but not key, the progress numbers or the loadAds_
// handle, so a cloned row starts without an achievement or a running wait. A new widget field must
// be listed here too, or clones lose it.
AchievementItem::AchievementItem(const AchievementItem& o)
    : Component(o),
      achievementName_Text(o.achievementName_Text),
      achievementLV_Text(o.achievementLV_Text),
      achievementIntroduction_Text(o.achievementIntroduction_Text),
      achievementDimand_Text(o.achievementDimand_Text),
      achievementProgress_Image(o.achievementProgress_Image),
      achievementBG_Image(o.achievementBG_Image),
      rewardImage(o.rewardImage),
      achievement_Btn(o.achievement_Btn),
      Ads(o.Ads),
      NoAds(o.NoAds),
      finishTextGo(o.finishTextGo),
      isGetBtnColor(o.isGetBtnColor),
      noGetBtnColor(o.noGetBtnColor) {}

void AchievementItem::CellInit() {
  AchievementData& data = AchievementData::GetInstance();
  auto it = data.allAchDic.find(key);
  if (it == data.allAchDic.end()) return;
  const AchData& a = it->second;
  if (achievementName_Text) achievementName_Text->text = MyLanguageHelper::GetLocalizedText(a.name);
  if (achievementIntroduction_Text)
    achievementIntroduction_Text->text =
        Fill(MyLanguageHelper::GetLocalizedText("Achieve_Layer"), std::to_string(a.level));
  if (achievementDimand_Text) achievementDimand_Text->text = "x" + std::to_string(a.rewardNumber);
  if (achievementLV_Text)
    achievementLV_Text->text =
        Fill(MyLanguageHelper::GetLocalizedText("Achieve_Level"), std::to_string(a.level));
  Button* btn = achievement_Btn.Get();
  // Rows are reused, so a wait begun for the previous achievement may still be running; without
  // this stop, two loops could drive one button.
  loadAds_.Stop();
  auto show = [](Ref<Node>& n, bool on) {
    if (n) n->SetActive(on);
  };
  if (a.isMaxLevel) {
    show(Ads, false);
    show(NoAds, false);
    show(finishTextGo, true);
  } else if (a.level == a.maxLevel) {
    if (btn) btn->interactable = false;
    show(Ads, true);
    show(NoAds, false);
    show(finishTextGo, false);
    loadAds_ = StartRoutine(LoadAds());
  } else {
    if (btn) btn->interactable = true;
    show(NoAds, true);
    show(Ads, false);
    show(finishTextGo, false);
  }
  nowProgress = static_cast<float>(a.progressNumber);
  targetProgress = static_cast<float>(a.targetNumber);
  if (achievementProgress_Image) achievementProgress_Image->fillAmount = a.ProgressFill();
  // Level 2 of 4 with isGet set gives a lit button that takes a press. Level 4 of 4 with the same
  // flag stays dim here and is left to LoadAds.
  const bool ready = a.isGet && !a.isMaxLevel;
  // At the last level the button waits for a loaded video (LoadAds) before it takes a press.
  if (btn && a.level != a.maxLevel) btn->interactable = ready;
  // At the last level the button looks claimable only once a video can be shown.
  PaintButton(ready && a.level != a.maxLevel);
  if (btn) {
    if (a.isMaxLevel) btn->interactable = false;
    // Switched both ways, so a row that last showed a finished achievement gets its button back.
    btn->GetNode()->SetActive(!a.isMaxLevel);
  }
}

// Asks for a video once if none is ready, then checks again after each wait. The routine ends at
// the first ready video, and a later CellInit starts a new one.
Routine AchievementItem::LoadAds() {
  IAdsFacade& ads = Services::Get<IAdsFacade>();
  if (!ads.IsAdsReady(kRewardedAd)) ads.FillRewardAd();
  for (;;) {
    if (Services::Get<IAdsFacade>().IsAdsReady(kRewardedAd)) {
      auto& table = AchievementData::GetInstance().allAchDic;
      // Looked up after the wait, since the record or the row's key may have changed meanwhile. A
      // ready video alone is not enough: the level must also be claimable, or the button stays
      // off.
      auto it = table.find(key);
      const bool ready = it != table.end() && it->second.isGet && !it->second.isMaxLevel;
      if (achievement_Btn) achievement_Btn->interactable = ready;
      PaintButton(ready);
      co_return;
    }
    co_await WaitReal(1.0f);
  }
}

// Changes the look only; whether the button takes a press is set by the callers. The colour goes
// to the button's targetGraphic, or to the Image on its own node when that is unset.
void AchievementItem::PaintButton(bool claimable) {
  if (Button* btn = achievement_Btn.Get())
    if (Graphic* g = btn->targetGraphic ? btn->targetGraphic.Get() : btn->GetComponent<Image>())
      g->color = claimable ? isGetBtnColor : noGetBtnColor;
  if (rewardImage) rewardImage->color.a = claimable ? 1.0f : 0.45f;
}

// Pays at most once per claimable level, because ReceiveReward advances the record before any
// diamonds are added. A refusal at any check leaves the wallet alone.
bool AchievementItem::PayClaim(const std::string& forKey, int times) {
  AchievementData& data = AchievementData::GetInstance();
  auto it = data.allAchDic.find(forKey);
  if (it == data.allAchDic.end() || !it->second.isGet || it->second.isMaxLevel) return false;
  const bool last = it->second.level == it->second.maxLevel;
  // At level 2 of 4, times 1 passes and times 3 is refused; at level 4 of 4 it is the reverse.
  if ((times == 3) != last) return false;  // the video pays the last level only, and only it
  // A rewardNumber of 7 pays 7 at an ordinary level and 21 at the last.
  const int reward = it->second.rewardNumber * times;
  if (!data.ReceiveReward(forKey)) return false;
  // The claim is stored with the diamonds, so a crash cannot pay the same level twice.
  data.SaveAchData(GameData::GetCurrentGalaxyIndex() - 1);
  Constants::AddDiamondCount(reward);
  // The diamonds are already counted by now; the effect's callback only refreshes the number on
  // the main screen.
  Node* effect = Resources::InstantiateView("Views/Main/CollectEffectView");
  Services::On<ICollectEffect>(effect).StartCollectEffect(
      ICollectEffect::kDiamonds, [] { Services::Get<IMainCanvas>().UpdateDiamondText(); });
  return true;
}

// Static and given the key, so it needs no row to still exist. A repeated callback stops at
// PayClaim, since the first payment set isMaxLevel.
void AchievementItem::GetSucc(const std::string& forKey) {
  if (!PayClaim(forKey, 3)) return;
  // The row still showing this achievement turns finished at once, so its ad button cannot
  // start a second video that would pay nothing.
  std::vector<AchievementItem*> rows;
  SceneManager::FindObjectsOfType(rows);
  for (AchievementItem* row : rows)
    if (row->key == forKey) row->CellInit();
}

void AchievementItem::GetPriceBtnClick() {
  auto& table = AchievementData::GetInstance().allAchDic;
  auto it = table.find(key);
  if (it == table.end()) return;
  if (it->second.level == it->second.maxLevel) {
    std::string forKey = key;  // the row may show another achievement when the video ends
    Services::Get<IAdsFacade>().ShowRewardVideo([forKey] { GetSucc(forKey); }, [] { GetFail(); });
    return;
  }
  PayClaim(key, 1);
  // Redraws whether or not anything was paid. After a payment the row shows the next level, which
  // surplus progress may already have made claimable.
  CellInit();
}

}  // namespace vel
