// Codes composed from a number, the DTMF interval character and the radio's self ID, and how they
// follow later changes of that character or of the self ID. A code box holds a composed code when
// its text has the long shape (three digits, one character that is not a digit, three digits) or
// the short shape (one character that is not a digit, three digits); the character is the
// interval character, the last three digits the self ID. Codes are in their shown form ("*", "#").
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace k230r {

bool IsLongComposedCode(std::string_view code);
bool IsShortComposedCode(std::string_view code);

// "0" appended until the text has three characters ("7" -> "700", "" -> "000").
std::string CompleteToThree(std::string_view text);

// After the self ID changed: a long code whose fourth character is the interval character, and a
// short code that starts with it, end in the new self ID. The old digits are not compared.
void RewriteForSelfId(std::span<std::string> codes, std::string_view interval, std::string_view selfId);

// After the interval character changed: a long or short code whose last three digits are the self
// ID takes the new character. The old character is not compared.
void RewriteForInterval(std::span<std::string> codes, std::string_view interval, std::string_view selfId);

// The special call code: the number completed to three characters, the interval character and the
// self ID completed to three characters, so it always has the long shape.
std::string ComposeSpecialCall(std::string_view number, std::string_view interval, std::string_view selfId);

}  // namespace k230r
