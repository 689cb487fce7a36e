// The stored forms that only record files hold: their sizes and where their parts begin.
#include <gtest/gtest.h>

#include "files/record_forms.h"

namespace k230r {
namespace {

// Compares sizes and offsets the templates give with numbers written by hand, so a field added,
// dropped or widened in one of these forms shows up here. Offsets count from 0, and a part's
// offset plus its size is where the next part starts. The rows bear each other out: in the export
// header the 5-tone part starts at 14 and the older 5-tone form takes 8189 bytes, which gives DTMF
// at 8203; optional settings at 9698 plus 240 bytes give the alarm at 9938.
TEST(RecordForms, SizesAndPlacesOfTheOlderForms) {
    struct Case {
        // Printed when a row fails, since the two numbers alone don't tell which form or part is
        // meant.
        const char* what;
        long got;
        long expected;
    };
    // A byte more or less moves what follows it, so the older forms can't be read with today's
    // offsets. The extra byte at 234 in the older optional settings pushes their layout flags to
    // 235, while today's form has the flags at 234. A channel's two APRS bytes lie at 118 in the
    // older form and at 120 today.
    const std::vector<Case> cases = {
        {"older receive group", FileFormSize<OldRxGroupListData>, 82},
        {"older receive group: members", FileFormOffset<OldRxGroupListData>("ContactID"), 26},
        {"header with the dropped block", FileFormSize<OlderHeaderData>, 13044},
        {"header with the dropped block: 5-tone", FileFormOffset<OlderHeaderData>("FiveTone"), 414},
        {"today's header", FileFormSize<RadioSettingsData>, 12644},
        {"today's header: optional settings", FileFormOffset<RadioSettingsData>("Optional"), 9701},
        {"optional settings: the byte set to 1 in full files", FileFormOffset<OptionalSettingsData>("ContactOutSetEn"),
         156},
        {"optional settings: layout flags", FileFormOffset<OptionalSettingsData>("Reserve6"), 234},
        // The older model's header, part by part.
        {"export header", FileFormSize<OldModelHeaderData>, 12642},
        {"export header: band code", FileFormOffset<OldModelHeaderData>("BandCode"), 8},
        {"export header: version", FileFormOffset<OldModelHeaderData>("Version"), 10},
        {"export header: 5-tone", FileFormOffset<OldModelHeaderData>("FiveTone"), 14},
        {"export header: DTMF", FileFormOffset<OldModelHeaderData>("Dtmf"), 8203},
        {"export header: 2-tone", FileFormOffset<OldModelHeaderData>("TwoTone"), 8602},
        {"export header: optional settings", FileFormOffset<OldModelHeaderData>("Optional"), 9698},
        {"export header: alarm", FileFormOffset<OldModelHeaderData>("Alarm"), 9938},
        {"export header: one-touch", FileFormOffset<OldModelHeaderData>("OneKey"), 11150},
        {"older 5-tone", FileFormSize<OldFiveToneSettingsData>, 8189},
        {"older 5-tone: spare bytes", FileFormOffset<OldFiveToneSettingsData>("OldSpare"), 36},
        {"older 5-tone: decode entries", FileFormOffset<OldFiveToneSettingsData>("InfoCode"), 45},
        {"older optional settings", FileFormSize<OldOptionalSettingsData>, 240},
        {"older optional settings: the extra byte", FileFormOffset<OldOptionalSettingsData>("OldSpare"), 234},
        {"older optional settings: layout flags", FileFormOffset<OldOptionalSettingsData>("Reserve6"), 235},
        {"older channel", FileFormSize<OldChannelData>, 214},
        {"older channel: its two APRS bytes", FileFormOffset<OldChannelData>("DigiAprsUpDate"), 118},
        {"channel: the same bytes", FileFormOffset<ChannelData>("DigiAprsUpDate"), 120},
        {"older radio ID", FileFormSize<OldRadioIDData>, 37},
        {"older radio ID: name", FileFormOffset<OldRadioIDData>("Name"), 10},
        {"older APRS", FileFormSize<OldAprsData>, 145},
        {"older APRS: power", FileFormOffset<OldAprsData>("AprsTxPower"), 22},
        {"older APRS: channels", FileFormOffset<OldAprsData>("DigiUpChan"), 23},
        {"older APRS: ID", FileFormOffset<OldAprsData>("DigiUpId"), 39},
        {"older APRS: the mark", FileFormOffset<OldAprsData>("OldMark"), 44},
        {"older extended options", FileFormSize<OldOptionsExData>, 106},
        {"older extended options: spare", FileFormOffset<OldOptionsExData>("OldSpare"), 6},
    };
    // EXPECT lets the loop go on after a mismatch, so one changed form reports each row it broke.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

}  // namespace
}  // namespace k230r
