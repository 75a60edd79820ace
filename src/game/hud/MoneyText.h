// An amount of atoms as the screens print it: the big-money form of the current money level
// ("950", "10.38K", "1.5M") without the blank unit plain atoms carry, so a readout never ends in
// a space.
#pragma once

#include <string>

namespace vel {

std::string MoneyText(int count);

}  // namespace vel
