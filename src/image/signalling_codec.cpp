/*
 * Translates the 5-tone, 2-tone and DTMF settings between the DataSet model and the radio image.
 * Each system has a setter that encodes and marks ranges, a getter that decodes, and a report
 * function whose dump the getter passes on when it fails. General settings go first and numbered
 * slots follow; 5-tone IDs, 2-tone entries and 2-tone decodes have used bits in bitmaps, while
 * info codes and DTMF codes are stored without one. The getters start differently: 5-tone and DTMF
 * decode over a copy of the current settings, 2-tone over an empty one, and the 2-tone decode list
 * is updated in place.
 */
#include "image/signalling_codec.h"

#include <exception>

namespace k230r {

namespace {

// IDs and info codes share one slot size and differ only in their base address.
constexpr std::uint32_t FiveToneIdSlot(int k) {
    return mem::kFiveToneIds + mem::kFiveToneSlotSize * static_cast<std::uint32_t>(k);
}
constexpr std::uint32_t FiveToneInfoCodeSlot(int n) {
    return mem::kFiveToneInfoCodes + mem::kFiveToneSlotSize * static_cast<std::uint32_t>(n);
}
// The start and end codes are two neighbouring slots of the same shape as an ID, the end code one
// slot size after the start code.
constexpr std::uint32_t kFiveToneStart = mem::kFiveTonePttIds;
constexpr std::uint32_t kFiveToneEnd = mem::kFiveTonePttIds + mem::kFiveToneSlotSize;

constexpr std::uint32_t TwoToneEntrySlot(int e) {
    return mem::kTwoToneEntries + mem::kTwoToneEntrySize * static_cast<std::uint32_t>(e);
}
constexpr std::uint32_t TwoToneDecodeSlot(int d) {
    return mem::kTwoToneDecodeSlots + mem::kTwoToneDecodeSize * static_cast<std::uint32_t>(d);
}
constexpr std::uint32_t DtmfCodeSlot(int i) { return mem::kDtmfCodes + mem::kDtmfCodeSize * static_cast<std::uint32_t>(i); }

std::string Head(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index) + "---\r\n"; }

}  // namespace

// ---- 5-tone ------------------------------------------------------------------------------------

void Set5ToneEncodeIdCommData(RadioImage& image, const ImageContext& ctx, const FiveToneIdData& entry,
                              std::uint32_t address, bool withName) {
    // Nothing is caught in this helper or the three after it: an exception goes to the caller,
    // which has to report it. The address may be that of a list ID or of the start or end code.
    SlotEncoder encoder(image, address, ctx.text, WindowPlace(tree_node::FiveTone));
    FiveToneIdLayout(encoder, entry, withName);
}

// Has to be called with the same withName as the encoding side for a given address, since the flag
// selects what the shared layout handles: true for the ID list, false for the start and end codes.
void Get5ToneEncodeIdFromCommData(const RadioImage& image, const ImageContext& ctx, FiveToneIdData& entry,
                                  std::uint32_t address, bool withName) {
    SlotDecoder decoder(image, address, ctx.text);
    FiveToneIdLayout(decoder, entry, withName);
}

// Takes no used flag, as info codes have no bitmap; the caller encodes every one of them.
void Set5ToneInfoCodeCommData(RadioImage& image, const ImageContext& ctx, const FiveToneInfoCodeData& entry,
                              std::uint32_t address) {
    SlotEncoder encoder(image, address, ctx.text, WindowPlace(tree_node::FiveTone));
    FiveToneInfoCodeLayout(encoder, entry);
}

void Get5ToneInfoCodeFromCommData(const RadioImage& image, const ImageContext& ctx, FiveToneInfoCodeData& entry,
                                  std::uint32_t address) {
    SlotDecoder decoder(image, address, ctx.text);
    FiveToneInfoCodeLayout(decoder, entry);
}

void SetCommDataBy5Tone(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        // A copy of the settings that the layouts only read, so the model is not changed by
        // encoding.
        const FiveToneSettingsData f = data.RadioSettings.FiveTone;
        SlotEncoder settings(image, mem::kFiveToneTable, ctx.text, WindowPlace(tree_node::FiveTone));
        FiveToneSettingsLayout(settings, f);
        Set5ToneEncodeIdCommData(image, ctx, f.InfoStart, kFiveToneStart, false);
        Set5ToneEncodeIdCommData(image, ctx, f.InfoEnd, kFiveToneEnd, false);
        for (int n = 0; n < static_cast<int>(f.InfoCode.size()); ++n) {
            Set5ToneInfoCodeCommData(image, ctx, f.InfoCode[static_cast<std::size_t>(n)], FiveToneInfoCodeSlot(n));
        }
        // Asked once, and the answer serves both the fixed ranges here and the single ID slots in
        // the loop below.
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[8]);
        if (mark) {
            image.MarkCommBlocks(mem::kFiveToneSettings, mem::kFiveToneBlock);
            // Two blocks, because the start and end codes are separate slots.
            image.MarkCommBlocks(mem::kFiveTonePttIds, 2 * mem::kFiveToneBlock);
            image.MarkCommBlocks(mem::kFiveToneTable, mem::kFiveToneBlock);
            image.MarkCommBlocks(mem::kFiveToneInfoCodes, mem::kFiveToneInfoCodesMarked);
            // 16 bytes hold 128 used bits; 100 IDs need 13 of them. This and the ranges above are
            // marked before the ID loop, so an exception there does not skip them.
            image.MarkCommBlocks(mem::kFiveToneIdBitmap, 16);
        }
        for (int k = 0; k < static_cast<int>(f.Info.size()); ++k) {
            const FiveToneIdData& e = f.Info[static_cast<std::size_t>(k)];
            // Set or cleared for each ID, so an ID that is no longer used is dropped from the
            // bitmap although its slot is neither encoded nor marked.
            image.SetBitmapBit(mem::kFiveToneIdBitmap, k, e.Valid > 0);
            if (e.Valid <= 0) continue;
            Set5ToneEncodeIdCommData(image, ctx, e, FiveToneIdSlot(k), true);
            if (mark) image.MarkCommBlocks(FiveToneIdSlot(k), mem::kFiveToneSlotSize);
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataBy5ToneError");
    }
}

void Get5ToneFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    // Still 0 while the general settings and the start and end codes are decoded, so a failure
    // there is reported with index 0. Later it is the index in the info codes or in the IDs.
    int n = 0;
    RepairNotes repairs;
    try {
        // Decoding over the current settings keeps what the image does not supply, including the
        // contents of IDs whose used bit is clear.
        FiveToneSettingsData f = data.RadioSettings.FiveTone;
        SlotDecoder settings(image, mem::kFiveToneTable, ctx.text);
        // Only this decoder collects repairs; the helpers called below create decoders of their
        // own that are not connected to the notes.
        settings.noteRepairsIn(repairs);
        FiveToneSettingsLayout(settings, f);
        Get5ToneEncodeIdFromCommData(image, ctx, f.InfoStart, kFiveToneStart, false);
        Get5ToneEncodeIdFromCommData(image, ctx, f.InfoEnd, kFiveToneEnd, false);
        for (n = 0; n < static_cast<int>(f.InfoCode.size()); ++n) {
            Get5ToneInfoCodeFromCommData(image, ctx, f.InfoCode[static_cast<std::size_t>(n)], FiveToneInfoCodeSlot(n));
        }
        for (n = 0; n < static_cast<int>(f.Info.size()); ++n) {
            FiveToneIdData& e = f.Info[static_cast<std::size_t>(n)];
            e.Valid = image.GetBitmapBit(mem::kFiveToneIdBitmap, n) ? 1 : 0;
            // The slot is read only when its bit is set, as the encoder leaves the slots of unused
            // IDs as they were.
            if (e.Valid == 1) Get5ToneEncodeIdFromCommData(image, ctx, e, FiveToneIdSlot(n), true);
        }
        // Reached only when everything was decoded, so a failure leaves the earlier 5-tone
        // settings complete.
        data.RadioSettings.FiveTone = f;
    } catch (const std::exception&) {
        image.DecoderFailedWithText(ctx.notifier, Get5ToneFromCommDataReport(image, n));
    }
    // Runs after a failure too, so repairs noted up to that point are not lost.
    TraceRepairs(ctx, "Get5ToneFromCommData", repairs);
}

// Since n may belong to either loop, the dump shows both the info code slot and the ID slot of
// that index, next to the general blocks. The table part is two bytes per index: n = 5 gives the
// two bytes at offset 10.
std::string Get5ToneFromCommDataReport(const RadioImage& image, int n) {
    const auto at = static_cast<std::uint32_t>(n);
    return Head("Get5ToneFromCommData_Error:", n) +
           image.GetDumpPartsText({{mem::kFiveToneSettings, mem::kFiveToneBlock},
                                   {mem::kFiveToneTable + 2 * at, 2},
                                   {mem::kFiveTonePttIds, 2 * mem::kFiveToneBlock},
                                   {FiveToneInfoCodeSlot(n), mem::kFiveToneSlotSize, mem::kFiveToneInfoCodes},
                                   {FiveToneIdSlot(n), mem::kFiveToneSlotSize}});
}

// ---- 2-tone ------------------------------------------------------------------------------------

void SetCommDataBy2Tone(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        // A reference is enough here, as nothing is adjusted before encoding.
        const TwoToneSettingsData& s = data.RadioSettings.TwoTone;
        SlotEncoder settings(image, mem::kTwoToneSettingsBlock, ctx.text, WindowPlace(tree_node::TwoTone));
        TwoToneSettingsLayout(settings, s);
        // One category flag covers the encode entries and the decode list, although they lie in
        // different parts of the model.
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[7]);
        for (int e = 0; e < static_cast<int>(s.Inf.size()); ++e) {
            const TwoToneEncodeData& entry = s.Inf[static_cast<std::size_t>(e)];
            image.SetBitmapBit(mem::kTwoToneBitmap, e, entry.Valid > 0);
            // Skipped after the bit has been cleared, so the bitmap is right even though the old
            // slot bytes stay.
            if (entry.Valid <= 0) continue;
            SlotEncoder encoder(image, TwoToneEntrySlot(e), ctx.text, WindowPlace(tree_node::TwoTone));
            TwoToneEntryLayout(encoder, entry);
            if (mark) image.MarkCommBlocks(TwoToneEntrySlot(e), mem::kTwoToneEntrySize);
        }
        // Comes after the entry loop: if an entry fails to encode, neither the bitmap nor the
        // settings block is marked.
        if (mark) {
            image.MarkCommBlocks(mem::kTwoToneBitmap, mem::kTwoToneBlock);
            image.MarkCommBlocks(mem::kTwoToneSettingsBlock, mem::kTwoToneBlock);
        }
        // The decode list belongs to the DataSet itself, not to the 2-tone settings, and has a
        // bitmap of its own.
        for (int d = 0; d < kTwoToneDecodes; ++d) {
            const TwoToneDecodeData& entry = data.TwoToneDecodeList[static_cast<std::size_t>(d)];
            image.SetBitmapBit(mem::kTwoToneDecodeBitmap, d, entry.Valid > 0);
            if (entry.Valid <= 0) continue;
            SlotEncoder encoder(image, TwoToneDecodeSlot(d), ctx.text, WindowPlace(tree_node::TwoTone));
            TwoToneDecodeLayout(encoder, entry);
            if (mark) image.MarkCommBlocks(TwoToneDecodeSlot(d), mem::kTwoToneDecodeSize);
        }
        if (mark) image.MarkCommBlocks(mem::kTwoToneDecodeBitmap, mem::kTwoToneBlock);
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataBy2ToneError");
    }
}

void Get2ToneFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int n = 0;
    try {
        // Starts empty, so an entry whose used bit is clear comes back with just its ID and flag,
        // not with its earlier contents as in the 5-tone list.
        TwoToneSettingsData s{};
        SlotDecoder settings(image, mem::kTwoToneSettingsBlock, ctx.text);
        TwoToneSettingsLayout(settings, s);
        for (n = 0; n < static_cast<int>(s.Inf.size()); ++n) {
            TwoToneEncodeData& entry = s.Inf[static_cast<std::size_t>(n)];
            // Encode entries are numbered from 1, so slot 0 gets ID 1. Set before the used check
            // so that unused entries are numbered too.
            entry.ID = static_cast<Integer>(n + 1);
            entry.Valid = image.GetBitmapBit(mem::kTwoToneBitmap, n) ? 1 : 0;
            if (entry.Valid == 0) continue;
            SlotDecoder decoder(image, TwoToneEntrySlot(n), ctx.text);
            TwoToneEntryLayout(decoder, entry);
        }
        // Stored before the decode list is read, so a failure in the loop below no longer affects
        // these settings.
        data.RadioSettings.TwoTone = s;
        for (n = 0; n < kTwoToneDecodes; ++n) {
            // Refers to the working table, so unused decodes keep their other fields and entries
            // read before a failure stay changed.
            TwoToneDecodeData& entry = data.TwoToneDecodeList[static_cast<std::size_t>(n)];
            entry.Valid = image.GetBitmapBit(mem::kTwoToneDecodeBitmap, n) ? 1 : 0;
            // Counts from 0, unlike the encode entries above: slot 0 gets ID 0.
            entry.ID = static_cast<Integer>(n);
            if (entry.Valid == 0) continue;
            SlotDecoder decoder(image, TwoToneDecodeSlot(n), ctx.text);
            TwoToneDecodeLayout(decoder, entry);
        }
    } catch (const std::exception&) {
        image.DecoderFailedWithText(ctx.notifier, Get2ToneFromCommDataReport(image, n));
    }
}

// The same index can come from the encode or the decode loop, so slot n of both tables is dumped.
std::string Get2ToneFromCommDataReport(const RadioImage& image, int n) {
    return Head("Get2ToneFromCommData_Error:", n) +
           image.GetDumpPartsText({{mem::kTwoToneSettingsBlock, mem::kTwoToneBlock},
                                   {TwoToneEntrySlot(n), mem::kTwoToneEntrySize},
                                   {TwoToneDecodeSlot(n), mem::kTwoToneDecodeSize}});
}

// ---- DTMF --------------------------------------------------------------------------------------

void SetCommDataByDTMF(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        const DtmfSettingsData d = data.RadioSettings.Dtmf;
        SlotEncoder settings(image, mem::kDtmfSettings, ctx.text, WindowPlace(tree_node::Dtmf));
        DtmfSettingsLayout(settings, d);
        for (int i = 0; i < static_cast<int>(d.EncInfo.size()); ++i) {
            SlotEncoder code(image, DtmfCodeSlot(i), ctx.text);
            // Each slot is handled as a single code at offset 0, so the codec is called directly
            // and no layout template is needed.
            code.dtmfCode(0, d.EncInfo[static_cast<std::size_t>(i)]);
        }
        // Settings and codes are marked only after all codes are encoded; an exception before this
        // point leaves both unmarked.
        if (image.IsMarkCommBlock(image.CategoryWriteFlags[6])) {
            image.MarkCommBlocks(mem::kDtmfSettings, mem::kDtmfSettingsMarked);
            image.MarkCommBlocks(mem::kDtmfCodes, mem::kDtmfCodesMarked);
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataByDTMFError");
    }
}

void GetDTMFFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    try {
        // A copy of the current settings, so fields the layout does not touch are carried over.
        DtmfSettingsData d = data.RadioSettings.Dtmf;
        SlotDecoder settings(image, mem::kDtmfSettings, ctx.text);
        DtmfSettingsLayout(settings, d);
        for (int i = 0; i < static_cast<int>(d.EncInfo.size()); ++i) {
            SlotDecoder code(image, DtmfCodeSlot(i), ctx.text);
            code.dtmfCode(0, d.EncInfo[static_cast<std::size_t>(i)]);
        }
        // Settings and codes are stored together, so the model never holds new settings beside
        // codes from before.
        data.RadioSettings.Dtmf = d;
    } catch (const std::exception&) {
        image.DecoderFailedWithText(ctx.notifier, GetDTMFFromCommDataReport(image));
    }
}

// Takes no index and dumps the first 16 bytes of the settings only, so a failure in a code slot
// does not show which code it was.
std::string GetDTMFFromCommDataReport(const RadioImage& image) {
    return "GetDTMFFromCommData_Error:---\r\n" + image.GetDumpPartsText({{mem::kDtmfSettings, 16}});
}

}  // namespace k230r
