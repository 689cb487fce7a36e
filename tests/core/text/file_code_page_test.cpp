#include "core/text/file_code_page.h"

#include <gtest/gtest.h>

#include <map>

#include "core/text/radio_text.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

using Env = std::map<std::string, std::string, std::less<>>;

// The files' code page for a system and an edition; the radio's text code page of the same row is
// the one the program has always used there, so that a radio written from any system reads the same.
TEST(FileCodePage, FollowsTheLocaleUnlessItLacksTheEditionsLetters) {
    struct Case {
        Env env;
        const char* edition;
        int file;
        int radio;
    };
    const Case cases[] = {
        // Each edition on its own system: as it always was.
        {{{"LANG", "en_US.UTF-8"}}, "Soft_English", 1252, 936},
        {{{"LANG", "zh_CN.UTF-8"}}, "Soft_China", 936, 936},
        {{{"LANG", "zh_TW.UTF-8"}}, "Soft_TChina", 950, 936},
        {{{"LANG", "zh_HK.UTF-8"}}, "Soft_TChina", 950, 936},
        {{{"LANG", "de_DE.UTF-8"}}, "Soft_German", 1252, 1252},
        {{{"LANG", "ru_RU.UTF-8"}}, "Soft_Russian", 1251, 1251},
        {{{"LANG", "en_US.UTF-8"}}, "", 1252, 936},
        // An edition whose letters the system's code page lacks keeps its own.
        {{{"LANG", "en_US.UTF-8"}}, "Soft_Russian", 1251, 936},
        {{{"LANG", "C.UTF-8"}}, "Soft_Russian", 1251, 936},
        {{}, "Soft_Russian", 1251, 936},
        {{{"LANG", "POSIX"}}, "Soft_TChina", 950, 936},
        {{{"LANG", "en_US.UTF-8"}}, "Soft_TChina", 950, 936},
        {{{"LANG", "de_DE.UTF-8"}}, "Soft_Russian", 1251, 1252},
        {{{"LANG", "ru_RU.UTF-8"}}, "Soft_German", 1252, 1251},
        {{{"LANG", "zh_TW.UTF-8"}}, "Soft_Russian", 1251, 936},
        {{{"LANG", "zh_CN.UTF-8"}}, "Soft_Russian", 936, 936},   // GBK has the Russian letters
        {{{"LANG", "zh_CN.UTF-8"}}, "Soft_TChina", 936, 936},    // and the traditional characters
        {{{"LANG", "zh_CN.UTF-8"}}, "Soft_German", 1252, 936},
        // The Chinese edition speaks the system's language, and keeps its letters.
        {{{"LANG", "en_US.UTF-8"}}, "Soft_China", 1252, 936},
        {{{"LANG", "zh_TW.UTF-8"}}, "Soft_China", 950, 936},
        // Systems whose code page holds their own letters.
        {{{"LANG", "uk_UA.UTF-8"}}, "Soft_English", 1251, 936},
        {{{"LANG", "bg_BG.UTF-8"}}, "Soft_English", 1251, 936},
        {{{"LANG", "be_BY.UTF-8"}}, "Soft_English", 1251, 936},
        {{{"LANG", "be_BY@latin"}}, "Soft_English", 1252, 936},
        {{{"LANG", "kk_KZ.UTF-8"}}, "Soft_English", 1251, 936},
        {{{"LANG", "sr_RS.UTF-8"}}, "Soft_English", 1251, 936},
        {{{"LANG", "sr_RS.UTF-8@latin"}}, "Soft_English", 1252, 936},
        {{{"LANG", "uz_UZ.UTF-8@cyrillic"}}, "Soft_English", 1251, 936},
        {{{"LANG", "tt_RU@iqtelif"}}, "Soft_English", 1252, 936},
        {{{"LANG", "mk_MK.UTF-8"}}, "Soft_Russian", 1251, 936},
        {{{"LANG", "uk_UA.UTF-8"}}, "Soft_German", 1252, 936},
        {{{"LANG", "zh_SG.UTF-8"}}, "Soft_English", 936, 936},
        {{{"LANG", "zh_MO.UTF-8"}}, "Soft_English", 950, 936},
        {{{"LANG", "zh_MO.UTF-8"}}, "Soft_Russian", 1251, 936},
        {{{"LANG", "pl_PL.UTF-8"}}, "Soft_English", 1252, 936},
        {{{"LANG", "tr_TR.UTF-8"}}, "Soft_English", 1252, 936},
        {{{"LANG", "ja_JP.UTF-8"}}, "Soft_English", 1252, 936},
        {{{"LANG", "ja_JP.UTF-8"}}, "Soft_TChina", 950, 936},
        // Character handling is LC_ALL's, else LC_CTYPE's, else LANG's; the language and the radio
        // keep following LC_ALL, else LANG.
        {{{"LC_CTYPE", "uk_UA.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "Soft_English", 1251, 936},
        {{{"LC_ALL", "C"}, {"LC_CTYPE", "uk_UA.UTF-8"}}, "Soft_English", 1252, 936},
        {{{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "bg_BG.UTF-8"}}, "Soft_English", 1251, 936},
        {{{"LC_CTYPE", "en_US.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "", 1251, 1251},
        {{{"LC_CTYPE", "ru_RU.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "Soft_German", 1252, 1252},
    };
    for (const Case& c : cases) {
        std::string shown = c.edition;
        for (const auto& [name, value] : c.env) shown += " " + name + "=" + value;
        SCOPED_TRACE(shown);
        const Environment env = FixedEnvironment(c.env);
        EXPECT_EQ(SystemFileCodePage(env, c.edition), c.file);
        const RadioTextCodec radio(LocaleInputs{SystemLcidHex(env), 10, c.edition});
        EXPECT_EQ(radio.radioCodePage(), c.radio);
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
