// How the import reads a list file's bytes, in each language's code page: a file in the code page
// as the code page, whatever its titles and names; a spreadsheet's UTF-8 save as UTF-8; a file
// that reads two ways alike as the user chooses; the program's own exports never asking.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "exchange/list_of_lists.h"
#include "kinds_fixture.h"
#include "support/realistic_names.h"
#include "support/text_case.h"
#include "support/text_sets.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

using text_sets::TalkGroupFile;

// A language of the program (ShippedLanguage), one of each code page.
struct ReadingLanguage {
    const char* name;
    int id;
    int codePage;
};
constexpr ReadingLanguage kReadingLanguages[] = {{"English", 1, kCodePageWestern},
                                                 {"Russian", 5, kCodePageCyrillic},
                                                 {"Simplified Chinese", 2, kCodePageSimplifiedChinese},
                                                 {"Traditional Chinese", 3, kCodePageTraditionalChinese}};

class FileReadings : public KindFiles {
protected:
    static const LanguagePage& Language(const ReadingLanguage& l) { return ShippedLanguage(l.id); }
    static const ReadingLanguage& Chinese() { return kReadingLanguages[2]; }

    void SetUp() override {
        KindFiles::SetUp();
        UnuseNamedLists();
        fresh_ = NewDataSet(cfg_->work);
    }
    // One import command of the language. A talk group file replaces the talk groups whole, and
    // no list in use names one: the commands of a test need no fresh configuration between them.
    ListImport& Command(const ReadingLanguage& l) {
        const LanguagePage& language = Language(l);
        std::unique_ptr<ListImport>& im = commands_[l.id];
        if (!im) {
            im = std::make_unique<ListImport>(ListImportContext{*cfg_, store_->ChannelTemplate, language.texts,
                                                                language.ansi, notifier, nullptr, Codecs()});
        }
        im->ResetListImport();
        return *im;
    }
    static std::string TextOf(const ReadingLanguage& l, long id) { return Language(l).language.GetLangText(id, "OTHER"); }
    // The question of a file that reads two ways, as the language asks it: each reading as it would
    // be stored, and where the UTF-8 one holds a character the code page lacks ("?"), saying so.
    static std::string Question(const ReadingLanguage& l, const std::filesystem::path& path, const std::string& asCodePage,
                                const std::string& asUtf8, bool lacks = false) {
        return path.string() + "\r\n" + TextOf(l, 99060) + "\r\n" + TextOf(l, 99061) + " \"" + asCodePage + "\"\r\n" +
               TextOf(l, 99062) + " \"" + asUtf8 + "\"" + (lacks ? " " + TextOf(l, 99085) : "") + "\r\n" +
               TextOf(l, 99063);
    }
    static std::string ReadAsUtf8Note(const ReadingLanguage& l, int kind, const std::filesystem::path& path,
                                      std::string_view bytes) {
        return k230r::ReadAsUtf8Note(Language(l).language, Language(l).ansi, kind, path, bytes);
    }
    // The note on a file read in the code page, unasked, whose bytes read otherwise as UTF-8.
    static std::string ReadInCodePageNote(const ReadingLanguage& l, int kind, const std::filesystem::path& path,
                                          const std::string& asCodePage, const std::string& asUtf8) {
        return TextOf(l, 99067) + "," + TextOf(l, kind < 0 ? 29104 : ListKindNameId(kind)) + ":" + path.string() + " " +
               TextOf(l, 99068) + " \"" + asCodePage + "\", " + TextOf(l, 99069) + " \"" + asUtf8 + "\"";
    }
    std::string TalkGroupName(std::size_t entry) const { return FixedTextUtf8(cfg_->work.TalkGroupList[entry].Name); }
    // The program's export of talk groups in a language, titles and values translated: the file of
    // the names given. (It leaves the configuration holding one talk group.)
    std::function<std::u16string(std::span<const std::u16string>)> TalkGroupExport(const LanguagePage& own) {
        cfg_->work = *fresh_;
        ContactData& t = cfg_->work.TalkGroupList[0];
        t.Valid = 1;
        t.Code = 4600;
        SetFixedText(t.Name, std::u16string_view(u"@@"));
        const std::u16string header = GetListFileHeader(Codecs(), own.texts, *cfg_, list_kind::TalkGroups) + u"\r\n";
        const std::u16string row = GetListFileRow(Codecs(), own.texts, *cfg_, list_kind::TalkGroups, 1) + u"\r\n";
        const std::size_t at = row.find(u"@@");
        EXPECT_NE(at, std::u16string::npos);
        return [header, before = row.substr(0, at), after = row.substr(at + 2)](std::span<const std::u16string> names) {
            std::u16string text = header;
            for (const std::u16string& name : names) text += before + name + after;
            return text;
        };
    }

    DataSetPtr fresh_;
    std::map<int, std::unique_ptr<ListImport>> commands_;
};

// A talk group file with English titles whose Chinese names in the code page are UTF-8 bytes too
// ("太原" is CC AB D4 AD): read as the code page, no question, and the channels that named the
// talk groups keep them; the report's note names the file and its first value both ways, as read
// and as UTF-8 (a combining mark and a letter of the Cyrillic supplement), offered as a note.
TEST_F(FileReadings, AChineseFileWhoseNamesAreUtf8BytesReadsAsItsCodePage) {
    const struct {
        const ReadingLanguage& language;
        std::vector<std::string> names;
        const char* asUtf8;
    } cases[] = {{kReadingLanguages[2], {"太原", "台站"}, "\u032b\u052d"}, {kReadingLanguages[3], {"聽", "警"}, "\u0165"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language.name);
        const CodePageConverter& ansi = Language(c.language).ansi;
        for (std::size_t i = 0; i < 2; ++i) {
            ContactData& t = fresh_->TalkGroupList[i];
            t.Valid = 1;
            t.Call_Type = 0;  // as a file without the call type column gives it
            t.Code = static_cast<Long>(9 - i);
            SetFixedText(t.Name, std::u16string_view(Utf8ToUtf16(c.names[i])));
            fresh_->ChannelList[i].Valid = 1;
            fresh_->ChannelList[i].Call_ID_Index = static_cast<Long>(1 - i);
        }
        cfg_->work = *fresh_;
        std::vector<std::string> bytes;
        for (const std::string& name : c.names) bytes.push_back(ansi.Encode(Utf8ToUtf16(name)));
        const std::string file = Line({"No.", "Radio ID", "Name"}) + Line({"1", "9", bytes[0]}) + Line({"2", "8", bytes[1]});
        ASSERT_EQ(TextFileEncodingOf(file), TextFileEncoding::Utf8) << "the bytes are UTF-8 too";
        notifier.clear();
        ListImport& im = Command(c.language);
        ASSERT_TRUE(im.ImportFromBytes(list_kind::TalkGroups, file, Path("club.csv")));
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_EQ(TalkGroupName(0), c.names[0]);
        EXPECT_EQ(TalkGroupName(1), c.names[1]);
        EXPECT_EQ(cfg_->work.ChannelList[0].Call_ID_Index, 1);
        EXPECT_EQ(cfg_->work.ChannelList[1].Call_ID_Index, 0);
        EXPECT_EQ(im.Conflicts.ImportConflictLines,
                  std::vector<std::string>{
                      ReadInCodePageNote(c.language, list_kind::TalkGroups, Path("club.csv"), c.names[0], c.asUtf8)});
        EXPECT_TRUE(im.Conflicts.HoldsNotesOnly());
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);

        // A list of list files that names a file by such a name: the same, for the list.
        cfg_->work.ChannelList[0].Valid = 0;
        cfg_->work.ChannelList[1].Valid = 0;
        const std::filesystem::path folder = Path(c.language.name);
        std::filesystem::create_directories(folder);
        const std::string member = ansi.Encode(Utf8ToUtf16(c.names[0])) + ".CSV";
        ASSERT_TRUE(WriteFileAtomically(folder / "all.LST", "1\r\n5,\"" + member + "\"\r\n"));
        ASSERT_TRUE(WriteFileAtomically(folder / std::filesystem::path(c.names[0] + ".CSV"),
                                        Line({"No.", "Radio ID", "Name"}) + Line({"1", "7", "Plain"})));
        notifier.clear();
        ListImport& list = Command(c.language);
        ASSERT_TRUE(ImportFromFileList(list, folder / "all.LST"));
        ASSERT_TRUE(list.CommitListImport());
        EXPECT_EQ(TalkGroupName(0), "Plain");
        EXPECT_EQ(list.Conflicts.ImportConflictLines,
                  std::vector<std::string>{ReadInCodePageNote(c.language, -1, folder / "all.LST", c.names[0] + ".CSV",
                                                              std::string(c.asUtf8) + ".CSV")});
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    }
}

// A file that truly reads two ways: the user is asked, the file named and its first value that
// reads differently shown both ways as each would be stored ("?" for what the code page lacks, said
// so), the code page's first and the default. Yes reads the code page, No UTF-8 (and the report says
// so), Cancel or closing the question stops the command, as declining the name question does: nothing
// is read or committed and the dialog stays open.
TEST_F(FileReadings, AFileThatReadsTwoWaysIsLeftToTheUser) {
    const ReadingLanguage& chinese = Chinese();
    const std::string file = TalkGroupFile({"\xC3\xA9"});
    const std::filesystem::path path = Path("two.csv");
    const std::string question = Question(chinese, path, "茅", "é");
    const struct {
        const char* what;
        std::optional<MsgAnswer> answer;  // none: the default
        bool goesOn;
        const char* name;
        bool toldUtf8;
    } cases[] = {{"the default", std::nullopt, true, "茅", false},
                 {"Yes", MsgAnswer::Yes, true, "茅", false},
                 {"No", MsgAnswer::No, true, "é", true},
                 {"Cancel", MsgAnswer::Cancel, false, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notifier.clear();
        if (c.answer) notifier.queueAnswer(*c.answer);
        ListImport& im = Command(chinese);
        EXPECT_EQ(im.ImportFromBytes(list_kind::TalkGroups, file, path), c.goesOn);
        ASSERT_EQ(notifier.shown().size(), 1u);
        EXPECT_EQ(notifier.shown()[0].text, question);
        EXPECT_EQ(notifier.shown()[0].buttons, MsgButtons::YesNoCancel);
        if (!c.goesOn) {
            EXPECT_EQ(im.ListHeaderOk[list_kind::TalkGroups], 0);
            continue;
        }
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_EQ(TalkGroupName(2), c.name);
        EXPECT_EQ(im.Conflicts.ImportConflictLines,
                  c.toldUtf8 ? std::vector<std::string>{ReadAsUtf8Note(chinese, list_kind::TalkGroups, path, file)}
                             : std::vector<std::string>{});
    }

    // A value whose UTF-8 reading holds a letter the code page lacks: the question shows it as No would
    // store it, "?", and says so; No stores it so, and the report names the value so changed.
    {
        const std::string lone = TalkGroupFile({"\xC4\x85"});  // "ą", or GBK "膮"
        notifier.clear();
        notifier.queueAnswer(MsgAnswer::No);
        ListImport& im = Command(chinese);
        EXPECT_TRUE(im.ImportFromBytes(list_kind::TalkGroups, lone, path));
        ASSERT_EQ(notifier.shown().size(), 1u);
        EXPECT_EQ(notifier.shown()[0].text, Question(chinese, path, "膮", "?", true));
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_EQ(TalkGroupName(2), "?");
        const std::vector<std::string>& report = im.Conflicts.ImportConflictLines;
        EXPECT_TRUE(std::any_of(report.begin(), report.end(),
                                [](const std::string& line) { return line.find("\xC4\x85 -> ?") != std::string::npos; }))
            << ::testing::PrintToString(report);
    }

    // A list of list files that reads two ways: its members are those of the reading chosen.
    const std::filesystem::path folder = Path("two ways");
    std::filesystem::create_directories(folder);
    const CodePageConverter& gbk = Language(chinese).ansi;
    ASSERT_TRUE(WriteFileAtomically(folder / "茅.CSV", gbk.Encode(u"\"No.\",\"Radio ID\",\"Name\"\r\n\"1\",\"7\",\"\u8305\u53f0\"\r\n")));
    ASSERT_TRUE(WriteFileAtomically(folder / "é.CSV", "\"No.\",\"Radio ID\",\"Name\"\r\n\"1\",\"7\",\"Plain\"\r\n"));
    ASSERT_TRUE(WriteFileAtomically(folder / "all.LST", "1\r\n5,\"\xC3\xA9.CSV\"\r\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("a list of list files, ") + c.what);
        notifier.clear();
        if (c.answer) notifier.queueAnswer(*c.answer);
        ListImport& im = Command(chinese);
        EXPECT_EQ(ImportFromFileList(im, folder / "all.LST"), c.goesOn);
        ASSERT_FALSE(notifier.shown().empty());
        EXPECT_EQ(notifier.shown()[0].text, Question(chinese, folder / "all.LST", "茅.CSV", "é.CSV"));
        EXPECT_EQ(notifier.shown().size(), 1u) << "no message but the question";
        if (!c.goesOn) continue;
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_EQ(TalkGroupName(0), c.toldUtf8 ? "Plain" : "茅台");
        if (c.toldUtf8) {
            EXPECT_EQ(im.Conflicts.ImportConflictLines[0],
                      ReadAsUtf8Note(chinese, -1, folder / "all.LST", *ReadWholeFile(folder / "all.LST")));
        }
    }
}

// Bytes that do not read as text the way the file is read (a UTF-8 file with a mark holding an
// overlong form or a cut sequence, a Chinese character cut short, as earlier versions cut a name at
// its field's end) are read as U+FFFD, never as another character, and the report names the file
// and the first value that holds them, as read; the value is stored as the code page holds it, "?"
// for each. A byte the code page in force has no character for is no byte of its files: another
// code page that reads it is taken, and the report says which, and what it stored otherwise.
TEST_F(FileReadings, BytesThatDoNotDecodeAreTold) {
    const struct {
        const char* what;
        const ReadingLanguage& language;
        std::string name;  // the bytes of the talk group's name
        std::u16string read;
    } cases[] = {
        {"an overlong NUL after a mark", kReadingLanguages[0], "Kan\xC0\x80l", u"Kan\uFFFD\uFFFDl"},
        {"a sequence cut short after a mark", kReadingLanguages[1], "\xD0\x9C\xD0" "1", u"\u041c\uFFFD" "1"},
        {"a Chinese character cut short", kReadingLanguages[2], "\xB1\xB1\xBE", u"\u5317\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool mark = std::string_view(c.what).ends_with("a mark");
        const std::string file = (mark ? "\xEF\xBB\xBF" : "") + TalkGroupFile({c.name});
        const std::filesystem::path path = Path("bytes.csv");
        notifier.clear();
        ListImport& im = Command(c.language);
        ASSERT_TRUE(im.ImportFromBytes(list_kind::TalkGroups, file, path));
        ASSERT_TRUE(im.CommitListImport());
        const std::u16string stored = Language(c.language).ansi.Held(c.read);
        EXPECT_EQ(TalkGroupName(2), Utf16ToUtf8(stored));
        const std::string note = TextOf(c.language, 99076) + "," + TextOf(c.language, ListKindNameId(list_kind::TalkGroups)) +
                                 ":" + path.string() + " \"" + Utf16ToUtf8(c.read) + "\"";
        const std::vector<std::string>& report = im.Conflicts.ImportConflictLines;
        EXPECT_TRUE(std::find(report.begin(), report.end(), note) != report.end()) << ::testing::PrintToString(report);
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    }
    notifier.clear();
    ListImport& im = Command(kReadingLanguages[0]);
    ASSERT_TRUE(im.ImportFromBytes(list_kind::TalkGroups, TalkGroupFile({"K\x81ste"}), Path("bytes.csv")));
    ASSERT_TRUE(im.CommitListImport());
    const std::vector<std::string>& report = im.Conflicts.ImportConflictLines;
    ASSERT_EQ(report.size(), 2u) << ::testing::PrintToString(report);
    EXPECT_TRUE(report[0].starts_with(TextOf(kReadingLanguages[0], 99309))) << report[0];
    EXPECT_TRUE(report[1].starts_with(TextOf(kReadingLanguages[0], 99041))) << report[1];
    EXPECT_NE(report[1].find(" -> " + TalkGroupName(2)), std::string::npos) << report[1];
}

// The program's own exports in the Chinese languages, whose titles are never UTF-8: read as the
// code page, with no question, whatever the names. (CI: a sample of the ideographs; the import of
// one file of many names.)
TEST_F(FileReadings, TheProgramsOwnExportsReadAsTheirCodePageAndAskNothing) {
    for (const ReadingLanguage& l : {kReadingLanguages[2], kReadingLanguages[3]}) {
        const LanguagePage& loaded = Language(l);
        const CodePageConverter& ansi = loaded.ansi;
        std::vector<std::u16string> names = text_sets::Ideographs(l.codePage);
        if (!WholeSweeps()) {
            std::vector<std::u16string> sample;
            std::sample(names.begin(), names.end(), std::back_inserter(sample), SweepSample(500), std::mt19937(115));
            names = sample;
        }
        cfg_->work = *fresh_;
        ContactData& t = cfg_->work.TalkGroupList[0];
        t.Valid = 1;
        const std::u16string header = GetListFileHeader(Codecs(), loaded.texts, *cfg_, list_kind::TalkGroups) + u"\r\n";
        long other = 0;
        for (const std::u16string& name : names) {
            SetFixedText(t.Name, std::u16string_view(name));
            const std::string file = ansi.Encode(header + GetListFileRow(Codecs(), loaded.texts, *cfg_, list_kind::TalkGroups, 1));
            const TextFileReading r = TextFileReadingOf(ansi, file);
            other += r.encoding != TextFileEncoding::CodePage || r.near ? 1 : 0;
        }
        EXPECT_EQ(other, 0) << l.name;
        std::printf("[ file readings ] own exports of %s, one name a file: %zu files, %ld not read as the code page\n",
                    l.name, names.size(), other);

        // One export of many of them comes back as it went.
        cfg_->work = *fresh_;
        const std::size_t many = std::min<std::size_t>(names.size(), 300);
        for (std::size_t i = 0; i < many; ++i) {
            ContactData& c = cfg_->work.TalkGroupList[i];
            c.Valid = 1;
            c.Code = static_cast<Long>(1000 + i);
            SetFixedText(c.Name, std::u16string_view(names[i]));
        }
        ASSERT_TRUE(ExportToFile(ListExportContext{*cfg_, loaded.texts, ansi, notifier, Codecs()}, list_kind::TalkGroups,
                                 Path("own.csv")));
        notifier.clear();
        ListImport& im = Command(l);
        ASSERT_TRUE(im.ImportFromFile(list_kind::TalkGroups, Path("own.csv")));
        ASSERT_TRUE(im.CommitListImport());
        long back = 0;
        for (std::size_t i = 0; i < many; ++i) {
            const ContactData& c = cfg_->work.TalkGroupList[i];
            back += c.Valid == 1 && c.Code == static_cast<Long>(1000 + i) && FixedTextUtf8(c.Name) == Utf16ToUtf8(names[i]) ? 1 : 0;
        }
        EXPECT_EQ(back, static_cast<long>(many)) << l.name;
        EXPECT_EQ(cfg_->work.TalkGroupList[many].Valid, 0);
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    }
}

// The sweeps of text_file_reading_test.cpp and the names users type through the whole import, on a
// small sample: in each language, files in its code page and UTF-8 saves, one name a file, and
// people of every language saved as UTF-8; each name comes back as the code page holds it (a
// question answered as the user would: the code page for its files, UTF-8 for the saves), and the
// questions are counted: none for the names users type.
TEST_F(FileReadings, ASampleOfTheSweepsComesBackThroughTheWholeImport) {
    const std::size_t sample = SweepSample(12);
    std::mt19937 random(115);
    const auto pick = [&](const std::vector<std::u16string>& all) {
        std::vector<std::u16string> out;
        std::sample(all.begin(), all.end(), std::back_inserter(out), sample, random);
        return out;
    };
    const std::vector<std::u16string> gb = text_sets::Ideographs(kCodePageSimplifiedChinese);
    const std::vector<std::u16string> big5 = text_sets::Ideographs(kCodePageTraditionalChinese);
    const std::vector<std::u16string> latin = text_sets::Words(text_sets::kLatinWords);
    const std::vector<std::u16string> cyrillic = text_sets::Words(text_sets::kCyrillicWords);
    // A pair of GB 2312 ideographs that reads two ways in 936 and 950, and a lone letter that does.
    const std::vector<std::u16string> askers = {u"\u4e30\u7f3a", u"\u00e9"};
    std::map<int, std::vector<std::u16string>> typed;  // by the code page of their script
    const std::map<realistic_names::Script, int> pageOf = {
        {realistic_names::Script::SimplifiedChinese, kCodePageSimplifiedChinese},
        {realistic_names::Script::TraditionalChinese, kCodePageTraditionalChinese},
        {realistic_names::Script::Cyrillic, kCodePageCyrillic},
        {realistic_names::Script::Western, kCodePageWestern}};
    for (const auto& [script, codePage] : pageOf) {
        for (const realistic_names::NameSet& set : realistic_names::NameSets(script)) {
            std::sample(set.names.begin(), set.names.end(), std::back_inserter(typed[codePage]), SweepSample(2),
                        random);
        }
    }
    // A person of every language (tests/support/names/languages/), in capitals every other one.
    std::vector<std::u16string> ofEveryLanguage;
    for (const realistic_names::LanguageNames& language : realistic_names::NamesOfEveryLanguage()) {
        std::vector<std::u16string> people;
        std::sample(language.people.begin(), language.people.end(), std::back_inserter(people), SweepSample(3), random);
        for (const std::u16string& person : people) {
            const bool capitals = ofEveryLanguage.size() % 2 == 1;
            ofEveryLanguage.push_back(capitals ? InCapitals(person, language.capitalsLocale) : person);
        }
    }
    for (const ReadingLanguage& l : kReadingLanguages) {
        const CodePageConverter& ansi = Language(l).ansi;
        struct Set {
            std::string what;
            std::vector<std::u16string> names;
            bool utf8;
        };
        std::vector<Set> sets = {{"GB 2312 ideographs as UTF-8", pick(gb), true},
                                 {"Latin words as UTF-8", pick(latin), true},
                                 {"Cyrillic words as UTF-8", pick(cyrillic), true},
                                 {"names that read two ways, as UTF-8", askers, true}};
        if (l.codePage == kCodePageWestern) sets.push_back({"Western words", pick(latin), false});
        if (l.codePage == kCodePageCyrillic) sets.push_back({"Cyrillic words", pick(cyrillic), false});
        if (l.codePage == kCodePageSimplifiedChinese) sets.push_back({"GB 2312 ideographs", pick(gb), false});
        if (l.codePage == kCodePageTraditionalChinese) sets.push_back({"Big5 ideographs", pick(big5), false});
        if (l.codePage == kCodePageSimplifiedChinese) sets.push_back({"a name that reads two ways", {u"\u8305"}, false});
        std::vector<std::u16string> held;
        for (const std::u16string& name : typed[l.codePage]) {
            if (ansi.Held(name) == name) held.push_back(name);
        }
        sets.push_back({"names users type, in the code page", held, false});
        for (const auto& [codePage, names] : typed) {
            sets.push_back(
                {"names users type, as UTF-8 (their code page " + std::to_string(codePage) + ")", names, true});
        }
        sets.push_back({"names of every language, as UTF-8", ofEveryLanguage, true});
        for (const Set& set : sets) {
            long changed = 0;
            long asked = 0;
            for (const std::u16string& name : set.names) {
                const std::string file = TalkGroupFile({set.utf8 ? Utf16ToUtf8(name) : ansi.Encode(name)});
                notifier.clear();
                for (const MsgButtons buttons : {MsgButtons::YesNoCancel, MsgButtons::YesNoCancelDefaultNo}) {
                    notifier.setDefaultAnswer(buttons, set.utf8 ? MsgAnswer::No : MsgAnswer::Yes);
                }
                ListImport& im = Command(l);
                ASSERT_TRUE(im.ImportFromBytes(list_kind::TalkGroups, file, Path("s.csv")));
                ASSERT_TRUE(im.CommitListImport());
                asked += static_cast<long>(notifier.shown().size());
                // As the name field holds it: 16 characters at most.
                const std::u16string held = ansi.Held(name).substr(0, ContactData{}.Name.Length);
                changed += TalkGroupName(2) != Utf16ToUtf8(TrimFixedView(held)) ? 1 : 0;
            }
            EXPECT_EQ(changed, 0) << l.name << ", " << set.what;
            if (set.what.starts_with("names users type")) EXPECT_EQ(asked, 0) << l.name << ", " << set.what;
            std::printf("[ file readings ] %s, %s: %zu files, %ld values changed, %ld questions\n", l.name,
                        set.what.c_str(), set.names.size(), changed, asked);
        }
    }
    notifier.setDefaultAnswer(MsgButtons::YesNoCancel, MsgAnswer::Yes);
    notifier.setDefaultAnswer(MsgButtons::YesNoCancelDefaultNo, MsgAnswer::No);
}

// Every common surname with one or two characters common in given names (a character twice
// included) as a one-name file of the program's own export in each Chinese language (its titles
// and values translated), in its code page and as UTF-8, read in the code page; English titles are
// text_file_reading_test.cpp's. None is read the other way untold, at most one in 10,000 told,
// questions in at most 1 % of the files, the default the reading saved in 95 % of them. (CI: a
// sample.)
TEST_F(FileReadings, SurnamesWithGivenCharactersReadAsSavedUnderTranslatedTitles) {
    using realistic_names::Script;
    for (const auto& [script, language] : {std::pair{Script::SimplifiedChinese, kReadingLanguages[2]},
                                           std::pair{Script::TraditionalChinese, kReadingLanguages[3]}}) {
        const LanguagePage& own = Language(language);
        const auto translated = TalkGroupExport(own);
        for (const int length : {2, 3}) {
            const std::vector<std::u16string> names =
                realistic_names::SurnamesWithGivenCharacters(script, length, WholeSweeps() ? 0 : SweepSample(300));
            for (const bool utf8 : {false, true}) {
                text_sets::ReadingTally r;
                for (const std::u16string& name : names) {
                    const std::u16string text = translated(std::span(&name, 1));
                    r.Add(own.ansi, utf8 ? Utf16ToUtf8(text) : own.ansi.Encode(text),
                          utf8 ? TextFileEncoding::Utf8 : TextFileEncoding::CodePage);
                }
                const std::string where = std::string(language.name) + ", " + std::to_string(length) + " characters" +
                                          (utf8 ? ", UTF-8" : ", the code page");
                EXPECT_EQ(r.untold, 0) << where << ": " << ::testing::PrintToString(r.firstWrong);
                EXPECT_LE(r.wrong * 10000, r.files) << where << ": " << ::testing::PrintToString(r.firstWrong);
                EXPECT_LE(r.asked * 100, r.files) << where;
                EXPECT_GE(r.defaultRight * 100, r.asked * 95) << where;
                std::printf("[ file readings ] surnames with given characters, the export in %s: %ld files, %ld asked "
                            "(%ld default right), %ld read the other way (told)\n",
                            where.c_str(), r.files, r.asked, r.defaultRight, r.wrong);
            }
        }
    }
}

// ---- Names as users type them ---------------------------------------------------------------------

// Realistic names in each script (places, people, repeaters, call signs with names; the lists
// of tests/support/names/), one, 3, 10 and 100 a talk group file: saved as UTF-8 without a mark
// and read in each of the four code pages (English titles) and in the script's own (the program's
// export in its language, titles and values translated); saved in the script's code page (names
// it holds) with either titles and read in it; the same sets as users also write them (the Western
// and Cyrillic ones in capitals, Chinese people whose given name is one character twice). None is
// read the other way without a question; questions come in at most 1 % of the files of one name and
// 0.1 % of those of ten (of the sets as also written, of all their files together), and their
// default is the reading saved in 95 % of them. (CI: a sample of each set.)
TEST_F(FileReadings, NamesAsUsersTypeThemReadAsTheyWereSaved) {
    using realistic_names::Script;
    const std::map<Script, int> languageOf = {{Script::SimplifiedChinese, 2},
                                              {Script::TraditionalChinese, 3},
                                              {Script::Cyrillic, 5},
                                              {Script::Western, 4}};
    constexpr std::size_t kPerFile[] = {1, 3, 10, 100};
    for (const Script script : realistic_names::kScripts) {
        const LanguagePage& own = ShippedLanguage(languageOf.at(script));
        const auto translated = TalkGroupExport(own);
        const auto english = [](std::span<const std::u16string> names, auto encode) {
            std::vector<std::string> bytes;
            for (const std::u16string& name : names) bytes.push_back(encode(name));
            return TalkGroupFile(bytes);
        };
        // The questions of the sets as users also write them (in capitals; a given character twice),
        // by form and names a file: at most 1 % and 0.1 % of all their files.
        std::map<std::pair<std::string, std::size_t>, text_sets::ReadingTally> written;
        const std::size_t typedSets = realistic_names::NameSets(script).size();
        const std::vector<realistic_names::NameSet> sets = realistic_names::NameSetsAsWritten(script);
        for (std::size_t s = 0; s < sets.size(); ++s) {
            const realistic_names::NameSet& set = sets[s];
            const bool asTyped = s < typedSets;
            std::vector<std::u16string> names = set.names;
            if (!WholeSweeps()) {
                std::vector<std::u16string> sample;
                std::sample(names.begin(), names.end(), std::back_inserter(sample), SweepSample(12), std::mt19937(120));
                names = sample;
            }
            std::vector<std::u16string> held;
            std::copy_if(names.begin(), names.end(), std::back_inserter(held),
                         [&](const std::u16string& n) { return own.ansi.Held(n) == n; });
            struct Form {
                std::string what;
                const CodePageConverter& page;
                const std::vector<std::u16string>& names;
                std::function<std::string(std::span<const std::u16string>)> file;
                TextFileEncoding saved;
            };
            std::vector<Form> forms;
            for (const ReadingLanguage& l : kReadingLanguages) {
                forms.push_back({"UTF-8 read in " + std::to_string(l.codePage), Language(l).ansi, names,
                                 [&](std::span<const std::u16string> n) { return english(n, Utf16ToUtf8); },
                                 TextFileEncoding::Utf8});
            }
            forms.push_back({"UTF-8 of the export read in its code page", own.ansi, names,
                             [&](std::span<const std::u16string> n) { return Utf16ToUtf8(translated(n)); },
                             TextFileEncoding::Utf8});
            forms.push_back({"the code page read in it", own.ansi, held,
                             [&](std::span<const std::u16string> n) {
                                 return english(n, [&](const std::u16string& name) { return own.ansi.Encode(name); });
                             },
                             TextFileEncoding::CodePage});
            forms.push_back({"the export read in its code page", own.ansi, held,
                             [&](std::span<const std::u16string> n) { return own.ansi.Encode(translated(n)); },
                             TextFileEncoding::CodePage});
            for (const Form& form : forms) {
                text_sets::ReadingTally all;
                std::string line;
                for (const std::size_t perFile : kPerFile) {
                    text_sets::ReadingTally r;
                    for (std::size_t i = 0; i < form.names.size(); i += perFile) {
                        const std::span<const std::u16string> chunk(form.names.data() + i,
                                                                    std::min(perFile, form.names.size() - i));
                        r.Add(form.page, form.file(chunk), form.saved);
                    }
                    const std::string where = std::string(realistic_names::NameOf(script)) + " " + set.kind + ", " +
                                              form.what + ", " + std::to_string(perFile) + " a file";
                    EXPECT_EQ(r.wrong, 0) << where << ": " << ::testing::PrintToString(r.firstWrong);
                    if (asTyped && perFile == 1) EXPECT_LE(r.asked * 100, r.files) << where;
                    if (asTyped && perFile == 10) EXPECT_LE(r.asked * 1000, r.files) << where;
                    if (!asTyped) {
                        text_sets::ReadingTally& w = written[{form.what, perFile}];
                        w.files += r.files;
                        w.asked += r.asked;
                    }
                    line += " | " + std::to_string(perFile) + ": " + std::to_string(r.files) + " files, " +
                            std::to_string(r.asked) + " asked (" + std::to_string(r.defaultRight) +
                            " default right), " + std::to_string(r.wrong) + " wrong";
                    all.asked += r.asked;
                    all.defaultRight += r.defaultRight;
                }
                EXPECT_GE(all.defaultRight * 100, all.asked * 95) << realistic_names::NameOf(script) << " " << set.kind
                                                                  << ", " << form.what;
                std::printf("[ names as typed ] %s %s, %s%s\n", realistic_names::NameOf(script), set.kind.c_str(),
                            form.what.c_str(), line.c_str());
            }
        }
        for (const auto& [form, w] : written) {
            const std::string where = std::string(realistic_names::NameOf(script)) + " names as also written, " +
                                      form.first + ", " + std::to_string(form.second) + " a file";
            if (form.second == 1) EXPECT_LE(w.asked * 100, w.files) << where;
            if (form.second == 10) EXPECT_LE(w.asked * 1000, w.files) << where;
        }
    }
}

}  // namespace
}  // namespace k230r
