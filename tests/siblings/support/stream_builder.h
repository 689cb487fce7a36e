// Writes another model's body stream in its codes (B, S2, N(n), D(n,k), T(n), Z(n) and packed
// areas), with the data files' own write primitives, so that a test states a stream as the
// model's tables list it and never through the reader it tests. Places can be marked by name, for
// a test that spoils one byte there.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "files/contact_pack.h"
#include "files/file_body.h"

namespace k230r::testing {

// A used contact with its number, a DMR ID made from it and a name, for packed areas.
inline ContactData PackedContact(Long number, const char* name) {
    ContactData c{};
    c.ID = number;
    c.Valid = 1;
    c.Call_Type = 1;
    c.Code = 9000 + number;
    SetFixedText(c.Name, name);
    return c;
}

class StreamBuilder {
public:
    explicit StreamBuilder(const CodePageConverter& ansi) : w_(ansi, 1 << 16) {}

    StreamBuilder& B(long v) {
        w_.File_Set_Long_Data(v, 1);
        return *this;
    }
    StreamBuilder& S2(long v) {
        w_.File_Set_Word_Data(static_cast<Integer>(v));
        return *this;
    }
    StreamBuilder& N(int n, long long v) {
        w_.File_Set_Long_Data(v, n);
        return *this;
    }
    StreamBuilder& D(int n, int k, Double v) {
        w_.File_Set_Ddl_Data(v, k, n);
        return *this;
    }
    StreamBuilder& T(int n, std::u16string_view text) {
        w_.File_Set_Byte_Data_Str(text, n, 0);
        return *this;
    }
    StreamBuilder& Z(int n, std::u16string_view text) {
        w_.File_Set_Byte_Data_Str(text, 0, n);
        return *this;
    }
    template <std::size_t M>
    StreamBuilder& T(int n, const FixedText<M>& text) {
        return T(n, text.view());
    }
    template <std::size_t M>
    StreamBuilder& Z(int n, const FixedText<M>& text) {
        return Z(n, text.view());
    }
    StreamBuilder& Bytes(std::span<const Byte> bytes) {
        w_.File_Set_Bytes(bytes);
        return *this;
    }

    // A packed area led by its length in `lengthBytes`: the used contacts, each with the number
    // it carries (ID), and one closing 0 byte.
    StreamBuilder& Packed(int lengthBytes, std::span<const ContactData> contacts) {
        std::vector<Byte> area;
        for (const auto& c : contacts) {
            if (c.Valid > 0) SetContacts_Compression(area, c, c.ID);
        }
        area.push_back(0);
        N(lengthBytes, static_cast<long long>(area.size()));
        Mark("packed area");
        return Bytes(area);
    }

    // Names the place the next byte goes to (the first mark of a name is kept).
    StreamBuilder& Mark(const std::string& name) {
        marks_.emplace(name, w_.FileBuffer.size());
        return *this;
    }
    std::size_t At(const std::string& name) const { return marks_.at(name); }
    bool Has(const std::string& name) const { return marks_.count(name) != 0; }

    std::vector<Byte>& bytes() { return w_.FileBuffer; }
    const std::vector<Byte>& bytes() const { return w_.FileBuffer; }
    std::size_t size() const { return w_.FileBuffer.size(); }

private:
    FileBodyWriter w_;
    std::map<std::string, std::size_t> marks_;
};

// A list as the models store it: the count of the listed entries in `countBytes`, then per listed
// entry its 0-based number in `numberBytes` and entry(e).
template <class R, std::size_t N, class Listed, class Entry>
void WriteListed(StreamBuilder& s, int countBytes, int numberBytes, const std::array<R, N>& table, Listed listed,
                 Entry entry) {
    long count = 0;
    for (const auto& e : table) count += listed(e) ? 1 : 0;
    s.N(countBytes, count);
    for (std::size_t i = 0; i < N; ++i) {
        if (!listed(table[i])) continue;
        s.N(numberBytes, static_cast<long long>(i));
        entry(table[i]);
    }
}

}  // namespace k230r::testing
