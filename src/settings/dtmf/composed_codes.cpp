/*
 * Recognises composed codes by their shape and swaps one part of them when the interval character
 * or the self ID changes. The two rewrite functions change the codes in place. Each matches on the
 * part that stayed the same, so the caller passes the new value of the changed part and the
 * current value of the other.
 */
#include "settings/dtmf/composed_codes.h"

namespace k230r {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

}  // namespace

bool IsLongComposedCode(std::string_view code) {
    // The length is tested first, so the index and both substr calls stay within the text.
    return code.size() == 7 && AllDigits(code.substr(0, 3)) && !IsDigit(code[3]) && AllDigits(code.substr(4));
}

bool IsShortComposedCode(std::string_view code) {
    return code.size() == 4 && !IsDigit(code[0]) && AllDigits(code.substr(1));
}

std::string CompleteToThree(std::string_view text) {
    std::string out(text);
    while (out.size() < 3) out += '0';
    return out;
}

void RewriteForSelfId(std::span<std::string> codes, std::string_view interval, std::string_view selfId) {
    for (std::string& code : codes) {
        if (IsLongComposedCode(code) && code.substr(3, 1) == interval) {
            // With interval "*" and the new self ID "789", "123*456" becomes "123*789".
            code = code.substr(0, 4) + std::string(selfId);
        } else if (IsShortComposedCode(code) && code.substr(0, 1) == interval) {
            code = std::string(interval) + std::string(selfId);
        }
    }
}

void RewriteForInterval(std::span<std::string> codes, std::string_view interval, std::string_view selfId) {
    for (std::string& code : codes) {
        // Three digits are compared here, so an empty self ID matches nothing.
        if (IsLongComposedCode(code) && code.substr(4) == selfId) {
            code = code.substr(0, 3) + std::string(interval) + code.substr(4);
        } else if (IsShortComposedCode(code) && code.substr(1) == selfId) {
            code = std::string(interval) + code.substr(1);
        }
    }
}

std::string ComposeSpecialCall(std::string_view number, std::string_view interval, std::string_view selfId) {
    return CompleteToThree(number) + std::string(interval) + CompleteToThree(selfId);
}

}  // namespace k230r
