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
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/model/freq_codec.h"
#include "core/text/pub_fun.h"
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

// How a decoder takes a frequency stored as a 32-bit count of 10 Hz: only the bits kept, and 0
// when the byte at the highest address is above topByteMax or the frequency lies outside
// low..high MHz.
struct Freq32Read {
    Byte topByteMax = 0xFF;
    std::uint32_t keptBits = 0xFFFFFFFFu;
    Double low = -std::numeric_limits<Double>::infinity();
    Double high = std::numeric_limits<Double>::infinity();
};

// What fills a one-byte text's place after its characters: 0x00, blanks, or blanks unless the
// text is empty (then 0x00 throughout).
enum class CharsFill { Zero, Blank, BlankUnlessEmpty };
// How the decoder stores a one-byte text: trimmed the writers' way (value and a NUL), or as read,
// blank-padded.
enum class CharsRead { Trimmed, BlankPadded };

// One bit of a flags byte and the bit of the image byte that carries it.
struct BitMove {
    int flagBit;
    int byteBit;
};
// Whether the decoder sets the flags byte from the bits it moves or adds them to it.
enum class BitsInto { Set, Add };

// Addresses where a decoder met a stored value it could not take and read a stand-in instead
// (an erased ID, a count past its place), so that its caller can trace them.
using RepairNotes = std::vector<std::uint32_t>;

// Traces each stand-in a decoder read, while the trace log is on.
inline void TraceRepairs(const ImageContext& ctx, std::string_view routine, const RepairNotes& notes) {
    if (!ctx.Tracing()) return;
    for (const std::uint32_t address : notes) {
        ctx.Trace(std::string(routine) + ": value at " + AddressHex(address) + " unreadable, read as its stand-in");
    }
}

// The 0..15 value of a hex digit character; -1 for any other character.
constexpr int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// A tone code as it goes to the radio: the trimmed text filled with the repeat tone "E" to
// `count` digits and cut there.
inline std::u16string ToneDigits(std::u16string_view trimmed, int count) {
    std::u16string digits(trimmed.substr(0, static_cast<std::size_t>(std::max(count, 0))));
    digits.resize(static_cast<std::size_t>(std::max(count, 0)), u'E');
    return digits;
}

// The bytes from an address to the end of its page of the image; none outside the image.
constexpr std::uint32_t RoomInPage(std::uint32_t address) {
    return address < CommImage::kSize ? CommImage::kPageSize - address % CommImage::kPageSize : 0;
}

class SlotEncoder {
public:
    // `place`: where the user sees what this slot holds, for the texts the radio gets otherwise.
    SlotEncoder(RadioImage& image, std::uint32_t base, const RadioTextCodec& text, const ShownPlace& place = {})
        : image_(image), base_(base), text_(text), room_(RoomInPage(base)), place_(place) {}

    // A value 0..255 in one byte; anything else cannot be stored.
    template <class T>
    void u8(std::uint32_t offset, const T& value) {
        if (!FitsRange(value, 0, 255)) throw ImageValueError(base_ + offset);
        put(offset, static_cast<Byte>(value));
    }
    // The low byte of the value, whatever the value.
    template <class T>
    void low8(std::uint32_t offset, const T& value) {
        put(offset, static_cast<Byte>(value & 0xFF));
    }
    // A signed value -128..127 in one byte.
    template <class T>
    void s8(std::uint32_t offset, const T& value) {
        if (value < -128 || value > 127) throw ImageValueError(base_ + offset);
        put(offset, static_cast<Byte>(static_cast<std::int8_t>(value)));
    }
    // `count` bits from bit `first` (0 = least significant) of one byte; the value's higher bits
    // are dropped and the byte's other bits are kept.
    template <class T>
    void bits(std::uint32_t offset, int first, int count, const T& value) {
        const unsigned mask = ((1u << count) - 1u) << first;
        const Byte old = get(offset);
        const unsigned bitsValue = (static_cast<unsigned>(value) << first) & mask;
        put(offset, static_cast<Byte>((old & ~mask) | bitsValue));
    }
    template <class T>
    void le16(std::uint32_t offset, const T& value) {
        putWord(offset, static_cast<std::uint16_t>(value));
    }
    template <class T>
    void le32(std::uint32_t offset, const T& value) {
        putLong(offset, static_cast<std::uint32_t>(value));
    }
    // A frequency whose digits need more than the four bytes cannot be stored.
    void bcdFre(std::uint32_t offset, const Double& frequency) {
        const long long count = GetFreBcdCount(frequency);
        if (count > 99999999) throw ImageValueError(base_ + offset);
        std::array<Byte, 4> bytes;
        WriteBcdBytes(4, count, [&](std::uint32_t k, Byte b) { bytes[k] = b; });
        // The first byte first, as RadioImage::SetFreBcd writes them.
        for (std::uint32_t i = 0; i < 4; ++i) put(offset + i, bytes[i]);
    }
    // An ID of eight decimal digits at most; a negative ID cannot be stored.
    void bcdId(std::uint32_t offset, const Long& id) {
        if (id < 0 || id > 99999999) throw ImageValueError(base_ + offset);
        putBcdFromLast(offset, 4, id);
    }
    template <std::size_t N>
    void text(std::uint32_t offset, int n, const FixedText<N>& field) {
        image_.SetCommText(base_ + offset, TrimFixedView(field), n, text_, place_);
    }
    // A 1-based reference (0 = none) into a list of `maximum` entries as one byte n - 1; 0xFF for
    // none or out of range.
    template <class T>
    void ref8(std::uint32_t offset, const T& number, int maximum) {
        const bool inside = number >= 1 && number <= maximum && number <= 256;
        put(offset, inside ? static_cast<Byte>(number - 1) : Byte{0xFF});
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
        for (std::uint32_t i = 0; i < count; ++i) put(offset + i, value);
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
        const long long count = GetFmFreBcdCount(frequency);
        if (count > 999999) throw ImageValueError(base_ + offset);
        putBcdFromLast(offset, 3, count);
    }
    // A value 0..0xFFFF as two bytes, high byte first.
    template <class T>
    void be16(std::uint32_t offset, const T& value) {
        if (!FitsRange(value, 0, 0xFFFF)) throw ImageValueError(base_ + offset);
        put(offset, static_cast<Byte>(static_cast<unsigned>(value) >> 8));
        put(offset + 1, static_cast<Byte>(value & 0xFF));
    }
    // A key of hexadecimal digits, two a byte (first digit high), an odd last digit alone in the
    // next byte; at most maxBytes bytes in all. The decoder reads `digits` digits back.
    template <std::size_t N, class T>
    void hexKey(std::uint32_t offset, int maxBytes, const FixedText<N>& key, const T& /*digits*/) {
        if (!image_.SetHexKeyCommData(base_ + offset, TrimFixedViewBoth(key.view()), maxBytes)) {
            throw ImageValueError(base_ + offset);
        }
    }
    // A frequency in MHz as a 32-bit little-endian count of 10 Hz (rounded, halves to even);
    // the decoder ignores bit 31.
    void binFre(std::uint32_t offset, const Double& frequency) {
        const Double count = std::nearbyint(frequency * 100000.0);
        if (!(count >= 0 && count <= 0x7FFFFFFF)) throw ImageValueError(base_ + offset);
        putLong(offset, static_cast<std::uint32_t>(count));
    }


    // ---- Kinds of the settings blocks ----------------------------------------------------------
    static constexpr bool kEncodes = true;

    // A 1-based reference as one byte n - 1 for 1 <= n <= limit, else 0xFF; the decoder takes a
    // byte up to lastRead (a 0-based index) and reads anything above as none.
    template <class T>
    void refByte(std::uint32_t offset, const T& number, int limit, int /*lastRead*/) {
        const bool inside = number >= 1 && number <= limit && number <= 256;
        put(offset, inside ? static_cast<Byte>(number - 1) : Byte{0xFF});
    }
    // A 1-based reference as a little-endian word n - 1 for 1 <= n <= limit, else the limit
    // itself (the stored "none"); the decoder takes a word up to lastRead.
    template <class T>
    void ref16(std::uint32_t offset, const T& number, long limit, long /*lastRead*/) {
        const long stored = number >= 1 && number <= limit ? static_cast<long>(number) - 1 : limit;
        putWord(offset, static_cast<std::uint16_t>(stored));
    }
    // A 1-based reference as a little-endian 32-bit word n - 1 for 1 <= n <= limit, else FF FF FF FF.
    template <class T>
    void ref32(std::uint32_t offset, const T& number, long limit, long /*lastRead*/) {
        const bool inside = number >= 1 && number <= limit;
        putLong(offset, inside ? static_cast<std::uint32_t>(number - 1) : 0xFFFFFFFFu);
    }
    // A frequency as a 32-bit little-endian count of 10 Hz; the decoder follows the read rule.
    template <class T>
    void freq32(std::uint32_t offset, const T& frequency, const Freq32Read& /*read*/) {
        binFre(offset, static_cast<Double>(frequency));
    }
    // A BCD frequency whose bad digits read as 0, or leave the field as it was.
    void bcdFreOrZero(std::uint32_t offset, const Double& frequency) { bcdFre(offset, frequency); }
    void bcdFreOrKeep(std::uint32_t offset, const Double& frequency) { bcdFre(offset, frequency); }
    // A BCD number whose bad digits read as 0.
    void bcdIdOrZero(std::uint32_t offset, const Long& id) { bcdId(offset, id); }
    // A value 0..0xFFFF as a little-endian word; anything else cannot be stored.
    template <class T>
    void u16(std::uint32_t offset, const T& value) {
        if (!FitsRange(value, 0, 0xFFFF)) throw ImageValueError(base_ + offset);
        putWord(offset, static_cast<std::uint16_t>(value));
    }
    // A word whose high byte from 0x80 on is the radio's "not set": read as the default.
    template <class T>
    void le16OrDefault(std::uint32_t offset, const T& value, long /*defaultValue*/) {
        u16(offset, value);
    }
    // The value times scale, rounded (halves to even), as a checked word; read back divided.
    template <class T>
    void u16Scaled(std::uint32_t offset, const T& value, Double scale) {
        const Double stored = std::nearbyint(static_cast<Double>(value) * scale);
        if (!(stored >= 0 && stored <= 0xFFFF)) throw ImageValueError(base_ + offset);
        putWord(offset, static_cast<std::uint16_t>(stored));
    }
    // One image byte built from chosen bits of a flags byte; its other bits are 0.
    template <class T>
    void moveBits(std::uint32_t offset, const T& flags, std::initializer_list<BitMove> moves, BitsInto /*into*/) {
        unsigned b = 0;
        for (const BitMove& m : moves) b |= ((static_cast<unsigned>(flags) >> m.flagBit) & 1u) << m.byteBit;
        put(offset, static_cast<Byte>(b));
    }
    // Only the bits of the mask, as the whole byte; read back the same way.
    template <class T>
    void u8AndMask(std::uint32_t offset, const T& value, unsigned mask) {
        put(offset, static_cast<Byte>(static_cast<unsigned>(value) & mask));
    }
    // A value that the radio takes only inside low..high: anything else goes as the fallback, and
    // a byte outside reads as the fallback too.
    template <class T>
    void u8Within(std::uint32_t offset, const T& value, int low, int high, int fallback) {
        u8(offset, FitsRange(value, low, high) ? static_cast<int>(value) : fallback);
    }
    // A value written as it is and clamped to low..high when read.
    template <class T>
    void u8Clamped(std::uint32_t offset, const T& value, int /*low*/, int /*high*/) {
        u8(offset, value);
    }
    // A count that cannot pass `cap` in its place: written as at most the cap; an erased 0xFF
    // byte reads as 0, any other byte as at most the cap.
    template <class T>
    void u8ErasedAsZero(std::uint32_t offset, const T& value, int cap) {
        u8(offset, FitsRange(value, cap + 1LL, 255) ? cap : static_cast<int>(value));
    }
    // value + add in one byte; a byte below `add` reads as 0.
    template <class T>
    void u8Plus(std::uint32_t offset, const T& value, int add) {
        u8(offset, static_cast<int>(value) + add);
    }
    // A text of at most n characters, one byte each in the system code page, filled to m bytes.
    // A character that takes two bytes there cannot be stored.
    template <std::size_t N>
    void chars(std::uint32_t offset, int n, int m, const FixedText<N>& field, CharsFill fill = CharsFill::Zero,
               CharsRead /*read*/ = CharsRead::Trimmed) {
        const std::u16string text = TrimFixedString(field);
        image_.NoteCutChars(text, static_cast<std::size_t>(std::max(n, 0)), place_);
        charsOf(offset, n, m, text, fill);
    }
    void charsOf(std::uint32_t offset, int n, int m, std::u16string_view text, CharsFill fill) {
        const std::size_t count = std::min(text.size(), static_cast<std::size_t>(std::max(n, 0)));
        const Byte filler = fill == CharsFill::Zero || (fill == CharsFill::BlankUnlessEmpty && text.empty()) ? 0x00 : 0x20;
        const auto size = static_cast<std::size_t>(std::max(m, 0));
        Byte buffer[RadioImage::kFieldBuffer];
        std::vector<Byte> large;
        if (size > sizeof buffer) large.resize(size);
        const std::span<Byte> bytes(size > sizeof buffer ? large.data() : buffer, size);
        std::fill(bytes.begin(), bytes.end(), filler);
        for (std::size_t i = 0; i < count && i < bytes.size(); ++i) {
            bytes[i] = AnsiByte(text[i], base_ + offset + static_cast<std::uint32_t>(i));
        }
        image_.Image.Write(base_ + offset, bytes);
    }
    // The first n characters of the field as stored, blanks and NULs included, one byte each.
    template <std::size_t N>
    void storedChars(std::uint32_t offset, int n, const FixedText<N>& field) {
        for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(std::max(n, 0)); ++i) {
            const std::uint32_t at = base_ + offset + static_cast<std::uint32_t>(i);
            put(offset + static_cast<std::uint32_t>(i), AnsiByte(field.units[i], at));
        }
    }
    // The code of the field's one character in the system code page.
    void char8(std::uint32_t offset, const FixedText<1>& field) {
        put(offset, AnsiByte(field.units[0], base_ + offset));
    }
    // Up to `slots` members of `width` bytes each, little-endian, from the first position; the
    // rest of the slots all ones. A count past the slots, or a member beyond its width, cannot be
    // stored; a negative count stores none. The decoder reads members up to the first value
    // above lastRead.
    template <class C, class T, std::size_t S>
    void members(std::uint32_t offset, int width, const C& count, const std::array<T, S>& list, long /*lastRead*/) {
        if (count > static_cast<long long>(S)) throw ImageValueError(base_ + offset);
        const long long top = width >= 4 ? 0xFFFFFFFFLL : (1LL << (8 * width)) - 1;
        for (std::size_t m = 0; m < S; ++m) {
            const std::uint32_t place = offset + static_cast<std::uint32_t>(m * static_cast<std::size_t>(width));
            long long value = top;
            if (static_cast<long long>(m) < count) {
                value = list[m];
                if (value < 0 || value > top) throw ImageValueError(base_ + place);
            }
            for (int k = 0; k < width; ++k) put(place + static_cast<std::uint32_t>(k), static_cast<Byte>(value >> (8 * k)));
        }
    }
    // A DTMF code as 16 digit bytes, 0xFF after its length.
    void dtmfCode(std::uint32_t offset, const DtmfCodeData& code) { image_.SetDTMFCodeCommData(base_ + offset, code); }
    // `count` tone digits, one digit value a byte (see ToneDigits); a character that is no hex
    // digit cannot be stored.
    template <std::size_t N>
    void hexDigits(std::uint32_t offset, int count, const FixedText<N>& tones) {
        const std::u16string digits = ToneDigits(TrimFixedString(tones), count);
        for (std::size_t k = 0; k < digits.size(); ++k) {
            const auto place = offset + static_cast<std::uint32_t>(k);
            const int value = HexDigitValue(digits[k]);
            if (value < 0) throw ImageValueError(base_ + place);
            put(place, static_cast<Byte>(value));
        }
    }
    // `count` tone digits two a byte, the first in the high nibble; an odd count gets one more
    // repeat tone "E".
    template <std::size_t N>
    void hexDigitsPacked(std::uint32_t offset, int count, const FixedText<N>& tones) {
        std::u16string digits = ToneDigits(TrimFixedString(tones), count);
        if (digits.size() % 2 == 1) digits.push_back(u'E');
        for (std::size_t k = 0; k < digits.size(); k += 2) {
            const auto place = offset + static_cast<std::uint32_t>(k / 2);
            const int high = HexDigitValue(digits[k]);
            const int low = HexDigitValue(digits[k + 1]);
            if (high < 0 || low < 0) throw ImageValueError(base_ + place);
            put(place, static_cast<Byte>(high << 4 | low));
        }
    }
    // `bytes` bytes of decimal digit values: the first `count` are the digits of the trimmed text
    // (filled with "0" when it is shorter), the rest 0. A character that is no digit cannot be
    // stored.
    template <std::size_t N>
    void decimalDigits(std::uint32_t offset, int bytes, const FixedText<N>& field, int count) {
        const std::u16string text = TrimFixedString(field);
        for (int k = 0; k < bytes; ++k) {
            const auto place = offset + static_cast<std::uint32_t>(k);
            Byte value = 0;
            if (k < count) {
                const char16_t c = static_cast<std::size_t>(k) < text.size() ? text[static_cast<std::size_t>(k)] : u'0';
                if (c < u'0' || c > u'9') throw ImageValueError(base_ + place);
                value = static_cast<Byte>(c - u'0');
            }
            put(place, value);
        }
    }

    std::uint32_t base() const { return base_; }

private:
    // The character's one byte in the system code page.
    Byte AnsiByte(char16_t c, std::uint32_t address) const {
        if (c < 0x80) return static_cast<Byte>(c);
        const std::string encoded = text_.ansi().Encode(std::u16string_view(&c, 1));
        if (encoded.size() != 1) throw ImageValueError(address);
        return static_cast<Byte>(encoded[0]);
    }

    // The bytes of the slot's first page are written in place: the page is looked up once, when
    // the first of them is written (an image makes a page only when a byte of it is written). The
    // bytes past it go through the image one by one.
    void put(std::uint32_t offset, Byte value) {
        if (offset < room_) {
            if (page_ == nullptr) page_ = image_.Image.WriteSpan(base_, room_).data();
            page_[offset] = value;
        } else {
            image_.Image.WriteByte(base_ + offset, value);
        }
    }
    Byte get(std::uint32_t offset) const {
        return page_ != nullptr && offset < room_ ? page_[offset] : image_.Image.ReadByte(base_ + offset);
    }
    // Little-endian, low byte first.
    void putWord(std::uint32_t offset, std::uint16_t value) {
        put(offset, static_cast<Byte>(value));
        put(offset + 1, static_cast<Byte>(value >> 8));
    }
    void putLong(std::uint32_t offset, std::uint32_t value) {
        for (std::uint32_t k = 0; k < 4; ++k) put(offset + k, static_cast<Byte>(value >> (8 * k)));
    }
    // `bytes` BCD bytes of the value, most significant pair first, written from the last byte.
    void putBcdFromLast(std::uint32_t offset, std::uint32_t bytes, long long value) {
        WriteBcdBytes(bytes, value, [&](std::uint32_t k, Byte b) { put(offset + k, b); });
    }

    RadioImage& image_;
    std::uint32_t base_;
    const RadioTextCodec& text_;
    std::uint32_t room_;  // bytes from the base to the end of its page
    ShownPlace place_;
    Byte* page_ = nullptr;
};

class SlotDecoder {
public:
    SlotDecoder(const RadioImage& image, std::uint32_t base, const RadioTextCodec& text)
        : image_(image), base_(base), text_(text),
          view_(base < CommImage::kSize ? image.Image.ReadSpan(base, RoomInPage(base)) : std::span<const Byte>{}) {}

    template <class T>
    void u8(std::uint32_t offset, T& value) {
        value = static_cast<T>(at(offset));
    }
    template <class T>
    void low8(std::uint32_t offset, T& value) {
        u8(offset, value);
    }
    template <class T>
    void s8(std::uint32_t offset, T& value) {
        value = static_cast<T>(static_cast<std::int8_t>(at(offset)));
    }
    template <class T>
    void bits(std::uint32_t offset, int first, int count, T& value) {
        const unsigned b = at(offset);
        value = static_cast<T>((b >> first) & ((1u << count) - 1u));
    }
    template <class T>
    void le16(std::uint32_t offset, T& value) {
        value = static_cast<T>(static_cast<std::int16_t>(word(offset)));
    }
    template <class T>
    void le32(std::uint32_t offset, T& value) {
        value = static_cast<T>(static_cast<std::int32_t>(dword(offset)));
    }
    void bcdFre(std::uint32_t offset, Double& frequency) {
        if (!fre(offset, frequency)) throw ImageDecodeError(base_ + offset);
    }
    void bcdId(std::uint32_t offset, Long& id) {
        if (!id32(offset, id)) throw ImageDecodeError(base_ + offset);
    }
    template <std::size_t N>
    void text(std::uint32_t offset, int n, FixedText<N>& field) {
        if (n > 0 && static_cast<std::size_t>(n) <= RadioImage::kFieldBuffer && offset < view_.size() &&
            static_cast<std::uint32_t>(n) <= view_.size() - offset) {
            text_.GetCommText(view_.subspan(offset, static_cast<std::size_t>(n)), field);
            return;
        }
        image_.GetCommText(base_ + offset, n, text_, field);
    }
    // Byte b to the number b + 1, or 0 when b lies past the last of `maximum` entries.
    template <class T>
    void ref8(std::uint32_t offset, T& number, int maximum) {
        const int b = at(offset);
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
        if (at(offset + 3) >= 0x7F) {
            index = 0;
            radioValue = -1;
        } else {
            index = static_cast<Long>(dword(offset));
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
        value = static_cast<T>(at(offset) & mask);
    }
    template <class T>
    void u8Capped(std::uint32_t offset, T& value, unsigned mask, unsigned cap) {
        value = static_cast<T>(std::min(at(offset) & mask, cap));
    }
    void bcdFm(std::uint32_t offset, Double& frequency) {
        long long value = 0;
        if (!bcd(offset, 3, value)) throw ImageDecodeError(base_ + offset);
        frequency = static_cast<Double>(value) / 100.0;
    }
    template <class T>
    void be16(std::uint32_t offset, T& value) {
        value = static_cast<T>(at(offset) << 8 | at(offset + 1));
    }
    // A digit count beyond the key's bytes is a damaged slot.
    template <std::size_t N, class T>
    void hexKey(std::uint32_t offset, int maxBytes, FixedText<N>& key, const T& digits) {
        if (!FitsRange(digits, 0, 2LL * maxBytes)) throw ImageDecodeError(base_ + offset);
        char16_t text[2 * N + 2];
        if (static_cast<std::size_t>(digits) > 2 * N) {
            std::u16string longer = image_.GetHexStrFromCommData(base_ + offset, static_cast<int>(digits));
            SetFixedText(key, std::u16string_view(longer));
            return;
        }
        SetFixedText(key, std::u16string_view(text, image_.GetHexDigits(base_ + offset, static_cast<int>(digits), text)));
    }
    // Divided rather than multiplied by 0.00001, so that every count reads back as the nearest
    // frequency to its decimal value (60000 gives 0.6, exactly what the user typed).
    void binFre(std::uint32_t offset, Double& frequency) {
        frequency = static_cast<Double>(dword(offset) & 0x7FFFFFFFu) / 100000.0;
    }


    // ---- Kinds of the settings blocks ----------------------------------------------------------
    static constexpr bool kEncodes = false;

    // Where the stand-ins read for values the image cannot give are noted; nothing by default.
    void noteRepairsIn(RepairNotes& notes) { repairs_ = &notes; }

    template <class T>
    void refByte(std::uint32_t offset, T& number, int /*limit*/, int lastRead) {
        const int b = at(offset);
        number = static_cast<T>(b <= lastRead ? b + 1 : 0);
    }
    template <class T>
    void ref16(std::uint32_t offset, T& number, long /*limit*/, long lastRead) {
        const long v = word(offset);
        number = static_cast<T>(v <= lastRead ? v + 1 : 0);
    }
    template <class T>
    void ref32(std::uint32_t offset, T& number, long /*limit*/, long lastRead) {
        const auto v = static_cast<Long>(dword(offset));
        number = static_cast<T>(LongToListIndex(v, static_cast<Integer>(lastRead)));
    }
    template <class T>
    void freq32(std::uint32_t offset, T& frequency, const Freq32Read& read) {
        if (at(offset + 3) > read.topByteMax) {
            frequency = 0;
            return;
        }
        const Double f = static_cast<Double>(dword(offset) & read.keptBits) / 100000.0;
        frequency = static_cast<T>(f >= read.low && f <= read.high ? f : 0.0);
    }
    void bcdFreOrZero(std::uint32_t offset, Double& frequency) {
        if (!fre(offset, frequency)) {
            frequency = 0.0;
            note(offset);
        }
    }
    void bcdFreOrKeep(std::uint32_t offset, Double& frequency) {
        Double read = 0.0;
        if (fre(offset, read)) {
            frequency = read;
        } else {
            note(offset);
        }
    }
    void bcdIdOrZero(std::uint32_t offset, Long& id) {
        if (!id32(offset, id)) {
            id = 0;
            note(offset);
        }
    }
    // A word the field cannot hold (from 0x8000 on in a 16-bit field) reads as 0.
    template <class T>
    void u16(std::uint32_t offset, T& value) {
        const std::uint16_t stored = word(offset);
        if (stored > std::numeric_limits<T>::max()) {
            value = 0;
            note(offset);
        } else {
            value = static_cast<T>(stored);
        }
    }
    template <class T>
    void le16OrDefault(std::uint32_t offset, T& value, long defaultValue) {
        const Byte high = at(offset + 1);
        if (high >= 0x80) {
            value = static_cast<T>(defaultValue);
            note(offset);
        } else {
            value = static_cast<T>(BytesToWordOrDefault(at(offset), high, 0));
        }
    }
    template <class T>
    void u16Scaled(std::uint32_t offset, T& value, Double scale) {
        const Double v = static_cast<Double>(word(offset)) / scale;
        if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(std::nearbyint(v));
        } else {
            value = static_cast<T>(v);
        }
    }
    template <class T>
    void moveBits(std::uint32_t offset, T& flags, std::initializer_list<BitMove> moves, BitsInto into) {
        const unsigned b = at(offset);
        unsigned moved = 0;
        for (const BitMove& m : moves) moved |= ((b >> m.byteBit) & 1u) << m.flagBit;
        flags = static_cast<T>(into == BitsInto::Set ? moved : (static_cast<unsigned>(flags) | moved));
    }
    template <class T>
    void u8AndMask(std::uint32_t offset, T& value, unsigned mask) {
        u8Masked(offset, value, mask);
    }
    template <class T>
    void u8Within(std::uint32_t offset, T& value, int low, int high, int fallback) {
        const int b = at(offset);
        value = static_cast<T>(b >= low && b <= high ? b : fallback);
    }
    template <class T>
    void u8Clamped(std::uint32_t offset, T& value, int low, int high) {
        value = static_cast<T>(std::clamp<int>(at(offset), low, high));
    }
    template <class T>
    void u8ErasedAsZero(std::uint32_t offset, T& value, int cap) {
        const int b = at(offset);
        value = static_cast<T>(b == 0xFF ? 0 : std::min(b, cap));
    }
    template <class T>
    void u8Plus(std::uint32_t offset, T& value, int add) {
        const int b = at(offset);
        if (b < add) {
            value = 0;
            note(offset);
        } else {
            value = static_cast<T>(b - add);
        }
    }
    template <std::size_t N>
    void chars(std::uint32_t offset, int n, int /*m*/, FixedText<N>& field, CharsFill /*fill*/ = CharsFill::Zero,
               CharsRead read = CharsRead::Trimmed) {
        const std::u16string text = charsAt(offset, n);
        if (read == CharsRead::BlankPadded) {
            field.assign(text);
        } else {
            SetFixedText(field, std::u16string_view(TrimFixedString(text)));
        }
    }
    // The characters from the offset, one a byte, up to a 0x00 or 0xFF byte or n characters.
    std::u16string charsAt(std::uint32_t offset, int n) const {
        std::u16string text;
        for (int i = 0; i < n; ++i) {
            const Byte b = at(offset + static_cast<std::uint32_t>(i));
            if (b == 0x00 || b == 0xFF) break;
            text.push_back(AnsiChar(b));
        }
        return text;
    }
    template <std::size_t N>
    void storedChars(std::uint32_t offset, int n, FixedText<N>& field) {
        SetFixedText(field, std::u16string_view(TrimFixedString(charsAt(offset, n))));
    }
    void char8(std::uint32_t offset, FixedText<1>& field) {
        const Byte b = at(offset);
        field.units[0] = b == 0 ? u'\0' : AnsiChar(b);
    }
    // Positions from the count on keep what they held.
    template <class C, class T, std::size_t S>
    void members(std::uint32_t offset, int width, C& count, std::array<T, S>& list, long lastRead) {
        std::size_t m = 0;
        for (; m < S; ++m) {
            const std::uint32_t place = offset + static_cast<std::uint32_t>(m * static_cast<std::size_t>(width));
            unsigned long long value = 0;
            for (int k = width - 1; k >= 0; --k) value = value << 8 | at(place + static_cast<std::uint32_t>(k));
            if (value > static_cast<unsigned long long>(lastRead)) break;
            list[m] = static_cast<T>(value);
        }
        count = static_cast<C>(m);
    }
    void dtmfCode(std::uint32_t offset, DtmfCodeData& code) { image_.GetDTMFCodeFromCommData(base_ + offset, code); }
    // Each byte's value as hex digits (no leading zero), the whole cut to `count` digits.
    template <std::size_t N>
    void hexDigits(std::uint32_t offset, int count, FixedText<N>& tones) {
        std::u16string digits;
        for (int k = 0; k < count; ++k) {
            const std::string hex = FormatHexLong(at(offset + static_cast<std::uint32_t>(k)), 1);
            digits.append(hex.begin(), hex.end());
        }
        digits.resize(std::min(digits.size(), static_cast<std::size_t>(std::max(count, 0))));
        SetFixedText(tones, std::u16string_view(digits));
    }
    template <std::size_t N>
    void hexDigitsPacked(std::uint32_t offset, int count, FixedText<N>& tones) {
        std::u16string digits = image_.GetHexStrFromCommData(base_ + offset, (count + 1) / 2 * 2);
        digits.resize(std::min(digits.size(), static_cast<std::size_t>(std::max(count, 0))));
        SetFixedText(tones, std::u16string_view(digits));
    }
    // The decimal texts of the first `count` bytes, joined.
    template <std::size_t N>
    void decimalDigits(std::uint32_t offset, int /*bytes*/, FixedText<N>& field, int count) {
        std::string digits;
        for (int k = 0; k < count; ++k) digits += std::to_string(at(offset + static_cast<std::uint32_t>(k)));
        SetFixedText(field, std::string_view(digits));
    }

    std::uint32_t base() const { return base_; }

private:
    // The character of one byte in the system code page.
    char16_t AnsiChar(Byte b) const {
        if (b < 0x80) return static_cast<char16_t>(b);
        const char byte = static_cast<char>(b);
        const std::u16string decoded = text_.ansi().Decode(std::string_view(&byte, 1));
        return decoded.size() == 1 ? decoded[0] : u'\uFFFD';
    }
    void note(std::uint32_t offset) {
        if (repairs_ != nullptr) repairs_->push_back(base_ + offset);
    }
    // The bytes of the slot's first page are read in place (a decoder never writes the image, so
    // the view stays what the image holds); the bytes past it go through the image one by one.
    Byte at(std::uint32_t offset) const {
        return offset < view_.size() ? view_[offset] : image_.Image.ReadByte(base_ + offset);
    }
    std::uint16_t word(std::uint32_t offset) const {
        return static_cast<std::uint16_t>(at(offset) | at(offset + 1) << 8);
    }
    std::uint32_t dword(std::uint32_t offset) const {
        return static_cast<std::uint32_t>(at(offset)) | static_cast<std::uint32_t>(at(offset + 1)) << 8 |
               static_cast<std::uint32_t>(at(offset + 2)) << 16 | static_cast<std::uint32_t>(at(offset + 3)) << 24;
    }
    // The decimal value of BCD bytes, most significant pair first; false at a nibble above 9.
    bool bcd(std::uint32_t offset, std::uint32_t bytes, long long& value) const {
        return ReadBcdBytes(bytes, [&](std::uint32_t k) { return at(offset + k); }, value);
    }
    // A frequency of 4 BCD bytes of 10 Hz; left as it was when a digit is bad.
    bool fre(std::uint32_t offset, Double& frequency) const {
        long long value = 0;
        if (!bcd(offset, 4, value)) return false;
        frequency = static_cast<Double>(value) / 100000.0;
        return true;
    }
    bool id32(std::uint32_t offset, Long& id) const {
        long long value = 0;
        if (!bcd(offset, 4, value)) return false;
        id = static_cast<Long>(value);
        return true;
    }

    const RadioImage& image_;
    std::uint32_t base_;
    const RadioTextCodec& text_;
    RepairNotes* repairs_ = nullptr;
    std::span<const Byte> view_;  // the bytes from the base to the end of its page
};

}  // namespace k230r
