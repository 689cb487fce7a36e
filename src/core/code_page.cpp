/*
 * Converts text between UTF-16 and a legacy code page through two iconv descriptors, one per
 * direction, that the constructor opens and that live as long as the converter. Decode and Encode
 * first try paths that need no iconv, then push the rest through a fixed buffer in rounds,
 * replacing what iconv rejects and going on behind it. Both are const yet change the descriptors'
 * conversion state, so two threads must not use one converter at the same time.
 */
#include "core/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/fixed_text.h"

namespace k230r {

namespace {

// Any number not listed falls back to ISO-8859-1; kCodePageLatin1 itself never gets here, because
// the constructor returns first.
const char* IconvName(int codePage) {
    switch (codePage) {
        case kCodePageWestern: return "CP1252";
        case kCodePageCyrillic: return "CP1251";
        case kCodePageSimplifiedChinese: return "CP936";
        case kCodePageTraditionalChinese: return "CP950";
        default: return "ISO-8859-1";
    }
}

// Empty text counts as ASCII. Without the cast, 0xE9 would be negative where char is signed and
// pass as below 0x80.
bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAscii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

}  // namespace

// iconv_open reports failure as -1, so that value doubles as "not open" and the destructor closes
// only what did open, even if just one direction succeeded.
struct CodePageConverter::Iconv {
    iconv_t toUtf16 = reinterpret_cast<iconv_t>(-1);
    iconv_t fromUtf16 = reinterpret_cast<iconv_t>(-1);
    ~Iconv() {
        if (toUtf16 != reinterpret_cast<iconv_t>(-1)) iconv_close(toUtf16);
        if (fromUtf16 != reinterpret_cast<iconv_t>(-1)) iconv_close(fromUtf16);
    }
};

CodePageConverter::CodePageConverter(int codePage)
    : codePage_(codePage),
      doubleByte_(codePage == kCodePageSimplifiedChinese || codePage == kCodePageTraditionalChinese),
      iconv_(std::make_unique<Iconv>()) {
    if (codePage_ == kCodePageLatin1) return;  // no iconv needed
    iconv_->toUtf16 = iconv_open("UTF-16LE", IconvName(codePage_));
    iconv_->fromUtf16 = iconv_open(IconvName(codePage_), "UTF-16LE");
    if (iconv_->toUtf16 == reinterpret_cast<iconv_t>(-1) || iconv_->fromUtf16 == reinterpret_cast<iconv_t>(-1)) {
        // The system lacks the conversion: keep one byte per character rather than lose texts.
        available_ = false;
        // Decode and Encode test this field before they touch a descriptor, so the switch keeps
        // them off one that failed to open. codePage() then reports 28591 instead of the number
        // asked for.
        codePage_ = kCodePageLatin1;
        doubleByte_ = false;
    }
}

CodePageConverter::~CodePageConverter() = default;

std::u16string CodePageConverter::Decode(std::string_view bytes) const {
    if (codePage_ == kCodePageLatin1 || IsAscii(bytes)) {
        std::u16string out(bytes.size(), u'\0');
        std::transform(bytes.begin(), bytes.end(), out.begin(),
                       [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
        return out;
    }
    std::u16string out;
    out.reserve(bytes.size());
    iconv(iconv_->toUtf16, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char16_t buffer[256];
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof(buffer);
        const auto result = iconv(iconv_->toUtf16, &in, &inLeft, &outPtr, &outLeft);
        // Appended before the error check, since iconv may have converted a good stretch ahead of
        // the bad byte. E2BIG only means the 256 units are full: the next round goes on from where
        // `in` now stands.
        out.append(buffer, (sizeof(buffer) - outLeft) / sizeof(char16_t));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off sequence: one replacement character for its first byte.
            out.push_back(u'\uFFFD');
            ++in;
            --inLeft;
            iconv(iconv_->toUtf16, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

std::string CodePageConverter::Encode(std::u16string_view text) const {
    if (IsAscii(text)) return std::string(text.begin(), text.end());
    if (codePage_ == kCodePageLatin1) {
        std::string out(text.size(), '?');
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] <= 0xFF) out[i] = static_cast<char>(text[i]);
        }
        return out;
    }
    std::string out;
    out.reserve(text.size() * 2);
    iconv(iconv_->fromUtf16, nullptr, nullptr, nullptr, nullptr);
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
    std::size_t inLeft = text.size() * sizeof(char16_t);
    char buffer[512];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof(buffer);
        const auto result = iconv(iconv_->fromUtf16, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof(buffer) - outLeft);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character the code page lacks (or half of a surrogate pair): "?" for it.
            std::size_t skip = sizeof(char16_t);
            // U+1F600 is the pair D83D DE00: with 4 bytes left, both units are skipped for a
            // single "?". A high surrogate at the very end has only 2 bytes left and is skipped
            // alone.
            if (inLeft >= 4) {
                char16_t unit;
                std::memcpy(&unit, in, sizeof unit);
                if (unit >= 0xD800 && unit <= 0xDBFF) skip = 4;
            }
            skip = std::min(skip, inLeft);
            out.push_back('?');
            in += skip;
            inLeft -= skip;
            iconv(iconv_->fromUtf16, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

std::size_t CodePageConverter::WholeCharacterPrefix(std::string_view bytes, std::size_t max) const {
    if (bytes.size() <= max) return bytes.size();
    if (!doubleByte_) return max;
    // Lead bytes 0x81..0xFE open a two-byte character in both Chinese code pages.
    std::size_t i = 0;
    // The walk has to begin at the first byte, because a trail byte can have the same value as a
    // lead byte. With B0 A1 B0 A1 and max 3, i reaches 2, the next character would end at 4, and
    // the result is 2.
    while (i < max) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const std::size_t width = (b >= 0x81 && b <= 0xFE) ? 2 : 1;
        if (i + width > max) break;
        i += width;
    }
    return i;
}

std::string CodePageToUtf8(const CodePageConverter& converter, std::string_view bytes) {
    // ASCII bytes are already valid UTF-8, so they skip the detour through UTF-16.
    if (IsAscii(bytes)) return std::string(bytes);
    return Utf16ToUtf8(converter.Decode(bytes));
}

}  // namespace k230r
