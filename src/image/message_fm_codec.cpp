/*
 * Moves the prefabricated messages and the FM channels between the DataSet and the radio image,
 * with one encoder and one decoder for each. Both directions run the same layout templates, over a
 * SlotEncoder or a SlotDecoder, so a layout change reaches reading and writing together. The
 * encoders mark blocks only when the flag of their category asks for it; the decoders return at
 * once while GetCommDataOK is 0. Messages are read in two passes, through image.PreSmsChainList.
 */
#include "image/message_fm_codec.h"

#include <exception>
#include <string>

#include "image/slot_codec.h"

namespace k230r {

namespace {

constexpr std::uint32_t SmsIndexEntry(int i) { return mem::kSmsIndex + mem::kSmsIndexSize * static_cast<std::uint32_t>(i); }
// The last record, index 100, is the VFO and lies outside the slot table: index 99 gives 0x2480000
// + 4 * 99 = 0x248018C, index 100 gives 0x2480200.
constexpr std::uint32_t FmSlot(int i) {
    return i < kFmChannels - 1 ? mem::kFmSlots + mem::kFmSlotSize * static_cast<std::uint32_t>(i) : mem::kFmVfo;
}

}  // namespace

void SetCommDataByPreSMS(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[12]);
        // Searching from -1 finds the first used message; with only messages 0 and 3 used, the
        // head is 0 and the link of entry 0 is 3.
        image.Image.WriteByte(mem::kSmsHead, GetNextPreSMSIndex(data, -1));
        for (int i = 0; i < kSmsEntries; ++i) {
            const auto at = static_cast<std::uint32_t>(i);
            const SmsData& record = data.PrefabSmsList[at];
            if (record.Valid < 1) {
                image.Image.WriteByte(mem::kSmsUsed + at, 0xFF);
                continue;
            }
            image.Image.WriteByte(mem::kSmsUsed + at, 0x00);
            // A copy takes both links, since they follow from the table position and not from the
            // record: message i uses text slot i.
            SmsData s = record;
            s.NextIndex = GetNextPreSMSIndex(data, i);
            s.SlotIndex = static_cast<Integer>(i);
            SlotEncoder index(image, SmsIndexEntry(i), ctx.text);
            SmsIndexLayout(index, s);
            SlotEncoder text(image, mem::SmsTextSlot(at), ctx.text, EntryOfList(ListPrefabSms, i));
            SmsTextLayout(text, s);
            if (mark) {
                image.MarkCommBlocks(SmsIndexEntry(i), mem::kSmsIndexSize);
                image.MarkCommBlocks(mem::SmsTextSlot(at), mem::kSmsTextBytes + 1);
            }
        }
        // Marked even when no message is used, so that removing the last one is covered too.
        if (mark) {
            image.MarkCommBlocks(mem::kSmsUsed, mem::kSmsUsedMarked);
            image.MarkCommBlocks(mem::kSmsHead, 1);
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataByPreSMSError");
    }
}

void GetPreSMSFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int j = 0;
    try {
        const int head = image.Image.ReadByte(mem::kSmsHead);
        for (j = 0; j < kSmsEntries; ++j) {
            SmsData& s = image.PreSmsChainList[static_cast<std::size_t>(j)];
            s.Valid = image.Image.ReadByte(mem::kSmsUsed + static_cast<std::uint32_t>(j)) == 0x00 ? 1 : 0;
            if (s.Valid == 0) continue;
            SlotDecoder index(image, SmsIndexEntry(j), ctx.text);
            SmsIndexLayout(index, s);
            // The text slot is one of the 100; anything else is a damaged entry.
            if (s.SlotIndex < 0 || s.SlotIndex >= kSmsEntries) throw ImageDecodeError(SmsIndexEntry(j) + 3);
            // The stored SlotIndex picks the text, not j, so the range check has to come before
            // this address is built.
            SlotDecoder text(image, mem::SmsTextSlot(static_cast<std::uint32_t>(s.SlotIndex)), ctx.text);
            SmsTextLayout(text, s);
        }
        // The list is cleared only after all entries have been decoded, so a failure in the loop
        // above leaves it as it was.
        for (auto& record : data.PrefabSmsList) record.Valid = 0;
        int target = 0;
        int link = head;
        for (int copies = 0; copies < kSmsEntries; ++copies) {
            if (!image.CopyPreSMSItem(data, target, link)) break;
        }
    } catch (const std::exception&) {
        // j is 100 once the first pass is done, so a failure in the chain copy is reported with
        // entry 99.
        const int at = j < kSmsEntries ? j : kSmsEntries - 1;
        image.DecoderFailedWithDumps(ctx.notifier, "GetPreSMSFromCommData_Error:" + std::to_string(at) + "---\r\n",
                                     {{SmsIndexEntry(at), mem::kSmsIndexSize}});
    }
}

void SetCommDataByFM(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[13]);
        for (int i = 0; i < kFmChannels; ++i) {
            const FMChannelData& f = data.FMChannelList[static_cast<std::size_t>(i)];
            const bool used = f.Valid > 0;
            if (i < kFmChannels - 1) {
                // Bits are added to the cleared image; an unused channel's bits stay 0.
                image.SetBitmapBit(mem::kFmUsedBitmap, i, used);
                // A leftover Scan of 1 on an unused channel gives a 0 bit.
                image.SetBitmapBit(mem::kFmScanBitmap, i, used && f.Scan == 1);
            }
            if (!used) continue;
            SlotEncoder encoder(image, FmSlot(i), ctx.text);
            FmSlotLayout(encoder, f);
            if (mark) image.MarkCommBlocks(FmSlot(i), mem::kFmSlotSize);
        }
        // Both bitmaps are marked whichever channels are used, so a removed channel is covered
        // although its slot is not marked.
        if (mark) {
            image.MarkCommBlocks(mem::kFmUsedBitmap, mem::kFmBitmapSize);
            image.MarkCommBlocks(mem::kFmScanBitmap, mem::kFmBitmapSize);
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataByFMError");
    }
}

void GetFMFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int i = 0;
    try {
        for (i = 0; i < kFmChannels; ++i) {
            FMChannelData& f = data.FMChannelList[static_cast<std::size_t>(i)];
            if (i < kFmChannels - 1) {
                f.Valid = image.GetBitmapBit(mem::kFmUsedBitmap, i) ? 1 : 0;
                if (f.Valid > 0) f.Scan = image.GetBitmapBit(mem::kFmScanBitmap, i) ? 1 : 0;
            } else {
                f.Valid = 1;
                f.Scan = 0;
            }
            if (f.Valid <= 0) continue;
            // A slot that fails to decode costs one record and the loop goes on; other exceptions
            // reach the outer handler and end the read.
            try {
                SlotDecoder decoder(image, FmSlot(i), ctx.text);
                FmSlotLayout(decoder, f);
            } catch (const ImageDecodeError&) {
                f.Valid = 0;
            }
        }
    } catch (const std::exception&) {
        const int at = i < kFmChannels ? i : kFmChannels - 1;
        image.DecoderFailedWithDumps(ctx.notifier, "GetFMFromCommData_Error:" + std::to_string(at) + "---\r\n",
                                     {{FmSlot(at), mem::kFmSlotSize}});
    }
}

}  // namespace k230r
