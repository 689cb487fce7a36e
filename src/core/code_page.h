// Conversion between UTF-16 and the legacy code pages of radio texts, files and language files.
//
// One converter per code page, with its iconv descriptors opened once and reused. Pure ASCII takes
// a fast path that never reaches iconv. A character the code page lacks becomes "?"; bytes that do
// not decode become U+FFFD.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace k230r {

inline constexpr int kCodePageLatin1 = 28591;  // one byte per character, byte = code
inline constexpr int kCodePageWestern = 1252;
inline constexpr int kCodePageCyrillic = 1251;
inline constexpr int kCodePageSimplifiedChinese = 936;
inline constexpr int kCodePageTraditionalChinese = 950;

class CodePageConverter {
public:
    explicit CodePageConverter(int codePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    int codePage() const { return codePage_; }
    // False when the system could not convert this code page; texts then keep one byte each.
    bool available() const { return available_; }
    bool isDoubleByte() const { return doubleByte_; }

    std::u16string Decode(std::string_view bytes) const;
    std::string Encode(std::u16string_view text) const;

    // The length of the longest start of `bytes` of at most `max` bytes that ends on a whole
    // character, so that a cut never leaves half of a two-byte character.
    std::size_t WholeCharacterPrefix(std::string_view bytes, std::size_t max) const;

private:
    struct Iconv;
    int codePage_;
    bool doubleByte_;
    bool available_ = true;
    std::unique_ptr<Iconv> iconv_;
};

// Decodes a language or settings file value: the whole text in one call.
std::string CodePageToUtf8(const CodePageConverter& converter, std::string_view bytes);

}  // namespace k230r
