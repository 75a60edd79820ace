// The atoms readout's text.
#include "game/hud/MoneyText.h"

#include "game/progress/Constants.h"

namespace vel {

std::string MoneyText(int count) {
  std::string s = Constants::FormatBigMoney(count);
  while (!s.empty() && s.back() == ' ') s.pop_back();  // the unit of plain atoms is a space
  return s;
}

}  // namespace vel
