// The looks of every body of the five galaxies (and plain rocks for the locked sixth).
#include "game/models/BodyLook.h"

#include <algorithm>

#include "game/progress/GameData.h"
#include "platform/tools.h"

namespace vel {

namespace {

using K = BodyLook::Kind;

// Turns a galaxy, slot and part into the full description of one body's looks. For picks a row of
// the tables below, falls back to the grey rock when there is none, parses the colours and adds
// what a row does not hold: the noise seed and the layer count, which comes from the piece table
// in GameData. ShellRadius spaces the shells by that count, so a longer or shorter piece table
// also changes their sizes. Rows are filled by position, so a row that sets the frequency has to
// spell out ring and caps before it.
struct Entry {
  K kind;
  float radius;
  const char* a;
  const char* b;
  const char* c;
  const char* glow;
  bool ring = false;
  bool caps = false;
  float frequency = 2.5f;
};

// Galaxy 1: our own system.
const Entry kGalaxy1[] = {
    {K::Star, 2.6f, "FFD35A", "FF8A1E", "FFF4C8", "FF9A30"},
    {K::Rocky, 0.55f, "9A948E", "5E5954", "3A3634", "D8D2CC", false, false, 3.0f},
    {K::Cloudy, 0.8f, "EACB8A", "C3904E", "F8E8C0", "FFD890"},
    {K::Ocean, 0.85f, "1C5AA6", "3F8A3A", "D9B26A", "7FB8FF", false, true, 2.2f},
    {K::Rocky, 0.65f, "C4532F", "7E321E", "E9A17A", "FF8A5A", false, true, 2.6f},
    {K::Gas, 1.7f, "DDBA8E", "9E6440", "F4E9D6", "FFCF9A", false, false, 9.0f},
    {K::Gas, 1.4f, "E8D5A2", "B8975E", "F6EDD2", "FFE7A8", true, false, 7.0f},
    {K::Ice, 1.1f, "A2E4E8", "78C4CE", "D4F6F6", "B8F8FF"},
    {K::Ice, 1.05f, "4272DA", "2A4AAA", "93B4F6", "7FA0FF", false, false, 3.5f},
};
// Galaxy 2: Castor, a twin sun (parts A and B of slot 0; its body node is drawn at 0.28, so its
// suns are sized in that node's units).
const Entry kGalaxy2[] = {
    {K::Star, 5.6f, "DCEBFF", "7FA6FF", "FFFFFF", "9CC0FF"},
    {K::Rocky, 0.6f, "3A2A26", "1E1614", "FF6A1A", "FF7A2A", false, false, 3.2f},
    {K::Ocean, 0.9f, "138C8C", "6FBF6A", "E8D890", "60E0D0", false, false, 2.4f},
    {K::Gas, 1.6f, "B98CDB", "6A48A0", "ECDDF7", "C8A0FF", false, false, 8.0f},
    {K::Rocky, 0.75f, "DAA65C", "A4703A", "F2D49C", "FFD080", false, false, 2.0f},
    {K::Ice, 1.0f, "F6C8DA", "D898B8", "FFF2F8", "FFB8D8", false, true, 3.0f},
    {K::Cloudy, 1.2f, "8FE0B8", "3A9A78", "DAF8E8", "90FFD0"},
    {K::Gas, 1.3f, "7EA2E2", "3A58A6", "DEE8FF", "90B0FF", true, false, 6.0f},
};
// Part 1 of galaxy 2, slot 0; part 0 is the first row of kGalaxy2.
const Entry kTwinB = {K::Star, 5.6f, "FFB868", "FF6420", "FFE6B0", "FF8A3A"};
// Galaxy 3: Centauri, a triple sun (parts A, B and C of slot 0).
const Entry kGalaxy3[] = {
    {K::Star, 5.0f, "FFE27A", "FFA832", "FFF6D0", "FFC850"},
    {K::Rocky, 0.7f, "433A5C", "1E1A2E", "A07EE6", "A080FF", false, false, 3.4f},
    {K::Ocean, 0.95f, "1F4E7A", "2E8A2E", "A8C070", "70C0FF", false, true, 2.0f},
    {K::Gas, 1.6f, "F2A444", "A85420", "FFE2A4", "FFB050", false, false, 10.0f},
    {K::Ice, 0.8f, "E4F2FF", "A2C8EA", "FFFFFF", "D0F0FF", false, true, 3.0f},
    {K::Rocky, 0.7f, "A4562E", "643620", "DA9462", "FF9A60", false, false, 2.4f},
    {K::Ice, 1.2f, "44C4B4", "1E8676", "B4F2EA", "70FFE8", false, false, 4.0f},
    {K::Gas, 1.35f, "EA9CB2", "9C5476", "FFE4EC", "FFA8C8", true, false, 7.0f},
};
// Part 1 of galaxy 3, slot 0, with part 2 below it. For names them directly, because Pick chooses
// by slot alone.
const Entry kTripleB = {K::Star, 4.0f, "FF8466", "C8301E", "FFD0C0", "FF6A4A"};
const Entry kTripleC = {K::Star, 3.5f, "F4F6FF", "B2C4FF", "FFFFFF", "D8E0FF"};
// Galaxy 4: Rigel, a blue giant.
const Entry kGalaxy4[] = {
    {K::Star, 2.8f, "A6CAFF", "4A78FF", "EEF4FF", "7AA8FF"},
    {K::Rocky, 0.6f, "60606A", "2E2E36", "92929C", "C0C0D0", false, false, 3.6f},
    {K::Ocean, 0.9f, "0E3A9A", "8C9A58", "D8C890", "5090FF", false, true, 2.6f},
    {K::Gas, 1.55f, "DC4E3C", "8A2A2A", "F6B4A4", "FF7060", false, false, 8.5f},
    {K::Rocky, 0.75f, "4E9E6E", "2A5A3A", "A6DAB6", "80FFB0", false, false, 2.2f},
    {K::Ice, 1.1f, "AC94F2", "6A50C2", "E2DAFF", "B8A0FF", false, false, 3.5f},
    {K::Cloudy, 1.2f, "EADAA8", "B49C6A", "FFF6DA", "FFE8A8"},
    {K::Gas, 1.35f, "F2CA62", "A07A30", "FFF2C4", "FFD870", true, false, 6.5f},
};
// Galaxy 5: Vega, a white sun.
const Entry kGalaxy5[] = {
    {K::Star, 2.6f, "F6F9FF", "A8C6FF", "FFFFFF", "C0D8FF"},
    {K::Rocky, 0.55f, "B26C92", "683856", "E2AACA", "FF90C8", false, false, 3.0f},
    {K::Cloudy, 0.8f, "BCE27E", "7AA040", "F2FFD4", "D0FF80"},
    {K::Ocean, 0.85f, "2A6AC8", "C8A050", "E8D8A0", "80B8FF", false, true, 2.3f},
    {K::Rocky, 0.65f, "3E2C2C", "7A2A1A", "FF8A3A", "FF6A2A", false, false, 2.8f},
    {K::Gas, 1.7f, "8EDAEA", "3A8AA8", "EAFAFF", "90E8FF", false, false, 9.5f},
    {K::Gas, 1.4f, "F2B274", "B0703A", "FFE8CA", "FFC080", true, false, 7.5f},
    {K::Ice, 1.1f, "AAF2D2", "70C8A8", "EAFFF6", "A0FFD8"},
    {K::Ice, 1.05f, "3E4ECA", "1A2A82", "9CAAF6", "7080FF", false, false, 3.2f},
};

// Taken when the galaxy or slot has no row, galaxy 6 included.
const Entry kRock = {K::Rocky, 0.7f, "8A8C90", "4E5054", "B8BABE", "C8D0E0"};

// N is deduced from the array, so the bound follows the number of rows. A null result sends For to
// the rock.
template <size_t N>
const Entry* Pick(const Entry (&list)[N], int slot) {
  return slot >= 0 && slot < static_cast<int>(N) ? &list[slot] : nullptr;
}

}  // namespace

// With radius 2 and 3 shells, layers 1, 2 and 3 get 1, 1.5 and 2. The ring layer of a ringed body
// is clamped to its outermost shell, and a single shell gets the full radius.
float BodyLook::ShellRadius(int layer) const {
  // At least one shell, because the clamp below needs an upper bound that is not under 1.
  int shells = std::max(1, ShellLayers());
  layer = std::clamp(layer, 1, shells);
  // The first layer is the core at half the body's size; each layer adds an even step.
  float t = shells > 1 ? static_cast<float>(layer - 1) / static_cast<float>(shells - 1) : 1.0f;
  return radius * (0.5f + 0.5f * t);
}

BodyLook BodyLook::For(int galaxy, int slot, int part) {
  const Entry* e = nullptr;
  switch (galaxy) {
    case 1:
      e = Pick(kGalaxy1, slot);
      break;
    case 2:
      // Part 2 here, or a part given for another slot, takes the slot's ordinary row.
      e = slot == 0 && part == 1 ? &kTwinB : Pick(kGalaxy2, slot);
      break;
    case 3:
      e = slot == 0 && part == 1   ? &kTripleB
          : slot == 0 && part == 2 ? &kTripleC
                                   : Pick(kGalaxy3, slot);
      break;
    case 4:
      e = Pick(kGalaxy4, slot);
      break;
    case 5:
      e = Pick(kGalaxy5, slot);
      break;
    default:
      break;
  }
  if (!e) e = &kRock;
  BodyLook look;
  look.kind = e->kind;
  look.radius = e->radius;
  look.a = ColorTools::HexToColor(e->a);
  look.b = ColorTools::HexToColor(e->b);
  look.c = ColorTools::HexToColor(e->c);
  look.glow = ColorTools::HexToColor(e->glow);
  look.ring = e->ring;
  look.caps = e->caps;
  look.frequency = e->frequency;
  // Galaxy, slot and part sit in separate decimal places, so each body and each sun of a group
  // gets its own noise: galaxy 2, slot 3, part 0 gives 2037. A change to this formula repaints the
  // bodies.
  look.seed = static_cast<std::uint32_t>(galaxy * 1000 + slot * 10 + part + 7);
  // Entry 0 of the piece table belongs to the glow stage and has no layer. The size is made signed
  // before 1 is taken off, so an empty table gives -1, which is raised to 1, instead of wrapping
  // round.
  look.layers = std::max(1, static_cast<int>(GameData::GetPlanetPiecesIn(galaxy, slot).size()) - 1);
  return look;
}

}  // namespace vel
