// Sectors, prize pictures and texts, the video ready check and the fly-in of the wheels.
#include "game/wheels/WheelSectors.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>

#include "game/effects/ICollectEffect.h"
#include "game/progress/Constants.h"
#include "game/rewards/IAdsFacade.h"
#include "game/startup/DateTools.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services.h"

namespace vel {

// Builds a wheel's sectors from a template and gives wheel views their prize pictures, prize
// texts, countdowns and clamped products. The functions are static and share no state: a view
// passes in its nodes and keeps the returned sectors itself. Two of them reach services: FlyIn
// starts the collect effect, and CheckAdsEnable polls the ads service as a routine. Payment is not
// made here, so a caller pays first and uses the fly-in callback only to refresh what is
// displayed.
std::vector<Ref<Node>> WheelSectors::Build(Node* parent, Node* sectorTemplate, int count,
                                           const std::vector<Color>& colors, float turn) {
  std::vector<Ref<Node>> made;
  if (!parent || !sectorTemplate || count <= 0) return made;
  // Counts down because removing a child can shift the ones after it. The template is spared even
  // when it lies under the same parent, since the copies below are made from it.
  for (int i = parent->ChildCount() - 1; i >= 0; --i)
    if (Node* old = parent->Child(i); old != sectorTemplate) Destroy(old);
  const float itemAngle = 360.0f / static_cast<float>(count);
  const int k = static_cast<int>(colors.size());
  for (int i = 0; i < count; ++i) {
    Node* sector = Instantiate(*sectorTemplate, parent);
    sector->SetActive(true);
    sector->SetLocalRotation(Quaternion::Euler(0, 0, turn * itemAngle * static_cast<float>(i)));
    if (Node* wedge = sector->Find("Wedge")) {
      // The fill sweeps clockwise from the top; turned back by half a sector it is centred.
      wedge->SetLocalRotation(Quaternion::Euler(0, 0, itemAngle / 2.0f));
      if (auto* img = wedge->GetComponent<Image>()) {
        img->fillMethod = Image::FillMethod::Radial360;
        img->fillOrigin = 2;
        img->fillClockwise = true;
        img->fillAmount = 1.0f / static_cast<float>(count);
        if (k > 0) {
          // With 7 sectors and 3 colours, sector 6 gets 6 % 3 = 0, the colour of sector 0 beside
          // it, so it takes 1; sector 5 has 2, so both neighbours differ.
          int c = i % k;
          // The last sector would share the first one's colour: it takes the next.
          if (k > 1 && i == count - 1 && count > 1 && c == 0) c = 1 % k;
          img->color = colors[static_cast<size_t>(c)];
        }
      }
    }
    made.emplace_back(sector);
  }
  return made;
}

void WheelSectors::ShowPicture(Node* pictures, PrizeType type) {
  if (!pictures) return;
  const char* name = type == PrizeType::Energy ? "Energy" : "Diamond";
  for (int i = 0; i < pictures->ChildCount(); ++i) {
    Node* c = pictures->Child(i);
    bool shown = c->name == name;
    if (c->ActiveSelf() != shown) c->SetActive(shown);
  }
}

std::string WheelSectors::PrizeText(PrizeType type, int amount) {
  if (type == PrizeType::Energy) {
    std::string s = Constants::FormatBigMoney(amount);
    while (!s.empty() && s.back() == ' ') s.pop_back();  // plain atoms carry a blank unit
    return "+" + s;
  }
  return "+" + std::to_string(amount);
}

void WheelSectors::FlyIn(Node* parent, int type, std::function<void()> collected) {
  Node* view = Resources::InstantiateView(kCollectEffectView, parent);
  // Without the effect view the callback still runs, so a caller's display update is not lost.
  if (!view) {
    if (collected) collected();
    return;
  }
  Services::On<ICollectEffect>(view).StartCollectEffect(type, std::move(collected));
}

// The load is requested once and the loop then only polls. The routine ends at the first ready
// video and does not disable the button again.
Routine WheelSectors::CheckAdsEnable(Ref<Button> button) {
  if (button) button->interactable = false;
  if (!Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd))
    Services::Get<IAdsFacade>().FillRewardAd();
  for (;;) {
    if (Services::Get<IAdsFacade>().IsAdsReady(IAdsFacade::kRewardAd)) {
      if (button) button->interactable = true;
      co_return;
    }
    co_await Wait(1.0f);
  }
}

int WheelSectors::FreeSecondsLeft(std::string_view stored, int period) {
  std::optional<CalendarTime> last = DateTools::ParseLocalDateTime(stored);
  if (!last) return 0;
  std::int64_t a = DateTools::SecondsBetween(*last, DateTools::LocalNow());
  if (a < 0) a = -a;
  // With a period of 1200, a spin 300 seconds ago leaves 900, and so does a stored time 300
  // seconds ahead. The comparison is made in 64 bits, so a very old date gives 0 before anything
  // is narrowed.
  return a <= period ? static_cast<int>(period - a) : 0;
}

std::string WheelSectors::CountdownText(int seconds, bool hours) {
  if (seconds <= 0) return "00:00:00";
  char buf[32];
  // 3725 seconds give "01:02:05" with hours and "62:05" without, where minutes run past 59.
  if (hours)
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

int WheelSectors::Times(int production, long long multiplier) {
  long long v = static_cast<long long>(production) * multiplier;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace vel
