// Texts in the radio's memory: n-byte fields in a legacy code page, and the packed texts of the
// contact database, which run through banks of which only the first 100000 bytes are used.
//
// The code page follows from the start-up locale inputs, in this order:
//  1. German edition on a system that is not German: one byte per character (fields only, not
//     the packed contact texts);
//  2. a system older than version 6 that is not Chinese: the system's ANSI code page;
//  3. a German or Russian system: the system's ANSI code page;
//  4. anything else: code page 936.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/code_page.h"
#include "core/fixed_text.h"
#include "core/locale_inputs.h"
#include "core/record.h"

namespace k230r {

// The system's ANSI code page for a locale id: 804 → 936, 404 → 950, 419 → 1251, else 1252.
int AnsiCodePageFor(std::string_view sysLcidHex);

// The image address of the byte `step` positions after `address` in a banked area: past the first
// 100000 bytes of a 0x40000 bank it continues 162144 bytes further, at the start of the next bank.
constexpr std::uint32_t StepContactListAddr(std::uint32_t address, std::uint32_t step) {
    const std::uint32_t s = address + step;
    return s % 0x40000 >= 100000 ? s + 162144 : s;
}

class RadioTextCodec {
public:
    explicit RadioTextCodec(const LocaleInputs& inputs);

    // The text of an n-byte field: bytes up to the first 0x00 or 0xFF, decoded, trailing blanks
    // removed, followed by one NUL (ready to assign to a fixed text).
    std::u16string GetCommText(std::span<const Byte> field) const;
    template <std::size_t N>
    void GetCommText(std::span<const Byte> field, FixedText<N>& out) const {
        out.assign(GetCommText(field));
    }
    // Writes exactly field.size() bytes: the encoded text, cut after the last whole character
    // that fits, then 0x00.
    void SetCommText(std::span<Byte> field, std::u16string_view text) const;

    // Reads a packed text of at most n bytes from `start` through the banked mapping into `out`
    // (trimmed, followed by one NUL); returns the bytes consumed, terminator included.
    template <class Image>
    std::size_t GetCommTextBanked(const Image& image, std::u16string& out, std::uint32_t start, int n) const {
        char bytes[256];
        std::size_t count = 0;
        std::size_t consumed = n > 0 ? static_cast<std::size_t>(n) : 0;
        for (int i = 0; i < n; ++i) {
            const Byte b = image.ReadByte(StepContactListAddr(start, static_cast<std::uint32_t>(i)));
            if (b == 0x00 || b == 0xFF) {
                consumed = static_cast<std::size_t>(i) + 1;
                break;
            }
            if (count < sizeof bytes) bytes[count++] = static_cast<char>(b);
        }
        out = TrimFixedString(radio_.Decode(std::string_view(bytes, count)));
        out.push_back(u'\0');
        return consumed;
    }
    // Writes the encoded text, at most n bytes and never half a character, through the banked
    // mapping; returns the bytes written. The caller writes the terminator.
    template <class Image>
    std::size_t SetCommTextBanked(Image& image, std::uint32_t start, std::u16string_view text, int n) const {
        const std::string encoded = radio_.Encode(text);
        const std::size_t count =
            radio_.WholeCharacterPrefix(encoded, n > 0 ? static_cast<std::size_t>(n) : 0);
        for (std::size_t i = 0; i < count; ++i) {
            image.WriteByte(StepContactListAddr(start, static_cast<std::uint32_t>(i)), static_cast<Byte>(encoded[i]));
        }
        return count;
    }

    // The byte-length guard of the editors' name boxes, in the system's ANSI code page.
    bool IsAnsiTextTooLong(std::u16string_view text, int n) const;
    std::u16string CutAnsiText(std::u16string_view text, int n) const;

    // The code page of radio texts, for tests and diagnostics; 28591 marks one byte per character.
    int radioCodePage() const { return radio_.codePage(); }
    bool germanEditionRule() const { return germanEdition_; }
    const CodePageConverter& ansi() const { return ansi_; }

private:
    bool germanEdition_;
    CodePageConverter ansi_;
    CodePageConverter radio_;
};

}  // namespace k230r
