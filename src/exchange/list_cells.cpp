// What the import tells of a value its column cannot take exactly: where it stands (the line, the
// column's title, the value) and what the column takes (its NumberColumn), in the report when the
// entry holds something else instead, or in the message that refuses the file; how a value's comma
// reads; and of a text its field cuts, what the entry keeps.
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

// How a value of a single number stands to its column; nullopt for a value that is no number (or
// lacks its unit).
std::optional<NumberFit> FitOfValue(const NumberColumn& numbers, std::u16string_view value) {
    const std::optional<double> number = ReadColumnNumber(numbers, value);
    if (!number) return std::nullopt;
    return FitOf(numbers, *number);
}

// A number of a column as the report shows it: plain decimal, as short as reads back the same.
std::string ShownNumber(double value) { return list_columns::FormatShortDouble(value); }

}  // namespace

std::string ListImport::WhatColumnTakes(int kind, int column) const {
    const LanguageTexts& lang = ctx_.texts.Language();
    std::string takes;
    const ListKindCodec* codec = kind >= 0 && kind < kListFileKinds ? ctx_.codecs[static_cast<std::size_t>(kind)] : nullptr;
    if (const NumberColumn* numbers = codec ? codec->ColumnNumbers(column) : nullptr) {
        takes = lang.GetLangText(99103, "OTHER");
        // A column of units counts in its last one (MHz of "KHz", "MHz").
        const std::string unit = numbers->units.empty() ? std::string() : " " + Utf16ToUtf8(numbers->units.back().name);
        ReplaceFirst(takes, "%1", ShownNumber(numbers->low));
        ReplaceFirst(takes, "%2", ShownNumber(numbers->high) + unit);
        if (numbers->step > 0 && numbers->step != 1) {
            std::string steps = lang.GetLangText(99323, "OTHER");
            ReplaceFirst(steps, "%1", ShownNumber(numbers->step));
            takes += " " + steps;
        }
        if (numbers->none) {
            std::string none = lang.GetLangText(99324, "OTHER");
            ReplaceFirst(none, "%1", ShownNumber(numbers->noneWritten));
            takes += ", " + none;
        }
        if (!numbers->units.empty()) {
            std::string units;
            for (const NumberUnit& u : numbers->units) units += (units.empty() ? "" : ", ") + Utf16ToUtf8(u.name);
            std::string carried = lang.GetLangText(99325, "OTHER");
            ReplaceFirst(carried, "%1", units);
            takes += "; " + carried;
        }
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
        const NumberColumn* numbers = codec->ColumnNumbers(column);
        if (!numbers || numbers->pieces) continue;
        const std::u16string_view value = TrimFixedViewBoth(Line.ListLineFields[static_cast<std::size_t>(pos)]);
        if (FitOfValue(*numbers, value) == NumberFit::OutOfRange) return CellRefused(kind, line, column, value);
    }
    const LanguageTexts& lang = ctx_.texts.Language();
    return lang.GetLangText(99109, "OTHER") + "\r\n" + lang.GetLangText(99037, "OTHER") + " " + std::to_string(line);
}

void ListImport::TellNumberNotTaken(int kind, long line, int column, std::u16string_view value) {
    const NumberColumn* numbers = NumbersOf(column);
    // A list of numbers is told piece by piece, by its codec.
    if (!numbers || numbers->pieces || value.empty() || valueTold_) return;
    const std::optional<double> number = ReadColumnNumber(*numbers, value);
    if (number) {
        const NumberFit fit = FitOf(*numbers, *number);
        if (fit == NumberFit::Taken && PointMayGroupThousands(*numbers, value)) {
            Conflicts.NoteNumberTakenAs(kind, line, ColumnTitle(column), value, Utf8ToUtf16(ShownNumber(*number)),
                                        WhatColumnTakes(kind, column));
            return;
        }
        if (fit == NumberFit::Taken || (fit == NumberFit::None && *number == numbers->noneWritten)) return;
        // The field, or the radio, holds the nearest step; a value that means none is none.
        if (fit == NumberFit::OffStep || fit == NumberFit::None) {
            const double taken = fit == NumberFit::None ? numbers->noneWritten : NearestStep(*numbers, *number);
            Conflicts.NoteNumberTakenAs(kind, line, ColumnTitle(column), value, Utf8ToUtf16(ShownNumber(taken)),
                                        WhatColumnTakes(kind, column));
            return;
        }
        if (numbers->beyondKept) {
            Conflicts.NoteNumberBeyond(kind, line, ColumnTitle(column), value, WhatColumnTakes(kind, column));
            return;
        }
    } else if (CodedColumnOf(column)) {
        return;  // a word: the coded column tells one it does not know
    }
    Conflicts.NoteNumberNotTaken(kind, line, ColumnTitle(column), value, WhatColumnTakes(kind, column));
}

void ListImport::NoteTextCut(int column, std::u16string_view text, std::u16string_view kept) {
    if (rowRead_ != nullptr) Conflicts.NoteTextCut(rowRead_->kind, rowRead_->line, ColumnTitle(column), text, kept);
}

void ListImport::ReadCommaByColumn(int /*kind*/, int column, std::u16string& value) const {
    const NumberColumn* numbers = NumbersOf(column);
    if (!numbers || value.find(u',') == std::u16string::npos) return;
    // Each piece of a list decides for itself; a value of units, its number.
    std::size_t from = 0;
    while (from <= value.size()) {
        const std::size_t bar = numbers->pieces ? value.find(u'|', from) : std::u16string::npos;
        const std::size_t end = bar == std::u16string::npos ? value.size() : bar;
        const std::u16string_view piece = TrimFixedViewBoth(std::u16string_view(value).substr(from, end - from));
        if (const std::optional<NumberAndUnit> split = SplitUnit(*numbers, piece);
            split && CommaIsDecimalPoint(*numbers, split->number, split->unit)) {
            const std::size_t comma = static_cast<std::size_t>(split->number.data() - value.data()) + split->number.find(u',');
            value[comma] = u'.';
        }
        if (bar == std::u16string::npos) break;
        from = bar + 1;
    }
}

const CodedColumn* ListImport::CodedColumnOf(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= codedColumns_.size()) return nullptr;
    return codedColumns_[static_cast<std::size_t>(column)];
}

void ListImport::NoteLookupCell(LookupCells& at, int column, std::u16string_view text) const {
    // What a row before it (of the entry) gave goes.
    if (at.line != rowLine_) at.cells.clear();
    at.line = rowLine_;
    at.cells.emplace_back(ColumnTitle(column), text);
}

void ListImport::NoteNumberTakenAs(int column, std::u16string_view value, std::u16string_view stored) {
    if (!rowRead_) return;
    valueTold_ = true;
    Conflicts.NoteNumberTakenAs(rowKind_, rowLine_, ColumnTitle(column), value, stored,
                                WhatColumnTakes(rowKind_, column));
}

void ListImport::SetsSharedField(int field, int column, std::u16string_view text, double value) {
    if (!rowRead_) return;
    for (SharedCell& cell : sharedCells_) {
        if (cell.field != field) continue;
        if (cell.value != value) {
            Conflicts.NoteCellsDisagree(rowKind_, rowLine_, ColumnTitle(cell.column), cell.text,
                                        ColumnTitle(column), text);
        }
        cell = {field, column, std::u16string(text), value};
        return;
    }
    sharedCells_.push_back({field, column, std::u16string(text), value});
}

void ListImport::BeginRowValues(int kind, long line, long entry) {
    rowKind_ = kind;
    rowLine_ = line;
    rowEntry_ = entry;
    sharedCells_.clear();
}

void ListImport::NotePieceNotTaken(int column, std::u16string_view piece) {
    if (!rowRead_) return;
    valueTold_ = true;
    Conflicts.NotePieceNotTaken(rowKind_, rowLine_, ColumnTitle(column), piece,
                                WhatColumnTakes(rowKind_, column));
}

}  // namespace k230r
