// The report names each entry as its window shows it: the holder of a reference that was not
// found by its number in its grid (a one-touch key by its key's name, VFO A and B by theirs), a DTMF
// code by its label in the DTMF window ("M3"), and a signalling entry a
// channel, a quick call or the alarm referred to by the number the holder's window shows for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/model/item_numbers.h"
#include "editors/channel_editor.h"
#include "editors/one_key_settings.h"
#include "files/stored_entries.h"
#include "kinds_fixture.h"
#include "lists/signalling_checks.h"
#include "settings/alarm/alarm_settings.h"
#include "settings/dtmf/dtmf_settings.h"

namespace k230r {
namespace {

class ReportNumbers : public KindFiles {
protected:
    // A configuration in which every kind of reference has a holder whose number is not its
    // place in a list starting at 1, and refers to entries of other numbers:
    //   channel 3 "Gate" (analog): talk group "Ops", radio ID "Base", scan list "Scan B", receive
    //     group "Team", roaming zone "Roam", DTMF code 4, 2-tone entry 5, 5-tone IDs 6, 7 at the
    //     start and 8 at the end of a transmission;
    //   channel 5 "Dock" (digital), its signalling references on entries never in use;
    //   zone 2 "Z2": Gate and Dock, A Gate, B Dock; scan list 2 "Scan B": Gate and Dock,
    //     priority Gate and Dock; receive group 2 "Team": Ops and Yard; roaming zone 2 "Roam":
    //     roaming channel 3 "RC3";
    //   one-touch key 3 calls Ops, key 4 quick call 2; quick calls 2, 3 and 4 call DTMF code 3,
    //     2-tone entry 4 and 5-tone ID 5;
    //   the alarm: Gate and Dock, ENI the 5-tone ID 9; both work zones Z2; the repeater offsets of
    //     UHF and VHF entries 2 (600 kHz) and 1 (5 MHz).
    void MakeReferences() {
        UnuseNamedLists();
        DataSet& w = cfg_->work;
        for (RadioIDData& r : w.RadioIDList) r.Valid = 0;
        RadioIDData& base = w.RadioIDList[1];
        base.Valid = 1;
        base.Code = 1001;
        SetFixedText(base.Name, u"Base");
        const auto talkGroup = [&](std::size_t i, const char16_t* name, Long id) {
            ContactData& t = w.TalkGroupList[i];
            t.Valid = 1;
            t.Call_Type = 1;
            t.Code = id;
            SetFixedText(t.Name, std::u16string_view(name));
        };
        talkGroup(3, u"Ops", 300);
        talkGroup(4, u"Yard", 400);
        const auto channel = [&](std::size_t i, const char16_t* name, Integer type) -> ChannelData& {
            ChannelData& c = w.ChannelList[i];
            c = store_->ChannelTemplate;
            c.ID = static_cast<Integer>(i + 1);
            c.Valid = 1;
            c.RX_Fre = 430.0 + static_cast<double>(i);
            c.Type = type;
            SetFixedText(c.Name, std::u16string_view(name));
            c.Call_ID_Index = 0;  // talk groups and radio IDs not in use: no reference
            c.Own_ID = 0;
            c.ScanList = 255;
            c.GroupID = 0;
            c.CurRoamZone = 0;
            c.DTMFCode = kDtmfCodes - 1;
            c.RPGRCODE_2T = kTwoToneEncodes - 1;
            c.RPGRCODE_5T = kFiveToneEncodes - 1;
            c.R5toneBot = c.R5toneEot = kFiveToneEncodes;  // none
            return c;
        };
        ChannelData& gate = channel(2, u"Gate", 0);
        gate.Call_ID_Index = 3;
        gate.Own_ID = 1;
        gate.ScanList = 1;
        gate.GroupID = 2;
        gate.CurRoamZone = 2;
        gate.DTMFCode = 3;
        gate.RPGRCODE_2T = 4;
        gate.RPGRCODE_5T = 5;
        gate.R5toneBot = 6;
        gate.R5toneEot = 7;
        channel(4, u"Dock", 1);
        // A zone or scan list of Gate and Dock.
        const auto gateAndDock = [](auto& list) -> auto& {
            list.Valid = 1;
            list.CH_Index.fill(-1);
            list.CHs = 2;
            list.CH_Index[0] = 2;
            list.CH_Index[1] = 4;
            return list;
        };
        ZoneData& zone = gateAndDock(w.ZoneList[1]);
        SetFixedText(zone.ZoneName, u"Z2");
        zone.CurWorkCH = 2;
        zone.CurWorkCH_Sub = 4;
        ScanListData& scan = gateAndDock(w.ScanLists[1]);
        SetFixedText(scan.Name, u"Scan B");
        scan.ScanSet.Scn_PriorityCH1 = 2 + 2;
        scan.ScanSet.Scn_PriorityCH2 = 4 + 2;
        RxGroupListData& group = w.RxGroupLists[1];
        group.Valid = 1;
        SetFixedText(group.G_Name, u"Team");
        group.ContactID.fill(-1);
        group.G_Count = 2;
        group.ContactID[0] = 3;
        group.ContactID[1] = 4;
        RoamingChannelData& roamChannel = w.RoamingChannelList[2];
        roamChannel.Valid = 1;
        SetFixedText(roamChannel.WCName, u"RC3");
        RoamingZoneData& roamZone = w.RoamingZoneList[1];
        roamZone.Valid = 1;
        SetFixedText(roamZone.Name, u"Roam");
        roamZone.RomaCH_Index.fill(-1);
        roamZone.RomaCH_Count = 1;
        roamZone.RomaCH_Index[0] = 2;
        // Every signalling entry in use but the last of each list.
        RadioSettingsData& rs = w.RadioSettings;
        for (std::size_t i = 0; i + 1 < rs.Dtmf.EncInfo.size(); ++i) {
            SetFixedText(rs.Dtmf.EncInfo[i].Code, u"12");
            rs.Dtmf.EncInfo[i].Length = 2;
        }
        rs.Dtmf.EncInfo.back().Length = 0;
        for (std::size_t i = 0; i < rs.TwoTone.Inf.size(); ++i) {
            rs.TwoTone.Inf[i].Valid = i + 1 < rs.TwoTone.Inf.size() ? 1 : 0;
            rs.TwoTone.Inf[i].FirstTone = 1000.0;
        }
        for (std::size_t i = 0; i < rs.FiveTone.Info.size(); ++i) {
            FiveToneIdData& f = rs.FiveTone.Info[i];
            f.Valid = i + 1 < rs.FiveTone.Info.size() ? 1 : 0;
            SetFixedText(f.Tones, u"12345");
            f.ToneCount = 5;
        }
        OneKeySettingsData& keys = rs.OneKey;
        for (QuickCallData& q : keys.Q_Call) q = {};
        keys.Q_Call[1] = {1, 3};
        keys.Q_Call[2] = {2, 4};
        keys.Q_Call[3] = {3, 5};
        for (OneKeyEntryData& k : keys.OneKeys) k.CallAttr = 0;
        keys.OneKeys[2].CallAttr = 2;
        keys.OneKeys[2].CallList = 3 + 1;
        keys.OneKeys[3].CallAttr = 1;
        keys.OneKeys[3].CallList = 2;
        rs.Alarm.AnaChan = 2;
        rs.Alarm.DigiChan = 4;
        rs.Alarm.ToneType = 2;
        rs.Alarm.Tone_ID = 8;
        rs.Optional.Work_Zone1 = rs.Optional.Work_Zone2 = 1;
        w.AutoRepeaterOffsetList.fill(0.0);
        w.AutoRepeaterOffsetList[0] = 5.0;
        w.AutoRepeaterOffsetList[1] = 0.6;
        rs.Optional.UhfAutoRep = 2;
        rs.Optional.VhfAutoRep = 1;
        NoteAllListsEdited(w);
    }

    // The files (kind, text) read in one command; its report, in order.
    std::vector<std::string> Command(const std::vector<std::pair<int, std::string>>& files) {
        notifier.clear();
        ListImport& im = SharedImport();
        for (const auto& [kind, text] : files) EXPECT_TRUE(im.ImportFromBytes(kind, text, Path("numbers.csv")));
        EXPECT_TRUE(im.CommitListImport());
        return im.Conflicts.ImportConflictLines;
    }
    // The kind's file of its header alone: the list emptied.
    std::string Emptied(int kind) const {
        return ansi_->Encode(GetListFileHeader(Codecs(), *texts_, *cfg_, kind)) + "\r\n";
    }

    // What the windows show, before the import.
    // The text channel `row`'s editor shows in the list `combo`.
    std::string ChannelEditorShows(long row, int combo) {
        ChannelEditorSession session;
        const ExtendedFlagBytes extended{};
        cfg_->CurListRow[ListChannels] = row;
        const ChannelEditorModel editor(
            ChannelEditorServices{EditorServices{*cfg_, *lang_, notifier, *ansi_, NoListRedraw()}, session, extended, *store_});
        const ChannelChoice& list = editor.combo(combo);
        EXPECT_GE(list.index, 0) << combo;
        return list.index < 0 ? std::string() : Utf16ToUtf8(list.items[static_cast<std::size_t>(list.index)]);
    }
    std::string OneTouchWindowShows(int grid, int row, int col) {
        const OneKeyModel window(cfg_->work, *lang_, *ansi_);
        return col == 0 ? window.RowTitle(grid, row) : window.Cell(grid, row, col);
    }
    std::string AlarmWindowShowsEni() {
        const AlarmModel window(cfg_->work, *lang_);
        return window.form().Text(alarm::kEni);
    }

    // A report line: a reference of the holder `shown` (as its window shows it) of the list of the
    // kind, in the column of text `title` (0: a member; -1: what a list left out), that named `name`.
    static std::string Said(long what, int kind, long title, const std::string& name, const std::string& shown) {
        std::string place = Text(ListKindNameId(kind));
        if (title > 0) place += " - " + Text(title);
        return Text(what) + "," + place + ":" + name + "(" + shown + ")";
    }
    static std::string NotFound(int kind, long title, const std::string& name, const std::string& shown) {
        return Said(99019, kind, title, name, shown);
    }
    // A setting's reference, of text `title`.
    static std::string SettingNotFound(long title, const std::string& name) {
        return Text(99019) + "," + Text(title) + ":" + name;
    }
    static std::string No(long n) { return Text(99012) + std::to_string(n); }
};

// Each list emptied, or an entry of it dropped, in a command of its own: every reference into it
// is named, its holder as the holder's window numbers it and a signalling entry by the number the
// holder's window shows for it (the channel editor shows the 5-tone ID of entry 7, which the
// channel stores as 6, as 7).
TEST_F(ReportNumbers, EveryReferenceLineNumbersEntriesAsTheirWindowsShowThem) {
    constexpr int channels = list_kind::Channels;
    constexpr int zones = list_kind::Zones;
    constexpr int scans = list_kind::ScanLists;
    constexpr int groups = list_kind::RxGroupLists;
    constexpr int roamZones = list_kind::RoamingZones;
    constexpr int oneTouch = list_kind::OneTouchKeys;
    constexpr int quickCalls = list_kind::QuickCalls;
    MakeReferences();
    const DataSetPtr made = NewDataSet(cfg_->work);
    // The numbers the windows show.
    const std::string dtmf = ChannelEditorShows(3, channel::kDtmfId);
    const std::string twoTone = ChannelEditorShows(3, channel::kTwoToneId);
    const std::string fiveTone = ChannelEditorShows(3, channel::kFiveToneId);
    const std::string atStart = ChannelEditorShows(3, channel::kFiveToneBot);
    const std::string atEnd = ChannelEditorShows(3, channel::kFiveToneEot);
    EXPECT_EQ(std::vector<std::string>({dtmf, twoTone, fiveTone, atStart, atEnd}),
              std::vector<std::string>({"4", "5", "6", "7", "8"}));
    using Grid = OneKeyModel::Grid;
    const std::string hotKey3 = OneTouchWindowShows(Grid::kKeyGrid, 3, 0);
    const std::string hotKey4 = OneTouchWindowShows(Grid::kKeyGrid, 4, 0);
    EXPECT_EQ(hotKey3, Text(30071));
    const auto quickCall = [&](int row) { return Text(99012) + OneTouchWindowShows(Grid::kQuickCallGrid, row, 0); };
    const auto quickCallCode = [&](int row) { return OneTouchWindowShows(Grid::kQuickCallGrid, row, 2); };
    const std::string eni = AlarmWindowShowsEni();
    EXPECT_EQ(eni, "9");

    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> files;
        std::vector<std::string> report;  // in any order
    };
    const Case cases[] = {
        {"talk groups emptied",
         {{list_kind::TalkGroups, Emptied(list_kind::TalkGroups)}},
         {NotFound(channels, 20025, "Ops", No(3)), Said(99016, groups, 0, "Ops", No(2)), Said(99016, groups, 0, "Yard", No(2)),
          Said(99018, groups, 0, "Team", No(2)), NotFound(channels, 20037, "Team", No(3)),
          NotFound(oneTouch, 30334, "Ops", hotKey3)}},
        {"radio IDs emptied", {{list_kind::RadioIds, Emptied(list_kind::RadioIds)}}, {NotFound(channels, 20026, "Base", No(3))}},
        {"scan lists emptied", {{scans, Emptied(scans)}}, {NotFound(channels, 20036, "Scan B", No(3))}},
        {"receive groups emptied", {{groups, Emptied(groups)}}, {NotFound(channels, 20037, "Team", No(3))}},
        {"roaming zones emptied", {{roamZones, Emptied(roamZones)}}, {NotFound(channels, 20155, "Roam", No(3))}},
        {"roaming channels emptied",
         {{list_kind::RoamingChannels, Emptied(list_kind::RoamingChannels)}},
         {Said(99016, roamZones, 0, "RC3", No(2)), Said(99018, roamZones, 0, "Roam", No(2)),
          NotFound(channels, 20155, "Roam", No(3))}},
        {"channel Dock dropped",
         {{channels, Line({Text(10000), Text(20001), Text(20010)}) + Line({"3", "Gate", "432.00000"})}},
         {Said(99016, zones, 0, "Dock", No(2)), NotFound(zones, 20222, "Dock", No(2)), Said(99016, scans, 0, "Dock", No(2)),
          NotFound(scans, 2405, "Dock", No(2)), SettingNotFound(30201, "Dock")}},
        {"zones emptied", {{zones, Emptied(zones)}}, {SettingNotFound(30122, "Z2"), SettingNotFound(30168, "Z2")}},
        {"DTMF codes emptied",
         {{list_kind::DtmfCodes, Emptied(list_kind::DtmfCodes)}},
         {NotFound(channels, 20030, dtmf, No(3)), NotFound(quickCalls, 30312, quickCallCode(2), quickCall(2))}},
        {"2-tone entries emptied",
         {{list_kind::TwoToneEncodes, Emptied(list_kind::TwoToneEncodes)}},
         {NotFound(channels, 20031, twoTone, No(3)), NotFound(quickCalls, 30312, quickCallCode(3), quickCall(3))}},
        {"5-tone IDs emptied",
         {{list_kind::FiveToneIds, Emptied(list_kind::FiveToneIds)}},
         {NotFound(channels, 20032, fiveTone, No(3)), NotFound(channels, 20162, atStart, No(3)),
          NotFound(channels, 20163, atEnd, No(3)), NotFound(quickCalls, 30312, quickCallCode(4), quickCall(4)),
          SettingNotFound(2604, eni)}},
        {"quick call 2 emptied",
         {{quickCalls, Line({Text(30310), Text(30311), Text(30312)}) + Line({"2", Text(30350), Text(30350)}) +
                           Line({"3", Text(30352), "4"}) + Line({"4", Text(30353), "5"})}},
         {NotFound(oneTouch, 30334, OneTouchWindowShows(Grid::kKeyGrid, 4, 4), hotKey4)}},
        {"repeater offsets emptied",
         {{list_kind::RepeaterOffsets, Emptied(list_kind::RepeaterOffsets)}},
         {SettingNotFound(30197, "600.00 KHz"), SettingNotFound(30198, "5.00000 MHz")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CopyDataSetBelowBlank(cfg_->work, *made, 0);
        std::vector<std::string> report = Command(c.files);
        std::vector<std::string> expected = c.report;
        std::sort(report.begin(), report.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(report, expected);
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    }
}

// The DTMF codes are named as their window labels them ("M3"), VFO A and B as the channels' grid
// shows them ("VFO A"), in every report line that names an entry.
TEST_F(ReportNumbers, DtmfCodesAndTheVfosAreNamedAsTheirWindowsShowThem) {
    MakeReferences();
    // Code 3 given twice: the first row is replaced by the second. VFO A names a talk group no list
    // holds.
    const std::string dtmf = Line({Text(20030), Text(1602)}) + Line({"3", "12"}) + Line({"3", "34"});
    const std::string channels = Line({Text(10000), Text(20001), Text(20010), Text(20025)}) +
                                 Line({"3", "Gate", "432.00000", "Ops"}) + Line({"4001", "Vfo", "433.00000", "Nobody"});
    const std::vector<std::string> report = Command({{list_kind::DtmfCodes, dtmf}, {list_kind::Channels, channels}});
    const std::string m3 = DtmfCodeLabel(2);
    EXPECT_EQ(m3, "M3");
    const std::string vfoA = GetRowHeaderText(ListChannels, kVfoA + 1, 0);
    EXPECT_EQ(vfoA, "VFO A");
    for (const std::string& line :
         {Text(99036) + "," + Text(ListKindNameId(list_kind::DtmfCodes)) + ":12(" + Text(99037) + " 2," + m3 + " -> " +
              Text(99037) + " 3)",
          NotFound(list_kind::Channels, 20025, "Nobody", vfoA)}) {
        EXPECT_TRUE(std::find(report.begin(), report.end(), line) != report.end()) << line << " in " << ::testing::PrintToString(report);
    }
    for (const std::string& line : report) {
        EXPECT_EQ(line.find("No.400"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace k230r
