// Every galaxy's bodies by slot: the body node's name, which is also the body's achievement key,
// the localization term of its name (as the upgrade list shows it) and the resource path of its
// picture. Galaxy 1 keeps the names of our own system; the others are named after their star.
#pragma once

#include <string>

namespace vel {

class BodyKeys {
 public:
  // Bodies in galaxy `galaxy` (9 in galaxies 1 and 5, 8 in galaxies 2 to 4, none otherwise).
  static int Count(int galaxy);
  // The body node's name and achievement key of slot `slot` ("Sun", "Castor_b"); "" outside.
  static std::string Key(int galaxy, int slot);
  // The term of the body's name ("Planet_Sun", "2_Planet_2"); "" outside.
  static std::string Term(int galaxy, int slot);
  // The picture ("Sprites/Planets1/Sun", "Sprites/Planets2/2"); "" outside.
  static std::string PicturePath(int galaxy, int slot);
  // The slot a picture name of galaxy `galaxy` stands for ("Sun" or "1" -> 0), or -1.
  static int SlotOfPictureName(int galaxy, const std::string& name);
};

}  // namespace vel
