// Small shared routines of the dialogs and the image codecs: references between the record
// tables (1-based, 0 = none) and the radio image (0-based, with a "none" value per width), hex
// texts for the log and the dumps, the digit conventions of DTMF and tone-sequence codes, and a
// few conversions of settings. None of them reports anything; out-of-range arguments give the
// "none" values and defaults documented here, never a read or write out of range.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/model/record.h"

namespace k230r {

// ---- References --------------------------------------------------------------------------

// The image's one-byte "none".
inline constexpr Byte kNoByteIndex = 0xFF;

// Number n (1-based) to the stored byte n - 1. 0xFF when n <= 0, n > maximum, or n - 1 does not
// fit a byte (n > 256; n = 256 would store 0xFF anyway).
Byte ListIndexToByte(Integer n, Integer maximum);

// Stored byte b to the number b + 1 when b <= maximum, else 0. So 0xFF reads as none whenever
// the maximum is below 255.
Integer ByteToListIndex(Byte b, Integer maximum);

// Stored value v to the number v + 1 when 0 <= v <= maximum, else 0. The one value whose number
// would not fit (v = 2^31 - 1) also gives 0.
Long ValueToListIndex(Long v, Long maximum);

// Stored four-byte value v (FF FF FF FF reads as -1) to the number v + 1 when 0 <= v <= maximum,
// else 0. Any negative value counts as none, not only -1, so a damaged image cannot produce a
// negative reference.
Long LongToListIndex(Long v, Integer maximum);

// Number n to the stored value n - 1 when 1 <= n <= limit; the limit itself otherwise (the
// caller's limit doubles as the stored "none").
Long ListIndexToValue(Integer n, Long limit);

// Writes n - 1 little-endian into the four bytes when 1 <= n <= maximum, else FF FF FF FF.
void SetCommMemberIndex(std::span<std::uint8_t, 4> at, Long n, Long maximum);

// ---- Bytes and hex -----------------------------------------------------------------------

// The low 8 bits (GetLowByte(-1) is 255).
Byte GetLowByte(Integer value);

// The byte as a signed value: 0x7F is 127, 0x80 is -128.
Integer SignExtendByte(Byte b);

// Upper-case hex digits of the value, a negative value as its eight-digit two's complement;
// "0"-filled on the left to `digits` characters, or cut to the rightmost `digits` characters
// when longer. digits <= 0 gives "".
std::string FormatHexLong(Long value, Integer digits);

// FormatHexLong of the value rounded to the nearest integer, halves to even (2.5 -> 2,
// 3.5 -> 4). Values beyond the 32-bit range are clamped to it (so +inf gives 7FFFFFFF and -inf
// 80000000); NaN counts as 0.
std::string FormatHexDouble(double value, Integer digits);

// Exactly two upper-case hex digits: "05", "0A", "FF".
std::string ByteToHex(Byte b);

// ---- Signalling digit texts --------------------------------------------------------------

// Stored DTMF digits to what the user sees: "E" -> "*", "F" -> "#"; everything else unchanged.
std::string DtmfDataToText(std::string_view data);

// Typed DTMF digits to the stored form: "*" -> "E", "#" -> "F"; everything else unchanged.
std::string DtmfTextToData(std::string_view text);

// The stored form of a tone code: a tone equal to the tone written just before it becomes the
// repeat tone "E" (11 -> 1E, 111 -> 1E1, 1221 -> 12E1). In a code that starts with "E1" the
// characters from the ninth on are copied unchanged.
std::string CompressRepeatDigits(std::string_view code);

// CompressRepeatDigits of the code; the second argument is accepted for the callers that pass
// one and is not used.
std::string CompressRepeatDigitsEx(std::string_view code, Integer unused);

// The tone code with every repeat tone "E" after the first character replaced by the tone
// before it, then cut to its rightmost n characters (the whole text when it is shorter;
// "" for n <= 0). 12E45E with n = 5 gives 22455.
std::string ExpandRepeatDigits(std::string_view code, Integer n);

// True when the code carries the radio's own ID: it ends in the placeholder "SelfID"; or it has
// 11 characters whose last five are the own ID or its stored form; or it has 10 characters and
// expands (n = 5) to the own ID. Always false for an empty own ID.
bool IsSelfIdCode(std::string_view code, std::string_view ownId);

// ---- Settings and small conversions ------------------------------------------------------

// A check-box state to the stored on/off form: 1 when not 0, else 0.
Integer IsNonZero(Integer value);

// A stored on/off setting to a check-box state: -1 (all bits set, "true") when above 0, else 0.
Integer IsPositive(Integer value);

// The part of the path after its last "\" or "/"; the whole path when it has neither.
std::string GetFileNameOfPath(std::string_view path);

// The text's value rounded to the nearest integer (halves to even) when it is a decimal number
// as a person types it (blanks around it, optional sign, digits with at most one ".", optional
// exponent; read with "." whatever the locale); the default when the text is empty, not such a
// number, or its rounded value lies outside the 32-bit range.
Long GetLongOrDefault(std::string_view text, Long defaultValue);

}  // namespace k230r
