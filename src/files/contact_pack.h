// Packed contacts: how data files and record files keep the talk groups and the 200000-entry
// contact database small.
//
// A used contact becomes one record: DMR ID (24 bits, low byte first), record number (20 bits:
// two bytes, then the low four bits of byte 5), call type (bits 4-5 of byte 5) and call alert
// (bits 6-7), then the texts Name, City, Callsign, State, Country and Remarks as 7-bit codes, each
// followed by a 0 code, packed least significant bit first from bit 0 of byte 6 on; the rest of
// the last byte is 0. A record takes 12 bytes with every text empty and 88 with every text full.
// A table's stream is its records in slot order, used entries only, and one spare 0 byte.
//
// A text with characters above code 126 is stored as its nearest plain letters ("München" as
// "Munchen", core/text/plain_letters.h), cut to its field, and "?" for a character that has none
// (Cyrillic, Chinese, "°"). A file written before kept "?" for every such character; it reads as
// it was written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"
#include "files/file_body.h"
#include "core/rules/two_level_progress.h"

namespace k230r {

inline constexpr std::size_t kPackedContactHeader = 6;
inline constexpr std::size_t kMaxPackedContact = 88;

// One stream of packed records, as record files load and store it.
struct ContactStream {
    std::vector<Byte> bytes;
    std::int32_t ContactStreamLength = 0;  // meaningful bytes, the spare byte included
};

// The characters a packed record stores for a field (its value: trailing blanks removed, cut at
// the first NUL): the value itself where every character is below 127; else its plain letters,
// cut to the field's length, with "?" for each character that has none.
std::u16string PackedText(std::u16string_view field);

// Appends PackedText of a field and its 0 code at byte p, bit b of `out` and moves (p, b) past
// them. The bytes it lands in must be 0 and must be there (at most (field length + 1) * 7 / 8 + 1
// of them).
void Set_7Bit_Str(std::span<Byte> out, std::size_t& p, int& b, std::u16string_view text);

// Reads one text at byte p, bit b up to and including its 0 code and moves (p, b) past it. The
// result is the characters and one NUL. False when the text runs past the end of `in`.
bool Get_7Bit_Str(std::span<const Byte> in, std::size_t& p, int& b, std::u16string& text);

// The field a packed record cannot hold: a DMR ID outside 0..16777215, a call type or call alert
// outside 0..3. nullptr when the contact packs as it is.
const char* UnpackableContactField(const ContactData& contact);

// Appends the packed record of the contact with the given 1-based record number. The caller has
// checked UnpackableContactField and a number of 1..1048575. Returns the texts stored otherwise
// than they are (PackedText): bit i for the i-th text (Name, City, Callsign, State, Country, Remarks).
unsigned SetContacts_Compression(std::vector<Byte>& out, const ContactData& contact, Long number);

// Reads one record at byte p of `in` and moves p past it: used flag 1, the stored fields, every
// other field zero. False when the record runs past the end of `in`.
bool GetContacts_Compression(std::span<const Byte> in, std::size_t& p, ContactData& contact);

// Appends the stream of a table (every used entry in slot order, its record number its slot + 1,
// then the spare byte) to `out`. A stream that would pass maxLength bytes stops it: the place is
// returned and `out` is left as it was. So does a contact its record cannot hold, unless `held` is
// given: the record then holds the nearest values (NearestPackableContact) and the place is added
// to `held`. Each text stored otherwise than it is is added to `lost` when given.
std::optional<BodyPlace> PackContactRecords(std::span<const ContactData> table, std::string_view listName,
                                            std::vector<Byte>& out, std::size_t maxLength,
                                            TwoLevelProgress* progress = nullptr,
                                            std::vector<BodyPlace>* held = nullptr,
                                            std::vector<LostText>* lost = nullptr);

// The contact with its DMR ID, call type and call alert each moved to the nearest value a packed
// record holds.
ContactData NearestPackableContact(const ContactData& contact);

// The talk groups or the contact database into a stream of its own, for record files.
// Each text stored otherwise than it is is added to `lost` when given.
std::optional<BodyPlace> PackContacts(const DataSet& data, ContactStream& stream, TwoLevelProgress* progress = nullptr,
                                      std::vector<LostText>* lost = nullptr);
std::optional<BodyPlace> PackContactList(const DataSet& data, ContactStream& stream, TwoLevelProgress* progress = nullptr,
                                         std::vector<LostText>* lost = nullptr);

// Decodes `count` records from the start of the stream into entries 0 .. count - 1 of the table,
// densely in stream order (moving them to their own slots is the caller's next step), one progress
// step each. Nothing is read beyond ContactStreamLength: when a record is cut by the end, it and
// every later counted entry are left empty (used flag 0) and "Open file RX_Contact Error!" is
// shown once. False, with nothing changed, when `count` exceeds the table.
bool UnpackContactRecords(const ContactStream& stream, Long count, std::span<ContactData> table, Notifier& notifier,
                          TwoLevelProgress* progress = nullptr);
bool UnpackContacts(const ContactStream& stream, Long count, DataSet& data, Notifier& notifier,
                    TwoLevelProgress* progress = nullptr);
bool UnpackContactList(const ContactStream& stream, Long count, DataSet& data, Notifier& notifier,
                       TwoLevelProgress* progress = nullptr);

inline constexpr const char* kContactStreamCutText = "Open file RX_Contact Error!";

}  // namespace k230r
