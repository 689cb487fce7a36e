// The body of a versioned data file in memory, and the routines that move single values between
// it and the records: numbers of 1 to 4 bytes (little-endian), scaled frequencies and tones, texts
// in the system's ANSI code page, zero-terminated or of fixed length.
//
// A body is built by FileBodyWriter and taken apart by FileBodyReader; each holds the state of one
// body for one call (buffer, cursor, version tag, talk-group packing). A number its bytes cannot
// hold is written as the nearest number they hold, and the writer says so (false); bytes the
// reader cannot take (a read past the end, an index outside its table) stop it with FileReadError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/text/code_page.h"
#include "core/text/file_code_page.h"
#include "core/text/fixed_text.h"
#include "core/model/record.h"
#include "core/model/records.h"

namespace k230r {

// The versions the reader takes ("V1231" to "V1299"); the writer always writes the last.
inline constexpr int kFirstFileVersion = 1231;
inline constexpr int kFileVersion = 1299;
inline constexpr const char* kFileVersionTag = "V1299";

// The largest body a file may hold (the container's bound).
inline constexpr std::size_t kMaxBodyBytes = 0x2000001;
// The largest body another model's file may hold (a contact database of 500000 entries fills
// about 45 MB).
inline constexpr std::size_t kMaxSiblingBodyBytes = std::size_t{64} << 20;

// Where a value sits in a data set: the list or settings record, the 0-based entry (-1 for a
// record of its own), the field.
struct BodyPlace {
    std::string list;
    long entry = -1;
    std::string field;
    bool operator==(const BodyPlace&) const = default;
};

// A text a file cannot keep as it is: a character its code page lacks is stored as "?" (in the
// packed contacts, as the nearest plain letters where there are any), and one longer than its
// place is cut. `text` is the value as the data set holds it, `kept` what a read of the file gives.
struct LostText {
    BodyPlace place;
    std::u16string text;
    std::u16string kept;
    bool operator==(const LostText&) const = default;
};

// "Channels 12: RX_Fre" (entries counted from 1), "Optional settings: VfoScanFreq".
std::string DescribeBodyPlace(const BodyPlace& place);

// Bytes the body reader cannot take.
struct FileReadError : std::runtime_error {
    explicit FileReadError(const char* what) : std::runtime_error(what) {}
};

// The byte a one-byte setting is stored as: 0 for a negative value, else the value mod 256.
template <class T>
constexpr Byte GetByteValue(const T& value) {
    if (value < 0) return 0;
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<Byte>(static_cast<long long>(value) % 256);
    } else {
        return static_cast<Byte>(static_cast<unsigned long long>(value) % 256);
    }
}

// 10^k as a Double for k = 0..9; 0 for any other k.
Double GetValid_Ddl(int k);

// A stored count of 10^-k units back to the value: the reader's division, shared with whoever
// must produce the same Double bit for bit.
inline Double ScaledFileValue(long long stored, int k) {
    return static_cast<Double>(stored) / GetValid_Ddl(k);
}

class FileBodyWriter {
public:
    // `reserve` bytes are set aside at once (untouched pages cost no memory).
    FileBodyWriter(const CodePageConverter& ansi, std::size_t reserve);

    std::vector<Byte> FileBuffer;
    std::string FileVersionTag = kFileVersionTag;
    int FileContactPackFlag = 0;

    // The next byte's position (the body's length so far).
    std::int32_t FileCursor() const { return static_cast<std::int32_t>(FileBuffer.size()); }

    void File_Set_Byte(Byte b) { FileBuffer.push_back(b); }
    void File_Set_Bytes(std::span<const Byte> bytes) { FileBuffer.insert(FileBuffer.end(), bytes.begin(), bytes.end()); }
    // n bytes, least significant first. n of 1 to 3 hold 0 .. 2^(8n) - 1; n = 4 holds the whole
    // signed 32-bit range (two's complement, as the reader takes it back). A value outside the
    // range is written as the nearest end of it: false then.
    bool File_Set_Long_Data(long long value, int n);
    // The value times 10^k, rounded to the nearest integer (halves to even), as File_Set_Long_Data
    // (a value that is no number is written as 0).
    bool File_Set_Ddl_Data(Double value, int k, int n);
    // n = 2: 0 .. 32767 as two bytes; any other n: the low byte (a negative value as 0).
    bool File_Set_Int_Data(long long value, int n);
    // The low n bytes of the value, two's complement: false when it has more (-1 in two bytes is
    // written FF FF and reads back as 65535).
    bool File_Set_Low_Bytes(long long value, int n);
    // Two bytes of the 16-bit value, two's complement.
    void File_Set_Word_Data(Integer value) { File_Set_Low_Bytes(value, 2); }
    // The text's value (trailing blanks removed, cut at the first NUL) in the ANSI code page,
    // never cut inside a double-byte character. n > 0: exactly n bytes, padded with 0 bytes.
    // Otherwise at most m bytes (m below 1 counts as 1), followed by one 0 byte when shorter.
    // False when the bytes do not keep the value whole (a character the code page lacks, a cut).
    bool File_Set_Byte_Data_Str(std::u16string_view text, int n, int m);
    // What a read gives back of the text written from `at` on: its bytes to the first 0 (or the
    // body's end), decoded, trailing blanks removed.
    std::u16string WrittenText(std::size_t at) const;

    // Overwrites n bytes at `at` with the value (a length known only after what follows it).
    void PatchLong(std::size_t at, long long value, int n);

    // Where given, counts every text written (FileTextCensus).
    FileTextCensus* census = nullptr;

private:
    const CodePageConverter& ansi_;
};

class FileBodyReader {
public:
    FileBodyReader(std::span<const Byte> body, std::string_view versionTag, const CodePageConverter& ansi);

    std::span<const Byte> FileBuffer;
    std::int32_t FileCursor = 0;
    std::string FileVersionTag;
    int FileContactPackFlag = 0;

    Byte File_Get_Byte();
    // n bytes, least significant first: n of 1 to 3 give 0 .. 2^(8n) - 1, n = 4 the signed value.
    Long File_Get_Long_Data(int n);
    Double File_Get_Ddl_Data(int k, int n) { return ScaledFileValue(File_Get_Long_Data(n), k); }
    // n = 2: two bytes of 0 .. 32767 (a high byte of 0x80 or more fails); else one byte.
    Integer File_Get_Int_Data(int n);
    // Two bytes as a signed 16-bit value.
    Integer File_Get_Word_Data();
    // n > 0: n bytes, the text ends at the first 0 among them. Otherwise bytes up to and including
    // the first 0, at most m (m below 1 counts as 1). The result ends with one NUL.
    std::u16string File_Get_Byte_Data_Str(int n, int m);

    // A 7-bit packed text at byte i, bit b of the body, and moves (i, b) past its terminator: the
    // characters and one NUL. Fails when the text runs past the end of the body.
    std::u16string File_Get_7Bit_Str(std::size_t& i, int& b) const;
    // One packed contact record at byte i, and moves i past it (see contact_pack.h).
    ContactData File_Get_Contact_Data(std::size_t& i) const;

    std::size_t remaining() const { return FileBuffer.size() - static_cast<std::size_t>(FileCursor); }
    const CodePageConverter& ansi() const { return ansi_; }
    // Moves past n bytes; fails when they are not there.
    void Skip(std::size_t n);

    // Where given, gets the bytes of every text read that holds a byte beyond ASCII, in the
    // body's order (views into the body).
    std::vector<std::string_view>* textsBeyondAscii = nullptr;

private:
    const Byte* take(std::size_t n);
    const CodePageConverter& ansi_;
};

}  // namespace k230r
