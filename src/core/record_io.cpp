/*
 * Converts text to and from fixed-size byte fields of files, and stores variable-length data
 * behind a 4-byte header. The plain codec maps one byte to one character, the other goes through a
 * code page; both fill the whole output span, padding it with zeros. The legacy text reader
 * advances its position only on success, so records can be read one after another.
 */
#include "core/record_io.h"

#include <algorithm>

namespace k230r {

void FileTextCodec::Encode(std::u16string_view units, std::span<std::uint8_t> out) const {
    std::size_t i = 0;
    for (; i < out.size() && i < units.size(); ++i) {
        out[i] = units[i] <= 0xFF ? static_cast<std::uint8_t>(units[i]) : static_cast<std::uint8_t>('?');
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.end(), std::uint8_t{0});
}

std::u16string FileTextCodec::Decode(std::span<const std::uint8_t> bytes) const {
    // Padding zeros are decoded too, so the result has as many units as the field has bytes.
    return std::u16string(bytes.begin(), bytes.end());
}

const FileTextCodec& Latin1FileTextCodec() {
    // Built on the first call and kept until the program exits, so the reference may be stored.
    static const FileTextCodec codec;
    return codec;
}

void CodePageFileTextCodec::Encode(std::u16string_view units, std::span<std::uint8_t> out) const {
    const std::string bytes = codePage_.Encode(units);
    // Keeps a multi-byte character from being split at the end of the field.
    const std::size_t count = codePage_.WholeCharacterPrefix(bytes, out.size());
    std::copy_n(bytes.begin(), count, out.begin());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.end(), std::uint8_t{0});
}

std::u16string CodePageFileTextCodec::Decode(std::span<const std::uint8_t> bytes) const {
    return codePage_.Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void WriteLegacy52Text(std::vector<std::uint8_t>& out, const Legacy52TextData& value) {
    FileFormWriter writer(out);
    writer.write(value.Count);
    // The stored length is 16 bits; longer data cannot come from a file and is cut.
    const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(value.Data.size(), 0xFFFF));
    writer.write(length);
    out.insert(out.end(), value.Data.begin(), value.Data.begin() + length);
}

bool ReadLegacy52Text(std::span<const std::uint8_t> in, std::size_t& pos, Legacy52TextData& value) {
    // pos is compared first because the unsigned subtraction would wrap if it lay beyond the end.
    if (pos > in.size() || in.size() - pos < 4) return false;
    Integer count = 0;
    std::uint16_t length = 0;
    // Copied bytewise because pos may be unaligned for a 16-bit read.
    std::memcpy(&count, in.data() + pos, 2);
    std::memcpy(&length, in.data() + pos + 2, 2);
    // With 10 bytes, pos 0 and a length of 7, only 6 bytes follow the header, so the read fails
    // before value or pos changes.
    if (in.size() - pos - 4 < length) return false;
    value.Count = count;
    value.Data.assign(in.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                      in.begin() + static_cast<std::ptrdiff_t>(pos + 4 + length));
    pos += 4 + length;
    return true;
}

}  // namespace k230r
