// The K230AXV2 data set as the model-neutral tree: its fixed shape, the option bytes taken apart,
// the channels and members, and numbers written the same in every locale.
#include <gtest/gtest.h>

#include <clocale>

#include "siblings/support/k230axv2_world.h"
#include "siblings/support/tree_walk.h"

namespace k230r {
namespace {

using namespace testing;

// Converts a set straight to a tree without writing or reading a body, so these tests see the
// conversion alone. The tables are local, and the caller's set stays untouched.
StandardTree TreeOf(const DataSet& d) {
    K230AXV2Tables t;
    *t.data = d;
    // A read would set this end itself. The data is assigned by hand here, so the end is put
    // behind the last slot to have the whole contact table considered.
    t.databaseUnusedFrom = kDigitalContacts;
    StandardTree tree;
    K230AXV2_Data_TO_Standard(t, tree);
    return tree;
}

TEST(K230AXV2ToStandard, AnEmptySetGivesTheTwentySevenTopNodesAndTheFixedGroupsWhole) {
    auto d = EmptyK230AXV2();
    // A code that has no band text: the Band node must still be there, with an empty value. The
    // next test uses code 15, which has one.
    d->RadioSettings.BandCode = 16;
    const auto t = TreeOf(*d);
    EXPECT_EQ(Names(t, TopNodes(t)),
              (std::vector<std::string>{"Model", "Band", "Version", "5Tone", "DTMF", "2Tone", "Option", "Alert",
                                        "OneKey", "Channel", "Person", "Zones", "Scans", "CBs", "Contacts",
                                        "RX_Contacts", "PreSMSs", "FMDadas", "GCall_List", "EMG_Codes",
                                        "AutoRepFreqs", "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText",
                                        "Wander_CHs", "RomaZones", "APRS"}));
    EXPECT_EQ(ValueOf(t, Top(t, "Model")), "K230AXV2");
    EXPECT_EQ(ValueOf(t, Top(t, "Band")), "");
    // These groups hold a node per used entry, so in an empty set the group node stays and has no
    // children. The groups checked below keep their full size even when nothing is set.
    for (const char* list : {"Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "RX_Contacts", "PreSMSs",
                             "FMDadas", "GCall_List", "Tone2_Decodes", "Wander_CHs", "RomaZones"}) {
        EXPECT_TRUE(Children(t, Top(t, list)).empty()) << list;
    }
    EXPECT_EQ(Children(t, Top(t, "EMG_Codes")).size(), 32U);
    EXPECT_EQ(Children(t, Top(t, "AutoRepFreqs")).size(), 250U);
    EXPECT_EQ(ValueOf(t, Children(t, Top(t, "AutoRepFreqs"))[249]), "0");
    EXPECT_EQ(Names(t, Children(t, Top(t, "Opt_ToneTip"))),
              (std::vector<std::string>{"S", "S", "S", "S", "S", "E", "E", "E", "E", "E", "O", "O", "O", "O", "O"}));

    const auto option = Names(t, Children(t, Top(t, "Option")));
    // The full count, with the four AutoRepFreq nodes present. The next test leaves one of them
    // unset and expects 153.
    ASSERT_EQ(option.size(), 154U);
    // Checks the order in the middle of the group, positions 16 to 25. Together with the last
    // eight names and the count, this catches an option that was added, dropped or moved.
    EXPECT_EQ(std::vector<std::string>(option.begin() + 16, option.begin() + 26),
              (std::vector<std::string>{"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S", "PF1_L", "PF2_L", "PF3_L", "P1_L",
                                        "P2_L"}));
    EXPECT_EQ(std::vector<std::string>(option.end() - 8, option.end()),
              (std::vector<std::string>{"FixTimeMute", "ComVersion", "bkpic", "SctTxTalkAliasEn", "SctTxTalkAliasKind",
                                        "SctRxTalkAliasDis", "SctTalkAliasForm", "ExTxTalkAliasName"}));
    EXPECT_EQ(Children(t, Top(t, "Alert")).size(), 22U);
    EXPECT_EQ(Children(t, Top(t, "APRS")).size(), 52U);
    EXPECT_EQ(Children(t, Top(t, "5Tone")).size(), 16U + 16U + 2U + 100U + 1U);
}

TEST(K230AXV2ToStandard, ItemsCarryTheirFieldsInOrder) {
    auto d = EmptyK230AXV2();
    d->RadioSettings.BandCode = 15;
    // Channel 0 is marked used further down, so this one must come out as the second node: nodes
    // follow slot order, not the order in which the test fills them.
    auto& ch = d->ChannelList[kVfoB];
    ch.Valid = 1;
    ch.RX_Fre = 438.125;
    ch.Dec_DCS = -1;
    // Above 65535 on purpose: cut to 16 bits, it would come out as 4464.
    ch.Call_ID_Index = 70000;
    SetFixedText(ch.Name, u"VFO B");
    // Seven different values, 1 to 7, for the last seven fields of the channel node. Some nodes
    // have other names than their fields, such as DmrMode under set_tdma_item_en, so a swapped
    // pair would show up in the values.
    ch.CurRoamZone = 1;
    ch.Response = 2;
    ch.roam_forbid = 3;
    ch.DmrMode = 4;
    ch.EncryptionCode = 5;
    ch.MultiKey = 6;
    ch.RandomKey = 7;
    d->ChannelList[0].Valid = 1;
    auto& zone = d->ZoneList[3];
    zone.Valid = 1;
    zone.CHs = 3;
    zone.CH_Index = {{4, 5, 6}};
    auto& scan = d->ScanLists[1];
    scan.Valid = 1;
    scan.CHs = 2;
    // 0x81 sets the lowest and the highest bit and leaves those between clear, so both set and
    // clear options can be checked. In 0xF3 the upper four bits are all set, which gives
    // KeyVoiceSet its 15.
    d->RadioSettings.Optional.LockFlags = 0x81;
    d->RadioSettings.Optional.DisplayFlags = 0xF3;
    // The fourth entry holds the unset mark and must give no node at all, not a node with a number
    // in it.
    d->OptionalSettingsEx.AutoRepFreq = {136, 174, 430, Configuration::kUnsetLimit};
    d->TalkerAliasSettings.ExTxTalkAliasName.assign(u"ABC");
    // Has no exact binary form, so the text must come out as 321.7 and not with a tail of further
    // digits.
    d->RadioSettings.TwoTone.Decode_FirstTone = 321.7;

    const auto t = TreeOf(*d);
    EXPECT_EQ(ValueOf(t, Top(t, "Band")), "UHF{420 - 450 MHz} VHF{144 - 148 MHz}");
    const auto channels = Children(t, Top(t, "Channel"));
    ASSERT_EQ(channels.size(), 2U);
    EXPECT_EQ(ValueOf(t, channels[1]), "4001");
    const auto fields = Children(t, channels[1]);
    ASSERT_EQ(fields.size(), 54U);
    EXPECT_EQ(Names(t, {fields.end() - 7, fields.end()}),
              (std::vector<std::string>{"CurRoamZone", "Response", "roam_forbid", "set_tdma_item_en", "NormalEmgCode",
                                        "mul_emg", "random_emg"}));
    // 54 fields less 7 puts the first of them at index 47, which holds CurRoamZone with value 1.
    // Index 53 holds random_emg with value 7.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(ValueOf(t, fields[47 + i]), std::to_string(i + 1));
    EXPECT_EQ(ChildValue(t, channels[1], "RX_Fre"), "438.125");
    EXPECT_EQ(ChildValue(t, channels[1], "Dec_DCS"), "-1");
    EXPECT_EQ(ChildValue(t, channels[1], "Call_ID"), "70000");
    EXPECT_EQ(ChildValue(t, channels[1], "Name"), "VFO B");

    // The zone sits in slot 3 but is the first child, because unused zones leave no gap in the
    // tree.
    const Long zoneItem = Children(t, Top(t, "Zones"))[0];
    EXPECT_EQ(Names(t, Children(t, zoneItem)),
              (std::vector<std::string>{"ID", "Valid", "CHs", "CurWorkCH", "CurWorkCH_Sub", "ZoneName"}));
    EXPECT_EQ(Children(t, Child(t, zoneItem, "CHs")).size(), 3U);
    const Long scanItem = Children(t, Top(t, "Scans"))[0];
    // A scan member takes two nodes, so the two channels give four children.
    EXPECT_EQ(Names(t, Children(t, Child(t, scanItem, "CHs"))),
              (std::vector<std::string>{"CH_Index", "Zone_Index", "CH_Index", "Zone_Index"}));

    const Long option = Top(t, "Option");
    EXPECT_EQ(ChildValue(t, option, "ForcedLock"), "1");
    EXPECT_EQ(ChildValue(t, option, "SideKey_Lock"), "0");
    EXPECT_EQ(ChildValue(t, option, "WorkBackPic"), "1");
    EXPECT_EQ(ChildValue(t, option, "TxLastCallDis"), "1");
    EXPECT_EQ(ChildValue(t, option, "SmsFormat"), "1");
    EXPECT_EQ(ChildValue(t, option, "KeyVoiceSet"), "15");
    EXPECT_EQ(ChildValue(t, option, "AutoRepFreq2"), "430");
    EXPECT_EQ(Child(t, option, "AutoRepFreq3"), -1);  // unset: no node
    EXPECT_EQ(Children(t, option).size(), 153U);
    const std::string alias = ChildValue(t, option, "ExTxTalkAliasName");
    // The three letters set above come out filled up to the fixed length of 27.
    EXPECT_EQ(alias.size(), 27U);
    EXPECT_EQ(alias.substr(0, 3), "ABC");
    EXPECT_EQ(ChildValue(t, Top(t, "2Tone"), "Decode_FirstTone"), "321.7");
}

TEST(K230AXV2ToStandard, NumbersAreWrittenTheSameInEveryLocale) {
    const auto d = RichK230AXV2(5);
    const auto plain = TreeOf(*d);
    // German writes a decimal comma, which would turn 438.125 into 438,125 if a number were
    // formatted through the locale. When the locale is not installed, setlocale returns null and
    // changes nothing, so the test can skip without restoring it.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    const auto german = TreeOf(*d);
    // The locale belongs to the whole process, so it is put back before the checks and before
    // other tests run.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(TreeDifference(plain, german), "");
    // Two empty trees would also be equal. The node count shows that the comparison covered a
    // filled one.
    EXPECT_GT(plain.StandardNodeCount(), 10000);
}

}  // namespace
}  // namespace k230r
