/*
 * Checks the writer and reader of file bodies one value at a time, against bytes and texts written
 * out by hand. Each table row holds a lambda that makes its calls, and the loop under the table
 * gives it a fresh code page converter and a fresh writer or reader, so no row sees what another
 * left behind. Both directions share the same low-byte-first forms. The rows also pin the failure
 * rules: a checked write that cannot hold its value still puts bytes and returns false, while a
 * read that cannot deliver throws FileReadError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "body_fixture.h"
#include "files/file_body.h"

namespace k230r {
namespace {

using Bytes = std::vector<Byte>;

// One write of each form and the bytes it gives; "~" before them: the value does not fit, the
// bytes are the nearest value the form holds and the write says so.
struct WriteCase {
    const char* what;
    // Calls without a result, such as File_Set_Byte and File_Set_Word_Data, are wrapped in lambdas
    // that return true, so the loop can treat each row alike.
    std::function<bool(FileBodyWriter&)> write;
    // Hex bytes in file order with one blank between them, so 3217 (0x0C91) in two bytes reads 91
    // 0C.
    const char* bytes;
    // Matters to the text rows: under 936 the character U+4E2D takes two bytes, D6 D0, and 1252
    // has no place for it.
    int codePage = kCodePageWestern;
};

// In the text rows the last two arguments choose the form: a fixed length pads with zero bytes, a
// maximum length adds one zero byte if there is room. Trailing blanks go before the text is cut at
// its first NUL, so AB, two blanks, NUL, xy, two blanks keeps the blanks after AB: 41 42 20 20 00.
// A double-byte character that would straddle the limit is left out whole and the write returns
// false. A character the code page lacks becomes 3F and also returns false, whereas a question
// mark of the text's own does not.
TEST(FileBodyPrimitives, WritesEachFormAndTheNearestValueOfOneItCannotHold) {
    // Scaled writes multiply by a power of ten and round halves to even: 446.00625 with 5 places
    // is 44600625 (0x02A88D31), stored as 31 8D A8 02, and 0.25 with 1 place is 2.5, stored as 02.
    // Values out of range stop at the nearest limit: 6553.6 gives 65536, one past two bytes, so FF
    // FF and false. File_Set_Low_Bytes differs, keeping the low bytes of 70000 (0x11170) as 70 11
    // and returning false. File_Set_Word_Data takes negative values, -32768 giving 00 80.
    const std::vector<WriteCase> cases = {
        {"L4 -1", [](auto& w) { return w.File_Set_Long_Data(-1, 4); }, "FF FF FF FF"},
        {"L4 largest", [](auto& w) { return w.File_Set_Long_Data(0x7FFFFFFF, 4); }, "FF FF FF 7F"},
        {"L3 largest DMR ID", [](auto& w) { return w.File_Set_Long_Data(16777215, 3); }, "FF FF FF"},
        {"L3 past it: the largest", [](auto& w) { return w.File_Set_Long_Data(16777216, 3); }, "~FF FF FF"},
        {"L2 65535", [](auto& w) { return w.File_Set_Long_Data(65535, 2); }, "FF FF"},
        {"L2 negative: 0", [](auto& w) { return w.File_Set_Long_Data(-1, 2); }, "~00 00"},
        {"L1 300 does not wrap", [](auto& w) { return w.File_Set_Long_Data(300, 1); }, "~FF"},
        {"B 300 as GetByteValue", [](auto& w) { w.File_Set_Byte(GetByteValue(300)); return true; }, "2C"},
        {"B -3 as GetByteValue", [](auto& w) { w.File_Set_Byte(GetByteValue(-3)); return true; }, "00"},
        {"I2 32767", [](auto& w) { return w.File_Set_Int_Data(32767, 2); }, "FF 7F"},
        {"I2 32768", [](auto& w) { return w.File_Set_Int_Data(32768, 2); }, "~FF 7F"},
        {"I2 -1", [](auto& w) { return w.File_Set_Int_Data(-1, 2); }, "~00 00"},
        {"word -1", [](auto& w) { w.File_Set_Word_Data(-1); return true; }, "FF FF"},
        {"word -32768", [](auto& w) { w.File_Set_Word_Data(-32768); return true; }, "00 80"},
        {"tone 321.7 Hz", [](auto& w) { return w.File_Set_Ddl_Data(321.7, 1, 2); }, "91 0C"},
        {"tone 928.1 Hz", [](auto& w) { return w.File_Set_Ddl_Data(928.1, 1, 2); }, "41 24"},
        {"half to even, down", [](auto& w) { return w.File_Set_Ddl_Data(0.25, 1, 1); }, "02"},
        {"half to even, up", [](auto& w) { return w.File_Set_Ddl_Data(0.75, 1, 1); }, "08"},
        {"tone past 6553.5 Hz", [](auto& w) { return w.File_Set_Ddl_Data(6553.6, 1, 2); }, "~FF FF"},
        {"frequency 446.00625", [](auto& w) { return w.File_Set_Ddl_Data(446.00625, 5, 4); }, "31 8D A8 02"},
        {"far below 32 bits", [](auto& w) { return w.File_Set_Ddl_Data(-1e300, 5, 4); }, "~00 00 00 80"},
        {"no number", [](auto& w) { return w.File_Set_Ddl_Data(std::nan(""), 5, 3); }, "~00 00 00"},
        {"low bytes of 70000", [](auto& w) { return w.File_Set_Low_Bytes(70000, 2); }, "~70 11"},
        {"low bytes of -1", [](auto& w) { return w.File_Set_Low_Bytes(-1, 2); }, "~FF FF"},
        {"low bytes of 65535", [](auto& w) { return w.File_Set_Low_Bytes(65535, 2); }, "FF FF"},
        {"frequency beyond 32 bits", [](auto& w) { return w.File_Set_Ddl_Data(30000.0, 5, 4); }, "~FF FF FF 7F"},
        {"Z(14) WELCOME", [](auto& w) { return w.File_Set_Byte_Data_Str(u"WELCOME", 0, 14); }, "57 45 4C 43 4F 4D 45 00"},
        {"Z: padding removed, cut at the first NUL",
         [](auto& w) { return w.File_Set_Byte_Data_Str(std::u16string_view(u"AB  \0xy  ", 9), 0, 14); }, "41 42 20 20 00"},
        {"Z: padding blanks", [](auto& w) { return w.File_Set_Byte_Data_Str(u"AB      ", 0, 14); }, "41 42 00"},
        {"Z(4) fills it: no terminator", [](auto& w) { return w.File_Set_Byte_Data_Str(u"ABCD", 0, 4); }, "41 42 43 44"},
        {"Z(4) cuts a longer text", [](auto& w) { return w.File_Set_Byte_Data_Str(u"ABCDEF", 0, 4); }, "~41 42 43 44"},
        {"Z empty", [](auto& w) { return w.File_Set_Byte_Data_Str(u"", 0, 14); }, "00"},
        {"F(4) WELCOME", [](auto& w) { return w.File_Set_Byte_Data_Str(u"WELCOME", 4, 0); }, "~57 45 4C 43"},
        {"F(3) padded", [](auto& w) { return w.File_Set_Byte_Data_Str(u"0", 3, 0); }, "30 00 00"},
        {"Z(2) never splits a double-byte character",
         [](auto& w) { return w.File_Set_Byte_Data_Str(u"A\u4E2D", 0, 2); }, "~41 00", kCodePageSimplifiedChinese},
        {"Z(3) double-byte text that fits", [](auto& w) { return w.File_Set_Byte_Data_Str(u"A\u4E2D", 0, 3); },
         "41 D6 D0", kCodePageSimplifiedChinese},
        {"F(2) never splits one", [](auto& w) { return w.File_Set_Byte_Data_Str(u"A\u4E2D", 2, 0); }, "~41 00",
         kCodePageSimplifiedChinese},
        {"Z Latin text in 1252", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u00E9t\u00E9", 0, 8); }, "E9 74 E9 00"},
        // A "?" of the value's own is kept; one written for a character the code page lacks is not.
        {"Z 1252 quotes, dash, half", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u201E\u00BD\u201C \u2013 ?", 0, 16); },
         "84 BD 93 20 96 20 3F 00"},
        {"Z 1252 lacks lambda", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u03BB/2", 0, 16); }, "~3F 2F 32 00"},
        {"Z 1252 lacks one beside a question mark", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u03A9?", 0, 16); },
         "~3F 3F 00"},
        {"Z 1251 holds Cyrillic and No.", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u0414\u0435\u0436 \u2116?", 0, 16); },
         "C4 E5 E6 20 B9 3F 00", kCodePageCyrillic},
        {"Z 1251 lacks e acute", [](auto& w) { return w.File_Set_Byte_Data_Str(u"Caf\u00E9", 0, 16); }, "~43 61 66 3F 00",
         kCodePageCyrillic},
        {"F(6) Latin-1 lacks omega", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u00B5V \u03A9", 6, 0); },
         "~B5 56 20 3F 00 00", kCodePageLatin1},
        {"F(6) Latin-1 micro", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u00B5V ?", 6, 0); }, "B5 56 20 3F 00 00",
         kCodePageLatin1},
        {"Z 936 question mark after a character", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u503C?\u03BCV", 0, 16); },
         "D6 B5 3F A6 CC 56 00", kCodePageSimplifiedChinese},
        {"Z 936 lacks won", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u503C\u20A9?", 0, 16); }, "~D6 B5 3F 3F 00",
         kCodePageSimplifiedChinese},
        {"Z 936 lacks a character beyond 16 bits", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\U0001F600 Z", 0, 16); },
         "~3F 20 5A 00", kCodePageSimplifiedChinese},
        {"Z 936 lacks half of a pair", [](auto& w) { return w.File_Set_Byte_Data_Str(std::u16string{u'A', 0xD800}, 0, 16); },
         "~41 3F 00", kCodePageSimplifiedChinese},
        {"F(4) 936 cut inside the second character",
         [](auto& w) { return w.File_Set_Byte_Data_Str(u"A\u503C\u73ED", 4, 0); }, "~41 D6 B5 00", kCodePageSimplifiedChinese},
        {"Z(5) 936 exactly fills it", [](auto& w) { return w.File_Set_Byte_Data_Str(u"A\u503C\u73ED", 0, 5); },
         "41 D6 B5 B0 E0", kCodePageSimplifiedChinese},
        {"Z(4) 950 cut inside the second character", [](auto& w) { return w.File_Set_Byte_Data_Str(u"?\u983B\u9053", 0, 4); },
         "~3F C0 57 00", kCodePageTraditionalChinese},
        {"Z 950 lacks a simplified character", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u9891\u9053?", 0, 16); },
         "~3F B9 44 3F 00", kCodePageTraditionalChinese},
        {"Z 950 holds the traditional one", [](auto& w) { return w.File_Set_Byte_Data_Str(u"\u983B\u9053?", 0, 16); },
         "C0 57 B9 44 3F 00", kCodePageTraditionalChinese},
    };
    for (const auto& c : cases) {
        CodePageConverter ansi(c.codePage);
        FileBodyWriter writer(ansi, 0);
        const std::string_view expected(c.bytes);
        // The mark serves twice: its absence is the result expected of the write, its presence is
        // the one character to skip before the hex text is compared.
        const bool whole = !expected.starts_with('~');
        EXPECT_EQ(c.write(writer), whole) << c.what;
        EXPECT_EQ(testing::HexBytes(writer.FileBuffer), expected.substr(whole ? 0 : 1)) << c.what;
        // The buffer of a new writer is empty, so the cursor must equal its size after one write,
        // also when the value was cut or replaced; otherwise the next field would land in the
        // wrong place.
        EXPECT_EQ(writer.FileCursor(), static_cast<std::int32_t>(writer.FileBuffer.size())) << c.what;
    }
}

// The result is turned into text so that numbers, strings and contacts fit one table.
struct ReadCase {
    const char* what;
    Bytes bytes;
    // May call the reader more than once. The 7-bit and contact rows append their index and bit
    // position to the text, because those are held by the lambda and not by the reader.
    std::function<std::string(FileBodyReader&)> read;
    const char* value;  // nullptr: the reader fails
    // FileCursor expected after a read that succeeds. It is 0 for the 7-bit and contact reads,
    // which move the index passed to them and leave the cursor alone. Rows that fail keep -1,
    // which is not compared.
    std::int32_t cursor = -1;
    int codePage = kCodePageWestern;
};

// Shows a NUL as <0>, because the expected values are C strings and would end at a real one. Units
// are converted one at a time, which suits the rows here, as none of them holds a surrogate pair.
std::string Utf8(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += c == u'\0' ? std::string("<0>") : Utf16ToUtf8(std::u16string(1, c));
    return out;
}

// The form decides what the bytes mean: 00 80 is -32768 as a word and a failure as I2, whose
// largest value is 32767. Text comes back with a NUL even if the field had no terminator. A fixed
// field uses up its whole length although its text ends earlier: 41 00 42 43 gives A and leaves
// the cursor at 4.
TEST(FileBodyPrimitives, ReadsEachFormOrFails) {
    // std::to_string prints a double with six decimals, so the tone row compares with 928.1 inside
    // its lambda and prints 1 for true.
    const auto num = [](auto value) { return std::to_string(value); };
    const std::vector<ReadCase> cases = {
        {"L4 FF FF FF FF", {0xFF, 0xFF, 0xFF, 0xFF}, [&](auto& r) { return num(r.File_Get_Long_Data(4)); }, "-1", 4},
        {"L2 FF FF", {0xFF, 0xFF}, [&](auto& r) { return num(r.File_Get_Long_Data(2)); }, "65535", 2},
        {"L3 FF FF FF", {0xFF, 0xFF, 0xFF}, [&](auto& r) { return num(r.File_Get_Long_Data(3)); }, "16777215", 3},
        {"I2 00 80 fails", {0x00, 0x80}, [&](auto& r) { return num(r.File_Get_Int_Data(2)); }, nullptr},
        {"the same bytes as a word", {0x00, 0x80}, [&](auto& r) { return num(r.File_Get_Word_Data()); }, "-32768", 2},
        {"I2 FF 7F", {0xFF, 0x7F}, [&](auto& r) { return num(r.File_Get_Int_Data(2)); }, "32767", 2},
        {"tone 41 24", {0x41, 0x24}, [&](auto& r) { return num(r.File_Get_Ddl_Data(1, 2) == 928.1); }, "1", 2},
        {"past the end", {0x01}, [&](auto& r) { return num(r.File_Get_Long_Data(2)); }, nullptr},
        {"Z(14) WELCOME", {0x57, 0x45, 0x4C, 0x43, 0x4F, 0x4D, 0x45, 0x00, 0x99},
         [&](auto& r) { return Utf8(r.File_Get_Byte_Data_Str(0, 14)); }, "WELCOME<0>", 8},
        {"F(4) WELC", {0x57, 0x45, 0x4C, 0x43}, [&](auto& r) { return Utf8(r.File_Get_Byte_Data_Str(4, 0)); },
         "WELC<0>", 4},
        {"F(4) takes all four bytes", {0x41, 0x00, 0x42, 0x43, 0x44},
         [&](auto& r) { return Utf8(r.File_Get_Byte_Data_Str(4, 0)); }, "A<0>", 4},
        {"Z empty", {0x00}, [&](auto& r) { return Utf8(r.File_Get_Byte_Data_Str(0, 14)); }, "<0>", 1},
        {"Z(4) without terminator stops at 4", {0x41, 0x42, 0x43, 0x44, 0x45},
         [&](auto& r) { return Utf8(r.File_Get_Byte_Data_Str(0, 4)); }, "ABCD<0>", 4},
        {"Z cut by the end", {0x41, 0x42}, [&](auto& r) { return Utf8(r.File_Get_Byte_Data_Str(0, 14)); }, nullptr},
        {"F cut by the end", {0x41, 0x42}, [&](auto& r) { return Utf8(r.File_Get_Byte_Data_Str(3, 0)); }, nullptr},
        {"7-bit AB", {0x41, 0x21, 0x00},
         [&](auto& r) {
             // Characters are packed from the lowest bit up. Bits 0 to 6 of 41 give A; bit 7 of 41
             // and bits 0 to 5 of 21 give 0x42, B. The seven zero bits after them end the text at
             // bit 21, which is byte 2, bit 5.
             std::size_t i = 0;
             int b = 0;
             const auto text = Utf8(r.File_Get_7Bit_Str(i, b));
             return text + " " + num(i) + " " + num(b);
         },
         "AB<0> 2 5", 0},
        {"7-bit abc", {0x61, 0xF1, 0x18, 0x00},
         [&](auto& r) {
             // Three characters and the terminator take 4 * 7 = 28 bits, so the position after
             // them is byte 3, bit 4.
             std::size_t i = 0;
             int b = 0;
             const auto text = Utf8(r.File_Get_7Bit_Str(i, b));
             return text + " " + num(i) + " " + num(b);
         },
         "abc<0> 3 4", 0},
        {"7-bit empty text, then one from bit 7", {0x80, 0x20, 0x00},
         [&](auto& r) {
             // The first seven bits of 80 are zero and form an empty text. The second read starts
             // at bit 7 and joins that 1 with the 20 of the next byte to 1 + 0x40 = 0x41, A.
             std::size_t i = 0;
             int b = 0;
             const auto empty = Utf8(r.File_Get_7Bit_Str(i, b));
             // Taken before the second read, which moves i and b on.
             const auto at = num(i) + " " + num(b);
             return empty + " " + at + " " + Utf8(r.File_Get_7Bit_Str(i, b));
         },
         "<0> 0 7 A<0>", 0},
        {"packed contact 0A 01 00 2C 01 B0", {0x0A, 0x01, 0x00, 0x2C, 0x01, 0xB0, 0, 0, 0, 0, 0, 0, 0x55},
         [&](auto& r) {
             // 0A 01 00 is 266 and 2C 01 is 300. In B0 (1011 0000) bits 4 and 5 give call type 3,
             // bits 6 and 7 give ring 2. The index ends at 12, before the 55.
             std::size_t i = 0;
             const auto c = r.File_Get_Contact_Data(i);
             return num(c.Code) + " " + num(c.ID) + " " + num(c.Call_Type) + " " + num(c.Ring) + " " + num(i);
         },
         "266 300 3 2 12", 0},
        {"packed contact with 31 in byte 5", {0x0A, 0x01, 0x00, 0x2C, 0x01, 0x31, 0, 0, 0, 0, 0, 0},
         [&](auto& r) {
             // The lowest bit of byte 5 is bit 16 of the ID: 300 + 65536 = 65836. The rest of 31
             // (0011 0001) gives call type 3 and ring 0.
             std::size_t i = 0;
             const auto c = r.File_Get_Contact_Data(i);
             return num(c.Code) + " " + num(c.ID) + " " + num(c.Call_Type) + " " + num(c.Ring);
         },
         "266 65836 3 0", 0},
        {"7-bit text past the end", {0x41, 0x21},
         [&](auto& r) {
             // Two bytes are 16 bits: A and B use 14 of them, and the 2 left cannot hold a
             // terminator.
             std::size_t i = 0;
             int b = 0;
             return Utf8(r.File_Get_7Bit_Str(i, b));
         },
         nullptr},
        {"Z double-byte", {0x41, 0xD6, 0xD0, 0x00}, [&](auto& r) { return Utf8(r.File_Get_Byte_Data_Str(0, 8)); },
         "A\xE4\xB8\xAD<0>", 4, kCodePageSimplifiedChinese},
    };
    for (const auto& c : cases) {
        CodePageConverter ansi(c.codePage);
        FileBodyReader reader(c.bytes, "V1299", ansi);
        // A failing row ends here; where the cursor stands after a throw is not pinned.
        if (c.value == nullptr) {
            EXPECT_THROW(c.read(reader), FileReadError) << c.what;
            continue;
        }
        EXPECT_EQ(c.read(reader), c.value) << c.what;
        EXPECT_EQ(reader.FileCursor, c.cursor) << c.what;
    }
}

TEST(FileBodyPrimitives, ByteValuesAndScales) {
    // Negative values become 0, while values above 255 keep their low eight bits: 300 - 256 = 44.
    EXPECT_EQ(GetByteValue(-3), 0);
    EXPECT_EQ(GetByteValue(-1), 0);
    EXPECT_EQ(GetByteValue(300), 44);
    EXPECT_EQ(GetByteValue(255), 255);
    // The factor for 5 decimal places. For 10 places the function gives 0, not a larger power.
    EXPECT_EQ(GetValid_Ddl(5), 100000.0);
    EXPECT_EQ(GetValid_Ddl(10), 0.0);
    // The index counts from 0 and is shown from 1, so 11 reads as 12; -1 marks a place without an
    // entry number.
    EXPECT_EQ(DescribeBodyPlace({"Channels", 11, "RX_Fre"}), "Channels 12: RX_Fre");
    EXPECT_EQ(DescribeBodyPlace({"Optional settings", -1, "VfoScanFreq"}), "Optional settings: VfoScanFreq");
}

}  // namespace
}  // namespace k230r
