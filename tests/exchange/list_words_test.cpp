// The words of list files in every language the program ships: where one word names different
// values (or columns) in two languages, which ones they are, and that none of them changes what an
// edition reads from its own files; a title or a coded value no language names is told.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "every_value_set.h"
#include "kinds_fixture.h"

namespace k230r {
namespace {

// Every table of words the import reads: each kind's titles and coded columns, and the words of
// the columns of names.
struct NamedTable {
    std::string name;
    const WordTable* words;
};
std::vector<NamedTable> AllWordTables() {
    std::vector<NamedTable> tables;
    std::set<const WordTable*> seen;
    const auto add = [&](std::string name, const WordTable* words) {
        if (seen.insert(words).second) tables.push_back({std::move(name), words});
    };
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        const ListKindCodec& codec = *DefaultListKindCodecs()[static_cast<std::size_t>(kind)];
        add("kind " + std::to_string(kind) + " titles", &codec.Titles());
        for (const CodedColumn& c : codec.CodedColumns()) {
            add("kind " + std::to_string(kind) + " column " + std::to_string(c.column), c.words);
        }
    }
    add("one-touch keys", &HotKeyNames());
    add("none (20050)", &OffWords());
    add("no list (20089)", &NoListWords());
    add("no call (30350)", &NoCallWords());
    add("priority channel", &PriorityChannelWords());
    return tables;
}

constexpr std::array<int, 5> kLanguageIds = {1, 2, 3, 4, 5};

// The value a word names among the words of one language (the first in the table's order).
std::map<std::u16string, int> WordsOf(const WordTable& table, const ListTexts& texts) {
    std::map<std::u16string, int> words;
    for (const NamedValue& named : table) {
        const std::u16string word = WordOf(texts, named.word);
        if (!word.empty()) words.try_emplace(word, named.value);
    }
    return words;
}

class ListWordsSuite : public KindFiles {};

// Of two languages, the words that name a value in both, other values: the program's language wins,
// then English, then the others in the order of kLanguages. Here they all are, each with its
// languages and what each makes of it; each edition reads its own files as before, since its own
// words come first.
TEST(ListWords, WordsThatNameOtherValuesInTwoLanguagesChangeNothingAnEditionReadsOfItsOwnFiles) {
    std::set<std::string> collisions;
    for (const NamedTable& table : AllWordTables()) {
        // Within one language, a word the table gives two values: the first decides, as always.
        for (const int id : kLanguageIds) {
            std::map<std::u16string, int> first;
            for (const NamedValue& named : *table.words) {
                const std::u16string word = WordOf(ShippedLanguage(id).texts, named.word);
                const auto [at, added] = first.try_emplace(word, named.value);
                if (!word.empty() && !added && at->second != named.value) {
                    collisions.insert(table.name + ": \"" + Utf16ToUtf8(word) + "\" " +
                                      ShippedLanguage(id).language.LanguageFileName() + " " + std::to_string(at->second) +
                                      " and " + std::to_string(named.value));
                }
            }
        }
        std::array<std::map<std::u16string, int>, 5> words;
        for (std::size_t l = 0; l < kLanguageIds.size(); ++l) {
            words[l] = WordsOf(*table.words, ShippedLanguage(kLanguageIds[l]).texts);
            ASSERT_FALSE(words[l].empty()) << table.name;
        }
        for (std::size_t a = 0; a < words.size(); ++a) {
            for (std::size_t b = a + 1; b < words.size(); ++b) {
                for (const auto& [word, value] : words[a]) {
                    const auto other = words[b].find(word);
                    if (other == words[b].end() || other->second == value) continue;
                    collisions.insert(table.name + ": \"" + Utf16ToUtf8(word) + "\" " +
                                      ShippedLanguage(kLanguageIds[a]).language.LanguageFileName() + " " +
                                      std::to_string(value) + ", " +
                                      ShippedLanguage(kLanguageIds[b]).language.LanguageFileName() + " " +
                                      std::to_string(other->second));
                }
            }
        }
        // In each edition every word of its own reads as its own table gives it.
        for (const int id : kLanguageIds) {
            const LanguagePage& page = ShippedLanguage(id);
            const ListWords listWords(page.language, page.ansi);
            for (const auto& [word, value] : WordsOf(*table.words, page.texts)) {
                const std::optional<WordLookup::Found> found = listWords.Find(*table.words, word);
                ASSERT_TRUE(found) << table.name << " " << Utf16ToUtf8(word);
                EXPECT_EQ(found->value, value) << table.name << " \"" << Utf16ToUtf8(word) << "\" in "
                                               << page.language.LanguageFileName();
                EXPECT_EQ(found->language, 0u);
            }
        }
    }
    for (const std::string& c : collisions) std::cout << "[ collision ] " << c << "\n";
    const std::set<std::string> expected = {};
    EXPECT_EQ(collisions, expected);
}

// A word as a code page holds it where it lacks the word's letters ("?" for each) is no word: where
// the forms of two languages' words are one for different values (or columns), the form names
// neither in any edition that reads files in that code page, and the import tells the value as one
// no language names. Here they all are, by code page; among them the Russian PTT ID "Конец"
// ("?????"), which the Western editions read as "Start and End" before.
TEST(ListWords, AFormThatLostLettersNamesNeitherWhereTwoLanguagesGiveItOtherValues) {
    std::map<int, std::set<std::string>> forms;  // by code page
    for (const int codePage : {kCodePageWestern, kCodePageCyrillic, kCodePageSimplifiedChinese, kCodePageTraditionalChinese}) {
        const CodePageConverter ansi(codePage);
        std::vector<std::unique_ptr<ListWords>> editions;
        for (const int id : kLanguageIds) editions.push_back(std::make_unique<ListWords>(ShippedLanguage(id).language, ansi));
        for (const NamedTable& table : AllWordTables()) {
            std::set<std::u16string> words;  // every language's words as they are
            std::map<std::u16string, std::map<int, std::set<std::string>>> held;  // form -> value -> languages
            for (const int id : kLanguageIds) {
                for (const auto& [word, value] : WordsOf(*table.words, ShippedLanguage(id).texts)) {
                    words.insert(word);
                    const std::u16string form(TrimFixedViewBoth(ansi.Held(word)));
                    if (form != word) held[form][value].insert(ShippedLanguage(id).language.LanguageFileName());
                }
            }
            for (const auto& [form, values] : held) {
                std::set<std::string> languages;
                for (const auto& named : values) languages.insert(named.second.begin(), named.second.end());
                if (values.size() < 2 || languages.size() < 2 || words.contains(form)) continue;
                std::string told = table.name + ": \"" + Utf16ToUtf8(form) + "\"";
                for (const auto& [value, by] : values) {
                    for (const std::string& language : by) told += " " + language + " " + std::to_string(value);
                }
                forms[codePage].insert(told);
                for (const std::unique_ptr<ListWords>& edition : editions) {
                    EXPECT_FALSE(edition->Find(*table.words, form)) << codePage << " " << told;
                }
            }
        }
    }
    for (const auto& [codePage, told] : forms) {
        for (const std::string& t : told) std::cout << "[ lost letters ] " << codePage << " " << t << "\n";
    }
    const std::u16string end = ShippedLanguage(5).texts.Get(20074);
    const std::string endForm = "\"" + Utf16ToUtf8(CodePageConverter(kCodePageWestern).Held(end)) + "\"";
    EXPECT_TRUE(std::any_of(forms[kCodePageWestern].begin(), forms[kCodePageWestern].end(),
                            [&](const std::string& t) { return t.find(endForm) != std::string::npos; }))
        << Utf16ToUtf8(end);
}

// The per-member layout of a receive-group-list file is known by a word its header holds; no
// edition's own header holds another language's word for it.
TEST_F(ListWordsSuite, NoEditionsReceiveGroupHeaderHoldsTheMarkOfThePerMemberLayout) {
    for (const int sameName : {0, 1}) {
        cfg_->SameNameMode = sameName;
        for (const int id : kLanguageIds) {
            const LanguagePage& page = ShippedLanguage(id);
            const std::u16string header = GetListFileHeader(Codecs(), page.texts, *cfg_, list_kind::RxGroupLists);
            ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, page.texts, page.ansi, notifier});
            im.ResetListImport();
            ASSERT_TRUE(im.ImportFromBytes(list_kind::RxGroupLists, Utf16ToUtf8(header) + "\r\n", Path("g.csv")));
            EXPECT_EQ(im.RxGroupListNewLayout, 0) << page.language.LanguageFileName();
        }
    }
    cfg_->SameNameMode = 0;
}

// Another language's mark of the per-member layout counts only as a whole title, and never as a form
// that lost its letters: the Russian edition's header written in the Western code page ("???"
// inside its titles, as the Chinese marks "成员数" and "成員數" are held there) is no per-member
// header in any edition, the Simplified Chinese edition's per-member header is one in each.
TEST_F(ListWordsSuite, ThePerMemberLayoutIsKnownByAWholeMarkNeverByQuestionMarks) {
    const CodePageConverter western(kCodePageWestern);
    const LanguagePage& russian = ShippedLanguage(5);
    const LanguagePage& chinese = ShippedLanguage(2);
    const std::u16string russianHeader = GetListFileHeader(Codecs(), russian.texts, *cfg_, list_kind::RxGroupLists);
    const std::string chineseMembers = chinese.ansi.Encode(Utf8ToUtf16(Line(
        {Utf16ToUtf8(chinese.texts.Get(11500)), Utf16ToUtf8(chinese.texts.Get(11501)), Utf16ToUtf8(chinese.texts.Get(11515)),
         Utf16ToUtf8(chinese.texts.Get(11516)) + "1"})));
    struct Case {
        const char* what;
        std::string bytes;  // the header line
        int perMember;
    };
    const std::vector<Case> cases = {
        {"Russian header held in 1252", western.Encode(russianHeader) + "\r\n", 0},
        {"Russian header as UTF-8", std::string(kUtf8Mark) + Utf16ToUtf8(russianHeader) + "\r\n", 0},
        {"Chinese per-member header in GBK", chineseMembers, 1},
    };
    for (const Case& c : cases) {
        for (const int id : kLanguageIds) {
            const LanguagePage& page = ShippedLanguage(id);
            ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, page.texts, page.ansi, notifier});
            im.ResetListImport();
            ASSERT_TRUE(im.ImportFromBytes(list_kind::RxGroupLists, c.bytes, Path("g.csv")));
            EXPECT_EQ(im.RxGroupListNewLayout, c.perMember) << c.what << " in " << page.language.LanguageFileName();
        }
    }
}

// The names of the one-touch keys a file may give for its entry numbers are the keys' own.
TEST(ListWords, OneTouchKeyNamesAreTheKeysNamesInEveryLanguage) {
    for (const int id : kLanguageIds) {
        const LanguagePage& page = ShippedLanguage(id);
        for (int key = 1; key <= 18; ++key) {
            EXPECT_EQ(WordOf(page.texts, HotKeyNames()[static_cast<std::size_t>(key - 1)].word),
                      GetHotKeyName(page.language, key));
        }
    }
}

// The configuration the editions' test exchanges holds every value of every coded column.
TEST_F(ListWordsSuite, TheEditionsConfigurationHoldsEveryValueOfEveryCodedColumn) {
    every_value::Fill(cfg_->work, store_->ChannelTemplate);
    cfg_->SameNameMode = 1;
    const LanguagePage& english = ShippedLanguage(1);
    const ListWords words(english.language, english.ansi);
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        const ListKindCodec& codec = *Codecs()[static_cast<std::size_t>(kind)];
        if (codec.CodedColumns().empty()) continue;
        const auto lines = Export(kind);
        for (const CodedColumn& coded : codec.CodedColumns()) {
            std::set<int> values;
            for (const NamedValue& named : *coded.words) values.insert(named.value);
            std::set<int> held;
            for (std::size_t pos = 0; pos < lines[0].size(); ++pos) {
                if (codec.ColumnByTitle(english.texts, lines[0][pos]) != coded.column) continue;
                for (std::size_t l = 1; l < lines.size(); ++l) {
                    if (const auto v = words.ValueOf(*coded.words, lines[l][pos])) held.insert(*v);
                }
            }
            EXPECT_EQ(held, values) << "kind " << kind << ", column " << coded.column;
        }
    }
    cfg_->SameNameMode = 0;
}

// A title and a coded value that no language names (a typo; a word of a language the program does
// not ship) are told; the column is not read, the value takes the column's value for any other
// text; everything else comes in as from the same file without them. Many such values of one
// column are told once, with their count; an emptied cell takes that value untold.
TEST_F(ListWordsSuite, ATitleOrACodedValueNoLanguageNamesIsToldAndNothingElseChanges) {
    UnuseNamedLists();
    const auto header = [](const std::string& callType) {
        return Line({"No.", "Radio ID", "Name", callType, "Call Alert", "Ruffzeichen"});
    };
    const auto row = [](int n, const std::string& type, const std::string& alert) {
        return Line({std::to_string(n), std::to_string(100 + n), "TG " + std::to_string(n), type, alert, "x"});
    };
    const std::string told = header("Call Type") + row(1, "Group Call", "None") + row(2, "Appel de groupe", "Ring") +
                             row(3, "Gruop Call", "Ring") + row(4, "", "Online Tips") + row(5, "All Call", "Rnig");
    const std::vector<std::string> report = ImportForReport(list_kind::TalkGroups, told);
    const DataSetPtr withWords = NewDataSet(cfg_->work);
    const auto& tg = withWords->TalkGroupList;
    EXPECT_EQ(tg[0].Call_Type, 1);
    EXPECT_EQ(tg[1].Call_Type, 0);  // the value any other text gives: a private call
    EXPECT_EQ(tg[2].Call_Type, 0);
    EXPECT_EQ(tg[3].Call_Type, 0);  // an empty cell
    EXPECT_EQ(tg[4].Call_Type, 2);
    EXPECT_EQ(tg[3].Ring, 2);
    EXPECT_EQ(tg[4].Ring, 0);
    const std::string list = Text(ListKindNameId(list_kind::TalkGroups));
    const std::vector<std::string> expected = {
        Text(99077) + "," + list + ":Ruffzeichen",
        Text(99078) + "," + list + ":Appel de groupe -> " + Text(20550) + "(" + Text(99037) + " 3,Call Type) - " +
            Text(99108) + " " + Text(20550) + ", " + Text(20551) + ", " + Text(20552) + ", " + Text(99079) + ": 1",
        Text(99078) + "," + list + ":Rnig -> " + Text(20553) + "(" + Text(99037) + " 6,Call Alert) - " + Text(99108) +
            " " + Text(20553) + ", " + Text(20554) + ", " + Text(20557) + ", " + Text(20558) + ", Online Tips",
    };
    EXPECT_EQ(report, expected);
    // The same file with the values written as the program writes them, and without the column.
    const std::string plain = Line({"No.", "Radio ID", "Name", "Call Type", "Call Alert"}) +
                              Line({"1", "101", "TG 1", "Group Call", "None"}) +
                              Line({"2", "102", "TG 2", "Private Call", "Ring"}) +
                              Line({"3", "103", "TG 3", "Private Call", "Ring"}) +
                              Line({"4", "104", "TG 4", "Private Call", "Online Tips"}) +
                              Line({"5", "105", "TG 5", "All Call", "None"});
    EXPECT_TRUE(ImportForReport(list_kind::TalkGroups, plain).empty());
    EXPECT_TRUE(cfg_->work == *withWords);
}

// The talk groups of the English edition's own export come in as group calls with their alerts in
// the German and the Traditional Chinese editions, and the German export's call type and alert
// columns ("Rufart", "Rufsignal") are read in the English one.
TEST_F(ListWordsSuite, TalkGroupsOfOneEditionAreGroupCallsInAnother) {
    UnuseNamedLists();
    const std::string english = Line({"No.", "Radio ID", "Name", "Call Type", "Call Alert"}) +
                                Line({"1", "9", "World", "Group Call", "None"}) + Line({"2", "16777215", "All", "All Call", "Ring"});
    for (const int id : {4, 3}) {
        const LanguagePage& page = ShippedLanguage(id);
        ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, page.texts, page.ansi, notifier});
        im.ResetListImport();
        ASSERT_TRUE(im.ImportFromBytes(list_kind::TalkGroups, english, Path("tg.csv")));
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_TRUE(im.Conflicts.ImportConflictLines.empty());
        EXPECT_EQ(cfg_->work.TalkGroupList[0].Call_Type, 1);
        EXPECT_EQ(cfg_->work.TalkGroupList[1].Call_Type, 2);
        EXPECT_EQ(cfg_->work.TalkGroupList[1].Ring, 1);
    }
    const LanguagePage& german = ShippedLanguage(4);
    const std::string germanFile =
        german.ansi.Encode(Utf8ToUtf16(Line({"Nr.", "Radio ID", "Callsign", "Name", Utf16ToUtf8(german.texts.Get(10505)),
                                             Utf16ToUtf8(german.texts.Get(10502))}) +
                                       Line({"1", "262", "", "DL", Utf16ToUtf8(german.texts.Get(20551)),
                                             Utf16ToUtf8(german.texts.Get(20554))})));
    EXPECT_TRUE(ImportForReport(list_kind::TalkGroups, germanFile).empty());
    EXPECT_EQ(cfg_->work.TalkGroupList[0].Call_Type, 1);
    EXPECT_EQ(cfg_->work.TalkGroupList[0].Ring, 1);
}

// The Russian edition's channel types "А+Ц передача А" and "Ц+А передача Ц" read alike in the
// code page of the Traditional Chinese edition, which cannot read some of their bytes: the bytes
// themselves tell them apart.
TEST_F(ListWordsSuite, WordsACodePageReadsAlikeAreToldApartByTheirBytes) {
    UnuseNamedLists();
    const LanguagePage& russian = ShippedLanguage(5);
    const LanguagePage& chinese = ShippedLanguage(3);
    const auto word = [&](long id) { return Utf16ToUtf8(russian.texts.Get(id)); };
    ASSERT_EQ(chinese.ansi.Decode(russian.ansi.Encode(russian.texts.Get(20055))),
              chinese.ansi.Decode(russian.ansi.Encode(russian.texts.Get(20056))));
    const std::string file = russian.ansi.Encode(Utf8ToUtf16(
        Line({word(10000), word(20001), word(20010), word(20020)}) + Line({"1", "A", "430.00000", word(20055)}) +
        Line({"2", "B", "430.10000", word(20056)})));
    ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, chinese.texts, chinese.ansi, notifier});
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, file, Path("ch.csv")));
    ASSERT_TRUE(im.CommitListImport());
    EXPECT_EQ(cfg_->work.ChannelList[0].Type, 2);
    EXPECT_EQ(cfg_->work.ChannelList[1].Type, 3);
    for (const std::string& line : im.Conflicts.ImportConflictLines) {
        EXPECT_FALSE(line.starts_with(chinese.language.GetLangText(99078, "OTHER"))) << line;
    }
}

}  // namespace
}  // namespace k230r
