// The body roster of the five galaxies.
#include "game/models/BodyKeys.h"

#include <array>

#include "game/progress/GameData.h"

namespace vel {

namespace {

// Builds a body's key, term and picture path from its galaxy and slot. Inside checks the pair
// against Count first, so an unknown galaxy or slot gives an empty string and no table is read out
// of range. This list is indexed by galaxy number; galaxy 1 takes its names from PLANETS_NAME, so
// its entry stays blank.
constexpr std::array<const char*, 6> kStars = {"", "", "Castor", "Centauri", "Rigel", "Vega"};

bool NamedLikeOurSystem(int galaxy) { return galaxy == 1 || galaxy == 5; }

bool Inside(int galaxy, int slot) { return slot >= 0 && slot < BodyKeys::Count(galaxy); }

}  // namespace

int BodyKeys::Count(int galaxy) {
  if (NamedLikeOurSystem(galaxy)) return 9;
  return galaxy >= 2 && galaxy <= 4 ? 8 : 0;
}

std::string BodyKeys::Key(int galaxy, int slot) {
  if (!Inside(galaxy, slot)) return {};
  if (galaxy == 1) return GameData::PLANETS_NAME[static_cast<size_t>(slot)];
  std::string star = kStars[static_cast<size_t>(galaxy)];
  if (slot == 0) return star;
  // Letters start at b, since slot 0 is the star itself: galaxy 2, slot 1 is "Castor_b".
  return star + "_" + static_cast<char>('a' + slot);
}

std::string BodyKeys::Term(int galaxy, int slot) {
  if (!Inside(galaxy, slot)) return {};
  if (galaxy == 1)
    return std::string("Planet_") + GameData::PLANETS_NAME[static_cast<size_t>(slot)];
  return std::to_string(galaxy) + "_Planet_" + std::to_string(slot + 1);
}

std::string BodyKeys::PicturePath(int galaxy, int slot) {
  if (!Inside(galaxy, slot)) return {};
  std::string folder = "Sprites/Planets" + std::to_string(galaxy) + "/";
  if (NamedLikeOurSystem(galaxy)) return folder + GameData::PLANETS_NAME[static_cast<size_t>(slot)];
  return folder + std::to_string(slot + 1);
}

// Inverts PicturePath by trying the slots in turn: "3" in galaxy 2 gives slot 2.
int BodyKeys::SlotOfPictureName(int galaxy, const std::string& name) {
  for (int slot = 0; slot < Count(galaxy); ++slot)
    if (PicturePath(galaxy, slot) == "Sprites/Planets" + std::to_string(galaxy) + "/" + name)
      return slot;
  return -1;
}

}  // namespace vel
