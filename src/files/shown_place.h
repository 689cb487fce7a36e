// Where the user sees a value the data file keeps: the list or settings window by the name the
// category tree gives it, the entry by the number its grid shows, the value by its grid's column
// title. Messages about single values (the save's nearest values) name them so, in the language
// of the program, rather than by the body's own names of records and fields.
#pragma once

#include <string>
#include <vector>

#include "core/platform/notifier.h"
#include "core/text/lang_text.h"
#include "files/file_body.h"

namespace k230r {

struct ShownPlace {
    long nodeTextId = 0;  // the tree's name of the list or settings window; 0: the place is unknown
    int listType = -1;    // the main window's grid of the list; -1: a settings window
    long entry = -1;      // 0-based; -1 when the place is not an entry of a list
    int column = -1;      // the column of the grid that shows the value; -1: none
    bool operator==(const ShownPlace&) const = default;
};

// The shown place of a place of the body. A list's entries keep their number; the entries of a
// settings window's own tables are not numbered as the window shows them, so only the window is
// named there.
ShownPlace ShownPlaceOf(const BodyPlace& place);

// "GPS Zone Switching 1: Radius(m)", "Channels VFO A: Rx Frequency", "Optional Settings": the
// tree's text, the grid's item number, the column title (the radius with the unit the grid shows,
// feet when feetUnit). A place the program does not know is described by the body's own names.
std::string DescribeShownPlace(const BodyPlace& place, const LanguageTexts& texts, bool feetUnit);

// The texts a file cannot keep whole, each by its shown place and its value as the data set holds
// it ("Channels 3: Channel Name: "Дежурный""), the first ones named and the others counted, under
// the words that say what becomes of them.
std::string DescribeLostTexts(const std::vector<LostText>& lost, const LanguageTexts& texts, bool feetUnit);

// Asks, before a file is written, whether to write it though it keeps these texts only in part:
// true for Yes. No question (true) when every text is kept.
bool AskToWriteLostTexts(Notifier& notifier, const std::vector<LostText>& lost, const LanguageTexts& texts,
                         bool feetUnit);

// What a write that went on over lost texts adds to its message of success: the count of them.
std::string LostTextsNote(const std::vector<LostText>& lost, const LanguageTexts& texts);

}  // namespace k230r
