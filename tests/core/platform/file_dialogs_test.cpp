/*
 * Checks the rules behind the file dialogs without opening one: filter strings, the extension a
 * saved name gets, the type shown for a listed file, sizes and counts in words, and the folder a
 * dialog starts in. SplitFileFilter turns a "caption|patterns" string into FileFilter pairs, which
 * the other filter functions take apart further. The two type lookups differ: FilterTypeOf goes by
 * the dialog's own filters and heeds letter case, while FileTypeOf goes by the words of a language
 * and ignores it.
 */
#include "core/platform/file_dialogs.h"

#include <gtest/gtest.h>

#include "core/text/lang_text.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

TEST(FileFilter, SplitsNamesAndPatterns) {
    // Fields alternate between caption and patterns. A last caption with no patterns after it
    // takes "*", and an empty string gives no filter instead of one with an empty name.
    EXPECT_EQ(SplitFileFilter("Data (*.rdt)|*.rdt|Old (*.dcf)|*.dcf"),
              (std::vector<FileFilter>{{"Data (*.rdt)", "*.rdt"}, {"Old (*.dcf)", "*.dcf"}}));
    EXPECT_EQ(SplitFileFilter("All"), (std::vector<FileFilter>{{"All", "*"}}));
    EXPECT_TRUE(SplitFileFilter("").empty());
}

TEST(FileFilter, ACaptionPatternsAndExtensionAreReadFromEachFilter) {
    struct Case {
        FileFilter filter;
        std::string caption;
        std::vector<std::string> patterns;
        std::string extension;
        std::filesystem::path typed, saved;
    };
    // The caption loses a bracketed part only at its end, so "Data (*.rdt) files" stays whole
    // while " (*.CSV)" leaves nothing. The extension is that of the first pattern, in its letter
    // case: "*.CSV;*.csv" gives CSV. "*.*" and "*" give none, and the name then stays as typed. In
    // "/home/u/v1.2/old" the dot belongs to a folder and does not count as an extension.
    const Case cases[] = {
        {{"Pictures (*.bmp;*.jpg)", "*.bmp;*.jpg"}, "Pictures", {"*.bmp", "*.jpg"}, "bmp", "boot", "boot.bmp"},
        {{"Pictures (*.bmp;*.jpg)", "*.bmp;*.jpg"}, "Pictures", {"*.bmp", "*.jpg"}, "bmp", "/tmp/boot.jpg", "/tmp/boot.jpg"},
        {{"data file", "*.dat;*.DAT"}, "data file", {"*.dat", "*.DAT"}, "dat", "/home/u/aprsrec", "/home/u/aprsrec.dat"},
        {{" (*.CSV)", "*.CSV;*.csv"}, "", {"*.CSV", "*.csv"}, "CSV", "/home/u/aprs", "/home/u/aprs.CSV"},
        {{"List File (*.LST)", "*.LST; *.lst"}, "List File", {"*.LST", "*.lst"}, "LST", "/home/u/all.lst", "/home/u/all.lst"},
        {{"Old (*.dcf)", "*.dcf"}, "Old", {"*.dcf"}, "dcf", "/home/u/v1.2/old", "/home/u/v1.2/old.dcf"},
        {{"All files (*.*)", "*.*"}, "All files", {"*.*"}, "", "/home/u/notes", "/home/u/notes"},
        {{"All", "*"}, "All", {"*"}, "", "/home/u/notes", "/home/u/notes"},
        {{"Data (*.rdt) files", "*.rdt"}, "Data (*.rdt) files", {"*.rdt"}, "rdt", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.name);
        EXPECT_EQ(FilterCaption(c.filter), c.caption);
        EXPECT_EQ(FilterPatterns(c.filter), c.patterns);
        EXPECT_EQ(FilterExtension(c.filter), c.extension);
        EXPECT_EQ(WithFilterExtension(c.typed, c.filter), c.saved);
    }
}

// What a save writes for the name typed: the filter's extension unless the name ends in one of
// the filter's, in any letter case; dots elsewhere are the name's own, blanks at its end are not.
TEST(FileFilter, ASavedNameEndsInAnExtensionOfItsFilter) {
    const FileFilter data{"Data Files (*.rdt)", "*.rdt"};
    const FileFilter lists{"List File (*.LST)", "*.LST;*.lst"};
    const FileFilter list{"Kanäle (*.CSV)", "*.CSV;*.csv"};
    const FileFilter older{"K215AXE data file (*.dcf)", "*.dcf"};
    const FileFilter aprs{"data file (*.dat;*.DAT)", "*.dat;*.DAT"};
    const FileFilter pictures{"Pictures (*.bmp;*.jpg)", "*.bmp;*.jpg"};
    const FileFilter every{"All files (*.*)", "*.*"};
    struct Case {
        const FileFilter& filter;
        std::filesystem::path typed, saved;
    };
    // In effect blanks at the end go first, then one closing dot, then the ending is compared.
    // "radio.rdt." becomes "radio.rdt" and already fits; "radio.." keeps one dot and becomes
    // "radio..rdt". ".2026" and ".dcf" are not extensions of the data filter, so ".rdt" is added
    // behind them. "all.Lst" fits and keeps its spelling. A filter without an extension drops the
    // blanks but keeps the dot: "notes." stays.
    const Case cases[] = {
        {data, "/home/u/Stand 17.12.2026", "/home/u/Stand 17.12.2026.rdt"},
        {data, "/home/u/Radio v1.2 final", "/home/u/Radio v1.2 final.rdt"},
        {data, "/home/u/Радио 17.12.2026", "/home/u/Радио 17.12.2026.rdt"},
        {data, "/home/u/Stand 17.12.", "/home/u/Stand 17.12.rdt"},           // the dot once
        {data, "/home/u/radio.", "/home/u/radio.rdt"},
        {data, "/home/u/radio..", "/home/u/radio..rdt"},
        {data, "/home/u/radio.rdt.", "/home/u/radio.rdt"},
        {data, "/home/u/radio.RDT.", "/home/u/radio.RDT"},
        {data, "/home/u/radio.rdt ", "/home/u/radio.rdt"},                   // blanks a paste left
        {data, "/home/u/radio.rdt \t ", "/home/u/radio.rdt"},
        {data, "/home/u/Stand 17.12.2026  ", "/home/u/Stand 17.12.2026.rdt"},
        {data, "/home/u/radio. ", "/home/u/radio.rdt"},
        {data, "/home/u/ radio", "/home/u/ radio.rdt"},                      // blanks in front are the name's
        {data, "/home/u/   ", "/home/u/"},                                   // no name: the folder
        {data, "/home/u/.. ", "/home/u/.."},
        {data, "/home/u/radio", "/home/u/radio.rdt"},
        {data, "/home/u/Radio v1.2 final.rdt", "/home/u/Radio v1.2 final.rdt"},
        {data, "/home/u/RADIO.RDT", "/home/u/RADIO.RDT"},
        {data, "/home/u/Radio.Rdt", "/home/u/Radio.Rdt"},
        {data, "/home/u/.rdt", "/home/u/.rdt"},
        {data, "/home/u/radio.dcf", "/home/u/radio.dcf.rdt"},        // another kind's extension
        {data, "/home/u/radio.rdt.bak", "/home/u/radio.rdt.bak.rdt"},
        {data, "/home/u/radio.rdtx", "/home/u/radio.rdtx.rdt"},
        {data, "/home/u/v1.2/", "/home/u/v1.2/"},                    // a folder
        {data, "", ""},
        {lists, "/home/u/Listen 17.12.2026", "/home/u/Listen 17.12.2026.LST"},
        {lists, "/home/u/all.lst", "/home/u/all.lst"},
        {lists, "/home/u/all.Lst", "/home/u/all.Lst"},
        {list, "/home/u/Kanäle v1.2", "/home/u/Kanäle v1.2.CSV"},
        {list, "/home/u/Kanäle.csv", "/home/u/Kanäle.csv"},
        {older, "/home/u/Altgerät 17.12.2026", "/home/u/Altgerät 17.12.2026.dcf"},
        {aprs, "/home/u/aprs v1.2", "/home/u/aprs v1.2.dat"},
        {aprs, "/home/u/aprs.Dat", "/home/u/aprs.Dat"},
        {pictures, "/home/u/boot v1.2", "/home/u/boot v1.2.bmp"},
        {pictures, "/home/u/boot.JPG", "/home/u/boot.JPG"},
        {every, "/home/u/notes 17.12.2026", "/home/u/notes 17.12.2026"},
        {every, "/home/u/notes ", "/home/u/notes"},
        {every, "/home/u/notes.", "/home/u/notes."},
        {lists, "/home/u/all. ", "/home/u/all.LST"},
        {list, "/home/u/Kanäle.", "/home/u/Kanäle.CSV"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithFilterExtension(c.typed, c.filter), c.saved) << c.filter.patterns << " " << c.typed;
}

TEST(FileFilter, NamesTheTypeOfTheFilesItsPatternsTakeByItsCaption) {
    const std::vector<FileFilter> open = SplitFileFilter("Data Files (*.rdt)|*.rdt|K215AXE data file (*.dcf)|*.dcf");
    const std::vector<FileFilter> contacts =
        SplitFileFilter("Talk Groups (*.CSV)|*.CSV;*.csv|Down Contact List (*.cgi)|*.cgi|All files (*.*)|*.*|All|*");
    const std::vector<FileFilter> aprs = SplitFileFilter("(*.CSV)|*.CSV;*.csv");
    const std::vector<FileFilter> firmware = SplitFileFilter("程序文件或BMP图片 (*.bin;*.bmp)|*.bin;*.bmp|Block ?.bin|块?.bin");
    struct Case {
        const std::vector<FileFilter>* filters;
        std::string name, type;
    };
    // Filters are tried in order and the first with a matching pattern gives its caption. "块1.bin"
    // fits both "*.bin" and "块?.bin", so the earlier filter names it; "块12.bin" fits only the
    // earlier one, as "?" takes one character. Letter case counts here: "TG.csv" is found because
    // "*.csv" stands beside "*.CSV", while "radio.RDT" has no pattern that fits.
    const Case cases[] = {
        {&open, "radio.rdt", "Data Files"},
        {&open, "K215AXE.dcf", "K215AXE data file"},
        {&open, "radio.RDT", ""},            // the list shows it under no filter either
        {&open, "radio.rdt.bak", ""},
        {&open, ".rdt", "Data Files"},       // "*" takes no character too
        {&open, "radio.rdtx", ""},
        {&open, "Kanäle.rdt", "Data Files"},
        {&contacts, "TG.csv", "Talk Groups"},
        {&contacts, "TG.CSV", "Talk Groups"},
        {&contacts, "db.cgi", "Down Contact List"},
        {&contacts, "notes.txt", ""},        // "*.*" and "*" offer every file and name none
        {&contacts, "README", ""},
        {&aprs, "aprs.CSV", ""},             // a filter without a caption names nothing
        {&firmware, "logo.bmp", "程序文件或BMP图片"},
        {&firmware, "块1.bin", "程序文件或BMP图片"},
        {&firmware, "Block 1.bin", "程序文件或BMP图片"},  // the first filter that takes it
        {&firmware, "块12.bin", "程序文件或BMP图片"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilterTypeOf(*c.filters, c.name), c.type);
    }
}

TEST(FileFilter, APatternTakesANameAsTheDialogsListTakesIt) {
    struct Case {
        const char* pattern;
        const char* name;
        bool takes;
    };
    // "?" takes one character, not one byte: "块" is three bytes in UTF-8 and still fits "?.bin".
    // "*" may take nothing, but must also be able to grow: for "a.b.rdt" against "*.rdt" a star
    // that stopped at the first dot would meet "b" where "r" is wanted, so it has to go on to
    // "a.b". Unlike on Windows, "*.*" wants a real dot and does not take "README".
    const Case cases[] = {
        {"*.rdt", "a.rdt", true},     {"*.rdt", "a.rdta", false},  {"*.rdt", "a.RDT", false},
        {"*.rdt", "a.b.rdt", true},   {"*.rdt", "rdt", false},     {"*", "", true},
        {"*.*", "README", false},     {"*.*", "a.b", true},        {"块?.bin", "块1.bin", true},
        {"?.bin", "块.bin", true},    {"?.bin", "ab.bin", false},  {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYc", true},     {"a*b*c", "aXcYb", false},   {"Init.EXT", "Init.EXT", true},
        {"**.LST", "all.LST", true},  {"*.LST", "all.LST.tmp", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PatternTakes(c.pattern, c.name), c.takes) << c.pattern << " " << c.name;
}

// The type column names the program's own files by their extension in any letter case, the same
// whichever dialog lists them; a name with any other ending keeps the system's type.
TEST(FileListWords, AFileIsTypedByItsOwnExtension) {
    const LanguageTexts english(ShippedTexts(), {1, "english.ini"});
    const FileListWords words = FileListWordsOf(english);
    struct Case {
        std::string name, type;
    };
    // The ending needs its dot: "csv" alone has no type, though ".rdt" has one. "logo.bmp" stays
    // empty even though a dialog's filter may offer "*.bmp", as the words hold no type for it.
    const Case cases[] = {
        {"Ortsverband Nord.rdt", "Data Files"},
        {"RADIO.RDT", "Data Files"},
        {".rdt", "Data Files"},
        {"Kanäle.CSV", "CSV list"},
        {"2ToneEncode.CSV", "CSV list"},
        {"contacts.csv", "CSV list"},
        {"Zones.Csv", "CSV list"},
        {"ExportAll.LST", "List File"},
        {"Altgerät K215.dcf", "K215AXE data file"},
        {"logo.bin", "Radio picture"},
        {"K230R_V101.spi", "Firmware update package"},
        {"aprs.DAT", "Received APRS Records"},
        {"user.cgi", "Downloaded contact list"},
        {"radio.rdt.bak", ""},
        {"notes.txt", ""},
        {"README", ""},
        {"csv", ""},
        {"logo.bmp", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FileTypeOf(words, c.name), c.type) << c.name;
}

TEST(FileListWords, ACountTakesTheFormItsLanguageWritesAfterIt) {
    struct Case {
        int languageId;
        std::uint64_t n;
        int form;
    };
    // The form is an index: 0 for one, 1 for few, 2 for many. Language 5 goes by the last digits:
    // 1 gives form 0 and 2 to 4 give form 1, but endings such as 11, 12 and 14 give form 2, so 21
    // is 0, 111 is 2 and 1023 is 1. Languages 1 and 4 use form 0 for exactly 1 and form 2
    // otherwise; 2 and 3 use form 2 even for 1.
    const Case cases[] = {
        {5, 0, 2},   {5, 1, 0},  {5, 2, 1},  {5, 4, 1},  {5, 5, 2},   {5, 11, 2},   {5, 12, 2},   {5, 14, 2},
        {5, 21, 0},  {5, 22, 1}, {5, 25, 2}, {5, 101, 0}, {5, 111, 2}, {5, 112, 2}, {5, 1023, 1}, {1, 0, 2},
        {1, 1, 0},   {1, 2, 2},  {1, 21, 2}, {4, 1, 0},  {4, 5, 2},   {2, 1, 2},    {3, 1, 2},    {3, 21, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(CountWordForm(c.languageId, c.n), c.form) << c.languageId << ": " << c.n;
}

TEST(FileListWords, ASizeTakesTheLargestUnitItReaches) {
    FileListWords words;
    // Filled by hand, so the test rests on no language file. bytes is in the order of
    // CountWordForm's results, units in rising powers of 1024.
    words.bytes = {"one", "few", "many"};
    words.units = {"KiB", "MiB", "GiB", "TiB"};
    words.languageId = 5;
    struct Case {
        std::uint64_t bytes;
        double number;
        int decimals;
        std::string unit;
    };
    // Sixty-four bits wide so that the products below fit: 5000 TiB is far past what 32 bits hold.
    constexpr std::uint64_t kKiB = 1024;
    // Below 1024 the number is whole and its word follows the count: 1023 ends in 3 and takes
    // "few". From 1024 on there are two decimals: 1500 is 1500 / 1024, about 1.46 KiB. One byte
    // under a MiB stays in KiB, at about 1023.999, because the unit is picked by the bytes and not
    // by the rounded number.
    const Case cases[] = {
        {0, 0, 0, "many"},
        {1, 1, 0, "one"},
        {2, 2, 0, "few"},
        {5, 5, 0, "many"},
        {21, 21, 0, "one"},
        {1023, 1023, 0, "few"},
        {kKiB, 1, 2, "KiB"},
        {1500, 1500.0 / 1024, 2, "KiB"},
        {kKiB * kKiB - 1, (kKiB * kKiB - 1) / 1024.0, 2, "KiB"},
        {kKiB * kKiB * 3 / 2, 1.5, 2, "MiB"},
        {kKiB * kKiB * kKiB * 5, 5, 2, "GiB"},
        {kKiB * kKiB * kKiB * kKiB * 3, 3, 2, "TiB"},
        {kKiB * kKiB * kKiB * kKiB * 5000, 5000, 2, "TiB"},  // past the last unit, its number grows
    };
    for (const Case& c : cases) {
        const SizeShown shown = FileSizeShown(words, c.bytes);
        EXPECT_DOUBLE_EQ(shown.number, c.number) << c.bytes;
        EXPECT_EQ(shown.decimals, c.decimals) << c.bytes;
        EXPECT_EQ(shown.unit, c.unit) << c.bytes;
    }
}

TEST(FileDialogs, OpenInTheFolderOfTheDataFileElseTheLastFileElseHome) {
    TempFolder folder;
    namespace fs = std::filesystem;
    const fs::path jobs = folder.path() / "jobs";
    const fs::path last = folder.path() / "last";
    const fs::path home = folder.path() / "home";
    // The folders alone are made, not club.rdt or old.rdt: what counts is whether the folder is
    // there, not the file.
    for (const fs::path& f : {jobs, last, home}) fs::create_directories(f);
    struct Case {
        const char* name;
        fs::path current, lastFile, home, expected;
    };
    // Places are tried in the order current, lastFile, home, and one whose folder does not exist
    // is passed over. "new.rdt" has no folder part, so it leads on to the next place and not to
    // the working directory. When home fails as well the result is an empty path, which a caller
    // must expect.
    const Case cases[] = {
        {"the open data file's folder", jobs / "club.rdt", last / "old.rdt", home, jobs},
        {"untitled: the last file's", "", last / "old.rdt", home, last},
        {"a last file whose folder is gone", "", folder.path() / "gone" / "old.rdt", home, home},
        {"a current file's folder gone", folder.path() / "gone" / "a.rdt", last / "old.rdt", home, last},
        {"a bare name is no place", "new.rdt", "", home, home},
        {"nothing known", "", "", "", ""},
        {"a home that is not there", "", "", folder.path() / "nohome", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DialogStartFolder(c.current, c.lastFile, c.home), c.expected);
    }
}

}  // namespace
}  // namespace k230r
