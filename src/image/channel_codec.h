// The channels in the radio image: 4002 slots (channels 1..4000, VFO A, VFO B) of two 64-byte
// halves, and a used bitmap.
#pragma once

#include <cstdint>

#include "core/model/configuration.h"
#include "image/memory_map.h"
#include "image/radio_image.h"

namespace k230r {

// Where every stored field of a channel lives, relative to the first half of its slot (the
// second half begins 0x2000 further). C is ChannelData or const ChannelData.
//
// Not stored: Spare_Int1, Spare_Int2, CurRoamZone, and DmrMode, which the decoder derives from
// simplex and TDMA. Lossy on the way back: R2ToneDecGroup 0 reads as 1; GroupID beyond the 250
// lists reads as none; AprsUpKind and AprsUpDate keep two bits, DigiAprsUpNum three;
// DigiAprsUpDate above 1 reads as 1; a contact index from 0x7F000000 on reads as 0 with the
// radio value -1.
template <class V, class C>
void ChannelSlotLayout(V& v, C& c) {
    v.bcdFre(0, c.RX_Fre);
    v.bcdFre(4, c.Offset_Fre);
    v.bitsExact(8, 0, 2, c.Type);
    v.bitsExact(8, 2, 2, c.Power);
    v.bitsExact(8, 4, 2, c.WN);
    v.bitsExact(8, 6, 2, c.Dup);
    v.bitsExact(9, 0, 2, c.Dec_Type);
    v.bitsExact(9, 2, 2, c.Enc_Type);
    v.bitsExact(9, 4, 1, c.Invert);
    v.bitsExact(9, 5, 1, c.OVIE);
    v.bitsExact(9, 6, 1, c.OacsuSet);
    v.bitsExact(9, 7, 1, c.TalkAround);
    v.u8(10, c.Enc_CTCSS);
    v.u8(11, c.Dec_CTCSS);
    v.le16(12, c.Enc_DCS);
    v.le16(14, c.Dec_DCS);
    v.le16(16, c.Define_CTCSS);
    v.ref8NoneAsFirst(18, c.R2ToneDecGroup, kTwoToneDecodes);
    // byte 19 is not written
    v.contactRef32(20, c.Call_ID_Index, c.Radio_Call_ID);
    v.u8(24, c.Own_ID);
    v.bitsExact(25, 0, 4, c.Ptt_ID);
    v.bitsExact(25, 4, 4, c.SQLCON);
    v.bitsExact(26, 0, 4, c.RepLock);
    v.bitsExact(26, 4, 4, c.RPGA);
    v.u8(27, c.ScanList);
    v.ref8(28, c.GroupID, kRxGroupLists);
    v.u8(29, c.RPGRCODE_2T);
    v.u8(30, c.RPGRCODE_5T);
    v.u8(31, c.DTMFCode);
    v.u8(32, c.CC);
    v.bitsExact(33, 0, 1, c.Slot);
    v.bitsExact(33, 1, 1, c.Response);
    v.bitsExact(33, 2, 2, c.TDMA);
    v.bitsExact(33, 4, 1, c.TRUNK);
    v.bitsExact(33, 5, 1, c.BS_Mode);
    v.bitsExact(33, 6, 1, c.EMG_Kind);
    v.bitsExact(33, 7, 1, c.Alone);
    v.u8(34, c.EMG_Key);
    v.text(35, 16, c.Name);
    v.pad(51, 1, 0x00);
    v.bitsExact(52, 0, 1, c.link_measure);
    v.bitsExact(52, 1, 1, c.simplex);
    v.bitsExact(52, 2, 1, c.roam_forbid);
    v.bitsExact(52, 3, 1, c.RXONLY);
    v.bitsExact(52, 4, 1, c.AutoScan);
    v.bitsExact(52, 5, 1, c.Spare_Flag);
    v.u8Masked(53, c.AprsUpKind, 0x03);
    v.u8Masked(54, c.AprsUpDate, 0x03);
    v.u8Capped(55, c.DigiAprsUpDate, 0x03, 1);
    v.bits(56, 0, 3, c.DigiAprsUpNum);  // stored as DigiAprsUpNum and 7
    v.s8(57, c.Offset_Fre_Ex);
    v.u8(58, c.EncryptionCode);
    v.bitsExact(59, 0, 1, c.MultiKey);
    v.bitsExact(59, 1, 1, c.RandomKey);
    v.bitsExact(59, 2, 1, c.SMSfor);
    v.bitsExact(59, 3, 1, c.AnaAprsMute);
    v.bitsExact(59, 4, 1, c.SctTxTalkAliasEn);
    v.bitsExact(59, 5, 1, c.ex_emg_kind);
    v.u8(60, c.AnaAprsTxPath);
    v.u8(61, c.Arc4_Key);
    // bytes 62-63 are not written
    v.u8(mem::kChannelSecondHalf + 0, c.R5toneBot);
    v.u8(mem::kChannelSecondHalf + 1, c.R5toneEot);
}

// Writes every used channel into the slot of its number (ID) and ORs every used flag into the
// bitmap; marks the slots and the bitmap for the write (category 0) and adds a production-export
// row per used channel. A value that does not fit its place, or a used channel whose number lies
// outside 1..4002, stops it with "SetCommDataByChannelError".
void SetCommDataByChannel(RadioImage& image, const ImageContext& ctx, const DataSet& data);

// Writes one channel's two halves at the first-half address. Throws ImageValueError or
// ImageRangeError for a value or address that does not fit; the caller reports.
void SetCommDataByCHData(RadioImage& image, const ImageContext& ctx, const ChannelData& channel,
                         std::uint32_t slot);

// Rebuilds ChannelList from the image: every channel unused, then each channel whose bitmap bit
// is set (and both VFOs, always) read from its slot. A slot whose frequencies are not BCD leaves
// that channel unused. A memory channel without a stored name gets the next free default name;
// the VFOs keep the names the table held. Does nothing while GetCommDataOK is 0.
void GetFreFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

// Reads one slot into the record (fields the slot does not hold keep their values, DmrMode
// follows simplex and TDMA). False when a frequency is not BCD.
bool GetCHDataFromCommData(const RadioImage& image, const ImageContext& ctx, ChannelData& channel,
                           std::uint32_t slot);

// True when every field the slot stores fits its place, so SetCommDataByCHData would not refuse
// the channel. For values taken from outside (a list file) before they reach the working tables.
bool ChannelFitsImage(const ChannelData& channel);

}  // namespace k230r
