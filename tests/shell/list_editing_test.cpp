// The list-edit menu's rules, the grid keys and the toolbar's row moves, without a window.
#include "shell/list_editing.h"

#include <gtest/gtest.h>

#include "core/model/channel_template.h"
#include "core/model/init_data.h"
#include "core/model/new_data.h"
#include "support/configuration_suite.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

class ListEditing : public ConfigurationSuite {
protected:
    void SetUp() override {
        TempFolder folder;
        ChannelTemplateStore store(AppPaths{folder.path(), folder.path(), folder.path()});
        InitNewData(*cfg_, store);
    }
    DataSet& d() { return cfg_->work; }
};

// Entries as a word: C copy, X cut, V paste, I insert, D delete, U up, W down; '-' for off.
std::string Word(const ListEditMenuState& m) {
    std::string w;
    w += m.copy ? 'C' : '-';
    w += m.cut ? 'X' : '-';
    w += m.paste ? 'V' : '-';
    w += m.insert ? 'I' : '-';
    w += m.del ? 'D' : '-';
    w += m.up ? 'U' : '-';
    w += m.down ? 'W' : '-';
    return w;
}

TEST_F(ListEditing, TheMenuFollowsTheRowsRules) {
    d().ChannelList[3998].Valid = 1;   // channel 3999
    d().ChannelList[3999].Valid = 1;   // channel 4000
    d().TalkGroupList[0].Valid = 1;    // the only group call
    d().TalkGroupList[0].Call_Type = 1;
    d().TalkGroupList[1].Valid = 1;    // a private call
    d().TalkGroupList[1].Call_Type = 0;
    d().FMChannelList[0].Valid = 1;
    d().DigitalContactList[2 * kContactPageSize + 4].Valid = 1;  // row 5 of page 3
    d().GpsZoneList[1].Radius = 500;
    d().Arc4KeyList[2].KeyID = 3;
    d().ZoneList[0].Valid = 1;
    cfg_->ClipboardFilled[ListChannels] = 1;
    cfg_->ClipboardFilled[ListSms2] = 1;
    cfg_->ContactPage = 2;

    struct Case {
        int list;
        long row;
        const char* entries;
    };
    const Case cases[] = {
        {ListChannels, 3999, "CXVIDUW"},
        {ListChannels, 4000, "CXV-DUW"},  // Insert would push channel 4000 off the list
        {ListChannels, 4001, "C----UW"},  // the VFOs: copy, up, down
        {ListChannels, 4002, "C----UW"},
        {ListChannels, 100, "C-VI-UW"},    // unused: nothing to cut or delete
        {ListRadioIds, 1, "-------"},
        {ListZones, 1, "CX--D--"},
        {ListZones, 2, "C------"},
        {ListTalkGroups, 1, "C------"},    // the last group call stays
        {ListTalkGroups, 2, "CX--D--"},
        {ListPrefabSms, 1, "C-V----"},     // the message lists share one clipboard
        {ListFmChannels, 1, "CX--D--"},
        {ListFmChannels, 101, "C------"},  // the FM VFO
        {ListDigitalContacts, 5, "----D--"},
        {ListDigitalContacts, 6, "-------"},
        {ListGpsZones, 2, "----D--"},      // Delete while the entry holds more than a new one
        {ListGpsZones, 3, "-------"},
        {ListArc4Keys, 3, "----D--"},
        {ListArc4Keys, 4, "-------"},
        {ListAesKeys, 1, "-------"},
        {ListAutoRepeaterOffsets, 1, "-------"},
        {ListRoamingChannels, 1, "CX--D--"},
        {ListEncryptionCodes, 1, "CX--D--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "list " << c.list << " row " << c.row);
        EXPECT_EQ(Word(SetListEditMenu(*cfg_, c.list, c.row)), c.entries);
    }
}

TEST(GridKeys, CtrlAloneAndDeleteWithAnyModifiers) {
    struct Case {
        int list;
        long row, rowSel;
        KeyChord chord;
        GridKey expected;
    };
    const Case cases[] = {
        {ListChannels, 5, 5, {'C', true}, GridKey::Copy},
        {ListChannels, 5, 5, {'C', true, true}, GridKey::None},  // Ctrl+Shift+C
        {ListChannels, 5, 5, {'Q', true}, GridKey::None},
        {ListChannels, 3999, 3999, {'A', true}, GridKey::SelectAll},
        {ListChannels, 4000, 4000, {'A', true}, GridKey::None},
        {ListChannels, 4001, 4001, {'I', true}, GridKey::None},
        {ListZones, 1, 1, {'A', true}, GridKey::None},
        {ListZones, 3, 3, {'U', true}, GridKey::Up},
        {ListChannels, 1, 4000, {kDeleteKey}, GridKey::DeleteAll},
        {ListChannels, 1, 3999, {kDeleteKey}, GridKey::Delete},
        {ListChannels, 7, 7, {kDeleteKey, false, true}, GridKey::Delete},  // Shift+Delete
        {ListChannels, 7, 7, {kDeleteKey, true}, GridKey::None},           // Ctrl+Delete
        {ListChannels, 7, 7, {'D'}, GridKey::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.chord.key << " row " << c.row);
        EXPECT_EQ(GridKeyCommand(c.list, c.row, c.rowSel, c.chord), c.expected);
    }
}

TEST_F(ListEditing, MovesExchangeRowsAndEverythingThatNamesThem) {
    for (int i : {3998, 3999, 4000}) d().ChannelList[static_cast<std::size_t>(i)].Valid = 1;
    d().ChannelList[3998].RX_Fre = 430.0;
    d().ChannelList[3999].RX_Fre = 440.0;
    ZoneData& zone = d().ZoneList[0];
    zone.Valid = 1;
    zone.CHs = 1;
    zone.CH_Index[0] = 3999;
    zone.CurWorkCH = zone.CurWorkCH_Sub = 3999;

    EXPECT_EQ(MoveRowDown(d(), ListChannels, 3999, kChannels), 4000);
    EXPECT_EQ(d().ChannelList[3998].RX_Fre, 440.0);
    EXPECT_EQ(d().ChannelList[3998].ID, 3999);
    EXPECT_EQ(zone.CH_Index[0], 3998);
    EXPECT_EQ(MoveRowDown(d(), ListChannels, 4000, kChannels), 0);
    // VFO A never trades places with channel 4000, whose zones would then name a VFO.
    EXPECT_EQ(MoveRowUp(d(), ListChannels, 4001), 0);
    EXPECT_EQ(MoveRowUp(d(), ListChannels, 4002), 4001);
    EXPECT_EQ(MoveRowUp(d(), ListChannels, 1), 0);

    // Zones keep their slot numbers; the current zones follow the zone moved.
    d().ZoneList[1].Valid = 1;
    SetFixedText(d().ZoneList[1].ZoneName, "Second");
    d().RadioSettings.Optional.Work_Zone1 = 1;
    EXPECT_EQ(MoveRowUp(d(), ListZones, 2), 1);
    EXPECT_EQ(FixedTextUtf8(d().ZoneList[0].ZoneName), "Second");
    EXPECT_EQ(d().ZoneList[0].ID, 1);
    EXPECT_EQ(d().ZoneList[1].ID, 2);
    EXPECT_EQ(d().RadioSettings.Optional.Work_Zone1, 0);
    EXPECT_EQ(MoveRowDown(d(), ListZones, kZones, kZones), 0);
    EXPECT_EQ(MoveRowDown(d(), ListRadioIds, 1, kRadioIds), 0);
}

TEST(CenterCurrentRow, PutsTheRowNearTheMiddle) {
    EXPECT_EQ(CenterCurrentRow(100, 20, 4002), 91);
    EXPECT_EQ(CenterCurrentRow(3, 20, 4002), 1);
    EXPECT_EQ(CenterCurrentRow(4000, 20, 4002), 3983);
}

}  // namespace
}  // namespace k230r
