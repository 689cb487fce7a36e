// Bodies built by hand, byte by byte, fix where the layouts put things: the smallest "V1299"
// body (every list empty) and the smallest "V1231" body, with marker values at the ends of the
// sections. Each must read into the right places, and the writer must give the same bytes back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "body_fixture.h"

namespace k230r {
namespace {

using testing::BodyCodec;
using testing::CopyOf;
using testing::NewDataSet;

struct Bytes {
    std::vector<Byte> data;

    Bytes& B(int value) {
        data.push_back(static_cast<Byte>(value));
        return *this;
    }
    Bytes& Le(long long value, int n) {
        for (int i = 0; i < n; ++i) data.push_back(static_cast<Byte>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& Zeros(std::size_t n) {
        data.insert(data.end(), n, 0);
        return *this;
    }
    Bytes& Text(std::string_view text) {
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Z(std::string_view text) { return Text(text).B(0); }
    Bytes& F(std::string_view text, std::size_t n) { return Text(text).Zeros(n - text.size()); }
};

// Header and settings sections of both bodies; `v1299` picks the newer shape.
void Settings(Bytes& b, bool v1299, int bandCode) {
    b.F("K230R", 8).Le(bandCode, 2).F("V101", 4);
    if (v1299) b.B(0);  // talk groups field by field
    // 5-tone
    b.B(1).B(2).B(3).B(4);
    b.Z("123");  // decode tones: from 1239 in 7 bytes at most, before in 6 (as the six-character text)
    b.B(5).B(6).B(7).B(8);
    b.B(9).B(10).B(11).B(12).B(13).B(14).B(15);
    b.B(0).B(0).B(0).B(0);  // no decode entry, no start and end code, no encode entry
    if (v1299) b.B(0x10).B(0x11);
    // DTMF
    b.B(0).Zeros(4);  // no code, four single codes without digits
    b.B(0x21).B(0x22).B(0x23).B(0x24).B(0x25).B(0x26).F("000", 3).B(0x27).B(0x28).B(0x29).B(0x2A).B(0x2B).B(0x2C);
    // 2-tone
    b.B(0x31).B(0x32).B(0x33).B(0x34).B(0x35).B(0x36).B(0);
    // Optional settings
    b.B(0x51).Zeros(54).B(0x52);  // O1 .. O16, the ten keys, O18 .. O47
    b.Z("WELCOME").Z("");
    b.Zeros(7).Zeros(4);
    b.Z("ORVANTE");
    b.Zeros(4).Zeros(3);
    b.Le(40000000, 4).Le(48000000, 4).Le(13600000, 4).Le(17400000, 4);  // VFO scan ranges
    if (v1299) {
        b.Zeros(27).B(0x53);  // O76 .. O103
    } else {
        b.Zeros(14).B(0x53);  // O76 .. O90
    }
    // Alarm
    b.Zeros(6).Le(0x0102, 2).Zeros(3).Le(3, 2).Zeros(9).B(1).Le(65536, 4);
    // One-touch: key 1 calls entry 5, no text, no quick call off its default
    b.B(1).Le(5, 2).B(0).B(0).B(0).B(0).B(0);
}

std::vector<Byte> MinimalV1299() {
    Bytes b;
    Settings(b, true, 0);
    b.Le(0, 2).B(0).B(0).B(0).B(0);  // channels, radio IDs, zones, scan lists, address book
    b.Le(0, 2);                      // talk groups, field by field
    b.Le(1, 3).B(0);                 // contact database: the spare byte alone
    b.Le(0, 2);                      // friends
    b.B(0).B(0).B(0).B(0).B(0).B(0);  // messages, FM, receive groups, codes, offsets, 2-tone decode
    b.Le(1000, 2).Le(100, 2).Zeros(96);  // alert tones 1 to 5
    b.Z("");                         // GPS template
    b.B(0x61).Le(14452000, 4).Zeros(3).Le(-1, 2).Zeros(12).Z("APRS").B(0).Z("").B(0).Z("").F("/", 1).F(">", 1).Z("");
    b.B(0).B(0).Le(0, 2);  // two APRS bytes, roaming channels
    b.Le(0, 2);            // roaming zones
    b.Zeros(23 + 1 + 8 + 1 + 1 + 4 + 1 + 32 + 8 + 1 + 32 * 7 + 32 + 36 + 1 + 4 + 9 + 1 + 1 + 32).B(0x62);  // APRS, second block
    b.B(0).Le(13600000, 4).Le(17400000, 4).Le(40000000, 4).Le(48000000, 4).Zeros(38).Zeros(16).Zeros(18).B(0x63);
    b.Zeros(4).Z("Alias");  // talker alias
    for (int i = 0; i < kAesKeys; ++i) b.F(i == 0 ? "0123" : "", 64).B(i == 0 ? 1 : 0).B(i == 0 ? 4 : 0);
    for (int i = 0; i < kGpsZones; ++i) b.B(i == 31 ? 1 : 0).B(255).Zeros(8).Le(i == 31 ? 500 : 0, 2);
    for (int i = 0; i < kArc4Keys; ++i) b.B(i == kArc4Keys - 1 ? 0x77 : 0).F(i == kArc4Keys - 1 ? "ABCDE" : "", 10);
    return b.data;
}

std::vector<Byte> MinimalV1231() {
    Bytes b;
    Settings(b, false, 32);
    b.Le(0, 2).B(0).B(0).B(0).B(0);  // channels, radio IDs, zones, scan lists, address book
    b.Le(1, 3).B(0);                 // talk groups, packed in these files
    b.Le(1, 3).B(0);                 // contact database
    b.B(0).B(0).B(0).B(0).B(0).B(0);  // messages, FM, receive groups, codes, offsets, 2-tone decode
    b.Le(1000, 2).Le(100, 2).Zeros(56);  // alert tones 1 to 3
    b.Z("");
    b.B(0x61).Le(14452000, 4).Zeros(3).Le(-1, 2).Zeros(12).Z("APRS").B(0).Z("").B(0).Z("").F("/", 1).F(">", 1).Z("");
    return b.data;
}

TEST(BodyAnchors, MinimalV1299ReadsIntoItsPlacesAndWritesBackTheSameBytes) {
    const auto body = MinimalV1299();
    ASSERT_EQ(body.size(), 20938u) << "the smallest body a V1299 file can have";
    BodyCodec codec;
    auto staging = CopyOf(NewDataSet());
    ASSERT_TRUE(codec.Read(body, 1299, *staging));
    const auto& rs = staging->RadioSettings;
    EXPECT_EQ(TrimFixedString(rs.Model), u"K230R");
    EXPECT_EQ(TrimFixedString(rs.Version), u"V101");
    EXPECT_EQ(rs.FiveTone.UncodeAck, 1);
    EXPECT_EQ(TrimFixedString(rs.FiveTone.UncodeTones), u"123");
    EXPECT_EQ(rs.FiveTone.FirstDelayAfterStop, 15);
    EXPECT_EQ(rs.FiveTone.UncodeCheckBits, 0x10);
    EXPECT_EQ(rs.FiveTone.Encode_Check2, 0x11);
    EXPECT_EQ(rs.Dtmf.InterCode, 0x21);
    EXPECT_EQ(rs.Dtmf.D_Code, 0x2C);
    EXPECT_EQ(rs.TwoTone.Tone1, 0x31);
    EXPECT_EQ(rs.TwoTone.Beep, 0x36);
    EXPECT_EQ(rs.Optional.Beep, 0x51);
    EXPECT_EQ(rs.Optional.VoxHeadset, 0x52);
    EXPECT_EQ(TrimFixedString(rs.Optional.Start_Char2), u"ORVANTE");
    EXPECT_EQ(rs.Optional.VfoScanFreq[3], 174.0f);
    EXPECT_EQ(rs.Optional.DisplayFlags, 0x53);
    EXPECT_EQ(rs.Alarm.AnaChan, 0x0102);
    EXPECT_EQ(rs.Alarm.DigiChan, 3);
    EXPECT_EQ(rs.Alarm.AlarmContact.Call_Type, 1);
    EXPECT_EQ(rs.Alarm.AlarmContact.Code, 65536);
    EXPECT_EQ(rs.OneKey.Q_Call[0].Call_ID, 5);
    EXPECT_EQ(staging->AlertToneList[0].Freq, 1000);
    EXPECT_EQ(staging->AlertToneList[0].Time, 100);
    EXPECT_EQ(staging->AprsSettings.AprsUpDate, 0x61);
    EXPECT_EQ(staging->AprsSettings.AprsTxFreq, 144.52);
    EXPECT_EQ(staging->AprsSettings.AprsDcs, -1);
    EXPECT_EQ(TrimFixedString(staging->AprsSettings.DestAdd), u"APRS");
    EXPECT_EQ(TrimFixedString(staging->AprsSettings.GpsIcon), u">");
    EXPECT_EQ(staging->AprsSettings.AnaTxFreqChoice, 0x62);
    EXPECT_EQ(staging->OptionalSettingsEx.AutoRepFreq[3], 480.0);
    EXPECT_EQ(staging->OptionalSettingsEx.TxPowAgc3, 0x63);
    EXPECT_EQ(TrimFixedString(staging->TalkerAliasSettings.ExTxTalkAliasName), u"Alias");
    EXPECT_EQ(TrimFixedString(staging->AesKeyList[0].Key), u"0123");
    EXPECT_EQ(staging->AesKeyList[0].KeyLen, 4);
    EXPECT_EQ(staging->GpsZoneList[31].Radius, 500);
    EXPECT_EQ(staging->Arc4KeyList[kArc4Keys - 1].KeyID, 0x77);
    EXPECT_EQ(TrimFixedString(staging->Arc4KeyList[kArc4Keys - 1].Key), u"ABCDE");
    EXPECT_EQ(staging->ChannelList[0].Valid, 0);
    EXPECT_TRUE(codec.notifier.shown().empty());

    const auto written = codec.Write(*staging);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.body, body);
}

TEST(BodyAnchors, MinimalV1231ReadsWithTheDefaultsOfWhatItLacks) {
    const auto body = MinimalV1231();
    BodyCodec codec;
    auto staging = CopyOf(NewDataSet());
    staging->AlertToneList[20].Freq = 4321;  // tone 5 stays as it was
    ASSERT_TRUE(codec.Read(body, 1231, *staging));
    const auto& rs = staging->RadioSettings;
    EXPECT_EQ(rs.BandCode, 32);
    EXPECT_EQ(TrimFixedString(rs.FiveTone.Spare_Text6), u"123");
    EXPECT_EQ(TrimFixedString(rs.FiveTone.UncodeTones), u"123");
    EXPECT_EQ(rs.FiveTone.UncodeCheckBits, 0);
    EXPECT_EQ(rs.FiveTone.Encode_Check2, 0);
    EXPECT_EQ(rs.Optional.CallModeDisKind, 0x53) << "O90 ends the optional settings";
    EXPECT_EQ(rs.Optional.BlueToothOn, 0);
    EXPECT_EQ(rs.Optional.MeasurePeriod, 5);
    EXPECT_EQ(rs.Optional.BhtMicGain, 0) << "3 in a new data set";
    EXPECT_EQ(rs.Optional.DisplayFlags, 0);
    EXPECT_EQ(staging->AlertToneList[0].Freq, 1000);
    EXPECT_EQ(staging->AlertToneList[20].Freq, 4321);
    EXPECT_EQ(staging->AprsSettings.DigiUpNum, 1);
    EXPECT_EQ(staging->AprsSettings.DigiUpId, 1);
    // The extended ranges come from the file's band (VHF 136 - 174 MHz, both band parts), not from
    // the staging set's.
    const std::array<Double, 4> ranges{136.0, 174.0, 136.0, 174.0};
    EXPECT_EQ(staging->OptionalSettingsEx.AutoRepFreq, ranges);
    EXPECT_EQ(staging->OptionalSettingsEx.StartCurChan1, 250);
    EXPECT_EQ(staging->TalkerAliasSettings.ExTxTalkAliasName.units[0], u'\0');
    EXPECT_EQ(staging->GpsZoneList[0].TargetZone, 255);
    EXPECT_EQ(staging->Arc4KeyList[0].KeyID, 0);
    EXPECT_TRUE(codec.notifier.shown().empty());

    const auto written = codec.Write(*staging, false, 1231);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.body, body);
}

}  // namespace
}  // namespace k230r
