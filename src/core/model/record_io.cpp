/*
 * Turns the text fields of records into fixed-width bytes and back, and stores the one entry whose
 * length varies. An encoder fills the entire field and returns whether its value would survive a
 * read. FileFormWriter drops that result, so a loss is noted only when the codec is wrapped in
 * WatchingFileTextCodec, which decodes what was written and stores both texts. The code page codec
 * hands pure ASCII to its base class and uses the converter for the rest.
 */
#include "core/model/record_io.h"

#include <algorithm>

namespace k230r {

namespace {

// A field is read back padded with blanks, so blanks that end a value (kept before its NUL) come
// back only when the NUL is written too: a value of `length` bytes must leave room for it.
bool KeepsEndingBlanks(std::u16string_view value, std::size_t length, std::size_t room) {
    // With 3 bytes of room, "AB " fills the field and leaves no NUL, so its blank would pass for
    // padding; with 4 bytes the zero fill ends it.
    return length < room || value.empty() || value.back() != u' ';
}

}  // namespace

bool FileTextCodec::Encode(std::u16string_view units, std::span<std::uint8_t> out) const {
    const std::u16string_view value = TrimFixedView(units);
    bool held = value.size() <= out.size();
    std::size_t i = 0;
    for (; i < out.size() && i < units.size(); ++i) {
        const bool inLatin1 = units[i] <= 0xFF;
        out[i] = inLatin1 ? static_cast<std::uint8_t>(units[i]) : static_cast<std::uint8_t>('?');
        // Units past the value are written too, but a '?' among them does not count as a loss.
        held = held && (inLatin1 || i >= value.size());
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.end(), std::uint8_t{0});
    return held && KeepsEndingBlanks(value, value.size(), out.size());
}

std::u16string FileTextCodec::Decode(std::span<const std::uint8_t> bytes) const {
    // Each byte becomes the unit of the same number, zeros included, so a NUL in the field
    // survives the read.
    return std::u16string(bytes.begin(), bytes.end());
}

std::size_t FileTextCodec::DecodeInto(std::span<const std::uint8_t> bytes, std::span<char16_t> out) const {
    const std::size_t n = std::min(bytes.size(), out.size());
    std::copy_n(bytes.begin(), n, out.begin());
    return n;
}

namespace {

bool IsPlain(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b < 0x80; });
}

bool IsPlain(std::u16string_view units) {
    return std::all_of(units.begin(), units.end(), [](char16_t u) { return u < 0x80; });
}

}  // namespace

bool CodePageFileTextCodec::Encode(std::u16string_view units, std::span<std::uint8_t> out) const {
    if (IsPlain(units)) return FileTextCodec::Encode(units, out);
    const std::u16string_view value = TrimFixedView(units);
    const std::span<char> field(reinterpret_cast<char*>(out.data()), out.size());
    const CodePageConverter::Placed placed = converter_.PlaceText(value, field);
    // The value ends before a blank or a NUL, on a whole character, so the rest of the field goes
    // on from there as the whole field's encoding would.
    std::size_t n = placed.length;
    // After a cut nothing more is encoded, or units behind the value could land in the byte a
    // two-byte character left free.
    if (!placed.cut) n += converter_.EncodeInto(units.substr(value.size()), field.subspan(n));
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), std::uint8_t{0});
    // The room is measured in bytes, and a value can take more bytes than it has units.
    return placed.whole() && KeepsEndingBlanks(value, placed.length, out.size());
}

bool WatchingFileTextCodec::Encode(std::u16string_view units, std::span<std::uint8_t> out) const {
    const bool whole = codec_.Encode(units, out);
    if (!whole) {
        // Stops at the first 0, or at the field's end when the text fills it, so the zero fill
        // stays out of the noted text.
        const auto read = std::find(out.begin(), out.end(), std::uint8_t{0});
        const std::u16string back = codec_.Decode(std::span<const std::uint8_t>(out.begin(), read));
        lost_.push_back(TextNotKept{std::u16string(TrimFixedView(units)), std::u16string(TrimFixedView(back))});
    }
    return whole;
}

std::u16string CodePageFileTextCodec::Decode(std::span<const std::uint8_t> bytes) const {
    if (IsPlain(bytes)) return FileTextCodec::Decode(bytes);
    return converter_.Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::size_t CodePageFileTextCodec::DecodeInto(std::span<const std::uint8_t> bytes, std::span<char16_t> out) const {
    if (IsPlain(bytes)) return FileTextCodec::DecodeInto(bytes, out);
    const std::u16string units = Decode(bytes);
    // Two-byte characters give fewer units than bytes; FileFormReader pads from the returned count
    // on.
    const std::size_t n = std::min(units.size(), out.size());
    std::copy_n(units.begin(), n, out.begin());
    return n;
}

const FileTextCodec& Latin1FileTextCodec() {
    static const FileTextCodec codec;
    return codec;
}

void WriteLegacy52Text(std::vector<std::uint8_t>& out, const Legacy52TextData& value) {
    FileFormWriter writer(out);
    writer.write(value.Count);
    // The stored length is 16 bits; longer data cannot come from a file and is cut.
    const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(value.Data.size(), 0xFFFF));
    // The 16-bit type matters: write() stores sizeof(T) bytes, and the reader expects a head of 2
    // + 2 bytes.
    writer.write(length);
    out.insert(out.end(), value.Data.begin(), value.Data.begin() + length);
}

bool ReadLegacy52Text(std::span<const std::uint8_t> in, std::size_t& pos, Legacy52TextData& value) {
    // The first test keeps the unsigned subtraction from wrapping around.
    if (pos > in.size() || in.size() - pos < 4) return false;
    Integer count = 0;
    std::uint16_t length = 0;
    std::memcpy(&count, in.data() + pos, 2);
    std::memcpy(&length, in.data() + pos + 2, 2);
    // Both failure exits come before any assignment, so `value` and `pos` stay as they were.
    if (in.size() - pos - 4 < length) return false;
    value.Count = count;
    value.Data.assign(in.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                      in.begin() + static_cast<std::ptrdiff_t>(pos + 4 + length));
    // An entry at 10 with 6 data bytes moves `pos` to 20, where the next one starts.
    pos += 4 + length;
    return true;
}

}  // namespace k230r
