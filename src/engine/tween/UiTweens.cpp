// Tweens of widgets: colour and alpha of images and texts, image fill, and typed text. Kept apart
// from the core tweens, which know nothing of the UI; these are value tweens whose owner is the
// widget, so they end when it is destroyed.
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace vel {

namespace {
bool Missing(const void* p, const char* what) {
  if (p) return false;
  Log(std::string("Tween: ") + what + " needs a widget; none was given");
  return true;
}

// Byte length of the UTF-8 sequence that starts with `c`.
size_t SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte counts on its own
}

// Length of the style tag that starts at `at`, or 0 when there is none (other tags are shown as
// they are, so they are typed like text).
size_t TagLength(const std::string& s, size_t at) {
  if (s[at] != '<') return 0;
  size_t close = s.find('>', at);
  if (close == std::string::npos) return 0;
  std::string_view tag(s.data() + at + 1, close - at - 1);
  bool style = tag == "b" || tag == "/b" || tag == "/color" || tag.rfind("color=", 0) == 0;
  return style ? close - at + 1 : 0;
}

// For typing: ends[n] is the byte length of the text showing n characters, with the style tags
// that follow the n-th character.
std::vector<size_t> TypingStops(const std::string& s, bool richText) {
  std::vector<size_t> ends{0};
  size_t i = 0;
  auto skipTags = [&] {
    while (richText && i < s.size())
      if (size_t t = TagLength(s, i))
        i += t;
      else
        break;
  };
  skipTags();  // leading tags come with the first character
  while (i < s.size()) {
    i = std::min(s.size(), i + SequenceLength(static_cast<unsigned char>(s[i])));
    skipTags();
    ends.push_back(i);
  }
  return ends;
}
}  // namespace

Tween Tween::Tint(Graphic* g, Color to, float duration) {
  if (Missing(g, "Tint")) return {};
  return ToColor(
      g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

Tween Tween::Fade(Graphic* g, float alpha, float duration) {
  if (Missing(g, "Fade")) return {};
  return ToFloat(
      g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

Tween Tween::Fill(Image* image, float amount, float duration) {
  if (Missing(image, "Fill")) return {};
  return ToFloat(
      image, [image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; },
      amount, duration);
}

Tween Tween::Type(Text* text, std::string to, float duration, bool richText) {
  if (Missing(text, "Type")) return {};
  std::vector<size_t> stops = TypingStops(to, richText);
  auto set = [text, to = std::move(to), stops = std::move(stops)](float p) {
    size_t count = stops.size() - 1;
    size_t n = p >= 1.0f ? count : std::min(count, static_cast<size_t>(std::max(0.0f, p) * count));
    text->text.assign(to, 0, stops[n]);
  };
  return ToFloat(
      text, [] { return 0.0f; }, std::move(set), 1.0f, duration);
}

}  // namespace vel
