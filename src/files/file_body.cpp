/*
 * Turns numbers and texts into the bytes of a data file's body and back. The writer appends to
 * FileBuffer, low byte first; a number it has to clamp still takes its full width, so later fields
 * keep their place, and false tells the caller. The fields carry no width or type, so the reader
 * must ask for the same widths in the same order. Its sequential reads go through take, which
 * moves FileCursor or throws FileReadError, while packed texts and contacts are read at a position
 * the caller keeps.
 */
#include "files/file_body.h"

#include "files/contact_pack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace k230r {

// Entries count from 0 and are told from 1: list "Zones", entry 4, field "Name" gives "Zones 5:
// Name". A negative entry leaves the number out.
std::string DescribeBodyPlace(const BodyPlace& place) {
    std::string text = place.list;
    if (place.entry >= 0) text += " " + std::to_string(place.entry + 1);
    if (!place.field.empty()) text += ": " + place.field;
    return text;
}

// Outside 0 to 9 the factor is 0, so File_Set_Ddl_Data then writes 0 for a finite value.
Double GetValid_Ddl(int k) {
    static constexpr Double kPowers[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    return k >= 0 && k <= 9 ? kPowers[k] : 0.0;
}

// ---------------------------------------------------------------------------------------------

namespace {

// The low n bytes of the value, least significant first, two's complement.
void PutLowBytes(Byte* at, long long value, int n) {
    const auto u = static_cast<std::uint64_t>(value);
    for (int i = 0; i < n; ++i) at[i] = static_cast<Byte>((u >> (8 * i)) & 0xFF);
}

}  // namespace

FileBodyWriter::FileBodyWriter(const CodePageConverter& ansi, std::size_t reserve) : ansi_(ansi) {
    FileBuffer.reserve(reserve);
}

// Only four bytes hold negative numbers; shorter fields run from 0. With n = 2, 70000 is written
// as 65535 and -1 as 0, both returning false.
bool FileBodyWriter::File_Set_Long_Data(long long value, int n) {
    n = std::clamp(n, 1, 4);
    const long long low = n == 4 ? std::numeric_limits<Long>::min() : 0;
    const long long high = n == 4 ? std::numeric_limits<Long>::max() : (1LL << (8 * n)) - 1;
    const long long held = std::clamp(value, low, high);
    File_Set_Low_Bytes(held, n);
    return held == value;
}

bool FileBodyWriter::File_Set_Ddl_Data(Double value, int k, int n) {
    // Rounding comes before the cast, which would cut off the fraction: 1.26 with k = 1 is 12.6
    // and is written as 13.
    const Double scaled = std::nearbyint(value * GetValid_Ddl(k));
    if (std::isnan(scaled)) {
        File_Set_Long_Data(0, n);
        return false;
    }
    // Beyond the 32-bit range every number is held as that range's end.
    constexpr Double kFar = 1e12;
    // Casting a double beyond long long is undefined, so it is clamped first; 1e12 is still
    // outside 32 bits, so File_Set_Long_Data clamps again and returns false.
    return File_Set_Long_Data(static_cast<long long>(std::clamp(scaled, -kFar, kFar)), n);
}

bool FileBodyWriter::File_Set_Int_Data(long long value, int n) {
    if (n == 2) {
        // The top is 32767 because File_Get_Int_Data throws on a two-byte number of 0x8000 or
        // more.
        const long long held = std::clamp<long long>(value, 0, 32767);
        File_Set_Long_Data(held, 2);
        return held == value;
    }
    FileBuffer.push_back(static_cast<Byte>(value < 0 ? 0 : value % 256));
    return value >= 0;
}

// Writes the low bytes unclamped; the result says whether the value fits n unsigned bytes.
// File_Set_Long_Data ignores it, since a valid negative four-byte number gives false here. n must
// stay below 8 for the shift.
bool FileBodyWriter::File_Set_Low_Bytes(long long value, int n) {
    const std::size_t at = FileBuffer.size();
    FileBuffer.resize(at + static_cast<std::size_t>(n));
    PutLowBytes(FileBuffer.data() + at, value, n);
    const long long high = (1LL << (8 * n)) - 1;
    return value >= 0 && value <= high;
}

bool FileBodyWriter::File_Set_Byte_Data_Str(std::u16string_view text, int n, int m) {
    const std::u16string_view value = TrimFixedView(text);
    const std::size_t room = n > 0 ? static_cast<std::size_t>(n) : static_cast<std::size_t>(std::max(m, 1));
    const std::size_t at = FileBuffer.size();
    FileBuffer.resize(at + room);
    const CodePageConverter::Placed placed =
        ansi_.PlaceText(value, std::span(reinterpret_cast<char*>(FileBuffer.data() + at), room));
    if (census != nullptr) census->Add(value);
    if (n > 0) {
        std::fill(FileBuffer.begin() + static_cast<std::ptrdiff_t>(at + placed.length), FileBuffer.end(), Byte{0});
    } else {
        // Without a fixed size, the 0 is added only when the text is shorter than its maximum:
        // with m = 4, "ABC" takes four bytes and "ABCD" also four, with no 0.
        // File_Get_Byte_Data_Str relies on this.
        FileBuffer.resize(at + placed.length);
        if (placed.length < room) FileBuffer.push_back(0);
    }
    return placed.whole();
}

// A text that filled its room has no 0 after it, so call this before anything more is appended, or
// the following bytes are read as part of it.
std::u16string FileBodyWriter::WrittenText(std::size_t at) const {
    const auto* bytes = reinterpret_cast<const char*>(FileBuffer.data());
    std::size_t end = at;
    while (end < FileBuffer.size() && bytes[end] != 0) ++end;
    return std::u16string(TrimFixedView(ansi_.Decode(std::string_view(bytes + at, end - at))));
}

// Overwrites bytes already in the buffer and never grows it, so all n must have been appended
// before.
void FileBodyWriter::PatchLong(std::size_t at, long long value, int n) {
    PutLowBytes(FileBuffer.data() + at, value, n);
}

// ---------------------------------------------------------------------------------------------

FileBodyReader::FileBodyReader(std::span<const Byte> body, std::string_view versionTag, const CodePageConverter& ansi)
    : FileBuffer(body), FileVersionTag(versionTag), ansi_(ansi) {}

const Byte* FileBodyReader::take(std::size_t n) {
    if (n > remaining()) throw FileReadError("read past the end of the body");
    const Byte* at = FileBuffer.data() + FileCursor;
    FileCursor += static_cast<std::int32_t>(n);
    return at;
}

void FileBodyReader::Skip(std::size_t n) {
    take(n);
}

Byte FileBodyReader::File_Get_Byte() {
    return *take(1);
}

// n is at most 4. Shorter fields are never negative: FF FF gives 65535, while four bytes of FF
// give -1.
Long FileBodyReader::File_Get_Long_Data(int n) {
    const Byte* at = take(static_cast<std::size_t>(n));
    std::uint32_t u = 0;
    for (int i = 0; i < n; ++i) u |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<Long>(u);
}

Integer FileBodyReader::File_Get_Int_Data(int n) {
    if (n != 2) return *take(1);
    const Byte* at = take(2);
    if (at[1] >= 0x80) throw FileReadError("a two-byte number of 0x8000 or more");
    return static_cast<Integer>(at[0] | (at[1] << 8));
}

// Takes the high bit that File_Get_Int_Data refuses.
Integer FileBodyReader::File_Get_Word_Data() {
    const Byte* at = take(2);
    return static_cast<Integer>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

std::u16string FileBodyReader::File_Get_Byte_Data_Str(int n, int m) {
    const bool fixed = n > 0;
    const std::size_t max = fixed ? static_cast<std::size_t>(n) : (m > 0 ? static_cast<std::size_t>(m) : 1);
    const Byte* at = FileBuffer.data() + FileCursor;
    const std::size_t available = std::min(max, remaining());
    std::size_t length = 0;
    while (length < available && at[length] != 0) ++length;
    // A fixed field takes all of its bytes; a zero-terminated one its text and the 0 (none when
    // the text fills the maximum).
    const std::size_t advance = fixed || length == max ? max : length + 1;
    // The scan stayed within the remaining bytes; this is where a text cut off by the end of the
    // body throws, as its missing 0 or padding is counted in advance.
    take(advance);
    const std::string_view bytes(reinterpret_cast<const char*>(at), length);
    // The views point into the body, so they hold only as long as its bytes do.
    if (textsBeyondAscii != nullptr && PastAscii(bytes, 0) < length) textsBeyondAscii->push_back(bytes);
    std::u16string text = ansi_.Decode(bytes);
    text.push_back(u'\0');
    return text;
}

// Moves the caller's i and b and leaves FileCursor alone.
std::u16string FileBodyReader::File_Get_7Bit_Str(std::size_t& i, int& b) const {
    std::u16string text;
    if (!Get_7Bit_Str(FileBuffer, i, b, text)) throw FileReadError("a packed text runs past the end of the body");
    return text;
}

ContactData FileBodyReader::File_Get_Contact_Data(std::size_t& i) const {
    ContactData contact;
    if (!GetContacts_Compression(FileBuffer, i, contact)) {
        throw FileReadError("a packed contact runs past the end of the body");
    }
    return contact;
}

}  // namespace k230r
