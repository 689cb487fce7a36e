// Conversion between UTF-16 and the legacy code pages of radio texts, files and language files.
//
// iconv decides every conversion, but it is asked only once per code page: on first use every
// byte and every two-byte sequence of the code page is decoded, and every UTF-16 code unit
// encoded, into tables that all converters of that code page then share. A text is then converted
// by one table look-up per character, and the forms that write into a caller's buffer allocate
// nothing, so the texts of a full contact database convert in milliseconds.
//
// A character the code page lacks becomes "?"; a byte that does not decode (an invalid or cut-off
// two-byte sequence) becomes U+FFFD and decoding goes on with the next byte.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace k230r {

inline constexpr int kCodePageLatin1 = 28591;  // one byte per character, byte = code
inline constexpr int kCodePageWestern = 1252;
inline constexpr int kCodePageCyrillic = 1251;
inline constexpr int kCodePageSimplifiedChinese = 936;
inline constexpr int kCodePageTraditionalChinese = 950;

struct CodePageTables;

class CodePageConverter {
public:
    explicit CodePageConverter(int codePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // The code page asked for, or Latin-1 when the system cannot convert it.
    int codePage() const;
    // False when the system could not convert this code page; texts then keep one byte each.
    bool available() const;
    bool isDoubleByte() const;

    std::u16string Decode(std::string_view bytes) const;
    std::string Encode(std::u16string_view text) const;
    // Appends the text's encoding to `out`; returns how many of its characters the code page lacks
    // (each written "?"), so a writer learns in the same pass whether the code page holds it.
    std::size_t AppendEncoded(std::u16string_view text, std::string& out) const;
    // How many of the text's characters the code page lacks, counted as AppendEncoded counts them,
    // without encoding it.
    std::size_t Lacked(std::u16string_view text) const;

    // Decodes into `out`, which must hold bytes.size() units (a byte never gives more than one
    // unit); returns the number of units written.
    std::size_t DecodeInto(std::string_view bytes, char16_t* out) const;
    // Whether every byte decodes (Decode gives no U+FFFD for them), without decoding.
    bool Decodes(std::string_view bytes) const;
    // Writes the longest start of the encoded text that fits `out` and ends on a whole character
    // (WholeCharacterPrefix of the whole encoding); returns its length. Bytes of `out` past it are
    // left undefined.
    std::size_t EncodeInto(std::u16string_view text, std::span<char> out) const;
    // What a place of fixed size keeps of a text written into it.
    struct Placed {
        std::size_t length = 0;  // the bytes written, as EncodeInto
        std::size_t lacked = 0;  // characters among them the code page lacks (each written "?")
        bool cut = false;        // the encoding did not fit: characters past `length` are left out
        // Every character went in by a code of the tables, each of which reads back as itself
        // (a character beyond 16 bits goes through iconv).
        bool ownCodes = true;
        // The bytes give the text back as it is.
        bool whole() const { return lacked == 0 && !cut; }
        // Whole, and by codes known to read back: decoding the bytes gives the text itself.
        bool readsBack() const { return whole() && ownCodes; }
    };
    // EncodeInto that also says, in the same pass, what the place lost of the text: a file's writer
    // learns whether to name a text, counted as AppendEncoded counts.
    Placed PlaceText(std::u16string_view text, std::span<char> out) const;
    // The length of the whole encoding, without building it.
    std::size_t EncodedLength(std::u16string_view text) const;
    // The text as the code page holds it: encoded and decoded again, so each character it lacks
    // is "?".
    std::u16string Held(std::u16string_view text) const;
    // How the code page writes one 16-bit character: its byte, or its two bytes with the first in
    // the high byte; nullopt when the code page lacks it.
    std::optional<std::uint16_t> CodeOf(char16_t unit) const;

    // The length of the longest start of `bytes` of at most `max` bytes that ends on a whole
    // character, so that a cut never leaves half of a two-byte character.
    std::size_t WholeCharacterPrefix(std::string_view bytes, std::size_t max) const;
    // Whether the bytes end in the first byte of a two-byte character whose second byte is not
    // there: a character cut short.
    bool EndsCut(std::string_view bytes) const;

private:
    struct Iconv;
    // The bytes of the character that starts at text[at] and the code units it took. Writes up to
    // 4 bytes into `bytes`.
    std::size_t EncodeCharacter(std::u16string_view text, std::size_t at, char* bytes, std::size_t& units) const;
    // The whole-character cut of an encoding longer than max, which only its first max bytes
    // decide.
    std::size_t WholeCharacterWalk(const char* bytes, std::size_t max) const;

    // The code page's tables, built (once for the process) on the first use: a converter made at
    // start-up costs nothing until it converts.
    const CodePageTables& Tables() const;

    int codePage_;
    mutable std::atomic<const CodePageTables*> tables_{nullptr};
    // Only for characters beyond the 16-bit range, which the tables do not hold; opened on the
    // first such character.
    mutable std::unique_ptr<Iconv> iconv_;
};

// Decodes a language or settings file value: the whole text in one call.
std::string CodePageToUtf8(const CodePageConverter& converter, std::string_view bytes);

// What the form of the bytes of a text file a user may have saved from another program allows. A
// byte-order mark names UTF-8 or UTF-16. Without one, Utf8: the bytes are UTF-8 by the standard's
// rules and hold at least one character of more than one byte, so they may be UTF-8 (whether they
// are is TextFileReadingOf's to judge, text_file_reading.h); CodePage: they can only be the code
// page's.
enum class TextFileEncoding { CodePage, Utf8WithMark, Utf8, Utf16WithMark };
// The byte-order mark of UTF-8.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
TextFileEncoding TextFileEncodingOf(std::string_view bytes);

// Whether the bytes are UTF-8 as the standard writes it: no overlong form, no surrogate, nothing
// above U+10FFFF, no sequence cut short.
bool IsUtf8(std::string_view bytes);

// The text of a file whose bytes read as `encoding`, its mark dropped. UTF-16 gives "".
std::u16string DecodeTextFile(const CodePageConverter& codePage, std::string_view bytes, TextFileEncoding encoding);

}  // namespace k230r
