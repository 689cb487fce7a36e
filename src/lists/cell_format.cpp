/*
 * Converts stored record values to display text, and the typed frequency correction back to its
 * stored form. The functions keep no state; those showing words look them up by id in the
 * LanguageTexts they are given. Transmit frequency and repeater offset texts build on the plain
 * number formatters, so their decimals stay consistent.
 */
#include "lists/cell_format.h"

#include <algorithm>
#include <cmath>

#include "core/model/freq_codec.h"
#include "core/text/lang_text.h"
#include "core/text/numbers.h"
#include "core/text/pub_fun.h"
#include "core/model/tx_frequency.h"

namespace k230r {

namespace {

constexpr Byte kColorCodes = 16;  // 0..15; any higher value means none
constexpr Byte kLastRoamSlot = 2;   // 2 means none; higher values count as none too
constexpr int kOptionalSignals = 4;

constexpr int kDcsCodeMask = 0x1FF;  // the nine bits of the octal code
constexpr int kDcsInvertDivisor = 512;

}  // namespace

std::string FormatFre(Double frequency) {
    return FormatFixed(frequency, 5);
}

std::string FormatFmFre(Double frequency) {
    return FormatFixed(frequency, 2);
}

std::string GetTxFreText(Double rxFrequency, int direction, Double offset) {
    return FormatFre(GetTxFreByOffset(rxFrequency, direction, offset));
}

std::string GetTxFreTextOfRecord(const ChannelData& channel) {
    return GetTxFreText(channel.RX_Fre, channel.Dup, channel.Offset_Fre);
}

std::string GetCtcssDcsText(const LanguageTexts& texts, int toneType, int ctcssIndex, int dcsCode, int userTone) {
    switch (toneType) {
        case 0: return texts.GetLangText(10050, "OTHER");
        case 1:
            if (ctcssIndex < 0) return {};
            // Negative indexes have already returned, so the cast cannot wrap and the lookup stays
            // within the tones before the user entry.
            if (ctcssIndex < kUserToneEntry) return std::string(CtcssList()[static_cast<std::size_t>(ctcssIndex)]);
            return FormatFixed(userTone / 10.0, 1);
        case 2: {
            std::string text = "D";
            // The mask drops the invert bit before the octal conversion: 640 is 512 + 128, giving
            // "D200I".
            text += GetOctText(dcsCode & kDcsCodeMask, 3);
            text += dcsCode / kDcsInvertDivisor > 0 ? 'I' : 'N';
            return text;
        }
        default: return {};
    }
}

std::string GetOptSignalText(const LanguageTexts& texts, int value) {
    // Outside 0..3 the id would name another list's texts.
    if (value < 0 || value >= kOptionalSignals) return {};
    return texts.GetLangText(10063 + value, "OTHER");
}

std::string GetSmsGridText(std::u16string_view text) {
    const std::u16string trimmed = TrimFixedString(text);
    std::u16string line;
    line.reserve(trimmed.size());
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        // Only a CR directly followed by LF becomes a bar; a lone CR or LF is copied unchanged.
        // The length test keeps a trailing CR from reading past the end.
        if (trimmed[i] == u'\r' && i + 1 < trimmed.size() && trimmed[i + 1] == u'\n') {
            line.push_back(u'|');
            ++i;
        } else {
            line.push_back(trimmed[i]);
        }
    }
    return Utf16ToUtf8(line);
}

std::string GetRoamColorCodeText(const LanguageTexts& texts, Byte colorCode) {
    if (colorCode < kColorCodes) return FormatInteger(colorCode);
    return texts.GetLangText(11912, "OTHER");
}

std::string GetRoamSlotText(const LanguageTexts& texts, Byte slot) {
    // Clamping keeps a slot such as 255 on text 11912 instead of running into unrelated ids.
    return texts.GetLangText(11910 + std::min(slot, kLastRoamSlot), "OTHER");
}

std::string GetAutoRepOffsetText(const LanguageTexts& texts, const DataSet& data, int reference) {
    // References are 1-based, so this check must precede the subtraction below.
    if (reference < 1 || reference > kAutoRepeaterOffsets) return texts.GetLangText(39006, "OTHER");
    return FormatOffsetFre(data.AutoRepeaterOffsetList[static_cast<std::size_t>(reference - 1)]);
}

std::string FormatOffsetFre(Double offset) {
    // NaN compares false with everything and would pass the lower limit, hence the finite test.
    // Negative offsets also give an empty text.
    if (!std::isfinite(offset) || offset < 0.001) return {};
    if (offset >= 1.0) return FormatFixed(offset, 5) + " MHz";
    return FormatFixed(offset * 1000.0, 2) + " KHz";
}

Integer CorrectFreTextToValue(std::string_view text) {
    // Limiting comes before the division, so "40000" becomes 32767 and is stored as 3276.
    const Long hz = std::clamp<Long>(GetLongOrDefault(text, 0), -32768, 32767);
    return static_cast<Integer>(hz / 10);
}

std::string CorrectFreValueToText(Integer value) {
    // The units digit dropped on input does not return: "1255" is stored as 125 and shown as
    // "1250".
    return FormatInteger(static_cast<long long>(value) * 10);
}

}  // namespace k230r
