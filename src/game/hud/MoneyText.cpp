// The atoms readouts' texts.
#include "game/hud/MoneyText.h"

#include <algorithm>
#include <climits>

#include "game/progress/Constants.h"

namespace vel {

std::string MoneyText(int count) {
  std::string s = Constants::FormatBigMoney(count);
  while (!s.empty() && s.back() == ' ') s.pop_back();  // the unit of plain atoms is a space
  return s;
}

std::string ProductionText(int speed, bool boosted) {
  long long shown = std::min<long long>(boosted ? 3LL * speed : speed, INT_MAX);
  return MoneyText(static_cast<int>(shown)) + " /s";
}

}  // namespace vel
