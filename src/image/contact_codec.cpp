/*
 * Converts the talk groups and the contact database between the data set and the radio image.
 * Writing relies on the keys and counts that the preparation left in the image: talk group keys
 * lie first in ContactKeyList, database keys follow, both still in table order. The records are
 * written first, then each range of keys is sorted along with its positions or addresses and
 * written as an index. Reading does not use the indexes: talk groups are found through the order
 * list and the bitmap, database entries by walking the packed bytes from the first one. Both
 * directions catch exceptions at their entry point and report them to the user.
 */
#include "image/contact_codec.h"

#include <array>
#include <cmath>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "core/text/numbers.h"
#include "image/contact_sort.h"
#include "image/slot_codec.h"
#include "lists/reference_upkeep.h"

namespace k230r {

namespace {

constexpr std::string_view kEncoderError = "SetCommDataByContactError";
constexpr std::string_view kDecoderPrefix = "GetContactFromCommData_Error:";
// Only a database larger than this shows its progress while it is written.
constexpr Long kProgressAbove = 3000;
constexpr int kCategoryContacts = 5;
// These two sizes only set how many bytes a failed read shows in its report.
constexpr std::uint32_t kSlotDumped = mem::kTalkGroupSlotSize;
constexpr std::uint32_t kPackedDumped = 18;
// Marked from the start of each packed entry, whatever its length.
constexpr std::uint32_t kPackedMarked = 100;
// Fills the second half of the last pair when an index has an odd number of keys.
constexpr std::array<Byte, mem::kIndexItemSize> kUnusedItem{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

bool Chosen(Integer entry) { return entry > 0; }
// Both writers refuse a code outside this range, because a record's code also goes into the sorted
// index.
bool IsIndexedCode(Long code) { return code >= 0 && code <= kMaxIndexedCode; }

// Offers the same method names as TalkGroupDecoder, so that TalkGroupSlotLayout can run with
// either one and the two directions cannot disagree about offsets.
class TalkGroupEncoder : public SlotEncoder {
public:
    using SlotEncoder::SlotEncoder;
    // n bytes of text, then 0x00 up to readN bytes.
    template <std::size_t N>
    void textPadded(std::uint32_t offset, int n, int readN, const FixedText<N>& field) {
        text(offset, n, field);
        pad(offset + static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(readN - n), 0x00);
    }
    template <class T>
    void lowNibble(std::uint32_t offset, const T& value) {
        // The upper four bits are dropped without an error: 0x13 is stored as 3.
        low8(offset, value & 0x0F);
    }
};

class TalkGroupDecoder : public SlotDecoder {
public:
    using SlotDecoder::SlotDecoder;
    template <std::size_t N>
    void textPadded(std::uint32_t offset, int /*n*/, int readN, FixedText<N>& field) {
        // Reads the whole padded width, not just the n bytes the encoder fills with text.
        text(offset, readN, field);
    }
    template <class T>
    void lowNibble(std::uint32_t offset, T& value) {
        u8Masked(offset, value, 0x0F);
    }
};

// What a large database write shows: the step under way and its percentage, each change
// followed by one turn of the event loop.
class WriteSteps {
public:
    WriteSteps(const ImageContext& ctx, Long total)
        : ctx_(ctx), total_(total), on_(ctx.progress != nullptr && total > kProgressAbove) {}

    // Starting a step resets the percentage, since writing the entries and sorting them each count
    // from zero over the same total.
    void Phase(void (WriteProgress::*step)(bool), bool over) {
        if (!on_) return;
        if (!over) shown_ = 0;
        (ctx_.progress->*step)(over);
        ctx_.PumpEvents();
    }
    // Shows the percentage of `done` when it grew.
    void Step(long long done) {
        if (!on_) return;
        const long percent = RoundedPercent(done, total_);
        // Sends only increases, so the event loop turns at most about a hundred times per step and
        // not once per contact.
        if (percent <= shown_) return;
        shown_ = percent;
        ctx_.progress->SetProgressValue(static_cast<Long>(percent));
        ctx_.PumpEvents();
    }

private:
    const ImageContext& ctx_;
    Long total_;
    bool on_;
    long shown_ = 0;
};

// The key as the index stores it; a key beyond 31 bits cannot be written.
std::uint32_t IndexKey(Double key, std::uint32_t at) {
    // The test is written in the negative so that a NaN is refused as well. The -1 that ContactKey
    // gives for an impossible code also stops here.
    if (!(key >= 0 && key <= 0x7FFFFFFF)) throw ImageValueError(at);
    return static_cast<std::uint32_t>(std::nearbyint(key));
}

// `count` sorted keys from `first` on, as items at itemAt(0), itemAt(1), ..., with one unused
// item more when the count is odd.
template <class ItemAt, class ValueOf>
void WriteIndex(RadioImage& image, std::uint32_t first, std::uint32_t count, bool mark, ItemAt itemAt, ValueOf valueOf) {
    // Rounds up to a whole pair: 3 keys take 4 items, the last one unused, while 4 keys take
    // exactly 4.
    const std::uint32_t items = count + count % 2;
    for (std::uint32_t k = 0; k < items; ++k) {
        const std::uint32_t at = itemAt(k);
        if (mark) image.MarkCommBlocks(at, mem::kIndexItemSize);
        if (k < count) {
            image.SetLong(at, IndexKey(image.ContactKeyList[first + k], at));
            image.SetLong(at + 4, valueOf(first + k));
        } else {
            image.Image.Write(at, kUnusedItem);
        }
    }
}

// The key counts the preparation left, checked against the arrays.
void CheckKeyCounts(const RadioImage& image) {
    // The counts later become unsigned sizes of spans over the key arrays, so a negative or
    // oversized one must be stopped before anything is written.
    const Long keys = image.ContactKeyCount;
    const Long groups = image.TalkGroupKeyCount;
    if (groups < 0 || groups > kTalkGroups || keys < groups || keys - groups > kDigitalContacts || keys > kContactKeys) {
        throw ImageValueError(mem::kContactHeader);
    }
}

void WriteTalkGroups(RadioImage& image, const ImageContext& ctx, const DataSet& data, bool mark) {
    // In this bitmap a set bit means free. Every position starts as free and each used talk group
    // clears its own bit below.
    image.Image.Write(mem::kTalkGroupBitmap, std::vector<Byte>(mem::kTalkGroupBitmapSize, 0xFF));
    // The radio must learn of every free position, whatever the export chose: a run of free
    // positions gets its order entries 0xFFFFFFFF and is marked, order entries and bitmap bytes,
    // in one piece before the next used position is written.
    static const std::vector<Byte> freeOrder(mem::kTalkGroupOrderSize * static_cast<std::size_t>(kTalkGroups), 0xFF);
    std::uint32_t freeFrom = 0;
    // Handles the free positions from freeFrom up to but not including end. With freeFrom 10 and
    // end 20, ten order entries are written and bitmap bytes 1 and 2 are marked. An empty run
    // returns early, which also keeps end - 1 from wrapping at 0.
    const auto writeFree = [&](std::uint32_t end) {
        if (end == freeFrom) return;
        const std::uint32_t order = mem::kTalkGroupOrder + mem::kTalkGroupOrderSize * freeFrom;
        const std::uint32_t bytes = mem::kTalkGroupOrderSize * (end - freeFrom);
        image.Image.Write(order, std::span(freeOrder).first(bytes));
        image.MarkCommBlocks(order, bytes);
        image.MarkCommBlocks(mem::kTalkGroupBitmap + freeFrom / 8, (end - 1) / 8 - freeFrom / 8 + 1);
    };
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kTalkGroups); ++i) {
        const ContactData& c = data.TalkGroupList[i];
        if (c.Valid < 1) continue;
        // Closes the free run before this position, then moves its start past it, so each free
        // position belongs to exactly one run.
        writeFree(i);
        freeFrom = i + 1;
        const std::uint32_t order = mem::kTalkGroupOrder + mem::kTalkGroupOrderSize * i;
        const std::uint32_t bitmapByte = mem::kTalkGroupBitmap + i / 8;
        if (mark) {
            image.MarkCommBlocks(order, mem::kTalkGroupOrderSize);
            image.MarkCommBlocks(bitmapByte, 1);
        }
        // A used position holds its own index in the order list; the reader takes an entry whose
        // byte 3 is 0x80 or more as erased.
        image.SetLong(order, i);
        image.Image.WriteByte(bitmapByte, static_cast<Byte>(image.Image.ReadByte(bitmapByte) & ~(1u << (i % 8))));
        const std::uint32_t slot = mem::TalkGroupSlot(i);
        if (!IsIndexedCode(c.Code)) throw ImageValueError(slot);
        TalkGroupEncoder encoder(image, slot, ctx.text, EntryOfList(ListTalkGroups, static_cast<long>(i)));
        TalkGroupSlotLayout(encoder, c);
        if (mark) image.MarkCommBlocks(slot, mem::kTalkGroupSlotSize);
    }
    // The free positions after the last used talk group have no used one to close their run.
    writeFree(static_cast<std::uint32_t>(kTalkGroups));

    // This can be less than the number of slots written: a talk group whose key is also in the
    // database keeps its slot but has no index item here.
    const auto count = static_cast<std::uint32_t>(image.TalkGroupKeyCount);
    // The values are talk group positions and must move with their keys, or the index would lead
    // to the wrong slots.
    SortKeysWithValues(std::span(image.ContactKeyList).first(count), std::span(image.ContactKeyValue).first(count));
    WriteIndex(image, 0, count, mark,
               [](std::uint32_t j) { return mem::kTalkGroupIndex + mem::kIndexItemSize * j; },
               [&](std::uint32_t k) { return static_cast<std::uint32_t>(image.ContactKeyValue[k]); });
}

// Writes one packed entry from `address` on through the banked stepping; the address after it.
std::uint32_t PackContact(RadioImage& image, const RadioTextCodec& text, std::uint32_t address, const ContactData& c,
                          const ShownPlace& place) {
    if (!FitsRange(c.Call_Type, 0, 255) || !IsIndexedCode(c.Code)) throw ImageValueError(address);
    // MyFriend goes into the upper four bits and Ring into the lower four, so a MyFriend above 15
    // does not fit the byte and is refused below.
    const int flags = c.MyFriend * 16 + (c.Ring & 0x0F);
    if (flags > 255) throw ImageValueError(address);
    std::array<Byte, 6> head{static_cast<Byte>(c.Call_Type), 0, 0, 0, 0, static_cast<Byte>(flags)};
    Long code = c.Code;
    // Fills the four code bytes from the last to the first, two decimal digits each: 1234567
    // becomes 01 23 45 67 in hexadecimal digits.
    for (int k = 4; k >= 1; --k) {
        head[static_cast<std::size_t>(k)] = static_cast<Byte>((code / 10 % 10) << 4 | code % 10);
        code /= 100;
    }
    for (const Byte b : head) {
        image.WriteByte(address, b);
        // Entries may run across a bank boundary, so the address is advanced by
        // StepContactListAddr after each byte and not by plain addition.
        address = StepContactListAddr(address, 1);
    }
    // Each text takes only the length it needs plus a closing 0x00, so entries differ in length
    // and the next field starts at k + 1. A text that the conversion changed is noted with its
    // place.
    const auto packText = [&](const auto& field, int maximum) {
        std::optional<std::u16string> changed;
        const auto k =
            static_cast<std::uint32_t>(text.SetCommTextBanked(image, address, TrimFixedView(field), maximum, &changed));
        if (changed) image.NoteChangedText(TrimFixedView(field), std::move(*changed), place);
        image.WriteByte(StepContactListAddr(address, k), 0x00);
        address = StepContactListAddr(address, k + 1);
    };
    packText(c.Name, 16);
    packText(c.City, 15);
    packText(c.CallSign, 8);
    packText(c.Prov, 16);
    packText(c.Country, 16);
    packText(c.Remarks, 16);
    return address;
}

void WriteContactDatabase(RadioImage& image, const ImageContext& ctx, const DataSet& data, bool mark) {
    // The database keys start right behind the talk group keys that were kept, so key first + i
    // belongs to record i until the sort below.
    const Long first = image.TalkGroupKeyCount;
    const Long n = image.ContactKeyCount - first;
    WriteSteps steps(ctx, n);

    std::uint32_t address = mem::kContactEntries;
    steps.Phase(&WriteProgress::ReadDataToWrite, false);
    for (Long i = 0; i < n; ++i) {
        steps.Step(i);
        const ContactData& c = data.DigitalContactList[static_cast<std::size_t>(i)];
        if (c.Valid < 1) break;
        if (mark) image.MarkContactCommBlocks(address, kPackedMarked);
        // Must be recorded before PackContact moves the address on, and before the sort, while
        // keys and records still run in parallel.
        image.ContactKeyAddr[static_cast<std::size_t>(first + i)] =
            GetContactAddr(address, mem::kContactEntries, mem::kBankSize, mem::kContactBankUsed, ctx.notifier);
        address = PackContact(image, ctx.text, address, c, EntryOfList(ListDigitalContacts, static_cast<long>(i)));
    }
    steps.Phase(&WriteProgress::ReadDataToWrite, true);

    // The header goes in after the entries because the end address is known only then. It is
    // marked whatever the category flag says.
    image.SetLong(mem::kContactHeader, static_cast<std::uint32_t>(n));
    image.SetLong(mem::kContactEnd, address);
    image.MarkCommBlocks(mem::kContactHeader, mem::kContactHeaderSize);

    steps.Phase(&WriteProgress::OrderDataToWrite, false);
    // Sorts only the database part of the arrays; the talk group keys before it have an index of
    // their own.
    SortKeysWithValues(std::span(image.ContactKeyList).subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(n)),
                       std::span(image.ContactKeyAddr).subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(n)),
                       [&](std::size_t place) { steps.Step(static_cast<long long>(place)); });
    steps.Phase(&WriteProgress::OrderDataToWrite, true);

    WriteIndex(image, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(n), mark, mem::ContactIndexItem,
               [&](std::uint32_t k) {
                   const Double offset = image.ContactKeyAddr[k];
                   // The addresses are kept as floating-point numbers, so the range, and a NaN
                   // with it, is checked before the conversion to 32 bits.
                   if (!(offset >= 0 && offset <= 0xFFFFFFFF)) throw ImageValueError(mem::kContactIndex);
                   return static_cast<std::uint32_t>(std::nearbyint(offset));
               });
}

// The contact-database entries the header counts, up to the first whose ID is not BCD.
void ReadContactDatabase(const RadioImage& image, const ImageContext& ctx, DataSet& data, Long unusedFrom,
                         Long& position, std::uint32_t& packed) {
    // An erased header (byte 3 not 0) holds no database.
    Long count = 0;
    if (image.ReadByte(mem::kContactHeader + 3) == 0) {
        // Three bytes, lowest first: 10 27 00 in hexadecimal gives 10000 entries.
        count = image.ReadByte(mem::kContactHeader) | image.ReadByte(mem::kContactHeader + 1) << 8 |
                image.ReadByte(mem::kContactHeader + 2) << 16;
    }
    packed = mem::kContactEntries;
    for (Long b = 0; b < kDigitalContacts; ++b) {
        position = b;
        ContactData& c = data.DigitalContactList[static_cast<std::size_t>(b)];
        if (b >= count) {
            // The caller vouches that the records from unusedFrom on are already unused, so
            // clearing can stop here. Below that point old records must still be cleared, or they
            // would survive the read.
            if (b >= unusedFrom) break;
            c.Valid = 0;
            continue;
        }
        c.Call_Type = image.ReadByte(packed);
        packed = StepContactListAddr(packed, 1);
        Long code = 0;
        bool decimal = true;
        for (std::uint32_t k = 0; k < 4; ++k) {
            // The address stays put while the four bytes are read and checked; it moves past them
            // only once the code proves decimal.
            const Byte pair = image.ReadByte(StepContactListAddr(packed, k));
            decimal = decimal && (pair >> 4) <= 9 && (pair & 0x0F) <= 9;
            code = code * 100 + (pair >> 4) * 10 + (pair & 0x0F);
        }
        if (!decimal) {
            // Entries have no fixed length, so nothing after a bad one can be located. Lowering
            // the count to b makes the remaining passes clear records instead of reading them.
            count = b;
            c.Valid = 0;
            continue;
        }
        c.Code = code;
        packed = StepContactListAddr(packed, 4);
        const Byte flags = image.ReadByte(packed);
        c.Ring = static_cast<Integer>(flags & 0x0F);
        c.MyFriend = static_cast<Byte>(flags >> 4);
        packed = StepContactListAddr(packed, 1);
        // Steps by the number of bytes the text took, which is what finds the next field. The
        // limits exceed those of PackContact to leave room for the closing 0x00: City is 15 there
        // and 16 here.
        const auto readText = [&](auto& field, int maximum) {
            const auto consumed = static_cast<std::uint32_t>(ctx.text.GetCommTextBanked(image, field, packed, maximum));
            packed = StepContactListAddr(packed, consumed);
        };
        readText(c.Name, 18);
        readText(c.City, 16);
        readText(c.CallSign, 9);
        readText(c.Prov, 17);
        readText(c.Country, 17);
        readText(c.Remarks, 17);
        c.Valid = 1;
    }
}

}  // namespace

// Gives the number by which the indexes are sorted: the code's decimal digits taken as
// hexadecimal, doubled, plus the lowest bit of the call type. Code 1234567 with type 1 gives 2 *
// 0x1234567 + 1 = 0x2468ACF. Codes up to 39999999 stay within the 31 bits IndexKey accepts;
// 40000000 would give 0x80000000. Call types that differ only in higher bits share a key.
Double ContactKey(Long code, Integer callType) {
    if (code < 0 || code > 99999999) return -1;
    // The decimal digits read as hexadecimal ones.
    Double bcd = 0;
    Double weight = 1;
    for (Long rest = code; rest > 0; rest /= 10) {
        bcd += static_cast<Double>(rest % 10) * weight;
        weight *= 16;
    }
    return 2 * bcd + (callType & 1);
}

void SetCommDataByContact(RadioImage& image, const ImageContext& ctx, const DataSet& data, const ObjectChoice& choice) {
    try {
        CheckKeyCounts(image);
        // Decides only which blocks are marked for the write; the image bytes are filled in either
        // case.
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[kCategoryContacts]);
        if (Chosen(choice[1])) WriteTalkGroups(image, ctx, data, mark);
        if (Chosen(choice[0])) WriteContactDatabase(image, ctx, data, mark);
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, kEncoderError);
    }
}

void GetContactFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data, const ObjectChoice& choice,
                            Long databaseUnusedFrom) {
    // An earlier decoder has failed, so the data set must stay as it is.
    if (image.GetCommDataOK == 0) return;
    // These three are kept outside the try block so that the report can say where the reading
    // stopped.
    Long position = 0;
    std::uint32_t slot = mem::TalkGroupSlot(0);
    std::uint32_t packed = mem::kContactEntries;
    // The talk groups read, for one resolution of the radio's contact numbers.
    std::vector<RadioContactRef> read;
    try {
        if (Chosen(choice[1])) {
            read.reserve(kTalkGroups);
            // The order list and the bitmap in one read each.
            static_assert(mem::kTalkGroupBitmapSize * 8 >= static_cast<std::uint32_t>(kTalkGroups));
            std::vector<Byte> order(mem::kTalkGroupOrderSize * static_cast<std::size_t>(kTalkGroups));
            image.Image.Read(mem::kTalkGroupOrder, order);
            std::array<Byte, mem::kTalkGroupBitmapSize> bitmap{};
            image.Image.Read(mem::kTalkGroupBitmap, bitmap);
            for (position = 0; position < kTalkGroups; ++position) {
                const auto a = static_cast<std::uint32_t>(position);
                // Eight free positions at once (most of a radio's are free).
                if (a % 8 == 0 && a + 8 <= static_cast<std::uint32_t>(kTalkGroups) && bitmap[a / 8] == 0xFF) {
                    for (std::uint32_t k = a; k < a + 8; ++k) data.TalkGroupList[k].Valid = 0;
                    // The loop's own increment adds the eighth.
                    position += 7;
                    continue;
                }
                ContactData& c = data.TalkGroupList[a];
                // Either sign is enough to call a position free: an order entry with the top bit
                // of byte 3 set, or a set bitmap bit.
                const bool erased = order[mem::kTalkGroupOrderSize * a + 3] >= 0x80;
                const bool used = !erased && (bitmap[a / 8] >> (a % 8) & 1) == 0;
                c.Valid = used ? 1 : 0;
                if (!used) continue;
                slot = mem::TalkGroupSlot(a);
                // Decodes into a copy, so fields the slot does not hold keep their values and an
                // exception halfway leaves no half-read fields in the table.
                ContactData t = c;
                TalkGroupDecoder decoder(image, slot, ctx.text);
                TalkGroupSlotLayout(decoder, t);
                c = t;
                read.push_back({position, position});
            }
            // Runs once after the loop, when all talk groups are in place. The list is then
            // emptied so that a failure in the database part does not make the handler below
            // resolve the same references again.
            MapRadioContactRefs(data, read);
            read.clear();
        }
        if (Chosen(choice[0])) ReadContactDatabase(image, ctx, data, databaseUnusedFrom, position, packed);
    } catch (const std::exception&) {
        // The talk groups read before the failure have been resolved, as they are one by one.
        MapRadioContactRefs(data, read);
        std::string report = std::string(kDecoderPrefix) + std::to_string(position) + "---\r\n";
        if (Chosen(choice[1])) report += AddressHex(slot) + "\r\n" + image.GetCommDataHexText(slot, kSlotDumped) + "\r\n";
        if (Chosen(choice[0])) {
            report += AddressHex(packed) + "\r\n" + image.GetCommDataHexText(packed, kPackedDumped) + "\r\n";
        }
        // Makes the decoders that run after this one leave the data set alone.
        image.GetCommDataOK = 0;
        ctx.notifier.Show(report, MsgButtons::Ok);
    }
    // Runs after a failure too, since records may have changed before it.
    if (Chosen(choice[1])) NoteListEdited(data, ListTalkGroups);
    if (Chosen(choice[0])) NoteListEdited(data, ListDigitalContacts);
}

}  // namespace k230r
