/*
 * Holds the parts of the body reader that need no template: the version number taken from the tag
 * once at construction, and the checked or raw reads built on the wrapped file reader.
 */
#include "siblings/common/body_stream.h"

namespace k230r {

int VersionTagNumber(std::string_view tag) {
    if (tag.size() < 2 || tag[0] != 'V') return 0;
    int number = 0;
    for (char c : tag.substr(1)) {
        // Tested before the multiplication, so the result never exceeds 999999; "V1234567" gives 0
        // at its seventh digit.
        if (c < '0' || c > '9' || number > 99999) return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

BodyStream::BodyStream(std::span<const Byte> body, std::string_view versionTag, const CodePageConverter& ansi)
    : in_(body, versionTag, ansi), version_(VersionTagNumber(versionTag)) {}

long BodyStream::Number(NumberCode code) {
    switch (code) {
        case NumberCode::B: return B();
        case NumberCode::S2: return S2();
        case NumberCode::N2: return N(2);
        case NumberCode::N3: return N(3);
        case NumberCode::N4: return N(4);
    }
    return 0;
}

long BodyStream::Index(NumberCode code, long first, long last) {
    const long n = Number(code);
    // Both ends are allowed. List relies on this: with first 1 and 16 entries, 16 becomes slot 15
    // and 17 throws before the table is touched.
    if (n < first || n > last) throw FileReadError("an entry number outside its table");
    return n;
}

std::span<const Byte> BodyStream::Take(std::size_t n) {
    // Noted before Skip moves the cursor. The result is a view into the buffer, not a copy.
    const std::size_t at = position();
    in_.Skip(n);
    return in_.FileBuffer.subspan(at, n);
}

}  // namespace k230r
