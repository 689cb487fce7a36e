// The body of another model's data file, read as the stream it is: no tags, each field's presence,
// order and width fixed by the file's version. Fields come in these codes (little-endian):
//
//   B       one byte, 0 to 255
//   S2      two bytes, a signed 16-bit number
//   N(n)    n bytes (1 to 4) as one number; four bytes with the top bit set come out negative
//   D(n,k)  n bytes as N(n), divided by 10^k
//   T(n)    a text of exactly n bytes, ending at the first 0 byte among them
//   Z(n)    a text ended by a 0 byte (taken with it), at most n bytes; after n bytes without a 0
//           byte the next field follows at once
//
// Texts are in the system's ANSI code page and are cut to the field they go to. A list is a count,
// a reset of every entry of its table, then the entries, each led by its number. Bytes that are
// not there and numbers outside their table stop the read with FileReadError.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "files/file_body.h"

namespace k230r {

// The number of a version tag: "V1238" gives 1238; 0 for a tag that is not "V" and digits.
int VersionTagNumber(std::string_view tag);

// The codes a count or an entry number is stored in.
enum class NumberCode { B, S2, N2, N3, N4 };

class BodyStream {
public:
    BodyStream(std::span<const Byte> body, std::string_view versionTag, const CodePageConverter& ansi);

    // The number of the version tag ("V1238" gives 1238); 0 when the tag holds none.
    int version() const { return version_; }
    // Whether the file's version holds a field its models added in version v.
    bool From(int v) const { return version_ >= v; }
    // Families that share one layout but number their versions apart gate their fields in
    // columns of their own (field_rows.h); the stream reads with its family's column.
    int gateColumn() const { return gateColumn_; }
    void SetGateColumn(int column) { gateColumn_ = column; }

    Byte B() { return in_.File_Get_Byte(); }
    Integer S2() { return in_.File_Get_Word_Data(); }
    Long N(int n) { return in_.File_Get_Long_Data(n); }
    Double D(int n, int k) { return in_.File_Get_Ddl_Data(k, n); }
    long Number(NumberCode code);

    // The same, stored into a field of any number type.
    template <class T>
    void B(T& field) {
        field = static_cast<T>(B());
    }
    template <class T>
    void S2(T& field) {
        field = static_cast<T>(S2());
    }
    template <class T>
    void N(int n, T& field) {
        field = static_cast<T>(N(n));
    }
    template <class T>
    void D(int n, int k, T& field) {
        field = static_cast<T>(D(n, k));
    }
    template <std::size_t M>
    void T(int n, FixedText<M>& field) {
        field.assign(in_.File_Get_Byte_Data_Str(n, 0));
    }
    template <std::size_t M>
    void Z(int n, FixedText<M>& field) {
        field.assign(in_.File_Get_Byte_Data_Str(0, n));
    }

    // A number in `code` that must lie within first..last; FileReadError otherwise.
    long Index(NumberCode code, long first, long last);

    // A list: the count in `count`; then every entry of the table is reset with reset(entry, slot);
    // then, per stored entry, its number in `number` (first for slot 0) and entry(record, slot).
    template <class R, std::size_t N, class Reset, class Entry>
    void List(NumberCode count, NumberCode number, long first, std::array<R, N>& table, Reset reset, Entry entry) {
        const long stored = Number(count);
        for (std::size_t i = 0; i < N; ++i) reset(table[i], static_cast<int>(i));
        for (long k = 0; k < stored; ++k) {
            const long slot = Index(number, first, first + static_cast<long>(N) - 1) - first;
            entry(table[static_cast<std::size_t>(slot)], static_cast<int>(slot));
        }
    }

    // The next n bytes, passed over (an area of records read on its own).
    std::span<const Byte> Take(std::size_t n);
    std::size_t position() const { return static_cast<std::size_t>(in_.FileCursor); }
    const std::string& versionTag() const { return in_.FileVersionTag; }
    const CodePageConverter& ansi() const { return in_.ansi(); }
    std::size_t remaining() const { return in_.remaining(); }

private:
    FileBodyReader in_;
    int version_;
    int gateColumn_ = 0;
};

}  // namespace k230r
