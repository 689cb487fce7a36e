// Text in capitals as its language writes it ("Gdańsk" in capitals is "GDAŃSK", "Straße" "STRASSE"),
// by ICU's case rules.
#pragma once

#include <string>
#include <string_view>

namespace k230r {

std::u16string InCapitals(std::u16string_view text);

}  // namespace k230r
