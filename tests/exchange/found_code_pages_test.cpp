// A file another program wrote reads as it was written: an earlier version's data file in the
// system's code page, opened by an edition whose code page in force is another; a list file one
// edition exported, imported by another on the same system; a Big5 list in the Simplified Chinese
// edition and a GBK one in the Traditional. Where the reader's code page in force lacks a
// character, the open's message names the text (it is kept as read), and an import stores it with
// "?" and its report names it as read.
#include <gtest/gtest.h>

#include "core/text/ascii_case.h"
#include "core/text/file_code_page.h"
#include "core/text/radio_text.h"
#include "files/body_writer.h"
#include "files/data_file.h"
#include "kinds_fixture.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

// An edition on a system: the language it shows (ShippedLanguage), its edition word and the
// locale, which give the code pages of its files.
struct Program {
    const char* name;
    int language;
    const char* editionWord;
    const char* locale;
    FileCodePageSet Pages() const { return SystemFileCodePages(FixedEnvironment({{"LANG", locale}}), editionWord); }
    const LanguagePage& Texts() const { return ShippedLanguage(language); }
};
constexpr Program kEnglishOnEnglish{"English @ en_US", 1, "Soft_English", "en_US.UTF-8"};
constexpr Program kRussianOnEnglish{"Russian @ en_US", 5, "Soft_Russian", "en_US.UTF-8"};
constexpr Program kGermanOnGerman{"German @ de_DE", 4, "Soft_German", "de_DE.UTF-8"};
constexpr Program kRussianOnGerman{"Russian @ de_DE", 5, "Soft_Russian", "de_DE.UTF-8"};
constexpr Program kRussianOnRussian{"Russian @ ru_RU", 5, "Soft_Russian", "ru_RU.UTF-8"};
constexpr Program kGermanOnRussian{"German @ ru_RU", 4, "Soft_German", "ru_RU.UTF-8"};
constexpr Program kChineseOnChinese{"Chinese @ zh_CN", 2, "Soft_China", "zh_CN.UTF-8"};
constexpr Program kGermanOnChinese{"German @ zh_CN", 4, "Soft_German", "zh_CN.UTF-8"};
constexpr Program kTChineseOnTaiwan{"Traditional Chinese @ zh_TW", 3, "Soft_TChina", "zh_TW.UTF-8"};
constexpr Program kTChineseOnEnglish{"Traditional Chinese @ en_US", 3, "Soft_TChina", "en_US.UTF-8"};
constexpr Program kTChineseOnC{"Traditional Chinese @ C", 3, "Soft_TChina", "C.UTF-8"};
constexpr Program kRussianOnC{"Russian @ C", 5, "Soft_Russian", "C.UTF-8"};
constexpr Program kRussianShowingChineseOnC{"Russian showing Simplified Chinese @ C", 2, "Soft_Russian", "C.UTF-8"};

class NoView final : public DataFileView {
public:
    void ShowListByData() override {}
    void SetCaption(std::string_view) override {}
};

class FoundCodePages : public KindFiles {
protected:
    // The data file services of a program; `pages` must outlive them.
    DataFileServices Services(const Program& p, const FileCodePageSet& pages) {
        return DataFileServices{*cfg_, notifier,  p.Texts().language, p.Texts().ansi, p.editionWord, view_, loaders_,
                                *store_, {},     pages};
    }
    // The bytes of the file one program exports of the kind; empty where the export failed.
    std::string ExportBy(const Program& p, int kind, const std::filesystem::path& path) {
        const FileCodePageSet pages = p.Pages();
        EXPECT_TRUE(ExportToFile(ListExportContext{*cfg_, p.Texts().texts, p.Texts().ansi, notifier, Codecs(), pages},
                                 kind, path));
        return ReadWholeFile(path).value_or(std::string());
    }
    // The report lines of one command that imports the file.
    std::vector<std::string> ImportBy(const Program& p, int kind, const std::filesystem::path& path) {
        const FileCodePageSet pages = p.Pages();
        ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, p.Texts().texts, p.Texts().ansi, notifier,
                                        nullptr, Codecs(), pages});
        im.ResetListImport();
        EXPECT_TRUE(im.ImportFromFile(kind, path));
        EXPECT_TRUE(im.CommitListImport());
        return im.Conflicts.ImportConflictLines;
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }

    NoView view_;
    DataFileLoaders loaders_;
};

// "What is wrong today", 1: a data file an earlier version (or the Windows program) wrote in the
// system's code page, opened by an edition whose code page in force is another. Each name comes in
// as written; the open names the code page it was read in, and each name the one in force lacks a
// character of (kept as read). Saved again, the file keeps the system's code page, and Write to
// Radio sends the name as it is, where the radio's code page holds it.
TEST_F(FoundCodePages, AnEarlierVersionsDataFileReadsAsWritten) {
    struct Case {
        Program earlier;  // an edition on that system, which writes as earlier versions did there
        Program reader;
        const char16_t* name;
        int codePage;       // the file's
        bool lacksInForce;  // the reader's code page in force lacks a character of it
    };
    const Case cases[] = {
        {kGermanOnGerman, kRussianOnGerman, u"Zürich Süd", kCodePageWestern, true},
        {kRussianOnRussian, kGermanOnRussian, u"Дежурный", kCodePageCyrillic, true},
        {kChineseOnChinese, kGermanOnChinese, u"北京值班台", kCodePageSimplifiedChinese, true},
        {kEnglishOnEnglish, kTChineseOnEnglish, u"Café Zürich", kCodePageWestern, true},
        {kEnglishOnEnglish, kRussianOnEnglish, u"Zürich Süd", kCodePageWestern, true},
    };
    InitNewData(*cfg_, *store_);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.earlier.name) + " -> " + c.reader.name);
        const auto path = Path("earlier.rdt");
        SetFixedText(cfg_->work.ChannelList[0].Name, std::u16string_view(c.name));
        SetFixedText(cfg_->work.ZoneList[0].ZoneName, std::u16string_view(c.name));
        cfg_->work.ZoneList[0].Valid = 1;
        const FileCodePageSet earlierPages = c.earlier.Pages();
        DataFile earlier(Services(c.earlier, earlierPages));
        ASSERT_TRUE(earlier.SaveCurDataFile(path));
        const std::string written = *ReadWholeFile(path);
        ASSERT_NE(written.find(ProgramCodePage(c.codePage).Encode(c.name)), std::string::npos) << "in the system's code page";

        // Only the open can give the names back.
        SetFixedText(cfg_->work.ChannelList[0].Name, std::u16string_view(u"-"));
        SetFixedText(cfg_->work.ZoneList[0].ZoneName, std::u16string_view(u"-"));
        notifier.clear();
        const FileCodePageSet readerPages = c.reader.Pages();
        DataFile reader(Services(c.reader, readerPages));
        ASSERT_TRUE(reader.OpenDataFile(path, false));
        EXPECT_EQ(TrimFixedView(cfg_->work.ChannelList[0].Name), std::u16string_view(c.name));
        EXPECT_EQ(TrimFixedView(cfg_->work.ZoneList[0].ZoneName), std::u16string_view(c.name));
        const LanguageTexts& texts = c.reader.Texts().language;
        ASSERT_EQ(notifier.texts().size(), 1u);
        const std::string told = notifier.texts()[0];
        EXPECT_NE(told.find(texts.GetLangText(99310, "OTHER") + " " + CodePageName(c.codePage, texts)), std::string::npos)
            << told;
        EXPECT_EQ(told.find("\"" + Utf16ToUtf8(c.name) + "\"") != std::string::npos, c.lacksInForce) << told;

        const auto again = Path("again.rdt");
        ASSERT_TRUE(reader.SaveCurDataFile(again));
        const std::string rewritten = *ReadWholeFile(again);
        EXPECT_NE(rewritten.find(ProgramCodePage(c.codePage).Encode(c.name)), std::string::npos)
            << "saved again in the system's code page, as the earlier version wrote it";

        const SystemLocale locale = SystemLocaleOf(c.reader.locale);
        const RadioTextCodec radio(LocaleInputs{locale.SysLcidHex, 10, c.reader.editionWord});
        std::array<Byte, 16> field{};
        std::optional<std::u16string> changed;
        radio.SetCommText(field, c.name, changed);
        if (c.reader.language != 4) EXPECT_FALSE(changed) << "the radio gets the name as it is";
    }
}

// "What is wrong today", 2 and 3: a list file one edition exported, imported by another on the same
// system, and a Big5 and a GBK list of ten everyday names imported by the other Chinese edition.
// Each name is read as written; the report names the code page it was read in, and where the
// reader's code page in force lacks a character, the name as read and as stored ("?").
TEST_F(FoundCodePages, AnotherEditionsListFileReadsAsWritten) {
    struct Case {
        Program writer;
        Program reader;
        std::vector<std::u16string> names;
        int codePage;       // the file's
        bool lacksInForce;  // the reader's code page in force lacks a character of them
    };
    const std::vector<std::u16string> taiwan = {u"臺北市無線電", u"高雄港務", u"臺中聯絡", u"新竹轉播",   u"花蓮救難",
                                                u"陳志明",       u"林淑芬",   u"黃國華",   u"張雅婷", u"臺南值班臺"};
    const std::vector<std::u16string> beijing = {u"北京值班台", u"上海中继", u"广州联络", u"深圳转发", u"天津救援",
                                                 u"张伟",       u"王芳",     u"李娜",     u"刘洋",     u"杭州呼叫组"};
    const Case cases[] = {
        {kEnglishOnEnglish, kRussianOnEnglish, {u"Café Zürich"}, kCodePageWestern, true},
        {kGermanOnGerman, kRussianOnGerman, {u"Köln Süd"}, kCodePageWestern, true},
        {kRussianOnRussian, kGermanOnRussian, {u"Дежурный"}, kCodePageCyrillic, true},
        {kTChineseOnTaiwan, kChineseOnChinese, taiwan, kCodePageTraditionalChinese, false},
        {kChineseOnChinese, kTChineseOnTaiwan, beijing, kCodePageSimplifiedChinese, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.writer.name) + " -> " + c.reader.name);
        for (ContactData& group : cfg_->work.TalkGroupList) group = ContactData{};
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            ContactData& group = cfg_->work.TalkGroupList[i];
            group.Valid = 1;
            group.Code = static_cast<Long>(100 + i);
            group.Call_Type = 1;
            SetFixedText(group.Name, std::u16string_view(c.names[i]));
        }
        const auto path = Path("groups.csv");
        const std::string bytes = ExportBy(c.writer, list_kind::TalkGroups, path);
        ASSERT_FALSE(bytes.empty());
        ASSERT_FALSE(bytes.starts_with(kUtf8Mark));
        ASSERT_NE(bytes.find(ProgramCodePage(c.codePage).Encode(c.names[0])), std::string::npos);

        for (ContactData& group : cfg_->work.TalkGroupList) group = ContactData{};
        notifier.clear();
        const std::string report = Joined(ImportBy(c.reader, list_kind::TalkGroups, path));
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        const LanguageTexts& texts = c.reader.Texts().language;
        EXPECT_NE(report.find(texts.GetLangText(99309, "OTHER") + " " + CodePageName(c.codePage, texts)), std::string::npos)
            << report;
        const CodePageConverter& inForce = c.reader.Texts().ansi;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const std::u16string stored = inForce.Held(c.names[i]);
            EXPECT_EQ(TrimFixedView(cfg_->work.TalkGroupList[i].Name), std::u16string_view(stored));
            if (stored != c.names[i]) {
                EXPECT_NE(report.find(Utf16ToUtf8(c.names[i]) + " -> " + Utf16ToUtf8(stored)), std::string::npos) << report;
            }
        }
        EXPECT_EQ(report.find(" -> ") != std::string::npos, c.lacksInForce) << report;
    }
}

// A list whose only text beyond ASCII is its header's titles (the DTMF codes of an edition that
// shows Chinese) reads in the code page its titles are the program's own words in, unasked: in
// another edition, on another system, and in the program that wrote it.
TEST_F(FoundCodePages, AHeaderOfTheProgramsOwnTitlesTellsTheCodePage) {
    const struct {
        Program writer;
        Program reader;
    } cases[] = {
        {kTChineseOnC, kRussianOnC},
        {kTChineseOnC, kEnglishOnEnglish},
        {kTChineseOnC, kChineseOnChinese},
        {kRussianShowingChineseOnC, kRussianShowingChineseOnC},
        {kRussianShowingChineseOnC, kTChineseOnTaiwan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.writer.name) + " -> " + c.reader.name);
        auto& codes = cfg_->work.RadioSettings.Dtmf.EncInfo;
        codes = {};
        SetFixedText(codes[0].Code, std::string_view("123"));
        codes[0].Length = 3;
        SetFixedText(codes[1].Code, std::string_view("45A"));
        codes[1].Length = 3;
        const auto written = codes;
        const auto path = Path("dtmf.csv");
        const std::string bytes = ExportBy(c.writer, list_kind::DtmfCodes, path);
        ASSERT_FALSE(IsAsciiText(bytes));

        codes = {};
        notifier.clear();
        ImportBy(c.reader, list_kind::DtmfCodes, path);
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(TrimFixedView(codes[i].Code), TrimFixedView(written[i].Code)) << i;
            EXPECT_EQ(codes[i].Length, written[i].Length) << i;
        }
    }
}

}  // namespace
}  // namespace k230r
