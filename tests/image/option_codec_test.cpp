/*
 * Tests the encoder and decoder for the optional settings, which cover general options, power-on
 * texts, APRS settings and roaming lists. Table-driven cases set a single field and look for its
 * bytes, or plant bytes and look at the decoded field; later tests cover rules that involve
 * several fields. The encoder gives up at its first bad value and reports failure, whereas the
 * decoder replaces most bad bytes with a default and carries on. The image, DataSet and notifier
 * belong to the fixture, so loops must reset them between cases.
 */
#include "image/option_codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "image/memory_map.h"
#include "image_fixture.h"

namespace k230r::testing {
namespace {

using OptionCodec = ImageTest;

// Narrows the encoder to three arguments. SetCommDataByOption can also take a ZoneABCheck, which
// would keep it from fitting a plain three-argument function type.
void EncodeOptions(RadioImage& image, const ImageContext& ctx, DataSet& data) { SetCommDataByOption(image, ctx, data); }

// The address ranges in which the field tests look for changes. The list is a function-local
// static, so it is built once and the returned reference stays valid. The roaming tables hold 250
// channels of 32 bytes and 64 zones of 128 bytes.
const std::vector<ImageArea>& OptionAreas() {
    static const std::vector<ImageArea> areas = {
        {mem::kOptionalSettings, 240}, {mem::kPowerOnLines, 48}, {mem::kGpsTemplate, 48},
        {mem::kExtraOptions, 512},     {mem::kAprsSettings, 256}, {mem::kAprsText, 64},
        {mem::kAprsFilters, 256},      {mem::kRoamingChannelSlots, 32 * 250}, {mem::kRoamingChannelBitmap, 0x88},
        {mem::kRoamingZoneSlots, 128 * 64},
    };
    return areas;
}

// Gives one byte per character and adds no terminator, so a comparison covers the visible text
// alone.
std::vector<Byte> Ascii(std::string_view text) { return {text.begin(), text.end()}; }

// Neighbouring elements of a list do not have to be neighbours in the image. KeyFunction 4 is at
// 0x2500014 but 5 is at 0x2500041, and the alert tones continue at 0x2501446 from tone 4 on. A
// tone takes 20 bytes, five frequencies followed by five durations of 2 bytes each, which puts the
// last duration of tone 3 at 0x2500072 + 40 + 10 + 8 = 0x25000AC.
TEST_F(OptionCodec, EachFieldLandsAtItsAddressOnly) {
    using D = DataSet;
    // Many stored bytes differ from the field. References are stored one lower, so UhfAutoRep 5
    // becomes 4 and DigiUpChan 4002 becomes 0x0FA1. Tone durations are divided by 10, and
    // PrewaveTime 3 becomes 5. Scan and repeater frequencies count 10 Hz units with the low byte
    // first: 430 MHz is 43000000, or 0x029020C0. APRS frequencies and talk groups are BCD with the
    // high digits first, so 144.39 becomes 14 43 90 00. DestAdd is filled up to six characters
    // with blanks.
    const std::vector<FieldCase> cases = {
        {"Beep", [](D& d) { d.RadioSettings.Optional.Beep = 7; }, 0x2500000, {7}},
        {"KeyFunction 4", [](D& d) { d.RadioSettings.Optional.KeyFunction[4] = 9; }, 0x2500014, {9}},
        {"KeyFunction 5", [](D& d) { d.RadioSettings.Optional.KeyFunction[5] = 0x33; }, 0x2500041, {0x33}},
        {"KeyFunction 9", [](D& d) { d.RadioSettings.Optional.KeyFunction[9] = 0x34; }, 0x2500045, {0x34}},
        {"Work_Zone2", [](D& d) { d.RadioSettings.Optional.Work_Zone2 = 249; }, 0x2500020, {249}},
        {"FM_En", [](D& d) { d.RadioSettings.Optional.FM_En = 1; }, 0x2500021, {1}},
        {"DTMF Speed", [](D& d) { d.RadioSettings.Dtmf.Speed = 3; }, 0x2500023, {3}},
        {"MsgRing", [](D& d) { d.RadioSettings.Optional.MsgRing = 3; }, 0x2500029, {1}},
        {"ComVersion", [](D& d) { d.OptionalSettingsEx.ComVersion = 5; }, 0x2500034, {5}},
        {"MaxVol", [](D& d) { d.RadioSettings.Optional.MaxVol = 0x1F; }, 0x250003B, {0x1F}},
        {"LastCallDis", [](D& d) { d.RadioSettings.Optional.LastCallDis = 3; }, 0x250004D, {3}},
        {"EnSoundEffect", [](D& d) { d.RadioSettings.Optional.EnSoundEffect = 1; }, 0x2500057, {1}},
        {"VfoScanFreq 0", [](D& d) { d.RadioSettings.Optional.VfoScanFreq[0] = 430.0f; }, 0x2500058, {0xC0, 0x20, 0x90, 0x02}},
        {"VfoScanFreq 3", [](D& d) { d.RadioSettings.Optional.VfoScanFreq[3] = 136.5f; }, 0x2500064, {0x50, 0x48, 0xD0, 0x00}},
        {"UhfAutoRep", [](D& d) { d.RadioSettings.Optional.UhfAutoRep = 5; }, 0x2500068, {4}},
        {"PriZoneB", [](D& d) { d.RadioSettings.Optional.PriZoneB = 250; }, 0x2500070, {249}},
        {"MsgOacsuSet", [](D& d) { d.RadioSettings.Optional.MsgOacsuSet = 1; }, 0x2500071, {1}},
        {"alert tone 1 step 1 Hz", [](D& d) { d.AlertToneList[0].Freq = 1000; }, 0x2500072, {0xE8, 0x03}},
        {"alert tone 3 step 5 ms", [](D& d) { d.AlertToneList[14].Time = 100; }, 0x25000AC, {0x0A, 0x00}},
        {"alert tone 4 step 1 Hz", [](D& d) { d.AlertToneList[15].Freq = 3000; }, 0x2501446, {0xB8, 0x0B}},
        {"alert tone 5 step 5 ms", [](D& d) { d.AlertToneList[24].Time = 2550; }, 0x250146C, {0xFF, 0x00}},
        {"RecordDelay", [](D& d) { d.RadioSettings.Optional.RecordDelay = 2; }, 0x25000AE, {2}},
        {"BlueToothOn", [](D& d) { d.RadioSettings.Optional.BlueToothOn = 1; }, 0x25000B1, {1}},
        {"WanderPerod", [](D& d) { d.RadioSettings.Optional.WanderPerod = 6; }, 0x25000BA, {6}},
        {"KeyVoiceSet", [](D& d) { d.RadioSettings.Optional.DisplayFlags = 0xA0; }, 0x25000BB, {0x0A}},
        {"CallSignDisColour", [](D& d) { d.OptionalSettingsEx.CallSignDisColour = 4; }, 0x25000BC, {4}},
        {"DisUnitSet", [](D& d) { d.RadioSettings.Optional.LockFlags = OptionalLockBits::DisUnitSet; }, 0x25000BD, {1}},
        {"ForcedLock and Knob_Lock",
         [](D& d) { d.RadioSettings.Optional.LockFlags = OptionalLockBits::ForcedLock | OptionalLockBits::Knob_Lock; },
         0x25000BE, {0x11}},
        {"Keyboard_Lock and SideKey_Lock",
         [](D& d) { d.RadioSettings.Optional.LockFlags = OptionalLockBits::Keyboard_Lock | OptionalLockBits::SideKey_Lock; },
         0x25000BE, {0x0A}},
        {"lock bits no byte carries",
         [](D& d) {
             // These three flags exist in the DataSet but have no bit in the lock byte, which must
             // therefore stay 0.
             d.RadioSettings.Optional.LockFlags =
                 OptionalLockBits::CallSignRedDis | OptionalLockBits::WorkCharDisColour | OptionalLockBits::WorkBackPic;
         },
         0x25000BE, {0}},
        {"TxLastCallDis", [](D& d) { d.RadioSettings.Optional.DisplayFlags = OptionalDisplayBits::TxLastCallDis; }, 0x25000C2, {1}},
        {"SmsFormat is not sent", [](D& d) { d.RadioSettings.Optional.DisplayFlags = OptionalDisplayBits::SmsFormat; }, 0x25000C2, {0}},
        {"SmsFormatEx", [](D& d) { d.OptionalSettingsEx.SmsFormatEx = 1; }, 0x25000C3, {1}},
        {"AutoRepFreq 0", [](D& d) { d.OptionalSettingsEx.AutoRepFreq[0] = 136.0; }, 0x25000C4, {0x00, 0x85, 0xCF, 0x00}},
        {"StartCurChan1", [](D& d) { d.OptionalSettingsEx.StartCurChan1 = 250; }, 0x25000DA, {249}},
        {"CurRoamZone", [](D& d) { d.OptionalSettingsEx.CurRoamZone = 3; }, 0x25000DC, {3}},
        {"BtRxDelay", [](D& d) { d.OptionalSettingsEx.BtRxDelay = 2; }, 0x25000EE, {2}},
        {"SctTxTalkAliasEn", [](D& d) { d.TalkerAliasSettings.SctTxTalkAliasEn = 1; }, 0x2501400, {1}},
        {"ExTxTalkAliasName", [](D& d) { SetFixedText(d.TalkerAliasSettings.ExTxTalkAliasName, "AB"); }, 0x2501402, {0x41, 0x42}},
        {"SctTalkAliasForm", [](D& d) { d.TalkerAliasSettings.SctTalkAliasForm = 2; }, 0x250141F, {2}},
        {"WorkModeEx", [](D& d) { d.OptionalSettingsEx.WorkModeEx = 1; }, 0x2501420, {1}},
        {"UhfAutoRep1", [](D& d) { d.OptionalSettingsEx.UhfAutoRep1 = 2; }, 0x2501423, {1}},
        {"AutoRepFreqB 2", [](D& d) { d.OptionalSettingsEx.AutoRepFreqB[2] = 480.0; }, 0x250142C, {0x00, 0x6C, 0xDC, 0x02}},
        {"SteTime", [](D& d) { d.OptionalSettingsEx.SteTime = 0x55; }, 0x2501436, {0x55}},
        {"TxPowAgc2", [](D& d) { d.OptionalSettingsEx.TxPowAgc2 = 1; }, 0x2501444, {1}},
        {"PrewaveTime", [](D& d) { d.OptionalSettingsEx.PrewaveTime = 3; }, 0x250146E, {5}},
        {"TxPowAgc3", [](D& d) { d.OptionalSettingsEx.TxPowAgc3 = 1; }, 0x250146F, {1}},
        {"Start_Char", [](D& d) { SetFixedText(d.RadioSettings.Optional.Start_Char, "HELLO"); }, 0x2500600, Ascii("HELLO")},
        {"Start_Char2", [](D& d) { SetFixedText(d.RadioSettings.Optional.Start_Char2, "ORVANTE"); }, 0x2500610, Ascii("ORVANTE")},
        {"Password_Char", [](D& d) { SetFixedText(d.RadioSettings.Optional.Password_Char, "12345678"); }, 0x2500620, Ascii("12345678")},
        {"GpsTemplateText", [](D& d) { SetFixedText(d.GpsTemplateText, std::string(32, 'G')); }, 0x2501280, std::vector<Byte>(32, 'G')},
        {"AprsUpDate", [](D& d) { d.AprsSettings.AprsUpDate = 1; }, 0x2501000, {1}},
        {"AprsTxFreq", [](D& d) { d.AprsSettings.AprsTxFreq = 144.39; }, 0x2501001, {0x14, 0x43, 0x90, 0x00}},
        {"AprsDcs", [](D& d) { d.AprsSettings.AprsDcs = 0x123; }, 0x2501008, {0x23, 0x01}},
        {"LongtiKind", [](D& d) { d.AprsSettings.LongtiKind = 1; }, 0x2501015, {1}},
        {"DestAdd", [](D& d) { SetFixedText(d.AprsSettings.DestAdd, "ABC"); }, 0x2501016, {0x41, 0x42, 0x43, 0x20, 0x20, 0x20}},
        {"SourceAdd", [](D& d) { SetFixedText(d.AprsSettings.SourceAdd, "QQ0ZZZ"); }, 0x250101D, Ascii("QQ0ZZZ")},
        {"SourceId", [](D& d) { d.AprsSettings.SourceId = 9; }, 0x2501023, {9}},
        {"GpsTable", [](D& d) { SetFixedText(d.AprsSettings.GpsTable, "/"); }, 0x2501039, {'/'}},
        {"GpsIcon", [](D& d) { SetFixedText(d.AprsSettings.GpsIcon, "["); }, 0x250103A, {'['}},
        {"AprsTxPower", [](D& d) { d.AprsSettings.AprsTxPower = 3; }, 0x250103B, {3}},
        {"DigiUpNum", [](D& d) { d.AprsSettings.DigiUpNum = 1; }, 0x250103F, {0}},
        {"DigiUpChan 0 on VFO B", [](D& d) { d.AprsSettings.DigiUpChan[0] = 4002; }, 0x2501040, {0xA1, 0x0F}},
        {"DigiUpChan 7 on channel 1", [](D& d) { d.AprsSettings.DigiUpChan[7] = 1; }, 0x250104E, {0x00, 0x00}},
        {"DigiUpTalkGroup 0", [](D& d) { d.AprsSettings.DigiUpTalkGroup[0] = 9; }, 0x2501050, {0x00, 0x00, 0x00, 0x09}},
        {"DigiUpTalkGroup 7", [](D& d) { d.AprsSettings.DigiUpTalkGroup[7] = 16777215; }, 0x250106C, {0x16, 0x77, 0x72, 0x15}},
        {"DigiUpCallType 7", [](D& d) { d.AprsSettings.DigiUpCallType[7] = 2; }, 0x2501077, {2}},
        {"AprsRoamSet", [](D& d) { d.AprsSettings.AprsRoamSet = 1; }, 0x2501078, {1}},
        {"DigiAprsSlot 7", [](D& d) { d.AprsSettings.DigiAprsSlot[7] = 3; }, 0x2501080, {3}},
        {"DigiRepActivation", [](D& d) { d.AprsSettings.DigiRepActivation = 15; }, 0x2501081, {15}},
        {"AprsDisTime", [](D& d) { d.AprsSettings.AprsDisTime = 4; }, 0x2501082, {4}},
        {"Altitude", [](D& d) { d.AprsSettings.Altitude = 1000; }, 0x25010A6, {0xE8, 0x03}},
        {"RxMessage", [](D& d) { d.AprsSettings.RxMessage = 1; }, 0x25010A8, {0x10}},
        {"RxStatusReport", [](D& d) { d.AprsSettings.RxStatusReport = 1; }, 0x25010A8, {0x80}},
        {"RxOther", [](D& d) { d.AprsSettings.RxOther = 1; }, 0x25010A9, {1}},
        {"AnaAprsTx", [](D& d) { d.AprsSettings.AnaAprsTx = 1; }, 0x25010AA, {1}},
        {"AnaTxFreqChoice", [](D& d) { d.AprsSettings.AnaTxFreqChoice = 1; }, 0x25010AB, {1}},
        {"AnaTxFreq 7", [](D& d) { d.AprsSettings.AnaTxFreq[7] = 145.0; }, 0x25010C8, {0x14, 0x50, 0x00, 0x00}},
        {"RxFilter 0 RxAllow", [](D& d) { d.AprsSettings.RxFilter[0].RxAllow = 1; }, 0x2501800, {1}},
        {"RxFilter 31 CallSign", [](D& d) { SetFixedText(d.AprsSettings.RxFilter[31].CallSign, "K1A"); }, 0x25018F9, Ascii("K1A")},
        {"RxFilter 31 Ssid", [](D& d) { d.AprsSettings.RxFilter[31].Ssid = 15; }, 0x25018FF, {15}},
        {"AprsTxText", [](D& d) { SetFixedText(d.AprsSettings.AprsTxText, "APRSCN"); }, 0x2501200, Ascii("APRSCN")},
    };
    ExpectEachFieldAtItsAddress(EncodeOptions, OptionAreas(), cases);
}

TEST_F(OptionCodec, SkippedBytesAreZeroedOrLeftAlone) {
    // 0xAA differs from the zeroes the encoder writes, so the test can tell a cleared byte from
    // one that was skipped.
    for (const ImageArea& a : OptionAreas()) image->Image.Write(a.address, std::vector<Byte>(a.count, 0xAA));
    SetCommDataByOption(*image, ctx, *data);
    struct Case {
        ImageArea area;
        Byte expected;
    };
    // The areas are not written as solid blocks. After the 32 characters of the GPS template text,
    // for example, one zero is written at 0x25012A0 and the following 15 bytes keep what the image
    // held. Anyone who changes the encoder to write whole areas would overwrite such bytes.
    for (const Case& c : std::vector<Case>{{{0x250003D, 1}, 0x00},
                                           {{0x250004E, 1}, 0x00},
                                           {{0x2500054, 3}, 0x00},
                                           {{0x250006A, 4}, 0x00},
                                           {{0x25000B0, 1}, 0xAA},
                                           {{0x25000EF, 1}, 0xAA},
                                           {{0x2500628, 8}, 0xAA},
                                           {{0x25012A0, 1}, 0x00},
                                           {{0x25012A1, 15}, 0xAA},
                                           {{0x250141D, 1}, 0x00},
                                           {{0x2501445, 1}, 0xAA},
                                           {{0x2501470, 0x190}, 0xAA},
                                           {{0x25010CC, 0x34}, 0xAA},
                                           {{0x250123D, 3}, 0xAA},
                                           {{0x1040000, 32}, 0xAA}}) {  // an unused roaming channel
        EXPECT_EQ(Bytes(c.area.address, c.area.count), std::vector<Byte>(c.area.count, c.expected)) << std::hex << c.area.address;
    }
    // The bitmaps are cleared before the used entries' bits go in.
    EXPECT_EQ(Bytes(mem::kRoamingChannelBitmap, 32), std::vector<Byte>(32, 0));
    EXPECT_EQ(Bytes(mem::kRoamingZoneBitmap, 8), std::vector<Byte>(8, 0));
    // Every block is marked, the GPS zone area too.
    for (const ImageArea& a : {ImageArea{mem::kOptionalSettings, 240}, ImageArea{mem::kPowerOnLines, 48},
                               ImageArea{mem::kGpsTemplate, 48}, ImageArea{mem::kExtraOptions, 512},
                               ImageArea{mem::kGpsZoneSlots, 1024}, ImageArea{mem::kAprsSettings, 256},
                               ImageArea{mem::kAprsText, 64}, ImageArea{mem::kAprsFilters, 256},
                               ImageArea{mem::kRoamingChannelBitmap, 32}, ImageArea{mem::kRoamingZoneBitmap, 8}}) {
        // The map has one bit per 16-byte block, so the first and last byte of an area show
        // whether the marks reach both of its ends. An area is marked even where some of its bytes
        // were skipped.
        EXPECT_TRUE(image->TransferPassMap.Test(a.address / 16)) << std::hex << a.address;
        EXPECT_TRUE(image->TransferPassMap.Test((a.address + a.count - 1) / 16)) << std::hex << a.address;
    }
}

TEST_F(OptionCodec, FailuresStopTheEncoderAtOnce) {
    struct Case {
        const char* name;
        std::function<void(DataSet&)> set;
        bool doubleByteSystem;
        std::uint32_t unwritten;  // a byte a later step would have written
    };
    // The last column names a byte that a step after the failing one would fill. The values are
    // the first ones past their limits: 256 for a byte, 65536 for two bytes, and 65 members for a
    // table of 64. PrewaveTime fails at 254 because it is stored two higher, which makes 256.
    const std::vector<Case> cases = {
        {"Beep 256", [](DataSet& d) { d.RadioSettings.Optional.Beep = 256; }, false, mem::kPowerOnLines},
        {"VFO scan start below 0", [](DataSet& d) { d.RadioSettings.Optional.VfoScanFreq[2] = -1.0f; }, false, mem::kPowerOnLines},
        {"PrewaveTime 254", [](DataSet& d) { d.OptionalSettingsEx.PrewaveTime = 254; }, false, mem::kPowerOnLines},
        {"alert tone of 65536 Hz", [](DataSet& d) { d.AlertToneList[24].Freq = 65536; }, false, mem::kPowerOnLines},
        {"a two-byte character in a power-on line",
         [](DataSet& d) { SetFixedText(d.RadioSettings.Optional.Start_Char, u"A中"); }, true, mem::kGpsTemplate},
        {"a two-byte character in the callsign", [](DataSet& d) { SetFixedText(d.AprsSettings.SourceAdd, u"中"); }, true,
         mem::kRoamingChannelBitmap},
        {"Altitude 65536", [](DataSet& d) { d.AprsSettings.Altitude = 65536; }, false, mem::kRoamingChannelBitmap},
        {"65 roaming zone members", [](DataSet& d) { d.RoamingZoneList[0].RomaCH_Count = 65; }, false,
         mem::kRoamingZoneSlots + 64},
    };
    // The two-byte cases need a text codec that turns such a character into two bytes; the
    // remaining cases run with the fixture's own context.
    RadioTextCodec chinese{LocaleInputs{"804", 10, ""}};
    const ImageContext chineseCtx{notifier, chinese, ui};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad value of the previous case is still in the DataSet and would stop the encoder
        // before it reached the new one.
        ResetImageTables(*data);
        // Gives the later steps something other than zero to write. With blank fields, the
        // unwritten byte would be 0 whether or not the encoder had stopped.
        SetFixedText(data->RadioSettings.Optional.Start_Char, "X");
        SetFixedText(data->GpsTemplateText, "G");
        data->RoamingChannelList[0].Valid = 1;
        data->RoamingZoneList[0].Valid = 1;
        SetFixedText(data->RoamingZoneList[0].Name, "Z");
        // Has to come after the defaults, since one case replaces the Start_Char set above.
        c.set(*data);
        image->ClearCommImage();
        image->TransferPassMap.Clear();
        image->SetCommDataOK = -1;
        notifier.clear();
        SetCommDataByOption(*image, c.doubleByteSystem ? chineseCtx : ctx, *data);
        EXPECT_EQ(image->SetCommDataOK, 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByOptionError"});
        EXPECT_EQ(At(c.unwritten), 0);
        // This holds even for the roaming zone failure, which happens after the APRS settings have
        // been encoded. A failed run therefore leaves that block unmarked although its bytes in
        // the image may have changed.
        EXPECT_FALSE(image->TransferPassMap.Test(mem::kAprsSettings / 16));
    }
}

// Turns numbers into text so that one table can hold floats, doubles, integers and strings. Nine
// significant digits hide the rounding error of a double, so 144.39 compares as "144.39", and
// whole numbers print without a decimal point.
std::string Num(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

// Shows what the decoder makes of single planted fields, in particular at the edges of their
// ranges. An out-of-range value becomes a default instead of an error.
TEST_F(OptionCodec, DecoderRules) {
    using D = const DataSet&;
    struct Case {
        const char* rule;
        std::uint32_t address;
        std::vector<Byte> bytes;
        std::function<std::string(D)> read;
        std::string expected;
    };
    // References are stored one lower, so byte 249 reads as 250 and byte 250 is past the end and
    // reads as 0. SteTime is pulled into 1 to 100 instead of being dropped. In the second repeater
    // ranges, bit 31 is ignored and less than 100 units, which is 1 kHz, reads as 0; entries 0 and
    // 1 stop at 260 MHz, while 2 and 3 still accept 480. A DCS word with its top bit set counts as
    // not set, and 0x0123 reads as 291.
    const std::vector<Case> cases = {
        {"VFO scan start", 0x2500058, {0xC0, 0x20, 0x90, 0x02}, [](D d) { return Num(d.RadioSettings.Optional.VfoScanFreq[0]); }, "430"},
        {"VFO scan top byte above 3", 0x250005C, {0, 0, 0, 4}, [](D d) { return Num(d.RadioSettings.Optional.VfoScanFreq[1]); }, "0"},
        {"repeater range top byte above 3", 0x25000CC, {0, 0, 0, 4}, [](D d) { return Num(d.OptionalSettingsEx.AutoRepFreq[2]); }, "0"},
        {"second VHF range above 260", 0x2501424, {0x00, 0x6C, 0xDC, 0x02}, [](D d) { return Num(d.OptionalSettingsEx.AutoRepFreqB[0]); }, "0"},
        {"second VHF range at 260", 0x2501428, {0x80, 0xBA, 0x8C, 0x01}, [](D d) { return Num(d.OptionalSettingsEx.AutoRepFreqB[1]); }, "260"},
        {"second UHF range at 480", 0x250142C, {0x00, 0x6C, 0xDC, 0x02}, [](D d) { return Num(d.OptionalSettingsEx.AutoRepFreqB[2]); }, "480"},
        {"second range ignores bit 31", 0x2501430, {0x00, 0x6C, 0xDC, 0x82}, [](D d) { return Num(d.OptionalSettingsEx.AutoRepFreqB[3]); }, "480"},
        {"second UHF range above 481", 0x2501430, {0x20, 0xF6, 0xDE, 0x02}, [](D d) { return Num(d.OptionalSettingsEx.AutoRepFreqB[3]); }, "0"},
        {"second range at 1 kHz", 0x2501424, {0x64, 0, 0, 0}, [](D d) { return Num(d.OptionalSettingsEx.AutoRepFreqB[0]); }, "0.001"},
        {"second range below 1 kHz", 0x2501424, {0x63, 0, 0, 0}, [](D d) { return Num(d.OptionalSettingsEx.AutoRepFreqB[0]); }, "0"},
        {"SteTime 0", 0x2501436, {0}, [](D d) { return Num(d.OptionalSettingsEx.SteTime); }, "1"},
        {"SteTime 200", 0x2501436, {200}, [](D d) { return Num(d.OptionalSettingsEx.SteTime); }, "100"},
        {"reference byte 249", 0x2500068, {249}, [](D d) { return Num(d.RadioSettings.Optional.UhfAutoRep); }, "250"},
        {"reference byte 250", 0x2500068, {250}, [](D d) { return Num(d.RadioSettings.Optional.UhfAutoRep); }, "0"},
        {"startup channel byte 250", 0x25000DA, {250}, [](D d) { return Num(d.OptionalSettingsEx.StartCurChan1); }, "0"},
        {"PrewaveTime byte 5", 0x250146E, {5}, [](D d) { return Num(d.OptionalSettingsEx.PrewaveTime); }, "3"},
        {"PrewaveTime byte 1", 0x250146E, {1}, [](D d) { return Num(d.OptionalSettingsEx.PrewaveTime); }, "0"},
        {"MaxVol low 4 bits", 0x250003B, {0xF5}, [](D d) { return Num(d.RadioSettings.Optional.MaxVol); }, "5"},
        {"LastCallDis two bits", 0x250004D, {0xFF}, [](D d) { return Num(d.RadioSettings.Optional.LastCallDis); }, "3"},
        {"alert tone duration", 0x250007C, {0x0A, 0x00}, [](D d) { return Num(d.AlertToneList[0].Time); }, "100"},
        {"APRS frequency", 0x2501001, {0x14, 0x43, 0x90, 0x00}, [](D d) { return Num(d.AprsSettings.AprsTxFreq); }, "144.39"},
        {"APRS frequency not BCD", 0x2501001, {0xFF, 0xFF, 0xFF, 0xFF}, [](D d) { return Num(d.AprsSettings.AprsTxFreq); }, "0"},
        {"DCS not set", 0x2501008, {0x23, 0x81}, [](D d) { return Num(d.AprsSettings.AprsDcs); }, "0"},
        {"DCS", 0x2501008, {0x23, 0x01}, [](D d) { return Num(d.AprsSettings.AprsDcs); }, "291"},
        {"DigiUpNum byte 7", 0x250103F, {7}, [](D d) { return Num(d.AprsSettings.DigiUpNum); }, "8"},
        {"DigiUpNum byte 8", 0x250103F, {8}, [](D d) { return Num(d.AprsSettings.DigiUpNum); }, "0"},
        {"report channel VFO B", 0x2501040, {0xA1, 0x0F}, [](D d) { return Num(d.AprsSettings.DigiUpChan[0]); }, "4002"},
        {"report channel none", 0x2501040, {0xA2, 0x0F}, [](D d) { return Num(d.AprsSettings.DigiUpChan[0]); }, "0"},
        {"talk group not BCD", 0x2501050, {0xFF, 0xFF, 0xFF, 0xFF}, [](D d) { return Num(d.AprsSettings.DigiUpTalkGroup[0]); }, "0"},
        {"altitude", 0x25010A6, {0xE8, 0x03}, [](D d) { return Num(d.AprsSettings.Altitude); }, "1000"},
        {"callsign blank-filled", 0x2501016, {0x41, 0x42, 0x43, 0x20, 0x20, 0x20}, [](D d) { return Text(d.AprsSettings.DestAdd); }, "ABC"},
        {"symbol table", 0x2501039, {'\\'}, [](D d) { return Text(d.AprsSettings.GpsTable); }, "\\"},
        {"power-on line ends at 0xFF", 0x2500600, {0x41, 0xFF, 0x42}, [](D d) { return Text(d.RadioSettings.Optional.Start_Char); }, "A"},
        {"empty power-on line", 0x2500610, {0x00, 0x42}, [](D d) { return Text(d.RadioSettings.Optional.Start_Char2); }, ""},
        {"password", 0x2500620, {'1', '2', '3', '4', '5', '6', '7', '8'}, [](D d) { return Text(d.RadioSettings.Optional.Password_Char); }, "12345678"},
    };
    for (const Case& c : cases) {
        // The image has to be empty again before the next case, because neighbouring cases plant
        // different bytes at the same address.
        image->ClearCommImage();
        image->GetCommDataOK = -1;
        image->Image.Write(c.address, c.bytes);
        DataSet* back = Fresh();
        GetOptionFromCommData(*image, ctx, *back);
        // Checked in each round because a bad byte must not stop the read; the fields behind it
        // still have to be decoded.
        EXPECT_EQ(image->GetCommDataOK, -1) << c.rule;
        EXPECT_EQ(c.read(*back), c.expected) << c.rule;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OptionCodec, StandInsAreTraced) {
    // The log is read back from memory through LogCount and Entry, so the test does not need the
    // file to exist. The fixed "T" takes the place of a clock.
    TraceLog log(notifier, "/nonexistent/Log_Str.txt", [] { return std::string("T"); });
    log.LogEnabled = true;
    ImageContext traced{notifier, text, ui, &log};
    // PrewaveTime is stored two higher, so byte 1 would mean -1. The decoder uses 0 and records
    // the address of the byte it replaced.
    Poke(0x250146E, {1});
    GetOptionFromCommData(*image, traced, *data);
    EXPECT_EQ(data->OptionalSettingsEx.PrewaveTime, 0);
    // Exactly one entry also shows that the zero bytes in the rest of the image are not logged.
    ASSERT_EQ(log.LogCount(), 1u);
    EXPECT_NE(log.Entry(0).find("250146E"), std::string::npos);
}

TEST_F(OptionCodec, FlagBytesCarryTheirBitsOnly) {
    data->RadioSettings.Optional.LockFlags = 0xFF;
    data->RadioSettings.Optional.DisplayFlags = 0xFF;
    SetCommDataByOption(*image, ctx, *data);
    // The high half of DisplayFlags moves down to 0x0F in the first byte, and its TxLastCallDis
    // bit goes alone into the last. From LockFlags, DisUnitSet gets a byte of its own, while the
    // four locks form 0x1B, which is 0x11 for ForcedLock and Knob_Lock plus 0x0A for Keyboard_Lock
    // and SideKey_Lock.
    EXPECT_EQ(Bytes(0x25000BB, 8), (std::vector<Byte>{0x0F, 0, 0x01, 0x1B, 0, 0, 0, 0x01}));
    DataSet* back = Fresh();
    // Starting with the bits set shows that decoding also clears them. From a zeroed DataSet, a
    // decoder that could only set bits would pass.
    back->RadioSettings.Optional.LockFlags = 0xFF;
    back->RadioSettings.Optional.DisplayFlags = 0xFF;
    GetOptionFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RadioSettings.Optional.LockFlags, 0x3D);  // CallSignRedDis, WorkCharDisColour, WorkBackPic read 0
    EXPECT_EQ(back->RadioSettings.Optional.DisplayFlags, 0xF1);  // SmsFormat reads 0
}

// GateAdd and GateAdd2 are joined into one string, of which the first 21 characters go to
// 0x2501024 and up to 35 more to 0x2501083. The decoder joins both parts and cuts the string after
// 20 characters. The division between the fields therefore survives a round trip only if GateAdd
// is full or GateAdd2 is empty.
TEST_F(OptionCodec, AprsPathGoesOutWithoutAGap) {
    struct Case {
        std::string gateAdd;
        std::string gateAdd2;
        std::string first21;  // at 0x2501024
        std::string rest;      // at 0x2501083
        std::string readGateAdd;
        std::string readGateAdd2;
    };
    // These two texts fill GateAdd and GateAdd2 exactly. Together they make 56 characters, the 21
    // + 35 that the image can hold.
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    const std::string thirtySix = "abcdefghijklmnopqrstuvwxyz0123456789";
    // With "AB" and the 36-character text, the joined string has 38 characters. The image gets 21
    // and 17 of them, but reading gives 20 and 18, so two characters of GateAdd2 become 18 fewer
    // than GateAdd can take and move there. The comma case fits into GateAdd as a whole and leaves
    // GateAdd2 empty.
    const std::vector<Case> cases = {
        {twenty, "UVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTU", "VWXYZ1234", twenty, "UVWXYZ1234"},
        {twenty, "", twenty, "", twenty, ""},
        {"WIDE1-1", "", "WIDE1-1", "", "WIDE1-1", ""},
        {"WIDE1-1,", "WIDE2-1", "WIDE1-1,WIDE2-1", "", "WIDE1-1,WIDE2-1", ""},
        {"AB", thirtySix, "AB" + thirtySix.substr(0, 19), thirtySix.substr(19), "AB" + thirtySix.substr(0, 18),
         thirtySix.substr(18)},
        {twenty, thirtySix, twenty + "a", thirtySix.substr(1, 35), twenty, thirtySix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gateAdd + "|" + c.gateAdd2);
        image->ClearCommImage();
        SetFixedText(data->AprsSettings.GateAdd, c.gateAdd);
        SetFixedText(data->AprsSettings.GateAdd2, c.gateAdd2);
        SetCommDataByOption(*image, ctx, *data);
        std::vector<Byte> first = Ascii(c.first21);
        // Padding to the full size makes the comparison cover the unused tail, which has to be
        // zero.
        first.resize(21, 0);
        std::vector<Byte> rest = Ascii(c.rest);
        rest.resize(35, 0);
        EXPECT_EQ(Bytes(0x2501024, 21), first);
        EXPECT_EQ(Bytes(0x2501083, 35), rest);
        DataSet* back = Fresh();
        GetOptionFromCommData(*image, ctx, *back);
        EXPECT_EQ(Text(back->AprsSettings.GateAdd), c.readGateAdd);
        EXPECT_EQ(Text(back->AprsSettings.GateAdd2), c.readGateAdd2);
    }
}

TEST_F(OptionCodec, FixedLocationBeaconFollowsTheGpsAccessory) {
    struct Case {
        bool gps;
        Integer field;
        Byte stored;
        Byte radioByte;
        Integer read;
    };
    // Without the accessory the result is 1 in both directions, whatever the field or the radio's
    // byte says. With it, the value passes through unchanged.
    for (const Case& c : std::vector<Case>{{false, 0, 1, 0, 1}, {false, 2, 1, 2, 1}, {true, 0, 0, 0, 0}, {true, 2, 2, 2, 2}}) {
        ExtendedFlagBytes flags{};
        flags[kAccessoryGps] = c.gps ? 1 : 0;
        ImageContext withFlags{notifier, text, ui, nullptr, &flags};
        image->ClearCommImage();
        data->AprsSettings.FixPoinsion = c.field;
        SetCommDataByOption(*image, withFlags, *data);
        EXPECT_EQ(At(0x250100D), c.stored) << c.gps << " " << c.field;
        // Replaces the byte just encoded, so that the decoder's rule is tested apart from the
        // encoder's. Without the accessory the encoder writes 1, which would read as 1 even if the
        // decoder had no rule.
        Poke(0x250100D, {c.radioByte});
        DataSet* back = Fresh();
        GetOptionFromCommData(*image, withFlags, *back);
        EXPECT_EQ(back->AprsSettings.FixPoinsion, c.read) << c.gps << " " << c.radioByte;
    }
}

TEST_F(OptionCodec, RoamingChannelsNotInUseAreNotTouched) {
    RoamingChannelData& r = data->RoamingChannelList[8];
    r.Valid = 1;
    r.RX_Freq = 440.0;
    r.TX_Freq = 439.9;
    r.CC = 3;
    r.Slot = 1;
    SetFixedText(r.WCName, "Roam 9");
    Poke(mem::kRoamingChannelSlots + 32, {0xAA, 0xBB});  // channel 2, not in use
    SetCommDataByOption(*image, ctx, *data);
    // Channel index 8 is the lowest bit of the second bitmap byte.
    EXPECT_EQ(Bytes(mem::kRoamingChannelBitmap, 2), (std::vector<Byte>{0x00, 0x01}));
    const std::uint32_t slot = mem::kRoamingChannelSlots + 8 * 32;
    // The two frequencies come first, four BCD bytes each with three digits before the decimal
    // point: 440.0 is 44 00 00 00 and 439.9 is 43 99 00 00. Then follow CC, Slot and, from byte
    // 10, the name.
    EXPECT_EQ(Bytes(slot, 11), (std::vector<Byte>{0x44, 0x00, 0x00, 0x00, 0x43, 0x99, 0x00, 0x00, 3, 1, 'R'}));
    EXPECT_EQ(Bytes(mem::kRoamingChannelSlots + 32, 2), (std::vector<Byte>{0xAA, 0xBB}));
    EXPECT_TRUE(image->TransferPassMap.Test(slot / 16));

    DataSet* back = Fresh();
    // Filled in beforehand to show that an unused channel loses its Valid flag alone; the old
    // frequency and name stay in the DataSet. Code that reads the list must therefore look at
    // Valid first.
    RoamingChannelData& unused = back->RoamingChannelList[1];
    unused.Valid = 1;
    unused.RX_Freq = 145.5;
    SetFixedText(unused.WCName, "Kept");
    GetOptionFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RoamingChannelList[8], r);
    EXPECT_EQ(unused.Valid, 0);
    EXPECT_EQ(unused.RX_Freq, 145.5);
    EXPECT_EQ(Text(unused.WCName), "Kept");

    // A used channel whose frequency is not BCD keeps the frequency it had.
    Poke(slot, {0xFF});
    back->RoamingChannelList[8].RX_Freq = 123.0;
    GetOptionFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RoamingChannelList[8].RX_Freq, 123.0);
    EXPECT_EQ(back->RoamingChannelList[8].TX_Freq, 439.9);
}

TEST_F(OptionCodec, RoamingZoneMembers) {
    RoamingZoneData& z = data->RoamingZoneList[9];
    z.Valid = 1;
    z.RomaCH_Count = 3;
    z.RomaCH_Index[0] = 0;
    z.RomaCH_Index[1] = 5;
    z.RomaCH_Index[2] = 7;
    SetFixedText(z.Name, "Zone A");
    SetCommDataByOption(*image, ctx, *data);
    const std::uint32_t slot = mem::kRoamingZoneSlots + 9 * 128;
    // Unused member places hold 0xFF, because 0 is a real member, the first channel.
    std::vector<Byte> members(64, 0xFF);
    members[1] = 5;
    members[2] = 7;
    members[0] = 0;
    EXPECT_EQ(Bytes(slot, 64), members);
    // The name starts at byte 64, directly after the member table, and the rest of its 17 checked
    // bytes must be zero.
    EXPECT_EQ(Bytes(slot + 64, 17), (std::vector<Byte>{'Z', 'o', 'n', 'e', ' ', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(At(mem::kRoamingZoneBitmap + 1), 0x02);

    DataSet* back = Fresh();
    // Planted behind the three members to see whether the decoder clears old entries. It does not,
    // so RomaCH_Index is meaningful only up to RomaCH_Count.
    back->RoamingZoneList[9].RomaCH_Index[3] = 42;
    GetOptionFromCommData(*image, ctx, *back);
    const RoamingZoneData& read = back->RoamingZoneList[9];
    // The ID is the position plus one. The check on zone 0 below shows that an unused zone has it
    // too.
    EXPECT_EQ(read.ID, 10);
    EXPECT_EQ(read.Valid, 1);
    EXPECT_EQ(read.RomaCH_Count, 3);
    EXPECT_EQ(read.RomaCH_Index[2], 7);
    EXPECT_EQ(read.RomaCH_Index[3], 42);  // past the count: kept
    EXPECT_EQ(Text(read.Name), "Zone A");
    EXPECT_EQ(back->RoamingZoneList[0].ID, 1);

    // 0xFA is 250, one past the last channel index. It ends the list at place 1, so the valid 7
    // behind it is no longer counted.
    Poke(slot + 1, {0xFA});  // ends the members early
    GetOptionFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RoamingZoneList[9].RomaCH_Count, 1);
    // 0xF9 is 249, the last channel index, so no place ends the list. The count has to stop at 64,
    // because the next byte already belongs to the name.
    image->Image.Write(slot, std::vector<Byte>(64, 0xF9));  // 64 members, none ending the list
    GetOptionFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RoamingZoneList[9].RomaCH_Count, 64);
}

TEST_F(OptionCodec, CheckedWorkZonesReachTheImageOnly) {
    data->RadioSettings.Optional.Work_Zone1 = 1;
    data->RadioSettings.Optional.Work_Zone2 = 2;
    SetCommDataByOption(*image, ctx, *data);
    EXPECT_EQ(Bytes(0x250001F, 2), (std::vector<Byte>{1, 2}));

    // The zones in this object take the place of the DataSet's own for a single encoding. The
    // caller's settings must come out unchanged, which the last two checks confirm.
    ZoneABCheck check;
    check.Work_Zone1 = 4;
    check.Work_Zone2 = 7;
    SetCommDataByOption(*image, ctx, *data, &check);
    EXPECT_EQ(Bytes(0x250001F, 2), (std::vector<Byte>{4, 7}));
    EXPECT_EQ(data->RadioSettings.Optional.Work_Zone1, 1);
    EXPECT_EQ(data->RadioSettings.Optional.Work_Zone2, 2);
}

TEST_F(OptionCodec, AnEarlierFailedReadLeavesTheSettingsAlone) {
    Poke(mem::kOptionalSettings, {9});
    // A flag of 0 from an earlier step makes the decoder leave before it reads anything. The 9
    // planted at the address of Beep would otherwise show up in the field. Code that reads several
    // images in a row must set the flag back to -1 first.
    image->GetCommDataOK = 0;
    GetOptionFromCommData(*image, ctx, *data);
    EXPECT_EQ(data->RadioSettings.Optional.Beep, 0);
}

}  // namespace
}  // namespace k230r::testing
