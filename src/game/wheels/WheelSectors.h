// What the prize wheels share: the prize entry of a sector, the drawn sectors made from a template
// (a pie slice of the palette under a label, turned into place), the ready check of a video
// button, and the coin or diamond fly-in over the screen once a prize is paid.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

enum class PrizeType { Diamond = 0, Energy = 1 };

template <>
struct EnumNames<PrizeType> {
  static constexpr std::pair<PrizeType, const char*> kNames[] = {{PrizeType::Diamond, "Diamond"},
                                                                 {PrizeType::Energy, "Energy"}};
};
template <>
struct FieldCodec<PrizeType, void> : NamedEnumCodec<PrizeType> {};

// One sector of a wheel: what it pays and its weight in percent.
struct PrizeItem {
  PrizeType prizeType = PrizeType::Diamond;
  int prizeNum = 0;
  float probability = 0;
  static void ContentFields(FieldList<PrizeItem>& f) {
    f.Add("prizeType", &PrizeItem::prizeType);
    f.Add("prizeNum", &PrizeItem::prizeNum);
    f.Add("probability", &PrizeItem::probability);
  }
};

class WheelSectors {
 public:
  static constexpr const char* kCollectEffectView = "Views/Main/CollectEffectView";

  // Replaces the sectors under `parent` by `count` copies of `sectorTemplate`, copy i turned by
  // i × 360 / count about the view axis. A copy's child "Wedge" (a disc with a radial fill) is
  // cut to its share of the circle, centred on the copy's up, in the colours of `colors` taken
  // in turn (two neighbours never share one, the last and first included, given three).
  // `turn` −1 lays the sectors out clockwise (copy i turned by −i × 360 / count).
  static std::vector<Ref<Node>> Build(Node* parent, Node* sectorTemplate, int count,
                                      const std::vector<Color>& colors, float turn = 1.0f);
  // Shows the child of `pictures` named after the prize type ("Diamond", "Energy"), hides the
  // others.
  static void ShowPicture(Node* pictures, PrizeType type);
  // "+50" for diamonds; "+1.2K"-style big money for atoms.
  static std::string PrizeText(PrizeType type, int amount);
  // The coins (ICollectEffect::kCoins) or diamonds fly in over `parent`; `collected` runs when
  // they arrive (at once without the effect). The payment itself is the caller's, made first.
  static void FlyIn(Node* parent, int type, std::function<void()> collected);
  // The video button's ready check: disabled, a load asked for when no video is ready, then
  // enabled once one is (asked every second while the view lives).
  static Routine CheckAdsEnable(Ref<Button> button);
  // Seconds until the next free spin, one every `period` seconds after the stored local time
  // ("yyyy-MM-dd HH:mm:ss"). The distance to now counts either way, so a clock set back also
  // runs the wait down; an empty or unreadable time is "never": the spin is free now.
  static int FreeSecondsLeft(std::string_view stored, int period);
  // A countdown: "00:00:00" at 0 or less, else "mm:ss", or "hh:mm:ss" with `hours`.
  static std::string CountdownText(int seconds, bool hours);
  // production × multiplier in 64 bits, clamped to the int range before it is narrowed.
  static int Times(int production, long long multiplier);
};

}  // namespace vel
