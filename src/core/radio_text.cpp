/*
 * Converts between UTF-16 text and the radio's byte fields, and measures or cuts text by its
 * encoded length. The constructor derives two converters from the locale inputs: radio_ serves the
 * radio fields and ansi_ the length checks. The German edition rule bypasses radio_ for fields and
 * maps bytes to characters one to one.
 */
#include "core/radio_text.h"

#include <algorithm>

namespace k230r {

namespace {

int RadioCodePage(const LocaleInputs& inputs) {
    const auto& lcid = inputs.SysLcidHex;
    const int ansi = AnsiCodePageFor(lcid);
    // Locale "409" gives 1252 on version 5 but 936 from version 6 on. Locale "404" skips this line
    // and gets 936 on any version, although its ANSI code page is 950.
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

RadioTextCodec::RadioTextCodec(const LocaleInputs& inputs)
    : germanEdition_(inputs.EditionWord == "Soft_German" && inputs.SysLcidHex != "407"),
      ansi_(AnsiCodePageFor(inputs.SysLcidHex)),
      radio_(RadioCodePage(inputs)) {}

std::u16string RadioTextCodec::GetCommText(std::span<const Byte> field) const {
    // A field without either end mark is used in full, since find_if then returns the end.
    const auto end = std::find_if(field.begin(), field.end(), [](Byte b) { return b == 0x00 || b == 0xFF; });
    const std::string_view bytes(reinterpret_cast<const char*>(field.data()),
                                 static_cast<std::size_t>(end - field.begin()));
    std::u16string text;
    if (germanEdition_) {
        text.assign(bytes.size(), u'\0');
        // The step through unsigned char prevents sign extension where char is signed: 0xE4 must
        // become U+00E4, not U+FFE4.
        std::transform(bytes.begin(), bytes.end(), text.begin(),
                       [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
    } else {
        text = radio_.Decode(bytes);
    }
    auto value = TrimFixedString(text);
    value.push_back(u'\0');
    return value;
}

void RadioTextCodec::SetCommText(std::span<Byte> field, std::u16string_view text) const {
    std::string encoded;
    std::size_t count;
    if (germanEdition_) {
        // One byte per character; a character beyond one byte cannot be stored and becomes "?".
        encoded.resize(text.size());
        std::transform(text.begin(), text.end(), encoded.begin(),
                       [](char16_t c) { return c <= 0xFF ? static_cast<char>(c) : '?'; });
        count = std::min(encoded.size(), field.size());
    } else {
        encoded = radio_.Encode(text);
        // With three two-byte characters and a 5-byte field this keeps 4 bytes, and the fifth is
        // zeroed below.
        count = radio_.WholeCharacterPrefix(encoded, field.size());
    }
    std::copy_n(reinterpret_cast<const Byte*>(encoded.data()), count, field.begin());
    // Clears what an earlier, longer text left behind. Text that fills the field gets no
    // terminator, which GetCommText accepts.
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(count), field.end(), Byte{0});
}

bool RadioTextCodec::IsAnsiTextTooLong(std::u16string_view text, int n) const {
    if (text.empty()) return false;
    // The size is made signed because comparing it unsigned would turn a negative n into a huge
    // limit.
    return static_cast<long>(ansi_.Encode(text).size()) > n;
}

std::u16string RadioTextCodec::CutAnsiText(std::u16string_view text, int n) const {
    if (text.empty()) return {};
    const auto encoded = ansi_.Encode(text);
    // A zero or negative n keeps no bytes.
    const auto keep = ansi_.WholeCharacterPrefix(encoded, n > 0 ? static_cast<std::size_t>(n) : 0);
    return ansi_.Decode(std::string_view(encoded).substr(0, keep));
}

}  // namespace k230r
