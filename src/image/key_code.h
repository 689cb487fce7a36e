// Small routines for key values and package data: the masking an encryption-code key value
// passes through on its way into and out of the image, the 30-digit key code text the
// encryption-code editor shows, the bit scrambler that builds it, and the copy of one block out
// of a firmware package.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/model/record.h"

namespace k230r {

// The key value as it goes into and comes out of the image: unchanged, so every key value of the
// encryption code list reaches the radio and reads back as it was.
constexpr Long MaskKeyValue(Long value) { return value; }

// The fixed texts that follow the key's four hex digits in the input of the key code text.
// They never change: a key must give the same code text in every run and every version.
struct KeyCodeConstants {
    static constexpr Long kSeed = 0x5A;          // written as two hex digits
    static constexpr std::string_view kWord = "TALK";
    static constexpr std::string_view kTail = "DMR";
};

// The 13-character input of the key code text: the low 16 bits of the key as four upper-case hex
// digits, then the three fixed texts.
std::string GetKeyCodeInput(Long keyValue);

// 30 upper-case hex digits: ScrambleCodeText of GetKeyCodeInput. Keys that differ only above
// bit 15 give the same text.
std::string GetKeyCodeText(Long keyValue);

// The text (trailing blanks removed, cut at the first NUL) must be n bytes long, else the
// result is empty. Its two halves are interleaved, the byte sum is appended as two bytes (low,
// high), and the bits of those n + 2 bytes are read out along the diagonals of the byte-by-bit
// grid, starting at bit 7 of the last byte; the result is the n + 2 output bytes as upper-case
// hex, 2 x (n + 2) digits.
std::string ScrambleCodeText(std::string_view text, int n);

// One step of the diagonal walk over the cells (x, y), 0..lastRow by 0..lastColumn: along a
// diagonal of constant x + y, x rises and y falls; after the last cell of a diagonal the walk
// goes on with the next lower sum. False when the walk is exhausted.
bool NextMatrixIndex(int& x, int& y, int lastRow, int lastColumn);
// The first cell of the diagonal below sum s (s decreases by one): (0, s) below the last column,
// else (s - lastColumn, lastColumn). False when s falls below 0.
bool StepMatrixIndex(int& s, int& x, int& y, int lastColumn);

// Copies source bytes offset .. offset + destination.size() - 1 into the destination, unchanged.
// A block that does not lie inside the source throws std::out_of_range: the caller's failure.
void TransposeBlockBits(std::span<const Byte> source, std::span<Byte> destination, long offset);

}  // namespace k230r
