/*
 * Checks how a text is found by id and section in the language files, and that edits to those
 * files show at the next lookup. LanguageFolders writes small ini files into a temporary shipped
 * folder and user folder, each in its own code page, and LanguageTexts reads them back as UTF-8. A
 * lookup tries the user's copy, then the shipped file of the current language, then the English
 * file. The lookup and change tests run under both ways of noticing a change, which must give the
 * same answers. The last tests cover the choice of language at start-up, the code page of each
 * file and the cut of overlong values.
 */
#include "core/text/lang_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "core/platform/atomic_file.h"
#include "core/text/fixed_text.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// Goes through UTF-16, the form the converter encodes from. The tests keep their texts in UTF-8,
// so this is also how an expected value is turned into the bytes a file holds.
std::string Encoded(int codePage, std::string_view utf8) {
    return CodePageConverter(codePage).Encode(Utf8ToUtf16(utf8));
}

std::string Repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

constexpr ChangeCheck kChecks[] = {ChangeCheck::FolderWatch, ChangeCheck::StatEachCall};

const std::string kZhong = "\xE4\xB8\xAD";  // 中, two bytes in code page 936

// A shipped language folder and an empty user folder in a temporary place.
class LanguageFolders {
public:
    // Only names the three folders and creates none of them. A folder comes into being with the
    // first file written into it, which lets a test begin with the language folders absent.
    LanguageFolders() {
        paths_.shareDir = temp_.path() / "share";
        paths_.configDir = temp_.path() / "config";
        paths_.stateDir = temp_.path() / "state";
    }
    const AppPaths& paths() const { return paths_; }

    // The file written in its own code page, from UTF-8 text.
    void Ship(std::string_view name, std::string_view utf8) { Write(paths_.sharePath(Rel(name)), name, utf8); }
    void UserCopy(std::string_view name, std::string_view utf8) { Write(paths_.writePath(Rel(name)), name, utf8); }

private:
    // The shipped file and the user's copy share this relative path under different roots, which
    // is what lets one stand in for the other.
    static fs::path Rel(std::string_view name) { return fs::path("language") / name; }
    static void Write(const fs::path& file, std::string_view name, std::string_view utf8) {
        // The code page follows from the file name, so a name the program does not know is written
        // in 1252. ASSERT_TRUE needs a function that returns void; a failure here ends Write,
        // while the calling test goes on.
        ASSERT_TRUE(WriteFileAtomically(file, Encoded(LanguageFileCodePage(name), utf8)));
    }

    TempFolder temp_;
    AppPaths paths_;
};

TEST(LanguageTexts, LooksUpTextsWithTheEnglishFallBack) {
    LanguageFolders folders;
    // Id 3 is quoted so that its outer blanks survive the reading. Id 5000 is longer than the
    // longest text kept and comes back cut to kMaxLangTextBytes.
    folders.Ship("english.ini",
                 "[OTHER]\n1=Open\n2=Only English\n3=\"  quoted  \"\n-7=Minus seven\n300=" + std::string(300, 'x') +
                     "\n5000=" + std::string(5000, 'y') + "\n[MSG]\n1=Message one\n");
    // The literal is split after \x96 because the "f" that follows is a hex digit and would be
    // taken into the escape. The blanks around the equals sign and at the line's end must not
    // reach the text.
    folders.Ship("German.ini", "[OTHER]\n1 = \xC3\x96" "ffnen \n2=\n[MSG]\n");
    // In code page 936 the value of id 300 takes 1 + 149 * 2 + 1 = 300 bytes, though it is 449
    // bytes long in UTF-8. The lines end in CR LF here, and the CR must not become part of a text.
    folders.Ship("chinese.ini", "[OTHER]\r\n1=\xE6\x89\x93\xE5\xBC\x80\r\n300=a" + Repeated(kZhong, 149) + "b\r\n");
    folders.Ship("Tchinese.ini", "[OTHER]\n1=\xE9\x96\x8B\xE5\x95\x9F\n");
    folders.Ship("Russian.ini", "[OTHER]\n1=\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C\n");

    struct Case {
        const char* file;
        long id;
        const char* section;
        std::string expected;
    };
    const Case cases[] = {
        {"english.ini", 1, "OTHER", "Open"},
        {"english.ini", 1, "other", "Open"},
        {"english.ini", 1, "MSG", "Message one"},
        {"english.ini", 99, "OTHER", ""},
        {"english.ini", 1, "OPTION", ""},
        {"english.ini", -7, "OTHER", "Minus seven"},
        {"english.ini", 3, "OTHER", "  quoted  "},
        {"english.ini", 300, "OTHER", std::string(300, 'x')},                 // a long message, whole
        {"english.ini", 5000, "OTHER", std::string(kMaxLangTextBytes, 'y')},
        {"German.ini", 1, "OTHER", "\xC3\x96" "ffnen"},                 // decoded from 1252
        {"German.ini", 2, "OTHER", "Only English"},                     // empty here: English
        {"German.ini", 3, "OTHER", "  quoted  "},                       // absent here: English
        {"German.ini", 1, "MSG", "Message one"},
        {"German.ini", 99, "OTHER", ""},                                // neither has it
        {"German.ini", -7, "OTHER", "Minus seven"},
        {"chinese.ini", 1, "OTHER", "\xE6\x89\x93\xE5\xBC\x80"},        // from 936
        {"chinese.ini", 300, "OTHER", "a" + Repeated(kZhong, 149) + "b"},  // 300 bytes, whole
        {"Tchinese.ini", 1, "OTHER", "\xE9\x96\x8B\xE5\x95\x9F"},       // from 950
        {"Russian.ini", 1, "OTHER", "\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C"},  // from 1251
        {"Polish.ini", 1, "OTHER", "Open"},                             // no such file
    };
    for (const ChangeCheck check : kChecks) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.id) + " " + c.section);
            // A new object for each case, so that the first lookup has to read the files and the
            // second can use what was kept.
            LanguageTexts texts(folders.paths(), {1, c.file}, check);
            EXPECT_EQ(texts.GetLangText(c.id, c.section), c.expected);
            EXPECT_EQ(texts.GetLangText(c.id, c.section), c.expected);  // again, from the kept file
        }
    }
}

// The two lookups differ only when the current file has no text: for 60093, missing from the
// German file, GetLangText gives the English "Remotely Stun" and GetLangTextNoFallBack gives an
// empty text.
TEST(LanguageTexts, SomeLabelsReadTheCurrentFileOnlyWithoutTheEnglishFallBack) {
    LanguageFolders folders;
    folders.Ship("english.ini", "[OTHER]\n1=Open\n[OPTION]\n60069=Remotely Kill\n60093=Remotely Stun\n");
    folders.Ship("German.ini", "[OTHER]\n1=\xC3\x96" "ffnen\n[OPTION]\n60069=Fernsperre\n");
    for (const ChangeCheck check : kChecks) {
        LanguageTexts german(folders.paths(), {4, "German.ini"}, check);
        EXPECT_EQ(german.GetLangTextNoFallBack(60069, "OPTION"), "Fernsperre");
        EXPECT_EQ(german.GetLangTextNoFallBack(60093, "OPTION"), "") << "no English text in its place";
        EXPECT_EQ(german.GetLangText(60093, "OPTION"), "Remotely Stun");
        EXPECT_EQ(german.GetLangTextNoFallBack(1, "OTHER"), "\xC3\x96" "ffnen");
        LanguageTexts polish(folders.paths(), {1, "Polish.ini"}, check);
        EXPECT_EQ(polish.GetLangTextNoFallBack(60069, "OPTION"), "") << "a missing file";
    }
}

TEST(LanguageTexts, MissingFilesGiveEmptyTexts) {
    LanguageFolders folders;
    LanguageTexts texts(folders.paths(), {4, "German.ini"});
    EXPECT_EQ(texts.GetLangText(90000, "OTHER"), "");
}

class LanguageTextsChanges : public ::testing::TestWithParam<ChangeCheck> {};

// The second argument gives each run a readable suffix in place of an index. Test names may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothChecks, LanguageTextsChanges, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return info.param == ChangeCheck::FolderWatch ? "FolderWatch" : "StatEachCall"; });

// One object lives through every step, and nothing tells it to reload. The order matters: each
// step changes one thing and relies on the files left by the steps before, down to the removals,
// which uncover the next file in line one at a time.
TEST_P(LanguageTextsChanges, SeesAnEditedFileAtTheNextCall) {
    LanguageFolders folders;  // neither the user's folder nor the shipped language folder exists yet
    LanguageTexts texts(folders.paths(), {4, "German.ini"}, GetParam());
    const fs::path shipped = folders.paths().sharePath("language/english.ini");
    // The empty answer must not be kept for good: the folder that appears next did not exist when
    // this lookup was made.
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "");

    folders.Ship("english.ini", "[OTHER]\n1=First\n");
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "First");

    folders.Ship("english.ini", "[OTHER]\n1=Second text\n");  // another size
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "Second text");

    // Same size, same file, written in place: only the modification time tells.
    const auto before = fs::last_write_time(shipped);
    {
        // Opening for both reading and writing neither truncates nor replaces the file. "Third_
        // text" has eleven characters like "Second text", so the size stays the same too; keep the
        // lengths equal when changing either text.
        std::ofstream out(shipped, std::ios::binary | std::ios::in | std::ios::out);
        out << "[OTHER]\n1=Third_ text\n";
    }
    // Set by hand because the write may fall within the same tick of the file system's clock as
    // the one before, which would leave the time unchanged.
    fs::last_write_time(shipped, before + std::chrono::seconds(5));
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "Third_ text");

    folders.Ship("German.ini", "[OTHER]\n1=Erster\n");
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "Erster");

    folders.UserCopy("German.ini", "[OTHER]\n1=Meiner\n");  // creates the user's folders too
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "Meiner");

    fs::remove(folders.paths().writePath("language/German.ini"));
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "Erster");

    fs::remove(folders.paths().sharePath("language/German.ini"));
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "Third_ text");

    fs::remove_all(folders.paths().sharePath("language"));
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "");
}

// Both the shipped folder and the user's file are links into one folder elsewhere, so a change can
// happen where the links lead while the links themselves stay as they are.
TEST_P(LanguageTextsChanges, SeesEditsThroughLinks) {
    LanguageFolders folders;
    const fs::path elsewhere = folders.paths().stateDir / "texts";
    fs::create_directories(elsewhere);
    ASSERT_TRUE(WriteFileAtomically(elsewhere / "english.ini", "[OTHER]\n1=One\n"));
    fs::create_directories(folders.paths().shareDir);
    fs::create_directory_symlink(elsewhere, folders.paths().sharePath("language"));  // as in a build tree
    fs::create_directories(folders.paths().writePath("language"));
    fs::create_symlink(elsewhere / "english.ini", folders.paths().writePath("language/english.ini"));

    LanguageTexts texts(folders.paths(), {}, GetParam());
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "One");

    // The linked file edited where it lives.
    ASSERT_TRUE(WriteFileAtomically(elsewhere / "english.ini", "[OTHER]\n1=Two\n"));
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "Two");

    // The user's link gone: the shipped folder, itself a link, gives the same file.
    fs::remove(folders.paths().writePath("language/english.ini"));
    // The text is the same as before on purpose: an empty answer would show that the lookup had
    // not moved on to the shipped folder.
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "Two");

    // The shipped folder's link pointed elsewhere.
    const fs::path other = folders.paths().stateDir / "other";
    ASSERT_TRUE(WriteFileAtomically(other / "english.ini", "[OTHER]\n1=Three\n"));
    // Removes the link itself, not the folder it leads to. It has to go first, since a link cannot
    // be created under a name already in use.
    fs::remove(folders.paths().sharePath("language"));
    fs::create_directory_symlink(other, folders.paths().sharePath("language"));
    EXPECT_EQ(texts.GetLangText(1, "OTHER"), "Three");
}

TEST(LanguageTexts, LanguageCanBeChanged) {
    LanguageFolders folders;
    folders.Ship("english.ini", "[OTHER]\n90001=Cancel\n");
    folders.Ship("Russian.ini", "[OTHER]\n90001=\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0\n");
    LanguageTexts texts(folders.paths());
    EXPECT_EQ(texts.LanguageId(), 1);
    EXPECT_EQ(texts.LanguagePath(), fs::path("language/english.ini"));
    EXPECT_EQ(texts.GetLangText(90001, "OTHER"), "Cancel");

    EXPECT_TRUE(texts.SetLanguage({5, "Russian.ini"}));
    EXPECT_EQ(texts.LanguageId(), 5);
    EXPECT_EQ(texts.LanguageFileName(), "Russian.ini");
    EXPECT_EQ(texts.LanguagePath(), fs::path("language/Russian.ini"));
    EXPECT_EQ(texts.GetLangText(90001, "OTHER"), "\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0");

    // The name is joined to the language folder, so only a plain file name is accepted. A refused
    // call returns false and leaves the current language as it was.
    for (const char* bad : {"", ".", "..", "../english.ini", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(texts.SetLanguage({1, bad}));
        EXPECT_EQ(texts.LanguageFileName(), "Russian.ini");
    }
}

TEST(LanguageTexts, StartUpChoosesByLocaleAndEdition) {
    struct Case {
        const char* lcid;
        const char* edition;
        int id;
        const char* file;
    };
    // A known edition word outranks the locale, so "804" with "Soft_German" gives language 4. A
    // locale without a language file of its own, such as "411", gives English, and so does an
    // empty one.
    const Case cases[] = {
        {"409", "", 1, "english.ini"},
        {"804", "", 2, "chinese.ini"},
        {"404", "", 3, "Tchinese.ini"},
        {"407", "", 4, "German.ini"},
        {"419", "", 5, "Russian.ini"},
        {"411", "", 1, "english.ini"},
        {"", "", 1, "english.ini"},
        {"407", "Soft_China", 4, "German.ini"},     // the Chinese edition follows the locale
        {"407", "Soft_English", 1, "english.ini"},
        {"804", "Soft_German", 4, "German.ini"},
        {"409", "Soft_TChina", 3, "Tchinese.ini"},
        {"804", "Soft_Russian", 5, "Russian.ini"},
        {"409", "Soft_Other", 1, "english.ini"},     // an unknown word keeps the locale's choice
        {"419", "Soft_Other", 5, "Russian.ini"},
        {"407", "soft_english", 4, "German.ini"},    // words compare exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcid) + " " + c.edition);
        const LanguageChoice choice = ChooseLanguage({c.lcid, 10, c.edition});
        // The parentheses around the braces are needed: without them the preprocessor would split
        // the macro's argument at the comma.
        EXPECT_EQ(choice, (LanguageChoice{c.id, c.file}));
    }
}

// File names are matched without regard to case, unlike the edition words, and an unknown name
// gets 1252.
TEST(LanguageTexts, EachFileHasItsOwnCodePage) {
    EXPECT_EQ(LanguageFileCodePage("english.ini"), 1252);
    EXPECT_EQ(LanguageFileCodePage("German.ini"), 1252);
    EXPECT_EQ(LanguageFileCodePage("chinese.ini"), 936);
    EXPECT_EQ(LanguageFileCodePage("CHINESE.INI"), 936);
    EXPECT_EQ(LanguageFileCodePage("Tchinese.ini"), 950);
    EXPECT_EQ(LanguageFileCodePage("Russian.ini"), 1251);
    EXPECT_EQ(LanguageFileCodePage("other.ini"), 1252);
}

TEST(LanguageFile, CutsAValuePastTheLongestTextAtAWholeCharacter) {
    // Every start offset, so that the cut falls on both halves of a character.
    for (std::size_t lead = 0; lead < 2; ++lead) {
        // The value is at least 19 bytes over the limit. One extra leading byte shifts every
        // two-byte character by one, so for one of the two leads the limit falls inside a
        // character.
        const std::string value = std::string(lead, 'a') + Encoded(936, Repeated(kZhong, kMaxLangTextBytes / 2 + 10));
        const LanguageFile file("[OTHER]\n5=" + value + "\n", 936);
        const std::string text = file.Text(5, "OTHER");
        // Encoded back because the limit counts bytes of the code page, not of the UTF-8 text,
        // where each of these characters takes three. Dropping a split character costs one byte,
        // hence a size of the limit or one less.
        const std::string back = Encoded(936, text);
        EXPECT_LE(back.size(), kMaxLangTextBytes);
        EXPECT_GE(back.size(), kMaxLangTextBytes - 1);
        EXPECT_EQ(back, value.substr(0, back.size()));
    }
}

}  // namespace
}  // namespace k230r
