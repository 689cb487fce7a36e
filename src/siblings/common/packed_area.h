// A packed area of another model's file: packed contact records (contact_pack.h) one after the
// other in the area's P bytes, followed by a closing 0 byte. Writers give P as the bytes of the
// records plus one.
//
// Only the area's own bytes are read. Every record that lies wholly inside the area is taken, also
// one that ends on the closing byte; the walk ends when no more than the closing byte is left. A
// record that would run past the area is not taken and marks the area as cut.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/import_notes.h"
#include "files/file_body.h"

namespace k230r {

// The most bytes an area may have: the packed stream of a full contact database and its closing
// byte. A larger area is a damaged file.
inline constexpr std::size_t kMaxPackedAreaBytes = 17800001;

class PackedArea {
public:
    explicit PackedArea(std::span<const Byte> area) : area_(area) {}

    // The next record (used flag 1, friend flag 0); false when the area is used up or the next
    // record runs past its end.
    bool Next(ContactData& record);
    // A record ran past the end of the area.
    bool cut() const { return cut_; }

private:
    std::span<const Byte> area_;
    std::size_t p_ = 0;
    bool cut_ = false;
};

// Hands the area's records to store(record), at most `records` of them (`entries` when not given),
// each with its number checked against a table of `entries` (FileReadError for 0 or beyond).
// False when a record ran past the area's end; that one is not handed on.
template <class Store>
bool WalkPackedArea(std::span<const Byte> area, long entries, Store store, long records = -1) {
    PackedArea packed(area);
    ContactData record;
    const long most = records < 0 ? entries : records;
    for (long k = 0; k < most && packed.Next(record); ++k) {
        if (record.ID < 1 || record.ID > entries) throw FileReadError("a packed record number outside its table");
        store(record);
    }
    return !packed.cut();
}

// The records of an area, at most `records` (the table's size when not given), each into the
// entry its number names; a cut record is noted in `section`.
void ReadPackedContacts(std::span<const Byte> area, std::span<ContactData> table, std::string_view section,
                        ImportNotes& notes, long records = -1);

// A contact database of `entries` slots kept as its used entries only, in slot order (ID = slot +
// 1), so that a small file needs little memory and time. A number stored again replaces the
// earlier record; a cut record is noted in `section`. Only the slots below `kept` (all when not
// given) are stored: the records of later slots are checked and counted, each slot once, and the
// count is returned.
long ReadPackedDatabase(std::span<const Byte> area, long entries, std::vector<ContactData>& used,
                        std::string_view section, ImportNotes& notes, long kept = -1);

// Marks the used entry of a 0-based slot as a friend; an unused slot changes nothing.
void MarkFriend(std::vector<ContactData>& used, long slot);

}  // namespace k230r
