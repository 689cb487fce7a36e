// What the kinds' codecs share: a column table (the number a title maps to, the pieces its title
// is joined from, when it is written) and the readers of values every kind uses.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/fixed_text.h"
#include "exchange/list_file.h"
#include "exchange/list_import.h"
#include "exchange/list_kinds.h"
#include "exchange/list_values.h"

namespace k230r::list_columns {

// One piece of a title or a coded value's word: a UI text (section OTHER, or OPTION) or a fixed
// word.
using TitlePiece = WordPiece;
inline TitlePiece Text(long id) { return {id, {}, false}; }
inline TitlePiece OptionText(long id) { return {id, {}, true}; }
inline TitlePiece Word(std::string word) { return {0, std::move(word), false}; }

enum class Shown {
    Always,
    SameNameOnly,  // written only while SameNameMode is on; read whatever it says
    Never,         // read only
};

struct Column {
    int number;
    std::vector<TitlePiece> title;
    Shown shown = Shown::Always;
    // What a column of numbers takes; nullptr for a column of another form.
    const NumberColumn* numbers = nullptr;
};

// The statement of the column numbered `number` among the columns; nullptr for a column of
// another form.
inline const NumberColumn* NumbersIn(std::span<const Column> columns, int number) {
    for (const Column& c : columns) {
        if (c.number == number) return c.numbers;
    }
    return nullptr;
}

// What the columns of many kinds take.
// Frequencies in MHz as the radio holds them: eight BCD digits of 10 Hz.
inline constexpr NumberColumn kFrequency{0, 999.99999, 0.00001};
// The same, one a member, joined by "|".
inline constexpr NumberColumn kFrequencies{0, 999.99999, 0.00001, nullptr, 0, {}, true};
inline constexpr NumberColumn kByte{0, 255, 1};
inline constexpr NumberColumn kShort{-32768, 32767, 1};
inline constexpr NumberColumn kLong{-2147483648.0, 2147483647.0, 1};
// A DMR ID: eight BCD digits, at most 16777215 (24 bits) on the air.
inline constexpr NumberColumn kDmrId{0, 16777215, 1};
// The DMR ID of a contact a reference names beside its name: -1, as the program writes it where
// there is none, looks the contact up by its name alone.
inline constexpr bool IsAnyId(double id) { return id == -1; }
inline constexpr NumberColumn kContactId{0, 16777215, 1, IsAnyId, -1};

inline std::u16string TitleOf(const ListTexts& t, const Column& c) { return JoinPieces(t, c.title); }

inline bool IsWritten(const Column& c, bool sameName) {
    return c.shown == Shown::Always || (c.shown == Shown::SameNameOnly && sameName);
}

inline void WriteTitles(ListRowWriter& out, const ListTexts& t, std::span<const Column> columns, bool sameName) {
    for (const Column& c : columns) {
        if (IsWritten(c, sameName)) out.Add(std::u16string_view(TitleOf(t, c)));
    }
}

// The titles the columns read, in table order, each naming its column.
inline WordTable TitlesOf(std::span<const Column> columns) {
    WordTable titles;
    for (const Column& c : columns) titles.push_back({c.number, c.title});
    return titles;
}

// Whole-number fields. A number outside low..high is a read error (false); a text that is no
// number leaves the field, or sets `otherwise` when given.
template <typename Field>
bool ReadWhole(Field& field, std::u16string_view text, long long low, long long high,
               std::optional<long long> otherwise = std::nullopt) {
    const WholeValue v = ReadWholeValue(text, low, high);
    if (v.isNumber && !v.value) return false;
    if (v.value) {
        field = static_cast<Field>(*v.value);
    } else if (otherwise) {
        field = static_cast<Field>(*otherwise);
    }
    return true;
}

// The same, the range a column's statement.
template <typename Field>
bool ReadWhole(Field& field, std::u16string_view text, const NumberColumn& numbers,
               std::optional<long long> otherwise = std::nullopt) {
    return ReadWhole(field, text, static_cast<long long>(numbers.low), static_cast<long long>(numbers.high), otherwise);
}

// A whole number that must be there: anything else is a read error.
template <typename Field>
bool ReadWholeStrict(Field& field, std::u16string_view text, long long low, long long high) {
    const WholeValue v = ReadWholeValue(text, low, high);
    if (!v.value) return false;
    field = static_cast<Field>(*v.value);
    return true;
}
template <typename Field>
bool ReadWholeStrict(Field& field, std::u16string_view text, const NumberColumn& numbers) {
    return ReadWholeStrict(field, text, static_cast<long long>(numbers.low), static_cast<long long>(numbers.high));
}

// A code the radio sends (a DTMF or 5-tone code, a key), as a file's value gives it: each
// character as the entry stores it (`stored` gives it, or nullopt for one the code's editor
// refuses), at most `room` of them. nullopt for a code the radio cannot send, which is not taken.
template <typename Stored>
std::optional<std::u16string> CodeAsStored(std::u16string_view text, std::size_t room, Stored stored) {
    if (text.size() > room) return std::nullopt;
    std::u16string code;
    for (const char16_t c : text) {
        const std::optional<char16_t> s = stored(c);
        if (!s) return std::nullopt;
        code.push_back(*s);
    }
    return code;
}

// A text value as a field of `room` characters keeps it: cut there, and a value cut so told
// (ListImport::NoteTextCut).
inline std::u16string_view CutToField(ListImport& im, int column, std::u16string_view text, std::size_t room) {
    if (text.size() <= room) return text;
    im.NoteTextCut(column, text, TrimFixedView(text.substr(0, room)));
    return text.substr(0, room);
}
template <std::size_t N>
std::u16string_view CutToField(ListImport& im, int column, std::u16string_view text, const FixedText<N>&) {
    return CutToField(im, column, text, N);
}

// Texts joined by "|".
template <typename Each>
std::u16string JoinBars(long count, Each each) {
    std::u16string all;
    for (long i = 0; i < count; ++i) {
        if (i > 0) all += u'|';
        all += each(i);
    }
    return all;
}

// The pieces of a value split at every "|", trimmed at both ends, the empty ones skipped; calls
// `take` for each in order and stops with false when it does.
template <typename Take>
bool ForEachBarPiece(std::u16string_view value, Take take) {
    while (true) {
        const std::size_t bar = value.find(u'|');
        const std::u16string_view piece = TrimFixedViewBoth(value.substr(0, bar));
        if (!piece.empty() && !take(piece)) return false;
        if (bar == std::u16string_view::npos) return true;
        value.remove_prefix(bar + 1);
    }
}

// A double in plain decimal notation, rounded to 15 significant digits, without trailing zeros
// or point: 144.64 stays "144.64", 145 gives "145".
inline std::string FormatShortDouble(double value) {
    if (!std::isfinite(value) || value == 0) return "0";
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::clamp(14 - magnitude, 0, 340);
    std::string s(400, '\0');
    const auto r = std::to_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed, decimals);
    s.resize(static_cast<std::size_t>(r.ptr - s.data()));
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

}  // namespace k230r::list_columns
