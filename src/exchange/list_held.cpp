// The values of a file read as UTF-8 or in another code page than the one in force, stored as the
// code page in force holds them.
#include <algorithm>

#include "core/text/fixed_text.h"
#include "exchange/list_import.h"

namespace k230r {

namespace {

bool IsAsciiText(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

}  // namespace

void ListImport::HoldInCodePage(int kind, long line, const ListKindCodec* codec) {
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
        Conflicts.NoteCharactersNotHeld(kind, line, ColumnTitle(column), TrimFixedViewBoth(value),
                                        TrimFixedViewBoth(held));
        value = std::move(held);
    }
}

}  // namespace k230r
