// What the import tells of a value its column cannot take: where it stands (the line, the
// column's title, the value) and what the column takes, in the report when the entry holds
// something else instead, or in the message that refuses the file; and of a text its field cuts,
// what the entry keeps.
#include <cmath>

#include "core/text/fixed_text.h"
#include "exchange/kinds/kind_table.h"
#include "exchange/list_import.h"
#include "exchange/list_reading.h"
#include "exchange/list_values.h"

namespace k230r {

namespace {

void ReplaceFirst(std::string& text, std::string_view mark, const std::string& by) {
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), by);
}

// A whole-number field takes the nearest whole number (halves to even).
bool InRange(const NumberRange& numbers, double number) {
    const double taken = numbers.whole ? std::nearbyint(number) : number;
    return taken >= numbers.low && taken <= numbers.high;
}

}  // namespace

std::string ListImport::WhatColumnTakes(int kind, int column) const {
    const LanguageTexts& lang = ctx_.texts.Language();
    std::string takes;
    const ListKindCodec* codec = kind >= 0 && kind < kListFileKinds ? ctx_.codecs[static_cast<std::size_t>(kind)] : nullptr;
    if (const std::optional<NumberRange> numbers = codec ? codec->NumbersTaken(column) : std::nullopt) {
        takes = lang.GetLangText(99103, "OTHER");
        ReplaceFirst(takes, "%1", list_columns::FormatShortDouble(numbers->low));
        ReplaceFirst(takes, "%2", list_columns::FormatShortDouble(numbers->high));
    }
    if (const CodedColumn* coded = CodedColumnOf(column)) {
        // In the order of their values, as the editors list them.
        std::vector<const NamedValue*> named;
        for (const NamedValue& n : *coded->words) named.push_back(&n);
        std::stable_sort(named.begin(), named.end(),
                         [](const NamedValue* a, const NamedValue* b) { return a->value < b->value; });
        std::vector<std::u16string> words;
        for (const NamedValue* n : named) {
            std::u16string word = WordOf(ctx_.texts, n->word);
            if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
        }
        if (!words.empty()) {
            if (!takes.empty()) takes += "; ";
            takes += lang.GetLangText(99108, "OTHER");
            for (std::size_t i = 0; i < words.size(); ++i) takes += (i == 0 ? " " : ", ") + Utf16ToUtf8(words[i]);
        }
    }
    return takes;
}

std::string ListImport::CellRefused(int kind, long line, int column, std::u16string_view value) const {
    const LanguageTexts& lang = ctx_.texts.Language();
    std::string told = lang.GetLangText(99109, "OTHER") + "\r\n" + lang.GetLangText(99037, "OTHER") + " " +
                       std::to_string(line) + ", " + Utf16ToUtf8(ColumnTitle(column)) + ": \"" + Utf16ToUtf8(value) +
                       "\"";
    if (const std::string takes = WhatColumnTakes(kind, column); !takes.empty()) told += " - " + takes;
    return told;
}

std::string ListImport::RowRefused(int kind, long line) const {
    const ListKindCodec* codec = ctx_.codecs[static_cast<std::size_t>(kind)];
    const int count = std::min(Line.ListLineFieldCount, static_cast<int>(ListColumnMap.size()));
    for (int pos = 0; codec && pos < count; ++pos) {
        const int column = ListColumnMap[static_cast<std::size_t>(pos)];
        if (column <= 0) continue;
        const std::optional<NumberRange> numbers = codec->NumbersTaken(column);
        const std::u16string_view value = TrimFixedViewBoth(Line.ListLineFields[static_cast<std::size_t>(pos)]);
        const std::optional<double> number = ParseListNumber(value);
        if (numbers && number && !InRange(*numbers, *number)) {
            return CellRefused(kind, line, column, value);
        }
    }
    const LanguageTexts& lang = ctx_.texts.Language();
    return lang.GetLangText(99109, "OTHER") + "\r\n" + lang.GetLangText(99037, "OTHER") + " " + std::to_string(line);
}

void ListImport::TellNumberNotTaken(int kind, long line, int column, std::u16string_view value) {
    const NumberRange* numbers = NumbersOf(column);
    if (!numbers || value.empty() || valueTold_) return;
    const std::optional<double> number = ParseListNumber(value);
    if (number) {
        if (InRange(*numbers, *number)) return;
    } else if (CodedColumnOf(column)) {
        return;  // a word: the coded column tells one it does not know
    }
    Conflicts.NoteNumberNotTaken(kind, line, ColumnTitle(column), value, WhatColumnTakes(kind, column));
}

void ListImport::NoteTextCut(int column, std::u16string_view text, std::u16string_view kept) {
    if (rowRead_ != nullptr) Conflicts.NoteTextCut(rowRead_->kind, rowRead_->line, ColumnTitle(column), text, kept);
}

void ListImport::ReadCommaByColumn(int /*kind*/, int column, std::u16string& value) const {
    const NumberRange* numbers = NumbersOf(column);
    if (!numbers || value.find(u',') == std::u16string::npos) return;
    const std::optional<CommaReadings> both = ReadCommaBothWays(TrimFixedViewBoth(value));
    if (!both || !InRange(*numbers, both->decimal) || InRange(*numbers, both->thousands)) return;
    std::replace(value.begin(), value.end(), u',', u'.');
}

}  // namespace k230r
