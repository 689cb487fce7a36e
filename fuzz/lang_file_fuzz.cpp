// Language files can be edited or replaced by users: a text lookup must survive any bytes in any
// of the languages' code pages, and never give more than the kMaxLangTextBytes it keeps.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/text/lang_text.h"

namespace {

// An id written in the file, so that look-ups also hit existing keys, not only absent ones.
long IdFromText(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return 0;
    std::size_t begin = text.rfind('\n', equals);
    begin = begin == std::string_view::npos ? 0 : begin + 1;
    long id = 0;
    bool negative = false;
    for (std::size_t i = begin; i < equals && i < begin + 12; ++i) {
        const char c = text[i];
        if (c == '-') negative = true;
        if (c >= '0' && c <= '9') id = id * 10 + (c - '0');
    }
    return negative ? -id : id;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto& language = k230r::kLanguages[input.ConsumeIntegralInRange<std::size_t>(0, k230r::kLanguages.size() - 1)];
    const std::string section = input.ConsumeRandomLengthString(16);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const k230r::LanguageFile file(bytes, language.codePage);
    for (const long id : {0L, 90000L, -1L, IdFromText(bytes)}) {
        for (const std::string_view s : {std::string_view("OTHER"), std::string_view("MSG"), std::string_view(section)}) {
            // Each kept byte decodes to at most one character of at most three UTF-8 bytes.
            if (file.Text(id, s).size() > k230r::kMaxLangTextBytes * 3) std::abort();
        }
    }
    return 0;
}
