/*
 * Moves the AES and ARC4 key lists, the encryption code list, the GPS zones and the auto-repeater
 * offsets between the data set and the radio image. Each encoder and its decoder run the same
 * layout function, once with a SlotEncoder and once with a SlotDecoder, so a layout change affects
 * both directions. Encoders fill the image first and mark blocks for writing afterwards; decoders
 * leave the data alone while GetCommDataOK is 0. Exceptions from either side end in the image's
 * failure reporting, with what was done before them left in place.
 */
#include "image/key_gps_offset_codec.h"

#include <exception>
#include <string>

#include "image/key_code.h"
#include "image/slot_codec.h"

namespace k230r {

namespace {

// Both texts are shared by the AES, ARC4, encryption code and GPS zone functions; the repeater
// offsets report under their own names.
constexpr std::string_view kKeyEncoderError = "SetCommDataByEMG_CodeError";
constexpr std::string_view kKeyDecoderPrefix = "GetEMG_CodeFromCommData_Error:";

constexpr std::uint32_t GpsSlot(int i) { return mem::kGpsZoneSlots + mem::kGpsZoneSlotSize * static_cast<std::uint32_t>(i); }
constexpr std::uint32_t OffsetSlot(int i) {
    return mem::kRepeaterOffsets + mem::kRepeaterOffsetSize * static_cast<std::uint32_t>(i);
}

// These decoders report the index, "---" and a line break, then address-and-dump parts.
std::string Head(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index) + "---\r\n"; }

}  // namespace

bool SetEMG_CodeCommData(RadioImage& image, std::uint32_t address, std::u16string_view key) {
    // The AES and ARC4 writers differ only in the length they pass, 32 here and 10 below; the
    // image's result is handed on as it is.
    return image.SetHexKeyCommData(address, key, 32);
}

bool SetARC4CommData(RadioImage& image, std::uint32_t address, std::u16string_view key) {
    return image.SetHexKeyCommData(address, key, 10);
}

std::u16string GetHexStrFromCommData(const RadioImage& image, std::uint32_t address, int n) {
    return image.GetHexStrFromCommData(address, n);
}

// ---- AES and ARC4 keys ------------------------------------------------------------------------------

namespace {

// Where one list of privacy keys lives: its slots, its used bitmap and how much of it a write sends.
struct KeyArea {
    std::uint32_t slots;
    // Serves both as the distance between slots and as the length dumped when a slot fails to
    // decode.
    std::uint32_t slotSize;
    std::uint32_t bitmap;
    // Length marked from the start of the slots. The bitmap is marked separately, with a size
    // common to both lists.
    std::uint32_t marked;
    constexpr std::uint32_t Slot(int i) const { return slots + slotSize * static_cast<std::uint32_t>(i); }
};
constexpr KeyArea kAesArea{mem::kAesKeySlots, mem::kAesKeySlotSize, mem::kAesBitmap, mem::kAesKeysMarked};
constexpr KeyArea kArc4Area{mem::kArc4KeySlots, mem::kArc4KeySlotSize, mem::kArc4Bitmap, mem::kArc4KeysMarked};

// Both key lists share one encoder and one decoder; only their area and slot layout differ.
template <class Key, std::size_t N, class Layout>
void SetKeyListCommData(RadioImage& image, const ImageContext& ctx, const std::array<Key, N>& list,
                        const KeyArea& area, Layout layout) {
    try {
        // Every entry is written, used or not, so a key removed from the list also has its bitmap
        // bit and slot brought up to date.
        for (int i = 0; i < static_cast<int>(N); ++i) {
            const Key& k = list[static_cast<std::size_t>(i)];
            // KeyID 0 means an unused entry. The decoder does not consult this bitmap; it runs the
            // layout over every slot.
            image.SetBitmapBit(area.bitmap, i, k.KeyID != 0);
            SlotEncoder encoder(image, area.Slot(i), ctx.text);
            layout(encoder, k);
        }
        // Marking comes after the whole loop, so an exception in any slot leaves this call's
        // blocks unmarked, although the slots before it have already changed in the image.
        image.MarkCommBlocks(area.bitmap, mem::kKeyBitmapSize);
        image.MarkCommBlocks(area.slots, area.marked);
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, kKeyEncoderError);
    }
}

// Keys read from the radio are never shown in clear.
template <class Key, std::size_t N, class Layout>
void GetKeyListFromCommData(RadioImage& image, const ImageContext& ctx, std::array<Key, N>& list,
                            const KeyArea& area, Layout layout) {
    if (image.GetCommDataOK == 0) return;
    // Declared outside the try block so that the handler can tell which slot failed.
    int i = 0;
    try {
        for (i = 0; i < static_cast<int>(N); ++i) {
            // Decoding works on a copy that is stored only when complete. A slot that throws
            // leaves its list entry as it was, and fields the layout does not touch keep their
            // earlier values.
            Key t = list[static_cast<std::size_t>(i)];
            SlotDecoder decoder(image, area.Slot(i), ctx.text);
            layout(decoder, t);
            // Set after the layout has run, so nothing decoded into the record can override it.
            t.KeyKnown = 0;
            list[static_cast<std::size_t>(i)] = t;
        }
    } catch (const std::exception&) {
        // Keeps the reported index inside the list, so the dump address is always that of a real
        // slot.
        const int at = i < static_cast<int>(N) ? i : static_cast<int>(N) - 1;
        image.DecoderFailedWithDumps(ctx.notifier, Head(kKeyDecoderPrefix, at), {{area.Slot(at), area.slotSize}});
    }
}

}  // namespace

void SetCommDataByEMG_Code(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    // The layout is a template and cannot be passed as a plain argument; the generic lambda lets
    // the shared code call it with either an encoder or a decoder.
    SetKeyListCommData(image, ctx, data.AesKeyList, kAesArea, [](auto& v, auto& k) { AesKeySlotLayout(v, k); });
}

void GetEMG_CodeFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    GetKeyListFromCommData(image, ctx, data.AesKeyList, kAesArea, [](auto& v, auto& k) { AesKeySlotLayout(v, k); });
}

void SetCommDataByARC4(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    SetKeyListCommData(image, ctx, data.Arc4KeyList, kArc4Area, [](auto& v, auto& k) { Arc4KeySlotLayout(v, k); });
}

void GetARC4FromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    GetKeyListFromCommData(image, ctx, data.Arc4KeyList, kArc4Area, [](auto& v, auto& k) { Arc4KeySlotLayout(v, k); });
}

// ---- Encryption code list -------------------------------------------------------------------------

void SetCommDataByEMG_Code1(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        // One encoder based at address 0 serves the whole list, because an entry is spread over
        // two tables and the layout finds its places from the index i.
        SlotEncoder encoder(image, 0, ctx.text);
        for (int i = 0; i < kEncryptionCodes; ++i) {
            // The data set is const, so the key value passes through the mask in a copy.
            EncryptionCodeData e = data.EncryptionCodeList[static_cast<std::size_t>(i)];
            e.Code_E = MaskKeyValue(e.Code_E);
            EncryptionCodeLayout(encoder, e, i);
        }
        // The image is updated in every case; category flag 17 decides only whether the two tables
        // are marked for writing. The AES and ARC4 lists above are marked without such a
        // condition.
        if (image.IsMarkCommBlock(image.CategoryWriteFlags[17])) {
            image.MarkCommBlocks(mem::kEncryptionCodeWords, mem::kEncryptionCodesMarked);
            image.MarkCommBlocks(mem::kEncryptionKeyEntries, mem::kEncryptionKeysMarked);
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, kKeyEncoderError);
    }
}

void GetEMG_Code1FromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int i = 0;
    try {
        SlotDecoder decoder(image, 0, ctx.text);
        for (i = 0; i < kEncryptionCodes; ++i) {
            // Decodes straight into the list, unlike the AES and ARC4 decoder, so an entry that
            // fails partway can keep the fields already read.
            EncryptionCodeData& e = data.EncryptionCodeList[static_cast<std::size_t>(i)];
            EncryptionCodeLayout(decoder, e, i);
            e.Code_E = MaskKeyValue(e.Code_E);
        }
    } catch (const std::exception&) {
        const auto at = static_cast<std::uint32_t>(i < kEncryptionCodes ? i : kEncryptionCodes - 1);
        // Dumps the failing entry's two places: its 2-byte code word and the 2-byte value inside
        // its key entry. Entry 3, for example, has its code word 6 bytes into the first table.
        image.DecoderFailedWithDumps(
            ctx.notifier, Head(kKeyDecoderPrefix, static_cast<int>(at)),
            {{mem::kEncryptionCodeWords + 2 * at, 2},
             {mem::kEncryptionKeyEntries + mem::kEncryptionKeyEntrySize * at + mem::kEncryptionKeyValueOffset, 2}});
    }
}

// ---- GPS zone switching ----------------------------------------------------------------------------

void SetCommDataByZoneBars(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        for (int i = 0; i < kGpsZones; ++i) {
            SlotEncoder encoder(image, GpsSlot(i), ctx.text);
            GpsZoneSlotLayout(encoder, data.GpsZoneList[static_cast<std::size_t>(i)]);
        }
        // GPS zones are marked whenever all slots were encoded, with no category flag involved.
        image.MarkCommBlocks(mem::kGpsZoneSlots, mem::kGpsZonesMarked);
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, kKeyEncoderError);
    }
}

void GetZoneBarsFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int i = 0;
    try {
        for (i = 0; i < kGpsZones; ++i) {
            SlotDecoder decoder(image, GpsSlot(i), ctx.text);
            // The zone record is filled in place, so zones before a failing one hold new values
            // and those after it keep their old ones.
            GpsZoneSlotLayout(decoder, data.GpsZoneList[static_cast<std::size_t>(i)]);
        }
    } catch (const std::exception&) {
        const int at = i < kGpsZones ? i : kGpsZones - 1;
        image.DecoderFailedWithDumps(ctx.notifier, Head(kKeyDecoderPrefix, at), {{GpsSlot(at), mem::kGpsZoneSlotSize}});
    }
}

// ---- Auto-repeater offsets -------------------------------------------------------------------------

void SetCommDataByAutoRepFreqs(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        for (int i = 0; i < kAutoRepeaterOffsets; ++i) {
            SlotEncoder encoder(image, OffsetSlot(i), ctx.text);
            RepeaterOffsetLayout(encoder, data.AutoRepeaterOffsetList[static_cast<std::size_t>(i)]);
        }
        // As with the encryption codes, the slots are already encoded here; category flag 18
        // controls only the marking.
        if (image.IsMarkCommBlock(image.CategoryWriteFlags[18])) {
            image.MarkCommBlocks(mem::kRepeaterOffsets, mem::kRepeaterOffsetsMarked);
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataByAutoRepFreqsError");
    }
}

void GetAutoRepFreqsFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int i = 0;
    try {
        for (i = 0; i < kAutoRepeaterOffsets; ++i) {
            // Decoded into a local so that the range check comes before anything reaches the list;
            // if the decoder throws, the old offset stays.
            Double offset = 0.0;
            SlotDecoder decoder(image, OffsetSlot(i), ctx.text);
            RepeaterOffsetLayout(decoder, offset);
            // Both limits are accepted. A value outside them, or one that is not a number, fails
            // the test and is stored as 0.0 without an error report.
            const bool accepted = offset >= kRepeaterOffsetLow && offset <= kRepeaterOffsetHigh;
            data.AutoRepeaterOffsetList[static_cast<std::size_t>(i)] = accepted ? offset : 0.0;
        }
    } catch (const std::exception&) {
        const int at = i < kAutoRepeaterOffsets ? i : kAutoRepeaterOffsets - 1;
        image.DecoderFailedWithDumps(ctx.notifier, Head("GetAutoRepFreqsFromCommData_Error:", at),
                                     {{OffsetSlot(at), mem::kRepeaterOffsetSize}});
    }
}

}  // namespace k230r
