/*
 * Checks how channels are fitted to the range in a band text. The receive frequency and the
 * transmit frequency derived from Dup and Offset_Fre are both held against the range, and the
 * channel is then kept, made simplex, moved to its transmit frequency or marked unused. A VFO
 * entry takes the template's values instead of being dropped. Channel 0 is then reused for a text
 * with split ranges and for an empty one.
 */
#include <gtest/gtest.h>

#include "core/model/band_fit.h"

namespace k230r {
namespace {

TEST(BandFit, ChannelsFitTheImportedBand) {
    auto cfg = std::make_unique<Configuration>();
    auto& ch = cfg->file.ChannelList;
    struct Case {
        int index;
        Double rx;
        Integer dup;
        Double offset;
        Double expectedRx;
        Integer expectedDup;
        Double expectedOffset;
        Integer expectedValid;
    };
    const Case cases[] = {
        {0, 435.0, 0, 0.0, 435.0, 0, 0.0, 1},       // inside
        {1, 435.0, 1, 10.0, 435.0, 0, 0.0, 1},      // transmit outside: simplex
        {2, 425.0, 1, 10.0, 435.0, 0, 0.0, 1},      // receive outside: moves to transmit
        {3, 145.0, 0, 0.0, 145.0, 0, 0.0, 0},       // both outside: dropped
        {4, 432.0, 2, 1.0, 432.0, 2, 1.0, 1},       // minus offset inside
        {5, 440.0, 0, 0.0, 440.0, 0, 0.0, 1},       // band edge
        {kVfoA, 145.0, 1, 0.6, 438.0, 2, 5.0, 1},   // a VFO takes the template's frequency
    };
    // All cases are loaded before the single call. In case 1, Dup 1 adds the offset: 435 + 10 =
    // 445, above 440.
    for (const auto& c : cases) {
        ch[c.index] = {};
        ch[c.index].Valid = 1;
        ch[c.index].RX_Fre = c.rx;
        ch[c.index].Dup = c.dup;
        ch[c.index].Offset_Fre = c.offset;
    }
    ChannelData channelTemplate{};
    channelTemplate.RX_Fre = 438.0;
    // Dup 2 subtracts the offset, so the template transmits on 438 - 5 = 433, inside the band.
    channelTemplate.Dup = 2;
    channelTemplate.Offset_Fre = 5.0;
    ASSERT_TRUE(LimitChannelsToBand(cfg->file, "UHF{430 - 440 MHz}", channelTemplate));
    for (const auto& c : cases) {
        EXPECT_EQ(ch[c.index].RX_Fre, c.expectedRx) << c.index;
        EXPECT_EQ(ch[c.index].Dup, c.expectedDup) << c.index;
        EXPECT_EQ(ch[c.index].Offset_Fre, c.expectedOffset) << c.index;
        EXPECT_EQ(ch[c.index].Valid, c.expectedValid) << c.index;
    }

    // Split receive and transmit ranges; and a text without a range changes nothing.
    ch[0].RX_Fre = 150.0;
    ch[0].Dup = 0;
    ASSERT_TRUE(LimitChannelsToBand(cfg->file, "VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}", channelTemplate));
    EXPECT_EQ(ch[0].Valid, 1);
    EXPECT_EQ(ch[0].RX_Fre, 150.0) << "receive inside, transmit outside: stays, simplex";
    ch[0].Valid = 1;
    EXPECT_FALSE(LimitChannelsToBand(cfg->file, "", channelTemplate));
    EXPECT_EQ(ch[0].Valid, 1);
}

}  // namespace
}  // namespace k230r
