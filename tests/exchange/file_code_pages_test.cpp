// List files of a language written in a code page that may lack its letters: the Russian edition
// with Set > Language German writes German titles and words in Cyrillic's code page, an edition
// on a system of another script writes its names in that system's code page. Every kind of list
// and the whole set through its list of list files, exported so by each language in each code page
// of the program, and imported in the same program and in every edition in its own code page: each
// file comes in as the language reads back its own file in its own code page (kept), or the user is
// told what did not (a message or a line of the report that names each value read otherwise, a list
// not imported, an import refused); never is a value lost untold. The names are the language's own,
// in its script.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "core/platform/atomic_file.h"
#include "every_value_set.h"
#include "exchange/list_of_lists.h"
#include "files/body_writer.h"
#include "files/old_model_export.h"
#include "files/stored_entries.h"
#include "kind_tables.h"
#include "kinds_fixture.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

struct Language {
    int id;  // of ShippedLanguage
    const char* file;
    const char* name;
    int codePage;  // its edition's own
    const char* stem;  // of its names
};
constexpr std::array<Language, 5> kLanguages = {{
    {1, "english.ini", "English", kCodePageWestern, "Ré"},
    {4, "German.ini", "German", kCodePageWestern, "Süd"},
    {5, "Russian.ini", "Russian", kCodePageCyrillic, "Юг"},
    {2, "chinese.ini", "Chinese", kCodePageSimplifiedChinese, "北京"},
    {3, "Tchinese.ini", "TChinese", kCodePageTraditionalChinese, "臺北"},
}};
constexpr std::array<int, 4> kCodePages = {kCodePageWestern, kCodePageCyrillic, kCodePageSimplifiedChinese,
                                           kCodePageTraditionalChinese};

// A language whose list files go out in a code page, loaded once for the test program.
const LanguagePage& PageOf(const Language& l, int codePage) {
    static std::map<std::pair<int, int>, std::unique_ptr<LanguagePage>> loaded;
    std::unique_ptr<LanguagePage>& page = loaded[{l.id, codePage}];
    if (!page) page = std::make_unique<LanguagePage>(l.id, l.file, codePage);
    return *page;
}

// The names of the set, each after the language's stem and a blank.
void NameInScript(DataSet& d, std::u16string_view stem) {
    const auto rename = [&](auto& field) {
        std::u16string name(stem);
        name += u' ';
        name += TrimFixedView(field);
        SetFixedText(field, std::u16string_view(name));
    };
    const auto each = [&](auto& table, int used, auto field) {
        for (int i = 0; i < used; ++i) rename(table[static_cast<std::size_t>(i)].*field);
    };
    each(d.ChannelList, every_value::kChannelsUsed, &ChannelData::Name);
    each(d.TalkGroupList, every_value::kTalkGroupsUsed, &ContactData::Name);
    each(d.DigitalContactList, every_value::kContactsUsed, &ContactData::Name);
    each(d.RadioIDList, 2, &RadioIDData::Name);
    each(d.ZoneList, 2, &ZoneData::ZoneName);
    each(d.ScanLists, every_value::kScanListsUsed, &ScanListData::Name);
    each(d.RxGroupLists, 2, &RxGroupListData::G_Name);
    each(d.AddressBookList, 2, &AddressBookData::CBName);
    each(d.PrefabSmsList, 2, &SmsData::Context);
    each(d.RadioSettings.OneKey.S_Content, 2, &StateInfoData::Content);
    each(d.RoamingChannelList, 3, &RoamingChannelData::WCName);
    each(d.RoamingZoneList, 1, &RoamingZoneData::Name);
}


// The texts of two tables, records or values that differ, each as expected and as read; `other`
// is set where a field that is no text differs.
template <class T>
void TextsThatDiffer(const T& a, const T& b, std::vector<std::pair<std::u16string, std::u16string>>& texts, bool& other) {
    if constexpr (Record<T>) {
        a.visit([&](const char*, const auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            const auto at = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&a);
            TextsThatDiffer(field, *reinterpret_cast<const Field*>(reinterpret_cast<const char*>(&b) + at), texts, other);
        });
    } else if constexpr (IsFixedText<T>::value) {
        if (!(a == b)) texts.emplace_back(TrimFixedString(a), TrimFixedString(b));
    } else if constexpr (IsStdArray<T>::value || requires { a.subspan(0); }) {
        for (std::size_t i = 0; i < a.size(); ++i) TextsThatDiffer(a[i], b[i], texts, other);
    } else if (!(a == b)) {
        other = true;
    }
}

// What differs between the kind's entries as written and as read: the texts (each as written and as
// read), and whether a field that is no text does.
struct Differences {
    std::vector<std::pair<std::u16string, std::u16string>> texts;
    bool other = false;
};
Differences WhatDiffers(int kind, DataSet& written, DataSet& read) {
    Differences d;
    WithKindTables(kind, written, read, [&](auto a, auto b) { TextsThatDiffer(a, b, d.texts, d.other); });
    return d;
}

// Whether what an import told names every value of the kind that reads otherwise than written: a
// text by itself or by what it became, the other fields of an entry by a line of the report on the
// kind or a message that names the kind's file. (A line on another value tells nothing of it.)
bool NamesWhatDiffers(const Differences& d, const std::vector<std::string>& told, const std::string& kindName,
                      const std::string& path) {
    const auto named = [&](const std::string& what) {
        return !what.empty() && std::any_of(told.begin(), told.end(), [&](const std::string& line) { return line.find(what) != std::string::npos; });
    };
    const auto distinct = [](const std::u16string& text) {
        return std::any_of(text.begin(), text.end(), [](char16_t c) { return c != u'?' && c != u' '; });
    };
    for (const auto& [expected, got] : d.texts) {
        if (!named(Utf16ToUtf8(expected)) && !(distinct(got) && named(Utf16ToUtf8(got)))) return false;
    }
    return !d.other || named(kindName + ":") || named(path);
}

class FileCodePages : public KindFiles {
protected:
    // What one import command told: its messages, the report's lines and the kinds it left out.
    struct Told {
        std::vector<std::string> messages;
        std::vector<std::string> report;
        std::vector<int> notImported;
        bool stopped = false;
        bool Any() const { return !messages.empty() || !report.empty() || !notImported.empty() || stopped; }
    };

    ListImport& ImportOf(const LanguagePage& page) {
        std::unique_ptr<ListImport>& im = imports_[&page];
        if (!im) {
            im = std::make_unique<ListImport>(
                ListImportContext{*cfg_, store_->ChannelTemplate, page.texts, page.ansi, notifier, nullptr, Codecs()});
        }
        im->ResetListImport();
        return *im;
    }
    // Imports the files (by kind, written in `folder`) in one command, or the list of list files
    // when `list` is given.
    Told Import(const LanguagePage& page, const std::map<int, std::filesystem::path>& files,
                const std::filesystem::path* list = nullptr) {
        notifier.clear();
        ListImport& im = ImportOf(page);
        Told told;
        if (list) {
            told.stopped = !ImportFromFileList(im, *list);
        } else {
            for (const auto& [kind, path] : files) {
                if (!im.ImportFromFile(kind, path)) {
                    told.stopped = true;
                    break;
                }
            }
        }
        if (!told.stopped) {
            told.notImported = im.KindsNotImported();
            told.stopped = !im.CommitListImport();
        }
        told.messages = notifier.texts();
        told.report = im.Conflicts.ImportConflictLines;
        return told;
    }

    std::map<const LanguagePage*, std::unique_ptr<ListImport>> imports_;
};

// One row of the sweep's table: what a reader made of the files one language wrote in a code page.
struct Tally {
    int kept = 0, told = 0, lost = 0;
    // Lost untold from a file in a code page neither UTF-8 nor the reader's: reading it is no
    // edition's to do right (the English edition reading a 1251 file on an English system).
    int otherCodePage = 0;
    std::string firstLost;
    std::size_t messages = 0;  // the message boxes of the command
};

TEST_F(FileCodePages, EveryFileComesInWholeOrTellsWhatItCouldNot) {
    const bool whole = WholeSweeps();
    DataSetPtr base = NewDataSet();
    DataSetPtr own = NewDataSet();
    std::map<std::string, Tally> table;
    int lost = 0, lostInOtherCodePage = 0;
    for (const Language& writer : kLanguages) {
        every_value::Fill(cfg_->work, store_->ChannelTemplate);
        NameInScript(cfg_->work, Utf8ToUtf16(writer.stem));
        CopyDataSetBelowBlank(*base, cfg_->work, every_value::kContactsUsed);
        const auto restore = [&] { CopyDataSetBelowBlank(cfg_->work, *base, every_value::kContactsUsed); };
        // What the language reads back of its own files in its own code page.
        const LanguagePage& home = PageOf(writer, writer.codePage);
        std::map<int, std::filesystem::path> homeFiles;
        for (int kind = 0; kind < kListFileKinds; ++kind) {
            homeFiles[kind] = Path(std::string("home") + std::to_string(kind) + ".csv");
            ASSERT_TRUE(ExportToFile(ListExportContext{*cfg_, home.texts, home.ansi, notifier, Codecs()}, kind, homeFiles[kind]));
        }
        ASSERT_FALSE(Import(home, homeFiles).Any()) << writer.name;
        for (int kind = 0; kind < kListFileKinds; ++kind) {
            WithKindTables(kind, *own, cfg_->work, [](auto to, auto from) { std::copy(from.begin(), from.end(), to.begin()); });
        }
        restore();
        for (const int codePage : kCodePages) {
            const LanguagePage& page = PageOf(writer, codePage);
            const ListExportContext out{*cfg_, page.texts, page.ansi, notifier, Codecs()};
            const std::filesystem::path folder = Path(std::string(writer.name) + std::to_string(codePage));
            const std::filesystem::path list = folder / "all.LST";
            const std::vector<ListFileEntry> set = BuildDefaultListFileSet(page.texts);
            ASSERT_TRUE(ExportToFileList(out, list, set).empty());
            std::map<int, std::filesystem::path> files, members;
            for (const ListFileEntry& e : set) {
                members[e.ListFileKind] = ListMemberPath(list, e.FileName);
                files[e.ListFileKind] = folder / ("one" + std::to_string(e.ListFileKind) + ".csv");
                ASSERT_TRUE(ExportToFile(out, e.ListFileKind, files[e.ListFileKind]));
            }
            // The files whose bytes read otherwise in another code page: no mark, a byte above 127;
            // and the code page each was written in, which is the writer's only where that holds
            // the file (its header reads as the language's titles in it; the writer's where every
            // code page reads them alike).
            std::map<int, bool> highBytes;
            std::map<int, int> writtenIn;
            for (const auto& [kind, path] : files) {
                const std::string bytes = *ReadWholeFile(path);
                highBytes[kind] = !bytes.starts_with(kUtf8Mark) &&
                                  std::any_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) != 0; });
                const std::u16string header = GetListFileHeader(Codecs(), page.texts, *cfg_, kind) + u"\r\n";
                writtenIn[kind] = codePage;
                if (ProgramCodePage(codePage).Decode(bytes).starts_with(header)) continue;
                for (const int other : kCodePages) {
                    if (ProgramCodePage(other).Decode(bytes).starts_with(header)) writtenIn[kind] = other;
                }
            }
            std::vector<const LanguagePage*> readers = {&page};
            std::vector<std::string> readerNames = {"same program"};
            for (const Language& in : kLanguages) {
                readers.push_back(&PageOf(in, in.codePage));
                readerNames.push_back(in.name);
            }
            for (std::size_t r = 0; r < readers.size(); ++r) {
                const std::string row = std::string(writer.name) + " in " + std::to_string(codePage) + " -> " + readerNames[r];
                const auto inOtherCodePage = [&](int kind) { return writtenIn[kind] != readers[r]->ansi.codePage() && highBytes[kind]; };
                const auto tally = [&](const std::string& what, int kind, const Told& told, bool together) {
                    const std::string differs = KindDifference(kind, *own, cfg_->work);
                    Tally& t = table[row + " | " + what];
                    if (differs.empty()) {
                        ++t.kept;
                        return;
                    }
                    const Differences d = WhatDiffers(kind, *own, cfg_->work);
                    std::vector<std::string> lines = told.messages;
                    lines.insert(lines.end(), told.report.begin(), told.report.end());
                    const std::string kindName = Utf16ToUtf8(readers[r]->texts.Get(ListKindNameId(kind)));
                    const bool notImported = std::find(told.notImported.begin(), told.notImported.end(), kind) != told.notImported.end();
                    // An entry's reference by name (a channel's contact) to a list read together
                    // from a file in another code page fails with that file.
                    const bool referenceIntoOther = together && d.texts.empty() &&
                                                    std::any_of(files.begin(), files.end(), [&](const auto& f) { return inOtherCodePage(f.first); });
                    if (told.stopped || notImported ||
                        NamesWhatDiffers(d, lines, kindName, (what == "whole set" ? members : files)[kind].string())) {
                        ++t.told;
                    } else if (inOtherCodePage(kind) || referenceIntoOther) {
                        ++t.otherCodePage;
                        ++lostInOtherCodePage;
                    } else {
                        ++t.lost;
                        ++lost;
                        const std::string name = Utf16ToUtf8(ShippedLanguage(1).texts.Get(ListKindNameId(kind)));
                        if (t.firstLost.empty()) t.firstLost = name + ": " + differs;
                    }
                };
                // Each kind alone (in CI all kinds in one command), then the whole set through its list.
                if (whole) {
                    for (const auto& [kind, path] : files) {
                        const Told told = Import(*readers[r], {{kind, path}});
                        tally("each kind", kind, told, false);
                        restore();
                    }
                } else {
                    const Told told = Import(*readers[r], files);
                    for (const auto& file : files) tally("each kind", file.first, told, true);
                    restore();
                }
                const Told told = Import(*readers[r], {}, &list);
                for (const auto& file : files) tally("whole set", file.first, told, true);
                table[row + " | whole set"].messages = told.messages.size();
                restore();
            }
        }
    }
    for (const auto& [row, t] : table) {
        std::cout << "[ code pages ] " << row << " | kept " << t.kept << " told " << t.told << " lost " << t.lost
                  << (t.otherCodePage > 0 ? " (and " + std::to_string(t.otherCodePage) + " of a file in another code page)" : "")
                  << (t.messages > 0 ? " | " + std::to_string(t.messages) + " messages" : "")
                  << (t.firstLost.empty() ? "" : " | " + t.firstLost) << "\n";
    }
    EXPECT_EQ(lost, 0);
    // A file in a code page the reader neither writes nor takes is read as written too, where the
    // sweeps are held to it.
    if (SweepsExpectKept()) EXPECT_EQ(lostInOtherCodePage, 0);
}

// A file goes out in the system's code page where that holds it, else in the first code page of the
// program that does, the language's first, else as UTF-8 after a byte-order mark, whose header and
// rows read as the language wrote them: the Russian edition with Set > Language German writes
// "Kanäle" and "Funkgeräte-ID" in the Western code page, and with names in Cyrillic as UTF-8; the
// Traditional Chinese edition on a Western system writes Big5; a Western edition's file of ASCII and
// "é" stays Western.
TEST_F(FileCodePages, AFileGoesOutInTheFirstCodePageThatHoldsItElseAsUtf8) {
    struct Case {
        std::size_t language;  // of kLanguages: its titles
        int inForce;
        FileCodePageSet pages;
        const char* stem;  // of the names; the language's where none
        int written;       // the file's code page, 0 for UTF-8
    };
    const std::vector<Case> cases = {
        {1, kCodePageCyrillic, {1251, 1251, 1251}, nullptr, kCodePageWestern},
        {1, kCodePageCyrillic, {1251, 1251, 1251}, "Юг", 0},
        {1, kCodePageWestern, {1252, 1252, 1252}, nullptr, kCodePageWestern},
        {0, kCodePageWestern, {1252, 1252, 1252}, nullptr, kCodePageWestern},
        {4, kCodePageTraditionalChinese, {1252, 950, 950}, nullptr, kCodePageTraditionalChinese},
        {4, kCodePageTraditionalChinese, {950, 950, 950}, nullptr, kCodePageTraditionalChinese},
        {2, kCodePageCyrillic, {1252, 1251, 1251}, nullptr, kCodePageCyrillic},
        {2, kCodePageCyrillic, {1251, 1251, 1251}, nullptr, kCodePageCyrillic},
        {3, kCodePageSimplifiedChinese, {936, 936, 936}, nullptr, kCodePageSimplifiedChinese},
    };
    for (const Case& c : cases) {
        const Language& language = kLanguages[c.language];
        SCOPED_TRACE(std::string(language.name) + " in " + std::to_string(c.inForce) + " on a system of " +
                     std::to_string(c.pages.system) + (c.stem ? std::string(", names ") + c.stem : std::string()));
        every_value::Fill(cfg_->work, store_->ChannelTemplate);
        NameInScript(cfg_->work, Utf8ToUtf16(c.stem ? c.stem : language.stem));
        const LanguagePage& page = PageOf(language, c.inForce);
        const auto path = Path("form.csv");
        ASSERT_TRUE(ExportToFile(ListExportContext{*cfg_, page.texts, page.ansi, notifier, Codecs(), c.pages},
                                 list_kind::Channels, path));
        const std::string bytes = *ReadWholeFile(path);
        EXPECT_EQ(bytes.starts_with(kUtf8Mark), c.written == 0);
        const std::u16string header = GetListFileHeader(Codecs(), page.texts, *cfg_, list_kind::Channels);
        const std::u16string row = GetListFileRow(Codecs(), page.texts, *cfg_, list_kind::Channels, 1);
        const std::u16string text =
            c.written == 0 ? Utf8ToUtf16(bytes.substr(kUtf8Mark.size())) : ProgramCodePage(c.written).Decode(bytes);
        EXPECT_TRUE(text.starts_with(header + u"\r\n" + row + u"\r\n"));
    }
}

// Talk groups of the Traditional Chinese edition written where the system's code page lacks their
// words (組呼, 個呼 and 全呼 go out in Big5, the language's) keep their call types, the all-call ID
// 16777215 an all call, in a program whose code page in force is the system's and in the edition on
// its own system.
TEST_F(FileCodePages, TalkGroupsKeepTheirCallTypesWhereTheCodePageLacksTheirWords) {
    const Language& tchinese = kLanguages[4];
    const LanguagePage& writer = PageOf(tchinese, kCodePageWestern);
    const std::array<std::pair<Long, Integer>, 3> groups = {{{9, 1}, {2300, 0}, {16777215, 2}}};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        ContactData& c = cfg_->work.TalkGroupList[i];
        c.Valid = 1;
        c.Code = groups[i].first;
        c.Call_Type = groups[i].second;
        SetFixedText(c.Name, std::u16string_view(u"臺北 " + Utf8ToUtf16(std::to_string(i))));
    }
    const auto path = Path("tg.csv");
    const FileCodePageSet westernSystem{kCodePageWestern, kCodePageTraditionalChinese, kCodePageWestern};
    ASSERT_TRUE(ExportToFile(ListExportContext{*cfg_, writer.texts, writer.ansi, notifier, Codecs(), westernSystem},
                             list_kind::TalkGroups, path));
    ASSERT_FALSE(ReadWholeFile(path)->starts_with(kUtf8Mark));
    const DataSetPtr written = NewDataSet(cfg_->work);
    for (const LanguagePage* reader : {&writer, &PageOf(tchinese, tchinese.codePage)}) {
        SCOPED_TRACE(reader->ansi.codePage());
        for (std::size_t i = 0; i < groups.size(); ++i) cfg_->work.TalkGroupList[i] = ContactData{};
        notifier.clear();
        ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, reader->texts, reader->ansi, notifier, nullptr, Codecs()});
        im.ResetListImport();
        ASSERT_TRUE(im.ImportFromFile(list_kind::TalkGroups, path));
        ASSERT_TRUE(im.CommitListImport());
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(cfg_->work.TalkGroupList[i].Code, groups[i].first);
            EXPECT_EQ(cfg_->work.TalkGroupList[i].Call_Type, groups[i].second);
        }
        // Only the Western program cannot hold the names, and says so.
        EXPECT_EQ(cfg_->work.TalkGroupList == written->TalkGroupList, reader->ansi.codePage() == tchinese.codePage);
        EXPECT_EQ(im.Conflicts.ImportConflictLines.empty(), reader->ansi.codePage() == tchinese.codePage);
    }
}

// Every file an edition writes on a system of its own language, whose every character that system's
// code page holds, is written byte for byte as it always was: the digests of each kind's file and of
// the list of list files, of the data file's body, the older model's export and the channel template,
// of the set named in the edition's script (FNV-1a, 64 bits; the packed contacts' names hold their
// plain letters, or "?").
std::uint64_t Digest(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char b : bytes) h = (h ^ static_cast<unsigned char>(b)) * 1099511628211ull;
    return h;
}

TEST_F(FileCodePages, AnEditionInItsOwnCodePageWritesAsBefore) {
    // By language in the order of kLanguages: the data file's body, the export, the template.
    static const std::array<std::array<std::uint64_t, 3>, kLanguages.size()> kOtherFilesBefore = {{
        {0xd9e35a4d2b17b045ull, 0x9a29069061a0874bull, 0x65c43a9e166878c4ull},
        {0xb2d721aa175aa6aull, 0xeeae9d5c00c61e3bull, 0x7c7ebb96e58cae4ull},
        {0xc204775e62154dcdull, 0x211036bbd38a78bull, 0x568c1d26e9f639b2ull},
        {0x33e111b30e442bfdull, 0xd6c8221a2fc50023ull, 0xee6482eabf8ae16aull},
        {0x5a9acc3cdf45e5b3ull, 0x2a79e881fcb27c33ull, 0x2ba2cc6c62d0385full},
    }};
    static constexpr std::array<const char*, kLanguages.size()> kEditionWords = {"Soft_English", "Soft_German",
                                                                                "Soft_Russian", "Soft_China", "Soft_TChina"};
    // By language in the order of kLanguages: the list of list files, then kinds 0 to 22.
    static const std::array<std::array<std::uint64_t, 1 + kListFileKinds>, kLanguages.size()> kBefore = {{
        {0x26be5dfb7fe2a38cull, 0x64adcd43b45caad8ull, 0x358652ba40cf2c37ull, 0x4d20ef61ee9046fcull, 0x7f9cc25fd46eae86ull, 0x6d113406a01373faull, 0x953b7990702c1843ull, 0xc50f3d240481e990ull, 0xa6133263575614c8ull, 0x24a26cefb7aeedb1ull, 0x3daddcd51de00febull, 0x5020098b733f2aedull, 0x9d91f8714e325fc0ull, 0xcd64a4b9957fdee5ull, 0x53edd1cebb2b770dull, 0x6f9e7b48cd50c024ull, 0xcef65a548f8d288bull, 0xed30c9078c6e0acull, 0xc5784f699520028eull, 0x135d32e45ce776b9ull, 0x6ffedb5da5204aeeull, 0x21073ec830668fbbull, 0xb1be38e9aa63ce7ull, 0xfae17e511e5937d3ull},
        {0xfc9571c69f9dae4dull, 0x1d93508c23256670ull, 0x7a7db2f2915bfca5ull, 0x909939fcee1223beull, 0x1b652a6444c7b1efull, 0x4de270fe1dc0f8a4ull, 0x209988cf3f4de434ull, 0xbb81e949ea79d254ull, 0xcaba31b0e48767d4ull, 0xbd8d4ad387535d04ull, 0x20a82fb57c29f964ull, 0xec589ace39029001ull, 0x64bb7d59caa8e000ull, 0xfafdcd8d6acca90eull, 0x34edeca098d3bfe1ull, 0x3ff88c67b184973bull, 0x7e3df364e57692c4ull, 0xcb4d1e804b3ea5eeull, 0xe4fe64059faebc4aull, 0x9cf3bfd411df13f2ull, 0xd2d60ce51cf2d4e6ull, 0x6c13dc6facff4f74ull, 0xb1be38e9aa63ce7ull, 0xfae17e511e5937d3ull},
        {0x9c4f82527649dde1ull, 0x191f8d8b88a1e614ull, 0x278e792d0d18df7dull, 0x4f56b81d48426e7eull, 0x8483504939277320ull, 0x43a4155ef9de6115ull, 0x3153adfb81e83e8full, 0x2aad8783840cd3d9ull, 0x326079dd27488794ull, 0xf9ec902c02e0ba36ull, 0xc232d6f3c0499300ull, 0xacd2d952d463e2aull, 0x72885c8c200b9661ull, 0x4fdba4c426c19b50ull, 0xcc4a0d536e134872ull, 0x2bbad22185766f79ull, 0xe6d0d34dc2bea955ull, 0xed17f248f8662149ull, 0xfcf8caef8efba3bull, 0xe26ebf4d7d930010ull, 0x9040527264e2617cull, 0xfd656bd367fe7a84ull, 0xb1be38e9aa63ce7ull, 0xfae17e511e5937d3ull},
        {0x9c98262ae01a453eull, 0xbb7e2990127a6dbfull, 0x9101a10c0be925d1ull, 0x1376c56c865b27d6ull, 0xa16ecb69a7cd1ce0ull, 0x7d7dffb3c614926full, 0xf3651b8e3f8f2dd9ull, 0xef866bbebae58e33ull, 0xd58a1cf1c97efac2ull, 0x4cce48b79af38ff6ull, 0x2a9a7e7d7fb9f842ull, 0x4496fead7298ec5eull, 0xe404deb73dc05d58ull, 0xe1485b04b303f8b8ull, 0x3c0024a0ed967079ull, 0xadcc74d66b9c3fcfull, 0x81d712ef4ca253cfull, 0xc80402ac0ac7a19dull, 0x715bc8d50d7a6656ull, 0x1be8b764bea7b5ccull, 0x6628532aa175af0full, 0xd81a9b66df3d2b07ull, 0xb1be38e9aa63ce7ull, 0xfae17e511e5937d3ull},
        {0xb7725a7ebdeac208ull, 0xaee2d60745bc114cull, 0x9298cf0179f3350ull, 0x2e09fbf820f06c10ull, 0x207f9cd00cadf0e4ull, 0xdb40fbaceb974f08ull, 0x22329df73e8fdd54ull, 0xef7f7e7f585ecb14ull, 0x74737a3695e22e57ull, 0x52497b18983c5b31ull, 0x5fe79c3e8c816655ull, 0xbf216dcf824874e5ull, 0x897355370712fb9ull, 0xcf5ea6bfca28bd60ull, 0x5ec739958c41b935ull, 0x17a89bf7705056d6ull, 0xbe43bb894510cf54ull, 0x61d8c003d284501eull, 0x6e71a7a4b22cafb8ull, 0x88e8883cc5859b5eull, 0xdfca99a6f56225b1ull, 0x214e6e19db4e996ull, 0xb1be38e9aa63ce7ull, 0xfae17e511e5937d3ull},
    }};
    for (std::size_t l = 0; l < kLanguages.size(); ++l) {
        const Language& language = kLanguages[l];
        every_value::Fill(cfg_->work, store_->ChannelTemplate);
        NameInScript(cfg_->work, Utf8ToUtf16(language.stem));
        const LanguagePage& page = PageOf(language, language.codePage);
        const std::filesystem::path list = Path(std::string("before") + language.name) / "all.LST";
        const std::vector<ListFileEntry> set = BuildDefaultListFileSet(page.texts);
        ASSERT_TRUE(ExportToFileList(ListExportContext{*cfg_, page.texts, page.ansi, notifier, Codecs()}, list, set).empty());
        std::array<std::uint64_t, 1 + kListFileKinds> digests{};
        digests[0] = Digest(*ReadWholeFile(list));
        for (const ListFileEntry& e : set) {
            digests[static_cast<std::size_t>(1 + e.ListFileKind)] = Digest(*ReadWholeFile(ListMemberPath(list, e.FileName)));
        }
        std::cout << "        {";
        for (const std::uint64_t d : digests) std::cout << "0x" << std::hex << d << std::dec << "ull, ";
        std::cout << "},\n";
        for (std::size_t f = 0; f < digests.size(); ++f) {
            EXPECT_EQ(digests[f], kBefore[l][f]) << language.name << (f == 0 ? " list of list files" : " kind " + std::to_string(f - 1));
        }
        // The other files, as the program on the system of its own language writes them.
        const FileCodePageSet own = FileCodePageSet::Only(language.codePage);
        BodyWriteContext context{page.ansi, kEditionWords[l]};
        context.codePages = &own;
        const BodyWriteResult body = Set_FileData_Ver(cfg_->work, context);
        ASSERT_TRUE(body.ok());
        const auto dcf = Path(std::string("before") + language.name + ".dcf");
        ASSERT_TRUE(ExportOldModelFile(dcf, OldModelExportServices{*cfg_, notifier, page.language, page.ansi,
                                                                   kEditionWords[l], {}, own}));
        const TempFolder folder;
        ChannelTemplateStore store(AppPaths{folder.path(), folder.path(), folder.path()}, own);
        ASSERT_EQ(store.SaveDefaultChannel(cfg_->work.ChannelList[0], notifier, page.language), ChannelTemplateStore::Saved::Written);
        const std::array<std::uint64_t, 3> other = {
            Digest(std::string_view(reinterpret_cast<const char*>(body.body.data()), body.body.size())),
            Digest(*ReadWholeFile(dcf)), Digest(*ReadWholeFile(folder.path() / kChannelTemplateFile))};
        for (std::size_t f = 0; f < other.size(); ++f) {
            EXPECT_EQ(other[f], kOtherFilesBefore[l][f]) << language.name << std::array{" data file", " export", " template"}[f];
        }
    }
}

}  // namespace
}  // namespace k230r
