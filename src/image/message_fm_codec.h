// The prefabricated text messages and the FM broadcast channels in the radio image.
//
// The radio keeps its messages as a chain: a head byte names the first used message and each
// index entry names the next. The encoder chains the used messages in table order; the decoder
// follows the chain and stores the messages one after another from the top of the list, so the
// list it reads is compact and in chain order (messages no link reaches are dropped).
#pragma once

#include <cstdint>

#include "core/model/configuration.h"
#include "image/memory_map.h"
#include "image/radio_image.h"

namespace k230r {

// The 16-byte index entry of a used message, NextIndex and SlotIndex being its chain link and
// text slot.
template <class V, class S>
void SmsIndexLayout(V& v, S& s) {
    v.pad(0, 2, 0x00);
    v.u8(2, s.NextIndex);
    v.u8(3, s.SlotIndex);
    v.pad(4, 3, 0x00);
    v.u8(7, s.SmsKind);
    v.pad(8, 4, 0x00);
    v.bcdId(12, s.Number);
}

// The text slot of a message: 200 bytes of text and a 0x00.
template <class V, class S>
void SmsTextLayout(V& v, S& s) {
    v.text(0, static_cast<int>(mem::kSmsTextBytes), s.Context);
    v.pad(mem::kSmsTextBytes, 1, 0x00);
}

// Fails with "SetCommDataByPreSMSError" (a kind beyond a byte, a number outside 0..99999999).
void SetCommDataByPreSMS(RadioImage& image, const ImageContext& ctx, const DataSet& data);
// Reads the radio's messages into image.PreSmsChainList, then copies the chain into
// PrefabSmsList. A number that is not BCD or a text slot past 99 fails with
// "GetPreSMSFromCommData_Error:". A circular chain stops after 100 messages.
void GetPreSMSFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

// An FM channel or the FM VFO: three BCD bytes of 10 kHz (byte 3 stays 0x00).
template <class V, class F>
void FmSlotLayout(V& v, F& f) {
    v.bcdFm(0, f.RxFre);
}

// Channels 1..100 and the FM VFO (record 101), with the used and scan bitmaps of the channels.
// Fails with "SetCommDataByFMError" for a frequency beyond six digits of 10 kHz.
void SetCommDataByFM(RadioImage& image, const ImageContext& ctx, const DataSet& data);
// A channel whose bytes are not BCD reads as unused; the VFO is always used and never scanned.
// The frequency is not checked against the FM range here.
void GetFMFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

}  // namespace k230r
