/*
 * Packs contact records into a tight byte stream and reads them back. A record is a short header
 * with the ID, number, call type and ring, then six texts of 7-bit codes, each closed by a zero
 * code, and it ends on a whole byte. The text helpers share a byte position and a bit offset that
 * run on from one text to the next, so writer and reader must take the texts in the same order.
 * PackContactRecords strings the used slots together and adds one spare byte, which
 * UnpackContactRecords relies on to tell a cut stream from a whole one.
 */
#include "files/contact_pack.h"

#include <algorithm>
#include <cstdint>

#include "core/text/plain_letters.h"

namespace k230r {

namespace {

// Longest text kept from a stream; the fields hold at most 16 characters and a damaged stream
// may hold texts of any length.
constexpr std::size_t kMaxKeptText = 64;

// Adds one code, lowest bit first, at bit `b` (0 to 7) of byte `p`. It only ORs bits in, so the
// bytes must be zero beforehand, and `code` must stay below 128. Code 0x41 at bit 7 puts its low
// bit into the top of this byte and 0x20 into the next, then leaves `p` one further and `b` at 6.
inline void Put7(Byte* out, std::size_t& p, int& b, unsigned code) {
    out[p] = static_cast<Byte>(out[p] | ((code << b) & 0xFF));
    if (b > 1) out[p + 1] = static_cast<Byte>(out[p + 1] | (code >> (8 - b)));
    b += 7;
    p += static_cast<std::size_t>(b / 8);
    b %= 8;
}

inline bool Take7(std::span<const Byte> in, std::size_t& p, int& b, unsigned& code) {
    if (p >= in.size()) return false;
    unsigned value = static_cast<unsigned>(in[p]) >> b;
    // At bit 0 or 1 the code lies wholly in this byte, so the last byte of the input can still be
    // read without a next one. On false, `p` and `b` have not moved.
    if (b > 1) {
        if (p + 1 >= in.size()) return false;
        value |= static_cast<unsigned>(in[p + 1]) << (8 - b);
    }
    code = value & 0x7F;
    b += 7;
    p += static_cast<std::size_t>(b / 8);
    b %= 8;
    return true;
}

bool Packs(std::u16string_view value) {
    return std::all_of(value.begin(), value.end(), [](char16_t unit) { return unit <= 126; });
}

// False when the text is stored otherwise than it is (PackedText).
bool PutText(Byte* out, std::size_t& p, int& b, std::u16string_view field) {
    const std::u16string_view value = TrimFixedView(field);
    const bool whole = Packs(value);
    if (whole) {
        for (const char16_t unit : value) Put7(out, p, b, unit);
    } else {
        for (const char16_t unit : PackedText(field)) Put7(out, p, b, unit);
    }
    // The end code is written for an empty text too, which therefore takes seven bits.
    Put7(out, p, b, 0);
    return whole;
}

// Reads a text straight into a fixed field, as assigning the characters and one NUL would.
template <std::size_t N>
bool TakeText(std::span<const Byte> in, std::size_t& p, int& b, FixedText<N>& field) {
    std::size_t length = 0;
    const auto keep = [&](unsigned code) {
        // Characters beyond the field are counted but not stored. The reading still goes on to the
        // end code, or the next text would start in the middle of this one.
        if (length < N) field.units[length] = static_cast<char16_t>(code);
        ++length;
    };
    // Eight codes at a time while eight whole bytes remain, which hold them all (56 bits after at
    // most 7 already taken); the last bytes one code at a time, as Take7 checks them.
    bool ended = false;
    // The size is tested first because `in.size() - 8` would wrap round on a shorter input.
    while (!ended && in.size() >= 8 && p <= in.size() - 8) {
        std::uint64_t window = 0;
        // Goes from the highest byte down, so that the byte at `p` ends up lowest and the codes
        // come out in the order Put7 laid them.
        for (int i = 7; i >= 0; --i) window = window << 8 | in[p + static_cast<std::size_t>(i)];
        window >>= b;
        int codes = 0;
        while (codes < 8) {
            const auto code = static_cast<unsigned>(window >> (7 * codes)) & 0x7F;
            ++codes;
            if (code == 0) {
                ended = true;
                break;
            }
            keep(code);
        }
        // Moves on only by the codes used, the end code included, and not by the whole window.
        // Starting at bit 3 with the end as third code gives 3 + 21 = 24 bits: three bytes on, at
        // bit 0.
        const int bits = b + 7 * codes;
        p += static_cast<std::size_t>(bits / 8);
        b = bits % 8;
    }
    while (!ended) {
        unsigned code;
        if (!Take7(in, p, b, code)) return false;
        if (code == 0) break;
        keep(code);
    }
    // A text that fills the field gets no NUL. A shorter one gets a NUL and then spaces: four
    // letters in a field of 16 leave the NUL at 4 and spaces from 5 to 15.
    if (length < N) {
        field.units[length] = u'\0';
        for (std::size_t i = length + 1; i < N; ++i) field.units[i] = u' ';
    }
    return true;
}

}  // namespace

// Gives the text as the stream will hold it, which is also what the lost notes report. Text of
// codes up to 126 is only trimmed. Otherwise the plain-letter form is cut to the field's size, and
// what is still above 126 becomes a question mark, one for one, so the length no longer changes.
std::u16string PackedText(std::u16string_view field) {
    const std::u16string_view value = TrimFixedView(field);
    if (Packs(value)) return std::u16string(value);
    std::u16string packed = PlainLetters(value);
    packed = TrimFixedView(std::u16string_view(packed).substr(0, field.size()));
    std::replace_if(packed.begin(), packed.end(), [](char16_t unit) { return unit > 126; }, u'?');
    return packed;
}

// The size of `out` is not checked: the caller must provide room for seven bits per character and
// the end code, zeroed from the starting bit on, as Put7 only sets bits.
void Set_7Bit_Str(std::span<Byte> out, std::size_t& p, int& b, std::u16string_view text) {
    PutText(out.data(), p, b, text);
}

// Keeps at most 64 characters but reads on to the end code, so the next text starts at the right
// bit. The result ends in a NUL; when the input runs out first, it is false and `text` holds the
// part read, without one.
bool Get_7Bit_Str(std::span<const Byte> in, std::size_t& p, int& b, std::u16string& text) {
    text.clear();
    for (;;) {
        unsigned code;
        if (!Take7(in, p, b, code)) return false;
        if (code == 0) break;
        if (text.size() < kMaxKeptText) text.push_back(static_cast<char16_t>(code));
    }
    text.push_back(u'\0');
    return true;
}

// What a packed record's bits hold: a 24-bit DMR ID, a 2-bit call type and call alert.
constexpr Long kPackedIdHigh = 0xFFFFFF;
constexpr Integer kPackedTwoBitsHigh = 3;

// Names the first field that does not fit, though others may not fit either;
// NearestPackableContact therefore clamps all three. The limits must match the bits
// SetContacts_Compression gives each field.
const char* UnpackableContactField(const ContactData& contact) {
    if (contact.Code < 0 || contact.Code > kPackedIdHigh) return "Code";
    if (contact.Call_Type < 0 || contact.Call_Type > kPackedTwoBitsHigh) return "Call_Type";
    if (contact.Ring < 0 || contact.Ring > kPackedTwoBitsHigh) return "Ring";
    return nullptr;
}

// Expects values that passed UnpackableContactField or were clamped, since a call type above 3
// would run into the ring's bits. Returns a bit for each text that was not stored as it is, 1 for
// Name up to 32 for Remarks, which NoteLostTexts decodes by position.
unsigned SetContacts_Compression(std::vector<Byte>& out, const ContactData& contact, Long number) {
    const std::size_t start = out.size();
    // Grows by the largest record, filled with the zeros Put7 needs. The pointer is taken only
    // afterwards, because growing may move the buffer.
    out.resize(start + kMaxPackedContact, 0);
    Byte* at = out.data() + start;
    const auto id = static_cast<std::uint32_t>(contact.Code);
    const auto n = static_cast<std::uint32_t>(number);
    at[0] = static_cast<Byte>(id & 0xFF);
    at[1] = static_cast<Byte>((id >> 8) & 0xFF);
    at[2] = static_cast<Byte>((id >> 16) & 0xFF);
    at[3] = static_cast<Byte>(n & 0xFF);
    at[4] = static_cast<Byte>((n >> 8) & 0xFF);
    // Three values share this byte: the top four of the number's 20 bits, then call type and ring.
    // Number 70000 (0x11170) with call type 1 and ring 2 gives 0x70, 0x11 and 0x91.
    at[5] = static_cast<Byte>(((n >> 16) & 0x0F) | (contact.Call_Type << 4) | (contact.Ring << 6));
    std::size_t p = kPackedContactHeader;
    int b = 0;
    unsigned lost = 0;
    lost |= PutText(at, p, b, contact.Name.view()) ? 0u : 1u;
    lost |= PutText(at, p, b, contact.City.view()) ? 0u : 2u;
    lost |= PutText(at, p, b, contact.CallSign.view()) ? 0u : 4u;
    lost |= PutText(at, p, b, contact.Prov.view()) ? 0u : 8u;
    lost |= PutText(at, p, b, contact.Country.view()) ? 0u : 16u;
    lost |= PutText(at, p, b, contact.Remarks.view()) ? 0u : 32u;
    // A byte begun counts as used, so the next record starts on a whole byte. A four-letter name
    // with five empty texts is 10 codes or 70 bits, hence 9 bytes after the header.
    if (b > 0) ++p;
    out.resize(start + p);
    return lost;
}

// Moves `p` only when the whole record was read. On false, `contact` may already be partly
// overwritten, so the caller must not use it.
bool GetContacts_Compression(std::span<const Byte> in, std::size_t& p, ContactData& contact) {
    if (p > in.size() || in.size() - p < kPackedContactHeader) return false;
    const Byte* at = in.data() + p;
    contact = ContactData{};
    contact.Code = static_cast<Long>(at[0] | (at[1] << 8) | (at[2] << 16));
    contact.ID = static_cast<Long>(at[3] | (at[4] << 8) | ((at[5] & 0x0F) << 16));
    contact.Call_Type = static_cast<Integer>((at[5] >> 4) & 3);
    contact.Ring = static_cast<Integer>(at[5] >> 6);
    contact.Valid = 1;
    std::size_t q = p + kPackedContactHeader;
    int b = 0;
    if (!TakeText(in, q, b, contact.Name) || !TakeText(in, q, b, contact.City) ||
        !TakeText(in, q, b, contact.CallSign) || !TakeText(in, q, b, contact.Prov) ||
        !TakeText(in, q, b, contact.Country) || !TakeText(in, q, b, contact.Remarks)) {
        return false;
    }
    // Skips the unused bits of the last byte, matching the rounding up in SetContacts_Compression.
    if (b > 0) ++q;
    p = q;
    return true;
}

ContactData NearestPackableContact(const ContactData& contact) {
    ContactData nearest = contact;
    nearest.Code = std::clamp<Long>(contact.Code, 0, kPackedIdHigh);
    nearest.Call_Type = std::clamp<Integer>(contact.Call_Type, 0, kPackedTwoBitsHigh);
    nearest.Ring = std::clamp<Integer>(contact.Ring, 0, kPackedTwoBitsHigh);
    return nearest;
}

namespace {

// The order of `fields` must follow the bits set in SetContacts_Compression, or a loss would be
// reported under another field's name.
void NoteLostTexts(const ContactData& contact, unsigned texts, BodyPlace place, std::vector<LostText>& lost) {
    const std::pair<const char*, std::u16string_view> fields[] = {
        {"Name", contact.Name.view()},   {"City", contact.City.view()},       {"CallSign", contact.CallSign.view()},
        {"Prov", contact.Prov.view()},   {"Country", contact.Country.view()}, {"Remarks", contact.Remarks.view()},
    };
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if ((texts >> i & 1u) == 0) continue;
        place.field = fields[i].first;
        lost.push_back(LostText{place, std::u16string(TrimFixedView(fields[i].second)), PackedText(fields[i].second)});
    }
}

}  // namespace

// With `held` given, numbers that do not fit are clamped and noted; without it, the first one
// refuses the table. A refusal cuts `out` back to its length on entry, but notes already added to
// `held` and `lost` stay. A table with no used slot still gives the spare byte.
std::optional<BodyPlace> PackContactRecords(std::span<const ContactData> table, std::string_view listName,
                                            std::vector<Byte>& out, std::size_t maxLength,
                                            TwoLevelProgress* progress, std::vector<BodyPlace>* held,
                                            std::vector<LostText>* lost) {
    const std::size_t start = out.size();
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        const ContactData& contact = table[slot];
        if (contact.Valid <= 0) continue;
        const char* field = UnpackableContactField(contact);
        const bool nearest = field != nullptr && held != nullptr;
        if (nearest) {
            held->push_back(BodyPlace{std::string(listName), static_cast<long>(slot), field});
            field = nullptr;
        }
        if (field == nullptr) {
            // Unused slots are skipped, but the number keeps the slot: used slots 0 and 4 are
            // stored one after the other as numbers 1 and 5.
            const unsigned texts =
                SetContacts_Compression(out, nearest ? NearestPackableContact(contact) : contact, static_cast<Long>(slot + 1));
            if (texts != 0 && lost != nullptr) NoteLostTexts(contact, texts, BodyPlace{std::string(listName), static_cast<long>(slot), ""}, *lost);
            // The spare byte counts towards the stream's length.
            if (out.size() - start + 1 > maxLength) field = "packed size";
        }
        if (field != nullptr) {
            out.resize(start);
            return BodyPlace{std::string(listName), static_cast<long>(slot), field};
        }
        if (progress != nullptr) progress->Next_Show_Progress_Index();
    }
    out.push_back(0);  // the spare byte
    return std::nullopt;
}

namespace {

// The size limit of a stream of its own (the record files' stream buffer).
constexpr std::size_t kContactStreamBytes = 17800001;

// Passes no `held`, so a number that does not fit refuses the table here instead of being clamped.
// The bytes gather in a local buffer, and `stream` keeps its old content when the table is
// refused.
std::optional<BodyPlace> PackInto(std::span<const ContactData> table, std::string_view name, ContactStream& stream,
                                  TwoLevelProgress* progress, std::vector<LostText>* lost) {
    std::vector<Byte> bytes;
    bytes.reserve(std::min(kContactStreamBytes, static_cast<std::size_t>(std::count_if(
                                                    table.begin(), table.end(), [](const ContactData& c) {
                                                        return c.Valid > 0;
                                                    })) * kMaxPackedContact + 1));
    auto refused = PackContactRecords(table, name, bytes, kContactStreamBytes, progress, nullptr, lost);
    if (refused) return refused;
    stream.bytes = std::move(bytes);
    stream.ContactStreamLength = static_cast<std::int32_t>(stream.bytes.size());
    return std::nullopt;
}

}  // namespace

std::optional<BodyPlace> PackContacts(const DataSet& data, ContactStream& stream, TwoLevelProgress* progress,
                                      std::vector<LostText>* lost) {
    return PackInto(data.TalkGroupList, "Talk groups", stream, progress, lost);
}

std::optional<BodyPlace> PackContactList(const DataSet& data, ContactStream& stream, TwoLevelProgress* progress,
                                         std::vector<LostText>* lost) {
    return PackInto(data.DigitalContactList, "Contacts", stream, progress, lost);
}

// False means only that `count` is larger than the table, with nothing changed. A cut stream shows
// its message and still gives true. Records fill the table from slot 0 in stream order, whatever
// their number, which ends up in ID; slots from `count` on are not touched.
bool UnpackContactRecords(const ContactStream& stream, Long count, std::span<ContactData> table, Notifier& notifier,
                          TwoLevelProgress* progress) {
    if (count > 0 && static_cast<std::size_t>(count) > table.size()) return false;
    // Trusts neither length alone: the smaller one holds, and a negative stored length counts as
    // 0.
    const std::size_t length =
        std::min(stream.bytes.size(), static_cast<std::size_t>(std::max<std::int32_t>(stream.ContactStreamLength, 0)));
    const std::span<const Byte> in(stream.bytes.data(), length);
    std::size_t p = 0;
    for (Long i = 0; i < count; ++i) {
        ContactData contact;
        // A record that needs the stream's last byte (the spare byte) or more is cut.
        if (!GetContacts_Compression(in, p, contact) || p >= length) {
            // Marks the cut record's slot and the remaining expected ones unused, so no old
            // contact there passes for one just read. Their other fields stay as they were.
            for (Long k = i; k < count; ++k) table[static_cast<std::size_t>(k)].Valid = 0;
            notifier.Show(kContactStreamCutText, MsgButtons::Ok, MsgIcon::Error);
            return true;
        }
        table[static_cast<std::size_t>(i)] = contact;
        if (progress != nullptr) progress->Next_Show_Progress_Index();
    }
    return true;
}

bool UnpackContacts(const ContactStream& stream, Long count, DataSet& data, Notifier& notifier,
                    TwoLevelProgress* progress) {
    const bool ok = UnpackContactRecords(stream, count, data.TalkGroupList, notifier, progress);
    // Noted whatever the outcome, because a cut stream also changes the table.
    NoteListEdited(data, ListTalkGroups);
    return ok;
}

bool UnpackContactList(const ContactStream& stream, Long count, DataSet& data, Notifier& notifier,
                       TwoLevelProgress* progress) {
    const bool ok = UnpackContactRecords(stream, count, data.DigitalContactList, notifier, progress);
    NoteListEdited(data, ListDigitalContacts);
    return ok;
}

}  // namespace k230r
