// Texts of record values as the grids, the editors, the list files and the factory export show
// them. All numbers are written with "." whatever the desktop's locale. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "core/model/configuration.h"
#include "core/text/fixed_text.h"
#include "core/model/records.h"

namespace k230r {

class LanguageTexts;

// A frequency in MHz with five decimals: 438.5 gives "438.50000".
std::string FormatFre(Double frequency);
// An FM broadcast frequency in MHz with two decimals: 88 gives "88.00".
std::string FormatFmFre(Double frequency);

// FormatFre of the transmit frequency (GetTxFreByOffset).
std::string GetTxFreText(Double rxFrequency, int direction, Double offset);
std::string GetTxFreTextOfRecord(const ChannelData& channel);

// Positions of the squelch tone list: the 51 CTCSS tones, then the entry of the user-defined tone.
inline constexpr int kCtcssTones = 51;
inline constexpr int kUserToneEntry = kCtcssTones;

// The squelch tone of a channel as one text:
// - tone type 0: text 10050 (off);
// - 1 (CTCSS): the tone at ctcssIndex 0..50; from 51 on the user-defined tone, which is held in
//   0.1 Hz (2511 gives "251.1"); a negative index gives "";
// - 2 (DCS): "D", the low 9 bits of the code as three octal digits, then "I" when bit 9 is set
//   (inverted code) else "N": 19 gives "D023N", 531 "D023I";
// - any other type: "".
std::string GetCtcssDcsText(const LanguageTexts& texts, int toneType, int ctcssIndex, int dcsCode, int userTone);

// Optional signalling 0 off, 1 DTMF, 2 2-tone, 3 5-tone: texts 10063 to 10066; "" for any other
// value.
std::string GetOptSignalText(const LanguageTexts& texts, int value);

// A text message on one grid line: trimmed, each line break (CR LF) shown as "|".
std::string GetSmsGridText(std::u16string_view text);
template <std::size_t N>
std::string GetSmsGridText(const FixedText<N>& text) {
    return GetSmsGridText(text.view());
}

// A roaming channel's colour code: "0" to "15"; 16 and above mean none (text 11912).
std::string GetRoamColorCodeText(const LanguageTexts& texts, Byte colorCode);
// A roaming channel's slot: texts 11910 (slot 1), 11911 (slot 2) and 11912 (none) for 0, 1 and
// 2 or more.
std::string GetRoamSlotText(const LanguageTexts& texts, Byte slot);

// The auto-repeater offset a channel refers to (1-based into the offset list): text 39006 (off)
// for 0 or a reference past the list, else FormatOffsetFre of that offset ("" for an unset one).
std::string GetAutoRepOffsetText(const LanguageTexts& texts, const DataSet& data, int reference);

// A repeater offset in MHz: "" below 1 kHz; from 1 MHz "5.00000 MHz"; below it in kHz with two
// decimals, "600.00 KHz".
std::string FormatOffsetFre(Double offset);

// The channel's frequency correction: typed in Hz, stored in units of 10 Hz. The text's value
// (rounded to a whole number, limited to 16 bits; 0 for a text that is no number) divided by 10,
// truncated toward zero: "1255" gives 125, "-15" gives -1.
Integer CorrectFreTextToValue(std::string_view text);
// The stored correction back in Hz: 125 gives "1250".
std::string CorrectFreValueToText(Integer value);

}  // namespace k230r
