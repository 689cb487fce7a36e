/*
 * Checks the default data that the Init functions write into a configuration. RunConstructors
 * calls them on the work data set; the Defaults fixture does this once, and its tests only read
 * the shared result through d(). A separate test changes some fields and runs the functions again
 * to show which values survive. The last one checks the mapping between a channel's DMR mode and
 * its simplex and TDMA pair.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/init_data.h"
#include "support/configuration_suite.h"

namespace k230r {
namespace {

void RunConstructors(Configuration& cfg) {
    auto& d = cfg.work;
    InitRadioIdData(d);
    InitZoneData(d);
    InitAddressBookData(d);
    InitContactData(d);
    InitSmsData(d);
    InitFmData(d);
    InitEmgCode1Data(d);
    InitEmgCodeData(d);
    InitArc4Data(d);
    InitAutoRepFreqData(d);
    InitGpsZoneData(d);
    InitFiveToneData(d);
    InitDtmfData(d);
    InitTwoToneData(d);
    InitAlarmData(d);
    InitOneKeyData(d);
    InitRxGroupData(d);
    InitScanListData(d);
    // Takes the whole configuration and not just the data set, because the scan edges among its
    // defaults come from the band limits. A caller that relies on them has to set the limits
    // first.
    InitOptionalData(cfg);
}

// Counts the records whose Valid is above 0, so a negative value counts as unused, just like 0. It
// works on any table with begin() and end() whose records have a Valid field.
template <class Table>
int UsedCount(const Table& table) {
    return static_cast<int>(std::count_if(table.begin(), table.end(), [](const auto& r) { return r.Valid > 0; }));
}

// One configuration for the suite: a data set is large.
class Defaults : public ConfigurationSuite {
protected:
    // A static function hides the base version instead of overriding it, so the base one has to be
    // called by name, and before cfg_ is used.
    static void SetUpTestSuite() {
        ConfigurationSuite::SetUpTestSuite();
        // Set before RunConstructors, since OptionalSettings expects these limits back in
        // VfoScanFreq.
        cfg_->RxFreqLow = {400.0, 136.0, Configuration::kUnsetLimit};
        cfg_->RxFreqHigh = {480.0, 174.0, Configuration::kUnsetLimit};
        RunConstructors(*cfg_);
    }
    // Read-only, because the tests share one data set and a write in one would change what the
    // others see.
    static const DataSet& d() { return cfg_->work; }
};

TEST_F(Defaults, Contacts) {
    const auto& first = d().TalkGroupList[0];
    EXPECT_EQ(UsedCount(d().TalkGroupList), 1);
    EXPECT_EQ(first.Call_Type, 1);
    EXPECT_EQ(first.Code, 1);
    EXPECT_EQ(first.ID, 1);
    EXPECT_EQ(FixedTextUtf8(first.Name), "Contact 1");
    EXPECT_EQ(FixedTextUtf8(first.City), "Unknown");
    EXPECT_EQ(UsedCount(d().DigitalContactList), 0);
    // Unused records are numbered too: index 199999 carries 200000 as both ID and Code.
    EXPECT_EQ(d().DigitalContactList[199999].ID, 200000);
    EXPECT_EQ(d().DigitalContactList[199999].Code, 200000);
    EXPECT_EQ(TrimFixedString(d().DigitalContactList[5].Remarks), u"");
}

TEST_F(Defaults, ListsAreNumberedAndEmpty) {
    // Counts cannot be negative, so a sum of 0 proves that each of the six lists has no used
    // record.
    EXPECT_EQ(UsedCount(d().RadioIDList) + UsedCount(d().ZoneList) + UsedCount(d().ScanLists) +
                  UsedCount(d().AddressBookList) + UsedCount(d().RxGroupLists) + UsedCount(d().PrefabSmsList),
              0);
    for (int i = 0; i < kZones; ++i) {
        const auto& z = d().ZoneList[i];
        // ASSERT ends the test at the first bad record, where EXPECT would report a failure for
        // each one in the table.
        ASSERT_EQ(z.ID, i + 1);
        // Unused member places hold -1, the same value that the duplicate clean-up writes into
        // freed places.
        ASSERT_TRUE(std::all_of(z.CH_Index.begin(), z.CH_Index.end(), [](Integer m) { return m == -1; }));
        ASSERT_EQ(z.CurWorkCH, 0);
        ASSERT_EQ(z.CurWorkCH_Sub, 1);
        ASSERT_EQ(TrimFixedString(z.ZoneName), u"");
    }
    for (const auto& a : d().AddressBookList) {
        ASSERT_EQ(TrimFixedString(a.CallID), u"");
        ASSERT_EQ(TrimFixedString(a.CBName), u"");
    }
    const auto& scan = d().ScanLists[249];
    EXPECT_EQ(scan.ID, 250);
    EXPECT_EQ(scan.CH_Index[49], -1);
    // Compared as a whole, so the values here have to follow the field order of ScanSettingsData.
    EXPECT_EQ(scan.ScanSet, (ScanSettingsData{0, 0, 0, 0, 0, 20, 30, 31, 31}));
    EXPECT_EQ(d().RxGroupLists[7].ContactID[63], -1);
    // SlotIndex equals the record's index, unlike the zone and scan list IDs, which are one
    // higher.
    EXPECT_EQ(d().PrefabSmsList[42].SlotIndex, 42);
    for (int i = 0; i < kTwoToneDecodes; ++i) EXPECT_EQ(d().TwoToneDecodeList[i].ID, i) << "numbered from 0";
}

TEST_F(Defaults, FmKeysAndCodes) {
    EXPECT_EQ(UsedCount(d().FMChannelList), 2);
    EXPECT_EQ(d().FMChannelList[0].RxFre, 88.0);
    // Scan is the difference between the two records: both hold 88.0, but it is 1 at index 0 and 0
    // at index 100.
    EXPECT_EQ(d().FMChannelList[0].Scan, 1);
    EXPECT_EQ(d().FMChannelList[100].RxFre, 88.0);
    EXPECT_EQ(d().FMChannelList[100].Scan, 0);
    for (const auto& code : d().EncryptionCodeList) EXPECT_EQ(code, (EncryptionCodeData{0xFFFF, 0xFFFF}));
    EXPECT_EQ(FixedTextUtf8(d().AesKeyList[254].Key), "0");
    // The default key text is one character long while KeyLen is 0, so KeyLen cannot be taken as
    // the length of the text.
    EXPECT_EQ(d().AesKeyList[254].KeyLen, 0);
    EXPECT_EQ(FixedTextUtf8(d().Arc4KeyList[0].Key), "0");
    for (const auto& gps : d().GpsZoneList) EXPECT_EQ(gps.TargetZone, 255);
}

TEST_F(Defaults, SignallingAlarmAndOneTouch) {
    const auto& f = d().RadioSettings.FiveTone;
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(f.Info[i].ID, i + 1);
        ASSERT_EQ(f.Info[i].ToneLong, 70);
    }
    EXPECT_EQ(f.DefineTS[0], 24000);
    EXPECT_EQ(f.DefineTS[15], 9300);
    EXPECT_EQ(FixedTextUtf8(d().RadioSettings.Dtmf.ID), "000");
    EXPECT_EQ(d().RadioSettings.Dtmf.InterCode, 14);
    EXPECT_EQ(d().RadioSettings.TwoTone.Decode_FirstTone, 321.7);
    // These IDs count from 1, so entry 23 has 24, whereas the records of TwoToneDecodeList count
    // from 0.
    EXPECT_EQ(d().RadioSettings.TwoTone.Inf[23].ID, 24);
    EXPECT_EQ(d().RadioSettings.Alarm.DigiChan, 1);
    EXPECT_EQ(d().RadioSettings.Alarm.AnaChan, 0);
    const auto& keys = d().RadioSettings.OneKey.OneKeys;
    // MenuType does not simply follow the index: entry 12 holds 13, but entry 13 holds 1.
    EXPECT_EQ(keys[12].MenuType, 13);
    EXPECT_EQ(keys[13].MenuType, 1);
    EXPECT_EQ(keys[0].Spare_Int1, -1);
    EXPECT_EQ(d().RadioSettings.OneKey.S_Content[31].ID, 32);
}

TEST_F(Defaults, OptionalSettings) {
    const auto& o = d().RadioSettings.Optional;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(o.KeyFunction[i], i);
    EXPECT_EQ(FixedTextUtf8(o.Start_Char), "WELCOME");
    EXPECT_EQ(FixedTextUtf8(o.Start_Char2), "ORVANTE");
    // Low and high of band part 0 come first, then those of part 1. AutoRepFreq below has the 136
    // to 174 pair first. Whole numbers of this size are exact in a Single, so comparing with == is
    // sound.
    EXPECT_EQ(o.VfoScanFreq, (std::array<Single, 4>{400.0f, 480.0f, 136.0f, 174.0f}));
    EXPECT_EQ(d().OptionalSettingsEx.AutoRepFreq, (std::array<Double, 4>{136.0, 174.0, 400.0, 480.0}));
    EXPECT_EQ(o.Step, 1);
    EXPECT_EQ(o.BhtMicGain, 3);
    EXPECT_EQ(d().OptionalSettingsEx.SteTime, 25);
    EXPECT_EQ(d().OptionalSettingsEx.EncryptionType, 1);
    // Entries 15 to 19 alternate between 3000 and 0, and the entries with frequency 0 still have a
    // Time of 100.
    const Long tone4[5] = {3000, 0, 3000, 0, 3000};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(d().AlertToneList[15 + s].Freq, tone4[s]);
        EXPECT_EQ(d().AlertToneList[15 + s].Time, 100);
    }
    EXPECT_EQ(d().AlertToneList[0].Freq, 1000);
    EXPECT_EQ(TrimFixedString(d().GpsTemplateText), u"");
}

TEST_F(Defaults, AprsAndRoaming) {
    const auto& a = d().AprsSettings;
    EXPECT_EQ(FixedTextUtf8(a.GateAdd), "WIDE1-1,WIDE2-1");
    EXPECT_EQ(FixedTextUtf8(a.DestAdd), "APZQ40");
    EXPECT_EQ(a.DigiUpNum, 1);
    EXPECT_EQ(a.DigiUpId, 1);
    for (const auto& filter : a.RxFilter) {
        EXPECT_EQ(TrimFixedString(filter.CallSign), u"");
        // An AX.25 SSID runs from 0 to 15, so 16 is not a real one.
        EXPECT_EQ(filter.Ssid, 16);
    }
    for (auto channel : a.DigiUpChan) EXPECT_EQ(channel, 0);
    EXPECT_EQ(UsedCount(d().RoamingChannelList), 1);
    EXPECT_EQ(d().RoamingChannelList[0].RX_Freq, 440.0);
    // 439.9 has no exact binary form, so a difference in the last few bits is allowed; 440.0 is
    // exact and can be compared directly.
    EXPECT_DOUBLE_EQ(d().RoamingChannelList[0].TX_Freq, 439.9);
    EXPECT_EQ(FixedTextUtf8(d().RoamingChannelList[0].WCName), "Roam Channel 1");
    EXPECT_EQ(UsedCount(d().RoamingZoneList), 1);
    EXPECT_EQ(d().RoamingZoneList[0].RomaCH_Count, 1);
    EXPECT_EQ(d().RoamingZoneList[0].RomaCH_Index[0], 0);
    EXPECT_EQ(d().RoamingZoneList[63].ID, 64);
}

TEST(DefaultsKept, SecondRunKeepsTheKeptFields) {
    // Has a configuration of its own, because the changes below would spoil the one that the
    // Defaults tests share.
    auto cfg = std::make_unique<Configuration>();
    RunConstructors(*cfg);
    auto& d = cfg->work;
    d.OptionalSettingsEx.WorkModeEx = 7;
    d.OptionalSettingsEx.GpsMode = 3;
    d.OptionalSettingsEx.AutoRepFreqB[0] = 123.0;
    d.RadioSettings.Optional.Reserve6 = 1;
    d.RadioSettings.Optional.Beep = 1;  // not kept
    d.AprsSettings.AprsHiddenFlag = 1;
    d.AprsSettings.Altitude = 1200;
    d.TalkerAliasSettings.SctTalkAliasForm = 2;
    d.RadioSettings.FiveTone.UncodeCheckBits = 5;
    d.RadioSettings.FiveTone.Info[3].ToneShow.assign(u"KEEP");
    d.ZoneList[0].ZoneHide = 1;
    // Runs over the same object, so d still refers to live data. Beep going back to 0 proves that
    // the second run does write, and that the other fields were spared rather than never reached.
    RunConstructors(*cfg);
    EXPECT_EQ(d.OptionalSettingsEx.WorkModeEx, 7);
    EXPECT_EQ(d.OptionalSettingsEx.GpsMode, 3);
    EXPECT_EQ(d.OptionalSettingsEx.AutoRepFreqB[0], 123.0);
    EXPECT_EQ(d.RadioSettings.Optional.Reserve6, 1);
    EXPECT_EQ(d.RadioSettings.Optional.Beep, 0);
    EXPECT_EQ(d.AprsSettings.AprsHiddenFlag, 1);
    EXPECT_EQ(d.AprsSettings.Altitude, 1200);
    EXPECT_EQ(d.TalkerAliasSettings.SctTalkAliasForm, 2);
    EXPECT_EQ(d.RadioSettings.FiveTone.UncodeCheckBits, 5);
    // The text is eight characters wide, so the four of KEEP read back with four spaces behind
    // them.
    EXPECT_EQ(d.RadioSettings.FiveTone.Info[3].ToneShow.view(), u"KEEP    ");
    EXPECT_EQ(d.ZoneList[0].ZoneHide, 1);
}

TEST(DmrMode, BothWays) {
    struct Case {
        int mode;
        Byte simplex;
        Integer tdma;
    };
    // Simplex is 0 only for mode 1, and TDMA 1 and 2 stand for modes 2 and 3.
    const Case cases[] = {{0, 1, 0}, {1, 0, 0}, {2, 1, 1}, {3, 1, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(DmrModeToPair(c.mode), (DmrModePair{c.simplex, c.tdma})) << c.mode;
        EXPECT_EQ(DmrModeFromPair(c.simplex, c.tdma), c.mode) << c.mode;
        ChannelData channel{};
        // All three fields have to be written together. With DmrMode set to 3 but the pair left at
        // 1 and 0, DmrModeFromPair would still answer 0.
        SetChannelDmrMode(channel, c.mode);
        EXPECT_EQ(channel.DmrMode, c.mode);
        EXPECT_EQ(channel.simplex, c.simplex);
        EXPECT_EQ(channel.TDMA, c.tdma);
    }
    // The pair decides on reading: TDMA 1 or 2 whatever simplex says.
    EXPECT_EQ(DmrModeFromPair(0, 1), 2);
    EXPECT_EQ(DmrModeFromPair(0, 2), 3);
}

}  // namespace
}  // namespace k230r
