/*
 * Checks the key-code scrambler against a second, slower way of computing the same result.
 * DiagonalOrder gets the bit order by sorting; it judges NextMatrixIndex directly and also drives
 * ReferenceScramble, which in turn judges ScrambleCodeText on random texts. GetKeyCodeText is then
 * compared with ScrambleCodeText on its 13-character input, so a fault in the walk shows up in
 * several tests at once.
 */
#include "image/key_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace k230r {
namespace {

// The diagonal walk read straight off its description: every cell, by falling x + y, and along a
// diagonal by rising x.
std::vector<std::pair<int, int>> DiagonalOrder(int lastRow, int lastColumn) {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x <= lastRow; ++x) {
        for (int y = 0; y <= lastColumn; ++y) cells.emplace_back(x, y);
    }
    // The cells are distinct pairs, so the comparator leaves no ties and the order is fully
    // determined. For lastRow 3 and lastColumn 7 it begins (3,7), (2,7), (3,6), (1,7).
    std::sort(cells.begin(), cells.end(), [](auto a, auto b) {
        if (a.first + a.second != b.first + b.second) return a.first + a.second > b.first + b.second;
        return a.first < b.first;
    });
    return cells;
}

TEST(KeyCode, WalkVisitsEveryCellOnceAlongTheDiagonals) {
    // {14, 7} is the grid of a 13-character text with its two sum bytes. The others cover fewer
    // rows than columns, a single row, a square, more rows than columns and a single cell.
    for (auto [lastRow, lastColumn] : std::vector<std::pair<int, int>>{{14, 7}, {3, 7}, {0, 7}, {7, 7}, {20, 2}, {0, 0}}) {
        const auto expected = DiagonalOrder(lastRow, lastColumn);
        std::vector<std::pair<int, int>> walked;
        int x = lastRow;
        int y = lastColumn;
        do {
            walked.emplace_back(x, y);
            // Stops a walk that fails to report its end and would otherwise loop forever.
            ASSERT_LE(walked.size(), expected.size());
        } while (NextMatrixIndex(x, y, lastRow, lastColumn));
        EXPECT_EQ(walked, expected) << lastRow << "x" << lastColumn;
    }
}

TEST(KeyCode, StepMatrixIndexStartsTheNextLowerDiagonal) {
    struct Case {
        int s;
        bool more;
        int newS;
        int x;
        int y;
    };
    // s is x + y of the diagonal just finished. The step lowers it by one and starts at the
    // smallest x that fits: 21 becomes 20 with y held at 7 and x = 13, while 7 becomes 6 with x =
    // 0 and y = 6. After diagonal 0 it returns false and leaves x and y as they were, hence the
    // 99s.
    for (const Case& c : std::vector<Case>{{21, true, 20, 13, 7}, {8, true, 7, 0, 7}, {7, true, 6, 0, 6}, {1, true, 0, 0, 0},
                                           {0, false, -1, 99, 99}}) {
        int s = c.s;
        int x = 99;
        int y = 99;
        EXPECT_EQ(StepMatrixIndex(s, x, y, 7), c.more) << c.s;
        EXPECT_EQ(s, c.newS);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// The scrambler computed a second way: interleave, append the sum, read the bits in walk order.
std::string ReferenceScramble(const std::string& s) {
    const int n = static_cast<int>(s.size());
    std::vector<int> a;
    // Takes byte i of the first half, then byte i of the second: "ABCDE" becomes A C B D, and the
    // odd E is added after the loop.
    for (int i = 0; i < n / 2; ++i) {
        a.push_back(static_cast<unsigned char>(s[static_cast<std::size_t>(i)]));
        a.push_back(static_cast<unsigned char>(s[static_cast<std::size_t>(i + n / 2)]));
    }
    if (n % 2 == 1) a.push_back(static_cast<unsigned char>(s.back()));
    int sum = 0;
    for (int v : a) sum += v;
    a.push_back(sum % 256);
    a.push_back(sum / 256 % 256);
    std::vector<int> out(a.size(), 0);
    // n + 2 rows of 8 bits give exactly 8 * (n + 2) cells, so k / 8 stays inside out.
    const auto order = DiagonalOrder(n + 1, 7);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto [x, y] = order[k];
        if ((a[static_cast<std::size_t>(x)] >> y) & 1) out[k / 8] |= 1 << (k % 8);
    }
    std::string hex;
    for (int v : out) {
        char buffer[3];
        std::snprintf(buffer, sizeof buffer, "%02X", v);
        hex += buffer;
    }
    return hex;
}

TEST(KeyCode, ScrambleMatchesItsDescription) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        const int n = std::uniform_int_distribution<int>(1, 40)(rng);
        std::string s(static_cast<std::size_t>(n), ' ');
        // Starting at 0x21 keeps out blanks and NULs, which could shorten the text so that it no
        // longer has n characters. Values above 0x7F check that bytes count as unsigned.
        for (auto& c : s) c = static_cast<char>(std::uniform_int_distribution<int>(0x21, 0xFF)(rng));
        const std::string scrambled = ScrambleCodeText(s, n);
        EXPECT_EQ(scrambled.size(), static_cast<std::size_t>(2 * (n + 2)));
        EXPECT_EQ(scrambled, ReferenceScramble(s)) << s;
    }
}

TEST(KeyCode, ScrambleRefusesATextOfAnotherLength) {
    EXPECT_EQ(ScrambleCodeText("0123456789AB", 13), "");
    EXPECT_EQ(ScrambleCodeText("0123456789ABCD", 13), "");
    // An empty text still gets its two sum bytes, both zero.
    EXPECT_EQ(ScrambleCodeText("", 0), "0000");
    // Trailing blanks and anything after a NUL are not part of the text.
    EXPECT_EQ(ScrambleCodeText("ABC  ", 3), ScrambleCodeText("ABC", 3));
    EXPECT_EQ(ScrambleCodeText(std::string("ABC\0xy", 6), 3), ScrambleCodeText("ABC", 3));
}

TEST(KeyCode, FirstOutputBitIsTheTopBitOfTheSumsHighByte) {
    // The walk starts in the last row, which is the sum's high byte, at column 7. That bit becomes
    // the lowest bit of the first output byte, the one spelled by the first two hex digits.
    auto firstBit = [](const std::string& s) {
        return std::stoi(ScrambleCodeText(s, static_cast<int>(s.size())).substr(0, 2), nullptr, 16) & 1;
    };
    EXPECT_EQ(firstBit(std::string(13, static_cast<char>(0xFF))), 0);   // sum 0x0CF3
    EXPECT_EQ(firstBit(std::string(200, static_cast<char>(0xFF))), 1);  // sum 0xC738
    EXPECT_EQ(firstBit(std::string(200, '0')), 0);                      // sum 0x2580
}

TEST(KeyCode, KeyCodeText) {
    EXPECT_EQ(GetKeyCodeInput(0x1234), "12345ATALKDMR");
    EXPECT_EQ(GetKeyCodeInput(0x7), "00075ATALKDMR");
    const std::string text = GetKeyCodeText(0x1234);
    EXPECT_EQ(text.size(), 30u);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(c) && !std::islower(c); }));
    EXPECT_EQ(text, ScrambleCodeText("12345ATALKDMR", 13));
    EXPECT_EQ(GetKeyCodeText(0x51234), text);  // only the low 16 bits count
    EXPECT_EQ(GetKeyCodeText(-0x10000 + 0x1234), text);
    EXPECT_NE(GetKeyCodeText(0x1235), text);
    EXPECT_EQ(GetKeyCodeText(0x1234), text);  // the same on every call
}

TEST(KeyCode, MaskKeyValueKeepsEveryValue) {
    for (Long v : {0, 1, 0xFFFF, 0x12345678, -1}) EXPECT_EQ(MaskKeyValue(v), v);
}

TEST(KeyCode, TransposeBlockBitsCopiesOneBlock) {
    std::array<Byte, 64> source{};
    // The largest value is 189, so nothing wraps and the 64 bytes differ; a copy from a wrong
    // offset cannot match.
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<Byte>(i * 3);
    std::array<Byte, 16> block{};
    TransposeBlockBits(source, block, 32);
    for (std::size_t k = 0; k < block.size(); ++k) EXPECT_EQ(block[k], source[32 + k]);
    TransposeBlockBits(source, block, 48);
    EXPECT_EQ(block[15], source[63]);
    // 49 + 16 runs one byte past the source. 1L << 40 would turn into the valid offset 0 if it
    // were cut to 32 bits.
    EXPECT_THROW(TransposeBlockBits(source, block, 49), std::out_of_range);
    EXPECT_THROW(TransposeBlockBits(source, block, -1), std::out_of_range);
    EXPECT_THROW(TransposeBlockBits(source, block, 1L << 40), std::out_of_range);
}

}  // namespace
}  // namespace k230r
