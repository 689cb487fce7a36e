// The WN600 tables as the model-neutral tree: the fixed groups of the settings sections, the option
// section with its key names and flag bytes taken apart, the band texts, and a channel's response
// nodes before and after the version that added the second.
#include <gtest/gtest.h>

#include <clocale>

#include "siblings/k410ax/band_keys.h"
#include "siblings/support/tree_walk.h"
#include "siblings/support/wn600_model.h"
#include "siblings/wn600/to_standard.h"
#include "siblings/wn600/wn600.h"

namespace k230r {
namespace {

using namespace testing;

// Converts WN600 tables into a StandardTree and checks the names, order, counts and values of the
// nodes that come out. The tests start from reset tables with a few fields set, or from rich
// generated content, and pass them through TreeOf. A tree shows the tables as they were at the
// conversion, so a test that edits them afterwards converts again. Many siblings share a name,
// which is why the checks often go by position or by count.
StandardTree TreeOf(const WN600Tables& tables) {
    StandardTree t;
    WN600_Data_TO_Standard(tables, t);
    return t;
}

// Looks at the direct children only, so a node of the same name deeper down doesn't count; 0 when
// none matches.
long CountNamed(const StandardTree& t, Long parent, std::string_view name) {
    long n = 0;
    for (Long c : Children(t, parent)) n += t.Name(c) == name ? 1 : 0;
    return n;
}

TEST(WN600ToStandard, EmptyTablesGiveTheTwentySevenTopNodesAndTheFixedGroupsWhole) {
    const auto t = TreeOf(*ResetWN600());
    // The whole vector is compared, so a missing, extra or moved top node fails here, not only a
    // renamed one.
    EXPECT_EQ(Names(t, TopNodes(t)),
              (std::vector<std::string>{"Model", "Band", "Version", "5Tone", "DTMF", "2Tone", "Option", "Alert",
                                        "OneKey", "Channel", "Person", "Zones", "Scans", "CBs", "Contacts",
                                        "RX_Contacts", "PreSMSs", "FMDadas", "GCall_List", "EMG_Codes",
                                        "AutoRepFreqs", "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText",
                                        "Wander_CHs", "RomaZones", "APRS"}));
    // These lists make nodes for used entries only. After a reset none is used, yet the list's own
    // top node must still be there.
    for (const char* list : {"Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "RX_Contacts", "PreSMSs",
                             "FMDadas", "GCall_List", "Tone2_Decodes", "Wander_CHs", "RomaZones"}) {
        EXPECT_TRUE(Children(t, Top(t, list)).empty()) << list;
    }
    // From here on come groups of fixed size, which are written in full even when the tables are
    // empty.
    EXPECT_EQ(CountNamed(t, Top(t, "EMG_Codes"), "EMG_Code"), 32);
    const auto offsets = Children(t, Top(t, "AutoRepFreqs"));
    ASSERT_EQ(offsets.size(), 250u);
    // Offsets are named by their index from 0, so the last of 250 is 249.
    EXPECT_EQ(t.Name(offsets[249]), "249");
    EXPECT_EQ(ValueOf(t, offsets[249]), "0");
    const Long fiveTone = Top(t, "5Tone");
    EXPECT_EQ(CountNamed(t, fiveTone, "InfoCode"), 16);
    EXPECT_EQ(CountNamed(t, fiveTone, "Info"), 100);
    EXPECT_EQ(t.Name(Children(t, fiveTone)[15]), "UncodeTones2");
    EXPECT_EQ(Names(t, Children(t, Child(t, fiveTone, "DefineTS"))), std::vector<std::string>(16, "Code"));
    EXPECT_EQ(CountNamed(t, Top(t, "DTMF"), "EncInfo"), 16);
    EXPECT_EQ(CountNamed(t, Top(t, "2Tone"), "Inf"), 24);
    const Long oneKey = Top(t, "OneKey");
    EXPECT_EQ(CountNamed(t, oneKey, "Q_Call"), 4);
    EXPECT_EQ(CountNamed(t, oneKey, "S_Content"), 32);
    EXPECT_EQ(CountNamed(t, oneKey, "OneKeys"), 24);
    // Matches 24 groups numbered from 0: the last child holds 23.
    EXPECT_EQ(ValueOf(t, Children(t, oneKey).back()), "23");
    const auto alert = Names(t, Children(t, Top(t, "Alert")));
    EXPECT_EQ(alert.size(), 22u);
    EXPECT_EQ(std::vector<std::string>(alert.end() - 2, alert.end()), (std::vector<std::string>{"CallCode", "CallType"}));
    EXPECT_EQ(Children(t, Top(t, "Opt_ToneTip")).size(), 15u);
    EXPECT_TRUE(Children(t, Top(t, "GpsExampleText")).empty());
    const auto aprs = Names(t, Children(t, Top(t, "APRS")));
    EXPECT_EQ(aprs.size(), 51u);
    EXPECT_EQ(aprs[17], "LongtiKind");
    EXPECT_EQ(aprs.back(), "DigiAprsSlot7");
}

TEST(WN600ToStandard, OptionHasItsKeysAfterMicLevelAndItsFlagBytesTakenApart) {
    auto tables = ResetWN600();
    auto& o = tables->RadioSettings.Optional;
    // Each key gets its own index as its value, so two keys written in swapped places would show
    // up in the loop below.
    for (std::size_t k = 0; k < o.PfKeys.size(); ++k) o.PfKeys[k] = static_cast<Byte>(k);
    o.OptFlags1 = 0x81;
    // 0xF3 is 1111 0011: the high four bits give KeyVoiceSet 15, the two lowest give the ones of
    // TxLastCallDis and SmsFormat, and bits 2 and 3 are clear.
    o.OptFlags2 = 0xF3;
    o.VfoScanFreq = {136.0F, 145.5F, 0, 0};
    SetFixedText(tables->TalkerAliasSettings.ExTxTalkAliasName, "");
    tables->TalkerAliasSettings.ExTxTalkAliasName.assign(u"ABC");
    const auto t = TreeOf(*tables);
    const Long option = Top(t, "Option");
    const auto names = Names(t, Children(t, option));
    ASSERT_EQ(names.size(), 147u);
    EXPECT_EQ(names[12], "MicLevel");
    EXPECT_EQ(names[33], "RMV1");
    // The 20 keys fill places 13 to 32, between MicLevel at 12 and RMV1 at 33. Each is checked by
    // place and again by name.
    for (Long k = 0; k < 20; ++k) {
        EXPECT_EQ(names[static_cast<std::size_t>(13 + k)], Get_WN600_Key_Name(k));
        EXPECT_EQ(ChildValue(t, option, Get_WN600_Key_Name(k)), std::to_string(k));
    }
    const std::vector<std::pair<const char*, const char*>> values = {
        {"ForcedLock", "1"}, {"CallSignRedDis", "0"}, {"WorkCharDisColour", "0"}, {"WorkBackPic", "1"},
        {"TxLastCallDis", "1"}, {"SmsFormat", "1"}, {"KeyVoiceSet", "15"}, {"VfoScanFreq0", "136"},
        {"VfoScanFreq1", "145.5"},
    };
    for (const auto& [name, value] : values) EXPECT_EQ(ChildValue(t, option, name), value) << name;
    EXPECT_EQ(names[names.size() - 6], "bkpic");
    // The text keeps its trailing spaces in the tree: 3 letters and 24 spaces, 27 characters.
    EXPECT_EQ(ChildValue(t, option, "ExTxTalkAliasName"), "ABC" + std::string(24, ' '));
    // Bits 2 and 3 of the second byte make no node.
    o.OptFlags2 = 0xFF;
    // 0xFF differs from the earlier 0xF3 in bits 2 and 3 alone, so the new tree must equal the old
    // one; an empty difference means equal.
    EXPECT_EQ(TreeDifference(t, TreeOf(*tables)), "");
}

TEST(WN600ToStandard, ListsCarryTheirUsedEntriesAtTheirPlacesAndTheDatabaseBySlot) {
    auto tables = ResetWN600();
    tables->ZoneList[0].Valid = 1;
    tables->ZoneList[0].CHs = 3;
    tables->ZoneList[0].CH_Index[2] = 17;
    // Zone 1 stays unused between two used ones, which tells an entry's table index from its
    // position among the nodes: the second node must hold 2, not 1.
    tables->ZoneList[2].Valid = 1;
    auto& c = tables->DigitalContactList.emplace_back();
    // The entry sits at index 0 of the list but has ID 199999, so the expected 199998 can only
    // come from the ID less one, not from the list position.
    c.ID = 199999;
    c.Valid = 1;
    c.Code = 5;
    tables->RoamingZoneList[63].Valid = 1;
    tables->RoamingZoneList[63].RomaCH_Count = 1;
    const auto t = TreeOf(*tables);
    const auto zones = Children(t, Top(t, "Zones"));
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(ValueOf(t, zones[1]), "2");
    EXPECT_EQ(Names(t, Children(t, zones[0])),
              (std::vector<std::string>{"ID", "Valid", "CHs", "CurWorkCH", "CurWorkCH_Sub", "ZoneName"}));
    const auto members = Children(t, Child(t, zones[0], "CHs"));
    // CHs = 3 decides how many members are written, and the third one carries the 17 set in
    // CH_Index[2].
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(ValueOf(t, members[2]), "17");
    const auto database = Children(t, Top(t, "RX_Contacts"));
    ASSERT_EQ(database.size(), 1u);
    EXPECT_EQ(ValueOf(t, database[0]), "199998");
    EXPECT_EQ(ChildValue(t, database[0], "Code"), "5");
    EXPECT_EQ(Children(t, database[0]).size(), 12u);
    const auto roaming = Children(t, Top(t, "RomaZones"));
    ASSERT_EQ(roaming.size(), 1u);
    EXPECT_EQ(ValueOf(t, roaming[0]), "63");
    EXPECT_EQ(Children(t, Child(t, roaming[0], "RomaCH_Count")).size(), 1u);
}

TEST(WN600ToStandard, AChannelHasASecondResponseOnlyInFilesThatHoldOne) {
    auto tables = ResetWN600();
    auto& c = tables->ChannelList[4001];
    c.Valid = 1;
    c.Response = 7;
    // A second used channel, so that channel 4001 comes out as node 1 and its value has to be the
    // table index.
    tables->ChannelList[0].Valid = 1;
    // 1012 is the last version with one response, 1013 the first with two.
    for (const int version : {1012, 1013}) {
        SCOPED_TRACE(version);
        tables->FileVersion = version;
        c.ResponseEx = version > 1012 ? 9 : 0;
        const auto t = TreeOf(*tables);
        const auto items = Children(t, Top(t, "Channel"));
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(ValueOf(t, items[1]), "4001");
        const auto children = Children(t, items[1]);
        EXPECT_EQ(children.size(), version > 1012 ? 50u : 49u);
        // Both responses bear the same name, so a lookup by name couldn't tell them apart; the
        // values are read at places 48 and 49 instead.
        EXPECT_EQ(CountNamed(t, items[1], "Response"), version > 1012 ? 2 : 1);
        EXPECT_EQ(ValueOf(t, children[48]), "7");
        if (version > 1012) EXPECT_EQ(ValueOf(t, children[49]), "9");
    }
}

TEST(WN600ToStandard, TheTextsAreTheSameInAnyLocale) {
    const auto content = RichWN600(51);
    const auto tables = ExpectedWN600(content, 1028);
    std::setlocale(LC_ALL, "C");
    const auto plain = TreeOf(*tables);
    // A failed setlocale leaves the locale as it was, so skipping here still leaves "C" for later
    // tests.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    // German writes a decimal comma, so a number formatted through the locale would read 145,5
    // instead of 145.5.
    const auto german = TreeOf(*tables);
    // Put back before the checks, because the locale belongs to the whole process.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(TreeDifference(plain, german), "");
    // Keeps the comparison from passing on two nearly empty trees.
    EXPECT_GT(plain.StandardNodeCount(), 3000);
}

TEST(WN600ToStandard, BandTextsAndKeyNamesAreTheK410AXs) {
    EXPECT_EQ(Get_WN600_Band_Text(10),
              "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}");
    EXPECT_EQ(Get_WN600_Band_Text(15), "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}");
    // Codes outside 0 to 15 give an empty text, on both sides of the range.
    EXPECT_EQ(Get_WN600_Band_Text(16), "");
    EXPECT_EQ(Get_WN600_Band_Text(-1), "");
    EXPECT_EQ(Get_WN600_Key_Name(3), "PF4_S");
    EXPECT_EQ(Get_WN600_Key_Name(19), "PD_L");
    EXPECT_EQ(Get_WN600_Key_Name(20), "");
    EXPECT_EQ(Get_WN600_Key_Name(-1), "");
    // Runs one step past each end, so the out-of-range answers are compared as well.
    for (int code = -1; code <= 16; ++code) EXPECT_EQ(Get_WN600_Band_Text(code), Get_K410AX_Band_Text(code));
    auto tables = ResetWN600();
    tables->RadioSettings.Header.BandCode = 16;
    const auto t = TreeOf(*tables);
    // An unknown band code still makes the Band node, with an empty value.
    EXPECT_EQ(ValueOf(t, Top(t, "Band")), "");
}

}  // namespace
}  // namespace k230r
