// Privacy keys (AES and ARC4), the encryption code list, GPS zone switching and the
// auto-repeater offsets in the radio image.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/model/configuration.h"
#include "image/memory_map.h"
#include "image/radio_image.h"

namespace k230r {

// Key texts, two hex digits a byte (see RadioImage::SetHexKeyCommData): AES keys take at most 32
// bytes, ARC4 keys at most 10. False for a character that is no hex digit.
bool SetEMG_CodeCommData(RadioImage& image, std::uint32_t address, std::u16string_view key);
bool SetARC4CommData(RadioImage& image, std::uint32_t address, std::u16string_view key);
std::u16string GetHexStrFromCommData(const RadioImage& image, std::uint32_t address, int n);

// ---- AES keys: 255 slots of 64 bytes and a bitmap ---------------------------------------------

// The key's digit count is read before the key, which it sizes. KeyKnown is not stored (every
// read sets 0); a key of 0 digits reads back empty.
template <class V, class K>
void AesKeySlotLayout(V& v, K& k) {
    v.u8(0, k.KeyID);
    v.u8(34, k.KeyLen);
    v.hexKey(1, 32, k.Key, k.KeyLen);
}

// Every slot is written, used or not; the bitmap marks keys whose ID is not 0. Marked in every
// write. Fails with "SetCommDataByEMG_CodeError" for a key that is not hex digits.
void SetCommDataByEMG_Code(RadioImage& image, const ImageContext& ctx, const DataSet& data);
// The bitmap is not read. A digit count above 64 fails with "GetEMG_CodeFromCommData_Error:".
void GetEMG_CodeFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

// ---- ARC4 keys: 255 slots of 16 bytes and a bitmap ----------------------------------------------

inline constexpr Byte kArc4KeyDigits = 10;

// Ten digits are always read back, so a shorter key comes back filled with zeros.
template <class V, class K>
void Arc4KeySlotLayout(V& v, K& k) {
    v.u8(0, k.KeyID);
    v.hexKey(1, 10, k.Key, kArc4KeyDigits);
}

void SetCommDataByARC4(RadioImage& image, const ImageContext& ctx, const DataSet& data);
void GetARC4FromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

// ---- Encryption code list: 32 code numbers and 32 key values, 16 bits each, high byte first ----

// Absolute addresses: the number and the key value of entry i lie in two areas. The key value
// passes through MaskKeyValue both ways, next to this layout.
template <class V, class E>
void EncryptionCodeLayout(V& v, E& e, int i) {
    const auto at = static_cast<std::uint32_t>(i);
    v.be16(mem::kEncryptionCodeWords + 2 * at, e.Code_N);
    v.be16(mem::kEncryptionKeyEntries + mem::kEncryptionKeyEntrySize * at + mem::kEncryptionKeyValueOffset, e.Code_E);
}

// Fails with "SetCommDataByEMG_CodeError" for a value outside 0..0xFFFF. Marked for category 17.
void SetCommDataByEMG_Code1(RadioImage& image, const ImageContext& ctx, const DataSet& data);
void GetEMG_Code1FromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

// ---- GPS zone switching: 32 entries of 32 bytes ------------------------------------------------

// GpsNote and GpsName are not stored.
template <class V, class G>
void GpsZoneSlotLayout(V& v, G& g) {
    v.u8(0, g.GpsEnable);
    v.u8(1, g.TargetZone);
    v.u8(2, g.LatiDegree);
    v.u8(3, g.LatiMinInt);
    v.u8(4, g.LatiMinMark);
    v.u8(5, g.LatiKind);
    v.u8(6, g.LongtiDegree);
    v.u8(7, g.LongtiMinInt);
    v.u8(8, g.LongtiMinMark);
    v.u8(9, g.LongtiKind);
    v.le32(12, g.Radius);
}

// Marked in every write. Fails with "SetCommDataByEMG_CodeError" for a value beyond a byte.
void SetCommDataByZoneBars(RadioImage& image, const ImageContext& ctx, const DataSet& data);
void GetZoneBarsFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

// ---- Auto-repeater offsets: 250 binary counts of 10 Hz ------------------------------------------

template <class V>
void RepeaterOffsetLayout(V& v, Double& offset) {
    v.binFre(0, offset);
}
template <class V>
void RepeaterOffsetLayout(V& v, const Double& offset) {
    v.binFre(0, offset);
}

// The radio accepts offsets in this range; anything else it holds reads as "not used" (0.0).
inline constexpr Double kRepeaterOffsetLow = 0.001;
inline constexpr Double kRepeaterOffsetHigh = 260.0;

// Fails with "SetCommDataByAutoRepFreqsError" for a negative offset or one beyond 31 bits of
// 10 Hz. Marked for category 18.
void SetCommDataByAutoRepFreqs(RadioImage& image, const ImageContext& ctx, const DataSet& data);
void GetAutoRepFreqsFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

}  // namespace k230r
