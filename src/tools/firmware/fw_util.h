// Small helpers of the firmware update tool: hex texts of the block views, the file name of a
// path, the pick of a stored setting in a fixed list, and the block index a tree key names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/model/record.h"

namespace k230r {

// Upper-case hex digits of value (a negative value as its 32-bit two's complement), padded with
// "0" on the left to width digits; a longer text keeps only its last width digits.
std::string GetHexText(std::int64_t value, int width);

// The part of the path after its last "/" or "\", after trailing blanks and anything from the
// first NUL are removed.
std::string Get_File_Name(std::string_view path);

// The first item equal to text (case counts), else the first item; empty for an empty list.
std::string GetComboItemByText(std::span<const std::string> items, std::string_view text);

// The block index a tree key names: "N0" (the root) and anything not a number after the first
// two characters give -1; "N00" gives 0, "N012" gives 12.
Integer GetInfoIndex(std::string_view key);

// A fixed-width text field's value: trailing blanks removed, then cut before the first NUL.
std::string TrimFixedBytes(std::span<const Byte> field);

}  // namespace k230r
