// A contact database read from its packed records: whatever order the records come in, the
// table holds each number once, in number order, with the record stored last for a number.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/model/import_notes.h"
#include "core/text/fixed_text.h"
#include "files/contact_pack.h"
#include "siblings/common/packed_area.h"

namespace k230r {
namespace {

std::vector<Byte> Area(const std::vector<std::pair<Long, std::string>>& records) {
    std::vector<Byte> out;
    for (const auto& [number, name] : records) {
        ContactData c{};
        c.ID = number;
        c.Valid = 1;
        c.Code = number;
        c.Call_Type = 1;
        SetFixedText(c.Name, name);
        SetContacts_Compression(out, c, number);
    }
    out.push_back(0);
    return out;
}

TEST(PackedDatabase, EachNumberOnceInOrderWithItsLastRecord) {
    struct Case {
        const char* what;
        long kept;
        std::vector<std::pair<Long, std::string>> records;
        std::vector<std::pair<Long, std::string>> table;
    };
    const std::vector<Case> cases = {
        {"in order", 200000, {{1, "a"}, {7, "b"}, {9, "c"}}, {{1, "a"}, {7, "b"}, {9, "c"}}},
        // Few records beside many slots, and few slots: the two ways of putting them in order.
        {"few of many slots, out of order",
         200000,
         {{9, "c"}, {1, "a"}, {7, "b"}, {1, "a2"}, {200000, "z"}, {9, "c2"}, {9, "c3"}},
         {{1, "a2"}, {7, "b"}, {9, "c3"}, {200000, "z"}}},
        {"most of few slots, out of order",
         12,
         {{9, "c"}, {1, "a"}, {7, "b"}, {1, "a2"}, {12, "z"}, {9, "c2"}, {9, "c3"}},
         {{1, "a2"}, {7, "b"}, {9, "c3"}, {12, "z"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto area = Area(c.records);
        std::vector<ContactData> used;
        ImportNotes notes;
        EXPECT_EQ(ReadPackedDatabase(area, 200000, used, "Contacts", notes, c.kept), 0);
        std::vector<std::pair<Long, std::string>> table;
        for (const auto& contact : used) table.emplace_back(contact.ID, FixedTextUtf8(contact.Name));
        EXPECT_EQ(table, c.table);
    }
}

}  // namespace
}  // namespace k230r
