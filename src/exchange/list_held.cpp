// The values of a file read as UTF-8 or in another code page than the one in force, stored as the
// code page in force holds them; the names of other entries kept as read, and each entry whose
// name lost letters found by the name its file gave it.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/text/ascii_case.h"
#include "core/text/fixed_text.h"
#include "exchange/list_import.h"

namespace k230r {

namespace {

// The kinds whose entries other lists name, with the column of their names.
constexpr std::array<std::pair<int, int>, 8> kNameColumns = {{
    {list_kind::Channels, 1},
    {list_kind::RadioIds, 2},
    {list_kind::Zones, 1},
    {list_kind::ScanLists, 1},
    {list_kind::TalkGroups, 3},
    {list_kind::RxGroupLists, 1},
    {list_kind::RoamingChannels, 5},
    {list_kind::RoamingZones, 1},
}};

}  // namespace

void ListImport::HoldInCodePage(int kind, long line, const ListKindCodec* codec) {
    valuesHeld_.clear();
    const int count = std::min(Line.ListLineFieldCount, static_cast<int>(ListColumnMap.size()));
    for (int pos = 0; pos < count; ++pos) {
        const int column = ListColumnMap[static_cast<std::size_t>(pos)];
        std::u16string& value = Line.ListLineFields[static_cast<std::size_t>(pos)];
        // The words of a coded column are looked up as the file gives them, not stored.
        if (column <= 0 || IsAsciiText(value) || CodedColumnOf(column)) continue;
        std::u16string held = ctx_.ansi.Held(value);
        if (held == value) continue;
        // A word of another language for none (or the selected channel) in a column of names
        // would lose its letters here and name nothing: it goes in as the program's own word.
        if (const WordTable* words = codec ? codec->WordsBesideNames(column) : nullptr) {
            const std::optional<WordLookup::Found> found = words_.Lookup(*words).FindWhole(value);
            if (found) {
                if (std::u16string own = words_.OwnWord(*words, found->value); !own.empty() && ctx_.ansi.Held(own) == own) {
                    value = std::move(own);
                    continue;
                }
            }
        }
        // Names of other entries are looked up, not stored: as the file gives them, they tell
        // apart entries whose names the code page in force makes one.
        if (codec && codec->NamesOtherEntries(column)) continue;
        Conflicts.NoteCharactersNotHeld(kind, line, ColumnTitle(column), TrimFixedViewBoth(value),
                                        TrimFixedViewBoth(held));
        valuesHeld_.emplace_back(pos, std::move(value));
        value = std::move(held);
    }
}

void ListImport::KeepNamesHeld(int kind, long entry, long capacity) {
    const std::vector<std::pair<int, std::u16string>> held = std::move(valuesHeld_);
    valuesHeld_.clear();
    const auto named =
        std::find_if(kNameColumns.begin(), kNameColumns.end(), [&](const auto& k) { return k.first == kind; });
    if (named == kNameColumns.end() || entry < 1 || entry > capacity) return;
    const auto k = static_cast<std::size_t>(kind);
    NamesAsReadMap& renamed = NamesRenamed[k];
    // The duplicate check cleared the entry's name before. A name that lost its "|" too is found
    // as NamesAsRead keeps it.
    if (NamesAsRead[k].contains(entry)) return;
    for (const auto& [pos, asRead] : held) {
        if (ListColumnMap[static_cast<std::size_t>(pos)] == named->second) renamed[entry] = TrimFixedViewBoth(asRead);
    }
}

std::function<bool(std::u16string_view)> ListImport::OwnTitles(const ListKindCodec* codec) const {
    if (!codec) return {};
    return [this, codec](std::u16string_view header) {
        const WordLookup& titles = words_.Lookup(codec->Titles());
        bool any = false;
        ListLineSplitter split;
        split.SplitListLine(header);
        for (int pos = 0; pos < split.ListLineFieldCount; ++pos) {
            const std::u16string_view title = TrimFixedViewBoth(split.ListLineFields[static_cast<std::size_t>(pos)]);
            if (IsAsciiText(title)) continue;
            if (!titles.FindItself(title)) return false;
            any = true;
        }
        return any;
    };
}

}  // namespace k230r
