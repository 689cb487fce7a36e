/*
 * Builds, recognises and renders the tone code texts, and filters the keys typed into them.
 * SpecialCallOf sorts a code into its kind, and DataCallText then splits a data call with the same
 * ID width, so both must be given the same value. StoreEncodeCode works in the other direction and
 * puts the own ID into a code before it is stored. The functions keep no state and work only on
 * their arguments.
 */
#include "settings/fivetone/five_tone_codes.h"

#include <algorithm>

#include "core/text/pub_fun.h"

namespace k230r {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One character of a data call's message from its code, as UTF-8; "?" for a bad pair.
std::string MessageChar(char high, char low) {
    const int h = HexDigit(high);
    const int l = HexDigit(low);
    if (h < 0 || l < 0) return "?";
    const char32_t code = static_cast<char32_t>(h * 16 + l);
    // Two hex digits give at most 255, so one UTF-16 unit always holds the character; "E9" becomes
    // U+00E9, which takes two bytes in UTF-8.
    return Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(code)));
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

bool ToneCodeKey(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

FilteredKey EncodeNameKey(char32_t key) {
    // 3, 22 and 24 are the control characters of Ctrl+C, Ctrl+V and Ctrl+X; other control keys,
    // such as backspace (8), pass.
    if (key == 3 || key == 22 || key == 24 || key > 127 || key == U'~' || key == U'\\') return {KeyAction::Swallow, key};
    return {KeyAction::Pass, key};
}

std::string Mid5ToneNoE(std::string_view code, int start, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const long pos = static_cast<long>(start) + i;  // from 1
        if (pos < 1 || pos > static_cast<long>(code.size())) continue;
        char c = code[static_cast<std::size_t>(pos - 1)];
        // Looks back in the code itself, not in the output, so an "E" at `start` can take the
        // character before the range. "E112E45" from 3 for 5 gives "12245".
        if (c == 'E' && pos >= 2) c = code[static_cast<std::size_t>(pos - 2)];
        out.push_back(c);
    }
    return out;
}

std::string ShownToneCode(std::string_view code, int toneCount) {
    // A negative count would turn into a huge size in the cast below.
    if (toneCount < 0) toneCount = 0;
    const auto count = static_cast<std::size_t>(toneCount);
    if (code.size() >= count) return std::string(code.substr(0, count));
    return std::string(code) + std::string(count - code.size(), 'E');
}

int DataCallIdWidth(std::string_view selfId) {
    return std::max(kShortestCalledId, static_cast<int>(selfId.size()));
}

SpecialCall SpecialCallOf(std::string_view code, int idWidth) {
    if (code.size() <= 1) return SpecialCall::None;
    if (code.starts_with("E1") && code.size() >= static_cast<std::size_t>(idWidth) + 3) return SpecialCall::DataCall;
    if (code.starts_with("E6") && code.size() >= 6) return SpecialCall::PttId;
    return SpecialCall::None;
}

std::string DataCallText(std::string_view code, int idWidth, std::string_view messageLabel) {
    std::string out = Mid5ToneNoE(code, 3, idWidth);
    out.append(8, ' ');
    out.append(messageLabel);
    // With an ID width of 5 the ID is at indexes 2 to 6, the separator at 7 and the first pair at
    // 8. An odd last character makes no pair and is left out.
    const std::size_t first = static_cast<std::size_t>(idWidth) + 3;  // the pairs start after the separator
    for (std::size_t at = first; at + 1 < code.size(); at += 2) {
        out += MessageChar(code[at], code[at + 1]);
    }
    return out;
}

std::string StoreEncodeCode(std::string_view code, std::string_view selfId) {
    std::string tones(code);
    if (tones.size() <= 2) return tones;
    // Everything after the two kind characters is replaced, so "E2SelfID" with the ID 12345
    // becomes "E212345".
    if (tones.starts_with("E2") || tones.starts_with("E6")) tones = tones.substr(0, 2) + std::string(selfId);
    if (IsSelfIdCode(tones, selfId)) {
        const std::size_t cut = tones.ends_with(kSelfIdPlaceholder) ? kSelfIdPlaceholder.size() : 5;
        tones = tones.substr(0, tones.size() - cut) + std::string(selfId);
    }
    // Compression comes last, because the ID just put in may repeat digits, also against the tone
    // before it.
    return CompressRepeatDigits(TrimBlanks(tones));
}

}  // namespace k230r
