// ColorTools and NodeTools.
#include "platform/tools.h"

#include "platform/log.h"

namespace vel {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Needs exactly two digits per byte, high digit first: "1F" gives 1 * 16 + 15 = 31. A wrong length
// fails before anything is written, but a bad digit can leave the earlier bytes of `out` changed.
bool ParseBytes(std::string_view hex, int count, unsigned char* out) {
  if (static_cast<int>(hex.size()) != count * 2) return false;
  for (int i = 0; i < count; ++i) {
    int hi = HexDigit(hex[static_cast<size_t>(2 * i)]),
        lo = HexDigit(hex[static_cast<size_t>(2 * i + 1)]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return true;
}
}  // namespace

std::string ColorTools::ColorToHex(Color c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s;
  // Alpha is left out. Each channel gives two digits: byte 200 has 200 >> 4 = 12 and 200 & 15 = 8,
  // so "C8".
  for (float ch : {c.r, c.g, c.b}) {
    unsigned b = Color::ToByte(ch);
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

Color ColorTools::HexToColor(std::string_view hex) {
  unsigned char b[3];
  if (!ParseBytes(hex, 3, b)) {
    Log("ColorTools: '" + std::string(hex) + "' is not a six-digit hex colour; using white");
    return Color::White();
  }
  return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, 1.0f};
}

Color ColorTools::HexToRGBAColor(std::string_view hex) {
  unsigned char b[4];
  if (!ParseBytes(hex, 4, b)) {
    Log("ColorTools: '" + std::string(hex) + "' is not an eight-digit hex colour; using white");
    return Color::White();
  }
  return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
}

bool ColorTools::TryParseHex(std::string_view hex, Color& out) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  // Alpha starts at 255 and the three-byte parse leaves it alone, so six digits give an opaque
  // colour. Eight digits fail the first parse on length and fill all four bytes in the second.
  // `out` is untouched on failure.
  unsigned char b[4] = {0, 0, 0, 255};
  if (!ParseBytes(hex, 3, b) && !ParseBytes(hex, 4, b)) return false;
  out = {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
  return true;
}

// Searches depth-first with the root included, so a match deep under the first child wins over the
// second child itself.
Node* NodeTools::FindChildByName(Node* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name == name) return root;
  for (int i = 0; i < root->ChildCount(); ++i)
    if (Node* n = FindChildByName(root->Child(i), name)) return n;
  return nullptr;
}

Node* NodeTools::FindChildByTag(Node* root, std::string_view tag) {
  if (!root) return nullptr;
  if (root->tag == tag) return root;
  for (int i = 0; i < root->ChildCount(); ++i)
    if (Node* n = FindChildByTag(root->Child(i), tag)) return n;
  return nullptr;
}

void NodeTools::SetLayer(Node* root, int layer) {
  if (!root) return;
  root->Walk([layer](Node& n) { n.layer = layer; });
}

}  // namespace vel
