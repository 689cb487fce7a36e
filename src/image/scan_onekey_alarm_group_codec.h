// Scan lists, the one-touch settings (quick calls, state texts, one-touch keys), the emergency
// alarm and the receive group lists in the radio image.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/configuration.h"
#include "image/memory_map.h"
#include "image/radio_image.h"
#include "image/slot_codec.h"

namespace k230r {

inline constexpr int kQuickCalls = 4;
inline constexpr int kStateTexts = 32;
inline constexpr int kOneTouchKeys = 18;

// ---- Scan lists: 250 slots of 512 bytes, 16 per bank, and a used bitmap -----------------------

// A priority channel goes as value - 1, or FF FF for none; it reads back up to the last memory
// channel (stored 4000). Members go as channel indexes, then FF FF; reading stops at the first
// word from 4000 on. Bytes 7, 9, 11, 13 and from 132 on are not written; Name_End, Zone_Index
// and Reserve are not stored.
template <class V, class S>
void ScanListSlotLayout(V& v, S& s) {
    v.u8(0, s.ScanSet.Scn_Mode);
    v.u8(1, s.ScanSet.Scn_PriorityCh);
    v.ref16(2, s.ScanSet.Scn_PriorityCH1, 0xFFFF, kMemoryChannels);
    v.ref16(4, s.ScanSet.Scn_PriorityCH2, 0xFFFF, kMemoryChannels);
    v.u8(6, s.ScanSet.Scn_LookBackTimeA);
    v.u8(8, s.ScanSet.Scn_LookBackTimeB);
    v.u8(10, s.ScanSet.Scn_DropoutDelay);
    v.u8(12, s.ScanSet.Scn_DwellTime);
    v.u8(14, s.ScanSet.Scn_RevertCh);
    v.textz(15, 16, s.Name);
    v.members(32, 2, s.CHs, s.CH_Index, kMemoryChannels - 1);
}

// Writes the used lists and the bitmap; marks them for the write (category 3). Fails with
// "SetCommDataByScanError" for more than 50 members or a negative member.
void SetCommDataByScan(RadioImage& image, const ImageContext& ctx, const DataSet& data);
// Lists read as not used keep all but their used flag; a used list without a stored name gets
// the default scan-list name, one without members becomes unused.
void GetScanFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);
std::string GetScanFromCommDataReport(const RadioImage& image, int list);

// ---- One-touch ---------------------------------------------------------------------------------

// The last stored index a quick call of this kind can name: 16 DTMF codes, 24 2-tone entries,
// 100 5-tone IDs; any other kind names nothing.
constexpr int QuickCallLastIndex(int kind) {
    return kind == 1 ? 15 : kind == 2 ? 23 : kind == 3 ? 99 : -1;
}

template <class V, class Q>
void QuickCallLayout(V& v, Q& q) {
    v.u8(0, q.Kind);
    v.refByte(1, q.Call_ID, 255, QuickCallLastIndex(q.Kind));
}

// A state text: 31 bytes of radio text and a 0x00.
template <class V, class S>
void StateTextLayout(V& v, S& s) {
    v.textz(0, 31, s.Content);
}

// A one-touch key. The content entry is read only for a prefabricated message (kind 4, up to
// 100) or a state text (kind 6, up to 32); for other kinds it keeps its value. Bytes 9..47 are
// not written; Spare_Int1 and Spare_Int2 are not stored.
template <class V, class E>
void OneTouchEntryLayout(V& v, E& e) {
    v.u8(0, e.Kind);
    v.u8(1, e.MenuType);
    v.refByte(2, e.CallAttr, 255, 1);
    v.refByte(3, e.CallKind, 255, 5);
    v.ref32(4, e.CallList, kTalkGroups, kTalkGroups - 1);
    if constexpr (!V::kEncodes) {
        if (e.CallKind != 4 && e.CallKind != 6) return;
    }
    v.refByte(8, e.Content_ID, 255, e.CallKind == 4 ? kSmsEntries - 1 : kStateTexts - 1);
}

// Writes the quick calls, the state texts and their bitmap (a text not used goes empty) and the
// keys, on a copy in which a key's content entry that names no used message or state text
// becomes none; marks them for the write (category 15). Fails with "SetCommDataByOneKeyError"
// for a kind or function beyond a byte.
void SetCommDataByOneKey(RadioImage& image, const ImageContext& ctx, const DataSet& data);
// Reads them into a copy that replaces the settings at the end. A used state text whose stored
// text is empty loses its used flag and keeps its text.
void GetOneKeyFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);
std::string GetOneKeyFromCommDataReport(const RadioImage& image, int n);

// ---- Emergency alarm ------------------------------------------------------------------------------

// The alarm settings from 0x24C1400 (a channel word from 0x8000 on reads 0), then its contact
// from 0x24C1440: call type, name (18 bytes, read back to 16 characters), city (16 bytes, read
// back to 15), DMR ID as BCD (an erased or otherwise not decimal ID reads 0) and the low 4 bits
// of the call alert. 0x24C1416..0x24C143F
// are not written; Spare_Text250 and the contact's other fields are not stored.
template <class V, class A>
void AlarmLayout(V& v, A& a) {
    v.u8(0x00, a.AnaKind);
    v.u8(0x01, a.ToneType);
    v.u8(0x02, a.Tone_ID);
    v.u8(0x03, a.Time);
    v.u8(0x04, a.Tx_Time);
    v.u8(0x05, a.Rx_Time);
    v.u16(0x06, a.AnaChan);
    v.u8(0x08, a.Set);
    v.u8(0x09, a.Cycle);
    v.u8(0x0A, a.DigiKind);
    v.u8(0x0B, a.Digi_Time);
    v.u8(0x0C, a.Digi_Tx_Time);
    v.u8(0x0D, a.Digi_Rx_Time);
    v.u16(0x0E, a.DigiChan);
    v.u8(0x10, a.Digi_Set);
    v.u8(0x11, a.Digi_Cycle);
    v.u8(0x12, a.AloneTime);
    v.u8(0x13, a.AloneProTime);
    v.u8(0x14, a.AloneAck);
    v.u8(0x15, a.DigiAlarmRevEn);
    v.u8(0x40, a.AlarmContact.Call_Type);
    v.text(0x41, 18, a.AlarmContact.Name);
    v.text(0x53, 16, a.AlarmContact.City);
    v.bcdIdOrZero(0x63, a.AlarmContact.Code);
    v.u8AndMask(0x67, a.AlarmContact.Ring, 0x0F);
}

// Marks for the write (category 9). Fails with "SetCommDataByAlarmError" for a value beyond a
// byte, a negative channel or a DMR ID outside 0..99999999.
void SetCommDataByAlarm(RadioImage& image, const ImageContext& ctx, const DataSet& data);
// Builds the settings from nothing and stores them whole at the end.
void GetAlarmFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);
std::string GetAlarmFromCommDataReport(const RadioImage& image);

// ---- Receive group lists: 250 slots of 512 bytes and a used bitmap --------------------------------

// Members go as 0-based talk groups (little-endian 32 bits), then FF FF FF FF; reading stops at
// the first value above 9999 (a top byte from 0x80 on included). The name goes as 16 bytes of
// radio text and a 0x00; bytes 273..511 are not written.
template <class V, class G>
void RxGroupListSlotLayout(V& v, G& g) {
    v.members(0, 4, g.G_Count, g.ContactID, kTalkGroups - 1);
    v.text(256, 16, g.G_Name);
    v.pad(272, 1, 0x00);
}

// Trims every list of the working table first (its members end at the first negative one; a
// list left without members becomes unused), then writes the used lists and the bitmap; marks
// them for the write (category 16).
void SetCommDataByGCall(RadioImage& image, const ImageContext& ctx, DataSet& data);
// Lists read as not used keep all but their used flag; a used list may come back without
// members.
void GetGCallFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);
std::string GetGCallFromCommDataReport(const RadioImage& image, int list, int member);

}  // namespace k230r
