// Records as a damaged file or a misbehaving radio could deliver them: every reference, count
// and index holds any value of its width. The lookups and repairs must neither read nor write
// outside a table (the sanitizers watch every access), and the repairs must leave references that
// lie within their tables.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>

#include "core/platform/atomic_file.h"
#include "lists/list_edits.h"
#include "lists/name_lookup.h"
#include "lists/reference_upkeep.h"
#include "lists/row_renderer.h"
#include "lists/signalling_checks.h"
#include "support/random_records.h"
#include "support/scripted_notifier.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

// Every field random except that a few used flags are switched off, so both branches are met.
template <class Table>
void Scramble(Table& table, testing::RandomFiller& filler, std::mt19937& rng) {
    for (auto& record : table) {
        filler.fill(record);
        // A random number is rarely zero, so about a quarter of the records are marked unused
        // here. The tests count a record as used when Valid is above zero, so random negative
        // values make further unused ones.
        if (rng() % 4 == 0) record.Valid = 0;
    }
}

// Narrow values near the table edges reach the interesting branches more often than full-width
// random ones: a small set of hostile values for the reference fields.
Integer Edge(std::mt19937& rng) {
    // The values sit on both sides of the bounds checked below: 249, 250 and 251 around the 250
    // zones and scan lists, 3999 and 4000 where the ordinary channels end and the VFO rows begin,
    // 99 to 101 around the tables of a hundred.
    static constexpr Integer kValues[] = {-32768, -2, -1, 0, 1, 2, 15, 16, 17, 23, 24, 25, 63, 64, 65, 99, 100,
                                          101, 127, 128, 249, 250, 251, 254, 255, 256, 3999, 4000, 4001, 4002, 9999,
                                          10000, 32767};
    return kValues[rng() % std::size(kValues)];
}

// Each seed builds one damaged data set, and each test then works on its own fresh copy of it. The
// same seed gives the same records, so a failure can be repeated by running that seed alone.
class HostileRecords : public ::testing::TestWithParam<std::uint32_t> {
protected:
    void SetUp() override {
        cfg_ = std::make_unique<Configuration>();
        data_ = &cfg_->work;
        std::mt19937 rng(GetParam());
        testing::RandomFiller filler(GetParam());
        auto& d = *data_;
        Scramble(d.ChannelList, filler, rng);
        Scramble(d.RadioIDList, filler, rng);
        Scramble(d.ZoneList, filler, rng);
        Scramble(d.ScanLists, filler, rng);
        Scramble(d.AddressBookList, filler, rng);
        Scramble(d.TalkGroupList, filler, rng);
        Scramble(d.FMChannelList, filler, rng);
        Scramble(d.RxGroupLists, filler, rng);
        Scramble(d.TwoToneDecodeList, filler, rng);
        Scramble(d.RoamingChannelList, filler, rng);
        Scramble(d.RoamingZoneList, filler, rng);
        filler.fill(d.RadioSettings);
        for (auto& offset : d.AutoRepeaterOffsetList) filler.fill(offset);
        // The repairs must treat a NaN as an offset that is not set. References to this table
        // count from one, so entry 3 is the one that a reference of 4 names.
        d.AutoRepeaterOffsetList[3] = std::numeric_limits<double>::quiet_NaN();
        for (auto& c : d.ChannelList) {
            // About half of the channels get edge values; the others keep the random numbers of
            // the filler.
            if (rng() % 2) {
                c.Own_ID = Edge(rng);
                c.ScanList = Edge(rng);
                c.GroupID = Edge(rng);
                c.DTMFCode = Edge(rng);
                c.RPGRCODE_2T = Edge(rng);
                c.RPGRCODE_5T = Edge(rng);
                c.R2ToneDecGroup = Edge(rng);
                c.Call_ID_Index = Edge(rng);
                c.Radio_Call_ID = Edge(rng);
            }
        }
        // Names as raw units, blanks and NULs anywhere, as a file may hold them.
        for (int i = 0; i < kChannels; i += 3) {
            // The literal holds a blank, an A and a NUL before its own terminator, and the
            // remainder picks one of those three. Blanks and NULs therefore also fall in front of
            // and between letters.
            for (auto& unit : d.ChannelList[i].Name.units) unit = u" A\0"[rng() % 3];
        }
        // The counts are set apart from the member arrays, so a count can be negative or far
        // larger than the array it describes.
        for (auto& z : d.ZoneList) z.CHs = Edge(rng);
        for (auto& s : d.ScanLists) s.CHs = Edge(rng);
        for (auto& g : d.RxGroupLists) g.G_Count = Edge(rng);
        for (auto& r : d.RoamingZoneList) r.RomaCH_Count = Edge(rng);
        auto& o = d.RadioSettings.Optional;
        o.PriZoneA = static_cast<Byte>(rng());
        o.PriZoneB = 255;
        o.UhfAutoRep = static_cast<Byte>(rng());
        // One above the highest reference that the repairs may leave, which is 250.
        o.VhfAutoRep = 251;
        o.Work_Zone1 = Edge(rng);
        o.Work_FMCH = Edge(rng);
        d.RadioSettings.Alarm.ToneType = static_cast<Integer>(1 + rng() % 2);
        // The tests draw from a generator of their own, so their sequence does not depend on how
        // many numbers the set-up used.
        rng_.seed(GetParam() + 1);
    }

    std::unique_ptr<Configuration> cfg_;  // the list edits work on a configuration
    DataSet* data_ = nullptr;
    std::mt19937 rng_;
};

TEST_P(HostileRecords, LookupsStayInTheirTables) {
    TempFolder folder;
    AppPaths paths{folder.path(), folder.path(), folder.path()};
    // The file holds one text, so a lookup that asks for another number also has to cope with a
    // missing entry.
    ASSERT_TRUE(WriteFileAtomically(paths.sharePath("language/english.ini"), "[OTHER]\n20089=None\n"));
    const LanguageTexts texts(paths, {}, ChangeCheck::StatEachCall);
    const auto& d = *data_;
    // The results are thrown away because there is no right answer for a random reference. What
    // counts is that each call returns without leaving its table.
    for (const auto& c : d.ChannelList) {
        (void)GetRadioIdName(d, c.Own_ID);
        (void)GetScanListName(d, texts, c.ScanList);
        (void)GetRxGroupListName(d, texts, c.GroupID);
        (void)GetRoamZoneName(d, c.CurRoamZone, u"Off");
        (void)GetRoamZoneName(d, c.CurRoamZone, u"");
        (void)GetContactName(d, c.Call_ID_Index);
        (void)GetContactId(d, c.Radio_Call_ID);
        (void)GetContactCallTypeText(d, texts, c.Call_ID_Index);
        (void)GetChannelName(d, c.ID, u"");
    }
    // Names are read exactly as TrimFixedString reads a field.
    for (int i = 0; i < kChannels; ++i) {
        const auto& c = d.ChannelList[i];
        // An unused channel yields the fallback text even though its name field is filled.
        EXPECT_EQ(GetChannelName(d, i, u"-"), c.Valid > 0 ? TrimFixedString(c.Name) : u"-") << i;
        if (c.Valid > 0) {
            // With -1 as the own index no row is left out of the comparison, so the channel's own
            // name has to count as a clash.
            EXPECT_FALSE(IsNameUnique(d, -1, ListChannels, c.Name.view())) << i;
            // Channel i bears the name itself, so the first match can't lie behind it; an earlier
            // channel with an equal name may answer instead.
            EXPECT_LE(FindChannelByName(d, c.Name.view()), i);
        }
    }
    for (const auto& z : d.ZoneList) {
        // The whole member array is walked, not just the first CHs entries, so slots behind the
        // count are looked up too.
        for (Integer m : z.CH_Index) (void)GetChannelTxFreText(d, m);
        (void)GetChannelRxFreText(d, z.CurWorkCH);
    }
    for (const auto& s : d.ScanLists) {
        (void)GetScanChannelText(d, texts, s.ScanSet.Scn_PriorityCH1, u"");
        (void)GetScanChannelText(d, texts, s.ScanSet.Scn_PriorityCH2, u"");
    }
    for (const auto& r : d.RoamingZoneList) {
        for (Integer m : r.RomaCH_Index) (void)GetRoamChannelName(d, m);
    }
    // Each number goes through all three checks whatever the call's Kind says.
    for (const auto& call : d.RadioSettings.OneKey.Q_Call) {
        (void)Check_DTMFID(d, call.Call_ID);
        (void)Check_2ToneID(d, call.Call_ID);
        (void)Check_5ToneID(d, call.Call_ID);
    }
    // The loop runs from one below the first list type to one past the last, so unknown types are
    // asked for as well.
    for (int listType = -1; listType <= kListTypes; ++listType) {
        (void)IsNameUnique(d, Edge(rng_), listType, u"x");
        (void)IsIdUnique(d, Edge(rng_), listType, u"12", Edge(rng_));
    }
    (void)IsChannelUniqueSameName(d, -1, u"x", d.ChannelList[0]);
    (void)FindChannelByNameFre(d, u"x", 1.0, 2.0);
}

TEST_P(HostileRecords, RepairsLeaveReferencesInTheirTables) {
    auto& d = *data_;
    // The repairs run in turn on the same data, so each also meets whatever the ones before it
    // left behind.
    for (int k = 0; k < 20; ++k) {
        FixChannelRefs(d, Edge(rng_), Edge(rng_));
        FixChannelRadioIdRefs(d, Edge(rng_), Edge(rng_));
        FixContactRefs(d, Edge(rng_), Edge(rng_), Edge(rng_));
        RemoveRoamChannelRefs(d, Edge(rng_));
        // The list type runs from 0 to 20.
        SwapListRefs(d, Edge(rng_), Edge(rng_), static_cast<int>(rng_() % 21));
        RemoveZoneMember(d, Edge(rng_), Edge(rng_));
        RemoveScanMember(d, Edge(rng_), Edge(rng_));
        RemoveRxGroupMember(d, Edge(rng_), Edge(rng_));
        // This one takes the zone by reference, so the index must be valid here; the other calls
        // take raw row numbers.
        RemoveRoamZoneMember(Edge(rng_), d.RoamingZoneList[rng_() % kRoamingZones]);
    }
    std::vector<RadioContactRef> mappings;
    // 500 pairs drawn from 33 values must repeat their first number, so the mapping has to cope
    // with duplicates and contradictions.
    for (int k = 0; k < 500; ++k) mappings.push_back({Edge(rng_), Edge(rng_)});
    MapRadioContactRefs(d, mappings);

    // The bounds below are checked after this closing pass, not after each call of the loop above.
    FixChannelRefs(d, 1, d.ChannelList[0].Valid);
    FixSignallingRefs(d);
    FixChannelScanListRefs(d);
    FixChannelRxGroupRefs(d, 1);
    FixZoneRefs(d);
    FixFmCurChannel(d);
    FixAutoRepOffsetRefs(d);
    FixScanPriorityRefs(d);

    const auto within = [](long value, long low, long high) { return value >= low && value <= high; };
    for (const auto& c : d.ChannelList) {
        // Unused channels are passed over: nothing is asked of the references they hold.
        if (c.Valid <= 0) continue;
        EXPECT_TRUE(within(c.DTMFCode, 0, 15)) << c.DTMFCode;
        EXPECT_TRUE(within(c.RPGRCODE_2T, 0, 23)) << c.RPGRCODE_2T;
        EXPECT_TRUE(within(c.RPGRCODE_5T, 0, 99)) << c.RPGRCODE_5T;
        EXPECT_TRUE(within(c.R2ToneDecGroup, 0, 16)) << c.R2ToneDecGroup;
        // Scan lists are counted from zero, and 255 is accepted beside the indexes 0 to 249. The
        // group reference below is counted from one, so it may reach 250, and 0 means no group.
        EXPECT_TRUE(c.ScanList == 255 || within(c.ScanList, 0, 249)) << c.ScanList;
        EXPECT_TRUE(within(c.GroupID, 0, 250)) << c.GroupID;
    }
    const auto& s = d.RadioSettings;
    // The alarm channels must be ordinary ones: 3999 is the last index before the VFO rows.
    EXPECT_TRUE(within(s.Alarm.AnaChan, 0, 3999));
    EXPECT_TRUE(within(s.Alarm.DigiChan, 0, 3999));
    EXPECT_TRUE(within(s.Alarm.Tone_ID, 0, 99));
    EXPECT_TRUE(within(s.Optional.Work_Zone1, 0, 249));
    EXPECT_TRUE(within(s.Optional.Work_Zone2, 0, 249));
    EXPECT_TRUE(within(s.Optional.Work_FMCH, 0, 99));
    EXPECT_TRUE(within(s.Optional.PriZoneA, 0, 250));
    EXPECT_TRUE(within(s.Optional.PriZoneB, 0, 250));
    EXPECT_TRUE(within(s.Optional.UhfAutoRep, 0, 250));
    EXPECT_TRUE(within(s.Optional.VhfAutoRep, 0, 250));
    EXPECT_NE(s.Optional.UhfAutoRep, 4) << "the NaN offset is not set";
    for (const auto& call : s.OneKey.Q_Call) {
        // The range is required of kinds 1 to 3 alone; a call of another kind may keep its number.
        if (call.Kind >= 1 && call.Kind <= 3) {
            EXPECT_TRUE(within(call.Call_ID, 0, 100));
        }
    }
}

TEST_P(HostileRecords, GridRowsAndListEditsStayInTheirTables) {
    TempFolder folder;
    AppPaths paths{folder.path(), folder.path(), folder.path()};
    const LanguageTexts texts(paths, {}, ChangeCheck::StatEachCall);
    auto& d = *data_;
    // The set-up leaves the GPS zones alone, so their target zones are made random here.
    for (auto& g : d.GpsZoneList) g.TargetZone = static_cast<Byte>(rng_());
    GridRow row;
    for (int listType = 0; listType < kListTypes; ++listType) {
        for (long r = 1; r <= GetGridDataRows(listType); ++r) {
            // Grid rows count from one. The page argument runs from -1 to 10, and one row object
            // is used throughout, so each call meets the content of the call before.
            ASSERT_TRUE(ShowListRowByData(d, texts, listType, r, static_cast<int>(rng_() % 12) - 1, row));
        }
    }

    ListClipboard clipboard;
    ScriptedNotifier notifier;
    const CodePageConverter ansi(kCodePageWestern);
    ListEdits edits(*cfg_, clipboard, NoListRedraw(), ansi, notifier, texts);
    // Clipboard and data live through all 300 steps, so a paste may insert a damaged record that
    // was copied many edits earlier, into whatever list state has grown since.
    for (int k = 0; k < 300; ++k) {
        // List types run from -1 to 21, and the contact page below from -1 to 10.
        const int listType = static_cast<int>(rng_() % 23) - 1;
        const long r = Edge(rng_);
        cfg_->ContactPage = static_cast<Integer>(static_cast<int>(rng_() % 12) - 1);
        switch (rng_() % 7) {
            case 0: edits.CopyListRow(listType, r); break;
            case 1: edits.CutListRow(listType, r); break;
            case 2: edits.PasteListRow(listType, r); break;
            case 3: edits.DeleteListRow(listType, r); break;
            case 4: edits.InsertChannelRow(listType, r); break;
            // The step is -1, 0 or 1, so a move by nothing is tried too.
            case 5: edits.MoveListRow(listType, r, static_cast<int>(rng_() % 3) - 1); break;
            // The last row is the first plus an edge value, so the range may be reversed, start
            // below row 1 or end far past the list.
            default: edits.DeleteListRows(listType, r, r + Edge(rng_)); break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostileRecords, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace k230r
