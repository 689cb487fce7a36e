/*
 * Checks the small conversions between list numbers, stored bytes, hex texts, signalling digit
 * texts and settings. List numbers count from 1 with 0 as none, while stored indexes count from 0,
 * so writers and readers are tested apart and then as pairs. The digit tests do the same for
 * repeated tones: compress, expand, and compare a code with an own ID. Most tests are tables of
 * edge cases, with a trace that names the failing row.
 */
#include "core/text/pub_fun.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace k230r {
namespace {

// Long has 32 bits and Integer 16, so the tables use the ends of both ranges to show that adding
// or subtracting 1 does not overflow.
constexpr Long kLongMin = std::numeric_limits<Long>::min();
constexpr Long kLongMax = std::numeric_limits<Long>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- References --------------------------------------------------------------------------

TEST(PubFunListIndexTest, ListIndexToByte) {
    struct Case {
        Integer n, maximum;
        Byte expected;
    };
    // A number from 1 to maximum is stored as number minus 1, anything else as 0xFF. Number 256
    // would have index 255, which is the none byte itself, so 255 is the highest number a byte can
    // carry.
    const Case cases[] = {
        {0, 250, 0xFF},    {-1, 250, 0xFF},   {251, 250, 0xFF}, {1, 250, 0},         {250, 250, 249},
        {-32768, 250, 0xFF}, {1, 0, 0xFF},    {1, -5, 0xFF},    {255, 1000, 254},
        {256, 1000, 0xFF}, {300, 1000, 0xFF},  // a byte cannot hold 299: stored as none
        {32767, 32767, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " maximum=" << c.maximum);
        EXPECT_EQ(ListIndexToByte(c.n, c.maximum), c.expected);
    }
}

TEST(PubFunListIndexTest, ByteToListIndex) {
    struct Case {
        Byte b;
        Integer maximum, expected;
    };
    // Here maximum is the highest stored index, not the highest number: a list of 250 items passes
    // 249. Byte 249 gives number 250, and byte 250 is past the end and gives 0.
    const Case cases[] = {
        {0xFF, 249, 0}, {0, 249, 1},   {249, 249, 250}, {250, 249, 0},
        {0xFF, 255, 256},  // with a maximum of 255 the byte 0xFF is an item, not none
        {0, 0, 1},      {0, -1, 0},    {0xFF, 32767, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "b=" << int{c.b} << " maximum=" << c.maximum);
        EXPECT_EQ(ByteToListIndex(c.b, c.maximum), c.expected);
    }
}

TEST(PubFunListIndexTest, ValueAndLongToListIndex) {
    struct Case {
        Long v, maximum, expected;
    };
    // The maximum is again the highest index. kLongMax - 1 is the last index whose number, one
    // higher, still fits in a Long.
    const Case valueCases[] = {
        {-1, 100, 0},       {0, 100, 1},          {100, 100, 101},           {101, 100, 0},
        {kLongMin, 100, 0}, {0, -1, 0},           {kLongMax - 1, kLongMax, kLongMax},
        {kLongMax, kLongMax, 0},  // its number would not fit: none
    };
    for (const Case& c : valueCases) {
        SCOPED_TRACE(testing::Message() << "ValueToListIndex v=" << c.v << " maximum=" << c.maximum);
        EXPECT_EQ(ValueToListIndex(c.v, c.maximum), c.expected);
    }
    // Index 32767 gives 32768, which an Integer cannot hold, so the result has to be wider than
    // the maximum passed in.
    const Case longCases[] = {
        {-1, 9999, 0},      {9999, 9999, 10000},  {10000, 9999, 0},          {0, 9999, 1},
        {-2, 9999, 0},      {kLongMin, 9999, 0},  {32767, 32767, 32768},     {kLongMax, 32767, 0},
    };
    for (const Case& c : longCases) {
        SCOPED_TRACE(testing::Message() << "LongToListIndex v=" << c.v << " maximum=" << c.maximum);
        // The struct is shared with the cases above, where maximum is a Long; the values in this
        // table all fit an Integer, so the cast loses nothing.
        EXPECT_EQ(LongToListIndex(c.v, static_cast<Integer>(c.maximum)), c.expected);
    }
}

TEST(PubFunListIndexTest, ListIndexToValueGivesTheLimitForNone) {
    struct Case {
        Integer n;
        Long limit, expected;
    };
    // None is stored as the limit itself, which is one above the highest valid index: with a limit
    // of 32 the numbers 1 to 32 give 0 to 31, and 0 or 33 gives 32. With a limit of 0 or less
    // there is no valid number, and the limit comes back as it is.
    const Case cases[] = {
        {0, 32, 32}, {-1, 32, 32}, {33, 32, 32}, {1, 32, 0}, {32, 32, 31},
        {-32768, 5, 5}, {32767, kLongMax, 32766}, {1, 0, 0}, {1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " limit=" << c.limit);
        EXPECT_EQ(ListIndexToValue(c.n, c.limit), c.expected);
    }
}

TEST(PubFunListIndexTest, SetCommMemberIndexWritesFourBytesLittleEndian) {
    struct Case {
        Long n, maximum;
        std::array<std::uint8_t, 4> expected;
    };
    // None is four 0xFF bytes, which read as -1. Number 70000 has index 69999, or 0x0001116F,
    // stored as 6F 11 01 00. The kLongMin row shows that the range is checked before 1 is
    // subtracted, which would overflow there.
    const Case cases[] = {
        {300, 250, {0xFF, 0xFF, 0xFF, 0xFF}},
        {1, 250, {0x00, 0x00, 0x00, 0x00}},
        {250, 250, {0xF9, 0x00, 0x00, 0x00}},
        {0, 250, {0xFF, 0xFF, 0xFF, 0xFF}},
        {-1, 250, {0xFF, 0xFF, 0xFF, 0xFF}},
        {kLongMin, kLongMax, {0xFF, 0xFF, 0xFF, 0xFF}},
        {70000, 200000, {0x6F, 0x11, 0x01, 0x00}},
        {kLongMax, kLongMax, {0xFE, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " maximum=" << c.maximum);
        // Guard bytes on both sides show that nothing outside the four is touched.
        std::array<std::uint8_t, 6> image{0xA5, 0x11, 0x22, 0x33, 0x44, 0x5A};
        // The four middle bytes start with values that differ from the expected ones at their
        // places, so a byte left unwritten fails the comparison.
        SetCommMemberIndex(std::span(image).subspan<1, 4>(), c.n, c.maximum);
        EXPECT_EQ(image[0], 0xA5);
        EXPECT_EQ(image[5], 0x5A);
        EXPECT_EQ((std::array{image[1], image[2], image[3], image[4]}), c.expected);
    }
}

// What the image codecs rely on: a number written and read back is the same number, and
// every number outside 1..maximum comes back as none (0).
TEST(PubFunListIndexTest, ReferencesSurviveTheImageRoundTrip) {
    // 255 is the largest maximum that works for one byte: its highest index is 254, so 0xFF is
    // still free to mean none. With 256 the reader would take 0xFF for item 256.
    for (const Integer maximum : {Integer{1}, Integer{16}, Integer{250}, Integer{255}}) {
        // Runs two past each end, so numbers that are not in the list go through each pair too.
        for (int n = -2; n <= maximum + 2; ++n) {
            const auto number = static_cast<Integer>(n);
            const Integer expected = (n >= 1 && n <= maximum) ? number : Integer{0};
            SCOPED_TRACE(testing::Message() << "maximum=" << maximum << " n=" << n);

            // Writers take the highest number, readers the highest stored index.
            // One byte.
            const Byte b = ListIndexToByte(number, maximum);
            // With a maximum of 16, number 16 is stored as 15 and read back as 16, while 17 is
            // stored as 0xFF, above the highest index 15, and read back as 0.
            EXPECT_EQ(ByteToListIndex(b, static_cast<Integer>(maximum - 1)), expected);

            // Four bytes, read back as a signed little-endian value.
            std::array<std::uint8_t, 4> four{};
            SetCommMemberIndex(four, number, maximum);
            // The cast makes the top byte unsigned before the shift, so 0xFF does not run into the
            // sign bit of an int. Four 0xFF bytes give 0xFFFFFFFF, which becomes -1 as a Long, and
            // the reader takes that for none.
            const auto stored = static_cast<Long>(four[0] | four[1] << 8 | four[2] << 16 |
                                                  static_cast<std::uint32_t>(four[3]) << 24);
            EXPECT_EQ(LongToListIndex(stored, static_cast<Integer>(maximum - 1)), expected);

            // A wider value whose "none" is the limit.
            const Long value = ListIndexToValue(number, maximum);
            // The stored none equals maximum, one above the highest index given to the reader, so
            // it comes back as 0.
            EXPECT_EQ(ValueToListIndex(value, maximum - 1), expected);
        }
    }
}

// ---- Bytes and hex -----------------------------------------------------------------------

TEST(PubFunHexTest, LowByteAndSignExtension) {
    // The low byte is taken from the two's complement pattern: -129 is 0xFF7F and gives 0x7F.
    const std::pair<Integer, Byte> lowBytes[] = {
        {0, 0}, {255, 255}, {256, 0}, {-1, 255}, {0x1234, 0x34}, {-32768, 0}, {-129, 0x7F},
    };
    for (const auto& [value, expected] : lowBytes) {
        SCOPED_TRACE(value);
        EXPECT_EQ(GetLowByte(value), expected);
    }
    const std::pair<Byte, Integer> signedBytes[] = {
        {0x80, -128}, {0x7F, 127}, {0x00, 0}, {0xFF, -1}, {0xFE, -2},
    };
    for (const auto& [b, expected] : signedBytes) {
        SCOPED_TRACE(int{b});
        EXPECT_EQ(SignExtendByte(b), expected);
    }
    // Sign extension changes only the upper byte, so the low byte must give back each of the 256
    // values.
    for (int b = 0; b <= 255; ++b) {
        EXPECT_EQ(GetLowByte(SignExtendByte(static_cast<Byte>(b))), b);
    }
}

TEST(PubFunHexTest, ByteToHexIsTwoUpperCaseDigitsOfTheByte) {
    EXPECT_EQ(ByteToHex(5), "05");
    EXPECT_EQ(ByteToHex(0x0A), "0A");
    EXPECT_EQ(ByteToHex(0xA0), "A0");
    EXPECT_EQ(ByteToHex(0xFF), "FF");
    for (int b = 0; b <= 255; ++b) {
        const std::string hex = ByteToHex(static_cast<Byte>(b));
        ASSERT_EQ(hex.size(), 2u);
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
        // from_chars leaves its result alone when it fails, so -1, which is no byte, makes a
        // failed parse show. It also reads lower case digits, which is why the digit set is
        // checked separately above.
        int back = -1;
        std::from_chars(hex.data(), hex.data() + hex.size(), back, 16);
        EXPECT_EQ(back, b);
    }
}

TEST(PubFunHexTest, FormatHexLong) {
    struct Case {
        Long value;
        Integer digits;
        const char* expected;
    };
    // The digits are those of the 32-bit pattern, cut from the left when too many and filled with
    // zeros when too few. The fill is zeros for negative values as well, so -1 at 10 digits is
    // 00FFFFFFFF. A count of zero or less gives an empty text.
    const Case cases[] = {
        {255, 2, "FF"},          {255, 4, "00FF"},          {0x1234, 2, "34"},  // rightmost digits
        {-1, 8, "FFFFFFFF"},     {-1, 4, "FFFF"},           {-1, 10, "00FFFFFFFF"},
        {-2, 2, "FE"},           {kLongMin, 8, "80000000"}, {kLongMax, 8, "7FFFFFFF"},
        {0xABCDEF, 6, "ABCDEF"}, {10, 1, "A"},              {0, 1, "0"},
        {0, 3, "000"},           {0, 0, ""},                {5, -3, ""},
        {0x12345678, -32768, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value=" << c.value << " digits=" << c.digits);
        EXPECT_EQ(FormatHexLong(c.value, c.digits), c.expected);
    }
    // The largest Integer as a width: 32765 zeros, then the two digits of 0x1F.
    const std::string wide = FormatHexLong(0x1F, 32767);
    EXPECT_EQ(wide.size(), 32767u);
    EXPECT_EQ(wide.find_first_not_of('0'), 32765u);
    EXPECT_TRUE(wide.ends_with("1F"));
}

TEST(PubFunHexTest, FormatHexDoubleRoundsHalvesToEvenAndClamps) {
    struct Case {
        double value;
        Integer digits;
        const char* expected;
    };
    // The value is rounded first, then clamped to the Long range, then written like a Long. So 2.5
    // and -2.5 go to 2 and -2, and -2 shows as FFFFFFFE. NaN counts as 0. The value just below a
    // half would round up to 1 if the code added 0.5 and cut off the fraction, as that sum is 1.0
    // in double arithmetic.
    const Case cases[] = {
        {2.5, 2, "02"},
        {3.5, 2, "04"},
        {254.4, 2, "FE"},
        {254.6, 2, "FF"},
        {0.49999999999999994, 1, "0"},  // just below a half
        {-0.5, 8, "00000000"},
        {-1.5, 8, "FFFFFFFE"},
        {-2.5, 8, "FFFFFFFE"},
        {-2.6, 8, "FFFFFFFD"},
        {-2147483648.5, 8, "80000000"},  // rounds to the lowest value itself
        {2147483646.5, 8, "7FFFFFFE"},
        {2147483647.5, 8, "7FFFFFFF"},   // rounds to 2^31: clamped
        {4294967295.0, 8, "7FFFFFFF"},   // clamped, not wrapped to FFFFFFFF
        {1e300, 8, "7FFFFFFF"},
        {-1e300, 8, "80000000"},
        {kInf, 8, "7FFFFFFF"},
        {-kInf, 8, "80000000"},
        {kNaN, 4, "0000"},
        {-kNaN, 2, "00"},
        {1e300, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value=" << c.value << " digits=" << c.digits);
        EXPECT_EQ(FormatHexDouble(c.value, c.digits), c.expected);
    }
}

// ---- Signalling digit texts --------------------------------------------------------------

TEST(PubFunDtmfTest, StarAndHashAreStoredAsEAndF) {
    struct Case {
        const char* data;
        const char* text;
    };
    // Each row is checked in both directions, so the data column holds the stored letters and the
    // text column the keys.
    const Case cases[] = {
        {"", ""}, {"123E0F", "123*0#"}, {"EEFF", "**##"}, {"ABCD0123", "ABCD0123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(DtmfDataToText(c.data), c.text);
        EXPECT_EQ(DtmfTextToData(c.text), c.data);
    }
    // Only the two stored letters stand for keys; lower case and other text pass through.
    EXPECT_EQ(DtmfDataToText("ef*#"), "ef*#");
    // A typed E or F is stored unchanged and from then on cannot be told from a star or hash:
    // reading "EF" back shows "*#".
    EXPECT_EQ(DtmfTextToData("EF e"), "EF e");
}

TEST(PubFunRepeatDigitsTest, CompressRepeatDigits) {
    struct Case {
        const char* code;
        const char* stored;
    };
    // A tone becomes E when it equals the stored tone before it, not the typed one. For "1111" the
    // second 1 becomes E, the third differs from that E and stays 1, and the fourth becomes E
    // again. The rows that begin with E1 stop this after eight characters: "E1223456799" is
    // "E12E3456" followed by "799" as typed.
    const Case cases[] = {
        {"", ""},
        {"1", "1"},
        {"11", "1E"},
        {"111", "1E1"},  // the third tone differs from the repeat tone before it
        {"1111", "1E1E"},
        {"1221", "12E1"},
        {"E12345678999", "E12345678999"},  // from the ninth character on, as typed
        {"E1223456799", "E12E3456799"},    // repeats before the ninth are still stored as E
        {"E2345678999", "E23456789E9"},    // other codes repeat all along
        {"123456789999", "123456789E9E"},
        {"E1", "E1"},
        {"EE", "EE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CompressRepeatDigits(c.code), c.stored);
        // The extra argument must make no difference when it is 0 or negative.
        EXPECT_EQ(CompressRepeatDigitsEx(c.code, 0), c.stored);
        EXPECT_EQ(CompressRepeatDigitsEx(c.code, -1), c.stored);
    }
}

TEST(PubFunRepeatDigitsTest, ExpandRepeatDigits) {
    struct Case {
        const char* stored;
        Integer n;
        const char* code;
    };
    // Each E stands for the tone before it in the expanded text, and the last n tones are
    // returned. "12E45E" expands to 122455, so n = 5 gives 22455. An n beyond the length gives the
    // whole code, and zero or less gives nothing. An E at the start has no tone to repeat and
    // stays E.
    const Case cases[] = {
        {"1E1", 5, "111"},       {"12E45E", 5, "22455"},    {"12E45E", 6, "122455"},
        {"12E45E", 32767, "122455"}, {"1EEE", 5, "1111"},   {"E", 1, "E"},
        {"EE", 5, "EE"},         {"12345", 1, "5"},         {"1E", 0, ""},
        {"1E", -1, ""},          {"1E", -32768, ""},        {"", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " n=" << c.n);
        EXPECT_EQ(ExpandRepeatDigits(c.stored, c.n), c.code);
    }
}

// Every code of tones 0 to 3 up to six tones long: its stored form has no tone equal to the
// one before it (the radio could not tell them apart), and expands back to the code.
TEST(PubFunRepeatDigitsTest, StoredFormExpandsBackToTheCode) {
    // Starts from the empty code and adds one tone per round, up to 4096 codes of six tones. E is
    // not among the tones, because expanding would read it as a repeat.
    std::vector<std::string> codes{""};
    for (std::size_t length = 1; length <= 6; ++length) {
        std::vector<std::string> longer;
        for (const std::string& code : codes) {
            // The list keeps the codes of earlier rounds too; only those one tone shorter are
            // extended, or codes would be built again.
            if (code.size() + 1 != length) continue;
            for (const char tone : {'0', '1', '2', '3'}) longer.push_back(code + tone);
        }
        for (const std::string& code : longer) {
            const std::string stored = CompressRepeatDigits(code);
            ASSERT_EQ(stored.size(), code.size());
            for (std::size_t i = 1; i < stored.size(); ++i) EXPECT_NE(stored[i], stored[i - 1]) << code;
            EXPECT_EQ(ExpandRepeatDigits(stored, static_cast<Integer>(code.size())), code);
        }
        // Added after the loop over codes has ended, because growing the vector inside it would
        // invalidate the iteration.
        codes.insert(codes.end(), longer.begin(), longer.end());
    }
}

TEST(PubFunRepeatDigitsTest, IsSelfIdCode) {
    struct Case {
        const char* code;
        const char* ownId;
        bool expected;
    };
    // A code ending in "SelfID" matches as long as there is an own ID, whatever it is. Otherwise
    // the length decides: 11 characters must end in the own ID as typed or in its stored form, as
    // 11345 is stored as 1E345, and 10 characters are expanded first, so the end of "9876512E45"
    // becomes 12245. That is why an own ID written "12E45" does not match it.
    const Case cases[] = {
        {"12345SelfID", "1", true},
        {"12345SelfID", "99999", true},
        {"SelfID", "7", true},
        {"12345SelfID", "", false},  // no own ID: never
        {"ABCDEF12345", "", false},
        {"", "", false},
        {"", "12345", false},
        {"12345selfid", "12345", false},
        {"ABCDEF12345", "12345", true},   // 11 characters ending in the own ID
        {"ABCDEF1E345", "11345", true},   // ... or in its stored form
        {"ABCDEF11345", "11345", true},
        {"ABCDEF12346", "12345", false},
        {"9876512E45", "12245", true},    // 10 characters expanding to the own ID
        {"9876512E45", "12E45", false},
        {"98765122451", "12245", false},
        {"ABCDEFG12345", "12345", false}, // other lengths are not compared
        {"0987612345", "12345", true},    // 10 characters without repeats
        {"12345", "12345", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " / " << c.ownId);
        EXPECT_EQ(IsSelfIdCode(c.code, c.ownId), c.expected);
    }
}

// ---- Settings and small conversions ------------------------------------------------------

TEST(PubFunSettingsTest, CheckBoxStatesAndStoredFlags) {
    struct Case {
        Integer value, nonZero, positive;
    };
    // The two functions use different values for yes: 1 for not zero, but -1 for above zero. They
    // disagree on negative input, where the first says yes and the second 0.
    const Case cases[] = {
        {0, 0, 0}, {1, 1, -1}, {2, 1, -1}, {-1, 1, 0}, {32767, 1, -1}, {-32768, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsNonZero(c.value), c.nonZero);
        EXPECT_EQ(IsPositive(c.value), c.positive);
    }
}

TEST(PubFunSettingsTest, GetFileNameOfPath) {
    struct Case {
        const char* path;
        const char* name;
    };
    // The name starts after the last slash or backslash, whichever comes later, on any platform. A
    // path ending in one has an empty name, and a drive colon does not separate.
    const Case cases[] = {
        {"C:\\Data\\radio.rdt", "radio.rdt"}, {"/home/user/radio.rdt", "radio.rdt"},
        {"radio.rdt", "radio.rdt"},           {"", ""},
        {"C:\\Data\\", ""},                   {"/", ""},
        {"a/b\\c.rdt", "c.rdt"},              {"a\\b/c.rdt", "c.rdt"},
        {"C:radio.rdt", "C:radio.rdt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileNameOfPath(c.path), c.name);
    }
}

struct LongCase {
    const char* text;
    Long expected;
};
// No row that parses expects -7, so a fallback cannot be mistaken for a parsed value.
constexpr Long kDefault = -7;
// Halves round to even, and the range is checked after rounding: 2147483647.4 rounds to the
// highest value and is kept, while 2147483647.5 rounds up past it and gives the default.
// -2147483648.5 rounds to the lowest value and is kept. Out of range is not clamped here, unlike
// in FormatHexDouble.
const LongCase kLongCases[] = {
    {"42", 42},          {" 42\t", 42},       {"-3", -3},          {"+5", 5},
    {"0", 0},            {"-0", 0},           {".5", 0},           {"1.", 1},
    {"2.5", 2},          {"3.5", 4},          {"-2.5", -2},        {"2.5000001", 3},
    {"1e3", 1000},       {"1.5E1", 15},       {"25e-1", 2},
    {"2147483647", kLongMax},       {"-2147483648", kLongMin},
    {"2147483647.4", kLongMax},     {"-2147483648.5", kLongMin},
    {"2147483647.5", kDefault},     {"2147483648", kDefault},  // out of the 32-bit range
    {"-2147483649", kDefault},      {"1e10", kDefault},        {"1e400", kDefault},
    {"", kDefault},      {"   ", kDefault},   {"abc", kDefault},   {"12a", kDefault},
    {"1,5", kDefault},   {"1.2.3", kDefault}, {"0x10", kDefault},  {"&H10", kDefault},
    {"inf", kDefault},   {"nan", kDefault},   {"- 1", kDefault},   {".", kDefault},
    {"1e", kDefault},    {"e3", kDefault},
};

// Shared by the two tests below, so the same rows hold in both locales.
void CheckLongCases() {
    for (const LongCase& c : kLongCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetLongOrDefault(c.text, kDefault), c.expected);
    }
}

TEST(PubFunSettingsTest, GetLongOrDefault) { CheckLongCases(); }

// A parser that follows the locale would take "1,5" as a number and stop at the point in "2.5".
// The reset to "C" at the end keeps the German locale from reaching later tests in the same
// process.
TEST(PubFunSettingsTest, GetLongOrDefaultIgnoresADecimalCommaLocale) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CheckLongCases();
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace k230r
