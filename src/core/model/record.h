// One declaration per record type.
//
// A record's fields are written once, as a list of (name, type) in declared order. The list
// expands into the struct itself and into `visit`, which hands every field, in order, to a
// visitor. The packed file form, its size, field offsets, random filling in tests and later the
// data-file codecs are all visitors, so none of them repeats a field.
//
//   #define ZONE_FIELDS(F) F(ID, Integer) F(CH_Index, std::array<Integer, 250>) ...
//   K230R_RECORD(ZoneData, ZONE_FIELDS);
//
// Records hold only numbers, fixed arrays, FixedText and other records: they are trivially
// copyable, so reset, snapshot and compare are flat copies.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "core/text/fixed_text.h"

namespace k230r {

// The value kinds of the records, by the names the radio's data uses.
using Integer = std::int16_t;  // 16-bit signed
using Long = std::int32_t;     // 32-bit signed
using Byte = std::uint8_t;     // 8-bit unsigned
using Single = float;          // 32-bit float
using Double = double;         // 64-bit float

#define K230R_FIELD_DECLARE(name, ...) __VA_ARGS__ name{};
#define K230R_FIELD_VISIT(name, ...) v(#name, self.name);

#define K230R_RECORD(Type, FIELDS)                                   \
    struct Type {                                                    \
        FIELDS(K230R_FIELD_DECLARE)                                  \
        template <class V>                                           \
        constexpr void visit(V&& v) {                                \
            auto& self = *this;                                      \
            FIELDS(K230R_FIELD_VISIT)                                \
        }                                                            \
        template <class V>                                           \
        constexpr void visit(V&& v) const {                          \
            const auto& self = *this;                                \
            FIELDS(K230R_FIELD_VISIT)                                \
        }                                                            \
        bool operator==(const Type&) const = default;                \
    };                                                               \
    static_assert(std::is_trivially_copyable_v<Type>, #Type " must stay a flat record")

// True for types declared with K230R_RECORD.
template <class T>
concept Record = requires(T& r) { r.visit([](const char*, auto&) {}); };

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsFixedText : std::false_type {};
template <std::size_t N>
struct IsFixedText<FixedText<N>> : std::true_type {};

}  // namespace k230r
