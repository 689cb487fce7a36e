/*
 * Checks the text, grey marks, headers and column widths that the list grids show for records in a
 * DataSet. The RowRendering tests fill a few records, ask ShowListRowByData for one row and
 * compare its cells by column number. They share one DataSet and one set of language texts, so a
 * test relies on SetUp having cleared what earlier ones wrote. Grid rows count from 1 while the
 * tables count from 0: row 3 of the channel list shows ChannelList[2]. The last test needs no
 * fixture and covers the reset of the stored list position.
 */
#include "lists/row_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/model/item_numbers.h"
#include "lists/extended_flags.h"
#include "support/list_tables.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

class RowRendering : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. GoogleTest builds a new fixture object for
    // each test, so the two shared objects have to be static to live on between tests.
    static void SetUpTestSuite() {
        texts_ = new LanguageTexts(ShippedTexts());
        data_ = new DataSet;
    }
    static void TearDownTestSuite() {
        delete texts_;
        texts_ = nullptr;
        delete data_;
        data_ = nullptr;
    }
    // GoogleTest calls this before each test, and the table test calls it again before each of its
    // cases, so it must bring the shared data back to a blank state however often it runs.
    void SetUp() override {
        ClearListTables(*data_);
        // The contact page case writes this slot of the contact database, so it is blanked here by
        // name along with the list tables.
        data_->DigitalContactList[60000] = {};
    }

    // For rows that the renderer must accept. EXPECT_TRUE does not stop the test, so after a
    // refusal the caller still gets a row and its own cell checks run too. Rows that should be
    // refused have to call ShowListRowByData directly.
    GridRow Render(int listType, long row, int contactPage = 0) {
        GridRow out;
        EXPECT_TRUE(ShowListRowByData(*data_, *texts_, listType, row, contactPage, out));
        return out;
    }
    static std::string Text(long id) { return texts_->GetLangText(id, "OTHER"); }

    // Owned by the suite: created in SetUpTestSuite, deleted and set to null in TearDownTestSuite.
    // Tests only borrow them.
    static LanguageTexts* texts_;
    static DataSet* data_;
};
LanguageTexts* RowRendering::texts_ = nullptr;
DataSet* RowRendering::data_ = nullptr;

// Takes the index from 0, not the grid row. It sets just the valid mark and the name; the other
// fields keep what they held, and the caller fills them through the returned reference into the
// data set.
ChannelData& UsedChannel(DataSet& d, int index, const char* name) {
    auto& c = d.ChannelList[static_cast<std::size_t>(index)];
    c.Valid = 1;
    SetFixedText(c.Name, name);
    return c;
}

// Works like UsedChannel for the talk group table. The default call type 1 is a group call; 0
// gives a private call.
ContactData& UsedTalkGroup(DataSet& d, int index, const char* name, Integer callType = 1) {
    auto& c = d.TalkGroupList[static_cast<std::size_t>(index)];
    c.Valid = 1;
    c.Call_Type = callType;
    SetFixedText(c.Name, name);
    return c;
}

// Drives the renderer from a table: each case fills records in a blank data set, names a list, a
// row and where needed a contact page, and states the cells that must hold text.
TEST_F(RowRendering, EveryListAsTheGridShowsIt) {
    struct Case {
        const char* what;
        int listType;
        long row;
        std::function<void(DataSet&)> setUp;
        std::map<int, std::string> cells;  // every other column empty
        int contactPage = 0;
    };
    const Case cases[] = {
        {"analog channel", ListChannels, 3,
         [](DataSet& d) {
             auto& c = UsedChannel(d, 2, "Base");
             c.RX_Fre = 438.5;
             // Dup 1 adds the offset to the receive frequency for column 2: 438.5 + 5 gives
             // 443.50000. The VFO case sets neither field and shows 145.00000 in both columns.
             c.Dup = 1;
             c.Offset_Fre = 5;
             c.Type = 0;
             c.Power = 2;
             c.WN = 1;
             // The tone type decides which field is read. Type 1 uses the CTCSS index, where 0 is
             // 62.5; type 2 uses the DCS code, where 19 is 23 in octal and shows as D023N. Type 0
             // shows Off.
             c.Dec_Type = 1;
             c.Dec_CTCSS = 0;
             c.Enc_Type = 2;
             c.Enc_DCS = 19;
             // References to other records are indexes from 0, so 4 finds TalkGroupList[4] and
             // Own_ID 1 finds RadioIDList[1]; the cells show the names stored there.
             c.Call_ID_Index = 4;
             c.Own_ID = 1;
             c.RPGA = 1;
             UsedTalkGroup(d, 4, "TG5");
             d.RadioIDList[1].Valid = 1;
             SetFixedText(d.RadioIDList[1].Name, "Me");
         },
         {{1, "438.50000"}, {2, "443.50000"}, {3, "Analog"}, {4, "High"}, {5, "25K"}, {6, "62.5"},
          {7, "D023N"}, {8, "Base"}, {9, "TG5"}, {10, "Me"}, {11, "DTMF"}}},
        {"unused channel", ListChannels, 1, [](DataSet& d) { SetFixedText(d.ChannelList[0].Name, "Gone"); }, {}},
        {"VFO B", ListChannels, 4002, [](DataSet& d) { UsedChannel(d, kVfoB, "VFO").RX_Fre = 145; },
         {{1, "145.00000"}, {2, "145.00000"}, {3, "Analog"}, {4, "Low"}, {5, "12.5K"}, {6, "Off"}, {7, "Off"},
          {8, "VFO"}, {11, "Off"}}},
        {"radio ID", ListRadioIds, 2,
         [](DataSet& d) {
             d.RadioIDList[1] = {.ID = 2, .Valid = 1, .Code = 1234567};
             SetFixedText(d.RadioIDList[1].Name, "Me");
         },
         {{1, "1234567"}, {3, "Me"}}},
        {"zone without members", ListZones, 1,
         [](DataSet& d) {
             // Channel 0 is in use, so the empty columns 5 and 6 come from the member count of 0
             // and not from a channel that cannot be found.
             UsedChannel(d, 0, "Base");
             auto& z = d.ZoneList[0];
             z.Valid = 1;
             z.CHs = 0;
             z.CurWorkCH = 0;
             z.CurWorkCH_Sub = 0;
             SetFixedText(z.ZoneName, "Empty");
         },
         {{3, "Empty"}, {4, "0"}}},
        {"zone with its A and B channels", ListZones, 250,
         [](DataSet& d) {
             UsedChannel(d, 0, "Base");
             UsedChannel(d, 3999, "Last");
             auto& z = d.ZoneList[249];
             z.Valid = 1;
             z.CHs = 2;
             // CurWorkCH feeds column 5 and CurWorkCH_Sub column 6. Distinct names at both ends of
             // the index range would reveal a swap.
             z.CurWorkCH = 3999;
             z.CurWorkCH_Sub = 0;
             SetFixedText(z.ZoneName, "Town");
         },
         {{3, "Town"}, {4, "2"}, {5, "Last"}, {6, "Base"}}},
        {"scan list", ListScanLists, 1,
         [](DataSet& d) {
             UsedChannel(d, 0, "Base");
             auto& s = d.ScanLists[0];
             s.Valid = 1;
             s.CHs = 3;
             SetFixedText(s.Name, "Scan");
             // A priority channel is stored with an offset of 2, since 1 stands for the selected
             // channel: 2 means channel 0, here Base. Times are in tenths, so 31 shows as 3.1 and
             // 5 as 0.5.
             s.ScanSet = {.Scn_Mode = 0, .Scn_PriorityCH1 = 2, .Scn_PriorityCH2 = 1, .Scn_LookBackTimeA = 20,
                          .Scn_LookBackTimeB = 30, .Scn_DropoutDelay = 31, .Scn_DwellTime = 5};
         },
         {{1, "Scan"}, {2, "3"}, {3, "None"}, {4, "Base"}, {5, "Selected Channel"}, {6, "2.0"}, {7, "3.0"},
          {8, "3.1"}, {9, "0.5"}}},
        {"address book", ListAddressBook, 128,
         [](DataSet& d) {
             auto& a = d.AddressBookList[127];
             a.Valid = 1;
             SetFixedText(a.CallID, "12345678");
             // Num limits how many characters of CallID are shown: 4 cuts 12345678 to 1234.
             a.Num = 4;
             SetFixedText(a.CBName, "Office");
         },
         {{1, "1234"}, {2, "Office"}}},
        {"talk group of a friend with every field", ListTalkGroups, 10000,
         [](DataSet& d) {
             auto& c = UsedTalkGroup(d, 9999, "Friend", 0);
             c.Code = 2620001;
             c.Ring = 2;
             c.MyFriend = 1;
             SetFixedText(c.City, "Berlin");
             SetFixedText(c.CallSign, "DL1ABC");
             SetFixedText(c.Prov, "BE");
             SetFixedText(c.Country, "Germany");
             SetFixedText(c.Remarks, "Club");
         },
         {{1, "2620001"}, {2, "Friend Alert"}, {3, "Friend"}, {4, "Berlin"}, {5, "Private Call"}, {6, "DL1ABC"},
          {7, "BE"}, {8, "Germany"}, {9, "Club"}}},
        {"page 3 of the contact database", ListDigitalContacts, 1,
         [](DataSet& d) {
             // Page 3, row 1 must reach index 60000, which is 3 × 20000 with pages counted from 0.
             auto& c = d.DigitalContactList[60000];
             c.Valid = 1;
             c.Code = 60001;
             c.Ring = 1;
             SetFixedText(c.Name, "Far");
         },
         {{1, "60001"}, {2, "Ring"}, {3, "Far"}, {5, "Private Call"}}, 3},
        {"roaming zone", ListRoamingZones, 64,
         [](DataSet& d) {
             auto& z = d.RoamingZoneList[63];
             z.Valid = 1;
             z.RomaCH_Count = 7;
             SetFixedText(z.Name, "Roam");
         },
         {{1, "Roam"}, {2, "7"}}},
        {"GPS zone onto an unused zone, radius in feet", ListGpsZones, 32,
         [](DataSet& d) {
             // Only the name is set, not the valid mark: the GPS row still shows the name of its
             // target zone when that zone is unused.
             SetFixedText(d.ZoneList[2].ZoneName, "Old");
             d.GpsZoneList[31] = {.GpsEnable = 1, .TargetZone = 2, .LatiDegree = 52, .LatiMinInt = 31,
                                  .LatiMinMark = 12, .LatiKind = 1, .LongtiDegree = 13, .LongtiMinInt = 24,
                                  .LongtiMinMark = 5, .LongtiKind = 1, .Radius = 1000};
             // This flag switches the radius to feet: 1000 m × 3.2808 rounds to 3281. The next
             // case expects plain metres, so it depends on SetUp clearing the flag.
             d.RadioSettings.Optional.LockFlags = OptionalLockBits::DisUnitSet;
         },
         {{1, "On"}, {2, "Old"}, {3, "52"}, {4, "31"}, {5, "12"}, {6, "South"}, {7, "13"}, {8, "24"}, {9, "5"},
          {10, "West"}, {11, "3281"}}},
        {"GPS zone switched off, radius in metres", ListGpsZones, 1,
         [](DataSet& d) { d.GpsZoneList[0] = {.TargetZone = 255, .Radius = 100}; },
         {{1, "Off"}, {2, "Off"}, {3, "0"}, {4, "0"}, {5, "0"}, {6, "North"}, {7, "0"}, {8, "0"}, {9, "0"},
          {10, "East"}, {11, "100"}}},
        {"GPS zone on a zone number past the list", ListGpsZones, 2,
         [](DataSet& d) { d.GpsZoneList[1] = {.TargetZone = 252, .LatiKind = 2}; },
         {{1, "Off"}, {3, "0"}, {4, "0"}, {5, "0"}, {7, "0"}, {8, "0"}, {9, "0"}, {10, "East"}, {11, "0"}}},
        {"free ARC4 key slot", ListArc4Keys, 1, [](DataSet& d) { SetFixedText(d.Arc4KeyList[0].Key, "ABCDE"); },
         {{1, "Off"}}},
        {"ARC4 key known", ListArc4Keys, 255,
         [](DataSet& d) {
             d.Arc4KeyList[254] = {.KeyKnown = 1, .KeyID = 255};
             SetFixedText(d.Arc4KeyList[254].Key, "0123456789");
         },
         {{1, "255"}, {2, "0123456789"}}},
        {"AES key read from the radio", ListAesKeys, 3,
         [](DataSet& d) {
             // The key number is shown even when the key is not known, but the key text is
             // replaced by x characters. A slot whose number is 0 shows Off instead, whatever key
             // text it holds.
             d.AesKeyList[2] = {.KeyKnown = 0, .KeyID = 5};
             SetFixedText(d.AesKeyList[2].Key, "00112233");
         },
         {{1, "5"}, {2, "xxxxxxxx"}}},
        {"free AES key slot", ListAesKeys, 4, [](DataSet&) {}, {{1, "Off"}}},
        {"first message list", ListSms1, 1,
         [](DataSet& d) {
             d.SmsList1[0] = {.Valid = 1, .SmsState = 1, .SmsKind = 2, .Number = 42};
             // The line break pair CR LF becomes a single bar, which keeps the message on one grid
             // line.
             SetFixedText(d.SmsList1[0].Context, u"Hi\r\nthere");
         },
         {{1, "42"}, {2, "Read"}, {3, "All Call"}, {4, "Hi|there"}}},
        {"third message list has no state", ListSms3, 100,
         [](DataSet& d) { d.SmsList3[99] = {.Valid = 1, .SmsState = 1, .SmsKind = 0, .Number = 7}; },
         {{1, "7"}, {3, "Private Call"}}},
        {"prefabricated message", ListPrefabSms, 1,
         [](DataSet& d) {
             d.PrefabSmsList[0] = {.Valid = 1, .SmsKind = 1, .Number = 3};
             SetFixedText(d.PrefabSmsList[0].Context, "Help");
         },
         {{1, "3"}, {3, "Group Call"}, {4, "Help"}}},
        {"FM VFO", ListFmChannels, 101, [](DataSet& d) { d.FMChannelList[100] = {.Valid = 1, .Scan = 1, .RxFre = 88}; },
         {{1, "88.00"}, {2, "On"}}},
        {"receive group list", ListRxGroups, 1,
         [](DataSet& d) {
             UsedTalkGroup(d, 0, "A");
             UsedTalkGroup(d, 1, "B");
             UsedTalkGroup(d, 9999, "C");
             auto& g = d.RxGroupLists[0];
             g.Valid = 1;
             g.G_Count = 3;
             g.ContactID[0] = 0;
             g.ContactID[1] = 1;
             // Names are joined with bars between them and none at the end, as the group with a
             // single member below also shows.
             g.ContactID[2] = 9999;
             SetFixedText(g.G_Name, "Groups");
         },
         {{1, "Groups"}, {2, "3"}, {3, "A|B|C"}}},
        {"receive group list of one", ListRxGroups, 2,
         [](DataSet& d) {
             UsedTalkGroup(d, 0, "A");
             auto& g = d.RxGroupLists[1];
             g.Valid = 1;
             g.G_Count = 1;
             g.ContactID[0] = 0;
         },
         {{2, "1"}, {3, "A"}}},
        {"repeater offset", ListAutoRepeaterOffsets, 250, [](DataSet& d) { d.AutoRepeaterOffsetList[249] = 0.6; },
         {{1, "600.00 KHz"}}},
        {"unset repeater offset", ListAutoRepeaterOffsets, 1, [](DataSet&) {}, {}},
        {"roaming channel", ListRoamingChannels, 1,
         [](DataSet& d) {
             // Colour code 16 lies past the last real code, 15, and shows as Off. Slots count from
             // 0, so 1 is Slot 2.
             d.RoamingChannelList[0] = {.Valid = 1, .RX_Freq = 439.1, .TX_Freq = 431.5, .CC = 16, .Slot = 1};
             SetFixedText(d.RoamingChannelList[0].WCName, "Rpt");
         },
         {{1, "439.10000"}, {2, "431.50000"}, {3, "Off"}, {4, "Slot 2"}, {5, "Rpt"}}},
        {"encryption code", ListEncryptionCodes, 32,
         [](DataSet& d) { d.EncryptionCodeList[31] = {.Code_N = 0x1A2, .Code_E = 0xFFFF}; },
         {{1, "01A2"}, {2, "FFFF"}}},
        {"no list", ListNone, 1, [](DataSet&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest runs SetUp once for the whole test, not per case. Without this call, records
        // from one case would show up in the next.
        SetUp();
        c.setUp(*data_);
        const GridRow row = Render(c.listType, c.row, c.contactPage);
        for (int column = 0; column < kMaxGridColumns; ++column) {
            const auto expected = c.cells.find(column);
            // A column missing from the map must be empty, so text that lands in the wrong column
            // fails here as well.
            EXPECT_EQ(row.cells[static_cast<std::size_t>(column)], expected == c.cells.end() ? "" : expected->second)
                << "column " << column;
        }
        // Channel rows are left out because their grey columns depend on the channel type; the
        // next test covers them.
        if (c.listType != ListChannels) EXPECT_EQ(row.greyColumns, 0U);
    }
}

// Types 0 and 2 grey the columns that only digital channels use, types 1 and 3 those that only
// analog channels use. Type 7 is no known type and greys nothing.
TEST_F(RowRendering, ChannelCellsUnusedByTheTypeAreGrey) {
    const std::set<int> analogOnly = {5, 6, 7, 11};
    const std::set<int> digitalOnly = {9, 10};
    struct Case {
        Integer type;
        const std::set<int>* grey;
    };
    const std::set<int> none;
    for (const Case& c : {Case{0, &digitalOnly}, Case{1, &analogOnly}, Case{2, &digitalOnly}, Case{3, &analogOnly},
                          Case{7, &none}}) {
        SCOPED_TRACE(c.type);
        UsedChannel(*data_, 0, "A").Type = c.type;
        const GridRow row = Render(ListChannels, 1);
        for (int column = 0; column < kMaxGridColumns; ++column) {
            EXPECT_EQ(row.IsGrey(column), c.grey->contains(column)) << "column " << column;
        }
    }
    // An emptied channel's row is plain.
    data_->ChannelList[0].Valid = 0;
    EXPECT_EQ(Render(ListChannels, 1).greyColumns, 0U);
}

TEST_F(RowRendering, RowsOutsideTheGridWriteNothing) {
    // The range runs one past either end on purpose, so that list numbers that do not exist are
    // refused too.
    for (int listType = -1; listType <= kListTypes; ++listType) {
        const int rows = GetGridDataRows(listType);
        for (const long row : {0L, -1L, static_cast<long>(rows) + 1, static_cast<long>(GetGridShape(listType).rows)}) {
            if (row >= 1 && row <= rows) continue;  // the header row counts in Rows: Rows itself is past the end
            GridRow out;
            // A marker in the output row: finding it unchanged after the call shows that a refused
            // row leaves this cell alone.
            out.cells[1] = "kept";
            EXPECT_FALSE(ShowListRowByData(*data_, *texts_, listType, row, 0, out)) << listType << " " << row;
            EXPECT_EQ(out.cells[1], "kept");
        }
    }
}

TEST_F(RowRendering, ValuesOutsideTheirRangeShowNothing) {
    auto& c = UsedChannel(*data_, 0, "Odd");
    // Most of these sit just past a valid end: types run from 0 to 3, and talk group index 9999
    // belongs to the last row used above, 10000. The cells must come out empty rather than be
    // looked up outside a table.
    c.Type = 4;
    c.Power = -1;
    c.WN = 2;
    c.RPGA = 9;
    c.Dec_Type = 3;
    c.Call_ID_Index = 10000;
    c.Own_ID = -1;
    const GridRow channel = Render(ListChannels, 1);
    for (const int column : {3, 4, 5, 6, 9, 10, 11}) EXPECT_EQ(channel.cells[static_cast<std::size_t>(column)], "") << column;

    auto& zone = data_->ZoneList[0];
    // The member count of 3 matters: with 0 both channel cells would be empty anyway, and the bad
    // indexes would go untested.
    zone = {.Valid = 1, .CHs = 3, .CurWorkCH = -1, .CurWorkCH_Sub = 4002};
    const GridRow zoneRow = Render(ListZones, 1);
    EXPECT_EQ(zoneRow.cells[5], "");
    EXPECT_EQ(zoneRow.cells[6], "");

    auto& list = data_->RxGroupLists[0];
    list.Valid = 1;
    list.G_Count = 32767;
    list.ContactID.fill(-7);
    // The count of 32767 is cut to 64 entries. An ID that matches no contact adds an empty name
    // but keeps its separator, so 64 empty names leave 63 bars.
    EXPECT_EQ(Render(ListRxGroups, 1).cells[3], std::string(63, '|'));

    // The two bad values end differently: an unknown call type gives an empty cell, an unknown
    // ring value falls back to None.
    data_->TalkGroupList[0] = {.Valid = 1, .Call_Type = 3, .Ring = 9};
    const GridRow contact = Render(ListTalkGroups, 1);
    EXPECT_EQ(contact.cells[5], "");
    EXPECT_EQ(contact.cells[2], "None");

    // A contact page past the database shows nothing.
    EXPECT_EQ(Render(ListDigitalContacts, 1, 10).cells[1], "");
    // Render also expects the call to succeed, so a bad page yields an accepted but blank row,
    // unlike a bad row number, which is refused.
    EXPECT_EQ(Render(ListDigitalContacts, 1, -1).cells[1], "");
}

TEST_F(RowRendering, EveryValueInRangeHasAText) {
    // The language files hold a text for each value a record may carry.
    auto& c = UsedChannel(*data_, 0, "A");
    for (Integer v = 0; v < 4; ++v) {
        c.Type = c.Power = v;
        c.WN = v % 2;
        const GridRow row = Render(ListChannels, 1);
        for (const int column : {3, 4, 5}) EXPECT_NE(row.cells[static_cast<std::size_t>(column)], "") << v;
    }
    auto& contact = UsedTalkGroup(*data_, 0, "A");
    for (Integer v = 0; v < 3; ++v) {
        contact.Call_Type = contact.Ring = v;
        // Both friend flags are tried with each ring value, so that column 2 has a text for every
        // pairing.
        for (const Byte friendFlag : {0, 1}) {
            contact.MyFriend = friendFlag;
            const GridRow row = Render(ListTalkGroups, 1);
            EXPECT_NE(row.cells[2], "");
            EXPECT_NE(row.cells[5], "");
        }
    }
    for (Byte v = 0; v < 2; ++v) {
        data_->GpsZoneList[0] = {.GpsEnable = v, .LatiKind = v, .LongtiKind = v};
        const GridRow row = Render(ListGpsZones, 1);
        for (const int column : {1, 6, 10}) EXPECT_NE(row.cells[static_cast<std::size_t>(column)], "");
        data_->FMChannelList[0] = {.Valid = 1, .Scan = v};
        EXPECT_NE(Render(ListFmChannels, 1).cells[2], "");
        data_->ScanLists[0] = {.Valid = 1, .ScanSet = {.Scn_Mode = v}};
        EXPECT_NE(Render(ListScanLists, 1).cells[3], "");
    }
    for (const int list : {ListSms1, ListSms2, ListSms3, ListPrefabSms}) {
        for (Integer v = 0; v < 3; ++v) {
            // The state has only the values 0 and 1 while the kind has three, hence the remainder.
            const SmsData message{.Valid = 1, .SmsState = static_cast<Integer>(v % 2), .SmsKind = v};
            // The same message goes into all four tables, so the body works for whichever list is
            // being drawn.
            data_->SmsList1[0] = data_->SmsList2[0] = data_->SmsList3[0] = data_->PrefabSmsList[0] = message;
            const GridRow row = Render(list, 1);
            // The third list and the prefabricated messages have no state, and their column 2
            // stays empty.
            if (list == ListSms1 || list == ListSms2) EXPECT_NE(row.cells[2], "") << list;
            EXPECT_NE(row.cells[3], "") << list;
        }
    }
}

TEST_F(RowRendering, EveryHeaderHasAnEnglishText) {
    for (int listType = 0; listType < kListTypes; ++listType) {
        if (listType == ListNone) continue;  // never shown: no category leads to it
        const GridShape& shape = GetGridShape(listType);
        for (int column = 0; column <= shape.cols - 2; ++column) {
            EXPECT_NE(GetColHeaderText(*texts_, listType, column, false), "") << listType << " " << column;
        }
    }
    // The last argument asks for feet, matching the unit of the radius cell in the feet case
    // above.
    EXPECT_EQ(GetColHeaderText(*texts_, ListGpsZones, 11, true), "Radius(ft)");
}

TEST_F(RowRendering, ExtendedOptionsShowTheOptionalContactColumns) {
    // A hidden column is one of width 0. These two flag bytes bring out columns 4 and 9, while 6,
    // 7 and 8 must stay hidden.
    ExtendedFlagBytes flags{};
    flags[0] = 1;
    flags[4] = 2;
    const std::map<int, int> shown = {{4, 3500}, {9, 3500}};
    for (const int column : {4, 6, 7, 8, 9}) {
        const auto it = shown.find(column);
        EXPECT_EQ(GetGridColumnWidth(ListTalkGroups, column, flags), it == shown.end() ? 0 : it->second) << column;
    }
    // The contact database shows them all; no options at all hide them.
    EXPECT_EQ(GetGridColumnWidth(ListDigitalContacts, 6, {}), 2000);
    EXPECT_EQ(GetGridColumnWidth(ListTalkGroups, 4, {}), 0);
    // Column 3, the name, is not optional and keeps its width with no options set.
    EXPECT_EQ(GetGridColumnWidth(ListTalkGroups, 3, {}), 3600);
}

TEST(ListState, ResetPutsEveryListAtItsStart) {
    auto cfg = std::make_unique<Configuration>();
    // Values other than 0 go in first, because a fresh configuration could pass the checks without
    // any reset. Comparing whole arrays also covers the entries not touched here.
    cfg->CurListType = 17;
    cfg->ContactPage = 4;
    cfg->CurListRow[5] = 9;
    cfg->CurListCol[20] = 2;
    ResetListState(*cfg);
    EXPECT_EQ(cfg->CurListType, 0);
    EXPECT_EQ(cfg->ContactPage, 0);
    EXPECT_EQ(cfg->CurListRow, (std::array<Long, kListTypes>{}));
    EXPECT_EQ(cfg->CurListCol, (std::array<Long, kListTypes>{}));
}

}  // namespace
}  // namespace k230r
