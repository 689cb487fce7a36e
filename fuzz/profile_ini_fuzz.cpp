// Ini files come from users, older program versions and other tools: parsing must survive any
// bytes, and an edit must always read back as written.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/platform/profile_ini.h"

namespace {

bool ReadsBackVerbatim(std::string_view value) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (!value.empty() && (blank(value.front()) || blank(value.back()))) return false;
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return !quoted;
}

// A name that occurs in the text, so that look-ups and edits hit existing lines, not only new ones.
std::string NameFromText(std::string_view text, char open, char close) {
    const std::size_t begin = open == '\0' ? 0 : text.find(open);
    if (begin == std::string_view::npos) return {};
    const std::size_t from = open == '\0' ? 0 : begin + 1;
    const std::size_t end = text.find(close, from);
    return std::string(text.substr(from, std::min<std::size_t>(end == std::string_view::npos ? text.size() : end, from + 64) - from));
}

void CheckEdit(const std::string& bytes, const std::string& section, const std::string& key, const std::string& value) {
    std::string edited = bytes;
    if (!k230r::EditProfileBytes(edited, section, key, value)) {
        if (edited != bytes) std::abort();  // a refused edit changes nothing
        return;
    }
    if (ReadsBackVerbatim(value) && k230r::ProfileIni::Parse(edited).Get(section, key) != value) std::abort();

    if (!k230r::EditProfileBytes(edited, section, key, std::nullopt)) std::abort();
    if (k230r::ProfileIni::Parse(edited).Get(section, key).has_value()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(24);
    const std::string key = input.ConsumeRandomLengthString(24);
    const std::string value = input.ConsumeRandomLengthString(24);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const auto ini = k230r::ProfileIni::Parse(bytes);
    const std::string textSection = NameFromText(bytes, '[', ']');
    const std::string textKey = NameFromText(bytes.substr(std::min(bytes.size(), bytes.find('\n') + 1)), '\0', '=');
    for (const std::string* s : {&section, &textSection}) {
        for (const std::string* k : {&key, &textKey}) {
            (void)ini.Get(*s, *k);
            CheckEdit(bytes, *s, *k, value);
        }
    }
    return 0;
}
