/*
 * Moves radio IDs, zones and the address book between the records in DataSet and their places in
 * the radio image. Each area has an encoder and a decoder that share one slot layout, so both
 * directions agree on the fields. Encoders set the used flags in the image, write the used
 * entries, and mark blocks for sending only if their category flag asks for it. Decoders return at
 * once when GetCommDataOK is 0. Exceptions are caught inside each encoder and decoder and reported
 * through the image and the notifier. For zones, CheckZoneABChannels must run first, because
 * SetCommDataByZone takes its result.
 */
#include "image/radio_id_zone_book_codec.h"

#include <algorithm>
#include <array>
#include <exception>
#include <span>
#include <string>
#include <utility>

#include "core/text/pub_fun.h"
#include "core/model/unique_names.h"
#include "image/slot_codec.h"

namespace k230r {

namespace {

constexpr std::uint32_t RadioIdSlot(int i) { return mem::kRadioIdSlots + mem::kRadioIdSlotSize * static_cast<std::uint32_t>(i); }
constexpr std::uint32_t ZoneNameSlot(int i) { return mem::kZoneNames + mem::kZoneNameSize * static_cast<std::uint32_t>(i); }
constexpr std::uint32_t ZoneMemberList(int i) {
    return mem::kZoneMemberLists + mem::kZoneMemberListSize * static_cast<std::uint32_t>(i);
}
constexpr std::uint32_t ZoneAWord(int i) { return mem::kZoneAPositions + 2 * static_cast<std::uint32_t>(i); }
constexpr std::uint32_t ZoneBWord(int i) { return mem::kZoneBPositions + 2 * static_cast<std::uint32_t>(i); }
constexpr std::uint32_t BookSlot(int s) { return mem::kBookSlots + mem::kBookSlotSize * static_cast<std::uint32_t>(s); }

// Two digits fit in a byte, so 14 digits fill bytes 0 to 6 of a book slot; errors in the digit
// count are reported at byte 7.
constexpr int kBookDigits = 14;
// Highest channel index a zone may hold. The encoder refuses a member above it, and the decoder
// takes any larger word as the end of the member list.
constexpr int kLastChannelIndex = kMemoryChannels - 1;

// The range test comes first, so an index of -1 or one past the list counts as unused instead of
// reading outside ChannelList.
bool IsUsedChannel(const DataSet& data, int index) {
    return index >= 0 && index < kChannels && data.ChannelList[static_cast<std::size_t>(index)].Valid > 0;
}

// The zone's A or B channel from a stored word: a position among the members names that member,
// any other value up to 3999 is taken as a channel index itself.
Integer ZoneChannelFromWord(const ZoneData& z, int word) {
    // The clamp matters for unused zones: their count is not refreshed by the read, and it bounds
    // the subscript into CH_Index.
    const int members = std::clamp<int>(z.CHs, 0, kZoneMembers);
    int p = word;
    // With members 10, 25 and 40, word 1 gives channel 25, while word 7 is no position and stands
    // for channel 7.
    if (p < members) p = z.CH_Index[static_cast<std::size_t>(p)];
    // A result outside the memory channels, such as the word 0xFFFF, becomes channel 0.
    return static_cast<Integer>(p >= 0 && p <= kLastChannelIndex ? p : 0);
}

}  // namespace

// ---- Radio IDs -----------------------------------------------------------------------------------

void SetCommDataByPerson(RadioImage& image, const ImageContext& ctx, const DataSet& data) {
    try {
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[1]);
        for (int i = 0; i < kRadioIds; ++i) {
            const RadioIDData& r = data.RadioIDList[static_cast<std::size_t>(i)];
            const bool used = r.Valid > 0;
            image.SetBitmapBit(mem::kRadioIdBitmap, i, used);
            // An unused ID only has its bitmap bit cleared; the bytes of its slot stay as they are
            // in the image and are not marked.
            if (!used) continue;
            SlotEncoder encoder(image, RadioIdSlot(i), ctx.text, EntryOfList(ListRadioIds, i));
            RadioIdSlotLayout(encoder, r);
            if (mark) image.MarkCommBlocks(RadioIdSlot(i), mem::kRadioIdSlotSize);
        }
        // Marked after the loop, so a failure in any slot leaves the bitmap unmarked.
        if (mark) image.MarkCommBlocks(mem::kRadioIdBitmap, mem::kRadioIdBitmapSize);
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataByPersonError");
    }
}

void GetPersonFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int i = 0;
    // Kept outside the try block, like the index, so that the handlers can name the slot at which
    // the read stopped.
    std::uint32_t reached = RadioIdSlot(0);
    try {
        for (i = 0; i < kRadioIds; ++i) {
            RadioIDData& r = data.RadioIDList[static_cast<std::size_t>(i)];
            reached = RadioIdSlot(i);
            r.Valid = image.GetBitmapBit(mem::kRadioIdBitmap, i) ? 1 : 0;
            if (r.Valid == 0) continue;
            // Decoding goes into a copy, so a slot that fails halfway does not leave a mix of old
            // and new fields. The copy is taken after Valid is set and therefore carries the new
            // flag back.
            RadioIDData t = r;
            SlotDecoder decoder(image, reached, ctx.text);
            RadioIdSlotLayout(decoder, t);
            r = t;
        }
    } catch (const ImageDecodeError& e) {
        // A decode error knows its exact address; the handler below has only the start of the slot
        // to report.
        image.DecoderFailed(ctx.notifier, "GetPersonFromCommData_Error:", i, e.address, mem::kRadioIdSlotSize);
    } catch (const std::exception&) {
        image.DecoderFailed(ctx.notifier, "GetPersonFromCommData_Error:", i, reached, mem::kRadioIdSlotSize);
    }
    // Runs after a failed read too, since the entries before the failure have already been
    // replaced.
    NoteListEdited(data, ListRadioIds);
}

// ---- Zones ---------------------------------------------------------------------------------------

ZoneABCheck CheckZoneABChannels(const DataSet& data) {
    // Works out which used zones are left out of the write and which work zones replace those that
    // do not go out. The records are only read here; the caller applies the result.
    ZoneABCheck check;
    std::array<bool, kZones> goesOut{};
    for (int z = 0; z < kZones; ++z) {
        const ZoneData& zone = data.ZoneList[static_cast<std::size_t>(z)];
        if (zone.Valid <= 0) continue;
        const bool channelsUsed = IsUsedChannel(data, zone.CurWorkCH) && IsUsedChannel(data, zone.CurWorkCH_Sub);
        // A used zone is dropped as soon as either its A or its B channel is unused. A zone
        // without members is not dropped for that reason, but it cannot serve as a work zone
        // either.
        check.dropped[static_cast<std::size_t>(z)] = !channelsUsed;
        goesOut[static_cast<std::size_t>(z)] = channelsUsed && zone.CHs > 0;
    }
    int highest = -1;
    for (int z = kZones - 1; z >= 0 && highest < 0; --z) {
        if (goesOut[static_cast<std::size_t>(z)]) highest = z;
    }
    // A work zone that does not go out is replaced by the highest one that does: if zones 0, 2 and
    // 5 go out, 3 becomes 5 and 2 stays. If none goes out, the value is kept.
    auto corrected = [&](Integer workZone) -> Integer {
        const bool fine = workZone >= 0 && workZone < kZones && goesOut[static_cast<std::size_t>(workZone)];
        return fine || highest < 0 ? workZone : static_cast<Integer>(highest);
    };
    const OptionalSettingsData& settings = data.RadioSettings.Optional;
    check.Work_Zone1 = corrected(settings.Work_Zone1);
    check.Work_Zone2 = corrected(settings.Work_Zone2);
    return check;
}

void SetCommDataByZone(RadioImage& image, const ImageContext& ctx, DataSet& data, const ZoneABCheck& check) {
    try {
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[2]);
        // An unused zone's position words carry no meaning; the radio gets the positions last
        // worked out for a used zone, as it always has.
        std::uint16_t positionA = 0;
        std::uint16_t positionB = 0;
        for (int i = 0; i < kZones; ++i) {
            ZoneData& z = data.ZoneList[static_cast<std::size_t>(i)];
            // A zone without members cannot be in use, so the record itself is changed and the
            // edit noted. This is why the data set is not const here.
            if (z.CHs == 0 && z.Valid != 0) {
                z.Valid = 0;
                NoteEntryEdited(data, ListZones, i);
            }
            // A dropped zone loses only its bit in the image; its record stays valid.
            const bool used = z.Valid > 0 && !check.dropped[static_cast<std::size_t>(i)];
            image.SetBitmapBit(mem::kZoneBitmap, i, used);
            image.SetBitmapBit(mem::kZoneHideBitmap, i, z.ZoneHide != 0);
            if (used) {
                // This must precede the member loop: cast to unsigned, a negative count would
                // become huge and every word would be taken for a member, reading past CH_Index.
                if (z.CHs < 0 || z.CHs > kZoneMembers) throw ImageValueError(ZoneMemberList(i));
                SlotEncoder encoder(image, ZoneNameSlot(i), ctx.text, EntryOfList(ListZones, i));
                ZoneNameLayout(encoder, z);
                // Starting from 0 makes the first member the work channel when the current one is
                // not in the list. If a channel is listed twice, its last position wins.
                positionA = 0;
                positionB = 0;
                std::array<Byte, mem::kZoneMemberListSize> words;
                for (std::uint32_t j = 0; j < mem::kZoneMemberWords; ++j) {
                    // Words past the count stay 0xFFFF, which lies above the last channel index
                    // and so ends the list for the decoder.
                    std::uint16_t word = 0xFFFF;
                    if (j < static_cast<std::uint32_t>(z.CHs)) {
                        const Integer member = z.CH_Index[j];
                        if (member < 0 || member > kLastChannelIndex) throw ImageValueError(ZoneMemberList(i) + 2 * j);
                        word = static_cast<std::uint16_t>(member);
                        if (member == z.CurWorkCH) positionA = static_cast<std::uint16_t>(j);
                        if (member == z.CurWorkCH_Sub) positionB = static_cast<std::uint16_t>(j);
                    }
                    // Low byte first: channel 1000 is 0x03E8 and is stored as E8 03.
                    words[2 * j] = static_cast<Byte>(word & 0xFF);
                    words[2 * j + 1] = static_cast<Byte>(word >> 8);
                }
                // Written in one go once all members have passed the check, so a bad member leaves
                // the old list in the image.
                image.Image.Write(ZoneMemberList(i), words);
                if (mark) {
                    image.MarkCommBlocks(ZoneNameSlot(i), mem::kZoneNameSize);
                    image.MarkCommBlocks(ZoneMemberList(i), mem::kZoneMemberListSize);
                }
            }
            // Outside the used test on purpose: if zone 0 has its A channel at position 4 and zone
            // 1 is unused, zone 1 gets 4 as well.
            image.SetWord(ZoneAWord(i), positionA);
            image.SetWord(ZoneBWord(i), positionB);
        }
        if (mark) {
            image.MarkCommBlocks(mem::kZoneBitmap, mem::kZoneBitmapSize);
            image.MarkCommBlocks(mem::kZoneHideBitmap, mem::kZoneBitmapSize);
            image.MarkCommBlocks(mem::kZoneAPositions, mem::kZonePositionsMarked);
            image.MarkCommBlocks(mem::kZoneBPositions, mem::kZonePositionsMarked);
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataByZoneError");
    }
}

void GetZoneFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int a = 0;
    int j = 0;
    try {
        // The zones not yet read keep their old names, which a default name must not repeat.
        NameIndex names(data, ListZones);
        for (a = 0; a < kZones; ++a) {
            // Reset for each zone, so that an error before the member list is reached does not
            // report a word number from the zone before.
            j = 0;
            ZoneData& z = data.ZoneList[static_cast<std::size_t>(a)];
            z.Valid = image.GetBitmapBit(mem::kZoneBitmap, a) ? 1 : 0;
            z.ZoneHide = image.GetBitmapBit(mem::kZoneHideBitmap, a) ? 1 : 0;
            if (z.Valid > 0) {
                SlotDecoder decoder(image, ZoneNameSlot(a), ctx.text);
                ZoneNameLayout(decoder, z);
                // The member list is read at once, in place when it lies in one page.
                std::array<Byte, mem::kZoneMemberListSize> copy;
                std::span<const Byte> words = image.Image.ReadSpan(ZoneMemberList(a), mem::kZoneMemberListSize);
                if (words.empty()) {
                    image.Image.Read(ZoneMemberList(a), copy);
                    words = copy;
                }
                Integer count = 0;
                for (j = 0; j < kZoneMembers; ++j) {
                    const auto at = 2 * static_cast<std::size_t>(j);
                    const auto word = static_cast<std::uint16_t>(words[at] | words[at + 1] << 8);
                    // The first word above the last channel index ends the list, even if valid
                    // words follow it.
                    if (word > kLastChannelIndex) break;
                    z.CH_Index[static_cast<std::size_t>(count++)] = static_cast<Integer>(word);
                }
                for (int k = count; k < kZoneMembers; ++k) z.CH_Index[static_cast<std::size_t>(k)] = -1;
                z.CHs = count;
                if (count > 0) {
                    // A used zone with a blank name gets a default one, chosen against the names
                    // of the other zones.
                    if (TrimFixedString(z.ZoneName).empty()) {
                        SetFixedText(z.ZoneName, std::u16string_view(GetDefaultName(names, a, ctx.text.ansi())));
                    }
                } else {
                    // The bitmap says used but the list is empty; the zone is then treated as
                    // unused, the same rule the encoder applies.
                    z.Valid = 0;
                }
            }
            // Has to follow the member list, because a stored position is looked up among the
            // members just read. An unused zone is resolved against whatever members its record
            // still holds.
            z.CurWorkCH = ZoneChannelFromWord(z, image.GetWord(ZoneAWord(a)));
            z.CurWorkCH_Sub = ZoneChannelFromWord(z, image.GetWord(ZoneBWord(a)));
            if (z.Valid > 0) {
                // Keeps the index in step with the zones already read, so a later default name
                // avoids the new names and may reuse those of zones now unused.
                names.Add(a, TrimFixedString(z.ZoneName));
            } else {
                names.Remove(a);
            }
        }
    } catch (const std::exception&) {
        // Keeps the reported addresses inside the zone tables even if the index has run past the
        // last zone.
        const int at = a < kZones ? a : kZones - 1;
        image.DecoderFailedWithDumps(ctx.notifier,
                                     "GetZoneFromCommData_Error:" + std::to_string(at) + "," + std::to_string(j) + "---",
                                     {{ZoneMemberList(at) + 2 * static_cast<std::uint32_t>(j), 2},
                                      {ZoneAWord(at), 2},
                                      {ZoneBWord(at), 2}});
    }
    NoteListEdited(data, ListZones);
}

// ---- Address book ----------------------------------------------------------------------------------

namespace {

// The number's digits, two a byte, first digit high: the first Num characters of the number and
// one "0" more for an odd count. A number shorter than Num is filled with "0" as well.
bool SetBookCallId(RadioImage& image, std::uint32_t slot, const AddressBookData& b) {
    // The caller must have checked that Num is 0 to 14, since a negative count would turn into a
    // huge length here. A Num of 0 gives an empty number and the result false.
    std::u16string digits = TrimFixedString(b.CallID).substr(0, static_cast<std::size_t>(b.Num));
    if (digits.empty()) return false;
    // All characters are checked before the first byte is written, so a refused number leaves the
    // slot untouched.
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') return false;
    }
    // Rounds the length up to an even count: "12345" with Num 5 becomes "123450" and is stored as
    // 12 34 50, and "123" with Num 5 becomes 12 30 00. Slot bytes past the last pair are not
    // written.
    digits.resize(static_cast<std::size_t>((b.Num + 1) / 2 * 2), u'0');
    for (std::size_t k = 0; k < digits.size() / 2; ++k) {
        const auto high = static_cast<Byte>(digits[2 * k] - u'0');
        const auto low = static_cast<Byte>(digits[2 * k + 1] - u'0');
        image.Image.WriteByte(slot + static_cast<std::uint32_t>(k), static_cast<Byte>(high << 4 | low));
    }
    return true;
}

// The first Num of the upper-case hex digits of the number's bytes (Num is at most kBookDigits).
void GetBookCallId(const RadioImage& image, std::uint32_t slot, AddressBookData& b) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::array<Byte, kBookDigits / 2> bytes;
    image.Image.Read(slot, bytes);
    std::array<char16_t, kBookDigits> digits;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        digits[2 * k] = kHex[bytes[k] >> 4];
        digits[2 * k + 1] = kHex[bytes[k] & 0x0F];
    }
    // Num must already be decoded, as it decides how many digits count: 12 34 50 with Num 5 gives
    // "12345", without the filler. A half-byte above 9 comes back as a letter A to F.
    SetFixedText(b.CallID, std::u16string_view(digits.data(), static_cast<std::size_t>(std::clamp<int>(b.Num, 0, kBookDigits))));
}

}  // namespace

void SetCommDataByCB(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    try {
        auto& book = data.AddressBookList;
        // Closes the gaps in the records themselves by swapping the next used entry into each free
        // place, which keeps the used entries in order: 0, 2 and 5 become 0, 1 and 2. Entry and
        // slot numbers are then the same in the image.
        for (int i = 0; i < kAddressBook - 1; ++i) {
            if (book[static_cast<std::size_t>(i)].Valid > 0) continue;
            for (int j = i + 1; j < kAddressBook; ++j) {
                if (book[static_cast<std::size_t>(j)].Valid > 0) {
                    std::swap(book[static_cast<std::size_t>(i)], book[static_cast<std::size_t>(j)]);
                    break;
                }
            }
            // Still free after the search means no used entry follows, so the rest needs no look.
            if (book[static_cast<std::size_t>(i)].Valid <= 0) break;
        }
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[10]);
        for (int i = 0; i < kAddressBook; ++i) {
            const AddressBookData& b = book[static_cast<std::size_t>(i)];
            const auto at = static_cast<std::uint32_t>(i);
            if (b.Valid <= 0) {
                // A free entry has 0xFF in both tables; its slot is neither cleared nor marked.
                image.Image.WriteByte(mem::kBookOrder + at, 0xFF);
                image.Image.WriteByte(mem::kBookUsed + at, 0xFF);
                continue;
            }
            // Checked before the number is packed, because SetBookCallId relies on this range.
            if (b.Num < 0 || b.Num > kBookDigits) throw ImageValueError(BookSlot(i) + 7);
            image.Image.WriteByte(mem::kBookOrder + at, static_cast<Byte>(i));
            image.Image.WriteByte(mem::kBookUsed + at, 0x00);
            // A number that cannot be packed is announced to the user but does not stop the loop;
            // the entry's other fields are still encoded.
            if (!SetBookCallId(image, BookSlot(i), b)) ctx.notifier.Show("SetCommDataByCBError_CallID", MsgButtons::Ok);
            SlotEncoder encoder(image, BookSlot(i), ctx.text, EntryOfList(ListAddressBook, i));
            BookSlotLayout(encoder, b);
            if (mark) image.MarkCommBlocks(BookSlot(i), mem::kBookSlotSize);
        }
        if (mark) {
            image.MarkCommBlocks(mem::kBookOrder, mem::kBookControlSize);
            image.MarkCommBlocks(mem::kBookUsed, mem::kBookControlSize);
        }
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, "SetCommDataByCBError");
    }
}

void GetCBFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    int i = 0;
    std::uint32_t slot = BookSlot(0);
    try {
        for (i = 0; i < kAddressBook; ++i) {
            AddressBookData& b = data.AddressBookList[static_cast<std::size_t>(i)];
            // The order byte, not the entry's own index, picks the slot: a 5 at entry 2 means that
            // entry 2 is read from slot 5.
            const int s = image.Image.ReadByte(mem::kBookOrder + static_cast<std::uint32_t>(i));
            slot = BookSlot(s);
            // Only 0x00 means used; any other value makes the entry unused and its order byte is
            // then ignored.
            b.Valid = image.Image.ReadByte(mem::kBookUsed + static_cast<std::uint32_t>(i)) == 0x00 ? 1 : 0;
            if (b.Valid == 0) continue;
            // The order byte names one of the 128 slots; a digit count beyond the 7 bytes is damage.
            if (s >= kAddressBook) throw ImageDecodeError(slot);
            // As with the radio IDs, a copy is filled and stored only when the slot and its number
            // have been read completely.
            AddressBookData t = b;
            SlotDecoder decoder(image, slot, ctx.text);
            BookSlotLayout(decoder, t);
            if (t.Num > kBookDigits) throw ImageDecodeError(slot + 7);
            GetBookCallId(image, slot, t);
            b = t;
        }
    } catch (const std::exception&) {
        // Reports the slot named by the order byte, which can differ from the entry number given
        // with it.
        image.DecoderFailed(ctx.notifier, "GetCBFromCommData_Error:", i, slot, mem::kBookSlotSize);
    }
}

}  // namespace k230r
