// List files saved back by a spreadsheet, as LibreOffice Calc and Gnumeric write them (the files of
// spreadsheet_saves/, made with those programs): UTF-8 with and without a byte-order mark, LF and
// CR LF, cells quoted or bare, numbers and codes reformatted, empty rows; read in the Western and
// the Simplified Chinese code page.
#include <gtest/gtest.h>

#include <map>
#include <span>

#include "core/model/freq_codec.h"
#include "core/platform/atomic_file.h"
#include "exchange/list_of_lists.h"
#include "kinds_fixture.h"

namespace k230r {
namespace {

const std::filesystem::path kSavedFiles = std::filesystem::path(K230R_SOURCE_DIR) / "tests/exchange/spreadsheet_saves";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string SavedFile(const std::string& name) {
    const std::optional<std::string> bytes = ReadWholeFile(kSavedFiles / name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

class SpreadsheetSaves : public KindFiles {
protected:
    void SetUp() override {
        KindFiles::SetUp();
        UnuseNamedLists();  // no reference to the lists a file replaces
        fresh_ = NewDataSet(cfg_->work);
    }

    // A language with the code page of its list files.
    struct Page {
        const ListTexts& texts;
        const CodePageConverter& ansi;
    };
    static Page Western() { return {*texts_, *ansi_}; }
    static Page Of(const LanguagePage& l) { return {l.texts, l.ansi}; }
    static Page Chinese() { return Of(ShippedLanguage(2)); }
    static Page Traditional() { return Of(ShippedLanguage(3)); }
    static Page Russian() { return Of(ShippedLanguage(5)); }

    ListImportContext Context(const Page& page, const ListKindCodecs& codecs = DefaultListKindCodecs()) {
        return ListImportContext{*cfg_, store_->ChannelTemplate, page.texts, page.ansi, notifier, nullptr, codecs};
    }
    // An import of the page and codecs that the commands of a test share, started afresh as every
    // command starts (a new one costs a staging set and a commit's set of their own).
    ListImport& Command(const Page& page, const ListKindCodecs& codecs = DefaultListKindCodecs()) {
        std::unique_ptr<ListImport>& im = imports_[{&page.ansi, &codecs}];
        if (!im) im = std::make_unique<ListImport>(Context(page, codecs));
        im->ResetListImport();
        return *im;
    }
    // One command of one file's bytes, committed: the report.
    std::vector<std::string> ImportSaved(const Page& page, int kind, const std::string& bytes,
                                         const std::filesystem::path& path) {
        ListImport& im = Command(page);
        EXPECT_TRUE(im.ImportFromBytes(kind, bytes, path));
        EXPECT_TRUE(im.CommitListImport());
        completion_ = im.CompletionText();
        return im.Conflicts.ImportConflictLines;
    }
    // The export's rows of every entry of the kind ("" for an entry not written).
    std::vector<std::u16string> Rows(const Page& page, int kind) const {
        std::vector<std::u16string> rows;
        for (long entry = 1; entry <= GetListFileCapacity(kind); ++entry) {
            rows.push_back(GetListFileRow(Codecs(), page.texts, *cfg_, kind, entry));
        }
        return rows;
    }
    static std::string PageText(const Page& page, long id) { return page.texts.Language().GetLangText(id, "OTHER"); }
    static std::string KindName(const Page& page, int kind) { return PageText(page, ListKindNameId(kind)); }
    static std::string ReadAsUtf8(const Page& page, int kind, const std::filesystem::path& path, std::string_view bytes) {
        return ReadAsUtf8Note(page.texts.Language(), page.ansi, kind, path, bytes);
    }
    static std::string RowPlace(const Page& page, long line, const std::string& title) {
        return "(" + PageText(page, 99037) + " " + std::to_string(line) + "," + title + ")";
    }
    static std::string NotTaken(const Page& page, int kind, long line, const std::string& title, const std::string& value) {
        return PageText(page, 99042) + "," + KindName(page, kind) + ":" + value + RowPlace(page, line, title);
    }
    static std::string NotHeld(const Page& page, int kind, long line, const std::string& title, const std::string& read,
                               const std::string& stored) {
        return PageText(page, 99041) + "," + KindName(page, kind) + ":" + read + " -> " + stored + RowPlace(page, line, title);
    }

    DataSetPtr fresh_;
    std::string completion_;
    std::map<std::pair<const CodePageConverter*, const ListKindCodecs*>, std::unique_ptr<ListImport>> imports_;
};

// Texts, entry numbers and rows come back from a spreadsheet's save as from the file the program
// wrote: a byte-order mark no longer hides the entry-number column, UTF-8 is read as UTF-8 (and
// told where no mark says so), and an empty row takes no key's room.
TEST_F(SpreadsheetSaves, TextsAndRowsComeBackAsTheProgramWroteThem) {
    struct Case {
        const char* save;
        const char* exported;
        int kind;
        bool chinese;
        bool mark;  // put before the save's bytes
        bool toldUtf8;
    };
    const Case cases[] = {
        {"libreoffice/talkgroups_western.csv", "exported/talkgroups_western.csv", list_kind::TalkGroups, false, false, true},
        {"libreoffice/talkgroups_western.csv", "exported/talkgroups_western.csv", list_kind::TalkGroups, false, true, false},
        {"gnumeric/talkgroups_western.csv", "exported/talkgroups_western.csv", list_kind::TalkGroups, false, false, true},
        {"libreoffice/talkgroups_chinese.csv", "exported/talkgroups_chinese.csv", list_kind::TalkGroups, true, false, true},
        {"gnumeric/talkgroups_chinese.csv", "exported/talkgroups_chinese.csv", list_kind::TalkGroups, true, true, false},
        {"libreoffice/channels.csv", "exported/channels.csv", list_kind::Channels, false, true, false},
        {"libreoffice/channels.csv", "exported/channels.csv", list_kind::Channels, false, false, false},
        {"libreoffice/onetouch.csv", "exported/onetouch.csv", list_kind::OneTouchKeys, false, false, false},
        {"gnumeric/onetouch.csv", "exported/onetouch.csv", list_kind::OneTouchKeys, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.save) + (c.mark ? " with a mark" : ""));
        const Page page = c.chinese ? Chinese() : Western();
        cfg_->work = *fresh_;
        std::vector<std::string> told = ImportSaved(page, c.kind, SavedFile(c.exported), kSavedFiles / c.exported);
        const std::vector<std::u16string> written = Rows(page, c.kind);

        cfg_->work = *fresh_;
        const std::string bytes = (c.mark ? std::string(kUtf8Mark) : std::string()) + SavedFile(c.save);
        const std::filesystem::path path = kSavedFiles / c.save;
        const std::vector<std::string> report = ImportSaved(page, c.kind, bytes, path);
        EXPECT_EQ(completion_, "Import Complete!");
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        if (c.toldUtf8) told.insert(told.begin(), ReadAsUtf8(page, c.kind, path, bytes));
        EXPECT_EQ(report, told);
        EXPECT_TRUE(Rows(page, c.kind) == written);

        const DataSet& d = cfg_->work;
        if (c.kind == list_kind::TalkGroups) {
            EXPECT_EQ(FixedTextUtf8(d.TalkGroupList[0].Name), c.chinese ? "北京 1" : "Küste é0");
            EXPECT_EQ(FixedTextUtf8(d.TalkGroupList[3].Name), c.chinese ? "广州, 南 4" : "Plain 4");
        }
        if (c.kind == list_kind::Channels) {
            EXPECT_EQ(d.ChannelList[4].Valid, 0);
            EXPECT_EQ(FixedTextUtf8(d.ChannelList[5].Name), "CH 6");
            EXPECT_EQ(FixedTextUtf8(d.ChannelList[11].Name), "CH 12");
            EXPECT_EQ(d.ChannelList[12].Valid, 0);
            EXPECT_EQ(d.ChannelList[kChannels - 2].RX_Fre, 436.0);  // VFO A and B
            EXPECT_EQ(d.ChannelList[kChannels - 1].RX_Fre, 437.0);
        }
        if (c.kind == list_kind::OneTouchKeys) {
            for (std::size_t key = 0; key < kOneTouchEntries; ++key) {
                EXPECT_EQ(d.RadioSettings.OneKey.OneKeys[key].MenuType, static_cast<Integer>(key % 13 + 1)) << key + 1;
            }
        }
    }
}

// Talk group files a user wrote with English titles in a code page, Chinese names whose bytes are
// UTF-8 too among them ("太原" is CC AB D4 AD in GBK), saved again by the spreadsheets in the code
// page or as UTF-8; Cyrillic and Latin names saved as UTF-8. Each reads as it was saved in every
// language whose code page it can be in, without a question: a file in a code page in that code
// page (told, with its first value both ways, where its bytes are UTF-8 too), a UTF-8 save in all
// four (told), its names as the code page holds them, each value changed so named. A file in
// another language's code page asks nothing either.
TEST_F(SpreadsheetSaves, EachSaveReadsAsItWasSavedInEveryCodePage) {
    const std::vector<std::string> chinese = {"太原", "台站"};
    const std::vector<std::string> traditional = {"聽", "警"};
    const std::vector<std::string> cyrillicNames = {"Москва", "Київ", "Тип", "Санкт-Петербург"};
    const std::vector<std::string> latin = {"Küste", "Café", "Straße", "Ñandú", "Zürich", "Müller"};
    // Punctuation, capitals inside words, a Latin letter in a Cyrillic word, scripts side by side
    // and characters beyond GB 2312.
    const std::vector<std::string> russianPunctuation = {"Сочи–Адлер", "«Эфир»", "Ростов—Дон", "ЦентрЮг", "Канал№1",
                                                         "Вiнниця", "Связь°", "Поиск…", "„Центр“", "Кам’янець"};
    const std::vector<std::string> westernPunctuation = {"„Übersee“", "l’Étang", "«Élan»", "MünchenÖst", "Café®",
                                                         "Köln", "Funk™", "Relais N°3", "Bergwacht – Süd", "‚Süd‘"};
    const std::vector<std::string> chineseMixed = {"北京Café", "β测试", "Ω天线", "北京Běijīng", "张喆",
                                                   "王堃", "李昇", "陈玥", "【上海】", "TG中继"};
    struct Case {
        const char* file;
        const std::vector<std::string>& names;
        std::optional<int> codePage;  // the one it is written in; none: UTF-8
        const char* asUtf8 = nullptr;  // its first name as UTF-8, where a file in a code page is UTF-8 too
    };
    const Case cases[] = {
        {"handmade/talkgroups_gbk.csv", chinese, kCodePageSimplifiedChinese, "\u032b\u052d"},
        {"libreoffice/talkgroups_gbk_as_gbk.csv", chinese, kCodePageSimplifiedChinese, "\u032b\u052d"},
        {"gnumeric/talkgroups_gbk_as_gbk.csv", chinese, kCodePageSimplifiedChinese, "\u032b\u052d"},
        {"libreoffice/talkgroups_gbk.csv", chinese, std::nullopt},
        {"gnumeric/talkgroups_gbk.csv", chinese, std::nullopt},
        {"handmade/talkgroups_big5.csv", traditional, kCodePageTraditionalChinese, "\u0165"},
        {"libreoffice/talkgroups_big5_as_big5.csv", traditional, kCodePageTraditionalChinese, "\u0165"},
        {"libreoffice/talkgroups_big5.csv", traditional, std::nullopt},
        {"handmade/talkgroups_cyrillic.csv", cyrillicNames, kCodePageCyrillic},
        {"libreoffice/talkgroups_cyrillic.csv", cyrillicNames, std::nullopt},
        {"gnumeric/talkgroups_cyrillic.csv", cyrillicNames, std::nullopt},
        {"handmade/talkgroups_latin.csv", latin, kCodePageWestern},
        {"libreoffice/talkgroups_latin.csv", latin, std::nullopt},
        {"gnumeric/talkgroups_latin.csv", latin, std::nullopt},
        {"handmade/talkgroups_russian_punctuation.csv", russianPunctuation, kCodePageCyrillic},
        {"libreoffice/talkgroups_russian_punctuation.csv", russianPunctuation, std::nullopt},
        {"gnumeric/talkgroups_russian_punctuation.csv", russianPunctuation, std::nullopt},
        {"handmade/talkgroups_western_punctuation.csv", westernPunctuation, kCodePageWestern},
        {"libreoffice/talkgroups_western_punctuation.csv", westernPunctuation, std::nullopt},
        {"gnumeric/talkgroups_western_punctuation.csv", westernPunctuation, std::nullopt},
        {"handmade/talkgroups_chinese_mixed.csv", chineseMixed, kCodePageSimplifiedChinese},
        {"libreoffice/talkgroups_chinese_mixed.csv", chineseMixed, std::nullopt},
        {"gnumeric/talkgroups_chinese_mixed.csv", chineseMixed, std::nullopt},
    };
    for (const Case& c : cases) {
        for (const Page& page : {Western(), Russian(), Chinese(), Traditional()}) {
            SCOPED_TRACE(std::string(c.file) + " in " + std::to_string(page.ansi.codePage()));
            const bool inPage = c.codePage == page.ansi.codePage();
            if (c.codePage && !inPage && (*c.codePage == kCodePageWestern || *c.codePage == kCodePageCyrillic)) continue;
            cfg_->work = *fresh_;
            // Names that lose their letters to "?" may be one name twice: they are kept so.
            AnswerNameQuestion(false);
            const std::filesystem::path path = kSavedFiles / c.file;
            const std::string bytes = SavedFile(c.file);
            std::vector<std::string> report = ImportSaved(page, list_kind::TalkGroups, bytes, path);
            for (const ShownMessage& m : notifier.shown()) {
                EXPECT_TRUE(m.buttons != MsgButtons::YesNoCancel && m.buttons != MsgButtons::YesNoCancelDefaultNo)
                    << m.text;
            }
            const std::string twice = PageText(page, 99008) + ",";
            std::erase_if(report, [&](const std::string& line) { return line.starts_with(twice); });
            // A Chinese file in another language's code page: no reading is the user's, and none
            // is asked for.
            if (c.codePage && !inPage) continue;
            std::vector<std::string> told;
            if (!c.codePage) told.push_back(ReadAsUtf8(page, list_kind::TalkGroups, path, bytes));
            if (c.asUtf8) {
                told.push_back(PageText(page, 99067) + "," + KindName(page, list_kind::TalkGroups) + ":" +
                               path.string() + " " + PageText(page, 99068) + " \"" + c.names[0] + "\", " +
                               PageText(page, 99069) + " \"" + c.asUtf8 + "\"");
            }
            for (std::size_t i = 0; i < c.names.size(); ++i) {
                const std::string name = FixedTextUtf8(cfg_->work.TalkGroupList[i].Name);
                const std::string held = Utf16ToUtf8(page.ansi.Held(Utf8ToUtf16(c.names[i])));
                EXPECT_EQ(name, held);
                if (held != c.names[i]) {
                    told.push_back(NotHeld(page, list_kind::TalkGroups, static_cast<long>(i) + 2, "Name", c.names[i], held));
                }
            }
            EXPECT_EQ(report, told);
        }
    }
}

// Lists of the names a weight of the edition's language reaches, as users write them and as both
// spreadsheets save them in the code page and as UTF-8: Chinese names of a given character twice
// whose GBK or Big5 bytes are UTF-8 too (谢小小 "лСС", 魏梅梅 "κ÷÷", 簡禮禮 "²§§"), ten a list and
// one alone, and the ten after a user's edits (a row deleted, one emptied, the rows the other way
// round); Western names in capitals whose 1252 bytes are UTF-8 too (POSPÍŠIL, ANDRÉ’S, CAFÉ–BAR,
// CAFÉ…); texts with "½", "°", "±" and "µ". A code page's save reads as the code page in its
// edition, told with its first value both ways; a UTF-8 save as UTF-8 in every edition, told so,
// with its first value both ways where the code page decodes it too; no question; every name as the
// code page holds it, each changed so named.
TEST_F(SpreadsheetSaves, NamesOfTheEditionsLanguageReadAsSaved) {
    const std::vector<std::string> gbk = {"谢小小", "魏露露", "魏梅梅", "小谢", "卢梅梅", "毛露露", "陆梅", "肖小梅", "魏小小", "陆露露"};
    std::vector<std::string> edited = gbk;  // by entry; the one whose row was deleted is not in use
    edited[3] = "";
    const std::vector<std::string> big5 = {"羅禮", "簡禮禮", "蘇禮禮", "羅禮禮", "聽", "警"};
    const std::vector<std::string> capitals = {"POSPÍŠIL", "VÝŠKA", "LÍŠKA", "PÍŠEK", "ANDRÉ’S", "CAFÉ–BAR", "CAFÉ…",
                                               "JOSÉ’S", "RENÉ–PAUL", "RENÉ’S"};
    const std::vector<std::string> symbols = {"½-Welle", "1½ Stunden", "25°C", "±5 kHz", "10 µW",
                                              "Nord 45°", "°", "Dipol ½-Welle", "CH 2½", "Temp ±1°"};
    struct List {
        const char* name;  // the handmade file's, and the saves' names without "_as_..."
        const std::vector<std::string>& names;
        int codePage;
        const char* as;  // the suffix of the saves in the code page
    };
    const List lists[] = {
        {"talkgroups_gbk_names", gbk, kCodePageSimplifiedChinese, "_as_gbk"},
        {"talkgroups_gbk_one", {gbk.begin(), gbk.begin() + 1}, kCodePageSimplifiedChinese, "_as_gbk"},
        {"talkgroups_gbk_names_edited", edited, kCodePageSimplifiedChinese, "_as_gbk"},
        {"talkgroups_big5_names", big5, kCodePageTraditionalChinese, "_as_big5"},
        {"talkgroups_capitals", capitals, kCodePageWestern, "_as_1252"},
        {"talkgroups_capitals_one", {capitals.begin(), capitals.begin() + 1}, kCodePageWestern, "_as_1252"},
        {"talkgroups_symbols", symbols, kCodePageWestern, "_as_1252"},
    };
    for (const List& list : lists) {
        struct File {
            std::string path;
            bool utf8;
        };
        std::vector<File> files = {{std::string("libreoffice/") + list.name + ".csv", true},
                                   {std::string("gnumeric/") + list.name + ".csv", true},
                                   {std::string("handmade/") + list.name + ".csv", false},
                                   {std::string("libreoffice/") + list.name + list.as + ".csv", false},
                                   {std::string("gnumeric/") + list.name + list.as + ".csv", false}};
        for (const File& f : files) {
            for (const Page& page : {Western(), Russian(), Chinese(), Traditional()}) {
                if (!f.utf8 && page.ansi.codePage() != list.codePage) continue;
                SCOPED_TRACE(f.path + " in " + std::to_string(page.ansi.codePage()));
                cfg_->work = *fresh_;
                AnswerNameQuestion(false);  // names that lose their letters to "?" may be one name twice
                const std::filesystem::path path = kSavedFiles / f.path;
                const std::string bytes = SavedFile(f.path);
                std::vector<std::string> report = ImportSaved(page, list_kind::TalkGroups, bytes, path);
                for (const ShownMessage& m : notifier.shown()) {
                    EXPECT_TRUE(m.buttons != MsgButtons::YesNoCancel && m.buttons != MsgButtons::YesNoCancelDefaultNo)
                        << m.text;
                }
                const std::string note =
                    f.utf8 ? ReadAsUtf8Note(page.texts.Language(), page.ansi, list_kind::TalkGroups, path, bytes)
                    : IsUtf8(bytes) ? ReadInCodePageNote(page.texts.Language(), page.ansi, list_kind::TalkGroups, path, bytes)
                                    : std::string();
                if (!note.empty()) {
                    ASSERT_FALSE(report.empty());
                    EXPECT_EQ(report[0], note);
                    report.erase(report.begin());
                }
                const std::string twice = PageText(page, 99008) + ",";
                const std::string notHeld = PageText(page, 99041) + ",";
                for (const std::string& line : report) {
                    EXPECT_TRUE(line.starts_with(notHeld) || line.starts_with(twice)) << line;
                }
                long changed = 0;
                for (std::size_t i = 0; i < list.names.size(); ++i) {
                    const ContactData& t = cfg_->work.TalkGroupList[i];
                    if (list.names[i].empty()) {
                        EXPECT_EQ(t.Valid, 0) << i + 1;
                        continue;
                    }
                    const std::string held = Utf16ToUtf8(page.ansi.Held(Utf8ToUtf16(list.names[i])));
                    EXPECT_EQ(FixedTextUtf8(t.Name), held) << i + 1;
                    changed += held != list.names[i] ? 1 : 0;
                }
                EXPECT_EQ(std::count_if(report.begin(), report.end(),
                                        [&](const std::string& line) { return line.starts_with(notHeld); }),
                          changed);
            }
        }
    }
}

// A code the radio cannot send (a character its editor refuses, or longer than its field) is not
// taken: the entry keeps its code, or stays unused, and the report names the row and column. The
// codes a spreadsheet reformats stay codes where their characters still are.
TEST_F(SpreadsheetSaves, CodesTheRadioCannotSendAreNotTaken) {
    DataSet& w = *fresh_;
    FiveToneIdData& five = w.RadioSettings.FiveTone.Info[1];
    five.Valid = 1;
    SetFixedText(five.Tones, u"777");
    five.ToneCount = 3;
    DtmfCodeData& dtmf = w.RadioSettings.Dtmf.EncInfo[2];
    SetFixedText(dtmf.Code, u"A1");
    dtmf.Length = 2;
    TwoToneEncodeData& two = w.RadioSettings.TwoTone.Inf[1];
    two.Valid = 1;
    two.FirstTone = 500.0;
    two.SecondTone = 600.0;
    w.AesKeyList[0].KeyKnown = 1;
    SetFixedText(w.AesKeyList[0].Key, u"AB12");
    SetFixedText(w.AesKeyList[2].Key, u"CD");
    SetFixedText(w.Arc4KeyList[0].Key, u"0123456789");
    w.Arc4KeyList[0].KeyKnown = 1;

    const std::string fiveTitle = lang_->GetLangText(60079, "OPTION");
    const std::string dtmfTitle = Text(1602);
    const std::string firstTone = lang_->GetLangText(60054, "OPTION");
    const std::string secondTone = lang_->GetLangText(60055, "OPTION");
    const std::string fiveHeader = Line({lang_->GetLangText(60053, "OPTION"), fiveTitle});
    const std::string dtmfHeader = Line({Text(20030), dtmfTitle});
    const std::string twoHeader = Line({lang_->GetLangText(60053, "OPTION"), firstTone, secondTone});
    struct Told {
        long line;
        std::string title;
        std::string value;
    };
    struct Case {
        const char* what;
        int kind;
        std::string bytes;
        std::vector<std::pair<long, std::string>> codes;  // entry, code ("" unused; 2-tone "first/second")
        std::vector<Told> told;
    };
    const Case cases[] = {
        {"libreoffice/fivetone.csv", list_kind::FiveToneIds, SavedFile("libreoffice/fivetone.csv"),
         {{1, "12345"}, {2, "777"}, {3, ""}, {4, "12"}, {5, "ABCDEF"}},
         {{3, fiveTitle, "9.12960009340577E+015"}, {4, fiveTitle, "1.20E+46"}}},
        {"gnumeric/fivetone.csv", list_kind::FiveToneIds, SavedFile("gnumeric/fivetone.csv"),
         {{2, "9129600093405770"}, {3, ""}, {4, "12"}}, {{4, fiveTitle, "1.2E+46"}}},
        {"libreoffice_text/fivetone.csv", list_kind::FiveToneIds, SavedFile("libreoffice_text/fivetone.csv"),
         {{2, "9129600093405770"}, {3, "12E45"}, {4, "0012"}}, {}},
        {"libreoffice/dtmf.csv", list_kind::DtmfCodes, SavedFile("libreoffice/dtmf.csv"),
         {{1, "123"}, {2, "1234567890123456"}, {3, "A1"}, {4, "300638807"}, {5, "9EF"}, {6, "ABCD"}},
         {{4, dtmfTitle, "1.20E+46"}}},
        {"gnumeric/dtmf.csv", list_kind::DtmfCodes, SavedFile("gnumeric/dtmf.csv"), {{3, "A1"}, {5, "9EF"}},
         {{4, dtmfTitle, "1.2E+46"}}},
        {"libreoffice_text/dtmf.csv", list_kind::DtmfCodes, SavedFile("libreoffice_text/dtmf.csv"),
         {{3, "12E45"}, {4, "000300638807"}}, {}},
        {"libreoffice/twotone.csv", list_kind::TwoToneEncodes, SavedFile("libreoffice/twotone.csv"),
         {{1, "1000.0/1500.5"}, {2, "288.0/3106.0"}, {3, "321.7/0.0"}, {4, "1234.5/2000.0"}}, {}},
        {"DTMF codes typed as the code boxes take them, or not", list_kind::DtmfCodes,
         dtmfHeader + Line({"1", "*#ab"}) + Line({"3", "12-34"}) + Line({"4", std::string(17, '1')}) + Line({"5", "12e4"}),
         {{1, "EFAB"}, {3, "A1"}, {4, ""}, {5, ""}},
         {{3, dtmfTitle, "12-34"}, {4, dtmfTitle, std::string(17, '1')}, {5, dtmfTitle, "12e4"}}},
        {"5-tone codes", list_kind::FiveToneIds,
         fiveHeader + Line({"1", "abc"}) + Line({"2", "12G"}) + Line({"3", std::string(41, '1')}),
         {{1, "ABC"}, {2, "777"}, {3, ""}}, {{3, fiveTitle, "12G"}, {4, fiveTitle, std::string(41, '1')}}},
        {"2-tone tones", list_kind::TwoToneEncodes,
         twoHeader + Line({"1", "1,000", "500"}) + Line({"2", "1.0E+3", "700"}) + Line({"3", "1000", "12345.6"}) +
             Line({"4", "-500", "x"}) + Line({"5", "1.2.3", ""}),
         {{1, ""}, {2, "500.0/700.0"}, {3, "1000.0/0.0"}, {4, ""}, {5, ""}},
         {{2, firstTone, "1,000"},
          {3, firstTone, "1.0E+3"},
          {4, secondTone, "12345.6"},
          {5, firstTone, "-500"},
          {5, secondTone, "x"},
          {6, firstTone, "1.2.3"}}},
        {"AES keys", list_kind::AesKeys,
         Line({"id", "num", "aeskey"}) + Line({"1", "0", "XY"}) + Line({"2", "2", "ab"}) + Line({"3", "0", std::string(65, 'A')}),
         {{1, "AB12"}, {2, "AB"}, {3, "CD"}}, {{2, "aeskey", "XY"}, {4, "aeskey", std::string(65, 'A')}}},
        {"ARC4 keys", list_kind::Arc4Keys, Line({"id", "aeskey"}) + Line({"1", "12345678901"}),
         {{1, "0123456789"}}, {{2, "aeskey", "12345678901"}}},
    };
    const auto code = [&](int kind, long entry) -> std::string {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (kind == list_kind::AesKeys) return FixedTextUtf8(cfg_->work.AesKeyList[i].Key);
        if (kind == list_kind::Arc4Keys) return FixedTextUtf8(cfg_->work.Arc4KeyList[i].Key);
        const std::vector<std::u16string> row = Split(GetListFileRow(Codecs(), *texts_, *cfg_, kind, entry));
        if (row.size() < 2) return "";
        return Utf16ToUtf8(row[1]) + (kind == list_kind::TwoToneEncodes ? "/" + Utf16ToUtf8(row[2]) : "");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cfg_->work = *fresh_;
        const std::vector<std::string> report = ImportSaved(Western(), c.kind, c.bytes, Path("codes.csv"));
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        EXPECT_EQ(completion_, "Import Complete!");
        for (const auto& [entry, expected] : c.codes) EXPECT_EQ(code(c.kind, entry), expected) << entry;
        std::vector<std::string> expected;
        for (const Told& t : c.told) expected.push_back(NotTaken(Western(), c.kind, t.line, t.title, t.value));
        EXPECT_EQ(report, expected);
    }
}

// A later file of a kind that holds no row, not even a header, is refused as a missing one: the
// kind is not imported and what the report said of its earlier file goes. A first one is not
// imported either; neither tells more than the command's end does.
TEST_F(SpreadsheetSaves, ALaterEmptyFileIsRefusedAsAMissingOne) {
    const std::string header = Line({Text(10100), Text(10101), Text(10103)});
    const std::string twice = header + Line({"1", "100", "Q"}) + Line({"2", "101", "Q"});
    struct Case {
        const char* what;
        std::optional<std::string> later;  // nullopt: missing
    };
    const Case cases[] = {{"missing", std::nullopt},
                          {"empty", ""},
                          {"a line end", "\r\n"},
                          {"line ends", "\n\r\n\r"},
                          {"a byte-order mark", std::string(kUtf8Mark)},
                          {"a byte-order mark and a line end", std::string(kUtf8Mark) + "\r\n"},
                          {"lines without values", ",,\r\n\"\",\"\",\"\"\r\n"}};
    std::string radioIds = Text(ListKindNameId(list_kind::RadioIds));
    std::erase(radioIds, '&');
    const std::string notImported = Text(98201) + "\r\n" + radioIds;
    for (const bool first : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (first ? " alone" : " after a file"));
            cfg_->work = *fresh_;
            notifier.clear();
            if (!first) AnswerNameQuestion(false);
            ListImport& im = Command(Western());
            if (!first) ASSERT_TRUE(im.ImportFromBytes(list_kind::RadioIds, twice, Path("q.csv")));
            const std::vector<std::string> asked = notifier.texts();
            std::vector<std::string> shown = asked;
            if (c.later) {
                ASSERT_TRUE(im.ImportFromBytes(list_kind::RadioIds, *c.later, Path("later.csv")));
            } else {
                ASSERT_TRUE(im.ImportFromFile(list_kind::RadioIds, Path("missing.csv")));
                shown.push_back(ReadErrorOf(list_kind::RadioIds, "missing.csv"));
            }
            EXPECT_EQ(notifier.texts(), shown);
            EXPECT_EQ(im.ListHeaderOk[list_kind::RadioIds], 0);
            ASSERT_TRUE(im.CommitListImport());
            EXPECT_EQ(im.CompletionText(), notImported);
            EXPECT_EQ(im.Conflicts.ImportConflictLines, std::vector<std::string>{});
            EXPECT_TRUE(cfg_->work.RadioIDList == fresh_->RadioIDList);
        }
    }
}

// Characters the code page lacks are stored as "?", each value so changed named by its row and
// column.
TEST_F(SpreadsheetSaves, CharactersTheCodePageLacksAreQuestionMarksAndNamed) {
    const std::filesystem::path western = kSavedFiles / "libreoffice/talkgroups_western.csv";
    std::vector<std::string> report = ImportSaved(Chinese(), list_kind::TalkGroups, SavedFile("libreoffice/talkgroups_western.csv"), western);
    const std::string name = "Name";
    EXPECT_EQ(FixedTextUtf8(cfg_->work.TalkGroupList[0].Name), "Küste é0");  // the code page has them
    EXPECT_EQ(FixedTextUtf8(cfg_->work.TalkGroupList[1].Name), "Stra?e 2");
    EXPECT_EQ(FixedTextUtf8(cfg_->work.TalkGroupList[2].Name), Utf16ToUtf8(Chinese().ansi.Held(u"Ñandú 3")));
    EXPECT_EQ(report, (std::vector<std::string>{ReadAsUtf8(Chinese(), list_kind::TalkGroups, western,
                                                           SavedFile("libreoffice/talkgroups_western.csv")),
                                                NotHeld(Chinese(), list_kind::TalkGroups, 3, name, "Straße 2", "Stra?e 2"),
                                                NotHeld(Chinese(), list_kind::TalkGroups, 4, name, "Ñandú 3",
                                                        FixedTextUtf8(cfg_->work.TalkGroupList[2].Name))}));

    // Chinese titles a Western user's language does not know: the English ones still map.
    cfg_->work = *fresh_;
    const std::filesystem::path chinese = kSavedFiles / "gnumeric/talkgroups_chinese.csv";
    report = ImportSaved(Western(), list_kind::TalkGroups, SavedFile("gnumeric/talkgroups_chinese.csv"), chinese);
    EXPECT_EQ(FixedTextUtf8(cfg_->work.TalkGroupList[0].Name), "?? 1");
    EXPECT_EQ(FixedTextUtf8(cfg_->work.TalkGroupList[2].Name), "Küste 3");
    EXPECT_EQ(cfg_->work.TalkGroupList[3].Code, 4604);
    EXPECT_EQ(report, (std::vector<std::string>{ReadAsUtf8(Western(), list_kind::TalkGroups, chinese,
                                                           SavedFile("gnumeric/talkgroups_chinese.csv")),
                                                NotHeld(Western(), list_kind::TalkGroups, 2, name, "北京 1", "?? 1"),
                                                NotHeld(Western(), list_kind::TalkGroups, 3, name, "上海 2", "?? 2"),
                                                NotHeld(Western(), list_kind::TalkGroups, 5, name, "广州, 南 4", "??, ? 4")}));
}

// UTF-16 is no list file's encoding: refused with the file named. A list of list files reads as its
// members do.
TEST_F(SpreadsheetSaves, Utf16IsRefusedAndListsOfListsReadAsTheirMembers) {
    const std::filesystem::path utf16 = kSavedFiles / "libreoffice/talkgroups_western_utf16.csv";
    ListImport& im = Command(Western());
    ASSERT_TRUE(im.ImportFromBytes(list_kind::TalkGroups, SavedFile("libreoffice/talkgroups_western_utf16.csv"), utf16));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"ImportFromFileError---5--" + utf16.string()});
    EXPECT_EQ(im.ListHeaderOk[list_kind::TalkGroups], 0);

    const std::filesystem::path folder = Path("sets");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteFileAtomically(folder / "Küste.csv", SavedFile("gnumeric/talkgroups_western.csv")));
    const std::string set = "1\r\n5,\"Küste.csv\"\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool toldUtf8;
    };
    const Case cases[] = {{"UTF-8", set, true}, {"UTF-8 with a mark", std::string(kUtf8Mark) + set, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cfg_->work = *fresh_;
        notifier.clear();
        ASSERT_TRUE(WriteFileAtomically(folder / "set.LST", c.bytes));
        ListImport& set = Command(Western());
        ASSERT_TRUE(ImportFromFileList(set, folder / "set.LST"));
        ASSERT_TRUE(set.CommitListImport());
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        EXPECT_EQ(FixedTextUtf8(cfg_->work.TalkGroupList[0].Name), "Küste é0");
        std::vector<std::string> report = {
            ReadAsUtf8(Western(), list_kind::TalkGroups, folder / "Küste.csv", SavedFile("gnumeric/talkgroups_western.csv"))};
        if (c.toldUtf8) report.insert(report.begin(), ReadAsUtf8(Western(), -1, folder / "set.LST", c.bytes));
        EXPECT_EQ(set.Conflicts.ImportConflictLines, report);
    }
    notifier.clear();
    ASSERT_TRUE(WriteFileAtomically(folder / "set.LST", "\xFF\xFE" + std::string("1\0\r\0\n\0", 6)));
    ListImport& refused = Command(Western());
    EXPECT_FALSE(ImportFromFileList(refused, folder / "set.LST"));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"ImportFromFileListError--" + (folder / "set.LST").string()});
}

// A line without values takes no room, wherever it stands: before the header, in a downloaded
// contact list, among the records of a contact file whose lines end in LF alone.
TEST_F(SpreadsheetSaves, LinesWithoutValuesTakeNoRoomInAnyForm) {
    const std::string records = "101,Private,Ann,a,b,c,d\n,,,,,,\n102,Private,Bob,a,b,c," + std::string(10001, 'z') + "\n";
    struct Case {
        const char* what;
        int kind;
        std::string bytes;
        const char* path;
    };
    const Case cases[] = {
        {"before and after the header", list_kind::TalkGroups,
         ",,,\r\n\"No.\",\"ID\",\"Type\",\"Name\"\r\n,,,\r\n\"\",\"101\",\"Private\",\"Ann\"\r\n\"\",\"102\",\"Private\",\"Bob\"\r\n", "l.csv"},
        {"a downloaded contact list", list_kind::DigitalContacts,
         "ID,Type,Name<br/>,,<br/>301,Private,Ann<br/>,,<br/>302,Private,Bob<br/>", "l.cgi"},
        {"records of lines ended by LF alone", list_kind::DigitalContacts, records, "l.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListImport& im = Command(Western(), TestCodecs());
        ASSERT_TRUE(im.ImportFromBytes(c.kind, c.bytes, Path(c.path)));
        const std::span<const ContactData> table = c.kind == list_kind::TalkGroups
                                                       ? std::span<const ContactData>(im.Staging().TalkGroupList)
                                                       : std::span<const ContactData>(im.Staging().DigitalContactList);
        EXPECT_EQ(FixedTextUtf8(table[0].Name), "Ann");
        EXPECT_EQ(FixedTextUtf8(table[1].Name), "Bob");
        EXPECT_EQ(table[2].Valid, 0);
    }
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

// Key files a user typed, with lines wrong as users get them, typed and as the spreadsheets saved
// them (keys without their leading zeros): each line that cannot be taken is named and costs only
// itself; the others land, each key as its editor stores it, whichever save.
TEST_F(SpreadsheetSaves, KeyFilesTypedAndSavedLoseOnlyTheLinesThatCannotBeTaken) {
    struct Key {
        long entry;
        int id;
        const char* key;  // as stored
    };
    struct Told {
        long line;
        const char* title;
        const char* value;
        long why;
    };
    const std::vector<Key> aes = {{1, 1, "0123456789ABCDEF0123456789ABCDEF"},
                                  {2, 2, "FEDCBA9876543210FEDCBA9876543210FEDCBA9876543210FEDCBA9876543210"},
                                  {4, 4, "00000000DEADBEEF"},
                                  {7, 0, "ABCD"},  // ID 0: Off
                                  {9, 9, "1234567890"},
                                  {10, 10, "1234567890123456"},
                                  {11, 11, "C0DE"},  // no ID: its line's number
                                  {12, 12, "00A1B2"}};
    const std::vector<Told> aesTold = {
        {4, "id", "256", 99070}, {6, "id", "-1", 99070}, {7, "id", "1.5", 99070}, {9, "id", "2", 99071}};
    const std::vector<Key> arc4 = {{1, 1, "0123456789"}, {2, 2, "00000000FF"}, {3, 3, "0000012345"},
                                   {7, 0, "FFFFFFFFFF"}, {8, 2, "AAAAAAAAAA"},  // ARC4 keys share IDs
                                   {9, 9, "0000123ABC"}};
    const std::vector<Told> arc4Told = {
        {5, "id", "300", 99070}, {6, "id", "-1", 99070}, {7, "id", "1.5", 99070}, {11, "aeskey", "12345678901", 99042}};
    for (const char* form : {"handmade", "libreoffice", "gnumeric"}) {
        for (const int kind : {list_kind::AesKeys, list_kind::Arc4Keys}) {
            const bool isAes = kind == list_kind::AesKeys;
            const std::string file = std::string(form) + (isAes ? "/aeskeys.csv" : "/arc4keys.csv");
            SCOPED_TRACE(file);
            cfg_->work = *fresh_;
            const std::vector<std::string> report = ImportSaved(Western(), kind, SavedFile(file), kSavedFiles / file);
            EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
            EXPECT_EQ(completion_, "Import Complete!");
            std::vector<std::string> told;
            for (const Told& t : isAes ? aesTold : arc4Told) {
                told.push_back(PageText(Western(), t.why) + "," + KindName(Western(), kind) + ":" + t.value +
                               RowPlace(Western(), t.line, t.title));
            }
            EXPECT_EQ(report, told);
            const std::vector<Key>& keys = isAes ? aes : arc4;
            for (long entry = 1; entry <= kAesKeys; ++entry) {
                const auto i = static_cast<std::size_t>(entry - 1);
                const auto landed = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.entry == entry; });
                const Byte id = isAes ? cfg_->work.AesKeyList[i].KeyID : cfg_->work.Arc4KeyList[i].KeyID;
                const std::string key =
                    isAes ? FixedTextUtf8(cfg_->work.AesKeyList[i].Key) : FixedTextUtf8(cfg_->work.Arc4KeyList[i].Key);
                if (landed == keys.end()) {
                    // Not taken: as a new configuration holds it.
                    EXPECT_TRUE(isAes ? cfg_->work.AesKeyList[i] == fresh_->AesKeyList[i]
                                      : cfg_->work.Arc4KeyList[i] == fresh_->Arc4KeyList[i])
                        << entry;
                    continue;
                }
                EXPECT_EQ(id, landed->id) << entry;
                EXPECT_EQ(key, landed->key) << entry;
                if (isAes) EXPECT_EQ(cfg_->work.AesKeyList[i].KeyLen, std::string(landed->key).size()) << entry;
            }
            // The other key list is not touched.
            EXPECT_TRUE(isAes ? cfg_->work.Arc4KeyList == fresh_->Arc4KeyList : cfg_->work.AesKeyList == fresh_->AesKeyList);
        }
    }
}

// A 5-tone file whose row 3 the user deleted, typed and saved by the spreadsheets: every reference
// to 5-tone ID 3 is named with the number its window shows for it, 3, the channels' IDs at the start
// and end of a transmission too (which a channel stores as 2).
TEST_F(SpreadsheetSaves, AFiveToneFileWithoutARowNamesItsLostIdAsTheWindowsShowIt) {
    DataSet& w = *fresh_;
    for (std::size_t i = 0; i < 5; ++i) {
        FiveToneIdData& f = w.RadioSettings.FiveTone.Info[i];
        f.Valid = 1;
        SetFixedText(f.Tones, u"11111");
        f.ToneCount = 5;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        ChannelData& c = w.ChannelList[i];
        c = store_->ChannelTemplate;
        c.Valid = 1;
        c.RX_Fre = 430.0 + static_cast<double>(i);
        SetFixedText(c.Name, "CH " + std::to_string(i + 1));
        c.RPGRCODE_5T = 0;
        c.R5toneBot = c.R5toneEot = 100;  // none
    }
    w.ChannelList[0].RPGRCODE_5T = 2;
    w.ChannelList[1].R5toneBot = 2;
    w.ChannelList[2].R5toneEot = 2;
    for (QuickCallData& q : w.RadioSettings.OneKey.Q_Call) q = {};
    w.RadioSettings.OneKey.Q_Call[1] = {3, 3};
    w.RadioSettings.Alarm.ToneType = 2;
    w.RadioSettings.Alarm.Tone_ID = 2;
    w.RadioSettings.Alarm.AnaChan = w.RadioSettings.Alarm.DigiChan = 3000;  // no channel looked for
    const std::string notFound = PageText(Western(), 99019) + ",";
    const std::string channels = KindName(Western(), list_kind::Channels) + " - ";
    const std::string no = PageText(Western(), 99012);
    const std::vector<std::string> told = {
        notFound + channels + PageText(Western(), 20032) + ":3(" + no + "1)",
        notFound + channels + PageText(Western(), 20162) + ":3(" + no + "2)",
        notFound + channels + PageText(Western(), 20163) + ":3(" + no + "3)",
        notFound + PageText(Western(), 2604) + ":3",
        notFound + KindName(Western(), list_kind::QuickCalls) + " - " + PageText(Western(), 30312) + ":3(" + no + "2)"};
    for (const char* file : {"handmade/fivetone_no3.csv", "libreoffice/fivetone_no3.csv", "gnumeric/fivetone_no3.csv"}) {
        SCOPED_TRACE(file);
        cfg_->work = *fresh_;
        EXPECT_EQ(ImportSaved(Western(), list_kind::FiveToneIds, SavedFile(file), kSavedFiles / file), told);
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        const DataSet& d = cfg_->work;
        EXPECT_EQ(FixedTextUtf8(d.RadioSettings.FiveTone.Info[3].ToneShow), "Boat 4");
        EXPECT_EQ(d.RadioSettings.FiveTone.Info[2].Valid, 0);
        EXPECT_EQ(d.ChannelList[0].RPGRCODE_5T, 0);  // the first in use
        EXPECT_EQ(d.ChannelList[1].R5toneBot, 100);  // none
        EXPECT_EQ(d.ChannelList[2].R5toneEot, 100);
        EXPECT_EQ(d.RadioSettings.OneKey.Q_Call[1].Call_ID, 0);
        EXPECT_EQ(d.RadioSettings.Alarm.Tone_ID, 0);
    }
}

// A German and a Russian user opened their edition's channel file in LibreOffice Calc on their own
// desktop and typed new frequencies and tones into it ("438,5125", "71,9"), which Calc saves with
// the decimal comma; the values they left stay as the program wrote them. Every value lands as
// typed, and nothing is told.
TEST_F(SpreadsheetSaves, NumbersTypedUnderAGermanOrRussianDesktopLandAsTyped) {
    const auto tone = [](std::string_view text) {
        const auto& list = CtcssList();
        return static_cast<Integer>(std::find(list.begin(), list.end(), text) - list.begin());
    };
    struct Typed {
        double rx, offset;
        Integer dup, decType, decTone, decCode, encType, encTone, userTone, correction;
    };
    const Typed typed[] = {
        {438.5125, 7.6, 2, 1, tone("77.0"), 0, 1, tone("71.9"), 2511, 0},
        {145.5, 0, 0, 1, 51, 0, 1, 51, 1234, 0},
        {439.05, 7.6, 2, 2, 0, 19, 2, 0, 2511, -5},
        {145.6125, 0.6, 2, 2, 0, 19, 1, tone("67.0"), 2511, 0},
    };
    for (const auto& [id, file] : {std::pair{4, "libreoffice/channels_german_de_DE.csv"},
                                   std::pair{5, "libreoffice/channels_russian_ru_RU.csv"}}) {
        SCOPED_TRACE(file);
        const LanguagePage& page = ShippedLanguage(id);
        notifier.clear();
        ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, page.texts, page.ansi, notifier});
        im.ResetListImport();
        ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, SavedFile(file), Path("channels.csv")));
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        EXPECT_EQ(im.CompletionText(), "Import Complete!");
        for (const std::string& line : im.Conflicts.ImportConflictLines) {
            EXPECT_FALSE(line.starts_with(page.language.GetLangText(99102, "OTHER"))) << line;
            EXPECT_FALSE(line.starts_with(page.language.GetLangText(99078, "OTHER"))) << line;
        }
        for (std::size_t i = 0; i < std::size(typed); ++i) {
            SCOPED_TRACE(i + 1);
            const ChannelData& c = cfg_->work.ChannelList[i];
            const Typed& t = typed[i];
            EXPECT_EQ(c.Valid, 1);
            EXPECT_DOUBLE_EQ(c.RX_Fre, t.rx);
            EXPECT_EQ(c.Dup, t.dup);
            EXPECT_NEAR(c.Offset_Fre, t.offset, 1e-9);
            EXPECT_EQ(std::tie(c.Dec_Type, c.Dec_CTCSS, c.Dec_DCS), std::tie(t.decType, t.decTone, t.decCode));
            EXPECT_EQ(std::tie(c.Enc_Type, c.Enc_CTCSS), std::tie(t.encType, t.encTone));
            EXPECT_EQ(c.Define_CTCSS, t.userTone);
            EXPECT_EQ(c.Offset_Fre_Ex, t.correction);
        }
    }
}

}  // namespace
}  // namespace k230r
