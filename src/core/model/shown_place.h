// Where the user sees a value of the configuration: the list or settings window by the name the
// category tree gives it, the entry by the number its grid shows, the value by its grid's column
// title. Messages about single values (a save's nearest values, texts a file or the radio keeps
// otherwise) name them so, in the language of the program, rather than by the program's own names
// of records and fields.
#pragma once

#include <string>

#include "core/text/lang_text.h"

namespace k230r {

struct ShownPlace {
    long nodeTextId = 0;  // the tree's name of the list or settings window; 0: the place is unknown
    int listType = -1;    // the main window's grid of the list; -1: a settings window
    long entry = -1;      // 0-based; -1 when the place is not an entry of a list
    int column = -1;      // the column of the grid that shows the value; -1: none
    bool operator==(const ShownPlace&) const = default;
};

// The tree names a list by this plus its list type.
inline constexpr long kTreeTextBase = 12000;

// The place of an entry of the list of that type, as its grid shows it.
inline ShownPlace EntryOfList(int listType, long entry) { return ShownPlace{kTreeTextBase + listType, listType, entry, -1}; }

// The tree's nodes of the settings windows (their names: text kTreeTextBase + node).
namespace tree_node {
inline constexpr long BasicInformation = 20;
inline constexpr long OptionalSettings = 21;
inline constexpr long FiveTone = 22;
inline constexpr long TwoTone = 23;
inline constexpr long Dtmf = 24;
inline constexpr long Alarm = 26;
inline constexpr long OneTouchKeys = 28;
inline constexpr long Aprs = 29;
inline constexpr long TalkerAlias = 31;
inline constexpr long EncryptionCodes = 32;
inline constexpr long GpsZoneSwitching = 33;
}  // namespace tree_node

// The place of a value a settings window edits: the window alone.
inline ShownPlace WindowPlace(long node) { return ShownPlace{kTreeTextBase + node, -1, -1, -1}; }

// "GPS Zone Switching 20: Radius(m)", "Channels VFO A: Rx Frequency", "Optional Settings": the
// tree's text, the grid's item number, the column title (the radius with the unit the grid shows,
// feet when feetUnit). "" for a place that is not known.
std::string DescribeShownPlace(const ShownPlace& shown, const LanguageTexts& texts, bool feetUnit);

}  // namespace k230r
