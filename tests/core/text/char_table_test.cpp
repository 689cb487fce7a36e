#include "core/text/char_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <sstream>
#include <string>

namespace k230r::chars {
namespace {

// FNV-1a over values, each by its bytes from the lowest: a table that differs in one field of one
// character has another digest.
class Digest {
public:
    void Add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3u;
        }
    }
    void Add(const CharInfo& k) {
        for (const std::uint8_t field : {static_cast<std::uint8_t>(k.kind), static_cast<std::uint8_t>(k.script),
                                         static_cast<std::uint8_t>(k.cls), k.flags, k.han, k.held}) {
            Add(field, 1);
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

std::string Hex(std::uint64_t value) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << value << "u";
    return out.str();
}

// The weighing of every text file reading rests on this table, which the build makes from ICU and
// the system's iconv: a build machine with another ICU or another iconv makes another table, and
// the files its program reads weigh otherwise. The digests pin the table the weighing's tests were
// checked with.
TEST(CharTable, IsTheOneTheWeighingWasCheckedWith) {
    Digest bmp;
    for (const CharInfo& k : kBmp) bmp.Add(k);
    Digest supplementary;
    supplementary.Add(kSupplementaryRanges, 8);
    for (std::size_t i = 0; i < kSupplementaryRanges; ++i) {
        supplementary.Add(kSupplementary[i].first, 4);
        supplementary.Add(kSupplementary[i].info);
    }
    Digest cyrillic;
    for (const std::uint8_t alphabets : kCyrillicAlphabets) cyrillic.Add(alphabets, 1);
    Digest compositions;
    compositions.Add(kHeldCompositionCount, 8);
    for (std::size_t i = 0; i < kHeldCompositionCount; ++i) compositions.Add(kHeldCompositions[i], 4);

    const struct {
        const char* part;
        std::uint64_t made;
        std::uint64_t checked;
    } parts[] = {
        {"the characters of 16 bits", bmp.value(), 0xD7F058DA8A3FE321u},
        {"the ranges beyond 16 bits", supplementary.value(), 0x89AC7A324918E774u},
        {"the Cyrillic alphabets", cyrillic.value(), 0xCD50DD7EA8703C6Du},
        {"the letters with an accent after them", compositions.value(), 0xF3CAD24338E4B5FEu},
    };
    for (const auto& p : parts) {
        EXPECT_EQ(p.made, p.checked)
            << "The table of characters this build made (ICU " << kMadeWithIcu << ", Unicode " << kMadeWithUnicode
            << ", " << kMadeWithIconv << "'s iconv) differs in " << p.part
            << " from the one the tests were checked with (ICU 72.1, Unicode 15.0, glibc 2.36's iconv). Where "
               "the change is meant (another ICU or iconv, a change to char_table_maker.cpp), run every test of "
               "the text file readings and, when they pass, put "
            << Hex(p.made) << " for " << Hex(p.checked) << " here and name the ICU in the README's build notes.";
    }
}

}  // namespace
}  // namespace k230r::chars
