// The K215AX tables as the model-neutral tree: its fixed shape, which entries it carries, and the
// value texts, whatever the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <map>

#include "siblings/common/node_emit.h"
#include "siblings/k215ax/to_standard.h"
#include "siblings/support/k215ax_model.h"

namespace k230r {
namespace {

// The tree holds its values as UTF-16; converting them lets the tests compare with plain literals.
std::string ValueOf(const StandardTree& t, Long n) { return Utf16ToUtf8(t.Value(n)); }

std::vector<Long> Children(const StandardTree& t, Long parent) {
    std::vector<Long> children;
    // A negative number ends the walk, both for a node without children and after the last
    // sibling. The order of the tree is kept, which the tests on names and members depend on.
    for (Long c = t.FirstChild(parent); c >= 0; c = t.Next(c)) children.push_back(c);
    return children;
}

std::vector<Long> TopNodes(const StandardTree& t) {
    std::vector<Long> top;
    // Node 0 is the first top node, so following its siblings gives the whole top level. The count
    // is checked because an empty tree has no node 0 to start from.
    for (Long n = 0; n >= 0 && t.StandardNodeCount() > 0; n = t.Next(n)) top.push_back(n);
    return top;
}

Long Top(const StandardTree& t, std::string_view name) {
    for (Long n : TopNodes(t)) {
        if (t.Name(n) == name) return n;
    }
    return -1;
}

// name -> how many children of that name.
std::map<std::string, int> ChildCounts(const StandardTree& t, Long parent) {
    // A name that does not occur reads as 0 through operator[], so a missing group shows as a
    // wrong count.
    std::map<std::string, int> counts;
    for (Long c : Children(t, parent)) ++counts[std::string(t.Name(c))];
    return counts;
}

Long Child(const StandardTree& t, Long parent, std::string_view name) {
    for (Long c : Children(t, parent)) {
        if (t.Name(c) == name) return c;
    }
    return -1;
}

std::string ChildValue(const StandardTree& t, Long parent, std::string_view name) {
    const Long c = Child(t, parent, name);
    // The marker keeps a missing node apart from one whose value is empty, which is a valid result
    // for a blank name.
    return c < 0 ? "<none>" : ValueOf(t, c);
}

TEST(K215AXToStandard, EmptyTablesGiveEveryTopNodeAndTheFixedGroupsWhole) {
    const auto tables = testing::ResetK215AX();
    StandardTree t;
    K215AX_Data_TO_Standard(*tables, t);
    std::vector<std::string> names;
    for (Long n : TopNodes(t)) names.emplace_back(t.Name(n));
    // Names and order are both compared, so a node that is added, missing or moved fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"Model", "Band", "Version", "5Tone", "DTMF", "2Tone", "Option", "Alert",
                                               "OneKey", "Channel", "Person", "Zones", "Scans", "CBs", "Contacts",
                                               "PreSMSs", "FMDadas", "GCall_List", "EMG_Codes", "AutoRepFreqs",
                                               "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText", "AutoRepFreq",
                                               "APRS"}));
    // These lists carry their used entries alone. With none in use the top node remains, but has
    // no children.
    for (const char* list : {"Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "PreSMSs", "FMDadas",
                             "GCall_List", "Tone2_Decodes"}) {
        EXPECT_TRUE(Children(t, Top(t, list)).empty()) << list;
    }
    const Long fiveTone = Top(t, "5Tone");
    EXPECT_EQ(ChildCounts(t, fiveTone)["InfoCode"], 16);
    EXPECT_EQ(ChildCounts(t, fiveTone)["Info"], 100);
    EXPECT_EQ(ChildCounts(t, Child(t, fiveTone, "DefineTS"))["Code"], 16);
    EXPECT_NE(Child(t, fiveTone, "InfoStart"), -1);
    EXPECT_NE(Child(t, fiveTone, "InfoEnd"), -1);
    EXPECT_EQ(ChildCounts(t, Top(t, "DTMF"))["EncInfo"], 16);
    EXPECT_EQ(ChildCounts(t, Top(t, "2Tone"))["Inf"], 24);
    const auto oneKey = ChildCounts(t, Top(t, "OneKey"));
    // at() throws when a name is absent, so all three groups must exist and together have 54
    // nodes.
    EXPECT_EQ(oneKey.at("Q_Call") + oneKey.at("S_Content") + oneKey.at("OneKeys"), 4 + 32 + 18);
    EXPECT_EQ(Children(t, Top(t, "EMG_Codes")).size(), 32U);
    EXPECT_EQ(Children(t, Top(t, "AutoRepFreqs")).size(), 250U);
    EXPECT_EQ(Children(t, Top(t, "Opt_ToneTip")).size(), 15U);
    EXPECT_EQ(Children(t, Top(t, "AutoRepFreq")).size(), 4U);
    // Unset values in the fixed groups are written as "0" rather than left out.
    EXPECT_EQ(ChildValue(t, Top(t, "APRS"), "DigiUpChan7"), "0");
    EXPECT_EQ(ChildValue(t, Top(t, "Option"), "PF1_S"), "0");
    EXPECT_EQ(ChildValue(t, Top(t, "Option"), "LastHeardChanSet"), "0");
}

TEST(K215AXToStandard, FilesWithoutLateSettingsLeaveTheirNodesOut) {
    auto tables = testing::ResetK215AX();
    // Record files in the full layout do not hold these settings. Leaving the nodes out differs
    // from writing "0": a zero would count as a value from the file, while a missing node lets the
    // working value stay.
    tables->HoldsLateSettings = false;
    StandardTree t;
    K215AX_Data_TO_Standard(*tables, t);
    for (const char* none : {"Opt_ToneTip", "GpsExampleText", "AutoRepFreq", "APRS"}) EXPECT_EQ(Top(t, none), -1) << none;
    for (const char* none : {"StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2",
                             "LastHeardChanSet"}) {
        EXPECT_EQ(Child(t, Top(t, "Option"), none), -1) << none;
    }
    // Option itself must still be there with its other settings; only the late ones are dropped.
    EXPECT_EQ(ChildValue(t, Top(t, "Option"), "SmsFormat"), "0");
}

TEST(K215AXToStandard, OnlyEntriesWithAPositiveUsedFlagBecomeItems) {
    auto tables = testing::ResetK215AX();
    tables->ChannelList[0].Valid = 0;
    // A flag of -1 is not zero, yet it counts as unused: the test is for greater than zero, so 2
    // passes and is carried over as 2.
    tables->ChannelList[1].Valid = -1;
    tables->ChannelList[2].Valid = 2;
    tables->TalkGroupList[5].Valid = 1;
    StandardTree t;
    K215AX_Data_TO_Standard(*tables, t);
    const auto items = Children(t, Top(t, "Channel"));
    ASSERT_EQ(items.size(), 1U);
    // The item's own value is the zero-based slot, 2, while its ID child is one-based, 3.
    EXPECT_EQ(ValueOf(t, items[0]), "2");
    EXPECT_EQ(ChildValue(t, items[0], "Valid"), "2");
    EXPECT_EQ(ChildValue(t, items[0], "ID"), "3");
    const auto groups = Children(t, Top(t, "Contacts"));
    ASSERT_EQ(groups.size(), 1U);
    // No code is set in this test; slot 5 gives 6, one-based like the ID above.
    EXPECT_EQ(ChildValue(t, groups[0], "Code"), "6");
}

TEST(K215AXToStandard, MemberCountsCarryTheirMembers) {
    auto tables = testing::ResetK215AX();
    auto& scan = tables->ScanLists[4];
    scan.Valid = 1;
    scan.CHs = 2;
    scan.CH_Index[0] = 10;
    scan.Zone_Index[0] = 1;
    scan.CH_Index[1] = 11;
    scan.Zone_Index[1] = 2;
    auto& zone = tables->ZoneList[0];
    zone.Valid = 1;
    zone.CHs = 250;
    tables->ZoneList[1].Valid = 1;  // no members
    auto& group = tables->RxGroupLists[3];
    group.Valid = 1;
    // The count is cut to the size of the list: 300 gives 64 member nodes, where following the
    // count would read past the array.
    group.G_Count = 300;  // never more than the list holds
    StandardTree t;
    K215AX_Data_TO_Standard(*tables, t);

    // Members hang below the count node itself, channel and zone index taking turns, so each pair
    // has to stay together.
    const Long chs = Child(t, Children(t, Top(t, "Scans"))[0], "CHs");
    std::vector<std::string> members;
    for (Long c : Children(t, chs)) members.push_back(std::string(t.Name(c)) + "=" + ValueOf(t, c));
    EXPECT_EQ(members, (std::vector<std::string>{"CH_Index=10", "Zone_Index=1", "CH_Index=11", "Zone_Index=2"}));
    const auto zones = Children(t, Top(t, "Zones"));
    EXPECT_EQ(Children(t, Child(t, zones[0], "CHs")).size(), 250U);
    // A count of zero still gets its node, with the value "0" and nothing below it.
    EXPECT_EQ(ChildValue(t, zones[1], "CHs"), "0");
    EXPECT_TRUE(Children(t, Child(t, zones[1], "CHs")).empty());
    EXPECT_EQ(Children(t, Child(t, Children(t, Top(t, "GCall_List"))[0], "G_Count")).size(), 64U);
}

TEST(K215AXToStandard, ValuesFollowTheirFieldsTypeInAnyLocale) {
    auto tables = testing::ResetK215AX();
    auto& ch = tables->ChannelList[0];
    ch.Valid = 1;
    ch.RX_Fre = 438.125;
    ch.Offset_Fre = 5;
    ch.Dec_DCS = -1;
    ch.Call_ID = -1;
    // The field is an unsigned byte and must give "255", while the signed fields above keep their
    // -1.
    ch.link_measure = 0xFF;
    ch.Name.assign(u"CH 1");  // blank-padded
    tables->RadioIDList[0] = {1, 1, 16777215};
    SetFixedText(tables->RadioIDList[0].Name, u"AB\0XY");
    tables->AddressBookList[0] = {1, 1};
    tables->AddressBookList[0].CBName.assign(u"");  // blanks only
    tables->EncryptionCodeList[0] = {0xFFFF, 0xFFFF};
    // 136.125 is exact in single precision. The tiny value in the next line is there to force the
    // exponent form, which has two digits: "1e-09".
    tables->RadioSettings.Optional.VfoScanFreq[0] = 136.125F;
    tables->RadioSettings.Optional.VfoScanFreq[1] = 1e-9F;
    tables->AutoRepeaterOffsetList[1] = 0.6;

    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // The German locale writes a decimal comma, so number formatting that follows the locale
        // would give "438,125". A system without that locale skips the round.
        if (std::setlocale(LC_ALL, locale) == nullptr) continue;
        SCOPED_TRACE(locale);
        StandardTree t;
        // Converted again in each round, since the locale in force at this call is what could
        // change the texts.
        K215AX_Data_TO_Standard(*tables, t);
        const Long channel = Children(t, Top(t, "Channel"))[0];
        EXPECT_EQ(ChildValue(t, channel, "RX_Fre"), "438.125");
        EXPECT_EQ(ChildValue(t, channel, "Offset_Fre"), "5");
        EXPECT_EQ(ChildValue(t, channel, "Dec_DCS"), "-1");
        EXPECT_EQ(ChildValue(t, channel, "Call_ID"), "-1");
        EXPECT_EQ(ChildValue(t, channel, "link_measure"), "255");
        EXPECT_EQ(ChildValue(t, channel, "Name"), "CH 1");
        const Long radioId = Children(t, Top(t, "Person"))[0];
        EXPECT_EQ(ChildValue(t, radioId, "Code"), "16777215");
        EXPECT_EQ(ChildValue(t, radioId, "Name"), "AB");
        EXPECT_EQ(ChildValue(t, Children(t, Top(t, "CBs"))[0], "CBName"), "");
        EXPECT_EQ(ChildValue(t, Children(t, Top(t, "EMG_Codes"))[0], "Code_N"), "65535");
        EXPECT_EQ(ChildValue(t, Top(t, "Option"), "VfoScanFreq0"), "136.125");
        EXPECT_EQ(ChildValue(t, Top(t, "Option"), "VfoScanFreq1"), "1e-09");
        EXPECT_EQ(ChildValue(t, Top(t, "AutoRepFreqs"), "1"), "0.6");
        EXPECT_EQ(ChildValue(t, Top(t, "AutoRepFreqs"), "2"), "0");
    }
    // The locale belongs to the whole process and would carry over into later tests if it were not
    // set back.
    std::setlocale(LC_ALL, "C");
    // The sum is really 0.30000000000000004, so the text has to be rounded to fewer digits than a
    // double can show. Negative zero loses its sign.
    EXPECT_EQ(DoubleText(0.1 + 0.2), "0.3");
    EXPECT_EQ(DoubleText(-0.0), "0");
    // The nearest single to 145.12345 is about 145.123444, which rounds down to 145.1234 at seven
    // digits. Rounding the decimal number as typed could give 145.1235 instead.
    EXPECT_EQ(SingleText(145.12345F), "145.1234");
}

TEST(K215AXToStandard, BandCodesAndKeysHaveTheirTexts) {
    // Code 0 and codes outside the known ones, such as 9 just past the 8 below or a negative one,
    // share the same text, so a band is always shown.
    for (Integer code : {0, 9, -1}) EXPECT_EQ(Get_K215AX_Band_Text(code), "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
    EXPECT_EQ(Get_K215AX_Band_Text(4), "UHF {Rx(400-480MHz) Tx(420-450MHz)} MHF{Rx(222-225MHz) Tx(222-225MHz)} "
                                       "VHF{Rx(136-174MHz) Tx(144-148 MHz)}");
    EXPECT_EQ(Get_K215AX_Band_Text(8), "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}");
    // The ten key names have the numbers 0 to 9; a number on either side of that range gives an
    // empty text instead of reading outside the table.
    EXPECT_EQ(Get_K215AX_Key_Name(0), "PF1_S");
    EXPECT_EQ(Get_K215AX_Key_Name(9), "P2_L");
    EXPECT_EQ(Get_K215AX_Key_Name(10), "");
    EXPECT_EQ(Get_K215AX_Key_Name(-1), "");
}

}  // namespace
}  // namespace k230r
