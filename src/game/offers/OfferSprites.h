// The pictures of the flying gifts, made by code for "Sprites/Offers/<Name>": Meteor (a glowing
// rock with a fiery tail), Comet (an icy head with a long blue tail) and Aerolite (a crystal
// with a short sparkling trail). Each is 384x160 in full colour, the head on the left and the
// tail streaming to the right, so the flying button turns it along its flight.
#pragma once

#include <memory>
#include <string>

#include "platform/resources.h"

namespace vel {

class OfferSprites {
 public:
  static constexpr const char* kPattern = "Sprites/Offers/*";
  static constexpr int kWidth = 384;
  static constexpr int kHeight = 160;
  // The picture for a "Sprites/Offers/<Name>" path; null for a name it does not make.
  static std::shared_ptr<Picture> Make(const std::string& path);
};

}  // namespace vel
