/*
 * Copies scan lists, one-touch settings, the emergency alarm and receive group lists between the
 * DataSet model and the bytes of the radio image. Encoding and decoding run the same layout
 * template from the header, once with a SlotEncoder and once with a SlotDecoder, so one field list
 * fixes both directions. Used flags of lists and state texts sit in bitmaps apart from their
 * slots, and the two have to agree. Encoders mark ranges for the write only when their category
 * flag allows it. Standard exceptions are caught and reported through the notifier, with a dump of
 * the bytes concerned when decoding.
 */
#include "image/scan_onekey_alarm_group_codec.h"

#include <exception>

#include "core/model/member_cleanup.h"
#include "core/model/unique_names.h"

namespace k230r {

namespace {

// Each quick call takes two bytes, kind and call entry, so quick call 3 starts 6 bytes after the
// first.
constexpr std::uint32_t QuickCallSlot(int q) { return mem::kQuickCallSlots + 2 * static_cast<std::uint32_t>(q); }
constexpr std::uint32_t StateTextSlot(int s) { return mem::kStateTextSlots + mem::kStateTextSize * static_cast<std::uint32_t>(s); }
constexpr std::uint32_t OneTouchSlot(int t) {
    return mem::kOneTouchEntries + mem::kOneTouchEntrySize * static_cast<std::uint32_t>(t);
}
constexpr std::uint32_t RxGroupSlot(int i) {
    return mem::kRxGroupListSlots + mem::kRxGroupListSlotSize * static_cast<std::uint32_t>(i);
}

std::string Head(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index) + "---\r\n"; }

// The content entry a one-touch key may send: a used prefabricated message (kind 4) or a used
// state text (kind 6); anything else it names becomes none. Other kinds keep theirs.
void CheckOneTouchContent(OneKeyEntryData& e, const DataSet& data, const OneKeySettingsData& settings) {
    // Content_ID counts from 1 and 0 means none. Leaving here also keeps the index Content_ID - 1
    // below from going negative.
    if (e.Content_ID < 1) return;
    if (e.CallKind == 4) {
        // The upper bound is tested first so that the list is not indexed past its end. Content_ID
        // 3 looks at element 2.
        const bool used = e.Content_ID <= kSmsEntries && data.PrefabSmsList[static_cast<std::size_t>(e.Content_ID - 1)].Valid >= 1;
        if (!used) e.Content_ID = 0;
    } else if (e.CallKind == 6) {
        // For a state text the limit is 32: Content_ID 40 fails the bound and becomes 0 without a
        // lookup.
        const bool used = e.Content_ID <= kStateTexts && settings.S_Content[static_cast<std::size_t>(e.Content_ID - 1)].Valid >= 1;
        if (!used) e.Content_ID = 0;
    }
}

}  // namespace

// ---- Scan lists ----------------------------------------------------------------------------------

void SetCommDataByScan(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[3]);
        for (int i = 0; i < kScanLists; ++i) {
            const ScanListData& s = data.ScanLists[static_cast<std::size_t>(i)];
            // The bit is written for unused lists too, so a list that is no longer used loses its
            // old bit. Its slot bytes are left alone, since the bitmap alone tells the decoder
            // whether to read them.
            image.SetBitmapBit(mem::kScanListBitmap, i, s.Valid > 0);
            if (s.Valid <= 0) continue;
            const std::uint32_t slot = mem::ScanListSlot(static_cast<std::uint32_t>(i));
            SlotEncoder encoder(image, slot, ctx.text, EntryOfList(ListScanLists, i));
            ScanListSlotLayout(encoder, s);
            if (mark) image.MarkCommBlocks(slot, mem::kScanListUsed);
        }
        // Marked once after the loop, even if no list is used, because clearing the last used bit
        // is also a change the radio has to receive.
        if (mark) image.MarkCommBlocks(mem::kScanListBitmap, mem::kScanListBitmapSize);
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataByScanError");
    }
}

void GetScanFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    // Without image data to decode the model stays untouched, and no edit is noted.
    if (image.GetCommDataOK == 0) return;
    // Declared outside the try block so that the handler can name the list that failed.
    int i = 0;
    try {
        for (i = 0; i < kScanLists; ++i) {
            ScanListData& s = data.ScanLists[static_cast<std::size_t>(i)];
            s.Valid = image.GetBitmapBit(mem::kScanListBitmap, i) ? 1 : 0;
            if (s.Valid != 0) {
                // Decodes straight into the working entry, so fields the layout does not store
                // keep their present values.
                SlotDecoder decoder(image, mem::ScanListSlot(static_cast<std::uint32_t>(i)), ctx.text);
                ScanListSlotLayout(decoder, s);
                if (TrimFixedString(s.Name).empty()) {
                    // The default name is worked out from the whole table, which is why the lists
                    // have to be completed one after another in index order.
                    SetFixedText(s.Name, std::u16string_view(GetDefaultScanListName(data, i, ctx.text.ansi())));
                }
                // Tested after the name is filled in: a list without members ends up unused but
                // still carries a name.
                if (s.CHs < 1) s.Valid = 0;
            }
            // The default name of the next unnamed list must see this one.
            NoteEntryEdited(data, ListScanLists, i);
        }
    } catch (const std::exception&) {
        // The clamp keeps the dump inside the table: with 250 lists the highest index reported is
        // 249.
        image.DecoderFailedWithText(ctx.notifier, GetScanFromCommDataReport(image, i < kScanLists ? i : kScanLists - 1));
    }
    // Stands after the handler so that it also runs when decoding broke off, as the lists before
    // the failure have already changed.
    NoteListEdited(data, ListScanLists);
}

std::string GetScanFromCommDataReport(const RadioImage& image, int list) {
    return Head("GetScanFromCommData_Error:", list) +
           image.GetDumpPartsText({{mem::ScanListSlot(static_cast<std::uint32_t>(list)), mem::kScanListUsed}});
}

// ---- One-touch -----------------------------------------------------------------------------------

void SetCommDataByOneKey(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        // A working copy, because texts are blanked and content entries dropped below while the
        // caller's settings must stay as they are.
        OneKeySettingsData k = data.RadioSettings.OneKey;
        for (int q = 0; q < kQuickCalls; ++q) {
            SlotEncoder encoder(image, QuickCallSlot(q), ctx.text, WindowPlace(tree_node::OneTouchKeys));
            QuickCallLayout(encoder, k.Q_Call[static_cast<std::size_t>(q)]);
        }
        for (int s = 0; s < kStateTexts; ++s) {
            StateInfoData& text = k.S_Content[static_cast<std::size_t>(s)];
            image.SetBitmapBit(mem::kStateTextBitmap, s, text.Valid > 0);
            // Unlike an unused scan list, an unused state text is still encoded, as an empty one,
            // so no old text stays in its slot.
            if (text.Valid < 1) SetFixedText(text.Content, "");
            SlotEncoder encoder(image, StateTextSlot(s), ctx.text, WindowPlace(tree_node::OneTouchKeys));
            StateTextLayout(encoder, text);
        }
        for (int t = 0; t < kOneTouchKeys; ++t) {
            OneKeyEntryData& e = k.OneKeys[static_cast<std::size_t>(t)];
            // Has to come before the layout, which stores whatever Content_ID holds. It compares
            // against the used flags in the same copy, and those are not changed by the blanking
            // above.
            CheckOneTouchContent(e, data, k);
            SlotEncoder encoder(image, OneTouchSlot(t), ctx.text, WindowPlace(tree_node::OneTouchKeys));
            OneTouchEntryLayout(encoder, e);
        }
        // Marking waits until all three tables are encoded, so a failure above marks nothing here.
        if (image.IsMarkCommBlock(image.CategoryWriteFlags[15])) {
            image.MarkCommBlocks(mem::kOneTouch, mem::kOneTouchMarked);
            image.MarkCommBlocks(mem::kStateTextBitmap, mem::kStateTextBitmapSize);
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataByOneKeyError");
    }
}

void GetOneKeyFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    // Shared by the three loops, so the report gets the index reached in whichever loop failed.
    int n = 0;
    try {
        // Starts from the current settings, so what the layouts skip survives, such as the content
        // entry of a key whose call kind is neither 4 nor 6.
        OneKeySettingsData k = data.RadioSettings.OneKey;
        for (n = 0; n < kQuickCalls; ++n) {
            SlotDecoder decoder(image, QuickCallSlot(n), ctx.text);
            QuickCallLayout(decoder, k.Q_Call[static_cast<std::size_t>(n)]);
        }
        for (n = 0; n < kStateTexts; ++n) {
            StateInfoData& text = k.S_Content[static_cast<std::size_t>(n)];
            text.Valid = image.GetBitmapBit(mem::kStateTextBitmap, n) ? 1 : 0;
            if (text.Valid == 0) {
                SetFixedText(text.Content, "");
                continue;
            }
            // Decoded into a second copy so that an empty stored text can be noticed before it
            // replaces the present one.
            StateInfoData read = text;
            SlotDecoder decoder(image, StateTextSlot(n), ctx.text);
            StateTextLayout(decoder, read);
            if (TrimFixedString(read.Content).empty()) {
                text.Valid = 0;  // its text stays as it was
            } else {
                text.Content = read.Content;
            }
        }
        for (n = 0; n < kOneTouchKeys; ++n) {
            SlotDecoder decoder(image, OneTouchSlot(n), ctx.text);
            // A content entry is taken as stored; whether it names a used message or state text is
            // checked only when encoding.
            OneTouchEntryLayout(decoder, k.OneKeys[static_cast<std::size_t>(n)]);
        }
        // The only store into the model: an exception in any loop above leaves the previous
        // one-touch settings whole.
        data.RadioSettings.OneKey = k;
    } catch (const std::exception&) {
        image.DecoderFailedWithText(ctx.notifier, GetOneKeyFromCommDataReport(image, n));
    }
}

// The index alone does not tell which table failed, so the dump shows slot n of all three.
std::string GetOneKeyFromCommDataReport(const RadioImage& image, int n) {
    return Head("GetOneKeyFromCommData_Error:", n) +
           image.GetDumpPartsText({{QuickCallSlot(n), 2},
                                   {StateTextSlot(n), mem::kStateTextSize},
                                   {OneTouchSlot(n), mem::kOneTouchEntrySize}});
}

// ---- Emergency alarm -------------------------------------------------------------------------------

void SetCommDataByAlarm(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        const AlarmSettingsData a = data.RadioSettings.Alarm;
        // One encoder serves both the alarm settings and the contact, as the layout reaches the
        // contact at offset 0x40 from this address.
        SlotEncoder encoder(image, mem::kAlarm, ctx.text, WindowPlace(tree_node::Alarm));
        AlarmLayout(encoder, a);
        if (image.IsMarkCommBlock(image.CategoryWriteFlags[9])) {
            // Settings and contact are marked as two ranges, leaving it to the two sizes how much
            // of each is sent.
            image.MarkCommBlocks(mem::kAlarm, mem::kAlarmMarked);
            image.MarkCommBlocks(mem::kAlarmContact, mem::kAlarmContactMarked);
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataByAlarmError");
    }
}

void GetAlarmFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    RepairNotes repairs;
    try {
        // Starts empty, not from the current settings, so fields that are not stored do not keep
        // older values.
        AlarmSettingsData a{};
        SlotDecoder decoder(image, mem::kAlarm, ctx.text);
        // Has to be set before the layout runs, or values replaced while decoding would not be
        // collected.
        decoder.noteRepairsIn(repairs);
        AlarmLayout(decoder, a);
        data.RadioSettings.Alarm = a;
    } catch (const std::exception&) {
        image.DecoderFailedWithText(ctx.notifier, GetAlarmFromCommDataReport(image));
    }
    // Outside the try block, so repairs collected before an exception are traced as well.
    TraceRepairs(ctx, "GetAlarmFromCommData", repairs);
}

std::string GetAlarmFromCommDataReport(const RadioImage& image) {
    return "GetAlarmFromCommData_Error:---\r\n" + image.GetDumpPartsText({{mem::kAlarm, mem::kAlarmMarked}});
}

// ---- Receive group lists ---------------------------------------------------------------------------

void SetCommDataByGCall(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    try {
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[16]);
        for (int i = 0; i < kRxGroupLists; ++i) {
            RxGroupListData& g = data.RxGroupLists[static_cast<std::size_t>(i)];
            // Kept because trimming can clear the used flag, and the edit is noted only when that
            // happens. Members 5, 9, -1, 7 end after the 9 and the list stays used; a list
            // starting with -1 becomes unused.
            const Integer wasValid = g.Valid;
            TrimGCallMembers(g);
            if (g.Valid != wasValid) NoteEntryEdited(data, ListRxGroups, i);
            // Follows the trimming, so a list that has just lost all its members also loses its
            // bit.
            image.SetBitmapBit(mem::kRxGroupBitmap, i, g.Valid > 0);
            if (g.Valid <= 0) continue;
            SlotEncoder encoder(image, RxGroupSlot(i), ctx.text, EntryOfList(ListRxGroups, i));
            RxGroupListSlotLayout(encoder, g);
            if (mark) image.MarkCommBlocks(RxGroupSlot(i), mem::kRxGroupListUsed);
        }
        if (mark) image.MarkCommBlocks(mem::kRxGroupBitmap, mem::kRxGroupBitmapSize);
    } catch (const std::exception&) {
        // Trimmed lists always fit; this guards the image's bounds only.
        image.EncoderFailed(ctx.notifier, "SetCommDataByGCallError");
    }
}

void GetGCallFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int i = 0;
    try {
        for (i = 0; i < kRxGroupLists; ++i) {
            RxGroupListData& g = data.RxGroupLists[static_cast<std::size_t>(i)];
            g.Valid = image.GetBitmapBit(mem::kRxGroupBitmap, i) ? 1 : 0;
            // Only the flag changes for an unused list; its name and members stay in the table.
            if (g.Valid == 0) continue;
            SlotDecoder decoder(image, RxGroupSlot(i), ctx.text);
            RxGroupListSlotLayout(decoder, g);
        }
    } catch (const std::exception&) {
        const int at = i < kRxGroupLists ? i : kRxGroupLists - 1;
        image.DecoderFailedWithText(ctx.notifier, GetGCallFromCommDataReport(image, at, 0));
    }
    // One note for the whole table is enough here, since no list is named from the others while
    // decoding.
    NoteListEdited(data, ListRxGroups);
}

std::string GetGCallFromCommDataReport(const RadioImage& image, int list, int member) {
    const std::uint32_t slot = RxGroupSlot(list);
    // Members are 4 bytes each, so member 3 is dumped from slot + 12. The second part starts at
    // the name and its 20 bytes run past the 0x00 at 272, up to byte 275.
    return "GetGCallFromCommData_Error:" + std::to_string(list) + "," + std::to_string(member) + "---\r\n" +
           image.GetDumpPartsText({{slot + 4 * static_cast<std::uint32_t>(member), 4}, {slot + 256, 20}});
}

}  // namespace k230r
