// Looks along the telescope and shows what it sees.
#include "game/overlooks/TelescopeScript.h"

#include <algorithm>

#include "game/settings/MyLanguageHelper.h"
#include "platform/localization.h"
#include "platform/physics.h"

namespace vel {

namespace {

constexpr const char* kLri = "\u2066";  // left-to-right isolate
constexpr const char* kPdi = "\u2069";  // pop directional isolate

// The code point at `s[i]` (UTF-8) and its length in bytes; a byte that starts no sequence reads
// as itself, one byte long.
char32_t FactCodePointAt(std::string_view s, size_t i, size_t& length) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    length = 1;
    return b;
  }
  char32_t c = n == 1 ? b : b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    unsigned char t = static_cast<unsigned char>(s[i + k]);
    if ((t >> 6) != 2) {
      length = 1;
      return b;
    }
    c = (c << 6) | (t & 0x3F);
  }
  length = n;
  return c;
}

bool IsMeasureDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsMeasureSign(char32_t c) { return c == '-' || c == '+' || c == 0x2212; }
// What a measure may end with: digits, powers ("¹²³⁰⁴..⁹"), Latin units and the degree sign.
bool EndsMeasure(char32_t c) {
  bool power = c == 0xB9 || c == 0xB2 || c == 0xB3 || c == 0x2070 || (c >= 0x2074 && c <= 0x2079);
  bool latin = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return IsMeasureDigit(c) || power || latin || c == 0xB0;
}
// What may stand inside one: also signs, separators, spaces, "×" and "…".
bool InMeasure(char32_t c) {
  return EndsMeasure(c) || IsMeasureSign(c) || c == '.' || c == ',' || c == ' ' || c == 0xA0 ||
         c == 0x202F || c == 0xD7 || c == 0x2026;
}

}  // namespace

std::string TelescopeScript::IsolateMeasures(std::string_view facts) {
  std::string out;
  out.reserve(facts.size() + 24);
  size_t i = 0;
  while (i < facts.size()) {
    size_t length = 0;
    char32_t c = FactCodePointAt(facts, i, length);
    size_t next = 0;
    bool starts = IsMeasureDigit(c) || (IsMeasureSign(c) && i + length < facts.size() &&
                                        IsMeasureDigit(FactCodePointAt(facts, i + length, next)));
    if (!starts) {
      out.append(facts.substr(i, length));
      i += length;
      continue;
    }
    // The measure runs while its characters may stand in one, and ends after the last that may
    // end one (a trailing " × " before a word stays outside).
    size_t end = i + length, at = end;
    while (at < facts.size()) {
      char32_t d = FactCodePointAt(facts, at, next);
      if (!InMeasure(d)) break;
      at += next;
      if (EndsMeasure(d)) end = at;
    }
    out.append(kLri).append(facts.substr(i, end - i)).append(kPdi);
    i = end;
  }
  return out;
}

int TelescopeScript::BodyIndex(std::string_view name) {
  for (int i = 0; i < 9; ++i)
    if (name == kBodies[i]) return i;
  return -1;
}

void TelescopeScript::DetailText(const std::string& name) {
  int i = BodyIndex(name);
  if (Text* t = detailText.Get())
    t->text =
        i < 0 ? std::string()
              : MyLanguageHelper::GetLocalizedText(std::string("Telescope_About_") + kBodies[i]);
  // No empty box while nothing with a description is in view (the bodies of later galaxies).
  if (Node* panel = detailPanel.Get())
    if (panel->ActiveSelf() != (i >= 0)) panel->SetActive(i >= 0);
}

void TelescopeScript::onDeactivate() { shown_ = -2; }

void TelescopeScript::onFrame() {
  if (!telescopeCamera) telescopeCamera = GetComponent<Camera>();
  Camera* cam = telescopeCamera.Get();
  TextMesh* text = simpleText.Get();
  if (!cam) return;
  Node* eye = cam->GetNode();
  RaycastHit hit;
  int seen = -1;
  if (Physics::Raycast(eye->Position(), eye->Forward(), hit, 999, Layers::kAll) && hit.node)
    seen = BodyIndex(hit.node->name);
  if (seen != shown_) {
    shown_ = seen;
    if (text) {
      std::string facts =
          seen < 0
              ? std::string()
              : MyLanguageHelper::GetLocalizedText(std::string("Telescope_Facts_") + kBodies[seen]);
      text->text = Localization::IsRightToLeft(Localization::CurrentLanguage())
                       ? IsolateMeasures(facts)
                       : std::move(facts);
    }
    DetailText(seen < 0 ? std::string() : std::string(kBodies[seen]));
  }
  if (seen >= 0 && text) {
    Vector3 at = hit.node->Position();
    float k = fullSizeDistance > 0 ? (at - eye->Position()).Magnitude() / fullSizeDistance : 1;
    k = std::clamp(k, 0.25f, 1.0f);
    // Beside the body on the side with more room: the right half of the screen puts it left.
    bool left = cam->WorldToViewportPoint(at).x > 0.55f;
    text->alignment = left ? Text::Alignment::UpperRight : Text::Alignment::UpperLeft;
    Node* n = text->GetNode();
    n->SetLocalScale({k, k, k});
    float side = left ? -textOffset.x : textOffset.x;
    n->SetPosition(at + eye->Right() * (side * k) + eye->Up() * (textOffset.y * k));
  }
}

VEL_REGISTER_COMPONENT(TelescopeScript, [](auto& f) {
  f.Add("telescopeCamera", &TelescopeScript::telescopeCamera);
  f.Add("simpleText", &TelescopeScript::simpleText);
  f.Add("detailText", &TelescopeScript::detailText);
  f.Add("detailPanel", &TelescopeScript::detailPanel);
  f.Add("textOffset", &TelescopeScript::textOffset);
  f.Add("fullSizeDistance", &TelescopeScript::fullSizeDistance);
});

}  // namespace vel
