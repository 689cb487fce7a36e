// The files of repeater offsets, roaming channels and zones, GPS zones and the APRS settings.
#include <gtest/gtest.h>

#include <limits>

#include "kinds_fixture.h"

namespace k230r {
namespace {

// Adds nothing to KindFiles; the separate class only gives these tests a suite name of their own.
class RoamingFiles : public KindFiles {};

TEST_F(RoamingFiles, OffsetsCarryTheirUnit) {
    cfg_->work.AutoRepeaterOffsetList.fill(0.0);
    cfg_->work.AutoRepeaterOffsetList[0] = 0.6;
    cfg_->work.AutoRepeaterOffsetList[1] = 5.0;
    cfg_->work.AutoRepeaterOffsetList[2] = 0.0005;
    const auto lines = Export(list_kind::RepeaterOffsets);
    // Header plus two lines: the third offset, 0.0005 MHz or 0.5 kHz, is not zero in memory and
    // still gets no line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1][1], u"600.00 KHz");
    EXPECT_EQ(lines[2][1], u"5.00000 MHz");
    // Cleared first, so that the values checked below can only have come from the file.
    cfg_->work.AutoRepeaterOffsetList.fill(0.0);
    ASSERT_TRUE(ImportFromFileOfExport(list_kind::RepeaterOffsets));
    EXPECT_DOUBLE_EQ(cfg_->work.AutoRepeaterOffsetList[0], 0.6);
    EXPECT_DOUBLE_EQ(cfg_->work.AutoRepeaterOffsetList[1], 5.0);

    ASSERT_TRUE(Import(list_kind::RepeaterOffsets, Line({Text(11800), Text(11801)}) + Line({"1", "600"})));
    EXPECT_EQ(ShownUpToLine(), std::vector<std::string>{RefusalAt(list_kind::RepeaterOffsets, "f.csv", 2)});

    // Every offset the editor keeps (the number typed in MHz) comes back the same number, to the
    // last bit, through either unit.
    for (const int first : {100, 25000, 50000, 75000, 99900}) {
        // Steps of 10 Hz: from 100 the run covers 0.00100 to 0.00349 MHz, and from 99900 it covers
        // 0.99900 to 1.00149 MHz, across 1 MHz. Each value is one division of a whole number, so
        // no rounding error builds up from entry to entry.
        for (std::size_t i = 0; i < 250; ++i) {
            cfg_->work.AutoRepeaterOffsetList[i] = (first + static_cast<int>(i)) / 100000.0;
        }
        const auto kept = cfg_->work.AutoRepeaterOffsetList;
        // Called for the file it writes, which ImportFromFileOfExport reads back; the returned
        // lines are not needed here.
        Export(list_kind::RepeaterOffsets);
        cfg_->work.AutoRepeaterOffsetList.fill(0.0);
        ASSERT_TRUE(ImportFromFileOfExport(list_kind::RepeaterOffsets));
        // Compared with ==, because EXPECT_DOUBLE_EQ would let a difference of a few last bits
        // pass.
        EXPECT_TRUE(cfg_->work.AutoRepeaterOffsetList == kept) << "from " << first;
    }
    // The result must be the double that one division by 1000 gives, also for a number written
    // with an exponent.
    EXPECT_EQ(ParseListThousandths(u"7.98e0"), 7.98 / 1000);
}

TEST_F(RoamingFiles, RoamingChannelsAndZonesRoundTrip) {
    for (std::size_t i = 0; i < 3; ++i) {
        RoamingChannelData& c = cfg_->work.RoamingChannelList[i];
        c.Valid = 1;
        c.RX_Freq = 431.0 + static_cast<double>(i);
        c.TX_Freq = 439.0;
        // The third entry takes the unusual values: CC 16 and, below, Slot 7. Both are written
        // with the same text (11912), but CC comes back as 16 while 7 does not survive the file.
        c.CC = static_cast<Byte>(i == 2 ? 16 : i);
        c.Slot = static_cast<Byte>(i == 2 ? 7 : i);
        SetFixedText(c.WCName, std::u16string(u"R") + static_cast<char16_t>(u'1' + i));
    }
    RoamingZoneData& z = cfg_->work.RoamingZoneList[0];
    z.Valid = 1;
    SetFixedText(z.Name, u"Zone");
    z.RomaCH_Count = 2;
    z.RomaCH_Index[0] = 2;
    z.RomaCH_Index[1] = 0;
    const auto channels = Export(list_kind::RoamingChannels);
    ASSERT_EQ(channels.size(), 4u);
    EXPECT_EQ(channels[3][3], Text16(11912));
    EXPECT_EQ(channels[3][4], Text16(11912));
    // Set after the export, so the file still holds what was written for 7, and before the copy,
    // so that the copy expects the 2 that text is read as.
    cfg_->work.RoamingChannelList[2].Slot = 2;  // what the file can say
    const auto kept = cfg_->work.RoamingChannelList;
    // 3 is none of the expected values 0, 1 and 16, so an import that left CC alone would fail the
    // check.
    for (auto& c : cfg_->work.RoamingChannelList) c.CC = 3;
    ASSERT_TRUE(ImportFromFileOfExport(list_kind::RoamingChannels));
    for (std::size_t i = 0; i < 3; ++i) {
        const RoamingChannelData& c = cfg_->work.RoamingChannelList[i];
        EXPECT_EQ(c.CC, kept[i].CC);
        EXPECT_EQ(c.Slot, kept[i].Slot);
        EXPECT_EQ(c.RX_Freq, kept[i].RX_Freq);
        EXPECT_EQ(TrimFixedView(c.WCName), TrimFixedView(kept[i].WCName));
    }

    const auto zones = Export(list_kind::RoamingZones);
    ASSERT_EQ(zones.size(), 2u);
    // Members are stored as indexes from 0 and written by name in stored order: 2 and 0 give R3,
    // then R1.
    EXPECT_EQ(zones[1][2], u"R3|R1");
    // Blanks around a name are dropped and empty pieces skipped, so the first zone gets R2 and R3,
    // indexes 1 and 2. The second zone names no member and stays unused.
    ASSERT_TRUE(Import(list_kind::RoamingZones,
                       Line({Text(10600), Text(10601), Text(10602)}) + Line({"1", "Zone", " R2 ||R3 | "}) +
                           Line({"2", "Empty", ""})));
    EXPECT_EQ(cfg_->work.RoamingZoneList[0].RomaCH_Count, 2);
    EXPECT_EQ(cfg_->work.RoamingZoneList[0].RomaCH_Index[0], 1);
    EXPECT_EQ(cfg_->work.RoamingZoneList[1].Valid, 0);
    // More names than a zone holds: the first 64 are read, each one after them is told.
    std::string many = "R3|";
    // With R3 in front this makes 65 names, and R2 and gone bring them to 67. The first 64 are R3
    // and 63 times R1, which leaves one R1, R2 and gone for the report.
    for (int i = 0; i < 64; ++i) many += "R1|";
    EXPECT_EQ(ImportForReport(list_kind::RoamingZones,
                              Line({Text(10600), Text(10601), Text(10602)}) + Line({"1", "Z", many + "R2|gone"})),
              (std::vector<std::string>{"Member not imported,Roaming Zones:R1(No.1)", "Member not imported,Roaming Zones:R2(No.1)",
                                        "Member not imported,Roaming Zones:gone(No.1)"}));
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    // The repeats of R1 count towards the 64 names read but are stored once, so the zone ends with
    // R3 and R1.
    EXPECT_EQ(cfg_->work.RoamingZoneList[0].RomaCH_Count, 2);
    EXPECT_EQ(cfg_->work.RoamingZoneList[0].RomaCH_Index[0], 2);
}

// A roaming channel named with "|" before its box swallowed it, kept while its zone's file is
// imported: the one reading of the member value that names an entry each is taken.
TEST_F(RoamingFiles, AZoneMemberNamedWithABarComesBackWhole) {
    for (std::size_t i = 0; i < 2; ++i) {
        RoamingChannelData& c = cfg_->work.RoamingChannelList[i];
        c.Valid = 1;
        c.RX_Freq = 431.0;
        c.TX_Freq = 439.0;
    }
    SetFixedText(cfg_->work.RoamingChannelList[0].WCName, u"R a|b");
    SetFixedText(cfg_->work.RoamingChannelList[1].WCName, u"R c");
    RoamingZoneData& z = cfg_->work.RoamingZoneList[0];
    z.Valid = 1;
    SetFixedText(z.Name, u"Zone");
    z.RomaCH_Count = 2;
    z.RomaCH_Index[0] = 0;
    z.RomaCH_Index[1] = 1;
    const auto lines = Export(list_kind::RoamingZones);
    ASSERT_GE(lines.size(), 2u);
    // Split at each bar this would give "R a", "b" and "R c", and the first two name no entry.
    // Only "R a|b" with "R c" names an entry for each part.
    EXPECT_EQ(lines[1][2], u"R a|b|R c");
    EXPECT_EQ(ImportForReport(list_kind::RoamingZones, *ReadWholeFile(Path("export.csv"))), std::vector<std::string>{});
    EXPECT_EQ(z.RomaCH_Count, 2);
    EXPECT_EQ(z.RomaCH_Index[0], 0);
    EXPECT_EQ(z.RomaCH_Index[1], 1);
}

TEST_F(RoamingFiles, GpsZonesAlwaysThirtyTwoLines) {
    GpsZoneData& g = cfg_->work.GpsZoneList[0];
    g.GpsEnable = 1;
    g.TargetZone = 3;
    g.LatiDegree = 48;
    g.LatiMinInt = 5;
    g.LatiKind = 1;
    g.Radius = 500;
    const auto lines = Export(list_kind::GpsZones);
    // The header and 32 entries, although only the first was set here.
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[1][6], u"05.00");
    const auto kept = cfg_->work.GpsZoneList;
    cfg_->work.GpsZoneList[0] = GpsZoneData{};
    ASSERT_TRUE(ImportFromFileOfExport(list_kind::GpsZones));
    EXPECT_TRUE(cfg_->work.GpsZoneList == kept);

    const std::string header = Line({Text(22000), Text(22001), Text(22005)});
    // The first value is no entry number, so the row lands on the entry of its place in the file,
    // the first, where GpsEnable 1 and TargetZone 3 give way to 0 and 255.
    ASSERT_TRUE(Import(list_kind::GpsZones, header + Line({"x", "y", "1"})));
    EXPECT_EQ(cfg_->work.GpsZoneList[0].GpsEnable, 0);
    EXPECT_EQ(cfg_->work.GpsZoneList[0].TargetZone, 255);
    ASSERT_TRUE(Import(list_kind::GpsZones, header + Line({"1", "1", "north"})));
    EXPECT_EQ(ShownUpToLine(), std::vector<std::string>{RefusalAt(list_kind::GpsZones, "f.csv", 2)});
    const std::string radius = Line({Text(22000), Text(22010) + "(" + Text(2999735) + ")"});
    // The refusal just checked left a notice, which would fail the check for none after the loop.
    notifier.clear();
    // The radius is the record's 32-bit number, whole range.
    for (const Long r : {65535, 65536, 100000, std::numeric_limits<Long>::max(), std::numeric_limits<Long>::min()}) {
        ASSERT_TRUE(Import(list_kind::GpsZones, radius + Line({"1", std::to_string(r)})));
        EXPECT_EQ(cfg_->work.GpsZoneList[0].Radius, r);
    }
    EXPECT_TRUE(notifier.texts().empty());
    // The first two lie one past either end of the 32-bit range. An empty value is refused like a
    // word, not read as 0, and 256 is one more than a byte holds.
    for (const auto& line : {radius + Line({"1", "2147483648"}), radius + Line({"1", "-2147483649"}),
                             radius + Line({"1", ""}), radius + Line({"1", "far"}),
                             header + Line({"1", "1", "256"})}) {
        notifier.clear();
        ASSERT_TRUE(Import(list_kind::GpsZones, line));
        EXPECT_EQ(ShownUpToLine(), std::vector<std::string>{RefusalAt(list_kind::GpsZones, "f.csv", 2)}) << line;
    }
}

class AprsFile : public KindFiles {
protected:
    AprsSettingsData& Aprs() { return cfg_->work.AprsSettings; }
    // The exported line with one value changed, read back.
    bool ImportWith(const std::u16string& title, const std::string& value) {
        // Starts from the working settings as they are now, so every other column carries its
        // current value. A title that matches no column would leave the file unchanged.
        auto lines = Export(list_kind::AprsSettings);
        std::string file;
        for (std::size_t row = 0; row < 2; ++row) {
            std::vector<std::string> values;
            for (std::size_t i = 0; i < lines[row].size(); ++i) {
                values.push_back(row == 1 && lines[0][i] == title ? value : Utf16ToUtf8(lines[row][i]));
            }
            // Every value is quoted, giving "a","b" for two of them. Quotes inside a value are not
            // doubled, so a value passed in must not contain one.
            for (std::size_t i = 0; i < values.size(); ++i) file += (i ? ",\"" : "\"") + values[i] + "\"";
            file += "\r\n";
        }
        return Import(list_kind::AprsSettings, file);
    }
};

TEST_F(AprsFile, OneLineOfAllValuesRoundTrips) {
    Aprs().AprsTxDelay = 3;
    Aprs().AprsPrewave = 25;
    Aprs().AprsTxFreq = 145.0;
    Aprs().AnaTxFreq[7] = 144.64;
    Aprs().DigiUpTalkGroup[2] = 91;
    SetFixedText(Aprs().SourceAdd, u"DL1ABC");
    Aprs().RxFilter[31].Ssid = 16;
    Aprs().RxOther = 1;
    const auto lines = Export(list_kind::AprsSettings);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 176u);
    ASSERT_EQ(lines[1].size(), 176u);
    const auto value = [&](const std::u16string& title) {
        // The title has to be one of the header's: a search that finds nothing would give an index
        // past the last value.
        const auto at = std::find(lines[0].begin(), lines[0].end(), title) - lines[0].begin();
        return lines[1][static_cast<std::size_t>(at)];
    };
    // Some numbers are scaled on writing: a stored delay of 3 is written as 60, in steps of 20,
    // and a stored prewave of 25 as 250, in steps of 10.
    EXPECT_EQ(value(Text16(29931)), u"60");
    EXPECT_EQ(value(Text16(29946)), u"250");
    EXPECT_EQ(value(Text16(29905)), u"145");
    // This title counts from 0, so 7 is AnaTxFreq[7], while the "Aprs Tg" titles count from 1, so
    // Tg3 is DigiUpTalkGroup[2].
    EXPECT_EQ(value(Text16(29917) + u"7"), u"144.64");
    EXPECT_EQ(value(u"Aprs Tg3"), u"91");
    const AprsSettingsData kept = Aprs();
    // The carried fields changed; the file gives them back.
    Aprs().AprsTxDelay = 9;
    Aprs().AprsPrewave = 0;
    Aprs().AprsTxFreq = 0;
    Aprs().AnaTxFreq = {};
    Aprs().DigiUpTalkGroup = {};
    Aprs().SourceAdd.assign(u"");
    Aprs().RxFilter = {};
    Aprs().RxOther = 0;
    Aprs().LongtiMinMark = 77;
    ASSERT_TRUE(ImportFromFileOfExport(list_kind::AprsSettings));
    // Comparing a second export with the first checks all 176 columns at once, also those that
    // have no check of their own here.
    EXPECT_EQ(Export(list_kind::AprsSettings), lines);
    EXPECT_EQ(Aprs().AnaTxFreq, kept.AnaTxFreq);
    EXPECT_EQ(Aprs().RxFilter[31].Ssid, 16);
    EXPECT_EQ(Aprs().AprsUpDate, kept.AprsUpDate);  // not carried: kept
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

TEST_F(AprsFile, ValuesScaledOnReadingAndNumbersThatDoNotFit) {
    // The delay is divided by 20 and a half goes to the even number: 70 gives 3.5 and becomes 4,
    // 50 gives 2.5 and becomes 2.
    ASSERT_TRUE(ImportWith(Text16(29931), "70"));
    EXPECT_EQ(Aprs().AprsTxDelay, 4);
    ASSERT_TRUE(ImportWith(Text16(29931), "50"));
    EXPECT_EQ(Aprs().AprsTxDelay, 2);
    // 2560 would be stored as 256, one more than a byte holds, and 16777216 is one more than 24
    // bits hold. An empty value and a word are refused too.
    for (const auto& [title, value] : std::vector<std::pair<std::u16string, std::string>>{
             {Text16(29946), "2560"}, {u"Aprs Tg1", "16777216"}, {u"slot1", ""}, {u"LatiDegree", "north"}}) {
        notifier.clear();
        const AprsSettingsData before = Aprs();
        ASSERT_TRUE(ImportWith(title, value));
        EXPECT_EQ(ShownUpToLine(), std::vector<std::string>{RefusalAt(list_kind::AprsSettings, "f.csv", 2)}) << value;
        // One bad value refuses the whole line: no other column of it may reach the settings
        // either.
        EXPECT_TRUE(Aprs() == before);
    }
}

TEST_F(AprsFile, AFileWithoutFilterColumnsKeepsTheWorkingFilter) {
    Aprs().RxFilter[0].RxAllow = 1;
    SetFixedText(Aprs().RxFilter[0].CallSign, u"KEEP");
    // Only two columns are given. Both are taken, and the filter, for which the file has no
    // column, keeps what it held.
    ASSERT_TRUE(Import(list_kind::AprsSettings, Line({Text(29935), "LatiMinMark"}) + Line({"9", "42"})));
    EXPECT_EQ(Aprs().AprsTxSpace, 9);
    EXPECT_EQ(Aprs().LatiMinMark, 42);
    EXPECT_EQ(Aprs().RxFilter[0].RxAllow, 1);
    EXPECT_EQ(FixedTextUtf8(Aprs().RxFilter[0].CallSign), "KEEP");
}

}  // namespace
}  // namespace k230r
