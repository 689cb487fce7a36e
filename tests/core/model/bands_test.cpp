/*
 * Checks the band table and the texts built around it. Band codes become band texts, the texts are
 * parsed into receive and transmit limits, and a lookup leads back from text to code.
 * ParseBandString does the parsing on a configuration's BandText and reports a refusal through the
 * notifier, which the tests read back. The rest covers display texts and the header fields written
 * for a band code.
 */
#include <gtest/gtest.h>

#include "core/model/bands.h"
#include "support/scripted_notifier.h"

namespace k230r {
namespace {

TEST(Bands, EveryBandTextParsesToItsLimits) {
    struct Case {
        int code;
        Double rxLow, rxHigh, txLow, txHigh;
    };
    const Case cases[] = {
        {0, 400, 480, 400, 480},   {1, 430, 440, 430, 440},   {2, 440, 480, 440, 480},
        {3, 446, 447, 446, 447},   {4, 400, 520, 400, 520},   {5, 450, 520, 450, 520},
        {6, 400, 470, 400, 470},   {7, 420, 450, 420, 450},   {8, 403, 470, 403, 470},
        {9, 466, 467, 466, 467},   {10, 400, 440, 400, 440},  {11, 450, 470, 450, 470},
        {32, 136, 174, 136, 174},  {33, 144, 146, 144, 146},  {34, 136, 174, 144, 148},
        {35, 136, 174, 144, 146},  {36, 144, 148, 144, 148},  {64, 66, 88, 66, 88},
        {96, 220, 280, 220, 280},  {97, 220, 260, 220, 260},  {98, 220, 260, 222, 225},
        {99, 245, 246.9875, 245, 246.9875}, {100, 244, 247, 244, 247},
    };
    // Ties this table to the code: a band added to BandList() without a row here fails before the
    // loop could pass over it.
    ASSERT_EQ(std::size(cases), BandList().size());
    for (const auto& c : cases) {
        // Fresh zeroed limits for each code, so a value left by the previous band cannot hide one
        // the parser did not set.
        BandLimits limits{};
        ASSERT_TRUE(ParseBandText(GetBandText(c.code), limits)) << c.code;
        // A band of one part fills both band parts.
        for (int part = 0; part < 2; ++part) {
            EXPECT_EQ(limits.RxFreqLow[part], c.rxLow) << c.code;
            EXPECT_EQ(limits.RxFreqHigh[part], c.rxHigh) << c.code;
            EXPECT_EQ(limits.TxFreqLow[part], c.txLow) << c.code;
            EXPECT_EQ(limits.TxFreqHigh[part], c.txHigh) << c.code;
        }
    }
}

TEST(Bands, TwoPartTextFillsEachPart) {
    BandLimits limits{};
    ASSERT_TRUE(ParseBandText("UHF{400 - 480 MHz}VHF{136 - 174 MHz}", limits));
    EXPECT_EQ(limits.RxFreqLow[0], 400);
    EXPECT_EQ(limits.RxFreqHigh[1], 174);
    EXPECT_EQ(limits.RxFreqLow[2], 0) << "entry 2 is never set";
}

TEST(Bands, UnknownBandIsRefusedAndTheLimitsStay) {
    auto cfg = std::make_unique<Configuration>();
    ScriptedNotifier notifier;
    // A good band goes first, so that the refusals below have limits of 400 to 480 to leave
    // unchanged.
    cfg->BandText = GetBandText(0);
    ASSERT_TRUE(ParseBandString(*cfg, notifier));
    EXPECT_TRUE(notifier.shown().empty());
    // A band code outside the table gives an empty band text.
    for (const std::string& bad : {GetBandText(13), std::string("XYZ{1 - 2 MHz}"), std::string("UHF{abc}"),
                                  std::string("UHF{400 - 480 MHz")}) {
        // The four texts are an empty one, one with an unfamiliar name, one without numbers and
        // one without its closing brace.
        cfg->BandText = bad;
        EXPECT_FALSE(ParseBandString(*cfg, notifier)) << bad;
        EXPECT_EQ(cfg->RxFreqLow[0], 400.0);
        EXPECT_EQ(cfg->TxFreqHigh[1], 480.0);
    }
    // The notifier is not cleared in this test, so the total also shows one message for each
    // refusal.
    ASSERT_EQ(notifier.shown().size(), 4u);
    EXPECT_EQ(notifier.shown()[0].text, "Band Error!");
}

TEST(Bands, Lookups) {
    EXPECT_EQ(GetBandText(13), "");
    EXPECT_EQ(GetBandText(99), "MHF{245 - 246.9875 MHz}");
    std::string imported = "before";
    EXPECT_EQ(GetBandCode("VHF{144 - 148 MHz}", &imported), 36);
    EXPECT_EQ(imported, "VHF{144 - 148 MHz}");
    // Set back to a marker, because a failed lookup returns -1 and must leave the text as it was.
    imported = "before";
    EXPECT_EQ(GetBandCode("VHF{1 - 2 MHz}", &imported), -1);
    EXPECT_EQ(imported, "before");
    // The band text is also found inside a longer text, and the second argument may be left out.
    EXPECT_EQ(GetBandCode("Band: UHF{400 - 520 MHz}"), 4);
}

TEST(Bands, ShowTexts) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // The band code picks the suffix: 36 gives VHF, 97 gives MHF, and 130 gives an empty name.
    // Trailing spaces are cut first. The version's point goes before its last two digits, so V1299
    // reads V12.99.
    const Case cases[] = {
        {GetModelShowName("K230R", 0), "K230R-UHF"},
        {GetModelShowName("K230R", 36), "K230R-VHF"},
        {GetModelShowName("K230R", 64), "K230R-LHF"},
        {GetModelShowName("K230R", 97), "K230R-MHF"},
        {GetModelShowName("K230R", 130), ""},
        {GetModelShowName("K230R   ", 0), "K230R-UHF"},
        {GetModelShowName("K410AX  ", 0), "K410AX"},
        {GetVersionShowText("V101"), "V1.01"},
        {GetVersionShowText("V1299"), "V12.99"},
        {GetBandShowText(34), "VHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 148 MHz)"},
        {GetBandShowText(35), "VHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 146 MHz)"},
        {GetBandShowText(98), "MHF{Rx(220 - 260 MHz) Tx(222 - 225 MHz)}"},
        {GetBandShowText(0), "UHF{400 - 480 MHz}"},
        {GetBandShowText(13), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Bands, DataHeader) {
    auto cfg = std::make_unique<Configuration>();
    cfg->BandCode = 34;
    SetDataHeader(*cfg);
    // The model is a fixed-width text: the five characters of K230R are padded with spaces to
    // eight.
    EXPECT_EQ(cfg->work.RadioSettings.Model.view(), u"K230R   ");
    EXPECT_EQ(cfg->work.RadioSettings.Version.view(), u"V101");
    EXPECT_EQ(cfg->work.RadioSettings.BandCode, 34);
}

}  // namespace
}  // namespace k230r
