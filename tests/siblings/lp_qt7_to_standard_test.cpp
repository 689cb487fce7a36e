// The LP-QT7 tables as the model-neutral tree: its fixed shape, the option bytes taken apart, the
// repeater offsets with their tones, the contact database and the roaming channels.
#include <gtest/gtest.h>

#include "siblings/lp_qt7/to_standard.h"
#include "siblings/support/lp_qt7_model.h"
#include "siblings/support/tree_walk.h"

namespace k230r {
namespace {

using namespace testing;

// Checks how LP-QT7 tables turn into a StandardTree by building tables, converting them and
// reading the nodes back by name. The tree tests start from ResetLPQT7, set a few fields and hand
// the tables to TreeOf, which fills a new tree through LP_QT7_Data_TO_Standard. The conversion
// happens inside that call, so fields must be set before it. Top then finds a top node, Child and
// Children go one level below it, and lists of names are compared in tree order. The last test
// needs no tree and calls the key and band text functions directly.
StandardTree TreeOf(const LPQT7Tables& tables) {
    StandardTree t;
    LP_QT7_Data_TO_Standard(tables, t);
    return t;
}

TEST(LPQT7ToStandard, EmptyTablesGiveTheTwentySixTopNodesAndTheFixedGroupsWhole) {
    const auto tables = ResetLPQT7();
    const auto t = TreeOf(*tables);
    // The whole vector is compared, so order counts as well as presence: an added top node, or two
    // that changed places, fails here.
    EXPECT_EQ(Names(t, TopNodes(t)),
              (std::vector<std::string>{"Model", "Band", "Version", "5Tone", "DTMF", "2Tone", "Option", "Alert",
                                        "OneKey", "Channel", "Person", "Zones", "Scans", "CBs", "Contacts",
                                        "RX_Contacts", "PreSMSs", "FMDadas", "GCall_List", "EMG_Codes",
                                        "AutoRepFreqs", "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText",
                                        "Wander_CHs", "APRS"}));
    // With no used entry these lists still get their top node, only without children. AutoRepFreqs
    // is not among them because it has its nodes whether or not an offset is set.
    for (const char* list : {"Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "RX_Contacts", "PreSMSs",
                             "FMDadas", "GCall_List", "Tone2_Decodes", "Wander_CHs"}) {
        EXPECT_TRUE(Children(t, Top(t, list)).empty()) << list;
    }
    const Long fiveTone = Top(t, "5Tone");
    EXPECT_EQ(ChildValue(t, fiveTone, "UncodeTones"), "");
    // Child gives -1 where no node has the name, so this asks for absence, while the line above
    // asks for an empty text.
    EXPECT_EQ(Child(t, fiveTone, "UncodeTones2"), -1);

    const auto option = Names(t, Children(t, Top(t, "Option")));
    // Gives a name's position, or the size of the list when std::find reaches the end; the absence
    // checks below rest on that second result.
    const auto at = [&](const char* name) { return std::find(option.begin(), option.end(), name) - option.begin(); };
    EXPECT_EQ(at("DigiMoni"), at("AutoRepeater") + 1);
    EXPECT_EQ(at("AprsUpDate"), at("DigiMoni") + 1);
    EXPECT_EQ(std::vector<std::string>(option.end() - 16, option.end()),
              (std::vector<std::string>{"ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock",
                                        "SideKey_Lock", "AutoRepeaterB", "TxLastCallDis", "SmsFormat", "KeyVoiceSet",
                                        "AutoRepFreq0", "AutoRepFreq1", "AutoRepFreq2", "AutoRepFreq3", "ResetEn",
                                        "TimeTotForbid"}));
    for (const char* none : {"StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2",
                             "LastHeardChanSet", "BookOwnId"}) {
        EXPECT_EQ(at(none), static_cast<long>(option.size())) << none;
    }
    // ForcedLock is the first of the sixteen closing names, so WanderPerod must be the seventeenth
    // from the end.
    EXPECT_EQ(at("WanderPerod"), at("ForcedLock") - 1);

    const auto aprs = Names(t, Children(t, Top(t, "APRS")));
    // The count guards the nodes not named here: with the first one and the last five fixed, 22
    // lie between, and one added or lost among them changes the total.
    EXPECT_EQ(aprs.size(), 28U);
    EXPECT_EQ(aprs.front(), "AprsUpDate");
    EXPECT_EQ(std::vector<std::string>(aprs.end() - 5, aprs.end()),
              (std::vector<std::string>{"GpsTable", "GpsIcon", "AprsTxText", "AprsTxPower", "AprsPrewave"}));
}

TEST(LPQT7ToStandard, TheOptionBytesAreTakenApartBitByBit) {
    auto tables = ResetLPQT7();
    // 0xC5 is 1100 0101. From the low bit up that is 1, 0, 1, 0, 0, 0 for the six flags from
    // ForcedLock to SideKey_Lock, and the top two bits, 11, make AutoRepeaterB 3.
    tables->RadioSettings.Optional.OptionBits1 = 0xC5;
    // 0xF3 is 1111 0011: bits 0 and 1 give TxLastCallDis and SmsFormat, and the high four bits
    // give KeyVoiceSet 15.
    tables->RadioSettings.Optional.OptionBits2 = 0xF3;
    const auto t = TreeOf(*tables);
    const Long option = Top(t, "Option");
    const std::vector<std::pair<const char*, const char*>> bits = {
        {"ForcedLock", "1"},    {"CallSignRedDis", "0"}, {"DisUnitSet", "1"},   {"Knob_Lock", "0"},
        {"Keyboard_Lock", "0"}, {"SideKey_Lock", "0"},   {"AutoRepeaterB", "3"}, {"TxLastCallDis", "1"},
        {"SmsFormat", "1"},     {"KeyVoiceSet", "15"},
    };
    for (const auto& [name, value] : bits) EXPECT_EQ(ChildValue(t, option, name), value) << name;
    // Bits 2 and 3 of the second byte make no node: 0xF3 and 0xFF give the same nodes.
    tables->RadioSettings.Optional.OptionBits2 = 0xFF;
    // The first tree was made while the byte was 0xF3, so two whole trees are compared; a
    // KeyVoiceSet that took in bit 2 or 3 would show here.
    EXPECT_EQ(TreeDifference(t, TreeOf(*tables)), "");
}

TEST(LPQT7ToStandard, RepeaterOffsetsStandBesideTheirSixTones) {
    auto tables = ResetLPQT7();
    // The second entry is used so that its nodes start at position 7, which shows the step from
    // one entry to the next.
    auto& offset = tables->AutoRepeaterOffsetList[1];
    offset.Freq = 0.6;
    offset.DeCdtSet = 1;
    offset.DeCtcSet = 2;
    // A negative code must keep its sign in the node's text.
    offset.DeDcsCode = -3;
    offset.EnCdtSet = 4;
    offset.EnCtcSet = 5;
    offset.EnDcsCode = 6;
    const auto t = TreeOf(*tables);
    const auto children = Children(t, Top(t, "AutoRepFreqs"));
    // 250 offsets of seven nodes each, the offset and its six tones, make 1750. The test stops
    // here on another count, since the indexes below go up to 1749.
    ASSERT_EQ(children.size(), 1750U);
    std::vector<std::string> second;
    for (std::size_t i = 7; i < 14; ++i) second.push_back(std::string(t.Name(children[i])) + "=" + ValueOf(t, children[i]));
    EXPECT_EQ(second, (std::vector<std::string>{"1=0.6", "DeCdtSet=1", "DeCtcSet=2", "DeDcsCode=-3", "EnCdtSet=4",
                                                "EnCtcSet=5", "EnDcsCode=6"}));
    EXPECT_EQ(Names(t, {children[0], children[1], children[6]}),
              (std::vector<std::string>{"0", "DeCdtSet", "EnDcsCode"}));
    // The last offset, 249, starts at 249 * 7 = 1743, and its sixth tone is at 1743 + 6 = 1749.
    EXPECT_EQ(Names(t, {children[1743], children[1749]}), (std::vector<std::string>{"249", "EnDcsCode"}));
    // The tones follow the offset's node on the same level and are not its children, so a reader
    // has to go by position.
    EXPECT_TRUE(Children(t, children[7]).empty());
}

TEST(LPQT7ToStandard, ListsCarryTheirUsedEntriesUnderTheirIndexes) {
    auto tables = ResetLPQT7();
    tables->RoamingChannelList[0].Valid = 1;
    // Lies between two used entries: it gets no node, yet entry 5 keeps the value 5 and does not
    // become 1.
    tables->RoamingChannelList[3].Valid = 0;
    auto& roam = tables->RoamingChannelList[5];
    roam.Valid = 1;
    roam.RX_Freq = 438.5;
    roam.TX_Freq = 430.5;
    roam.CC = 16;
    roam.Slot = 2;
    SetFixedText(roam.WCName, "Roam 5");
    // One object serves for all three records. push_back stores a copy, so a field not set again,
    // such as Code or MyFriend, carries over into the next record.
    ContactData contact{};
    contact.ID = 1;
    contact.Valid = 1;
    contact.MyFriend = 1;
    contact.Code = 2620001;
    tables->DigitalContactList.push_back(contact);
    contact.ID = 159000;
    contact.Valid = 0;  // no item
    tables->DigitalContactList.push_back(contact);
    contact.ID = 160000;
    contact.Valid = 1;
    tables->DigitalContactList.push_back(contact);
    auto& channel = tables->ChannelList[2];
    channel.Valid = 1;
    channel.simplex = 1;
    // A single blank is expected to arrive as an empty text, while the slash in GpsIcon stays as
    // it is.
    tables->AprsSettings.GpsTable.assign(u" ");
    SetFixedText(tables->AprsSettings.GpsIcon, "/");
    const auto t = TreeOf(*tables);

    const auto roaming = Children(t, Top(t, "Wander_CHs"));
    ASSERT_EQ(roaming.size(), 2U);
    EXPECT_EQ(ValueOf(t, roaming[0]), "0");
    EXPECT_EQ(ValueOf(t, roaming[1]), "5");
    EXPECT_EQ(Names(t, Children(t, roaming[1])),
              (std::vector<std::string>{"Valid", "RX_Freq", "TX_Freq", "CC", "Slot", "WCName"}));
    EXPECT_EQ(ChildValue(t, roaming[1], "TX_Freq"), "430.5");
    EXPECT_EQ(ChildValue(t, roaming[1], "WCName"), "Roam 5");

    const auto contacts = Children(t, Top(t, "RX_Contacts"));
    ASSERT_EQ(contacts.size(), 2U);
    EXPECT_EQ(t.Name(contacts[0]), "RX_Contact");
    EXPECT_EQ(ValueOf(t, contacts[0]), "0");
    // The node's value is the contact's ID less one: 1 gives 0 and 160000 gives 159999.
    EXPECT_EQ(ValueOf(t, contacts[1]), "159999");
    EXPECT_EQ(Names(t, Children(t, contacts[0])),
              (std::vector<std::string>{"ID", "Valid", "Call_Type", "Name", "City", "Code", "Ring", "CallSign", "Prov",
                                        "Country", "Remarks", "MyFriend"}));
    EXPECT_EQ(ChildValue(t, contacts[0], "MyFriend"), "1");
    EXPECT_EQ(ChildValue(t, contacts[0], "Code"), "2620001");

    const auto channels = Children(t, Top(t, "Channel"));
    ASSERT_EQ(channels.size(), 1U);
    const auto fields = Names(t, Children(t, channels[0]));
    EXPECT_EQ(fields.back(), "simplex");
    EXPECT_EQ(fields.size(), 42U);

    EXPECT_EQ(ChildValue(t, Top(t, "APRS"), "GpsTable"), "");
    EXPECT_EQ(ChildValue(t, Top(t, "APRS"), "GpsIcon"), "/");
}

TEST(LPQT7ToStandard, KeysAndBandsHaveTheK215AXTexts) {
    EXPECT_EQ(Get_LP_QT7_Key_Name(0), "PF1_S");
    EXPECT_EQ(Get_LP_QT7_Key_Name(9), "P2_L");
    // Codes 0 to 9 have names; the first one past them gives an empty text.
    EXPECT_EQ(Get_LP_QT7_Key_Name(10), "");
    EXPECT_EQ(Get_LP_QT7_Band_Text(0), "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
    // Texts must match to the character: this one has no blanks around its dashes, the one for
    // code 0 has.
    EXPECT_EQ(Get_LP_QT7_Band_Text(8), "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}");
}

}  // namespace
}  // namespace k230r
