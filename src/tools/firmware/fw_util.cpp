/*
 * Small text helpers without state, used for the block views, the package key and file names.
 */
#include "tools/firmware/fw_util.h"

#include <limits>

namespace k230r {

std::string GetHexText(std::int64_t value, int width) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint32_t>(value);
    std::string text;
    do {
        text.insert(text.begin(), kDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (width < 0) width = 0;
    const auto w = static_cast<std::size_t>(width);
    // 0x08020000 at width 8 yields seven digits, "8020000", and gets one "0" in front; -1 at width
    // 4 yields eight digits and keeps "FFFF".
    if (text.size() < w) text.insert(0, w - text.size(), '0');
    if (text.size() > w) text.erase(0, text.size() - w);
    return text;
}

std::string TrimFixedBytes(std::span<const Byte> field) {
    // Blanks go first and the NUL cut second, so "AB", NUL, blanks gives "AB", while blanks in
    // front of a NUL stay.
    std::size_t end = field.size();
    while (end > 0 && field[end - 1] == ' ') --end;
    std::string text(reinterpret_cast<const char*>(field.data()), end);
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
}

std::string Get_File_Name(std::string_view path) {
    const std::string trimmed = TrimFixedBytes(std::span<const Byte>(reinterpret_cast<const Byte*>(path.data()), path.size()));
    const std::size_t slash = trimmed.find_last_of("/\\");
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string GetComboItemByText(std::span<const std::string> items, std::string_view text) {
    if (items.empty()) return {};
    for (const std::string& item : items) {
        if (item == text) return item;
    }
    return items.front();
}

Integer GetInfoIndex(std::string_view key) {
    if (key.size() < 3) return -1;
    const std::string_view digits = key.substr(2);
    long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        // Tested after each digit, so a long key stops at the first value above the largest
        // Integer instead of running on.
        if (value > std::numeric_limits<Integer>::max()) return -1;
    }
    return static_cast<Integer>(value);
}

}  // namespace k230r
