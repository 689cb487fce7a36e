// One description of a record's layout in the radio image, driven both ways.
//
// A layout is a function template over a visitor that names every field once with its offset,
// width and coding:
//
//   template <class V> void ChannelSlotLayout(V& v, ChannelData& c) {
//       v.bcdFre(0, c.RX_Fre);
//       v.bits(8, 0, 2, c.Type);
//       v.text(35, 16, c.Name);
//   }
//
// SlotEncoder writes the fields into the image at a base address, SlotDecoder reads them back,
// and neither repeats an offset. Hand-written code is left for what a table cannot say (chains,
// banks, bit walks), next to the layout it serves.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "core/freq_codec.h"
#include "image/radio_image.h"

namespace k230r {

// A value that does not fit its place in the image: the encoder fails with its fixed text.
struct ImageValueError : std::runtime_error {
    explicit ImageValueError(std::uint32_t address) : std::runtime_error("value does not fit"), address(address) {}
    std::uint32_t address;
};

// A decoder met bytes it cannot read (a BCD digit above 9): it fails with its prefix and dump.
struct ImageDecodeError : std::runtime_error {
    explicit ImageDecodeError(std::uint32_t address) : std::runtime_error("cannot decode"), address(address) {}
    std::uint32_t address;
};

// True when the value lies in low..high, for any arithmetic type of field.
template <class T>
constexpr bool FitsRange(const T& value, long long low, long long high) {
    if constexpr (std::is_floating_point_v<T>) {
        return value >= static_cast<T>(low) && value <= static_cast<T>(high);
    } else {
        return static_cast<long long>(value) >= low && static_cast<long long>(value) <= high;
    }
}

class SlotEncoder {
public:
    SlotEncoder(RadioImage& image, std::uint32_t base, const RadioTextCodec& text)
        : image_(image), base_(base), text_(text) {}

    // A value 0..255 in one byte; anything else cannot be stored.
    template <class T>
    void u8(std::uint32_t offset, const T& value) {
        if (!FitsRange(value, 0, 255)) throw ImageValueError(base_ + offset);
        image_.Image.WriteByte(base_ + offset, static_cast<Byte>(value));
    }
    // The low byte of the value, whatever the value.
    template <class T>
    void low8(std::uint32_t offset, const T& value) {
        image_.Image.WriteByte(base_ + offset, static_cast<Byte>(value & 0xFF));
    }
    // A signed value -128..127 in one byte.
    template <class T>
    void s8(std::uint32_t offset, const T& value) {
        if (value < -128 || value > 127) throw ImageValueError(base_ + offset);
        image_.Image.WriteByte(base_ + offset, static_cast<Byte>(static_cast<std::int8_t>(value)));
    }
    // `count` bits from bit `first` (0 = least significant) of one byte; the value's higher bits
    // are dropped and the byte's other bits are kept.
    template <class T>
    void bits(std::uint32_t offset, int first, int count, const T& value) {
        const unsigned mask = ((1u << count) - 1u) << first;
        const Byte old = image_.Image.ReadByte(base_ + offset);
        const unsigned bitsValue = (static_cast<unsigned>(value) << first) & mask;
        image_.Image.WriteByte(base_ + offset, static_cast<Byte>((old & ~mask) | bitsValue));
    }
    template <class T>
    void le16(std::uint32_t offset, const T& value) {
        image_.SetWord(base_ + offset, static_cast<std::uint16_t>(value));
    }
    template <class T>
    void le32(std::uint32_t offset, const T& value) {
        image_.SetLong(base_ + offset, static_cast<std::uint32_t>(value));
    }
    // A frequency whose digits need more than the four bytes cannot be stored.
    void bcdFre(std::uint32_t offset, const Double& frequency) {
        if (GetFreBcdText(frequency).size() > 8) throw ImageValueError(base_ + offset);
        image_.SetFreBcd(base_ + offset, frequency);
    }
    // An ID of eight decimal digits at most; a negative ID cannot be stored.
    void bcdId(std::uint32_t offset, const Long& id) {
        if (id < 0 || id > 99999999) throw ImageValueError(base_ + offset);
        image_.SetIdBcd(base_ + offset, id);
    }
    template <std::size_t N>
    void text(std::uint32_t offset, int n, const FixedText<N>& field) {
        image_.SetCommText(base_ + offset, TrimFixedString(field), n, text_);
    }
    // A 1-based reference (0 = none) into a list of `maximum` entries as one byte n - 1; 0xFF for
    // none or out of range.
    template <class T>
    void ref8(std::uint32_t offset, const T& number, int maximum) {
        const bool inside = number >= 1 && number <= maximum && number <= 256;
        image_.Image.WriteByte(base_ + offset, inside ? static_cast<Byte>(number - 1) : Byte{0xFF});
    }

    // `count` bits from bit `first` that must hold the whole value (0 .. 2^count - 1): a value
    // that would spill into its neighbours' bits cannot be stored. The byte's other bits are kept.
    template <class T>
    void bitsExact(std::uint32_t offset, int first, int count, const T& value) {
        if (!FitsRange(value, 0, (1LL << count) - 1)) throw ImageValueError(base_ + offset);
        bits(offset, first, count, value);
    }
    // A 1-based reference whose "none" has no byte of its own: 0 is stored like 1 (as 0), any
    // other number n as n - 1, which must fit a byte. Read back as ref8 reads it.
    template <class T>
    void ref8NoneAsFirst(std::uint32_t offset, const T& number, int /*maximum*/) {
        u8(offset, number == 0 ? 0 : number - 1);
    }
    // A 0-based contact index as a 32-bit little-endian word (the decoder also keeps the raw
    // value the radio stored).
    void contactRef32(std::uint32_t offset, const Long& index, const Long& /*radioValue*/) { le32(offset, index); }
    // `count` bytes of the value that no field owns (a terminator, reserved zeros).
    void pad(std::uint32_t offset, std::uint32_t count, Byte value) {
        for (std::uint32_t i = 0; i < count; ++i) image_.Image.WriteByte(base_ + offset + i, value);
    }
    // A text of n bytes followed by one 0x00; the decoder reads the n + 1 bytes as one field.
    template <std::size_t N>
    void textz(std::uint32_t offset, int n, const FixedText<N>& field) {
        text(offset, n, field);
        pad(offset + static_cast<std::uint32_t>(n), 1, 0);
    }
    // A value 0..255 in one byte of which the decoder keeps only the bits of the mask.
    template <class T>
    void u8Masked(std::uint32_t offset, const T& value, unsigned /*mask*/) {
        u8(offset, value);
    }
    // A value stored as at most `cap` (a larger value is stored as the cap); the decoder keeps
    // the bits of the mask and caps them too.
    template <class T>
    void u8Capped(std::uint32_t offset, const T& value, unsigned /*mask*/, unsigned cap) {
        if (FitsRange(value, static_cast<long long>(cap) + 1, 255)) {
            u8(offset, cap);
        } else {
            u8(offset, value);
        }
    }
    // An FM frequency: six BCD digits of 10 kHz in three bytes; more digits cannot be stored.
    void bcdFm(std::uint32_t offset, const Double& frequency) {
        if (GetFmFreBcdText(frequency).size() > 6) throw ImageValueError(base_ + offset);
        image_.SetFmFreBcd(base_ + offset, frequency);
    }
    // A value 0..0xFFFF as two bytes, high byte first.
    template <class T>
    void be16(std::uint32_t offset, const T& value) {
        if (!FitsRange(value, 0, 0xFFFF)) throw ImageValueError(base_ + offset);
        image_.Image.WriteByte(base_ + offset, static_cast<Byte>(static_cast<unsigned>(value) >> 8));
        image_.Image.WriteByte(base_ + offset + 1, static_cast<Byte>(value & 0xFF));
    }
    // A key of hexadecimal digits, two a byte (first digit high), an odd last digit alone in the
    // next byte; at most maxBytes bytes in all. The decoder reads `digits` digits back.
    template <std::size_t N, class T>
    void hexKey(std::uint32_t offset, int maxBytes, const FixedText<N>& key, const T& /*digits*/) {
        if (!image_.SetHexKeyCommData(base_ + offset, TrimFixedStringBoth(key), maxBytes)) {
            throw ImageValueError(base_ + offset);
        }
    }
    // A frequency in MHz as a 32-bit little-endian count of 10 Hz (rounded, halves to even);
    // the decoder ignores bit 31.
    void binFre(std::uint32_t offset, const Double& frequency) {
        const Double count = std::nearbyint(frequency * 100000.0);
        if (!(count >= 0 && count <= 0x7FFFFFFF)) throw ImageValueError(base_ + offset);
        image_.SetLong(base_ + offset, static_cast<std::uint32_t>(count));
    }

    std::uint32_t base() const { return base_; }

private:
    RadioImage& image_;
    std::uint32_t base_;
    const RadioTextCodec& text_;
};

class SlotDecoder {
public:
    SlotDecoder(const RadioImage& image, std::uint32_t base, const RadioTextCodec& text)
        : image_(image), base_(base), text_(text) {}

    template <class T>
    void u8(std::uint32_t offset, T& value) {
        value = static_cast<T>(image_.Image.ReadByte(base_ + offset));
    }
    template <class T>
    void low8(std::uint32_t offset, T& value) {
        u8(offset, value);
    }
    template <class T>
    void s8(std::uint32_t offset, T& value) {
        value = static_cast<T>(static_cast<std::int8_t>(image_.Image.ReadByte(base_ + offset)));
    }
    template <class T>
    void bits(std::uint32_t offset, int first, int count, T& value) {
        const unsigned b = image_.Image.ReadByte(base_ + offset);
        value = static_cast<T>((b >> first) & ((1u << count) - 1u));
    }
    template <class T>
    void le16(std::uint32_t offset, T& value) {
        value = static_cast<T>(static_cast<std::int16_t>(image_.GetWord(base_ + offset)));
    }
    template <class T>
    void le32(std::uint32_t offset, T& value) {
        value = static_cast<T>(static_cast<std::int32_t>(image_.GetLong(base_ + offset)));
    }
    void bcdFre(std::uint32_t offset, Double& frequency) {
        if (!image_.GetFreBcd(base_ + offset, frequency)) throw ImageDecodeError(base_ + offset);
    }
    void bcdId(std::uint32_t offset, Long& id) {
        if (!image_.GetIdBcd(base_ + offset, id)) throw ImageDecodeError(base_ + offset);
    }
    template <std::size_t N>
    void text(std::uint32_t offset, int n, FixedText<N>& field) {
        field.assign(image_.GetCommText(base_ + offset, n, text_));
    }
    // Byte b to the number b + 1, or 0 when b lies past the last of `maximum` entries.
    template <class T>
    void ref8(std::uint32_t offset, T& number, int maximum) {
        const int b = image_.Image.ReadByte(base_ + offset);
        number = static_cast<T>(b + 1 <= maximum ? b + 1 : 0);
    }

    template <class T>
    void bitsExact(std::uint32_t offset, int first, int count, T& value) {
        bits(offset, first, count, value);
    }
    template <class T>
    void ref8NoneAsFirst(std::uint32_t offset, T& number, int maximum) {
        ref8(offset, number, maximum);
    }
    // From 0x7F in the top byte on the radio marks "no contact": index 0 and raw value -1.
    void contactRef32(std::uint32_t offset, Long& index, Long& radioValue) {
        if (image_.Image.ReadByte(base_ + offset + 3) >= 0x7F) {
            index = 0;
            radioValue = -1;
        } else {
            index = static_cast<Long>(image_.GetLong(base_ + offset));
            radioValue = index;
        }
    }
    void pad(std::uint32_t, std::uint32_t, Byte) {}
    template <std::size_t N>
    void textz(std::uint32_t offset, int n, FixedText<N>& field) {
        text(offset, n + 1, field);
    }
    template <class T>
    void u8Masked(std::uint32_t offset, T& value, unsigned mask) {
        value = static_cast<T>(image_.Image.ReadByte(base_ + offset) & mask);
    }
    template <class T>
    void u8Capped(std::uint32_t offset, T& value, unsigned mask, unsigned cap) {
        value = static_cast<T>(std::min(image_.Image.ReadByte(base_ + offset) & mask, cap));
    }
    void bcdFm(std::uint32_t offset, Double& frequency) {
        if (!image_.GetFmFreBcd(base_ + offset, frequency)) throw ImageDecodeError(base_ + offset);
    }
    template <class T>
    void be16(std::uint32_t offset, T& value) {
        value = static_cast<T>(image_.Image.ReadByte(base_ + offset) << 8 | image_.Image.ReadByte(base_ + offset + 1));
    }
    // A digit count beyond the key's bytes is a damaged slot.
    template <std::size_t N, class T>
    void hexKey(std::uint32_t offset, int maxBytes, FixedText<N>& key, const T& digits) {
        if (!FitsRange(digits, 0, 2LL * maxBytes)) throw ImageDecodeError(base_ + offset);
        std::u16string text = image_.GetHexStrFromCommData(base_ + offset, static_cast<int>(digits));
        text.push_back(u'\0');
        key.assign(text);
    }
    // Divided rather than multiplied by 0.00001, so that every count reads back as the nearest
    // frequency to its decimal value (60000 gives 0.6, exactly what the user typed).
    void binFre(std::uint32_t offset, Double& frequency) {
        frequency = static_cast<Double>(image_.GetLong(base_ + offset) & 0x7FFFFFFFu) / 100000.0;
    }

    std::uint32_t base() const { return base_; }

private:
    const RadioImage& image_;
    std::uint32_t base_;
    const RadioTextCodec& text_;
};

}  // namespace k230r
