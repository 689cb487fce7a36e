// Value codecs and validators shared by the radio image codecs and the item editors:
// frequency digit texts for BCD, band checks with the 50 Hz grid, FM limits, the channel
// correction, "not set" words, the CTCSS tone table and octal DCS texts.
#pragma once

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"

namespace k230r {

class LanguageTexts;

// The 51 CTCSS tones by tone index, "62.5" to "254.1".
const std::array<std::string_view, 51>& CtcssList();

// round(f x 100000) in decimal, at least eight digits: 435.0125 gives "43501250".
// A value that is not a number or beyond the radio's range gives "00000000".
std::string GetFreBcdText(Double frequency);
// round(f x 100) in decimal, at least six digits: 88.0 gives "008800".
std::string GetFmFreBcdText(Double frequency);
// The numbers those texts spell: round(f x 100000) and round(f x 100), 0 for what gives zeros.
long long GetFreBcdCount(Double frequency);
long long GetFmFreBcdCount(Double frequency);

bool IsInRange(Double low, Double high, Double value);
// An APRS transmit frequency that is not in use: 0, or a number that rounds to it (halves to even),
// as the APRS settings keep one typed so.
inline bool IsUnusedTxFrequency(Double mhz) { return std::nearbyint(mhz) == 0; }
// Moves a frequency onto the 50 Hz grid, never by more than 20 Hz.
Double SnapFreTo50Hz(Double frequency);
// The element nearest to the value; ties keep the earlier one; the first when none is within 999.
Double GetNearestValue(std::span<const Double> values, Double value);

// Where the band checks show their warning (UI text 2001).
struct FrequencyWarning {
    Notifier& notifier;
    const LanguageTexts& texts;
    void Show() const;
};

// The accepted frequency: snapped when inside a receive (rxFlag != 0) or transmit band part;
// otherwise, after the warning, the default when it is not 0, else the nearest band limit (the
// default when no band is set). A band part whose limits are unset (-299) is no band.
Double CheckFreInBand(const Configuration& cfg, const FrequencyWarning& warning, Double frequency,
                      Double defaultFrequency, Integer rxFlag);
// A typed frequency checked as above and written "#0.00000". A text that is not a number gives
// the default (receive) or the low limit of the first transmit band, without a warning.
std::string CheckFreText(const Configuration& cfg, const FrequencyWarning& warning, std::string_view text,
                         Double defaultFrequency, Integer rxFlag);

// An FM frequency clamped to the FM limits, with the warning when it was outside.
Double LimitFmFre(const Configuration& cfg, const FrequencyWarning& warning, Double frequency);
// "#0.00" of the clamped value; "" for a text that is not a number.
std::string CheckFmFreText(const Configuration& cfg, const FrequencyWarning& warning, std::string_view text);

// Truncated toward zero to a multiple of 10.
Integer TruncateToTens(Integer value);
// A channel correction in Hz: -1250..1250, whole tens, as plain decimal text.
std::string CheckCorrectFreText(std::string_view text, Double defaultValue);

// High byte 0x80 or more is the radio's "not set": the default; else high x 256 + low.
Integer BytesToWordOrDefault(Byte low, Byte high, Integer defaultValue);
// Octal digits of the value, "0"-filled to n digits or cut to the rightmost n.
std::string GetOctText(Long value, int digits);

}  // namespace k230r
