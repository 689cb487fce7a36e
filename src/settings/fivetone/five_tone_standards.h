// The 5-tone standards every standard selector of the 5-tone window offers: 15 fixed tables in a
// fixed order, whose position is what a record stores for a chosen standard, and the user-defined
// standard of the 5-tone settings, which any other name stands for. The fixed tables are reference
// texts for the user only: never stored, never sent to the radio.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/model/records.h"
#include "core/text/lang_text.h"

namespace k230r {

inline constexpr int kFiveToneStandards = 15;
inline constexpr int kFiveToneDigits = 16;  // "0" to "9", "A" to "F"
inline constexpr int kUserDefinedToneLength = 70;

struct FiveToneStandard {
    const char* name;
    std::array<const char*, kFiveToneDigits> tones;  // display texts in Hz; "" where it has none
    int toneLength;                                  // ms
};

// The 15 standards in list order.
std::span<const FiveToneStandard> FiveToneStandards();

// The names in list order, for a selector (Fill5ToneStandardCombo): position = stored value.
std::span<const char* const> FiveToneStandardNames();

// The list position of a name compared whole and case-sensitively; -1 (the user-defined standard)
// for any other text, the empty one included.
int FindFiveToneStandard(std::string_view name);

// 70, 100, 40 or 33 ms for a fixed standard, 70 for the user-defined one.
int FiveToneToneLength(std::string_view name);

// The text of the information box for a standard: 21 lines, each ending CR LF: the name as passed;
// OPTION text 60085 then "(Hz)"; the digits "0" to "F", each with a blank and its frequency (the
// user-defined one from `DefineTS` in 0.1 Hz, written "#.0"); 60086 then "(ms) " and the tone
// length; 60087, a blank and "A"; 60088, a blank and "E". The labels come from the current
// language file only, leading blanks removed, read anew at every call.
std::string Show5ToneStandardTable(std::string_view name, const FiveToneSettingsData& work, const LanguageTexts& texts);

// "#.0" of a value in tenths: one decimal, no "0" before the point (0 gives ".0", -5 "-.5").
std::string FormatTenthsNoLeadingZero(long tenths);

}  // namespace k230r
