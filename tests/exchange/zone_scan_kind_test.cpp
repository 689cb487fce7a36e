// The zone and scan list files: members by name, the coded scan settings and their read errors.
#include <gtest/gtest.h>

#include "kinds_fixture.h"

namespace k230r {
namespace {

// Fixture for the zone and scan list tests. A test builds a file from one of the headers below
// plus data rows, or exports the working data, then imports it and checks three places: the entry
// in cfg_->work, the report lines and what reached the notifier. Channels are referred to by name
// in the files and by index in the data, so A, B and C come back as 0, 1 and 2.
class ZoneScanFiles : public KindFiles {
protected:
    // Channels 1..3 named A, B, C on 430.1, 430.2, 430.3 MHz.
    void SetUp() override {
        // The base set-up goes first, so the three channels are written over whatever data it
        // leaves.
        KindFiles::SetUp();
        for (int i = 0; i < 3; ++i) {
            ChannelData& c = cfg_->work.ChannelList[static_cast<std::size_t>(i)];
            c.Valid = 1;
            SetFixedText(c.Name, std::u16string(1, static_cast<char16_t>(u'A' + i)));
            c.RX_Fre = 430.1 + i * 0.1;
            c.Dup = 0;
        }
    }
    // Columns are number, name, members, A channel, B channel and hide flag. The last title is a
    // parameter because it is accepted with and without its trailing blank; the export writes it
    // with the blank.
    std::string ZoneHeader(const char* hide = "Zone Hide ") {
        return Line({Text(10200), Text(20211), Text(20202), Text(20221), Text(20222), hide});
    }
    // The fourth column is the one read into Scn_LookBackTimeA, given in seconds with a decimal
    // part and stored in tenths.
    std::string ScanHeader() { return Line({Text(10300), Text(20301), Text(20303), Text(2407)}); }
};

TEST_F(ZoneScanFiles, ZoneHeaderHasSixTitlesOrTwelveInSameNameMode) {
    const std::u16string off = GetListFileHeader(Codecs(), *texts_, *cfg_, list_kind::Zones);
    EXPECT_EQ(Split(off).size(), 6u);
    EXPECT_TRUE(off.ends_with(u",\"Zone Hide \"")) << Utf16ToUtf8(off);
    cfg_->SameNameMode = 1;
    EXPECT_EQ(Split(GetListFileHeader(Codecs(), *texts_, *cfg_, list_kind::Zones)).size(), 12u);
    EXPECT_EQ(Split(GetListFileHeader(Codecs(), *texts_, *cfg_, list_kind::ScanLists)).size(), 18u);
}

// The member cell "A | B || C" also shows that blanks around a bar are dropped and that the empty
// piece between two bars is no member: three members remain, with C at position 2.
TEST_F(ZoneScanFiles, MembersByNameWithOrWithoutTheHideTitlesBlank) {
    for (const char* hide : {"Zone Hide ", "Zone Hide"}) {
        ASSERT_TRUE(Import(list_kind::Zones, ZoneHeader(hide) + Line({"1", "Z", "A | B || C", "B", "C", "1"})));
        const ZoneData& z = cfg_->work.ZoneList[0];
        EXPECT_EQ(z.Valid, 1);
        EXPECT_EQ(z.CHs, 3);
        EXPECT_EQ(z.CH_Index[2], 2);
        EXPECT_EQ(z.CurWorkCH, 1);
        EXPECT_EQ(z.CurWorkCH_Sub, 2);
        EXPECT_EQ(z.ZoneHide, 1) << hide;
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    }
}

TEST_F(ZoneScanFiles, BadNumbersAreReadErrors) {
    const struct {
        int kind;
        std::string file;
    } cases[] = {
        {list_kind::Zones, ZoneHeader() + Line({"1", "Z", "A", "", "", "256"})},
        {list_kind::ScanLists, ScanHeader() + Line({"1", "S", "A", "25.6"})},
    };
    for (const auto& c : cases) {
        notifier.clear();
        // Copied before the import so that the whole data set can be compared afterwards, not just
        // the entry the row names.
        const DataSetPtr before = NewDataSet(cfg_->work);
        ASSERT_TRUE(Import(c.kind, c.file));
        EXPECT_EQ(ShownUpToLine(), std::vector<std::string>{RefusalAt(c.kind, "f.csv", 2)}) << c.file;
        EXPECT_TRUE(cfg_->work == *before);
    }
}

// Members are counted once the value is read: more than a list holds keeps the first and tells
// each one after them, as a receive group does.
TEST_F(ZoneScanFiles, MoreMembersThanAListHoldsKeepTheFirstAndTellTheRest) {
    // Gives n names, all A but the last: names(3) is "A|A|B". With one name too many, B is the one
    // that falls off the end, so it is the name the report must tell.
    const auto names = [](int n) {
        std::string all;
        for (int i = 0; i < n; ++i) all += (i ? "|" : "") + std::string(i < n - 1 ? "A" : "B");
        return all;
    };
    // 251 and 51 are one more than a zone and a scan list hold.
    const struct {
        int kind;
        std::string file;
        std::string told;
    } cases[] = {
        {list_kind::Zones, ZoneHeader() + Line({"1", "Z", names(251), "", "", "0"}), Text(29112)},
        {list_kind::ScanLists, ScanHeader() + Line({"1", "S", names(51), "1"}), Text(29113)},
    };
    for (const auto& c : cases) {
        notifier.clear();
        EXPECT_EQ(ImportForReport(c.kind, c.file),
                  std::vector<std::string>{Text(99016) + "," + c.told + ":B(" + Text(99012) + "1)"});
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    }
    // The limit applies to the names as written, before repeats are merged. Merging first would
    // leave just A and B, which fit, and nothing would be told.
    EXPECT_EQ(cfg_->work.ZoneList[0].CHs, 1);  // the first 250: all of one channel
    // The most a list holds is no error.
    ASSERT_TRUE(Import(list_kind::ScanLists, ScanHeader() + Line({"1", "S", names(50), "1"})));
    // 49 times A and then B: the fiftieth name is still taken, and the repeats of A merge into one
    // member.
    EXPECT_EQ(cfg_->work.ScanLists[0].CHs, 2);
}

// 0.25 is 2.5 tenths and goes down to 2, while 0.35 is 3.5 tenths and goes up to 4. A word reads
// as 0 and is not refused, and 25.5 gives 255, the most a Byte holds.
TEST_F(ZoneScanFiles, ScanTimesInTenthsHalvesToEven) {
    const struct {
        const char* text;
        Byte tenths;
    } cases[] = {{"3.1", 31}, {"0.25", 2}, {"0.35", 4}, {"word", 0}, {"25.5", 255}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Import(list_kind::ScanLists, ScanHeader() + Line({"1", "S", "A", c.text})));
        EXPECT_EQ(cfg_->work.ScanLists[0].ScanSet.Scn_LookBackTimeA, c.tenths) << c.text;
    }
}

TEST_F(ZoneScanFiles, ScanSettingsRoundTripInBothModes) {
    ScanListData& l = cfg_->work.ScanLists[4];
    l.Valid = 1;
    SetFixedText(l.Name, u"Scan");
    l.CHs = 2;
    l.CH_Index[0] = 2;
    l.CH_Index[1] = 0;
    ScanSettingsData& set = l.ScanSet;
    set.Scn_Mode = 1;
    set.Scn_PriorityCh = 3;
    // A priority channel is stored as its index plus 2, so 3 means index 1, channel B. B is not a
    // member of this list and must survive the round trip all the same.
    set.Scn_PriorityCH1 = 3;  // channel index 1
    set.Scn_PriorityCH2 = 1;  // the selected channel
    set.Scn_RevertCh = 6;
    set.Scn_LookBackTimeA = 12;
    set.Scn_LookBackTimeB = 34;
    set.Scn_DropoutDelay = 56;
    set.Scn_DwellTime = 78;
    // A copy, not a reference, because the slot behind l is emptied before each import.
    const ScanListData kept = l;
    for (const Integer sameName : {0, 1}) {
        cfg_->SameNameMode = sameName;
        cfg_->work.ScanLists[4] = kept;
        const auto lines = Export(list_kind::ScanLists);
        // The titles and one row. The row's number leads the list back to index 4, though it is
        // the first row of the file.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1][2], u"C|A");
        const std::u16string p = Text16(2403);
        // Searched for across the row, so the check does not depend on where the column stands in
        // either mode.
        EXPECT_TRUE(std::find(lines[1].begin(), lines[1].end(), p + u"1 + " + p + u"2") != lines[1].end());
        cfg_->work.ScanLists[4] = ScanListData{};
        ASSERT_TRUE(ImportFromFileOfExport(list_kind::ScanLists));
        const ScanListData& back = cfg_->work.ScanLists[4];
        EXPECT_EQ(TrimFixedView(back.Name), TrimFixedView(kept.Name));
        EXPECT_EQ(back.CHs, kept.CHs);
        EXPECT_EQ(back.CH_Index, kept.CH_Index);
        EXPECT_EQ(back.ScanSet, kept.ScanSet) << sameName;
        // A file of same-name mode read without it: every column still read.
        if (sameName == 0) continue;
        // The mode changes after the export, so the same wider file is read again by a reader
        // whose own header is shorter.
        cfg_->SameNameMode = 0;
        cfg_->work.ScanLists[4] = ScanListData{};
        ASSERT_TRUE(ImportFromFileOfExport(list_kind::ScanLists));
        EXPECT_EQ(cfg_->work.ScanLists[4].ScanSet, kept.ScanSet) << sameName;
    }
}

TEST_F(ZoneScanFiles, ZoneFilesOfTheOtherModeReadEveryColumn) {
    ZoneData& z = cfg_->work.ZoneList[0];
    z.Valid = 1;
    SetFixedText(z.ZoneName, u"Z");
    z.CHs = 2;
    z.CH_Index[0] = 0;
    z.CH_Index[1] = 1;
    z.CurWorkCH = 1;
    z.CurWorkCH_Sub = 0;
    z.ZoneHide = 1;
    cfg_->SameNameMode = 1;
    Export(list_kind::Zones);
    cfg_->SameNameMode = 0;
    const ZoneData kept = z;
    // z refers to the slot itself; emptying it means the values checked below must come from the
    // file.
    z = ZoneData{};
    ASSERT_TRUE(ImportFromFileOfExport(list_kind::Zones));
    EXPECT_EQ(cfg_->work.ZoneList[0].CurWorkCH, 1);
    EXPECT_EQ(cfg_->work.ZoneList[0].ZoneHide, 1);
    EXPECT_EQ(cfg_->work.ZoneList[0].CH_Index, kept.CH_Index);
}

// A channel file names CH, 2 and CH|2: the import takes the third without its "|", as the name
// box does, and says so; a zone of that channel then comes back from its own file holding that
// same channel, not the channels CH and 2.
TEST_F(ZoneScanFiles, AChannelNamedWithABarComesInWithoutItAndItsZoneComesBackWhole) {
    const std::string channels = Line({Text(10000), Text(10008), Text(10001)}) + Line({"1", "CH", "430.1"}) +
                                 Line({"2", "2", "430.2"}) + Line({"3", "CH|2", "430.3"});
    // Besides the alarm channels, which named the channels the file replaced.
    const std::vector<std::string> report = ImportForReport(list_kind::Channels, channels);
    // Guards report[0] and the size() - 1 below, which would wrap around on an empty report.
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report[0], Text(99027) + "," + Text(29110) + ":CH|2 -> CH2(" + Text(99012) + "3)");
    EXPECT_EQ(std::count_if(report.begin(), report.end(), [](const std::string& l) { return l.starts_with(Text(99019)); }),
              static_cast<long>(report.size() - 1));
    DataSet& w = cfg_->work;
    EXPECT_EQ(FixedTextUtf8(w.ChannelList[0].Name), "CH");
    EXPECT_EQ(FixedTextUtf8(w.ChannelList[1].Name), "2");
    EXPECT_EQ(FixedTextUtf8(w.ChannelList[2].Name), "CH2");
    // With the other zones invalid, the export holds one row besides the titles.
    for (ZoneData& other : w.ZoneList) other.Valid = 0;
    ZoneData& z = w.ZoneList[0];
    z.Valid = 1;
    SetFixedText(z.ZoneName, u"Z");
    z.CHs = 1;
    z.CH_Index[0] = 2;
    z.CurWorkCH = z.CurWorkCH_Sub = 2;
    const auto lines = Export(list_kind::Zones);
    ASSERT_EQ(lines.size(), 2u);
    // Cells 2 to 4 are the members, the A channel and the B channel. With the bar kept, the member
    // cell would read "CH|2" and split into two names that both exist.
    EXPECT_EQ(std::vector<std::u16string>(lines[1].begin() + 2, lines[1].begin() + 5),
              (std::vector<std::u16string>{u"CH2", u"CH2", u"CH2"}));
    z = ZoneData{};
    ASSERT_TRUE(ImportFromFileOfExport(list_kind::Zones));
    EXPECT_EQ(z.Valid, 1);
    EXPECT_EQ(z.CHs, 1);
    EXPECT_EQ(z.CH_Index[0], 2);
    EXPECT_EQ(z.CurWorkCH, 2);
    EXPECT_EQ(z.CurWorkCH_Sub, 2);
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

TEST_F(ZoneScanFiles, HideFlagsOfAnEarlierCommandDoNotLeakIntoTheNext) {
    ASSERT_TRUE(Import(list_kind::Zones, ZoneHeader() + Line({"1", "Z", "A", "A", "A", "1"})));
    EXPECT_EQ(cfg_->work.ZoneList[0].ZoneHide, 1);
    const Byte fresh = ZoneData{}.ZoneHide;
    // This file has no hide column, so the flag must be that of a new zone, not the 1 read by the
    // command before.
    ASSERT_TRUE(Import(list_kind::Zones, Line({Text(10200), Text(20211), Text(20202)}) + Line({"1", "Z", "A"})));
    EXPECT_EQ(cfg_->work.ZoneList[0].ZoneHide, fresh);
}

}  // namespace
}  // namespace k230r
