// A menu caption as a name in a sentence.
#pragma once

#include <string>
#include <string_view>

namespace k230r {

// Without its keyboard mark and trailing dots: "&Serial Port..." gives "Serial Port", "默认信道(&D)..."
// gives "默认信道".
inline std::string PlainCaption(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) continue;
        plain += text[i];
    }
    while (!plain.empty() && (plain.back() == '.' || plain.back() == ' ')) plain.pop_back();
    // "设置(S)": the mark in brackets goes too.
    if (plain.size() >= 3 && plain[plain.size() - 3] == '(' && plain.back() == ')') plain.resize(plain.size() - 3);
    return plain;
}

}  // namespace k230r
