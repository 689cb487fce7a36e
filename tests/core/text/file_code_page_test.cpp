#include "core/text/file_code_page.h"

#include <gtest/gtest.h>

#include <map>

#include "core/text/lang_text.h"
#include "core/text/locale_inputs.h"
#include "core/text/radio_text.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

using Env = std::map<std::string, std::string, std::less<>>;

// One reading of the locale gives everything that follows it: the files' code page in force and
// the system's (what earlier versions wrote there), the language an edition that follows the
// system shows, and the radio's text code page, which is the one the program has always used there,
// so that a radio written from any system reads the same.
TEST(FileCodePage, OneReadingOfTheLocaleGivesTheLanguageTheFilesAndTheRadio) {
    struct Case {
        Env env;
        const char* edition;
        int inForce;
        int system;
        int radio;
        int language;  // the one start-up chooses
    };
    const Case cases[] = {
        // Each edition on its own system: as it always was.
        {{{"LANG", "en_US.UTF-8"}}, "Soft_English", 1252, 1252, 936, 1},
        {{{"LANG", "zh_CN.UTF-8"}}, "Soft_China", 936, 936, 936, 2},
        {{{"LANG", "zh_TW.UTF-8"}}, "Soft_TChina", 950, 950, 936, 3},
        {{{"LANG", "zh_HK.UTF-8"}}, "Soft_TChina", 950, 950, 936, 3},
        {{{"LANG", "de_DE.UTF-8"}}, "Soft_German", 1252, 1252, 1252, 4},
        {{{"LANG", "ru_RU.UTF-8"}}, "Soft_Russian", 1251, 1251, 1251, 5},
        {{{"LANG", "en_US.UTF-8"}}, "", 1252, 1252, 936, 1},
        // An edition whose letters the system's code page lacks keeps its own in force.
        {{{"LANG", "en_US.UTF-8"}}, "Soft_Russian", 1251, 1252, 936, 5},
        {{{"LANG", "C.UTF-8"}}, "Soft_Russian", 1251, 1252, 936, 5},
        {{}, "Soft_Russian", 1251, 1252, 936, 5},
        {{{"LANG", "POSIX"}}, "Soft_TChina", 950, 1252, 936, 3},
        {{{"LANG", "en_US.UTF-8"}}, "Soft_TChina", 950, 1252, 936, 3},
        {{{"LANG", "de_DE.UTF-8"}}, "Soft_Russian", 1251, 1252, 1252, 5},
        {{{"LANG", "ru_RU.UTF-8"}}, "Soft_German", 1252, 1251, 1251, 4},
        {{{"LANG", "zh_TW.UTF-8"}}, "Soft_Russian", 1251, 950, 936, 5},
        {{{"LANG", "zh_CN.UTF-8"}}, "Soft_Russian", 936, 936, 936, 5},  // GBK has the Russian letters
        {{{"LANG", "zh_CN.UTF-8"}}, "Soft_TChina", 936, 936, 936, 3},   // and the traditional characters
        {{{"LANG", "zh_CN.UTF-8"}}, "Soft_German", 1252, 936, 936, 4},
        // The Chinese edition speaks the system's language, and keeps its letters.
        {{{"LANG", "en_US.UTF-8"}}, "Soft_China", 1252, 1252, 936, 1},
        {{{"LANG", "zh_TW.UTF-8"}}, "Soft_China", 950, 950, 936, 3},
        // Systems whose code page holds their own letters.
        {{{"LANG", "uk_UA.UTF-8"}}, "Soft_English", 1251, 1251, 936, 1},
        {{{"LANG", "bg_BG.UTF-8"}}, "Soft_English", 1251, 1251, 936, 1},
        {{{"LANG", "be_BY.UTF-8"}}, "Soft_English", 1251, 1251, 936, 1},
        {{{"LANG", "be_BY@latin"}}, "Soft_English", 1252, 1252, 936, 1},
        {{{"LANG", "kk_KZ.UTF-8"}}, "Soft_English", 1251, 1251, 936, 1},
        {{{"LANG", "sr_RS.UTF-8"}}, "Soft_English", 1251, 1251, 936, 1},
        {{{"LANG", "sr_RS.UTF-8@latin"}}, "Soft_English", 1252, 1252, 936, 1},
        {{{"LANG", "uz_UZ.UTF-8@cyrillic"}}, "Soft_English", 1251, 1251, 936, 1},
        {{{"LANG", "tt_RU@iqtelif"}}, "Soft_English", 1252, 1252, 936, 1},
        {{{"LANG", "mk_MK.UTF-8"}}, "Soft_Russian", 1251, 1251, 936, 5},
        {{{"LANG", "uk_UA.UTF-8"}}, "Soft_German", 1252, 1251, 936, 4},
        {{{"LANG", "pl_PL.UTF-8"}}, "Soft_English", 1252, 1252, 936, 1},
        {{{"LANG", "tr_TR.UTF-8"}}, "Soft_English", 1252, 1252, 936, 1},
        {{{"LANG", "ja_JP.UTF-8"}}, "Soft_English", 1252, 1252, 936, 1},
        {{{"LANG", "ja_JP.UTF-8"}}, "Soft_TChina", 950, 1252, 936, 3},
        // Singapore writes Simplified Chinese, Macao Traditional: the language an edition that follows
        // the system shows is the files' language there.
        {{{"LANG", "zh_SG.UTF-8"}}, "", 936, 936, 936, 2},
        {{{"LANG", "zh_MO.UTF-8"}}, "", 950, 950, 936, 3},
        {{{"LANG", "zh_SG.UTF-8"}}, "Soft_English", 936, 936, 936, 1},
        {{{"LANG", "zh_MO.UTF-8"}}, "Soft_English", 950, 950, 936, 1},
        {{{"LANG", "zh_MO.UTF-8"}}, "Soft_Russian", 1251, 950, 936, 5},
        // The locale is LC_ALL's, else LC_CTYPE's, else LANG's, for the language, the radio and the
        // files alike; a value that names no language gives way to one that does.
        {{{"LC_CTYPE", "uk_UA.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "Soft_English", 1251, 1251, 936, 1},
        {{{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "bg_BG.UTF-8"}}, "Soft_English", 1251, 1251, 936, 1},
        {{{"LC_CTYPE", "en_US.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "", 1252, 1252, 936, 1},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "", 1252, 1252, 1252, 4},
        // What an ssh client of another system sends: LC_CTYPE without a language.
        {{{"LC_CTYPE", "UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "", 1251, 1251, 1251, 5},
        {{{"LC_CTYPE", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "", 1252, 1252, 1252, 4},
        {{{"LC_ALL", "C"}, {"LC_CTYPE", "uk_UA.UTF-8"}}, "Soft_English", 1251, 1251, 936, 1},
        {{{"LC_ALL", "POSIX"}, {"LANG", "zh_TW.UTF-8"}}, "", 950, 950, 936, 3},
        {{{"LC_ALL", "C.UTF-8"}, {"LC_CTYPE", "UTF-8"}}, "", 1252, 1252, 936, 1},
        // One locale for all three: LC_CTYPE names the system, LANG does not overrule it.
        {{{"LANG", "de_DE"}, {"LC_CTYPE", "ru_RU"}}, "", 1251, 1251, 1251, 5},
        {{{"LC_CTYPE", "ru_RU.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "Soft_German", 1252, 1251, 1251, 4},
    };
    const AppPaths nowhere{"/nonexistent/share", "/nonexistent/config", "/nonexistent/state"};
    for (const Case& c : cases) {
        std::string shown = c.edition;
        for (const auto& [name, value] : c.env) shown += " " + name + "=" + value;
        SCOPED_TRACE(shown);
        const Environment env = FixedEnvironment(c.env);
        const FileCodePageSet pages = SystemFileCodePages(env, c.edition);
        EXPECT_EQ(pages.inForce, c.inForce);
        EXPECT_EQ(pages.system, c.system);
        LocaleInputs inputs = DetectLocaleInputs(env, nowhere);
        inputs.EditionWord = c.edition;
        EXPECT_EQ(RadioTextCodec(inputs).radioCodePage(), c.radio);
        EXPECT_EQ(ChooseLanguage(inputs).LanguageId, c.language);
    }
}

// A file goes out in the system's code page where it holds every text, as earlier versions wrote
// it there; else in the language's, else in the first other code page of the program that holds
// them; where none does, in the one that lacks a character of the fewest texts.
TEST(FileCodePage, AWriterKeepsTheSystemsCodePageWhereItHoldsTheTexts) {
    const FileCodePageSet russianOnGerman{1252, 1251, 1251};
    const FileCodePageSet germanOnRussian{1251, 1252, 1252};
    const FileCodePageSet english{1252, 1252, 1252};
    const FileCodePageSet traditional{950, 950, 950};
    struct Case {
        std::vector<std::u16string> texts;
        FileCodePageSet pages;
        std::optional<int> chosen;
        int fewest;
    };
    const Case cases[] = {
        {{u"Channel 1", u"TG 91"}, russianOnGerman, 1252, 1252},
        {{u"Zürich Süd", u"Köln"}, russianOnGerman, 1252, 1252},
        {{u"Дежурный", u"Köln"}, russianOnGerman, std::nullopt, 1252},
        {{u"Дежурный", u"Канал 1"}, russianOnGerman, 1251, 1251},
        {{u"Дежурный"}, germanOnRussian, 1251, 1251},
        {{u"Zürich Süd"}, germanOnRussian, 1252, 1252},
        {{u"北京值班台"}, english, 936, 936},
        {{u"臺北", u"值班台"}, english, 936, 936},   // GBK has the traditional characters too
        {{u"Дежурный", u"北京"}, english, 936, 936},  // GBK has the Russian letters
        {{u"Café", u"Дежурный", u"Łódź"}, english, std::nullopt, 936},  // GBK has pinyin's "é"
        {{u"Café Zürich"}, traditional, 1252, 1252},
        {{u"Straße", u"Łódź", u"Дежурный"}, traditional, std::nullopt, 1252},
    };
    for (const Case& c : cases) {
        FileTextCensus census;
        std::string shown;
        for (const std::u16string& text : c.texts) {
            census.Add(text);
            shown += Utf16ToUtf8(text) + " ";
        }
        SCOPED_TRACE(shown);
        EXPECT_EQ(ChooseWritingCodePage(census, c.pages), c.chosen);
        EXPECT_EQ(FewestLacking(census, c.pages), c.fewest);
    }
}

// The letters each language's code page rule counts on, asked of the converters themselves.
TEST(FileCodePage, KnowsWhichCodePageHoldsEachLanguage) {
    const std::u16string letters[] = {
        u"The quick brown fox jumps over the lazy dog",
        u"北京市公安局交通管理大队值班台频道扫描区域",
        u"值班台組呼個呼全呼頻道掃描區域聯絡人",
        u"ÄÖÜäöüß Funkgeräte-ID Verschlüsselung",
        u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя",
    };
    for (const int codePage : {kCodePageWestern, kCodePageCyrillic, kCodePageSimplifiedChinese,
                               kCodePageTraditionalChinese}) {
        const CodePageConverter converter(codePage);
        for (int language = 1; language <= 5; ++language) {
            SCOPED_TRACE(std::to_string(codePage) + " language " + std::to_string(language));
            const std::u16string& sample = letters[language - 1];
            EXPECT_EQ(CodePageHoldsLanguage(codePage, language), converter.Held(sample) == sample);
        }
    }
}

}  // namespace
}  // namespace k230r
