// Reading model and texture paths.
#include "game/models/ModelPath.h"

#include <charconv>

#include "game/models/BodyKeys.h"
#include "game/progress/GameData.h"

namespace vel {

namespace {

// Reads paths by eating a string_view from the front: each Take helper either matches and cuts its
// piece off, or fails and leaves the view as it was, so alternatives can be tried in turn. Parse
// and ParseTexture chain these helpers, require that nothing is left over, and let Valid check the
// numbers against the roster and the piece table.
bool TakePrefix(std::string_view& s, std::string_view prefix) {
  if (s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  return true;
}

bool TakeSuffix(std::string_view& s, std::string_view suffix) {
  // The size test comes first because the unsigned subtraction would wrap around for a shorter
  // string.
  if (s.size() < suffix.size() || s.substr(s.size() - suffix.size()) != suffix) return false;
  s.remove_suffix(suffix.size());
  return true;
}

// A whole decimal number of one to three digits without a sign or a leading zero.
bool TakeNumber(std::string_view& s, int& out) {
  // Counting up to four digits lets "1234" be refused outright instead of being read as 123 with a
  // 4 left over.
  size_t n = 0;
  while (n < s.size() && n < 4 && s[n] >= '0' && s[n] <= '9') ++n;
  if (n == 0 || n > 3 || (s[0] == '0' && n > 1)) return false;
  std::from_chars(s.data(), s.data() + n, out);
  s.remove_prefix(n);
  return true;
}

// The slot is checked before it is used for the parts and the piece table. The table's first entry
// is not a layer, so four entries allow layers 1 to 3.
bool Valid(const ModelPath& m) {
  if (m.slot < 0 || m.slot >= BodyKeys::Count(m.galaxy)) return false;
  if (m.part < 0 || m.part >= ModelPath::PartsOf(m.galaxy, m.slot)) return false;
  int layers = static_cast<int>(GameData::GetPlanetPiecesIn(m.galaxy, m.slot).size()) - 1;
  return m.layer >= 1 && m.layer <= layers;
}

}  // namespace

int ModelPath::PartsOf(int galaxy, int slot) {
  if (slot != 0) return 1;
  return galaxy == 2 ? 2 : galaxy == 3 ? 3 : 1;
}

int ModelPath::PartPieces(int layerPieces, int parts, int part) {
  if (parts == 2) return part == 0 ? layerPieces / 2 : layerPieces - layerPieces / 2;
  // Rounds up per model: 10 pieces over 3 models give 4, 3 and 3. For two models this would hand
  // the odd piece to A, hence the separate case above.
  return (layerPieces - part + parts - 1) / parts;
}

std::optional<ModelPath> ModelPath::Parse(const std::string& path) {
  std::string_view s = path;
  ModelPath m;
  if (!TakePrefix(s, "Prefabs/Planets_") || !TakeNumber(s, m.galaxy)) return std::nullopt;
  if (TakePrefix(s, "/Seperate/")) {
    m.shattered = true;
    // Cutting the suffix first leaves the layer number last for both kinds of path.
    if (!TakeSuffix(s, "_shatter")) return std::nullopt;
  } else if (TakePrefix(s, "/Whole/")) {
    m.shattered = false;
  } else {
    return std::nullopt;
  }
  std::string g = std::to_string(m.galaxy);
  if (TakePrefix(s, g + "_Planet")) {
    int n = 0;
    if (!TakeNumber(s, n) || !TakePrefix(s, "_Layer")) return std::nullopt;
    m.slot = n - 1;
    if (TakePrefix(s, "B"))
      m.part = 1;
    else if (TakePrefix(s, "C"))
      m.part = 2;
  } else {
    if (m.galaxy != 1 && m.galaxy != 5) return std::nullopt;
    // Stays -1 when no name matches, which Valid refuses.
    m.slot = -1;
    for (size_t i = 0; i < GameData::PLANETS_NAME.size(); ++i) {
      // Works on a copy, so a name that matches without "_Layer" behind it does not spoil the next
      // try.
      std::string_view rest = s;
      if (TakePrefix(rest, GameData::PLANETS_NAME[i]) && TakePrefix(rest, "_Layer")) {
        m.slot = static_cast<int>(i);
        s = rest;
        break;
      }
    }
  }
  if (!TakeNumber(s, m.layer) || !s.empty() || !Valid(m)) return std::nullopt;
  return m;
}

// Has to stay in step with ParseTexture. The slot is written from zero here, unlike in model
// paths: galaxy 2, slot 0, part 1, layer 3 gives "2_0_1_Layer3".
std::string ModelPath::TexturePath() const {
  return "Textures/Bodies/" + std::to_string(galaxy) + "_" + std::to_string(slot) + "_" +
         std::to_string(part) + "_Layer" + std::to_string(layer);
}

std::optional<ModelPath> ModelPath::ParseTexture(const std::string& path) {
  std::string_view s = path;
  ModelPath m;
  m.shattered = false;
  if (!TakePrefix(s, "Textures/Bodies/") || !TakeNumber(s, m.galaxy) || !TakePrefix(s, "_") ||
      !TakeNumber(s, m.slot) || !TakePrefix(s, "_") || !TakeNumber(s, m.part) ||
      !TakePrefix(s, "_Layer") || !TakeNumber(s, m.layer) || !s.empty() || !Valid(m))
    return std::nullopt;
  return m;
}

}  // namespace vel
