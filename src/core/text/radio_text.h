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

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/text/code_page.h"
#include "core/text/fixed_text.h"
#include "core/text/locale_inputs.h"
#include "core/model/record.h"

namespace k230r {

// ---- Typing into the editors' boxes -------------------------------------------------------------

// What a box lets through as it is typed into. Any takes every key; Digits "0" to "9";
// DigitsAndPoint also "."; Hex "0" to "9" and "A" to "F", with "a" to "f" taken as upper case.
// DigitsAndMinus: the channel correction box; NoBar: the channel and talk group name boxes, which
// swallow "|" (the list files join member names with it) alone and filter nothing else.
enum class KeyFilterKind {
    Any,
    Digits,
    DigitsAndPoint,
    DigitsAndMinus,
    Hex,
    NoBar,
    RoamFrequency,  // roaming channel frequency: digits, "." and every control code (copy and paste too)
    RoamText,       // roaming channel name: any code up to 127 but "|"
};
enum class KeyAction { Pass, Swallow, FocusNext };
struct FilteredKey {
    KeyAction action;
    char32_t key;  // the key to insert when it passes (a hex letter in upper case)
    bool operator==(const FilteredKey&) const = default;
};
// One typed character code through a filter. Every filter but Any swallows copy, paste and cut
// (codes 3, 22, 24) and codes above 127, turns Enter (13) into a move to the next control, lets
// the other control codes (Backspace, and 127) pass, and of the printable codes 32..126 only its
// own characters. The roaming channel's kinds differ: Enter moves on and codes above 127 are
// swallowed, every other code but "|" passes in the name, and digits, "." and control codes in a
// frequency.
FilteredKey FilterKey(KeyFilterKind kind, char32_t key);
// The text a name box of the kind keeps of what reaches it whole (pasted, dropped): each character
// whose key its filter refuses as it is typed is dropped, so a pasted text brings in nothing typing
// could not ("|", which the list files join member names with; in a roaming channel name also the
// codes above 127). Other kinds keep the text as it is.
std::u16string DropRefusedCharacters(KeyFilterKind kind, std::u16string_view text);

// The byte-length guard of the editors' boxes, in the system's ANSI code page: a text of more
// than n bytes (an empty text never is); the text cut after its last whole character within n
// bytes.
bool IsAnsiTextTooLong(const CodePageConverter& ansi, std::u16string_view text, int n);
std::u16string CutAnsiText(const CodePageConverter& ansi, std::u16string_view text, int n);
// A box's byte limit as it is typed into: when maxBytes is above 0 and the text, blanks at both
// ends dropped, takes more than maxBytes bytes, that trimmed text cut to maxBytes bytes; else
// nullopt (the text stays as it is). The result is short enough, so applying it again changes
// nothing.
std::optional<std::u16string> LimitAnsiBytes(const CodePageConverter& ansi, std::u16string_view text, int maxBytes);

// The system's ANSI code page for a locale id: 804 → 936, 404 → 950, 419 → 1251, else 1252.
int AnsiCodePageFor(std::string_view sysLcidHex);

// The image address of the byte `step` positions after `address` in a banked area: past the first
// 100000 bytes of a 0x40000 bank it continues 162144 bytes further, at the start of the next bank.
constexpr std::uint32_t StepContactListAddr(std::uint32_t address, std::uint32_t step) {
    const std::uint32_t s = address + step;
    return s % 0x40000 >= 100000 ? s + 162144 : s;
}

// Hands f the runs of consecutive image addresses that positions 0 .. count - 1 after `start`
// map to: (first address, first position, length). A run ends where the used part of a bank or
// the bank itself ends.
template <class F>
void ForEachBankedRun(std::uint32_t start, std::size_t count, F&& f) {
    std::size_t position = 0;
    while (position < count) {
        const std::uint32_t offset = (start + static_cast<std::uint32_t>(position)) % 0x40000;
        const std::size_t follow = offset < 100000 ? 100000 - offset : 0x40000 - offset;
        const std::size_t run = std::min(count - position, follow);
        f(StepContactListAddr(start, static_cast<std::uint32_t>(position)), position, run);
        position += run;
    }
}

class RadioTextCodec {
public:
    explicit RadioTextCodec(const LocaleInputs& inputs);

    // The text of an n-byte field: bytes up to the first 0x00 or 0xFF, decoded, trailing blanks
    // removed, followed by one NUL (ready to assign to a fixed text).
    std::u16string GetCommText(std::span<const Byte> field) const;
    // The same stored into a fixed text (the value, a NUL, blanks), without an allocation.
    template <std::size_t N>
    void GetCommText(std::span<const Byte> field, FixedText<N>& out) const {
        char16_t buffer[kTextBuffer];
        if (field.size() > kTextBuffer) {
            out.assign(GetCommText(field));
            return;
        }
        SetFixedText(out, DecodeField(field, buffer));
    }
    // Writes exactly field.size() bytes: the encoded text, cut after the last whole character
    // that fits, then 0x00.
    void SetCommText(std::span<Byte> field, std::u16string_view text) const;
    // The same; `changed` receives ChangedOnTheWay of the field, found without a decoding where
    // the text went in whole.
    void SetCommText(std::span<Byte> field, std::u16string_view text, std::optional<std::u16string>& changed) const;

    // Reads a packed text of at most n bytes from `start` through the banked mapping into `out`
    // (trimmed, followed by one NUL); returns the bytes consumed, terminator included. An image
    // that reads spans (Read) is read a run of addresses at a time.
    template <class Image>
    std::size_t GetCommTextBanked(const Image& image, std::u16string& out, std::uint32_t start, int n) const {
        char16_t text[kTextBuffer];
        std::u16string_view value;
        const std::size_t consumed = ReadBanked(image, start, n, text, value);
        out.assign(value);
        out.push_back(u'\0');
        return consumed;
    }
    // The same stored into a fixed text (the value, a NUL, blanks), without an allocation.
    template <class Image, std::size_t N>
    std::size_t GetCommTextBanked(const Image& image, FixedText<N>& out, std::uint32_t start, int n) const {
        char16_t text[kTextBuffer];
        std::u16string_view value;
        const std::size_t consumed = ReadBanked(image, start, n, text, value);
        SetFixedText(out, value);
        return consumed;
    }
    // Writes the encoded text, at most n bytes and never half a character, through the banked
    // mapping; returns the bytes written. The caller writes the terminator. An image that writes
    // spans (Write) is written a run of addresses at a time.
    // `changed`, when given, receives ChangedOnTheWay of the bytes written.
    template <class Image>
    std::size_t SetCommTextBanked(Image& image, std::uint32_t start, std::u16string_view text, int n,
                                  std::optional<std::u16string>* changed = nullptr) const {
        const std::size_t room = n > 0 ? static_cast<std::size_t>(n) : 0;
        char buffer[kTextBuffer];
        std::string large;
        std::span<char> encoded(buffer, std::min(room, sizeof buffer));
        if (room > sizeof buffer) {
            large.resize(room);
            encoded = std::span<char>(large);
        }
        const CodePageConverter::Placed placed = radio_.PlaceText(text, encoded);
        const std::size_t count = placed.length;
        const auto* bytes = reinterpret_cast<const Byte*>(encoded.data());
        if (changed != nullptr) *changed = ChangedAfter(text, std::span<const Byte>(bytes, count), placed.readsBack(), true);
        if constexpr (requires(std::span<const Byte> span) { image.Write(start, span); }) {
            ForEachBankedRun(start, count, [&](std::uint32_t address, std::size_t from, std::size_t run) {
                image.Write(address, std::span<const Byte>(bytes + from, run));
            });
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                image.WriteByte(StepContactListAddr(start, static_cast<std::uint32_t>(i)), bytes[i]);
            }
        }
        return count;
    }

    // The byte-length guard of the editors' name boxes, in the system's ANSI code page.
    bool IsAnsiTextTooLong(std::u16string_view text, int n) const;
    std::u16string CutAnsiText(std::u16string_view text, int n) const;

    // The bytes SetCommText needs for the whole text (one per code unit under the German edition
    // rule).
    std::size_t RadioTextLength(std::u16string_view text) const;

    // The code page of radio texts, for tests and diagnostics; 28591 marks one byte per character.
    int radioCodePage() const { return radio_.codePage(); }
    bool germanEditionRule() const { return germanEdition_; }
    const CodePageConverter& ansi() const { return ansi_; }

private:
    // Fields and packed texts are at most a few hundred bytes: their conversions stay on the stack.
    static constexpr std::size_t kTextBuffer = 256;

    // A packed text decoded into `text` (kTextBuffer units); `value` receives it trimmed. Returns
    // the bytes consumed.
    template <class Image>
    std::size_t ReadBanked(const Image& image, std::uint32_t start, int n, char16_t* text,
                           std::u16string_view& value) const {
        Byte bytes[kTextBuffer];
        std::size_t count = 0;
        std::size_t consumed = n > 0 ? static_cast<std::size_t>(n) : 0;
        bool read = false;
        if constexpr (requires(std::span<Byte> span) { image.Read(start, span); }) {
            if (consumed <= kTextBuffer) {
                ForEachBankedRun(start, consumed, [&](std::uint32_t address, std::size_t from, std::size_t run) {
                    image.Read(address, std::span<Byte>(bytes + from, run));
                });
                const auto end = std::find_if(bytes, bytes + consumed, [](Byte b) { return b == 0x00 || b == 0xFF; });
                count = static_cast<std::size_t>(end - bytes);
                if (count < consumed) consumed = count + 1;
                read = true;
            }
        }
        if (!read) {
            for (int i = 0; i < n; ++i) {
                const Byte b = image.ReadByte(StepContactListAddr(start, static_cast<std::uint32_t>(i)));
                if (b == 0x00 || b == 0xFF) {
                    consumed = static_cast<std::size_t>(i) + 1;
                    break;
                }
                if (count < sizeof bytes) bytes[count++] = b;
            }
        }
        const std::string_view encoded(reinterpret_cast<const char*>(bytes), count);
        value = TrimFixedView(std::u16string_view(text, radio_.DecodeInto(encoded, text)));
        return consumed;
    }
    // The trimmed text of a field of at most kTextBuffer bytes, decoded into `buffer`; a packed
    // text never takes the German edition's one byte a character.
    std::u16string_view DecodeField(std::span<const Byte> field, char16_t* buffer, bool packed = false) const;
    // What a read gives back of the bytes an encoder wrote for the trimmed text (a field, or the
    // bytes of a packed text), where that is not the text itself: a character the radio's code
    // page lacks is "?", and the text ends where its place ended or at a byte a read takes for a
    // text's end (0xFF is "я" in code page 1251). nullopt when the text comes back whole; a text
    // of plain ASCII that fitted costs no conversion.
    std::optional<std::u16string> ChangedOnTheWay(std::u16string_view text, std::span<const Byte> written,
                                                  bool packed) const;
    // ChangedOnTheWay of the bytes an encoder wrote, without a decoding where they were placed so
    // that they read back (`readsBack`) and a read does not stop inside them (at 0x00 or 0xFF).
    std::optional<std::u16string> ChangedAfter(std::u16string_view text, std::span<const Byte> written, bool readsBack,
                                               bool packed) const {
        const bool endsEarly =
            std::any_of(written.begin(), written.end(), [](Byte b) { return b == 0x00 || b == 0xFF; });
        return readsBack && !endsEarly ? std::nullopt : ChangedOnTheWay(text, written, packed);
    }
    // SetCommText's bytes and their count; `exact`: placed so that they read back.
    std::size_t EncodeField(std::span<Byte> field, std::u16string_view text, bool& exact) const;

    bool germanEdition_;
    CodePageConverter ansi_;
    CodePageConverter radio_;
};

// The byte limit of the item editors' name boxes, where a name goes both to the files and to the
// radio: LimitAnsiBytes in the files' code page, then, when the radio's text code page needs more
// than maxBytes for what is left, that text cut further after its last whole character that the
// radio's maxBytes hold. Without a radio codec, LimitAnsiBytes alone. nullopt when the text fits.
std::optional<std::u16string> LimitNameBytes(const CodePageConverter& ansi, const RadioTextCodec* radio,
                                             std::u16string_view text, int maxBytes);

}  // namespace k230r
