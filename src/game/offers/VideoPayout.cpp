// One payout per video (see VideoPayout.h).
#include "game/offers/VideoPayout.h"

#include <memory>
#include <utility>

#include "game/services/Loom.h"

namespace vel {

namespace videopayout {

// Shared by the two callbacks of one video; the last one to go decides about the fallback.
struct PayoutState {
  bool done = false;
  std::function<void()> onDropped;
  PayoutState() = default;
  PayoutState(const PayoutState&) = delete;
  PayoutState& operator=(const PayoutState&) = delete;
  ~PayoutState() {
    // Not from inside the facade's handler that let go: the next frame pays.
    if (!done && onDropped) Loom::QueueOnMainThread(std::move(onDropped));
  }
};

VideoPayout::Pair Make(std::function<void()> success, std::function<void()> failure,
                       bool failureWhenDropped) {
  auto state = std::make_shared<PayoutState>();
  if (failureWhenDropped) state->onDropped = failure;
  auto wrap = [state](std::function<void()> f) -> std::function<void()> {
    return [state, f = std::move(f)] {
      if (state->done) return;
      state->done = true;
      if (f) f();
    };
  };
  return {wrap(std::move(success)), wrap(std::move(failure))};
}

}  // namespace videopayout

VideoPayout::Pair VideoPayout::Once(std::function<void()> success, std::function<void()> failure) {
  return videopayout::Make(std::move(success), std::move(failure), false);
}

VideoPayout::Pair VideoPayout::OnceOrFailure(std::function<void()> success,
                                             std::function<void()> failure) {
  return videopayout::Make(std::move(success), std::move(failure), true);
}

}  // namespace vel
