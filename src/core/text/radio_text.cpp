/*
 * Converts between UTF-16 text and the bytes of radio fields, and filters and shortens text for
 * the editors' boxes. The constructor settles two code pages and one flag from the locale inputs,
 * and the methods here only read them. A field write goes through EncodeField; the overload that
 * reports changes passes the bytes to ChangedAfter, which has them decoded again through
 * DecodeField only when they may read back differently. The free functions get their converter as
 * an argument and keep no state.
 */
#include "core/text/radio_text.h"

#include <algorithm>
#include <vector>

namespace k230r {

namespace {

// The Chinese ids skip the version test, so "404" gets 936 here although its ANSI page is 950. A
// "409" system gets 1252 at version 5 and 936 from version 6 on.
int RadioCodePage(const LocaleInputs& inputs) {
    const auto& lcid = inputs.SysLcidHex;
    const int ansi = AnsiCodePageFor(lcid);
    if (lcid != "404" && lcid != "804" && inputs.OsMajorVersion < 6) return ansi;
    if (lcid == "407" || lcid == "419") return ansi;
    return kCodePageSimplifiedChinese;
}

}  // namespace

int AnsiCodePageFor(std::string_view sysLcidHex) {
    if (sysLcidHex == "804") return kCodePageSimplifiedChinese;
    if (sysLcidHex == "404") return kCodePageTraditionalChinese;
    if (sysLcidHex == "419") return kCodePageCyrillic;
    return kCodePageWestern;
}

// The German flag does not replace radio_, which packed texts still use: with "Soft_German" on a
// "409" system of version 6, fields hold one byte per character and packed texts code page 936.
RadioTextCodec::RadioTextCodec(const LocaleInputs& inputs)
    : germanEdition_(inputs.EditionWord == "Soft_German" && inputs.SysLcidHex != "407"),
      ansi_(AnsiCodePageFor(inputs.SysLcidHex)),
      radio_(RadioCodePage(inputs)) {}

// The buffer must have a unit for each field byte, and the result is a view into it, valid only as
// long as the buffer is.
std::u16string_view RadioTextCodec::DecodeField(std::span<const Byte> field, char16_t* buffer, bool packed) const {
    const Byte* const data = field.data();
    std::size_t end = 0;
    while (end < field.size() && data[end] != 0x00 && data[end] != 0xFF) ++end;
    const std::string_view bytes(reinterpret_cast<const char*>(data), end);
    std::size_t length;
    if (germanEdition_ && !packed) {
        // Plain char may be signed; without the step through unsigned char, byte 0xE4 could widen
        // to 0xFFE4 instead of 0x00E4.
        std::transform(bytes.begin(), bytes.end(), buffer,
                       [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
        length = bytes.size();
    } else {
        length = radio_.DecodeInto(bytes, buffer);
    }
    return TrimFixedView(std::u16string_view(buffer, length));
}

std::u16string RadioTextCodec::GetCommText(std::span<const Byte> field) const {
    std::u16string buffer(field.size(), u'\0');
    std::u16string value(DecodeField(field, buffer.data()));
    value.push_back(u'\0');
    return value;
}

std::size_t RadioTextCodec::EncodeField(std::span<Byte> field, std::u16string_view text, bool& exact) const {
    std::size_t count;
    if (germanEdition_) {
        // One byte per character; a character beyond one byte cannot be stored and becomes "?".
        count = std::min(text.size(), field.size());
        std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), field.begin(),
                       [](char16_t c) { return c <= 0xFF ? static_cast<Byte>(c) : Byte{'?'}; });
        // A cut text and a character replaced by "?" both clear the flag. U+00FF leaves it set
        // although a read stops at that byte, which is why ChangedAfter also looks for 0xFF.
        exact = count == text.size() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
    } else {
        const CodePageConverter::Placed placed =
            radio_.PlaceText(text, std::span<char>(reinterpret_cast<char*>(field.data()), field.size()));
        count = placed.length;
        exact = placed.readsBack();
    }
    // Clears what the field held before: "AB" written over "HELLO" would otherwise read back as
    // "ABLLO". A text that fills the field gets no terminator, and a read then ends at the field's
    // size.
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(count), field.end(), Byte{0});
    return count;
}

void RadioTextCodec::SetCommText(std::span<Byte> field, std::u16string_view text) const {
    bool exact;
    EncodeField(field, text, exact);
}

void RadioTextCodec::SetCommText(std::span<Byte> field, std::u16string_view text,
                                 std::optional<std::u16string>& changed) const {
    bool exact = false;
    const std::size_t count = EncodeField(field, text, exact);
    // The padding after the text is 0x00, where a read of the whole field stops too.
    changed = ChangedAfter(text, field.first(count), exact, false);
}

std::optional<std::u16string> RadioTextCodec::ChangedOnTheWay(std::u16string_view text, std::span<const Byte> written,
                                                              bool packed) const {
    const std::u16string_view trimmed = TrimFixedView(text);
    const bool plain = std::all_of(trimmed.begin(), trimmed.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F; });
    // "ABCDE" cut to four bytes fails the size test, is decoded and comes back as "ABCD".
    if (plain && trimmed.size() <= written.size()) return std::nullopt;
    char16_t buffer[kTextBuffer];
    std::u16string large;
    if (written.size() > kTextBuffer) large.resize(written.size());
    const std::u16string_view back = DecodeField(written, large.empty() ? buffer : large.data(), packed);
    // Compared with the trimmed text, so losing only trailing blanks does not count as a change.
    if (back == trimmed) return std::nullopt;
    return std::u16string(back);
}

std::size_t RadioTextCodec::RadioTextLength(std::u16string_view text) const {
    return germanEdition_ ? text.size() : radio_.EncodedLength(text);
}

bool RadioTextCodec::IsAnsiTextTooLong(std::u16string_view text, int n) const {
    // The qualifier is needed because the member of the same name hides the free function inside
    // the class.
    return k230r::IsAnsiTextTooLong(ansi_, text, n);
}

std::u16string RadioTextCodec::CutAnsiText(std::u16string_view text, int n) const {
    return k230r::CutAnsiText(ansi_, text, n);
}

std::u16string DropRefusedCharacters(KeyFilterKind kind, std::u16string_view text) {
    if (kind != KeyFilterKind::NoBar && kind != KeyFilterKind::RoamText) return std::u16string(text);
    std::u16string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A surrogate pair is the one character it types.
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
                          text[i + 1] <= 0xDFFF;
        const std::size_t units = pair ? 2 : 1;
        // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired surrogate is
        // tested as its own code.
        const char32_t code = pair ? 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00)
                                   : char32_t{text[i]};
        // A key that moves on (Enter) puts nothing in either.
        if (FilterKey(kind, code).action == KeyAction::Pass) kept.append(text.substr(i, units));
        i += units;
    }
    return kept;
}

FilteredKey FilterKey(KeyFilterKind kind, char32_t key) {
    if (kind == KeyFilterKind::Any) return {KeyAction::Pass, key};
    if (kind == KeyFilterKind::RoamFrequency || kind == KeyFilterKind::RoamText) {
        if (key == 13) return {KeyAction::FocusNext, key};
        if (key > 127) return {KeyAction::Swallow, key};
        // A name swallows "|": the roaming zones' list files join their members' names with it.
        const bool passes = kind == KeyFilterKind::RoamText ? key != U'|'
                                                            : key < 32 || key == 127 || key == U'.' ||
                                                                  (key >= U'0' && key <= U'9');
        return {passes ? KeyAction::Pass : KeyAction::Swallow, key};
    }
    // Returns before the Enter test, so for this kind code 13 passes like other keys.
    if (kind == KeyFilterKind::NoBar) return {key == U'|' ? KeyAction::Swallow : KeyAction::Pass, key};
    // These codes lie below 32 and must be refused before the test further down lets control codes
    // through.
    if (key == 3 || key == 22 || key == 24) return {KeyAction::Swallow, key};
    if (key == 13) return {KeyAction::FocusNext, key};
    if (key > 127) return {KeyAction::Swallow, key};
    if (key < 32 || key == 127) return {KeyAction::Pass, key};
    if (key >= U'0' && key <= U'9') return {KeyAction::Pass, key};
    switch (kind) {
        case KeyFilterKind::DigitsAndPoint:
            if (key == U'.') return {KeyAction::Pass, key};
            break;
        case KeyFilterKind::DigitsAndMinus:
            if (key == U'-') return {KeyAction::Pass, key};
            break;
        case KeyFilterKind::Hex:
            if (key >= U'A' && key <= U'F') return {KeyAction::Pass, key};
            if (key >= U'a' && key <= U'f') return {KeyAction::Pass, key - U'a' + U'A'};
            break;
        // Digits ends up here: its own characters have already passed above, so the rest is
        // swallowed.
        default: break;
    }
    return {KeyAction::Swallow, key};
}

bool IsAnsiTextTooLong(const CodePageConverter& ansi, std::u16string_view text, int n) {
    if (text.empty()) return false;
    // The signed comparison matters for a negative n: a length of 3 exceeds -1, while an unsigned
    // comparison would turn -1 into a huge limit.
    return static_cast<long long>(ansi.EncodedLength(text)) > n;
}

std::u16string CutAnsiText(const CodePageConverter& ansi, std::u16string_view text, int n) {
    if (text.empty()) return {};
    const auto encoded = ansi.Encode(text);
    // The cut is made in bytes but never inside a character: in code page 936 "A中" takes three
    // bytes, so n = 2 keeps only "A".
    const auto keep = ansi.WholeCharacterPrefix(encoded, n > 0 ? static_cast<std::size_t>(n) : 0);
    return ansi.Decode(std::string_view(encoded).substr(0, keep));
}

std::optional<std::u16string> LimitAnsiBytes(const CodePageConverter& ansi, std::u16string_view text, int maxBytes) {
    if (maxBytes <= 0) return std::nullopt;
    std::u16string_view trimmed = text;
    while (!trimmed.empty() && trimmed.front() == u' ') trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == u' ') trimmed.remove_suffix(1);
    // Outer blanks alone give no result: "  ABC  " with a limit of 3 returns nullopt, and the
    // caller's text keeps its blanks.
    if (!IsAnsiTextTooLong(ansi, trimmed, maxBytes)) return std::nullopt;
    return CutAnsiText(ansi, trimmed, maxBytes);
}

std::optional<std::u16string> LimitNameBytes(const CodePageConverter& ansi, const RadioTextCodec* radio,
                                             std::u16string_view text, int maxBytes) {
    std::optional<std::u16string> limited = LimitAnsiBytes(ansi, text, maxBytes);
    if (radio == nullptr || maxBytes <= 0) return limited;
    // This may be a view into the string held by limited, which must therefore stay unchanged
    // until the last use of kept.
    std::u16string_view kept = limited ? std::u16string_view(*limited) : text;
    if (!limited) {
        while (!kept.empty() && kept.front() == u' ') kept.remove_prefix(1);
        while (!kept.empty() && kept.back() == u' ') kept.remove_suffix(1);
    }
    const auto room = static_cast<std::size_t>(maxBytes);
    if (radio->RadioTextLength(kept) <= room) return limited;
    // The longest start of whole characters (a surrogate pair is one) that the radio holds.
    std::size_t end = 0;
    // The variable end moves up only after a round without a break, so it marks the last start
    // that fitted. If the successive starts need 1, 3 and 5 bytes and the room is 4, the third
    // breaks the loop and the second is returned.
    for (std::size_t next = 0; next < kept.size(); end = next) {
        next += (kept[next] >= 0xD800 && kept[next] <= 0xDBFF && next + 1 < kept.size()) ? 2 : 1;
        if (radio->RadioTextLength(kept.substr(0, next)) > room) break;
    }
    return std::u16string(kept.substr(0, end));
}

}  // namespace k230r
