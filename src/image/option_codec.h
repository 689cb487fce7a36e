// The radio-wide settings in the radio image: the optional settings with the alert tones, the
// power-on lines and password, the GPS template text, the talker alias and further options, the
// APRS settings, and the roaming channels and zones. One encoder and one decoder carry them all.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/configuration.h"
#include "image/memory_map.h"
#include "image/radio_id_zone_book_codec.h"
#include "image/radio_image.h"
#include "image/slot_codec.h"

namespace k230r {

// Decoder rules of the stored frequency ranges: the VFO scan and auto-repeater ranges read 0
// when their top byte is above 3; the second auto-repeater range drops bit 31 and reads 0
// outside 0.001..260 MHz (VHF) or 0.001..481 MHz (UHF).
inline constexpr Freq32Read kTopByteUpTo3{3};
inline constexpr Freq32Read kRepeaterRangeVhf{0xFF, 0x7FFFFFFFu, 0.001, 260.0};
inline constexpr Freq32Read kRepeaterRangeUhf{0xFF, 0x7FFFFFFFu, 0.001, 481.0};

// Alert tones `first` .. `first + count - 1` (0-based) of the 25-step table, 20 bytes a tone:
// the five frequencies in Hz, then the five durations in units of 10 ms, little-endian words.
template <class V, class Tones>
void AlertTonesLayout(V& v, std::uint32_t offset, Tones& tones, int first, int count) {
    for (int t = first; t < first + count; ++t) {
        const std::uint32_t at = offset + mem::kAlertToneSize * static_cast<std::uint32_t>(t - first);
        for (int s = 0; s < kAlertToneSteps; ++s) v.u16(at + 2 * static_cast<std::uint32_t>(s), tones[static_cast<std::size_t>(t * kAlertToneSteps + s)].Freq);
        for (int s = 0; s < kAlertToneSteps; ++s) {
            v.u16Scaled(at + 10 + 2 * static_cast<std::uint32_t>(s), tones[static_cast<std::size_t>(t * kAlertToneSteps + s)].Time, 0.1);
        }
    }
}

// The optional-settings block at 0x2500000. Also carries the DTMF transmit time (`Speed`) and
// alert tones 1 to 3. Byte 0x25000B0 is neither written nor read; 0x3D, 0x4E, 0x54..0x56 and
// 0x6A..0x6D are written as 0x00. Only the bits of LockFlags and DisplayFlags that a byte
// carries come back: the others read 0.
template <class V, class O, class X, class Speed, class Tones>
void OptionalSettingsLayout(V& v, O& o, X& x, Speed& dtmfSpeed, Tones& tones) {
    v.u8(0x00, o.Beep);
    v.u8(0x01, o.DSP);
    v.u8(0x02, o.KeyLock);
    v.u8(0x03, o.AutoPowerOff);
    v.u8(0x04, o.TOT);
    v.u8(0x05, o.Language);
    v.u8(0x06, o.StartDspSet);
    v.u8(0x07, o.Password);
    v.u8(0x08, o.Step);
    v.u8(0x09, o.SQL1);
    v.u8(0x0A, o.SQL2);
    v.u8(0x0B, o.PowerSave);
    v.u8(0x0C, o.VOX);
    v.u8(0x0D, o.VOX_Delay);
    v.u8(0x0E, o.ScanType);
    v.u8(0x0F, o.MicLevel);
    for (std::uint32_t k = 0; k < 5; ++k) v.u8(0x10 + k, o.KeyFunction[k]);  // short presses
    v.u8(0x15, o.RMV1);
    v.u8(0x16, o.RMV2);
    v.u8(0x17, o.STE_Type);
    v.u8(0x18, o.STE_Freq);
    v.u8(0x19, o.GroupTalkHold);
    v.u8(0x1A, o.PersonTalkHold);
    v.u8(0x1B, o.PreWave);
    v.u8(0x1C, o.Preamble);
    v.u8(0x1D, o.Work_FMCH);
    v.u8(0x1E, o.FM_VFO);
    v.u8(0x1F, o.Work_Zone1);
    v.u8(0x20, o.Work_Zone2);
    v.u8(0x21, o.FM_En);
    v.u8(0x22, o.Record_En);
    v.u8(0x23, dtmfSpeed);
    v.u8(0x24, o.FailAlarm);
    v.u8(0x25, o.MonType);
    v.u8(0x26, o.Lightness);
    v.u8(0x27, o.AutoBKLightTime);
    v.u8(0x28, o.Gps);
    v.u8AndMask(0x29, o.MsgRing, 0x01);
    v.u8(0x2A, o.FreqDis);
    v.u8(0x2B, o.FmMon);
    v.u8(0x2C, o.MainState);
    v.u8(0x2D, o.SubMode);
    v.u8(0x2E, o.TBST);
    v.u8AndMask(0x2F, o.CallRing, 0x01);
    v.u8(0x30, o.TmZone);
    v.u8(0x31, o.TalkTips);
    v.u8(0x32, o.OverVoice);
    v.u8(0x33, o.VoxHeadset);
    v.u8(0x34, x.ComVersion);
    v.u8(0x35, o.Voice_Note);
    v.u8(0x36, o.SqOnVoice);
    v.u8(0x37, o.IdleWait);
    v.u8(0x38, o.MissCallFilter);
    v.u8Masked(0x39, o.Boot_Sound, 0x01);
    v.u8Masked(0x3A, o.TalkOverPoint, 0x01);
    v.u8Masked(0x3B, o.MaxVol, 0x0F);
    v.u8Masked(0x3C, o.DigiStunKillEn, 0x01);
    v.pad(0x3D, 1, 0x00);
    v.u8Masked(0x3E, o.RemoteMoniEn, 0x01);
    v.u8Masked(0x3F, o.GpsReplyEn, 0x01);
    v.u8Masked(0x40, o.ContactOutSetEn, 0x01);
    for (std::uint32_t k = 5; k < 10; ++k) v.u8(0x41 + k - 5, o.KeyFunction[k]);  // long presses
    v.u8(0x46, o.PfLongTime);
    v.u8(0x47, o.VolNoteEn);
    v.u8(0x48, o.AutoRepeater);
    v.u8(0x49, o.DigiMoni);
    v.u8Masked(0x4A, o.DigiMoniCc, 0x01);
    v.u8Masked(0x4B, o.DigiMoniId, 0x01);
    v.u8Masked(0x4C, o.DigiMoniSlot, 0x01);
    v.u8Masked(0x4D, o.LastCallDis, 0x03);
    v.pad(0x4E, 1, 0x00);
    v.u8(0x4F, o.ManDownWait);
    v.u8(0x50, o.AnaHoldTime);
    v.u8(0x51, o.DateDisKind);
    v.u8Masked(0x52, o.EarMaxVol, 0x0F);
    v.u8Masked(0x53, o.GpsTextUsed, 0x01);
    v.pad(0x54, 3, 0x00);
    v.u8Masked(0x57, o.EnSoundEffect, 0x01);
    for (std::uint32_t k = 0; k < 4; ++k) v.freq32(0x58 + 4 * k, o.VfoScanFreq[k], kTopByteUpTo3);
    v.refByte(0x68, o.UhfAutoRep, 255, 249);
    v.refByte(0x69, o.VhfAutoRep, 255, 249);
    v.pad(0x6A, 4, 0x00);
    v.u8Masked(0x6E, o.CurTalkPathHold, 0x01);
    v.refByte(0x6F, o.PriZoneA, 255, 249);
    v.refByte(0x70, o.PriZoneB, 255, 249);
    v.u8Masked(0x71, o.MsgOacsuSet, 0x01);
    AlertTonesLayout(v, mem::kAlertTones1 - mem::kOptionalSettings, tones, 0, 3);
    v.u8(0xAE, o.RecordDelay);
    v.u8(0xAF, o.CallModeDisKind);
    v.u8(0xB1, o.BlueToothOn);
    v.u8(0xB2, o.MicInBlueTooth);
    v.u8(0xB3, o.SpkInBlueTooth);
    v.u8(0xB4, o.WtRecordNote);
    v.u8(0xB5, o.MeasurePeriod);
    v.u8(0xB6, o.BhtMicGain);
    v.u8(0xB7, o.BhtSpkGain);
    v.u8(0xB8, o.ChanNumDisKind);
    v.u8(0xB9, o.MenuDisWorkContact);
    v.u8(0xBA, o.WanderPerod);
    v.moveBits(0xBB, o.DisplayFlags, {{4, 0}, {5, 1}, {6, 2}, {7, 3}}, BitsInto::Set);  // KeyVoiceSet
    v.u8(0xBC, x.CallSignDisColour);
    v.moveBits(0xBD, o.LockFlags, {{2, 0}}, BitsInto::Set);  // DisUnitSet
    // Knob_Lock, Keyboard_Lock, SideKey_Lock, ForcedLock.
    v.moveBits(0xBE, o.LockFlags, {{3, 0}, {4, 1}, {5, 3}, {0, 4}}, BitsInto::Add);
    v.u8(0xBF, o.WanderEffectWait);
    v.u8(0xC0, x.StandbyCharColour);
    v.u8(0xC1, x.StandbyBackPic);
    v.moveBits(0xC2, o.DisplayFlags, {{0, 0}}, BitsInto::Add);  // TxLastCallDis
    v.u8(0xC3, x.SmsFormatEx);
    for (std::uint32_t k = 0; k < 4; ++k) v.freq32(0xC4 + 4 * k, x.AutoRepFreq[k], kTopByteUpTo3);
    v.u8(0xD4, x.AutoRepeaterB);
    v.u8Masked(0xD5, x.BookOwnId, 0x01);
    v.u8Masked(0xD6, x.AprsDistanceDis, 0x01);
    v.u8Masked(0xD7, x.StartChUse, 0x01);
    v.u8(0xD8, x.StartZone1);
    v.u8(0xD9, x.StartZone2);
    v.refByte(0xDA, x.StartCurChan1, 250, 249);
    v.refByte(0xDB, x.StartCurChan2, 250, 249);
    v.u8(0xDC, x.CurRoamZone);
    v.u8(0xDD, x.BsModeCheck);
    v.u8(0xDE, x.TimeBsCheck);
    v.u8(0xDF, x.BsCheckTimes);
    v.u8(0xE0, x.FixRomanStartOp);
    v.u8(0xE1, x.TxDimWait);
    v.u8(0xE2, x.DiviDisEn);
    v.u8(0xE3, x.LastHeardChanSet);
    v.u8(0xE4, x.ChanNameColour);
    v.u8(0xE5, x.OutRepNote);
    v.u8(0xE6, x.RxDimWait);
    v.u8(0xE7, x.TimeRoamOn);
    v.u8(0xE8, x.RoamEffectChanDis);
    v.u8(0xE9, x.FixTimeMute);
    v.u8(0xEA, x.OutNoteTimes);
    v.u8(0xEB, x.StartTestGps);
    v.u8(0xEC, x.StartResetEn);
    v.u8(0xED, x.BtHoldTime);
    v.u8(0xEE, x.BtRxDelay);
}

// The block at 0x2501400: the talker alias, further options and alert tones 4 and 5. Bytes 0x45
// and from 0x70 on are neither written nor read. PrewaveTime goes 2 higher; a byte below 2
// reads as 0.
template <class V, class T, class X, class Tones>
void ExtraOptionsLayout(V& v, T& t, X& x, Tones& tones) {
    v.u8(0x00, t.SctTxTalkAliasEn);
    v.u8(0x01, t.SctTxTalkAliasKind);
    v.text(0x02, 27, t.ExTxTalkAliasName);
    v.pad(0x1D, 1, 0x00);
    v.u8(0x1E, t.SctRxTalkAliasDis);
    v.u8(0x1F, t.SctTalkAliasForm);
    v.u8(0x20, x.WorkModeEx);
    v.u8(0x21, x.BtPttHold);
    v.refByte(0x22, x.VhfAutoRep1, 255, 249);
    v.refByte(0x23, x.UhfAutoRep1, 255, 249);
    for (std::uint32_t k = 0; k < 4; ++k) v.freq32(0x24 + 4 * k, x.AutoRepFreqB[k], k < 2 ? kRepeaterRangeVhf : kRepeaterRangeUhf);
    v.u8(0x34, x.BtSleepTime);
    v.u8(0x35, x.GpsMode);
    v.u8Clamped(0x36, x.SteTime, 1, 100);
    v.u8(0x37, x.DialGroupHold);
    v.u8(0x38, x.DialPrivateHold);
    v.u8(0x39, x.ChanNameColourB);
    v.u8(0x3A, x.EncryptionType);
    v.u8(0x3B, x.TotPredict);
    v.u8(0x3C, x.TxPowAgc);
    v.u8(0x3D, x.ZoneNameColourA);
    v.u8(0x3E, x.ZoneNameColourB);
    v.u8(0x3F, x.AutoShutdownType);
    v.u8(0x40, x.ChanInfoFlags);
    v.u8(0x41, x.AnaIdleChannelTone);
    v.u8(0x42, x.DateDisFormat);
    v.u8(0x43, x.AnaMicGain);
    v.u8(0x44, x.TxPowAgc2);
    AlertTonesLayout(v, mem::kAlertTones4 - mem::kExtraOptions, tones, 3, 2);
    v.u8Plus(0x6E, x.PrewaveTime, 2);
    v.u8(0x6F, x.TxPowAgc3);
}

// The two power-on lines (read back blank-padded) and the password at 0x2500600; 0x28..0x2F are
// neither written nor read.
template <class V, class O>
void PowerOnLinesLayout(V& v, O& o) {
    v.chars(0x00, 14, 16, o.Start_Char, CharsFill::Zero, CharsRead::BlankPadded);
    v.chars(0x10, 14, 16, o.Start_Char2, CharsFill::Zero, CharsRead::BlankPadded);
    v.chars(0x20, 8, 8, o.Password_Char);
}

// The GPS template text at 0x2501280: 32 characters, always a 0x00 after them.
template <class V, class G>
void GpsTemplateLayout(V& v, G& text) {
    v.chars(0x00, 32, 33, text);
}

// ---- APRS ---------------------------------------------------------------------------------------

// The APRS path as the radio takes it: GateAdd and GateAdd2 joined.
template <class A>
std::u16string JoinedAprsPath(const A& a) {
    return TrimFixedString(a.GateAdd) + TrimFixedString(a.GateAdd2);
}

// Path characters 1..21 at 0x24. The joined path goes out without a gap whatever the length of
// GateAdd; it reads back as its first 20 characters in GateAdd and the 21st in GateAdd2.
template <class V, class A>
void AprsPathStart(V& v, A& a) {
    if constexpr (V::kEncodes) {
        v.charsOf(0x24, 21, 21, JoinedAprsPath(a), CharsFill::Zero);
    } else {
        v.chars(0x24, 20, 20, a.GateAdd);
        v.chars(0x38, 1, 1, a.GateAdd2);
    }
}

// Path characters 22..56 at 0x83, read back after the 21st in GateAdd2.
template <class V, class A>
void AprsPathRest(V& v, A& a) {
    if constexpr (V::kEncodes) {
        const std::u16string path = JoinedAprsPath(a);
        v.charsOf(0x83, 35, 35, path.size() > 21 ? std::u16string_view(path).substr(21) : std::u16string_view(), CharsFill::Zero);
    } else {
        SetFixedText(a.GateAdd2, std::u16string_view(TrimFixedString(a.GateAdd2) + v.charsAt(0x83, 35)));
    }
}

// The APRS block at 0x2501000. DigiUpId, DigiUpAttr, AprsLegacy1..3, AprsHiddenFlag,
// AltitudeUnitSel and Reserve are not in the image. Frequencies and talk groups that are not
// BCD read 0. FixPoinsion is 1 both ways unless the GPS accessory is on (the codec sees to it).
template <class V, class A>
void AprsSettingsLayout(V& v, A& a) {
    v.u8(0x00, a.AprsUpDate);
    v.bcdFreOrZero(0x01, a.AprsTxFreq);
    v.u8(0x05, a.AprsTxDelay);
    v.u8(0x06, a.AprsTxCdt);
    v.u8(0x07, a.AprsCtc);
    v.le16OrDefault(0x08, a.AprsDcs, 0);
    v.u8(0x0A, a.AprsTxSpace);
    v.u8(0x0B, a.AprsFixTime);
    v.u8(0x0C, a.AprsBeep);
    v.u8(0x0D, a.FixPoinsion);
    v.u8(0x0E, a.LatiDegree);
    v.u8(0x0F, a.LatiMinInt);
    v.u8(0x10, a.LatiMinMark);
    v.u8(0x11, a.LatiKind);
    v.u8(0x12, a.LongtiDegree);
    v.u8(0x13, a.LongtiMinInt);
    v.u8(0x14, a.LongtiMinMark);
    v.u8(0x15, a.LongtiKind);
    v.chars(0x16, 6, 6, a.DestAdd, CharsFill::Blank);
    v.u8(0x1C, a.DestId);
    v.chars(0x1D, 6, 6, a.SourceAdd, CharsFill::Blank);
    v.u8(0x23, a.SourceId);
    AprsPathStart(v, a);
    v.char8(0x39, a.GpsTable);
    v.char8(0x3A, a.GpsIcon);
    v.u8Masked(0x3B, a.AprsTxPower, 0x03);
    v.u8(0x3C, a.AprsPrewave);
    v.u8Masked(0x3D, a.AprsUpKind, 0x01);
    v.u8Masked(0x3E, a.DigiAprsUpDate, 0x03);
    v.refByte(0x3F, a.DigiUpNum, 255, 7);
    for (std::uint32_t k = 0; k < 8; ++k) v.ref16(0x40 + 2 * k, a.DigiUpChan[k], 4002, 4001);
    for (std::uint32_t k = 0; k < 8; ++k) v.bcdIdOrZero(0x50 + 4 * k, a.DigiUpTalkGroup[k]);
    for (std::uint32_t k = 0; k < 8; ++k) v.u8(0x70 + k, a.DigiUpCallType[k]);
    v.u8Masked(0x78, a.AprsRoamSet, 0x01);
    for (std::uint32_t k = 0; k < 8; ++k) v.u8Masked(0x79 + k, a.DigiAprsSlot[k], 0x03);
    v.u8Masked(0x81, a.DigiRepActivation, 0x0F);
    v.u8(0x82, a.AprsDisTime);
    AprsPathRest(v, a);
    v.u16(0xA6, a.Altitude);
    v.bitsExact(0xA8, 0, 1, a.RxPosition);
    v.bitsExact(0xA8, 1, 1, a.RxMicE);
    v.bitsExact(0xA8, 2, 1, a.RxObject);
    v.bitsExact(0xA8, 3, 1, a.RxItem);
    v.bitsExact(0xA8, 4, 1, a.RxMessage);
    v.bitsExact(0xA8, 5, 1, a.RxWxReport);
    v.bitsExact(0xA8, 6, 1, a.RxNmeaReport);
    v.bitsExact(0xA8, 7, 1, a.RxStatusReport);
    v.u8Masked(0xA9, a.RxOther, 0x01);
    v.u8(0xAA, a.AnaAprsTx);
    v.u8(0xAB, a.AnaTxFreqChoice);
    for (std::uint32_t k = 0; k < 8; ++k) v.bcdFreOrZero(0xAC + 4 * k, a.AnaTxFreq[k]);
}

// One receive filter entry of the block at 0x2501800.
template <class V, class F>
void AprsFilterLayout(V& v, F& f) {
    v.u8(0, f.RxAllow);
    v.chars(1, 6, 6, f.CallSign);
    v.u8(7, f.Ssid);
}

// The beacon text at 0x2501200: 60 characters, always a 0x00 after them.
template <class V, class A>
void AprsTextLayout(V& v, A& a) {
    v.chars(0x00, 60, 61, a.AprsTxText);
}

// ---- Roaming -------------------------------------------------------------------------------------

// A roaming channel; a frequency that is not BCD leaves the field as it was. Bytes 27..31 are
// neither written nor read.
template <class V, class R>
void RoamingChannelLayout(V& v, R& r) {
    v.bcdFreOrKeep(0, r.RX_Freq);
    v.bcdFreOrKeep(4, r.TX_Freq);
    v.u8(8, r.CC);
    v.u8(9, r.Slot);
    v.text(10, 16, r.WCName);
    v.pad(26, 1, 0x00);
}

// A roaming zone: 64 member bytes (0xFF past the count; a byte from 0xFA on ends them when
// read), the name and a 0x00. Bytes 81..127 are neither written nor read.
template <class V, class Z>
void RoamingZoneLayout(V& v, Z& z) {
    v.members(0, 1, z.RomaCH_Count, z.RomaCH_Index, kRoamingChannels - 1);
    v.text(64, 16, z.Name);
    v.pad(80, 1, 0x00);
}

// ---- The codec -----------------------------------------------------------------------------------

// Writes every block above on copies of the records, in this order: the optional settings, the
// further options, the power-on lines and password, the GPS template, then (marked with them)
// the APRS blocks and the used roaming channels and zones with their bitmaps. With the zone
// check of the write, its corrected work zones go to the radio; the settings keep theirs. Marks
// everything for the write (category 4), the GPS zone area included. A value that does not fit
// its place stops it with "SetCommDataByOptionError"; what follows is not written.
void SetCommDataByOption(RadioImage& image, const ImageContext& ctx, const DataSet& data,
                         const ZoneABCheck* check = nullptr);

// Reads the same blocks back in the same order, straight into the records. Roaming channels and
// zones not in use keep all but their used flag (and a zone its number).
void GetOptionFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

// What a failed read shows: the block at 0x2500000, wherever the read stopped.
std::string GetOptionFromCommDataReport(const RadioImage& image);

}  // namespace k230r
