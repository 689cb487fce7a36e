/*
 * Checks reading and writing of INI files in the manner of the Windows profile functions, and that
 * a write replaces the file as a whole. GetProfileString and GetProfileInt take a path and fall
 * back to the default when file, section or key is missing; ProfileIni::Parse works on bytes in
 * memory. WriteProfileString sets or deletes one key and keeps the others, or refuses and leaves
 * the file alone. The case tables drive most of this: put a file in place, make the call, compare
 * the result.
 */
#include "core/platform/profile_ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <random>
#include <string>

#include "core/platform/atomic_file.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// A file that cannot be read comes back as "<missing>", so it cannot be mistaken for an empty one.
std::string ReadBack(const fs::path& file) { return ReadWholeFile(file).value_or("<missing>"); }

void WriteFixture(const fs::path& file, std::string_view bytes) { ASSERT_TRUE(WriteFileAtomically(file, bytes)); }

// Must stand before kReadCases, whose initialiser uses it: within a file such objects are set up
// in the order they are defined.
const std::string kLong300(300, 'a');

// bufferSize counts the closing zero as the Windows call does, so the value returned has at most
// bufferSize - 1 bytes, and none for 0.
struct ReadCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    const char* defaultValue;
    std::size_t bufferSize;
    std::string expected;
};

// Outer blanks go first, then one pair of quotes, so blanks inside the quotes survive. A quote is
// removed only with a partner of the same kind at the other end; a lone one is itself the value.
// The search stops at the first section of a name: [S] with k=1 followed by [s] with j=2 has no j.
// The default is cut like a value: "abcdef" with a buffer of 3 gives "ab".
const ReadCase kReadCases[] = {
    {"names ignore case", "[Setup]\nLanguage=English\n", "setup", "LANGUAGE", "-", 255, "English"},
    {"names are trimmed", "  [ Setup ]  \n  Language  =  English  \n", " Setup\t", "\tLanguage ", "-", 255, "English"},
    {"value trimmed of blanks and tabs", "[S]\nk=\t x y \t\n", "S", "k", "-", 255, "x y"},
    {"double quotes removed, inner blanks kept", "[S]\nk= \"  a b \"  \n", "S", "k", "-", 255, "  a b "},
    {"single quotes removed", "[S]\nk='x'\n", "S", "k", "-", 255, "x"},
    {"unmatched quotes kept", "[S]\nk=\"x'\n", "S", "k", "-", 255, "\"x'"},
    {"a lone quote is kept", "[S]\nk=\"\n", "S", "k", "-", 255, "\""},
    {"only one pair of quotes removed", "[S]\nk=\"\"x\"\"\n", "S", "k", "-", 255, "\"x\""},
    {"255-byte buffer holds 254", "[S]\nk=" + kLong300 + "\n", "S", "k", "-", 255, kLong300.substr(0, 254)},
    {"small buffer cuts the value", "[S]\nk=abcdef\n", "S", "k", "-", 4, "abc"},
    {"buffer of 0 gives nothing", "[S]\nk=abcdef\n", "S", "k", "-", 0, ""},
    {"missing section gives default", "[S]\nk=1\n", "T", "k", "def", 255, "def"},
    {"missing key gives default", "[S]\nk=1\n", "S", "j", "def", 255, "def"},
    {"default is cut too", "[S]\n", "S", "k", "abcdef", 3, "ab"},
    {"default loses trailing blanks", "", "S", "k", "def  ", 255, "def"},
    {"empty file gives default", "", "S", "k", "def", 255, "def"},
    {"empty value is a value", "[S]\nk=\n", "S", "k", "def", 255, ""},
    {"first key wins", "[S]\nk=1\nK=2\n", "S", "k", "-", 255, "1"},
    {"first section wins", "[S]\nk=1\n[T]\n[s]\nk=2\n", "S", "k", "-", 255, "1"},
    {"a repeated section is not searched", "[S]\nk=1\n[s]\nj=2\n", "S", "j", "def", 255, "def"},
    {"CRLF lines", "[S]\r\nk=1\r\nj= 2 \r\n", "S", "j", "-", 255, "2"},
    {"comment lines hold no keys", "[S]\n;k=1\n  ; j=2\nk=3\n", "S", "k", "-", 255, "3"},
    {"commented key is absent", "[S]\n  ; j=2\n", "S", "j", "def", 255, "def"},
    {"keys before any section belong to none", "k=1\n[S]\nj=2\n", "", "k", "def", 255, "def"},
    {"value keeps later '='", "[S]\nurl=a=b\n", "S", "url", "-", 255, "a=b"},
    {"last line without newline", "[S]\nk=1", "S", "k", "-", 255, "1"},
    {"legacy code page bytes kept", "[S]\n\xC4\xE3=\xBA\xC3\xB0\xA1\n", "S", "\xC4\xE3", "-", 255, "\xBA\xC3\xB0\xA1"},
    {"UTF-8 byte order mark skipped", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "-", 255, "1"},
};

TEST(ProfileIniRead, BehavesLikeGetPrivateProfileString) {
    TempFolder temp;
    const fs::path file = temp.path() / "test.ini";
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.what);
        WriteFixture(file, c.file);
        EXPECT_EQ(GetProfileString(file, c.section, c.key, c.defaultValue, c.bufferSize), c.expected);
    }
}

// Where section headers end and what a value without a number reads as, the way Windows reads
// the files users carry over and edit by hand. "def" and 99 are the defaults asked for.
TEST(ProfileIniRead, HeadersAndNumbersAsWindowsReadsThem) {
    struct Case {
        const char* what;
        const char* file;
        const char* section;
        const char* key;
        const char* text;
        long number;
    };
    // The name runs from '[' to the first ']', or to the end of the line where there is none, and
    // is trimmed: "[language] ; see [notes]" is just "language". text and number read the same
    // value: "-12x" stays whole as text and gives -12, while a word gives 0. The default 99 is for
    // a key that is not there, not for a value that is no number.
    const Case cases[] = {
        {"header without ']' names its section", "[A]\nx=1\n[language\nk=7\n", "language", "k", "7", 7},
        {"... and its keys leave the section before", "[A]\nx=1\n[language\nk=7\n", "A", "k", "def", 99},
        {"... with blanks after the name", "[language \t\nk=7\n", "language", "k", "7", 7},
        {"... on the last line", "[A]\nk=1\n[language", "language", "k", "def", 99},
        {"header ends at the first ']'", "[language] ; see [notes]\nk=7\n", "language", "k", "7", 7},
        {"... and the rest names nothing", "[language] ; see [notes]\nk=7\n", "language] ; see [notes", "k", "def", 99},
        {"... nor does a stray ']'", "[language]x]\nk=7\n", "language", "k", "7", 7},
        {"header with trailing blanks", "[language]  \t\nk=7\n", "language", "k", "7", 7},
        {"header with a comment after ']'", "[language] ; comment\nk=7\n", "language", "k", "7", 7},
        {"blanks inside the brackets", "[ language ]\nk=7\n", "language", "k", "7", 7},
        {"a key before any header", "k=7\n[language]\nj=1\n", "language", "k", "def", 99},
        {"duplicate sections: the first is searched", "[language]\nk=7\n[language]\nk=8\nj=9\n", "language", "j",
         "def", 99},
        {"... and its key wins", "[language]\nk=7\n[language]\nk=8\n", "language", "k", "7", 7},
        {"a word reads as 0", "[S]\nk=abc\n", "S", "k", "abc", 0},
        {"an empty value reads as 0", "[S]\nk=\n", "S", "k", "", 0},
        {"a lone sign reads as 0", "[S]\nk= - \n", "S", "k", "-", 0},
        {"a sign before a blank reads as 0", "[S]\nk=- 5\n", "S", "k", "- 5", 0},
        {"a quoted word reads as 0", "[S]\nk=\"x\"\n", "S", "k", "x", 0},
        {"a number with blanks and sign", "[S]\nk= -12x \n", "S", "k", "-12x", -12},
        {"a missing key gives the default", "[S]\nk=abc\n", "S", "j", "def", 99},
        {"a missing section gives the default", "[S]\nk=abc\n", "T", "k", "def", 99},
    };
    TempFolder temp;
    const fs::path file = temp.path() / "test.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFixture(file, c.file);
        EXPECT_EQ(GetProfileString(file, c.section, c.key, "def"), c.text);
        EXPECT_EQ(GetProfileInt(file, c.section, c.key, 99), c.number);
    }
}

TEST(ProfileIniRead, UnreadableFilesGiveTheDefault) {
    TempFolder temp;
    fs::create_directory(temp.path() / "folder.ini");
    // Three ways to have nothing to read: no such file, a folder in its place, an empty path.
    for (const fs::path& file : {temp.path() / "missing.ini", temp.path() / "folder.ini", fs::path()}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(GetProfileString(file, "S", "k", "def"), "def");
        EXPECT_EQ(GetProfileInt(file, "S", "k", -3), -3);
    }
}

TEST(ProfileIniRead, IntegersLikeGetPrivateProfileInt) {
    struct Case {
        const char* value;
        long expected;
    };
    // The value is parsed as decimal after its quotes are taken off, and reading stops at the
    // first character that does not belong: "0x10" gives the 0 before the x. Numbers too large for
    // a long end at LONG_MAX or LONG_MIN and do not wrap.
    const Case cases[] = {
        {"12", 12},        {" -7 ", -7},  {"+5", 5},         {"12abc", 12},
        {"\"42\"", 42},    {"abc", 0},    {"", 0},           {"-", 0},
        {"0x10", 0},       {"99999999999999999999", LONG_MAX}, {"-99999999999999999999", LONG_MIN},
    };
    TempFolder temp;
    const fs::path file = temp.path() / "int.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteFixture(file, std::string("[S]\nk=") + c.value + "\n");
        EXPECT_EQ(GetProfileInt(file, "s", "K", 99), c.expected);
    }
    EXPECT_EQ(GetProfileInt(file, "S", "absent", 99), 99);
}

TEST(ProfileIniParse, AcceptsAnyBytes) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at which a plain literal would end. They are ordinary
    // bytes of a name or value and are not trimmed as blanks are, so the key keeps the one on
    // either side of its k. "[]" and "=empty" make an empty section name and an empty key that can
    // be looked up.
    const auto ini = ProfileIni::Parse("\0junk\r\r\n[S\0]\n\0k\0 = v\0\n[]\n=empty\n"s);
    EXPECT_EQ(ini.Get("S\0"s, "\0k\0"s), "v\0"s);
    EXPECT_EQ(ini.Get("", ""), "empty");
    EXPECT_EQ(ini.Get("S\0"s, "missing"), std::nullopt);
    // Get has no buffer size, so a value of 1 MiB comes back whole.
    EXPECT_EQ(ProfileIni::Parse("[S]\nk=" + std::string(1 << 20, 'x')).Get("S", "k")->size(), std::size_t{1} << 20);
}

// A value of nullopt asks for the key to be deleted, so a read afterwards gives the default.
struct WriteCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    std::optional<std::string_view> value;
    std::string after;
};

// A replaced line keeps the spelling of its key but not what followed the old value: "Key = old ;
// c" becomes "Key = new". A new key goes under the section's last line that is not blank, so the
// gap before the next header stays. In a CRLF file a last line that stops at CR is completed
// before anything is added. A new section gets a blank line in front, unless one is there already
// or the file is empty. Deleting takes K=2 along with k=1 but leaves the k of another section.
const WriteCase kWriteCases[] = {
    {"replaces in place, keeps the rest", "; top\n[A]\nx=1\nKey = old ; c\ny=2\n\n[B]\nkey=b\n", "a", "KEY", "new",
     "; top\n[A]\nx=1\nKey = new\ny=2\n\n[B]\nkey=b\n"},
    {"adds after the section's last non-blank line", "[A]\nx=1\n; c\n\n[B]\ny=2\n", "A", "z", "3",
     "[A]\nx=1\n; c\nz=3\n\n[B]\ny=2\n"},
    {"adds to an unterminated last section", "[A]\nx=1", "A", "z", "3", "[A]\nx=1\nz=3\n"},
    {"completes a last line that stops at CR", "[A]\r\nx=1\r", "A", "z", "3", "[A]\r\nx=1\r\nz=3\r\n"},
    {"... also before a new section", "[A]\r\nx=1\r", "B", "z", "3", "[A]\r\nx=1\r\n\r\n[B]\r\nz=3\r\n"},
    {"adds under a bare header", "[A]\n[B]\n", "A", "z", "3", "[A]\nz=3\n[B]\n"},
    {"adds under a header without ']'", "[A\nx=1\n[B]\n", "A", "z", "3", "[A\nx=1\nz=3\n[B]\n"},
    {"replaces under a header with a comment", "[A] ; see [B]\nk=1\n", "A", "k", "2", "[A] ; see [B]\nk=2\n"},
    {"adds to the first of repeated sections", "[A]\nx=1\n[B]\n[A]\nk=old\n", "A", "k", "new",
     "[A]\nx=1\nk=new\n[B]\n[A]\nk=old\n"},
    {"creates the section after a blank line", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n\n[B]\nk=v\n"},
    {"reuses an existing blank line", "[A]\nx=1\n\n", "B", "k", "v", "[A]\nx=1\n\n[B]\nk=v\n"},
    {"fills an empty file", "", " B ", " k ", "v", "[B]\nk=v\n"},
    {"deletes the key", "[A]\nx=1\nk=2\ny=3\n", "A", "k", std::nullopt, "[A]\nx=1\ny=3\n"},
    {"deletes every copy in the first section", "[A]\nk=1\nK=2\n[B]\nk=3\n", "A", "k", std::nullopt,
     "[A]\n[B]\nk=3\n"},
    {"deleting an absent key changes nothing", "[A]\nx=1\n", "A", "k", std::nullopt, "[A]\nx=1\n"},
    {"keeps CRLF when adding", "[A]\r\nx=1\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
    {"keeps CRLF for a new section", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
    {"keeps CRLF when replacing", "[A]\r\nk=1\r\nj=2\r\n", "A", "k", "22", "[A]\r\nk=22\r\nj=2\r\n"},
    {"keeps legacy bytes", "[A]\n\xC4\xE3=\xBA\xC3\n", "A", "k", "\xB0\xA1", "[A]\n\xC4\xE3=\xBA\xC3\nk=\xB0\xA1\n"},
};

TEST(ProfileIniWrite, BehavesLikeWritePrivateProfileString) {
    TempFolder temp;
    const fs::path file = temp.path() / "test.ini";
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.what);
        WriteFixture(file, c.before);
        std::string error;
        ASSERT_TRUE(WriteProfileString(file, c.section, c.key, c.value, &error)) << error;
        EXPECT_EQ(ReadBack(file), c.after);
        EXPECT_EQ(GetProfileString(file, c.section, c.key, "<absent>"), c.value.value_or("<absent>"));
        EXPECT_EQ(EntriesIn(temp.path()), 1u);
    }
}

TEST(ProfileIniWrite, RefusesWhatTheFormatCannotHold) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Written out, these would read back as something else: "a=b" as key a, a line break as a
    // further line, ";k" as a comment, "[k" as a header, "A]" as section A. A blank key trims to
    // nothing.
    const Case cases[] = {
        {"A", "a=b", "v"}, {"A", "a\nb", "v"}, {"A", "k", "v\r\nx=1"}, {"A\n", "k", "v"},
        {"A", " ", "v"},   {"A", ";k", "v"},   {"A", "[k", "v"},  {"A]", "k", "v"},
    };
    TempFolder temp;
    const fs::path file = temp.path() / "test.ini";
    WriteFixture(file, "[A]\nk=1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string error;
        EXPECT_FALSE(WriteProfileString(file, c.section, c.key, c.value, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadBack(file), "[A]\nk=1\n");
    }
}

TEST(ProfileIniWrite, CreatesTheFileAndItsFolders) {
    TempFolder temp;
    const fs::path file = temp.path() / "new" / "deeper" / "Setting.ini";
    // Deleting from a missing file succeeds, as the key is absent already, while the write below
    // makes the two missing folders as well.
    EXPECT_TRUE(WriteProfileString(file, "A", "k", std::nullopt));
    EXPECT_FALSE(fs::exists(file)) << "deleting from a missing file must not create it";
    ASSERT_TRUE(WriteProfileString(file, "A", "k", "v"));
    EXPECT_EQ(ReadBack(file), "[A]\nk=v\n");
}

TEST(ProfileIniWrite, FailsCleanlyWhenTheFileCannotBeWritten) {
    TempFolder temp;
    WriteFixture(temp.path() / "plain", "not a folder");
    fs::create_directory(temp.path() / "folder.ini");
    WriteFixture(temp.path() / "folder.ini" / "inside", "x");
    // The first path would need a folder where a plain file stands; the second is itself a folder
    // with a file in it, so no file can take its place.
    for (const fs::path& file : {temp.path() / "plain" / "test.ini", temp.path() / "folder.ini"}) {
        SCOPED_TRACE(file.string());
        std::string error;
        EXPECT_FALSE(WriteProfileString(file, "A", "k", "v", &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(ReadBack(temp.path() / "plain"), "not a folder");
    EXPECT_EQ(ReadBack(temp.path() / "folder.ini" / "inside"), "x");
    // The top level alone is counted, plain and folder.ini; a third entry would be a temporary
    // left over.
    EXPECT_EQ(EntriesIn(temp.path()), 2u);
}

TEST(ProfileIniWrite, LeavesTheOldFileInAReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder temp;
    const fs::path folder = temp.path() / "ro";
    const fs::path file = folder / "test.ini";
    WriteFixture(file, "[A]\nk=1\n");
    // The file itself stays writable; what is missing is the right to make a new file beside it,
    // which an atomic write needs.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(WriteProfileString(file, "A", "k", "2", &error));
    EXPECT_FALSE(error.empty());
    // EXPECT does not end the test, so the rights are given back even after a failure and the
    // folder can be emptied again.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(ReadBack(file), "[A]\nk=1\n");
    EXPECT_EQ(EntriesIn(folder), 1u);
}

TEST(AtomicFile, KeepsPermissionsAndLinks) {
    TempFolder temp;
    const fs::path real = temp.path() / "real.ini";
    const fs::path link = temp.path() / "link.ini";
    WriteFixture(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, link);

    // Renaming a new file over the path given would put a plain file in the link's place, so the
    // write has to reach the file behind the link. The mode set above, read and write for the
    // owner alone, must carry over too, or private settings would become readable to others.
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBack(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(EntriesIn(temp.path()), 2u);
}

}  // namespace
}  // namespace k230r
