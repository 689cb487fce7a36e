/*
 * Builds the key code text in one chain: the key becomes a fixed-length input string, the string
 * becomes bytes plus a checksum, and a diagonal walk over their bits fills the output. The two
 * index functions hold no state, so the caller's x and y carry the walk between calls. The block
 * copy at the end stands apart from this.
 */
#include "image/key_code.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "core/text/pub_fun.h"

namespace k230r {

std::string GetKeyCodeInput(Long keyValue) {
    return FormatHexLong(keyValue & 0xFFFF, 4) + FormatHexLong(KeyCodeConstants::kSeed, 2) +
           std::string(KeyCodeConstants::kWord) + std::string(KeyCodeConstants::kTail);
}

std::string GetKeyCodeText(Long keyValue) {
    const std::string input = GetKeyCodeInput(keyValue);
    return ScrambleCodeText(input, static_cast<int>(input.size()));
}

bool StepMatrixIndex(int& s, int& x, int& y, int lastColumn) {
    --s;
    if (s < 0) return false;
    // With lastColumn 7, s = 21 becomes 20 and gives (13, 7); s = 7 becomes 6 and gives (0, 6).
    if (s < lastColumn) {
        x = 0;
        y = s;
    } else {
        x = s - lastColumn;
        y = lastColumn;
    }
    return true;
}

bool NextMatrixIndex(int& x, int& y, int lastRow, int lastColumn) {
    // The sum is taken before y and x change, because a step off the grid must still know which
    // diagonal it left.
    int s = x + y;
    --y;
    if (y >= 0) {
        ++x;
        if (x <= lastRow) return true;
    }
    return StepMatrixIndex(s, x, y, lastColumn);
}

std::string ScrambleCodeText(std::string_view text, int n) {
    // The value of a fixed text: trailing blanks off, cut at the first NUL.
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    if (n < 0 || text.size() != static_cast<std::size_t>(n)) return {};

    const auto count = static_cast<std::size_t>(n);
    const std::size_t half = count / 2;
    std::vector<Byte> a;
    a.reserve(count + 2);
    // "ABCDE" becomes A C B D E: half is 2, and the odd last byte is added after the loop.
    for (std::size_t i = 0; i < half; ++i) {
        a.push_back(static_cast<Byte>(text[i]));
        a.push_back(static_cast<Byte>(text[i + half]));
    }
    if (count % 2 == 1) a.push_back(static_cast<Byte>(text[count - 1]));
    unsigned long sum = 0;
    for (const Byte b : a) sum += b;
    a.push_back(static_cast<Byte>(sum % 256));
    a.push_back(static_cast<Byte>((sum / 256) % 256));

    const int last = n + 1;
    std::vector<Byte> b(a.size(), 0);
    int x = last;
    int y = 7;
    bool walking = true;
    for (std::size_t i = 0; i < b.size() && walking; ++i) {
        // The grid has exactly as many cells as the output has bits (15 x 8 = 120 for 13
        // characters), so the walk ends on the last output bit.
        for (int j = 0; j < 8; ++j) {
            if ((a[static_cast<std::size_t>(x)] >> y) & 1) b[i] = static_cast<Byte>(b[i] | 1 << j);
            if (!NextMatrixIndex(x, y, last, 7)) {
                walking = false;
                break;
            }
        }
    }

    std::string hex;
    hex.reserve(b.size() * 2);
    for (const Byte value : b) hex += FormatHexLong(value, 2);
    return hex;
}

void TransposeBlockBits(std::span<const Byte> source, std::span<Byte> destination, long offset) {
    // The offset is checked first, so the unsigned subtraction cannot wrap.
    if (offset < 0 || static_cast<unsigned long>(offset) > source.size() ||
        destination.size() > source.size() - static_cast<std::size_t>(offset)) {
        throw std::out_of_range("block outside the package data");
    }
    for (std::size_t k = 0; k < destination.size(); ++k) destination[k] = source[static_cast<std::size_t>(offset) + k];
}

}  // namespace k230r
