/*
 * Checks that numbers are written and read with a decimal point whatever the C locale is. The
 * tables hold the expected texts and values, and CheckAllTables runs them twice: once in the
 * locale the process has, once under a German one with a decimal comma. A last test formats values
 * and parses them back.
 */
#include "core/text/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>

namespace k230r {
namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

// Rounding looks at the exact stored double, so a value that seems a tie in decimal may lie just
// below or above it. A result of zero has no minus sign, as with -0.001 at 2 decimals, and a
// negative count of decimals works like 0.
const FixedCase kFixedCases[] = {
    {145.05, 5, "145.05000"},
    {2.675, 2, "2.67"},   // stored as 2.67499999...: no tie
    {1.005, 2, "1.00"},   // stored as 1.00499999...
    {0.125, 2, "0.13"},   // exact tie: away from zero (printf gives 0.12)
    {0.625, 2, "0.63"},
    {-0.625, 2, "-0.63"},
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {9.5, 0, "10"},
    {99.95, 1, "100.0"},  // stored as 99.9500000000000028...: above the tie
    {999.5, 0, "1000"},
    {1234567.125, 2, "1234567.13"},
    {0.5, 0, "1"},
    {0.0, 3, "0.000"},
    {-0.0, 1, "0.0"},
    {-0.001, 2, "0.00"},
    {1e22, 0, "10000000000000000000000"},
    {123.456, -1, "123"},
    {std::numeric_limits<double>::quiet_NaN(), 2, "nan"},
    {-std::numeric_limits<double>::infinity(), 2, "-inf"},
};

struct DoubleCase {
    const char* text;
    std::optional<double> expected;
};

// Blanks around the number are accepted, but the rest must be one complete decimal number. Values
// too large or too small for a double, such as 1e400 and 1e-400, give no value instead of infinity
// or zero.
const DoubleCase kDoubleCases[] = {
    {"1.5", 1.5},    {" -2.25\t", -2.25}, {"+3", 3.0},       {".5", 0.5},      {"5.", 5.0},
    {"1e3", 1000.0}, {"1E-2", 0.01},      {"145.0500", 145.05}, {"-0", 0.0},
    {"", std::nullopt},     {"  ", std::nullopt},   {".", std::nullopt},    {"-", std::nullopt},
    {"+-1", std::nullopt},  {"1.2.3", std::nullopt}, {"1,5", std::nullopt}, {"0x10", std::nullopt},
    {"inf", std::nullopt},  {"nan", std::nullopt},  {"Infinity", std::nullopt}, {"1e", std::nullopt},
    {"1e+", std::nullopt},  {"e5", std::nullopt},   {"1 2", std::nullopt},  {"1e400", std::nullopt},
    {"1e-400", std::nullopt},
};

struct IntegerCase {
    const char* text;
    std::optional<long long> expected;
};

// Both ends of the long long range parse; one past the upper end gives no value and does not wrap.
const IntegerCase kIntegerCases[] = {
    {"0", 0},
    {" 42 ", 42},
    {"-17", -17},
    {"+8", 8},
    {"9223372036854775807", LLONG_MAX},
    {"-9223372036854775808", LLONG_MIN},
    {"", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-1", std::nullopt},
    {"1.0", std::nullopt},
    {"9223372036854775808", std::nullopt},
    {"12a", std::nullopt},
    {"0x1", std::nullopt},
    {"- 1", std::nullopt},
};

void CheckAllTables() {
    for (const FixedCase& c : kFixedCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected);
    }
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-1234567), "-1234567");
    EXPECT_EQ(FormatInteger(LLONG_MIN), "-9223372036854775808");
    for (const DoubleCase& c : kDoubleCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDouble(c.text), c.expected);
    }
    for (const IntegerCase& c : kIntegerCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.expected);
    }
}

TEST(Numbers, FormatAndParseWithAPoint) { CheckAllTables(); }

// The locale belongs to the whole process, so it is set back to "C" for tests that run later. The
// table checks use EXPECT, which does not return early, so a failed row still reaches that reset.
TEST(Numbers, IgnoreADecimalCommaLocale) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CheckAllTables();
    std::setlocale(LC_ALL, "C");
}

TEST(Numbers, FormattedValuesParseBack) {
    for (const double value : {0.1, 145.0125, -438.5, 1e-7, 123456789.987654321}) {
        // 17 decimals leave even 1e-7 ten digits after its first significant one, enough to parse
        // back to the same value here.
        const auto back = ParseDouble(FormatFixed(value, 17));
        ASSERT_TRUE(back.has_value());
        EXPECT_DOUBLE_EQ(*back, value);
    }
}

}  // namespace
}  // namespace k230r
