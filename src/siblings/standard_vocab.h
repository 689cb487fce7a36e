// The vocabulary of the model-neutral tree: the node names the reader knows, the value form each
// carries and the record field each sets, as tables (one per record or settings block). The
// reader (standard_reader.cpp) walks the tree and looks every field node up in these tables;
// what a table cannot say (member lists, numbered entries, the tree's band) is written there.
// The same rules give a field's value text, so that a converter from this program's own records
// names and fills those nodes from here (common/vocab_nodes.h).
//
// Every value is text. Numbers use '.' whatever the locale, blanks around them allowed; an integer
// field takes the value rounded to the nearest integer, halves to the even neighbour. A value that
// is no number, or does not fit its field, is refused and the field keeps what it held. A text
// field of n characters takes the first n units of the value, padded with blanks.
#pragma once

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/model/configuration.h"

namespace k230r {

// ---- Value forms ---------------------------------------------------------------------------------

// The number a value text holds; nullopt for anything that is not one.
std::optional<double> StandardNumber(std::u16string_view value);
// The number rounded half to even, when it lies within lo..hi.
std::optional<long long> StandardWhole(std::u16string_view value, long long lo, long long hi);

std::optional<Integer> StandardInteger(std::u16string_view value);
std::optional<Byte> StandardByte(std::u16string_view value);
std::optional<Long> StandardLong(std::u16string_view value);
// A 16-bit integer widened to 32 bits.
std::optional<Long> StandardLongFromInteger(std::u16string_view value);
std::optional<Double> StandardReal(std::u16string_view value);
std::optional<Single> StandardSingle(std::u16string_view value);

// The value texts a converter writes, ASCII, the same in every locale:
//   Byte          0 to 255
//   Integer       the signed 16-bit value (a stored 0xFFFF gives -1)
//   Long          the signed 32-bit value
//   Double        at most 15 significant digits, '.' as the decimal point, no trailing zeros, no
//                 point for a whole number (438.125, 145, 0); an exponent where one is needed
//   Single        the same with at most 7 significant digits
std::string ByteText(Byte value);
std::string IntegerText(Integer value);
std::string LongText(Long value);
std::string DoubleText(Double value);
std::string SingleText(Single value);

// ---- Field tables --------------------------------------------------------------------------------

// Stores one value into its field of a record; false when the value is refused (the field is
// then unchanged).
template <class R>
using StoreFn = bool (*)(R&, std::u16string_view);
// The value text of the field (a fixed text's value: trailing blanks removed, cut at the NUL).
template <class R>
using TextFn = std::u16string (*)(const R&);

template <class R>
struct VocabAccess {
    StoreFn<R> store;
    TextFn<R> text;
};

template <class R>
struct FieldRule {
    constexpr FieldRule(std::string_view n, VocabAccess<R> access) : name(n), store(access.store), text(access.text) {}
    std::string_view name;
    StoreFn<R> store;
    TextFn<R> text;
};

namespace vocab {

// A field is reached from its record by a path of member pointers and array indexes.
template <auto P, class T>
constexpr auto& Step(T& object) {
    if constexpr (std::is_member_object_pointer_v<decltype(P)>) {
        return object.*P;
    } else {
        return object[static_cast<std::size_t>(P)];
    }
}
template <auto P, auto... Rest, class T>
constexpr auto& Walk(T& object) {
    if constexpr (sizeof...(Rest) == 0) {
        return Step<P>(object);
    } else {
        return Walk<Rest...>(Step<P>(object));
    }
}
template <class M, class C>
C RootOf(M C::*);
template <auto First, auto... Rest>
struct RootOfPath {
    using type = decltype(RootOf(First));
};
template <auto... Path>
using Root = typename RootOfPath<Path...>::type;

// The value in the form of a field of type T.
template <class T>
std::optional<T> Convert(std::u16string_view value) {
    if constexpr (std::is_same_v<T, Integer>) return StandardInteger(value);
    if constexpr (std::is_same_v<T, Byte>) return StandardByte(value);
    if constexpr (std::is_same_v<T, Long>) return StandardLong(value);
    if constexpr (std::is_same_v<T, Double>) return StandardReal(value);
    if constexpr (std::is_same_v<T, Single>) return StandardSingle(value);
}

template <class T>
bool Store(T& field, std::u16string_view value) {
    if constexpr (IsFixedText<T>::value) {
        field.assign(value);
        return true;
    } else {
        const std::optional<T> v = Convert<T>(value);
        if (v) field = *v;
        return v.has_value();
    }
}

template <auto... Path>
bool StoreField(Root<Path...>& record, std::u16string_view value) {
    return Store(Walk<Path...>(record), value);
}

template <auto... Path>
bool StoreLongFromInteger(Root<Path...>& record, std::u16string_view value) {
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(Walk<Path...>(record))>, Long>);
    const auto v = StandardLongFromInteger(value);
    if (v) Walk<Path...>(record) = *v;
    return v.has_value();
}

// Bits low .. low + width - 1 of a byte of flags; a value wider than its bits is refused, so that
// it never reaches a neighbour's bits.
template <int Low, int Width, auto... Path>
bool StoreBits(Root<Path...>& record, std::u16string_view value) {
    const auto v = StandardByte(value);
    if (!v || *v >= (1 << Width)) return false;
    Byte& flags = Walk<Path...>(record);
    constexpr int mask = ((1 << Width) - 1) << Low;
    flags = static_cast<Byte>((flags & ~mask) | (*v << Low));
    return true;
}

inline std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

template <class T>
std::u16string Text(const T& field) {
    if constexpr (IsFixedText<T>::value) {
        return std::u16string(TrimFixedView(field));
    } else if constexpr (std::is_same_v<T, Integer>) {
        return Widen(IntegerText(field));
    } else if constexpr (std::is_same_v<T, Byte>) {
        return Widen(ByteText(field));
    } else if constexpr (std::is_same_v<T, Long>) {
        return Widen(LongText(field));
    } else if constexpr (std::is_same_v<T, Double>) {
        return Widen(DoubleText(field));
    } else {
        static_assert(std::is_same_v<T, Single>);
        return Widen(SingleText(field));
    }
}

template <auto... Path>
std::u16string FieldText(const Root<Path...>& record) {
    return Text(Walk<Path...>(record));
}

template <int Low, int Width, auto... Path>
std::u16string BitsText(const Root<Path...>& record) {
    return Widen(ByteText(static_cast<Byte>((Walk<Path...>(record) >> Low) & ((1 << Width) - 1))));
}

}  // namespace vocab

// The field at the end of the path, in the form its type gives: Integer, Byte, Long, Double
// (real), Single, or a fixed text.
template <auto... Path>
inline constexpr VocabAccess<vocab::Root<Path...>> Set{&vocab::StoreField<Path...>, &vocab::FieldText<Path...>};
// A Long field that takes a 16-bit integer.
template <auto... Path>
inline constexpr VocabAccess<vocab::Root<Path...>> SetLongFromInteger{&vocab::StoreLongFromInteger<Path...>,
                                                                      &vocab::FieldText<Path...>};
template <int Low, int Width, auto... Path>
inline constexpr VocabAccess<vocab::Root<Path...>> SetBits{&vocab::StoreBits<Low, Width, Path...>,
                                                           &vocab::BitsText<Low, Width, Path...>};

// The lists.
std::span<const FieldRule<ChannelData>> ChannelFields();
std::span<const FieldRule<RadioIDData>> RadioIdFields();
std::span<const FieldRule<ZoneData>> ZoneFields();              // besides "CHs"
std::span<const FieldRule<ScanListData>> ScanListFields();      // besides "ScanSet" and "CHs"
std::span<const FieldRule<ScanSettingsData>> ScanSetFields();   // the children of "ScanSet"
std::span<const FieldRule<AddressBookData>> AddressBookFields();
std::span<const FieldRule<ContactData>> ContactFields();
std::span<const FieldRule<SmsData>> PrefabSmsFields();
std::span<const FieldRule<FMChannelData>> FmChannelFields();
std::span<const FieldRule<RxGroupListData>> RxGroupListFields();  // besides "G_Count"
std::span<const FieldRule<TwoToneDecodeData>> TwoToneDecodeFields();
std::span<const FieldRule<EncryptionCodeData>> EncryptionCodeFields();
std::span<const FieldRule<RoamingChannelData>> RoamChannelFields();
std::span<const FieldRule<RoamingZoneData>> RoamZoneFields();  // besides "RomaCH_Count"

// The settings sections: the keys of each section's plain fields. Entry nodes ("InfoCode", "Info",
// "EncInfo", "Inf", "Q_Call" and the others), "DefineTS" and "DigiAprsSlot" are the reader's.
std::span<const FieldRule<FiveToneSettingsData>> FiveToneFields();
std::span<const FieldRule<FiveToneInfoCodeData>> FiveToneDecodeFields();  // children of "InfoCode"
std::span<const FieldRule<FiveToneIdData>> FiveToneEncodeFields();        // of "InfoStart", "InfoEnd", "Info"
std::span<const FieldRule<DtmfSettingsData>> DtmfFields();
std::span<const FieldRule<DtmfCodeData>> DtmfCodeFields();  // children of a code node
std::span<const FieldRule<TwoToneSettingsData>> TwoToneFields();
std::span<const FieldRule<TwoToneEncodeData>> TwoToneEncodeFields();  // children of "Inf"
// "Option" sets three records: the optional settings, the extended ones and talker alias.
std::span<const FieldRule<OptionalSettingsData>> OptionFields();
std::span<const FieldRule<OptionalSettingsExData>> OptionExFields();
std::span<const FieldRule<TalkerAliasSettingsData>> TalkerAliasFields();
std::span<const FieldRule<AlarmSettingsData>> AlertFields();
std::span<const FieldRule<QuickCallData>> QuickCallFields();
std::span<const FieldRule<StateInfoData>> OneTouchTextFields();
std::span<const FieldRule<OneKeyEntryData>> OneTouchFields();
std::span<const FieldRule<AprsSettingsData>> AprsFields();
std::span<const FieldRule<AlertToneData>> ToneStepFields();  // "Freq" and "Time" of an alert-tone step

}  // namespace k230r
