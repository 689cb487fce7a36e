/*
 * Turns the APRS display and weather tables into one fixed-size byte image and back. One visitor
 * per row kind lists each field with its offset; handing it a RowEncoder writes the row, handing
 * it a RowDecoder reads it, so both directions share one layout. Save encodes the whole image in
 * memory before any file is written, and Load passes the bytes it read to Decode, which checks
 * size and counts before it fills a row.
 */
#include "aprs/aprs_dat_file.h"

#include <cstring>
#include <type_traits>

#include "core/platform/atomic_file.h"

namespace k230r {

namespace {

// Where every field of a display row lives in the file; the encoder, the decoder and the size
// check all walk this one description.
template <class V, class Row>
void VisitAprsShowRow(V& v, Row& r) {
    // A field's width comes from its type, so each offset must equal the previous offset plus the
    // previous width: Distance takes four bytes from 15, which puts PercentText at 19. Moving one
    // makes files already saved read wrongly.
    v.number(0, r.Valid);
    v.text(2, r.SourceAdd);
    v.number(10, r.SourceId);
    v.number(11, r.LeadByte);
    v.number(12, r.SymbolCode);
    v.number(13, r.Direction);
    v.number(15, r.Distance);
    v.text(19, r.PercentText);
    v.number(21, r.SymbolTable);
    v.text(22, r.Temperature);
    v.text(25, r.RecvTime);
    // Nine bytes per path, at 45, 54, 63 and 72, ending where InfoText begins at 81.
    for (std::size_t k = 0; k < 4; ++k) v.text(45 + 9 * k, r.Path[k]);
    v.text(81, r.InfoText);
    v.text(284, r.Course);
    v.text(289, r.Speed);
    v.text(294, r.Altitude);
    v.text(300, r.Latitude);
    v.text(320, r.Longitude);
    v.text(340, r.Reserve);
    v.number(385, r.RecordType);
}

// Row is deduced as const when encoding and as mutable when decoding, which lets one body serve
// both.
template <class V, class Row>
void VisitAprsWeatherRow(V& v, Row& r) {
    v.number(0, r.Valid);
    v.text(2, r.SourceAdd);
    v.number(10, r.SourceId);
    v.text(11, r.RecvTime);
    v.text(31, r.WxTime);
    v.text(39, r.WindDirection);
    v.text(42, r.WindSpeed);
    v.text(45, r.WindGust);
    v.text(48, r.Temperature);
    v.text(51, r.RainHour);
    v.text(54, r.Rain24Hour);
    v.text(57, r.RainMidnight);
    v.text(60, r.Humidity);
    v.text(62, r.Pressure);
}

struct RowEncoder {
    const CodePageConverter& ansi;
    char* out;

    template <class T>
    void number(std::size_t at, const T& value) {
        using U = std::make_unsigned_t<T>;
        // Shifting the unsigned form keeps negative values well defined: a 16-bit -2 becomes
        // 0xFFFE and is written as FE FF.
        const U u = static_cast<U>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) out[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    // The text as held (value, NUL, blanks), cut after the last whole character that fits; bytes
    // past it stay 0x00.
    template <std::size_t N>
    void text(std::size_t at, const FixedText<N>& field) {
        // Plain ASCII (nearly every field) needs no converter.
        bool ascii = true;
        for (std::size_t i = 0; i < N; ++i) {
            if (field.units[i] >= 0x80) ascii = false;
            out[at + i] = static_cast<char>(field.units[i]);
        }
        if (ascii) return;
        // The loop above has already written the low bytes of wide characters, so the field is
        // cleared before the converter fills it.
        std::memset(out + at, 0, N);
        ansi.EncodeInto(field.view(), std::span<char>(out + at, N));
    }
};

struct RowDecoder {
    const CodePageConverter& ansi;
    const char* in;

    template <class T>
    void number(std::size_t at, T& value) {
        using U = std::make_unsigned_t<T>;
        U u = 0;
        // Going through unsigned char stops bytes of 0x80 and above from being sign-extended over
        // the higher bytes.
        for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<unsigned char>(in[at + i])) << (8 * i);
        value = static_cast<T>(u);
    }
    template <std::size_t N>
    void text(std::size_t at, FixedText<N>& field) {
        bool ascii = true;
        for (std::size_t i = 0; i < N; ++i) {
            const auto b = static_cast<unsigned char>(in[at + i]);
            if (b >= 0x80) ascii = false;
            field.units[i] = b;
        }
        if (ascii) return;
        char16_t units[N];
        const std::size_t n = ansi.DecodeInto(std::string_view(in + at, N), units);
        std::size_t i = 0;
        for (; i < n && i < N; ++i) field.units[i] = units[i];
        // A multi-byte character yields a single unit, so n can be below N; without this loop the
        // raw bytes stored by the first pass would remain behind the text.
        for (; i < N; ++i) field.units[i] = u'\0';
    }
};

// Weather rows follow the two counts and all display rows: 8 + 256 * 387 = 99080.
constexpr std::size_t kWeatherStart = 8 + 256 * kAprsShowRecordSize;

void PutCount(char* out, Long value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

Long GetCount(const char* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return static_cast<Long>(u);
}

}  // namespace

std::string AprsDatFile::Encode(const AprsShowTables& tables) const {
    // Starting from zeros means that a row the table does not have is stored as zero bytes.
    std::string bytes(kAprsDatFileSize, '\0');
    PutCount(bytes.data(), tables.AprsShowCount);
    PutCount(bytes.data() + 4, tables.AprsWeatherShowCount);
    for (std::size_t i = 0; i < 256; ++i) {
        RowEncoder e{ansi_, bytes.data() + 8 + i * kAprsShowRecordSize};
        if (i < tables.AprsShowList.size()) VisitAprsShowRow(e, tables.AprsShowList[i]);
        RowEncoder w{ansi_, bytes.data() + kWeatherStart + i * kAprsWeatherRecordSize};
        if (i < tables.AprsWeatherShowList.size()) VisitAprsWeatherRow(w, tables.AprsWeatherShowList[i]);
    }
    return bytes;
}

std::optional<AprsShowTables> AprsDatFile::Decode(std::string_view bytes) const {
    // Every read below uses fixed offsets without a bounds check of its own, so the exact size has
    // to be established first.
    if (bytes.size() != kAprsDatFileSize) return std::nullopt;
    AprsShowTables t;
    t.AprsShowCount = GetCount(bytes.data());
    t.AprsWeatherShowCount = GetCount(bytes.data() + 4);
    if (t.AprsShowCount < 0 || t.AprsShowCount > kAprsShowRows || t.AprsWeatherShowCount < 0 ||
        t.AprsWeatherShowCount > kAprsShowRows) {
        return std::nullopt;
    }
    // Rows beyond the counts are read as well, so whatever they held survives a save and load.
    // DroppedReports has no place in the file and keeps its default.
    for (std::size_t i = 0; i < 256; ++i) {
        RowDecoder d{ansi_, bytes.data() + 8 + i * kAprsShowRecordSize};
        VisitAprsShowRow(d, t.AprsShowList[i]);
        RowDecoder w{ansi_, bytes.data() + kWeatherStart + i * kAprsWeatherRecordSize};
        VisitAprsWeatherRow(w, t.AprsWeatherShowList[i]);
    }
    return t;
}

bool AprsDatFile::Save(const std::filesystem::path& path, const AprsShowTables& tables, std::string* error) const {
    return WriteFileAtomically(path, Encode(tables), error);
}

std::optional<AprsShowTables> AprsDatFile::Load(const std::filesystem::path& path) const {
    std::error_code ec;
    // Checking the size first avoids reading a large unrelated file into memory. Decode checks
    // again, since the file can change between the two steps.
    if (std::filesystem::file_size(path, ec) != kAprsDatFileSize || ec) return std::nullopt;
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return Decode(*bytes);
}

}  // namespace k230r
