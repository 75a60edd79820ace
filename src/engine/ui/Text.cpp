// Texts and the rich-text subset (<color>, <b>, <icon>) split into runs for the renderer.
#include <cctype>

#include "engine/ui/GraphicFields.h"
#include "engine/ui/UiSystem.h"
#include "platform/tools.h"
#include "platform/ui.h"

namespace vel {

VEL_REGISTER_COMPONENT(Text, [](auto& f) {
  AddGraphicFields(f);
  f.Add("text", &Text::text);
  f.Add("fontSize", &Text::fontSize);
  f.Add("alignment", &Text::alignment);
  f.Add("richText", &Text::richText);
  f.Add("bold", &Text::bold);
  f.Add("wrap", &Text::wrap);
  f.Add("lineSpacing", &Text::lineSpacing);
  f.Add("font", &Text::font);
});

namespace {
struct NamedColor {
  const char* name;
  const char* hex;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", "00FFFF"},    {"black", "000000"},    {"blue", "0000FF"},      {"brown", "A52A2A"},
    {"cyan", "00FFFF"},    {"darkblue", "0000A0"}, {"fuchsia", "FF00FF"},   {"green", "008000"},
    {"grey", "808080"},    {"gray", "808080"},     {"lightblue", "ADD8E6"}, {"lime", "00FF00"},
    {"magenta", "FF00FF"}, {"maroon", "800000"},   {"navy", "000080"},      {"olive", "808000"},
    {"orange", "FFA500"},  {"purple", "800080"},   {"red", "FF0000"},       {"silver", "C0C0C0"},
    {"teal", "008080"},    {"white", "FFFFFF"},    {"yellow", "FFFF00"}};

bool ParseColorValue(std::string_view v, Color& out) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#') return ColorTools::TryParseHex(v.substr(1), out);
  std::string lower(v);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedColor& n : kNamedColors)
    if (lower == n.name) return ColorTools::TryParseHex(n.hex, out);
  return false;
}

// Icon names are the icon font's ligatures: lower-case letters, digits and underscores.
bool IsIconName(std::string_view n) {
  if (n.empty()) return false;
  for (char c : n)
    if (!(std::islower(static_cast<unsigned char>(c)) ||
          std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
      return false;
  return true;
}

// Icons with a direction and their mirror images (both ways). Media controls (fast_forward,
// play) keep their direction in every language, as players of any script read them.
constexpr std::pair<std::string_view, std::string_view> kMirroredIcons[] = {
    {"arrow_back", "arrow_forward"},
    {"arrow_back_ios", "arrow_forward_ios"},
    {"arrow_left", "arrow_right"},
    {"chevron_left", "chevron_right"},
    {"keyboard_arrow_left", "keyboard_arrow_right"},
    {"navigate_before", "navigate_next"},
    {"first_page", "last_page"},
    {"west", "east"},
    {"north_west", "north_east"},
    {"south_west", "south_east"},
    {"arrow_circle_left", "arrow_circle_right"},
    {"logout", "login"},
};

Color RunColor(const std::optional<Color>& tag, Color base) {
  return tag ? Color{tag->r, tag->g, tag->b, tag->a * base.a} : base;
}

// Splits `s` into runs; tags[k] is the tag colour of run k (none: the text colour). `out` is
// refilled in place, so its runs keep their strings' storage from the last parse. Mirrored,
// icons with a direction become their mirror images.
void Parse(std::string_view s, Color base, bool bold, std::vector<TextRun>& out,
           std::vector<std::optional<Color>>& tags, bool mirrored) {
  size_t used = 0;
  tags.clear();
  thread_local std::vector<Color> colors;  // the open <color> tags, reused
  colors.clear();
  int boldDepth = 0;
  auto openTag = [&] { return colors.empty() ? std::optional<Color>() : colors.back(); };
  auto addRun = [&](std::string_view text, std::optional<Color> tag, bool b,
                    std::string_view font) {
    if (used == out.size()) out.emplace_back();
    TextRun& run = out[used++];
    run.text.assign(text);
    run.color = RunColor(tag, base);
    run.bold = b;
    run.font.assign(font);
    tags.push_back(tag);
  };
  // The characters since the last tag: always one stretch of `s`.
  size_t pendingStart = 0, pendingEnd = 0;
  auto flush = [&] {
    if (pendingEnd == pendingStart) return;
    std::string_view pending = s.substr(pendingStart, pendingEnd - pendingStart);
    std::optional<Color> tag = openTag();
    bool b = bold || boldDepth > 0;
    if (used > 0 && tags.back() == tag && out[used - 1].bold == b && out[used - 1].font.empty())
      out[used - 1].text += pending;
    else
      addRun(pending, tag, b, {});
  };
  // An icon is a run of its own in the icon font: its name shapes into the icon's glyph.
  auto icon = [&](std::string_view name) {
    flush();
    addRun(mirrored ? Text::MirroredIconName(name) : name, openTag(), false, Text::kIconFont);
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = s.substr(i + 1, close - i - 1);
        bool handled = true;
        Color c;
        if (tag == "b") {
          flush();
          ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
          flush();
          --boldDepth;
        } else if (tag == "/color" && !colors.empty()) {
          flush();
          colors.pop_back();
        } else if (tag.substr(0, 6) == "color=" && ParseColorValue(tag.substr(6), c)) {
          flush();
          colors.push_back(c);
        } else if (tag.substr(0, 5) == "icon=" && IsIconName(tag.substr(5))) {
          icon(tag.substr(5));
        } else {
          handled = false;
        }
        if (handled) {
          i = close + 1;
          pendingStart = pendingEnd = i;
          continue;
        }
      }
    }
    pendingEnd = ++i;
  }
  flush();
  out.resize(used);
}
}  // namespace

void Text::ParseRichText(std::string_view s, Color base, bool bold, std::vector<TextRun>& out) {
  std::vector<std::optional<Color>> tags;
  Parse(s, base, bold, out, tags, false);
}

std::string_view Text::MirroredIconName(std::string_view name) {
  for (auto& [a, b] : kMirroredIcons) {
    if (name == a) return b;
    if (name == b) return a;
  }
  return name;
}

Text::Alignment Text::MirroredAlignment(Alignment a) {
  switch (a) {
    case Alignment::UpperLeft:
      return Alignment::UpperRight;
    case Alignment::UpperRight:
      return Alignment::UpperLeft;
    case Alignment::MiddleLeft:
      return Alignment::MiddleRight;
    case Alignment::MiddleRight:
      return Alignment::MiddleLeft;
    case Alignment::LowerLeft:
      return Alignment::LowerRight;
    case Alignment::LowerRight:
      return Alignment::LowerLeft;
    default:
      return a;
  }
}

bool Text::IsMirrored() const {
  for (const Node* n = GetNode(); n; n = n->Parent())
    if (const RectTransform* rt = UiSystem::Find<RectTransform>(*n)) return rt->IsMirrored();
  return false;
}

Text::Alignment Text::ShownAlignment() const {
  return IsMirrored() ? MirroredAlignment(alignment) : alignment;
}

bool Text::ScalesWithTextSize() const {
  for (const TextRun& run : Runs()) {
    if (run.font == kIconFont) continue;
    for (char c : run.text)
      if (c != ' ' && c != '\n' && c != '\t') return true;
  }
  return false;
}

const std::vector<TextRun>& Text::Runs() const {
  bool mirrored = (richText || font == kIconFont) && IsMirrored();
  if (!runsValid_ || runsText_ != text || runsBold_ != bold || runsRich_ != richText ||
      runsMirrored_ != mirrored) {
    if (richText) {
      Parse(text, color, bold, runs_, runTags_, mirrored);
    } else {
      runs_.clear();
      runTags_.clear();
      if (!text.empty()) {
        runs_.push_back({text, color, bold, {}});
        runTags_.emplace_back();
      }
    }
    // A whole label in the icon font is one icon's name (or a few).
    if (mirrored && font == kIconFont)
      for (TextRun& run : runs_)
        if (std::string_view m = MirroredIconName(run.text); run.font.empty() && m != run.text)
          run.text.assign(m);
    runsText_ = text;
    runsColor_ = color;
    runsBold_ = bold;
    runsRich_ = richText;
    runsMirrored_ = mirrored;
    runsValid_ = true;
  } else if (!(runsColor_ == color)) {
    // A colour change (a fade) only recolours the runs.
    for (size_t k = 0; k < runs_.size(); ++k) runs_[k].color = RunColor(runTags_[k], color);
    runsColor_ = color;
  }
  return runs_;
}

}  // namespace vel
