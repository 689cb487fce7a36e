#include "core/text/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "core/text/ascii_case.h"
#include "core/text/fixed_text.h"

namespace k230r {

namespace {

const char* IconvName(int codePage) {
    switch (codePage) {
        case kCodePageWestern: return "CP1252";
        case kCodePageCyrillic: return "CP1251";
        case kCodePageSimplifiedChinese: return "CP936";
        case kCodePageTraditionalChinese: return "CP950";
        default: return "ISO-8859-1";
    }
}

const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);
constexpr char16_t kReplacement = u'\uFFFD';
// Marks a two-byte sequence that does not decode; no code page decodes to this noncharacter.
constexpr char16_t kNoCharacter = u'\uFFFF';

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

enum ByteKind : std::uint8_t { kInvalidByte, kSingleByte, kLeadByte };

// One conversion by iconv from a fresh state. Ok: every input byte was taken.
struct IconvResult {
    enum { Ok, Incomplete, Invalid } status;
    std::size_t outBytes;
};

// Whether the bytes EncodeCharacter gave for a character of this table code stand for one the code
// page lacks: only a character without a code comes out as a lone "?".
bool IsLackedCharacter(std::uint32_t code, const char* bytes, std::size_t length) {
    return code >> 16 == 0 && length == 1 && bytes[0] == '?';
}

IconvResult ConvertOnce(iconv_t cd, const void* in, std::size_t inBytes, void* out, std::size_t outCapacity) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = static_cast<char*>(const_cast<void*>(in));
    char* outPtr = static_cast<char*>(out);
    std::size_t inLeft = inBytes;
    std::size_t outLeft = outCapacity;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (result == static_cast<std::size_t>(-1)) {
        return {errno == EINVAL ? IconvResult::Incomplete : IconvResult::Invalid, outCapacity - outLeft};
    }
    return {inLeft == 0 ? IconvResult::Ok : IconvResult::Invalid, outCapacity - outLeft};
}

}  // namespace

// Everything a converter needs of one code page, built once and then only read.
struct CodePageTables {
    bool available = true;
    bool doubleByte = false;
    // iconv code pages take a surrogate pair as one character (and ask iconv for it); Latin-1
    // turns each half into "?".
    bool pairsAsOneCharacter = false;
    // Bytes below 0x80 decode to the same characters, as in every code page in use here; runs of
    // them then convert without a look-up.
    bool asciiSame = false;
    const char* iconvName = nullptr;
    std::array<std::uint8_t, 256> kind{};
    std::array<char16_t, 256> single{};
    std::array<std::uint16_t, 256> leadRow{};  // row in `pairs` of a lead byte
    std::vector<char16_t> pairs;               // 256 trail bytes per lead byte
    // Of a code page of single bytes, the bytes that do not decode (1252 has five, 1251 one).
    std::vector<unsigned char> undecodable;

    // The encoding side, built at the first encode: a program that only reads texts (the
    // language file at start-up) never asks iconv about the 65,536 code units.
    struct Encoding {
        // Units below 0x80 encode to the same bytes.
        bool asciiSame = false;
        // Per UTF-16 code unit: bits 16..17 the byte count (0: the code page lacks it), bits 8..15
        // the first byte, bits 0..7 the second.
        std::vector<std::uint32_t> encoded;
    };
    const Encoding& encoding() const;
    mutable std::once_flag encodingBuilt;
    mutable Encoding encodingTables;
};

namespace {

std::unique_ptr<CodePageTables> BuildLatin1(bool available) {
    auto t = std::make_unique<CodePageTables>();
    t->available = available;
    t->kind.fill(kSingleByte);
    for (int b = 0; b < 256; ++b) t->single[static_cast<std::size_t>(b)] = static_cast<char16_t>(b);
    return t;
}

// Asks iconv about every byte and every two-byte sequence that starts with a lead byte. A
// sequence that iconv turns into anything but one code unit (no code page in use here has one)
// counts as one that does not decode. The system must convert both ways for the code page to be
// used.
std::unique_ptr<CodePageTables> BuildFromIconv(const char* name) {
    const iconv_t toUtf16 = iconv_open("UTF-16LE", name);
    const iconv_t fromUtf16 = iconv_open(name, "UTF-16LE");
    if (toUtf16 == kNoIconv || fromUtf16 == kNoIconv) {
        if (toUtf16 != kNoIconv) iconv_close(toUtf16);
        if (fromUtf16 != kNoIconv) iconv_close(fromUtf16);
        // The system lacks the conversion: keep one byte per character rather than lose texts.
        return BuildLatin1(false);
    }
    auto t = std::make_unique<CodePageTables>();
    t->iconvName = name;
    t->pairsAsOneCharacter = true;

    char16_t units[4];
    auto oneUnit = [&units](const IconvResult& r) {
        return r.status == IconvResult::Ok && r.outBytes == sizeof(char16_t) && units[0] != kNoCharacter;
    };
    std::vector<int> leads;
    for (int b = 0; b < 256; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        const IconvResult r = ConvertOnce(toUtf16, &byte, 1, units, sizeof units);
        const auto at = static_cast<std::size_t>(b);
        if (oneUnit(r)) {
            t->kind[at] = kSingleByte;
            t->single[at] = units[0];
        } else if (r.status == IconvResult::Incomplete) {
            t->kind[at] = kLeadByte;
            t->leadRow[at] = static_cast<std::uint16_t>(leads.size());
            leads.push_back(b);
        }
    }
    t->doubleByte = !leads.empty();
    t->pairs.assign(leads.size() * 256, kNoCharacter);
    for (std::size_t row = 0; row < leads.size(); ++row) {
        for (int trail = 0; trail < 256; ++trail) {
            const unsigned char pair[2] = {static_cast<unsigned char>(leads[row]), static_cast<unsigned char>(trail)};
            if (oneUnit(ConvertOnce(toUtf16, pair, 2, units, sizeof units))) {
                t->pairs[row * 256 + static_cast<std::size_t>(trail)] = units[0];
            }
        }
    }

    iconv_close(toUtf16);
    iconv_close(fromUtf16);
    return t;
}

// Notes what the decoding loop may take for granted.
std::unique_ptr<CodePageTables> Finish(std::unique_ptr<CodePageTables> t) {
    t->asciiSame = true;
    for (std::uint32_t u = 0; u < 0x80; ++u) {
        if (t->kind[u] != kSingleByte || t->single[u] != u) t->asciiSame = false;
    }
    for (int b = 0; b < 256 && !t->doubleByte; ++b) {
        if (t->kind[static_cast<std::size_t>(b)] != kSingleByte) t->undecodable.push_back(static_cast<unsigned char>(b));
    }
    return t;
}

// The tables are the same for every converter of a code page and never change once built, so the
// process keeps one set per code page rather than every converter building its own.
const CodePageTables* TablesFor(int codePage) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePageTables>> built;
    const std::lock_guard lock(mutex);
    auto& tables = built[codePage];
    if (!tables) tables = Finish(codePage == kCodePageLatin1 ? BuildLatin1(true) : BuildFromIconv(IconvName(codePage)));
    return tables.get();
}

}  // namespace

// Latin-1 encodes its 256 units; an iconv code page is asked about every code unit outside the
// surrogate range.
const CodePageTables::Encoding& CodePageTables::encoding() const {
    std::call_once(encodingBuilt, [this] {
        Encoding& e = encodingTables;
        e.encoded.assign(0x10000, 0);
        if (iconvName == nullptr) {
            for (std::uint32_t u = 0; u < 0x100; ++u) e.encoded[u] = (1u << 16) | (u << 8);
        } else if (const iconv_t fromUtf16 = iconv_open(iconvName, "UTF-16LE"); fromUtf16 != kNoIconv) {
            for (std::uint32_t u = 0; u < 0x10000; ++u) {
                if (u >= 0xD800 && u <= 0xDFFF) continue;
                const char16_t unit = static_cast<char16_t>(u);
                unsigned char bytes[8];
                const IconvResult r = ConvertOnce(fromUtf16, &unit, sizeof unit, bytes, sizeof bytes);
                if (r.status != IconvResult::Ok) continue;
                if (r.outBytes == 1) e.encoded[u] = (1u << 16) | (std::uint32_t{bytes[0]} << 8);
                if (r.outBytes == 2) e.encoded[u] = (2u << 16) | (std::uint32_t{bytes[0]} << 8) | bytes[1];
            }
            iconv_close(fromUtf16);
        }
        e.asciiSame = true;
        for (std::uint32_t u = 0; u < 0x80; ++u) {
            if (e.encoded[u] != ((1u << 16) | (u << 8))) e.asciiSame = false;
        }
    });
    return encodingTables;
}

struct CodePageConverter::Iconv {
    iconv_t fromUtf16 = kNoIconv;
    ~Iconv() {
        if (fromUtf16 != kNoIconv) iconv_close(fromUtf16);
    }
};

CodePageConverter::CodePageConverter(int codePage) : codePage_(codePage) {}

const CodePageTables& CodePageConverter::Tables() const {
    const CodePageTables* tables = tables_.load(std::memory_order_acquire);
    if (tables == nullptr) {
        tables = TablesFor(codePage_);
        tables_.store(tables, std::memory_order_release);
    }
    return *tables;
}

int CodePageConverter::codePage() const { return Tables().available ? codePage_ : kCodePageLatin1; }

CodePageConverter::~CodePageConverter() = default;

bool CodePageConverter::available() const { return Tables().available; }

bool CodePageConverter::isDoubleByte() const { return Tables().doubleByte; }

std::size_t CodePageConverter::DecodeInto(std::string_view bytes, char16_t* out) const {
    const CodePageTables& t = Tables();
    const std::size_t n = bytes.size();
    std::size_t written = 0;
    std::size_t i = 0;
    const auto* const in = reinterpret_cast<const unsigned char*>(bytes.data());
    if (t.asciiSame) {
        for (; i < n && in[i] < 0x80; ++i) out[i] = static_cast<char16_t>(in[i]);
        written = i;
    }
    while (i < n) {
        const unsigned char b = in[i];
        if (t.kind[b] == kSingleByte) {
            out[written++] = t.single[b];
            ++i;
            continue;
        }
        switch (t.kind[b]) {
            case kLeadByte: {
                if (i + 1 < n) {
                    const unsigned char trail = in[i + 1];
                    const char16_t c = t.pairs[std::size_t{t.leadRow[b]} * 256 + trail];
                    if (c != kNoCharacter) {
                        out[written++] = c;
                        i += 2;
                        break;
                    }
                }
                // An invalid or cut-off pair: one replacement character for its first byte.
                out[written++] = kReplacement;
                ++i;
                break;
            }
            default:
                out[written++] = kReplacement;
                ++i;
                break;
        }
    }
    return written;
}

bool CodePageConverter::Decodes(std::string_view bytes) const {
    const CodePageTables& t = Tables();
    const std::size_t n = bytes.size();
    const auto* const in = reinterpret_cast<const unsigned char*>(bytes.data());
    // A code page of single bytes: a search for each byte it lacks is quicker than a look-up a byte.
    if (!t.doubleByte && t.undecodable.size() <= 8) {
        return std::none_of(t.undecodable.begin(), t.undecodable.end(),
                            [&](unsigned char b) { return n > 0 && std::memchr(in, b, n) != nullptr; });
    }
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = in[i];
        if (t.kind[b] == kSingleByte) {
            ++i;
        } else if (t.kind[b] == kLeadByte && i + 1 < n && t.pairs[std::size_t{t.leadRow[b]} * 256 + in[i + 1]] != kNoCharacter) {
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::u16string CodePageConverter::Decode(std::string_view bytes) const {
    std::u16string out(bytes.size(), u'\0');
    out.resize(DecodeInto(bytes, out.data()));
    return out;
}

std::size_t CodePageConverter::EncodeCharacter(std::u16string_view text, std::size_t at, char* bytes,
                                               std::size_t& units) const {
    const CodePageTables& t = Tables();
    const char16_t unit = text[at];
    units = 1;
    const std::uint32_t code = t.encoding().encoded[unit];
    const std::uint32_t length = code >> 16;
    if (length > 0) {
        bytes[0] = static_cast<char>((code >> 8) & 0xFF);
        bytes[1] = static_cast<char>(code & 0xFF);
        return length;
    }
    if (t.pairsAsOneCharacter && IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
        // A character beyond 16 bits: rare enough to ask iconv each time.
        units = 2;
        if (!iconv_) {
            iconv_ = std::make_unique<Iconv>();
            iconv_->fromUtf16 = iconv_open(t.iconvName, "UTF-16LE");
        }
        char out[8];
        if (iconv_->fromUtf16 != kNoIconv) {
            const IconvResult r = ConvertOnce(iconv_->fromUtf16, text.data() + at, 2 * sizeof(char16_t), out, sizeof out);
            if (r.status == IconvResult::Ok && r.outBytes <= 4) {
                std::memcpy(bytes, out, r.outBytes);
                return r.outBytes;
            }
        }
    }
    // A character the code page lacks, or half of a surrogate pair.
    bytes[0] = '?';
    return 1;
}

std::string CodePageConverter::Encode(std::u16string_view text) const {
    std::string out;
    out.reserve(text.size() * 2);
    char bytes[4];
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size(); at += units) {
        out.append(bytes, EncodeCharacter(text, at, bytes, units));
    }
    return out;
}

std::size_t CodePageConverter::Lacked(std::u16string_view text) const {
    const CodePageTables::Encoding& e = Tables().encoding();
    std::size_t lacked = 0;
    char bytes[4];
    std::size_t units = 1;
    for (std::size_t at = 0; at < text.size(); at += units) {
        const std::uint32_t code = e.encoded[text[at]];
        units = 1;
        if (code >> 16 != 0) continue;
        const std::size_t length = EncodeCharacter(text, at, bytes, units);
        lacked += IsLackedCharacter(code, bytes, length) ? 1 : 0;
    }
    return lacked;
}

std::size_t CodePageConverter::AppendEncoded(std::u16string_view text, std::string& out) const {
    const CodePageTables::Encoding& e = Tables().encoding();
    std::size_t lacked = 0;
    char bytes[4];
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size(); at += units) {
        const std::uint32_t code = e.encoded[text[at]];
        if (code >> 16 == 1) {
            // Most characters are one byte: no detour through EncodeCharacter.
            out.push_back(static_cast<char>((code >> 8) & 0xFF));
            units = 1;
            continue;
        }
        const std::size_t length = EncodeCharacter(text, at, bytes, units);
        lacked += IsLackedCharacter(code, bytes, length) ? 1 : 0;
        out.append(bytes, length);
    }
    return lacked;
}

std::size_t CodePageConverter::EncodedLength(std::u16string_view text) const {
    std::size_t length = 0;
    char bytes[4];
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size(); at += units) length += EncodeCharacter(text, at, bytes, units);
    return length;
}

std::u16string CodePageConverter::Held(std::u16string_view text) const {
    if (IsAsciiText(text) && Tables().asciiSame) {
        return std::u16string(text);
    }
    return Decode(Encode(text));
}

std::optional<std::uint16_t> CodePageConverter::CodeOf(char16_t unit) const {
    const std::uint32_t code = Tables().encoding().encoded[unit];
    switch (code >> 16) {
        case 1: return static_cast<std::uint16_t>((code >> 8) & 0xFF);
        case 2: return static_cast<std::uint16_t>(code & 0xFFFF);
        default: return std::nullopt;
    }
}

std::size_t CodePageConverter::EncodeInto(std::u16string_view text, std::span<char> out) const {
    return PlaceText(text, out).length;
}

CodePageConverter::Placed CodePageConverter::PlaceText(std::u16string_view text, std::span<char> out) const {
    const CodePageTables& t = Tables();
    const CodePageTables::Encoding& e = t.encoding();
    const std::size_t max = out.size();
    char* const o = out.data();
    std::size_t written = 0;
    std::size_t at = 0;
    const char16_t* const units = text.data();
    if (e.asciiSame) {
        const std::size_t n = std::min(text.size(), max);
        for (; at < n && units[at] < 0x80; ++at) o[at] = static_cast<char>(units[at]);
        written = at;
    }
    Placed placed;
    // The encoding runs past the end: fill the room with it and cut where the whole encoding
    // would be cut.
    auto overflow = [&](const char* bytes) {
        std::memcpy(o + written, bytes, max - written);
        placed.length = t.doubleByte ? WholeCharacterWalk(o, max) : max;
        placed.cut = true;
        return placed;
    };
    while (at < text.size()) {
        // Most characters take one look-up; only those the tables lack take the long way.
        const std::uint32_t code = e.encoded[units[at]];
        char bytes[4] = {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
        std::size_t length = code >> 16;
        std::size_t units = 1;
        if (length == 0) {
            length = EncodeCharacter(text, at, bytes, units);
            placed.ownCodes = false;
        }
        if (written + length > max) return overflow(bytes);
        placed.lacked += IsLackedCharacter(code, bytes, length) ? 1 : 0;
        for (std::size_t i = 0; i < length; ++i) o[written + i] = bytes[i];
        written += length;
        at += units;
    }
    placed.length = written;
    return placed;
}

std::size_t CodePageConverter::WholeCharacterWalk(const char* bytes, std::size_t max) const {
    const CodePageTables& t = Tables();
    std::size_t i = 0;
    while (i < max) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const std::size_t width = t.kind[b] == kLeadByte ? 2 : 1;
        if (i + width > max) break;
        i += width;
    }
    return i;
}

bool CodePageConverter::EndsCut(std::string_view bytes) const {
    return Tables().doubleByte && WholeCharacterWalk(bytes.data(), bytes.size()) < bytes.size();
}

std::size_t CodePageConverter::WholeCharacterPrefix(std::string_view bytes, std::size_t max) const {
    if (bytes.size() <= max) return bytes.size();
    if (!Tables().doubleByte) return max;
    return WholeCharacterWalk(bytes.data(), max);
}

std::string CodePageToUtf8(const CodePageConverter& converter, std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(bytes);
    }
    return Utf16ToUtf8(converter.Decode(bytes));
}

namespace {

// Whether the bytes are UTF-8 and hold a character of more than one byte.
bool IsUtf8WithWideCharacters(std::string_view bytes) {
    bool wide = false;
    for (std::size_t at = PastAscii(bytes, 0); at < bytes.size(); at = PastAscii(bytes, at)) {
        const Utf8Sequence s = Utf8SequenceAt(bytes, at);
        if (!s.valid) return false;
        wide = true;
        at += s.length;
    }
    return wide;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
    for (std::size_t at = PastAscii(bytes, 0); at < bytes.size(); at = PastAscii(bytes, at)) {
        const Utf8Sequence s = Utf8SequenceAt(bytes, at);
        if (!s.valid) return false;
        at += s.length;
    }
    return true;
}

TextFileEncoding TextFileEncodingOf(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return TextFileEncoding::Utf8WithMark;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return TextFileEncoding::Utf16WithMark;
    return IsUtf8WithWideCharacters(bytes) ? TextFileEncoding::Utf8 : TextFileEncoding::CodePage;
}

std::u16string DecodeTextFile(const CodePageConverter& codePage, std::string_view bytes, TextFileEncoding encoding) {
    switch (encoding) {
        case TextFileEncoding::CodePage: return codePage.Decode(bytes);
        case TextFileEncoding::Utf8WithMark: return Utf8ToUtf16(bytes.substr(kUtf8Mark.size()));
        case TextFileEncoding::Utf8: return Utf8ToUtf16(bytes);
        case TextFileEncoding::Utf16WithMark: return {};
    }
    return {};
}

}  // namespace k230r
