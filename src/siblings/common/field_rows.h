// A block of another model's body described once, as rows in file order: the field a row fills,
// how the file stores it, the versions that hold it and what the field is when the file's version
// does not. One description drives the read of every version; code that a row cannot say (a text
// read only when the byte before it is not 0, a list) stays with the block's reader.
//
//   constexpr FieldRow<Rec> kRows[] = {
//       {"Beep", Field<&Rec::Beep>, FieldCode::B},
//       {"MeasurePeriod", Field<&Rec::MeasurePeriod>, FieldCode::B, 0, Since(1235), AbsentIs(5)},
//       {"Start_Char", Field<&Rec::Start_Char>, FieldCode::Z, 14},
//   };
//   ReadRows(stream, record, kRows, cfg);
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "core/model/configuration.h"
#include "siblings/common/body_stream.h"

namespace k230r {

// How a field is stored (body_stream.h's codes).
enum class FieldCode : std::uint8_t {
    B,     // one byte, 0 to 255
    S2,    // two bytes, a signed 16-bit number
    N2,    // two bytes, 0 to 65535
    N3,    // three bytes, 0 to 16777215
    D2_1,  // two bytes, 0 to 65535, divided by 10
    D4_5,  // four bytes, signed, divided by 10^5 (MHz in steps of 10 Hz)
    N4,    // four bytes, a signed 32-bit number
    Z,     // a text ended by a 0 byte, at most `width` bytes
    T,     // a text of exactly `width` bytes
};

// What a field is when the file's version does not hold it.
enum class Absent : std::uint8_t {
    Keep,    // what the field holds already (for two rows that read one field)
    Value,   // the row's value; an empty text for a text
    RxLow,   // the working band's lower receive limit of band part `value`
    RxHigh,  // its upper receive limit
};

struct WhenAbsent {
    Absent kind = Absent::Value;
    double value = 0;
};

// The versions that hold a field: from `from` to `until`, both included.
struct FieldGate {
    int from = 0;
    int until = 99999;
    constexpr bool Holds(int version) const { return version >= from && version <= until; }
};

constexpr FieldGate Since(int version) { return {version, 99999}; }
constexpr FieldGate Always() { return {}; }
constexpr FieldGate Never() { return {99999, 0}; }
constexpr FieldGate Until(int version) { return {0, version}; }
// The versions after `version` (a file of version `version` does not hold the field).
constexpr FieldGate Above(int version) { return {version + 1, 99999}; }
constexpr WhenAbsent AbsentIs(double value) { return {Absent::Value, value}; }

// Moves one row's value into a field of any kind; made by ReadRows for each row.
class FieldAccess {
public:
    FieldAccess(BodyStream& s, const Configuration& cfg, FieldCode code, int width, bool present, WhenAbsent absent)
        : s_(s), cfg_(cfg), code_(code), width_(width), present_(present), absent_(absent) {}

    template <class T>
        requires std::is_arithmetic_v<T>
    void operator()(T& field) {
        if (present_) {
            field = As<T>(Number());
        } else if (absent_.kind != Absent::Keep) {
            field = As<T>(AbsentNumber());
        }
    }
    template <std::size_t N>
    void operator()(FixedText<N>& field) {
        if (present_) {
            code_ == FieldCode::T ? s_.T(width_, field) : s_.Z(width_, field);
        } else if (absent_.kind != Absent::Keep) {
            SetFixedText(field, std::u16string_view());
        }
    }

private:
    // A whole number goes into an integer field as the field's type wraps it.
    template <class T>
    static T As(double value) {
        if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(static_cast<long long>(value));
        } else {
            return static_cast<T>(value);
        }
    }
    double Number();
    double AbsentNumber() const;

    BodyStream& s_;
    const Configuration& cfg_;
    FieldCode code_;
    int width_;
    bool present_;
    WhenAbsent absent_;
};

template <class R>
struct FieldRow {
    std::string_view name;                // the field's name, also its node's where it has one
    void (*field)(FieldAccess&, R&);      // Field<&R::Member> or Field<&R::Array, index>
    FieldCode code;
    int width = 0;                        // bytes of a text
    FieldGate gate = {};                  // column 0: the K230AX's versions (and its twin's)
    WhenAbsent absent = {};
    FieldGate gate1 = {};                 // column 1: the K410AX's versions, always unless given
};

// Whether the stream's file holds what is gated `gate` in column 0 and `gate1` in column 1: a
// row's field, or what a reader gates by hand.
inline bool FileHolds(const BodyStream& s, FieldGate gate, FieldGate gate1) {
    return (s.gateColumn() == 1 ? gate1 : gate).Holds(s.version());
}

namespace rows {
template <auto Member>
struct Owner;
template <class R, class T, T R::* Member>
struct Owner<Member> {
    using type = R;
};

template <auto Member, int Index>
void Move(FieldAccess& a, typename Owner<Member>::type& record) {
    if constexpr (Index < 0) {
        a(record.*Member);
    } else {
        a((record.*Member)[Index]);
    }
}
}  // namespace rows

// The field of a row: a member, or one entry of an array member.
template <auto Member, int Index = -1>
inline constexpr auto Field = &rows::Move<Member, Index>;

// Reads the rows in order into `record`: each one its file's version holds (in the stream's gate
// column) from the stream, the others set as their row says.
template <class R>
void ReadRows(BodyStream& s, R& record, std::span<const FieldRow<R>> rows, const Configuration& cfg) {
    for (const auto& row : rows) {
        FieldAccess access(s, cfg, row.code, row.width, FileHolds(s, row.gate, row.gate1), row.absent);
        row.field(access, record);
    }
}
template <class R, std::size_t N>
void ReadRows(BodyStream& s, R& record, const FieldRow<R> (&rows)[N], const Configuration& cfg) {
    ReadRows(s, record, std::span<const FieldRow<R>>(rows), cfg);
}

// The rows of a table from its first through the one named `last`, for a family whose block
// shares only that start with another's. Used in constant expressions: a name the table lacks
// does not compile.
template <class Row, std::size_t N>
constexpr std::span<const Row> RowsThrough(const Row (&rows)[N], std::string_view last) {
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].name == last) return std::span<const Row>(rows, i + 1);
    }
    throw "no row of that name";
}

}  // namespace k230r
