// The rewards in the air over a screen, paid once.
#include "game/effects/RewardFlights.h"

#include "game/effects/ICollectEffect.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services.h"

namespace vel {

void RewardFlights::Start(Node* parent, int type, std::function<void()> pay,
                          const std::string& missingLine) {
  auto paid = std::make_shared<bool>(false);
  auto once = [pay = std::move(pay), paid] {
    if (*paid) return;
    *paid = true;
    if (pay) pay();
  };
  Node* view = Resources::InstantiateView(ICollectEffect::kView, parent);
  if (!view) {
    if (!missingLine.empty()) Log(missingLine);
    once();
    return;
  }
  pending_.push_back({Ref<Node>(view), once, paid});
  Services::On<ICollectEffect>(view).StartCollectEffect(type, once);
}

void RewardFlights::Pay(bool all) {
  // Paid ones leave; a view destroyed before its icons arrived pays now.
  std::erase_if(pending_, [all](Pending& r) {
    if (*r.paid) return true;
    if (all || !r.view) {
      r.pay();
      return true;
    }
    return false;
  });
}

}  // namespace vel
