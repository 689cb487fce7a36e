// Text in capitals as its language writes it ("Gdańsk" in capitals is "GDAŃSK", "Straße" "STRASSE"),
// by ICU's case rules, those of the language of `locale` where it has its own ("el": Greek capitals
// without their accents, "tr": "i" in capitals "İ").
#pragma once

#include <string>
#include <string_view>

namespace k230r {

std::u16string InCapitals(std::u16string_view text, const char* locale = "");

}  // namespace k230r
