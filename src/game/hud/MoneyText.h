// An amount of atoms as the screens print it: the big-money form of the current money level
// ("950", "10.38K", "1.5M") without the blank unit plain atoms carry, so a readout never ends in
// a space; and the production readout under a screen's wallet.
#pragma once

#include <string>

namespace vel {

std::string MoneyText(int count);
// "{0} /s" with `speed` atoms a second, three times that while a boost runs (held at the 32-bit
// maximum).
std::string ProductionText(int speed, bool boosted);

}  // namespace vel
