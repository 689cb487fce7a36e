// A packed area of another model's file: packed contact records (contact_pack.h) one after the
// other in the area's P bytes, followed by a closing 0 byte. Writers give P as the bytes of the
// records plus one.
//
// Only the area's own bytes are read. Every record that lies wholly inside the area is taken, also
// one that ends on the closing byte; the walk ends when no more than the closing byte is left. A
// record that would run past the area is not taken and marks the area as cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// A contact database decoded straight into the staging set of an open, in place of the tables'
// own list of used entries: each record goes into its slot of the staging set's table (ID = slot +
// 1), the table being started as the working data's just before the first record is stored
// (`start`). The used slots are listed in slot order once the walk is done. The import's tree then
// takes each record out as it makes the record's nodes and gives the slot the working data's
// record back with used flag 0: what the tree reader would have found there in a plain copy of the
// working data once it had cleared the table's used flags, so the imported result is the same as
// from the tables' own list.
class StagedDatabase {
public:
    StagedDatabase(std::span<ContactData> table, std::span<const ContactData> work, std::function<void()> start);

    // Starts the table, once.
    void Start();
    bool started() const { return started_; }
    // A record into its slot (record.ID within the table); a number stored again replaces the
    // earlier record.
    void Store(const ContactData& record);
    // Puts the used slots in slot order, when records came out of order.
    void Finish();
    // Marks the record of a 0-based slot as a friend; an unused slot changes nothing.
    void MarkFriend(long slot);
    // The used slots (in slot order once finished).
    std::span<const std::int32_t> Slots() const { return slots_; }
    std::size_t size() const { return slots_.size(); }
    // The record of the k-th used slot, taken out of the table as described above.
    ContactData Take(std::size_t k);

private:
    std::span<ContactData> table_;
    std::span<const ContactData> work_;
    std::function<void()> start_;
    bool started_ = false;
    bool ordered_ = true;
    std::vector<std::int32_t> slots_;
    std::vector<bool> used_;
};

// A contact database of `entries` slots kept as its used entries only, in slot order (ID = slot +
// 1), so that a small file needs little memory and time. A number stored again replaces the
// earlier record; a cut record is noted in `section`. Only the slots below `kept` (all when not
// given) are stored: the records of later slots are checked and counted, each slot once, and the
// count is returned.
// With `staged` given, the records go there instead and `used` is left alone.
long ReadPackedDatabase(std::span<const Byte> area, long entries, std::vector<ContactData>& used,
                        std::string_view section, ImportNotes& notes, long kept = -1,
                        StagedDatabase* staged = nullptr);

// Marks the used entry of a 0-based slot as a friend; an unused slot changes nothing.
void MarkFriend(std::vector<ContactData>& used, long slot);

}  // namespace k230r
