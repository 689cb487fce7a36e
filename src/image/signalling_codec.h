// The signalling settings in the radio image: 5-tone (settings, self ID, tone table, information
// codes, PTT ID codes, encode IDs), 2-tone (settings, encode and decode entries) and DTMF
// (settings, self ID, special codes, encode codes). The DTMF transmit time travels with the
// optional settings.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/model/configuration.h"
#include "core/model/init_data.h"
#include "image/memory_map.h"
#include "image/radio_image.h"
#include "image/slot_codec.h"

namespace k230r {

// What each slot has room for.
inline constexpr int kFiveToneIdDigits = 40;    // 20 bytes, two digits a byte
inline constexpr int kFiveToneCodeDigits = 13;  // 13 bytes, one digit a byte
inline constexpr int kFiveToneSelfIdDigits = 7;
inline constexpr int kDtmfSelfIdDigits = 3;

// ---- 5-tone ------------------------------------------------------------------------------------

// An encode ID, and the PTT ID start and end codes without the name. Byte 0, bytes 24..30 of
// the codes without a name, and byte 31 are not written; ID, Valid and CodeType are not stored.
// A count past the slot's 40 digits goes as 40; a tone time outside 30..100 goes, and reads,
// as 70. The name is the first 7 characters as stored, blanks included.
template <class V, class E>
void FiveToneIdLayout(V& v, E& e, bool withName) {
    v.u8(1, e.ToneSet);
    v.u8Capped(2, e.ToneCount, 0xFF, kFiveToneIdDigits);
    v.u8Within(3, e.ToneLong, 30, 100, 70);
    v.hexDigitsPacked(4, std::min<int>(e.ToneCount, kFiveToneIdDigits), e.Tones);
    if (withName) v.storedChars(24, 7, e.ToneShow);
}

// A decode information code. An erased byte (0xFF) of the first three reads 0; a count past the
// slot's 13 digits goes as 13. The name goes as 7 characters filled with blanks, or as seven
// 0x00 when empty. Bytes 23..31 are not written.
template <class V, class C>
void FiveToneInfoCodeLayout(V& v, C& c) {
    v.u8ErasedAsZero(0, c.CodeType, 255);
    v.u8ErasedAsZero(1, c.UncodeAck, 255);
    v.u8ErasedAsZero(2, c.ToneCount, kFiveToneCodeDigits);
    v.hexDigits(3, std::min<int>(c.ToneCount, kFiveToneCodeDigits), c.Tones);
    v.chars(16, 7, 7, c.ToneShow, CharsFill::BlankUnlessEmpty);
}

// The settings, the self ID and the user-defined tone table, from 0x24C1000, in the order they
// are written. A self ID has at most 7 digits (a shorter one goes filled with "0"); a tone the
// radio marks as not set reads as the new data set's tone. Spare_Text6 and Reserve are not
// stored.
template <class V, class F>
void FiveToneSettingsLayout(V& v, F& f) {
    v.u8(0x20, f.Spare_Byte0);
    v.u8(0x21, f.UncodeAck);
    v.u8(0x22, f.UncodeToneSet);
    v.u8Capped(0x23, f.UncodeToneCount, 0xFF, kFiveToneSelfIdDigits);
    v.u8(0x24, f.UncodeToneLong);
    v.decimalDigits(0x25, kFiveToneSelfIdDigits, f.UncodeTones, std::min<int>(f.UncodeToneCount, kFiveToneSelfIdDigits));
    v.u8(0x2C, f.EndTM);
    v.u8(0x2D, f.LockOutTM);
    v.u8(0x2E, f.UncodeResetTime);
    v.u8(0x2F, f.FirstDelay);
    v.u8(0x30, f.Beep);
    v.u8(0x31, f.ANI_InterChar);
    v.u8(0x32, f.StopTimeCode);
    v.u8(0x33, f.StopTime);
    v.u8(0x34, f.DecodeTime);
    v.u8(0x35, f.FirstDelayAfterStop);
    v.u8(0x36, f.EncodeDelay);
    v.u8(0x37, f.UncodeCheckBits);
    v.u8(0x38, f.Encode_Check2);
    for (std::uint32_t j = 0; j < 16; ++j) v.le16OrDefault(2 * j, f.DefineTS[j], kDefaultDefineTS[j]);
}

// Writes the settings, the tone table, the PTT ID codes, the 16 information codes and the used
// encode IDs with their bitmap, on a copy; marks them for the write (category 8). Fails with
// "SetCommDataBy5ToneError" (a value beyond a byte, a self-ID character that is no digit, a
// tone that is no hex digit, a name character of two bytes).
void SetCommDataBy5Tone(RadioImage& image, const ImageContext& ctx, const DataSet& data);
// Reads them back into a copy that replaces the settings at the end. Encode IDs read as not
// used keep all but their used flag.
void Get5ToneFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

// One slot each: for the 100 encode IDs (with the name) and the two PTT ID codes (without).
void Set5ToneEncodeIdCommData(RadioImage& image, const ImageContext& ctx, const FiveToneIdData& entry,
                              std::uint32_t address, bool withName);
void Get5ToneEncodeIdFromCommData(const RadioImage& image, const ImageContext& ctx, FiveToneIdData& entry,
                                  std::uint32_t address, bool withName);
void Set5ToneInfoCodeCommData(RadioImage& image, const ImageContext& ctx, const FiveToneInfoCodeData& entry,
                              std::uint32_t address);
void Get5ToneInfoCodeFromCommData(const RadioImage& image, const ImageContext& ctx, FiveToneInfoCodeData& entry,
                                  std::uint32_t address);

// What a failed read shows, n being the entry being read.
std::string Get5ToneFromCommDataReport(const RadioImage& image, int n);

// ---- 2-tone ------------------------------------------------------------------------------------

// Tones in Hz go as tenths of Hz (halves to even), 0..6553.5 Hz. Bytes 4..7 are not written.
template <class V, class E>
void TwoToneEntryLayout(V& v, E& e) {
    v.u16Scaled(0, e.FirstTone, 10.0);
    v.u16Scaled(2, e.SecondTone, 10.0);
    v.chars(8, 8, 8, e.ToneShow);
}

// The settings from 0x24C1290; the decode tones and Decode_ACK of the record are not stored.
template <class V, class S>
void TwoToneSettingsLayout(V& v, S& s) {
    v.u8(0x9, s.Tone1);
    v.u8(0xA, s.Tone2);
    v.u8(0xB, s.LongTone);
    v.u8(0xC, s.Interval);
    v.u8(0xD, s.ResetTime);
    v.u8(0xE, s.Beep);
    v.u8(0xF, s.DecodeType);
}

// A decode entry: the two tones, the response and a name of 16 characters and a 0x00. Bytes
// 22..31 are not written; ID is not stored.
template <class V, class D>
void TwoToneDecodeLayout(V& v, D& d) {
    v.u16Scaled(0, d.FirstTone, 10.0);
    v.u16Scaled(2, d.SecondTone, 10.0);
    v.u8(4, d.Decode_ACK);
    v.chars(5, 16, 17, d.ToneShow);
}

// Writes the settings and the used encode and decode entries with their bitmaps; marks them for
// the write (category 7). Fails with "SetCommDataBy2ToneError".
void SetCommDataBy2Tone(RadioImage& image, const ImageContext& ctx, const DataSet& data);
// The settings are read into an empty record (what the image does not hold is 0 and encode
// entries not used are empty); decode entries not used keep all but their used flag and number.
void Get2ToneFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);
std::string Get2ToneFromCommDataReport(const RadioImage& image, int n);

// ---- DTMF --------------------------------------------------------------------------------------

// The group code goes as 255 (none) unless it is 10..15, and reads as 10 unless it is 10..15
// or 255.
template <class V, class T>
void DtmfGroupCodeLayout(V& v, std::uint32_t offset, T& code) {
    if constexpr (V::kEncodes) {
        v.u8(offset, code >= 10 && code <= 15 ? static_cast<int>(code) : 255);
    } else {
        int b = 0;
        v.u8(offset, b);
        code = static_cast<T>((b >= 10 && b <= 15) || b == 255 ? b : 10);
    }
}

// The self ID: one digit a byte, 0 after its end; a byte above 9 reads the whole ID as "000".
template <class V, class F>
void DtmfSelfIdLayout(V& v, std::uint32_t offset, F& id) {
    if constexpr (V::kEncodes) {
        const int digits = std::min<int>(static_cast<int>(TrimFixedString(id).size()), kDtmfSelfIdDigits);
        v.decimalDigits(offset, kDtmfSelfIdDigits, id, digits);
    } else {
        std::string text;
        for (std::uint32_t k = 0; k < kDtmfSelfIdDigits; ++k) {
            int b = 0;
            v.u8(offset + k, b);
            if (b > 9) {
                text = "000";
                break;
            }
            text += std::to_string(b);
        }
        SetFixedText(id, std::string_view(text));
    }
}

// The settings and the four special codes from 0x24C1080. Values the radio does not take go,
// and read, as its defaults (interval 14, response 0, first digit time 0). Speed travels with
// the optional settings; Reserve is not stored.
template <class V, class D>
void DtmfSettingsLayout(V& v, D& d) {
    v.u8Within(0x0, d.InterCode, 10, 15, 14);
    DtmfGroupCodeLayout(v, 0x1, d.GroupCode);
    v.u8Within(0x2, d.UncodeAck, 0, 2, 0);
    v.u8(0x3, d.TM);
    v.u8Within(0x4, d.EncodeDelay, 0, 250, 0);
    v.u8(0x5, d.DECTM);
    DtmfSelfIdLayout(v, 0x6, d.ID);
    v.u8(0x9, d.Beep);
    v.u8(0xA, d.ENDTM);
    v.u8(0xB, d.LOCKOUTTM);
    v.u8(0xC, d.PTTID);
    v.u8(0xD, d.D_Code);
    v.dtmfCode(0x10, d.EncStart);
    v.dtmfCode(0x20, d.EncEnd);
    v.dtmfCode(0x30, d.Kill);
    v.dtmfCode(0x40, d.Stun);
}

// Writes the settings, the special codes and the 16 encode codes, on a copy; marks them for the
// write (category 6). Fails with "SetCommDataByDTMFError" (a value beyond a byte, a self-ID or
// code character that is not a digit of its kind).
void SetCommDataByDTMF(RadioImage& image, const ImageContext& ctx, const DataSet& data);
// Reads them back into a copy that replaces the settings at the end.
void GetDTMFFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);
std::string GetDTMFFromCommDataReport(const RadioImage& image);

}  // namespace k230r
