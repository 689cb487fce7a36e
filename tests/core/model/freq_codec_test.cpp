/*
 * Checks the frequency texts and the small number conversions. CheckFreText holds a typed value
 * against the receive or transmit limits of the configuration, snaps an accepted one to the 50 Hz
 * grid, and otherwise warns and falls back to a default or a limit. CheckTexts keeps its tables in
 * one function so that they run under the normal locale and a decimal-comma one. A further test
 * repeats the band check with some band parts unset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <vector>
#include <string>

#include "core/model/freq_codec.h"
#include "core/text/lang_text.h"
#include "core/text/numbers.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

TEST(FreqCodec, BcdDigitTexts) {
    // The digits count units of 10 Hz: 435.0125 MHz times 100000 is 43501250. Shorter numbers are
    // filled with zeros, and a negative frequency gives all zeros.
    EXPECT_EQ(GetFreBcdText(435.0125), "43501250");
    EXPECT_EQ(GetFreBcdText(0.0), "00000000");
    EXPECT_EQ(GetFreBcdText(1300.0), "130000000") << "at least eight digits";
    EXPECT_EQ(GetFreBcdText(-5.0), "00000000");
    // FM texts have six digits in units of 10 kHz: 108.0 times 100 is 10800, written 010800.
    EXPECT_EQ(GetFmFreBcdText(108.0), "010800");
    EXPECT_EQ(GetFmFreBcdText(88.0), "008800");
}

TEST(FreqCodec, SnapTo50Hz) {
    struct Case {
        Double in;
        const char* out;  // five decimals
    };
    // The fifth decimal is 10 Hz, so a 50 Hz step ends in 0 or 5: endings 1 and 2 go down to 0, 3
    // and 4 go to 5, and 9 goes up to the next 0.
    const Case cases[] = {
        {435.01251, "435.01250"}, {435.01253, "435.01255"}, {435.0125, "435.01250"},
        {435.01252, "435.01250"}, {435.01254, "435.01255"}, {435.01259, "435.01260"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(SnapFreTo50Hz(c.in), 5), c.out) << c.in;
}

TEST(FreqCodec, NearestValue) {
    // 480 is 20 away from 500, 400 is 100 away and -299 is 799 away.
    const Double limits[] = {400, 480, -299, -299, -299, -299};
    EXPECT_EQ(GetNearestValue(limits, 500), 480);
    // 15 is 5 away from both values, and the earlier one wins.
    const Double tie[] = {10, 20};
    EXPECT_EQ(GetNearestValue(tie, 15), 10);
    const Double far[] = {5000, 6000};
    EXPECT_EQ(GetNearestValue(far, 1), 5000) << "none within 999: the first";
}

// Gives the tests a receive band of 400 to 480 and a narrower transmit band of 410 to 470, so that
// mixing up the directions shows: 405 is in band for receive only. The third part stays unset.
class BandChecks : public ::testing::Test {
protected:
    void SetUp() override {
        cfg_ = std::make_unique<Configuration>();
        cfg_->RxFreqLow = {400.0, 400.0, Configuration::kUnsetLimit};
        cfg_->RxFreqHigh = {480.0, 480.0, Configuration::kUnsetLimit};
        cfg_->TxFreqLow = {410.0, 410.0, Configuration::kUnsetLimit};
        cfg_->TxFreqHigh = {470.0, 470.0, Configuration::kUnsetLimit};
    }
    std::unique_ptr<Configuration> cfg_;
    ScriptedNotifier notifier_;
    LanguageTexts texts_{ShippedTexts()};
    // Has to stay below notifier_ and texts_, because members are initialised in the order of
    // their declaration and this one is built from both.
    FrequencyWarning warning_{notifier_, texts_};
};

struct TextCase {
    const char* text;
    // For an out-of-band text, 0 means that there is no default and a limit is given instead;
    // another value is returned itself.
    Double defaultValue;
    // 1 checks against the receive limits, 0 against the transmit limits.
    Integer rx;
    const char* expected;
    bool warns;
};

// The frequency and correction texts, run again under a decimal-comma locale.
void CheckTexts(const Configuration& cfg, ScriptedNotifier& notifier, const FrequencyWarning& warning) {
    // The band test looks at the typed value before it is snapped: 480.00001 would snap to
    // 480.00000, which is in band, yet it has to warn.
    const TextCase cases[] = {
        {"480.00001", 0, 1, "480.00000", true},
        {"480.00001", 435.0, 1, "435.00000", true},
        {"350", 0, 1, "400.00000", true},  // nearest set limit; the unset -299 is never offered
        {"10", 0, 1, "400.00000", true},
        {"480", 0, 1, "480.00000", false},  // band edges belong to the band
        {"400", 0, 1, "400.00000", false},
        {" 435.01253 ", 0, 1, "435.01255", false},
        {"abc", 0, 0, "410.00000", false},  // not a number, transmit: the transmit low limit
        {"", 438.5, 1, "438.50000", false},
        {"405", 0, 0, "410.00000", true},
        {"1e10", 0, 1, "400.00000", true},  // no limit within 999 MHz: the first
    };
    for (const auto& c : cases) {
        notifier.clear();
        EXPECT_EQ(CheckFreText(cfg, warning, c.text, c.defaultValue, c.rx), c.expected) << c.text;
        EXPECT_EQ(notifier.shown().size(), c.warns ? 1u : 0u) << c.text;
    }
    struct FmCase {
        const char* text;
        const char* expected;
        bool warns;
    };
    // Values outside 76 to 108 come back as the nearer edge with a warning; a text that is not a
    // number gives an empty text and no warning.
    const FmCase fm[] = {{"75", "76.00", true}, {"108", "108.00", false}, {"108.5", "108.00", true},
                         {"88.15", "88.15", false}, {"x", "", false}};
    for (const auto& c : fm) {
        notifier.clear();
        EXPECT_EQ(CheckFmFreText(cfg, warning, c.text), c.expected) << c.text;
        EXPECT_EQ(notifier.shown().size(), c.warns ? 1u : 0u) << c.text;
    }
    struct CorrectionCase {
        const char* text;
        Double defaultValue;
        const char* expected;
    };
    // The value is rounded to a whole number, cut towards zero to a multiple of ten and held
    // within -1250 to 1250. So 14.6 becomes 15 and then 10, while 1249.6 becomes 1250. A default
    // takes the same steps: 35 gives 30.
    const CorrectionCase corrections[] = {{"2000", 0, "1250"},  {"-1255", 0, "-1250"}, {"-7", 0, "0"},
                                          {"x", 35, "30"},      {"14.6", 0, "10"},     {"-15", 0, "-10"},
                                          {"1249.6", 0, "1250"}, {"", -1e300, "-1250"}};
    for (const auto& c : corrections) EXPECT_EQ(CheckCorrectFreText(c.text, c.defaultValue), c.expected) << c.text;
}

TEST_F(BandChecks, TextsAndWarnings) {
    CheckTexts(*cfg_, notifier_, warning_);
    notifier_.clear();
    CheckFreText(*cfg_, warning_, "1", 0, 1);
    ASSERT_EQ(notifier_.shown().size(), 1u);
    EXPECT_EQ(notifier_.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(notifier_.shown()[0].text, texts_.GetLangText(2001, "OTHER"));
    // Without this check a missing text could pass, since an empty message equals an empty lookup.
    EXPECT_FALSE(notifier_.shown()[0].text.empty());
}

TEST_F(BandChecks, SameUnderADecimalCommaLocale) {
    // Copied into a string, because a later setlocale call may overwrite the storage behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    CheckTexts(*cfg_, notifier_, warning_);
    // The locale belongs to the whole process, so later tests would run with a decimal comma if it
    // were not put back.
    std::setlocale(LC_ALL, previous.c_str());
}

// A band part whose limits are unset (-299) is no band, for receive and transmit alike: a typed
// value equal to one of its limits is out of band like any other, and the fall-back never offers
// an unset limit.
TEST(FreqCodec, UnsetBandPartsAreNoBand) {
    constexpr Double U = Configuration::kUnsetLimit;
    struct Layout {
        const char* what;
        std::array<Double, 3> low, high;
        const char* notNumberTx;  // what a text that is not a number gives for transmit
    };
    // In the half-set layout only part 0 has both limits. 174 and 136 each belong to a part whose
    // other limit is unset, so both count as out of band.
    const Layout layouts[] = {
        {"part 2 unset", {400, 136, U}, {480, 174, U}, "400.00000"},
        {"parts 1 and 2 unset", {400, U, U}, {480, U, U}, "400.00000"},
        {"part 0 unset", {U, 136, 220}, {U, 174, 260}, "136.00000"},
        {"half-set parts", {400, U, 136}, {480, 174, U}, "400.00000"},
        {"no band", {U, U, U}, {U, U, U}, "438.50000"},
    };
    ScriptedNotifier notifier;
    const LanguageTexts texts{ShippedTexts()};
    const FrequencyWarning warning{notifier, texts};
    auto cfg = std::make_unique<Configuration>();
    for (const Layout& layout : layouts) {
        for (const Integer rx : {1, 0}) {
            SCOPED_TRACE(std::string(layout.what) + (rx != 0 ? ", receive" : ", transmit"));
            auto cfg = std::make_unique<Configuration>();
            // The other direction gets a band of its own, so a mix-up shows.
            const auto& low = layout.low;
            // Part 2 of the other direction runs from -300 to 1000 and holds every value typed
            // below, so a check in the wrong direction would accept them all.
            const auto& high = layout.high;
            (rx != 0 ? cfg->RxFreqLow : cfg->TxFreqLow) = low;
            (rx != 0 ? cfg->RxFreqHigh : cfg->TxFreqHigh) = high;
            (rx != 0 ? cfg->TxFreqLow : cfg->RxFreqLow) = {U, U, -300};
            (rx != 0 ? cfg->TxFreqHigh : cfg->RxFreqHigh) = {U, U, 1000};
            std::vector<std::string> offered;  // the limits a fall-back may give
            for (int k = 0; k < 3; ++k) {
                if (low[k] == U || high[k] == U) continue;
                offered.insert(offered.end(), {FormatFixed(low[k], 5), FormatFixed(high[k], 5)});
            }
            // With no complete part there is no limit to offer, and a default of 0 then gives
            // 0.00000.
            if (offered.empty()) offered.push_back("0.00000");
            const auto inSetPart = [&](Double f) {
                for (int k = 0; k < 3; ++k) {
                    if (low[k] != U && high[k] != U && low[k] <= f && f <= high[k]) return true;
                }
                return false;
            };
            std::vector<Double> typed(layout.low.begin(), layout.low.end());
            typed.insert(typed.end(), layout.high.begin(), layout.high.end());
            // These catch an unset limit used as a number: a part read as -299 to 174 would accept
            // -250 and 0.
            typed.insert(typed.end(), {-250.0, -299.001, 0.0});
            for (const Double f : typed) {
                const std::string text = FormatFixed(f, 5);
                SCOPED_TRACE(text);
                notifier.clear();
                const std::string result = CheckFreText(*cfg, warning, text, 0, rx);
                if (inSetPart(f)) {
                    EXPECT_EQ(result, text);
                    EXPECT_TRUE(notifier.shown().empty());
                    continue;
                }
                EXPECT_EQ(notifier.shown().size(), 1u) << "out of band";
                EXPECT_NE(std::find(offered.begin(), offered.end(), result), offered.end()) << result;
                notifier.clear();
                // The default is not held against the band: 438.5 comes back even when the set
                // parts are 136 to 174 and 220 to 260.
                EXPECT_EQ(CheckFreText(*cfg, warning, text, 438.5, rx), "438.50000");
                EXPECT_EQ(notifier.shown().size(), 1u);
            }
            // For a text that is not a number, receive gives the default. Transmit gives the low
            // limit of the first complete part and turns to the default only when there is none.
            EXPECT_EQ(CheckFreText(*cfg, warning, "x", 438.5, rx), rx != 0 ? "438.50000" : layout.notNumberTx);
        }
    }
}

TEST(FreqCodec, SmallConversions) {
    // The low byte comes first, so 0x34 and 0x12 make 0x1234.
    EXPECT_EQ(BytesToWordOrDefault(0x34, 0x12, -1), 0x1234);
    EXPECT_EQ(BytesToWordOrDefault(0x34, 0xFF, -1), -1);
    EXPECT_EQ(BytesToWordOrDefault(0xFF, 0x7F, -1), 0x7FFF);
    // 19 is 2 * 8 + 3, hence 023. Only the lowest digits are kept: 4095 is 7777 in octal and is
    // cut to 777.
    EXPECT_EQ(GetOctText(19, 3), "023");
    EXPECT_EQ(GetOctText(511, 3), "777");
    EXPECT_EQ(GetOctText(4095, 3), "777");
    EXPECT_EQ(GetOctText(0, 3), "000");
    EXPECT_EQ(GetOctText(-1, 3), "777");
    EXPECT_EQ(GetOctText(5, 0), "");
    // Cut towards zero, not downwards, which would give -20.
    EXPECT_EQ(TruncateToTens(-15), -10);
    EXPECT_EQ(CtcssList().size(), 51u);
    EXPECT_EQ(CtcssList()[0], "62.5");
    EXPECT_EQ(CtcssList()[13], "100.0");
    EXPECT_EQ(CtcssList()[50], "254.1");
}

}  // namespace
}  // namespace k230r
