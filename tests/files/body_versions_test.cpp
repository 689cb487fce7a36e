// Each version boundary of the body: a data set written as a file of the version on either side
// reads back with the value where the version holds it, and with the default (or the staging
// value) where it does not.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "body_fixture.h"

namespace k230r {
namespace {

using testing::BodyCodec;
using testing::CopyOf;
using testing::NewDataSet;

// Values that differ from every default, at each place a boundary moves.
DataSetPtr Rich() {
    auto d = CopyOf(NewDataSet());
    auto& o = d->RadioSettings.Optional;
    // The 7 differs from what the reader fills in for an absent byte, which is 5 for MeasurePeriod
    // and 0 for the others checked below.
    for (auto* b : {&o.BlueToothOn, &o.MicInBlueTooth, &o.SpkInBlueTooth, &o.WtRecordNote, &o.MeasurePeriod,
                    &o.BhtMicGain, &o.BhtSpkGain, &o.ChanNumDisKind, &o.MenuDisWorkContact, &o.WanderPerod,
                    &o.LockFlags, &o.WanderEffectWait, &o.DisplayFlags}) {
        *b = 7;
    }
    auto& f = d->RadioSettings.FiveTone;
    // The two texts differ so that the result tells which one was read: version 1238 gives "654"
    // for UncodeTones and version 1239 gives "1234567".
    SetFixedText(f.Spare_Text6, u"654");
    SetFixedText(f.UncodeTones, u"1234567");
    f.UncodeCheckBits = 3;
    f.Encode_Check2 = 4;

    auto& ch = d->ChannelList[0];
    // Channel 0 takes part in three boundaries: link_measure arrives with 1237, simplex with 1238
    // and the stored DmrMode with 1272. DmrMode is set against the pair so that a derived mode, 2,
    // can be told from a stored one, 3.
    ch.link_measure = 1;
    ch.simplex = 1;
    ch.TDMA = 1;
    ch.DmrMode = 3;  // the pair says 2

    d->RadioIDList[0].Valid = 1;
    // All 26 letters are different, so the cut to 16 in version 1254 must end exactly at P.
    SetFixedText(d->RadioIDList[0].Name, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    d->ZoneList[0].Valid = 1;
    d->ZoneList[0].ZoneHide = 1;

    auto& friendly = d->DigitalContactList[10];
    friendly.Valid = 1;
    friendly.Call_Type = 0;
    friendly.MyFriend = 1;

    auto& roam = d->RoamingChannelList[0];
    roam.Valid = 1;
    roam.RX_Freq = 430;
    roam.TX_Freq = 431;
    // Colour code 5 and slot 1 differ from the 16 and 2 that version 1233 gives, where neither is
    // in the file.
    roam.CC = 5;
    roam.Slot = 1;
    SetFixedText(roam.WCName, u"Roam");
    d->RoamingZoneList[0].Valid = 1;
    d->AprsSettings.AprsTxPower = 9;

    auto& a = d->AprsSettings;
    a.DigiUpNum = 7;
    a.DigiUpId = 7;
    // The elements run from 1 to 8, so a reader that takes one element, or takes them in the wrong
    // order, gives a different array.
    for (int i = 0; i < 8; ++i) a.DigiAprsSlot[i] = static_cast<Byte>(i + 1);
    a.AprsHiddenFlag = 5;
    a.AnaTxFreqChoice = 6;

    auto& x = d->OptionalSettingsEx;
    x.AutoRepFreq = {1, 2, 3, 4};
    x.StartCurChan1 = x.StartCurChan2 = 9;

    d->TalkerAliasSettings.SctTxTalkAliasEn = 1;
    SetFixedText(d->TalkerAliasSettings.ExTxTalkAliasName, u"TA");

    // The key has 64 characters, twice what a file of version 1270 holds; that version must give
    // back the first 32.
    SetFixedText(d->AesKeyList[0].Key, u"0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
    d->AesKeyList[0].KeyID = 1;
    // Zone 5 lies inside the 16 zones of version 1291 and zone 20 outside them, so the pair shows
    // the step from 16 to 32 zones.
    d->GpsZoneList[5].Radius = 55;
    d->GpsZoneList[20].Radius = 77;
    d->AlertToneList[20].Freq = 999;
    d->Arc4KeyList[0].KeyID = 3;
    SetFixedText(d->Arc4KeyList[0].Key, u"ABCDE");
    return d;
}

// The written bytes are kept beside the data read from them, because versions 1252 and 1253 differ
// in the layout of the body and not just in the values.
struct Read {
    DataSetPtr data;
    std::vector<Byte> body;
};

struct Case {
    int version;
    const char* what;
    std::function<void(const Read&)> check;
};

// The trimmed text can be compared with a plain literal, whatever the size of the fixed field,
// which differs from field to field.
std::u16string Text(const auto& field) {
    return TrimFixedString(field);
}

TEST(BodyVersions, EachBoundaryGivesTheValueOrItsDefault) {
    // Versions go upwards, and a boundary is usually covered by two rows: the last version without
    // a value and the first one with it. A new version needs a row on either side, with a value in
    // Rich that differs from the default.
    const std::vector<Case> cases = {
        {1231, "O91 to O103 absent, O95 5",
         [](const Read& r) {
             const auto& o = r.data->RadioSettings.Optional;
             EXPECT_EQ(o.WtRecordNote, 0);
             EXPECT_EQ(o.MeasurePeriod, 5);
             EXPECT_EQ(o.BhtMicGain, 0);
             EXPECT_EQ(o.DisplayFlags, 0);
         }},
        {1232, "O91 to O94 there; no roaming channel, no APRS bytes",
         [](const Read& r) {
             EXPECT_EQ(r.data->RadioSettings.Optional.WtRecordNote, 7);
             // MeasurePeriod is still absent here although the bytes before it are present, so it
             // keeps its default of 5 up to version 1235.
             EXPECT_EQ(r.data->RadioSettings.Optional.MeasurePeriod, 5);
             EXPECT_EQ(r.data->RoamingChannelList[0].Valid, 0);
             EXPECT_EQ(r.data->AprsSettings.AprsTxPower, 0);
         }},
        {1233, "roaming channels with colour code 16, slot 2, no name",
         [](const Read& r) {
             const auto& roam = r.data->RoamingChannelList[0];
             EXPECT_EQ(roam.Valid, 1);
             EXPECT_EQ(roam.TX_Freq, 431);
             EXPECT_EQ(roam.CC, 16);
             EXPECT_EQ(roam.Slot, 2);
             EXPECT_EQ(Text(roam.WCName), u"");
             EXPECT_EQ(r.data->AprsSettings.AprsTxPower, 9);
         }},
        {1234, "colour code and slot",
         [](const Read& r) {
             EXPECT_EQ(r.data->RoamingChannelList[0].CC, 5);
             EXPECT_EQ(r.data->RoamingChannelList[0].Slot, 1);
             EXPECT_EQ(Text(r.data->RoamingChannelList[0].WCName), u"");
         }},
        {1235, "O95; no friends",
         [](const Read& r) {
             EXPECT_EQ(r.data->RadioSettings.Optional.MeasurePeriod, 7);
             EXPECT_EQ(r.data->RadioSettings.Optional.BhtMicGain, 0);
             // The contact itself is in the file and must be read; just its friend flag is
             // missing, since the friend list starts with version 1236.
             EXPECT_EQ(r.data->DigitalContactList[10].Valid, 1);
             EXPECT_EQ(r.data->DigitalContactList[10].MyFriend, 0);
         }},
        {1236, "friends, roaming names, O96 to O100; no first channel byte",
         [](const Read& r) {
             EXPECT_EQ(r.data->DigitalContactList[10].MyFriend, 1);
             EXPECT_EQ(Text(r.data->RoamingChannelList[0].WCName), u"Roam");
             EXPECT_EQ(r.data->RadioSettings.Optional.BhtMicGain, 7);
             EXPECT_EQ(r.data->RadioSettings.Optional.LockFlags, 0);
             EXPECT_EQ(r.data->ChannelList[0].link_measure, 0);
         }},
        {1237, "first channel byte, O101 and O102; no simplex",
         [](const Read& r) {
             EXPECT_EQ(r.data->ChannelList[0].link_measure, 1);
             EXPECT_EQ(r.data->ChannelList[0].simplex, 0);
             EXPECT_EQ(r.data->RadioSettings.Optional.LockFlags, 7);
             EXPECT_EQ(r.data->RadioSettings.Optional.DisplayFlags, 0);
         }},
        {1238, "5T18 from the six-character text; O103",
         [](const Read& r) {
             EXPECT_EQ(Text(r.data->RadioSettings.FiveTone.UncodeTones), u"654");
             EXPECT_EQ(r.data->RadioSettings.Optional.DisplayFlags, 7);
             EXPECT_EQ(r.data->ChannelList[0].simplex, 1);
         }},
        {1239, "5T18 itself; APRS rows 1 to 4 absent",
         [](const Read& r) {
             EXPECT_EQ(Text(r.data->RadioSettings.FiveTone.UncodeTones), u"1234567");
             // The missing rows give 1 here, not 0, and not the 7 set in Rich.
             EXPECT_EQ(r.data->AprsSettings.DigiUpNum, 1);
             EXPECT_EQ(r.data->AprsSettings.DigiUpId, 1);
         }},
        {1240, "APRS rows 1 to 4; the extended ranges from the file's band",
         [](const Read& r) {
             EXPECT_EQ(r.data->AprsSettings.DigiUpNum, 7);
             EXPECT_EQ(r.data->AprsSettings.DigiUpId, 7);
             EXPECT_EQ(r.data->OptionalSettingsEx.AutoRepFreq, (std::array<Double, 4>{400, 480, 400, 480}));
         }},
        {1241, "the extended ranges",
         [](const Read& r) { EXPECT_EQ(r.data->OptionalSettingsEx.AutoRepFreq, (std::array<Double, 4>{1, 2, 3, 4})); }},
        {1244, "extended Bytes 7 and 8 default to 250",
         [](const Read& r) {
             EXPECT_EQ(r.data->OptionalSettingsEx.StartCurChan1, 250);
             EXPECT_EQ(r.data->OptionalSettingsEx.StartCurChan2, 250);
             EXPECT_EQ(r.data->AprsSettings.DigiAprsSlot, (std::array<Byte, 8>{}));
         }},
        {1245, "one element of APRS field 36",
         [](const Read& r) {
             // One element is in the file, and the other seven must be 0, not left over from an
             // earlier read.
             EXPECT_EQ(r.data->OptionalSettingsEx.StartCurChan1, 9);
             EXPECT_EQ(r.data->AprsSettings.DigiAprsSlot, (std::array<Byte, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
         }},
        {1246, "all of APRS field 36",
         [](const Read& r) {
             EXPECT_EQ(r.data->AprsSettings.DigiAprsSlot, (std::array<Byte, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
         }},
        {1247, "no roaming zones",
         [](const Read& r) { EXPECT_EQ(r.data->RoamingZoneList[0].Valid, 0); }},
        {1248, "roaming zones", [](const Read& r) { EXPECT_EQ(r.data->RoamingZoneList[0].Valid, 1); }},
        {1252, "no talk-group byte: the 5-tone section at offset 14, talk groups packed",
         [](const Read& r) {
             // Without the talk-group byte the 5-tone section starts right at offset 14, and its
             // first byte is UncodeAck. From version 1253 on, that offset holds the byte telling
             // how the talk groups are written.
             EXPECT_EQ(r.body[14], r.data->RadioSettings.FiveTone.UncodeAck);
             EXPECT_EQ(Text(r.data->TalkGroupList[0].Name), u"Contact 1");
             EXPECT_EQ(r.data->TalkGroupList[0].MyFriend, 0);
         }},
        {1253, "the talk-group byte; no talker alias",
         [](const Read& r) {
             // The 0 stands for talk groups written field by field, as the loop below asks for
             // with false. The name must come out the same as from the packed form of version
             // 1252.
             EXPECT_EQ(r.body[14], 0);
             EXPECT_EQ(Text(r.data->TalkGroupList[0].Name), u"Contact 1");
             EXPECT_EQ(r.data->TalkerAliasSettings.SctTxTalkAliasEn, 0);
             EXPECT_EQ(r.data->TalkerAliasSettings.ExTxTalkAliasName.units[0], u'\0');
         }},
        {1254, "talker alias; radio ID names of 16",
         [](const Read& r) {
             EXPECT_EQ(Text(r.data->TalkerAliasSettings.ExTxTalkAliasName), u"TA");
             EXPECT_EQ(Text(r.data->RadioIDList[0].Name), u"ABCDEFGHIJKLMNOP");
         }},
        {1255, "radio ID names of 26",
         [](const Read& r) { EXPECT_EQ(Text(r.data->RadioIDList[0].Name), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"); }},
        {1260, "no AES keys", [](const Read& r) { EXPECT_EQ(r.data->AesKeyList[0].KeyID, 0); }},
        {1270, "AES keys of 32; the DMR mode follows the pair",
         [](const Read& r) {
             EXPECT_EQ(Text(r.data->AesKeyList[0].Key), u"0123456789ABCDEF0123456789ABCDEF");
             // The key ID is read correctly although the key is shorter, so the reader has skipped
             // the right number of bytes.
             EXPECT_EQ(r.data->AesKeyList[0].KeyID, 1);
             EXPECT_EQ(r.data->ChannelList[0].DmrMode, 2);
         }},
        {1271, "AES keys of 64; the DMR mode still follows the pair",
         [](const Read& r) {
             EXPECT_EQ(Text(r.data->AesKeyList[0].Key).size(), 64u);
             EXPECT_EQ(r.data->ChannelList[0].DmrMode, 2);
         }},
        {1272, "the DMR mode itself", [](const Read& r) { EXPECT_EQ(r.data->ChannelList[0].DmrMode, 3); }},
        {1282, "neither 5T19 nor 5T21",
         [](const Read& r) {
             EXPECT_EQ(r.data->RadioSettings.FiveTone.UncodeCheckBits, 0);
             EXPECT_EQ(r.data->RadioSettings.FiveTone.Encode_Check2, 0);
         }},
        {1283, "5T19 only",
         [](const Read& r) {
             // 5T19 arrives one version after the row above, while 5T21 is still missing and is
             // first checked as present at version 1294.
             EXPECT_EQ(r.data->RadioSettings.FiveTone.UncodeCheckBits, 3);
             EXPECT_EQ(r.data->RadioSettings.FiveTone.Encode_Check2, 0);
         }},
        {1284, "APRS field 39 read and set to 0", [](const Read& r) { EXPECT_EQ(r.data->AprsSettings.AprsHiddenFlag, 0); }},
        {1285, "APRS field 39", [](const Read& r) { EXPECT_EQ(r.data->AprsSettings.AprsHiddenFlag, 5); }},
        {1290, "no GPS zones, no hide flags",
         [](const Read& r) {
             EXPECT_EQ(r.data->GpsZoneList[5].Radius, 0);
             // The staging set holds 4343 here, so the 0 shows that a file without GPS zones
             // resets the table and does not leave it alone.
             EXPECT_EQ(r.data->GpsZoneList[20].Radius, 0);
             EXPECT_EQ(r.data->GpsZoneList[20].TargetZone, 255);
             EXPECT_EQ(r.data->ZoneList[0].ZoneHide, 0);
         }},
        {1291, "16 GPS zones, hide flags",
         [](const Read& r) {
             EXPECT_EQ(r.data->GpsZoneList[5].Radius, 55);
             // A file with 16 zones says nothing about zone 20, which keeps the staging value
             // 4343. That differs from version 1290, where the same zone is reset.
             EXPECT_EQ(r.data->GpsZoneList[20].Radius, 4343);
             EXPECT_EQ(r.data->ZoneList[0].ZoneHide, 1);
         }},
        {1294, "32 GPS zones, 5T21; alert tones 4 and 5 absent",
         [](const Read& r) {
             EXPECT_EQ(r.data->GpsZoneList[20].Radius, 77);
             EXPECT_EQ(r.data->RadioSettings.FiveTone.Encode_Check2, 4);
             // Entry 20 lies in a part this version does not hold, so the staging value 4242 stays
             // and not the 999 from Rich.
             EXPECT_EQ(r.data->AlertToneList[20].Freq, 4242);
         }},
        {1295, "alert tones 4 and 5; no APRS field 61",
         [](const Read& r) {
             EXPECT_EQ(r.data->AlertToneList[20].Freq, 999);
             EXPECT_EQ(r.data->AprsSettings.AnaTxFreqChoice, 0);
         }},
        {1296, "APRS field 61; no ARC4 keys",
         [](const Read& r) {
             EXPECT_EQ(r.data->AprsSettings.AnaTxFreqChoice, 6);
             EXPECT_EQ(r.data->Arc4KeyList[0].KeyID, 0);
             EXPECT_EQ(Text(r.data->Arc4KeyList[0].Key), u"");
         }},
        {1297, "ARC4 keys",
         [](const Read& r) {
             EXPECT_EQ(r.data->Arc4KeyList[0].KeyID, 3);
             EXPECT_EQ(Text(r.data->Arc4KeyList[0].Key), u"ABCDE");
         }},
    };

    // Both sets are built once and stay unchanged during the loop: one is the source of every
    // file, the other the state before every read.
    const auto rich = Rich();
    auto start = CopyOf(NewDataSet());
    // The value must differ both from the 999 in Rich and from the default, or a kept value could
    // not be told from one that was read or reset.
    start->AlertToneList[20].Freq = 4242;  // what an older file must leave alone
    start->GpsZoneList[20].Radius = 4343;
    BodyCodec codec;
    // The data set is allocated once and overwritten from start before each read, so no case sees
    // values left by the version before it.
    Read read{CopyOf(*start), {}};
    for (const auto& c : cases) {
        SCOPED_TRACE("V" + std::to_string(c.version) + ": " + c.what);
        // The same version is given to the writer and the reader. A mismatch would shift the
        // sections against each other, and the checks would compare unrelated bytes.
        const auto written = codec.Write(*rich, false, c.version);
        ASSERT_TRUE(written.ok());
        read.body = written.body;
        *read.data = *start;
        // A failed write or read ends the whole test, while the checks use EXPECT, so one wrong
        // value does not hide the versions after it.
        ASSERT_TRUE(codec.Read(read.body, c.version, *read.data));
        c.check(read);
    }
    // One codec is used for all versions, so this covers every write and read above: values an
    // older file lacks are filled in without a message.
    EXPECT_TRUE(codec.notifier.shown().empty());
}

}  // namespace
}  // namespace k230r
