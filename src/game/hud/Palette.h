// The game's colours, one table for every screen: dark space panels, a cyan accent, gold for
// atoms, a diamond blue, green for claims and red for alerts. Content writes the same hex values
// (the README lists them); code uses these names.
#pragma once

namespace vel::Palette {

inline constexpr const char* Night = "0B1020";         // screen backdrops, bar tracks
inline constexpr const char* Panel = "18213D";         // panels and rows
inline constexpr const char* PanelLight = "26335E";    // raised parts of a panel
inline constexpr const char* Rim = "3A4A80";           // outlines, idle buttons
inline constexpr const char* Accent = "4FC3F7";        // progress, selection, links
inline constexpr const char* Gold = "FFC940";          // atoms and money
inline constexpr const char* Diamond = "7FE3FF";       // diamonds
inline constexpr const char* Claim = "35C759";         // claim, buy, confirm
inline constexpr const char* Boost = "B388FF";         // timed buffs
inline constexpr const char* Alert = "FF4D5E";         // red dots, unaffordable prices
inline constexpr const char* Tip = "FFF100";           // the layer tip
inline constexpr const char* Text = "FFFFFF";          // text
inline constexpr const char* TextDim = "A9B4D0";       // secondary text
inline constexpr const char* Unselected = "FFFFFF88";  // a selector button not chosen

}  // namespace vel::Palette
