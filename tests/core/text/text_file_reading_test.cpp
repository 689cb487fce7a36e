// Which reading of a list file's bytes is taken: the code page of the program's language or the
// UTF-8 of a spreadsheet's save, the likelier as text people write. Files in a code page read as
// the code page, UTF-8 saves as UTF-8, in each of the four code pages, punctuation, capitals inside
// words, scripts side by side and rare ideographs included; a file whose readings are near is
// left to the user, the likelier offered first; the weighing takes time in step with the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <map>
#include <random>

#include "core/text/fixed_text.h"
#include "core/text/reading_question.h"
#include "core/text/text_file_reading.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"
#include "support/realistic_names.h"
#include "support/text_case.h"
#include "support/text_sets.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

using namespace text_sets;

constexpr int kCodePages[] = {kCodePageWestern, kCodePageCyrillic, kCodePageSimplifiedChinese,
                              kCodePageTraditionalChinese};

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

// Text as users write it, one value a file, saved as UTF-8 and read in each code page, and saved
// in the code page of its language and read in it: each reads as saved, unasked. Names of other
// Latin languages whose one letter the Western code page lacks ("Şahin", "KUČERA"), Greek and Korean
// words and an emoji too, and ten Greek places in a file of the Simplified Chinese edition. What UTF-8 makes
// of a code page's bytes and a code page of UTF-8 weighs more than the text itself: a symbol glued
// to letters, the case changing letter by letter, rare ideographs, half as many ideographs again.
TEST(TextFileReading, TextAsUsersWriteItReadsAsSaved) {
    const struct {
        const char16_t* text;
        int codePage;  // of its language
    } cases[] = {
        // Punctuation, capitals inside words, another script's letter inside a word.
        {u"Сочи–Адлер", kCodePageCyrillic}, {u"«Эфир»", kCodePageCyrillic}, {u"Ростов—Дон", kCodePageCyrillic},
        {u"ЦентрЮг", kCodePageCyrillic}, {u"Канал№1", kCodePageCyrillic}, {u"Вiнниця", kCodePageCyrillic},
        {u"Связь°", kCodePageCyrillic}, {u"Поиск…", kCodePageCyrillic}, {u"Ново\u00a0Село", kCodePageCyrillic},
        {u"Радио\u00adсвязь", kCodePageCyrillic}, {u"„Центр“", kCodePageCyrillic}, {u"Кам’янець", kCodePageCyrillic},
        {u"Иванов И.И.", kCodePageCyrillic}, {u"R3ABC – Сергей", kCodePageCyrillic},
        {u"„Übersee“", kCodePageWestern}, {u"l’Étang", kCodePageWestern}, {u"«Élan»", kCodePageWestern},
        {u"MünchenÖst", kCodePageWestern}, {u"Café®", kCodePageWestern}, {u"Köln", kCodePageWestern},
        {u"Funk™", kCodePageWestern}, {u"Relais N°3", kCodePageWestern}, {u"‚Süd‘", kCodePageWestern},
        {u"Ärzte\u00a0Notdienst", kCodePageWestern}, {u"Fern\u00admelde", kCodePageWestern},
        {u"Bergwacht – Süd", kCodePageWestern}, {u"O’Brien", kCodePageWestern},
        // Names of other languages written in Latin, one letter the code page lacks.
        {u"Şahin", kCodePageWestern}, {u"KUČERA", kCodePageWestern}, {u"Świdnica", kCodePageWestern},
        {u"ŠKOFJA LOKA", kCodePageWestern}, {u"RIČARDAS", kCodePageWestern}, {u"Łódź", kCodePageWestern},
        // Greek and Korean words, an emoji.
        {u"Αθήνα", kCodePageSimplifiedChinese}, {u"Πάτρα", kCodePageSimplifiedChinese},
        {u"Θεσσαλονίκη", kCodePageSimplifiedChinese}, {u"김민준", kCodePageSimplifiedChinese},
        {u"Funk✈️", kCodePageSimplifiedChinese},
        // Greek letters and Latin with diacritics beside Chinese; rare and extension ideographs.
        {u"β测试", kCodePageSimplifiedChinese}, {u"北京Café", kCodePageSimplifiedChinese},
        {u"Ω天线", kCodePageSimplifiedChinese}, {u"北京Běijīng", kCodePageSimplifiedChinese},
        {u"北京", kCodePageSimplifiedChinese}, {u"张喆", kCodePageSimplifiedChinese}, {u"王堃", kCodePageSimplifiedChinese},
        {u"李昇", kCodePageSimplifiedChinese}, {u"陈玥", kCodePageSimplifiedChinese}, {u"盱眙中继", kCodePageSimplifiedChinese},
        {u"【上海】", kCodePageSimplifiedChinese}, {u"TG中继", kCodePageSimplifiedChinese},
        {u"BG1ABC 张伟", kCodePageSimplifiedChinese}, {u"《太原》", kCodePageSimplifiedChinese},
        {u"臺北Táiběi", kCodePageTraditionalChinese}, {u"林喆維", kCodePageTraditionalChinese},
        {u"陳玥彤", kCodePageTraditionalChinese}, {u"「高雄」", kCodePageTraditionalChinese},
        {u"赤鱲角", kCodePageTraditionalChinese}, {u"BV2AB 黃昇平", kCodePageTraditionalChinese},
    };
    for (const auto& c : cases) {
        const std::string utf8 = Utf8(c.text);
        for (const int codePage : kCodePages) {
            const CodePageConverter page(codePage);
            const TextFileReading r = TextFileReadingOf(page, TalkGroupFile({utf8}));
            EXPECT_TRUE(r.encoding == TextFileEncoding::Utf8 && !r.near)
                << Utf8(c.text) << " saved as UTF-8, read in " << codePage << ": " << Utf8(r.asCodePage) << " / "
                << Utf8(r.asUtf8) << ", odds " << r.utf8Odds;
        }
        const CodePageConverter own(c.codePage);
        const std::u16string held = own.Held(c.text);
        const TextFileReading r = TextFileReadingOf(own, TalkGroupFile({own.Encode(held)}));
        EXPECT_TRUE(r.encoding == TextFileEncoding::CodePage && !r.near)
            << Utf8(held) << " saved in " << c.codePage << ": " << Utf8(r.asUtf8) << ", odds " << r.utf8Odds;
    }
    const CodePageConverter gbk(kCodePageSimplifiedChinese);
    const TextFileReading places = TextFileReadingOf(
        gbk, TalkGroupFile({Utf8(u"Αθήνα"), Utf8(u"Πάτρα"), Utf8(u"Ηράκλειο"), Utf8(u"Λάρισα"), Utf8(u"Βόλος"),
                            Utf8(u"Ιωάννινα"), Utf8(u"Χανιά"), Utf8(u"Ρόδος"), Utf8(u"Καλαμάτα"), Utf8(u"Κέρκυρα")}));
    EXPECT_TRUE(places.encoding == TextFileEncoding::Utf8 && !places.near) << "ten Greek places, odds " << places.utf8Odds;
}

// What a misreading looks like weighs more than the text it was made of, by more than the margin
// within which the user is asked: UTF-8 read in a code page ("Ã" and "Â" glued to symbols in 1252,
// "Р" and "С" before letters of other alphabets in 1251, rare ideographs in 936 and 950), and a
// Chinese code page read as UTF-8 (combining marks, lone letters of other alphabets). A lone letter
// and a lone ideograph of the same bytes are near: that is asked.
TEST(TextFileReading, AMisreadingWeighsMoreThanItsText) {
    const struct {
        const char16_t* text;
        int codePage;
        bool savedAsUtf8;  // else saved in the code page and misread as UTF-8
    } cases[] = {
        {u"K\u00f6ln", kCodePageWestern, true},
        {u"Caf\u00e9\u00ae", kCodePageWestern, true},
        {u"l\u2019\u00c9tang", kCodePageWestern, true},
        {u"\u201e\u00dcbersee\u201c", kCodePageWestern, true},
        {u"\u0421\u043e\u0447\u0438\u2013\u0410\u0434\u043b\u0435\u0440", kCodePageCyrillic, true},
        {u"\u041c\u043e\u0441\u043a\u0432\u0430", kCodePageCyrillic, true},
        {u"\u5317\u4eac", kCodePageSimplifiedChinese, true},
        {u"Caf\u00e9", kCodePageSimplifiedChinese, true},
        {u"\u5f20\u5586", kCodePageSimplifiedChinese, true},
        {u"\u0422\u0438\u043f", kCodePageSimplifiedChinese, true},
        {u"K\u00f6ln", kCodePageTraditionalChinese, true},
        {u"\u592a\u539f", kCodePageSimplifiedChinese, false},
        {u"\u807d", kCodePageTraditionalChinese, false},
    };
    for (const auto& c : cases) {
        const CodePageConverter page(c.codePage);
        const std::u16string misread = c.savedAsUtf8 ? page.Decode(Utf8(c.text)) : Utf8ToUtf16(page.Encode(c.text));
        ASSERT_EQ(misread.find(u'\ufffd'), std::u16string::npos) << Utf8(c.text);
        EXPECT_GT(ReadingCost(misread, c.codePage), ReadingCost(c.text, c.codePage) + 5)
            << Utf8(c.text) << " / " << Utf8(misread) << " in " << c.codePage;
    }
    EXPECT_NEAR(ReadingCost(u"\u00e9", kCodePageSimplifiedChinese), ReadingCost(u"\u8305", kCodePageSimplifiedChinese),
                5)
        << "a lone \u00e9 and a lone \u8305, the same bytes";
}

// The edition's language is part of what makes a text likely. A Chinese edition's one-name file of a
// surname and a given name whose bytes are UTF-8 too reads as the code page, not as the Cyrillic or
// Greek letters and Latin-1 symbols of that UTF-8 ("лСС", "κ¶¶"), a given character twice included;
// a Western edition's name in capitals, accented before "Š", "’", "–" or "…", reads as the code page,
// not as the combining marks and phonetic letters of that UTF-8 ("POSP\u034aIL", "ANDRɒS"). Both ways:
// the same names saved as UTF-8 read as UTF-8. A lone character only GBK or Big5's less common set
// holds defaults to the code page, as does one whose bytes are a symbol alone as UTF-8 ("掳" or "°",
// "脳" or "×": a value of a symbol alone is no likelier than a lone character), and UTF-8 saves of
// symbols beside digits and words ("½-Welle", "25°C") to UTF-8 (asked where the readings are near).
TEST(TextFileReading, TheEditionsLanguageTellsTheLikelierReading) {
    const struct {
        const char16_t* text;
        int codePage;
        bool mayAsk;  // the readings are near: asked, the saved reading the default
    } cases[] = {
        {u"谢小小", kCodePageSimplifiedChinese, false}, {u"魏露露", kCodePageSimplifiedChinese, false},
        {u"魏梅梅", kCodePageSimplifiedChinese, false}, {u"小谢", kCodePageSimplifiedChinese, true},
        {u"POSPÍŠIL", kCodePageWestern, false},       {u"VÝŠKA", kCodePageWestern, false},
        {u"LÍŠKA", kCodePageWestern, false},          {u"PÍŠEK", kCodePageWestern, false},
        {u"ANDRÉ’S", kCodePageWestern, false},        {u"CAFÉ–BAR", kCodePageWestern, false},
        {u"CAFÉ…", kCodePageWestern, false},          {u"Pospíšil", kCodePageWestern, false},
        {u"André’s", kCodePageWestern, false},        {u"Café–Bar", kCodePageWestern, false},
        {u"CAFÉ—BAR", kCodePageWestern, false},       {u"ANDRÉ—MARIE", kCodePageWestern, false},
        {u"JOSÉ—LUIS", kCodePageWestern, false},
    };
    for (const auto& c : cases) {
        const CodePageConverter page(c.codePage);
        const TextFileReading cp = TextFileReadingOf(page, TalkGroupFile({page.Encode(c.text)}));
        EXPECT_EQ(cp.encoding, TextFileEncoding::CodePage) << Utf8(c.text) << " in " << c.codePage << ": " << Utf8(cp.asUtf8);
        EXPECT_TRUE(!cp.near || c.mayAsk) << Utf8(c.text) << " in " << c.codePage << ", odds " << cp.utf8Odds;
        const TextFileReading utf8 = TextFileReadingOf(page, TalkGroupFile({Utf8(c.text)}));
        EXPECT_TRUE(utf8.encoding == TextFileEncoding::Utf8 && !utf8.near)
            << Utf8(c.text) << " as UTF-8 in " << c.codePage << ": " << Utf8(utf8.asCodePage);
    }
    // Alone, as the code page or UTF-8 saved them: the likelier the default.
    const struct {
        std::string bytes;
        int codePage;
        TextFileEncoding likelier;
    } alone[] = {
        {"\xC2\xA0", kCodePageSimplifiedChinese, TextFileEncoding::CodePage},   // 聽, or a no-break space alone
        {"\xD0\xB0", kCodePageTraditionalChinese, TextFileEncoding::CodePage},  // 訄, or "а"
        {"\xC4\x85", kCodePageSimplifiedChinese, TextFileEncoding::CodePage},   // 膮, or "ą"
        {"\xC2\xBD-Welle", kCodePageSimplifiedChinese, TextFileEncoding::Utf8},  // 陆-Welle
        {"\xC2\xBD-Welle", kCodePageTraditionalChinese, TextFileEncoding::Utf8},
        {"1\xC2\xBD Stunden", kCodePageSimplifiedChinese, TextFileEncoding::Utf8},
        {"1\xC2\xBD Stunden", kCodePageTraditionalChinese, TextFileEncoding::Utf8},
        {"\xC2\xB0", kCodePageSimplifiedChinese, TextFileEncoding::CodePage},   // 掳, or "°" alone
        {"\xC2\xB0", kCodePageTraditionalChinese, TextFileEncoding::CodePage},  // 簞
        {"\xC3\x97", kCodePageSimplifiedChinese, TextFileEncoding::CodePage},   // 脳, or "×" alone
        {"25\xC2\xB0" "C", kCodePageSimplifiedChinese, TextFileEncoding::Utf8},
        {"\xC2\xB1" "5 kHz", kCodePageSimplifiedChinese, TextFileEncoding::Utf8},
        {"10 \xC2\xB5W", kCodePageTraditionalChinese, TextFileEncoding::Utf8},
    };
    for (const auto& c : alone) {
        const CodePageConverter page(c.codePage);
        const TextFileReading r = TextFileReadingOf(page, TalkGroupFile({c.bytes}));
        EXPECT_EQ(r.encoding, c.likelier) << Utf8(r.asCodePage) << " / " << Utf8(r.asUtf8) << " in " << c.codePage;
    }
}

// A Western name in capitals whose accented capital is glued to a dash or a quote, where UTF-8 reads
// the pair as a letter beyond Latin-1 and Latin Extended-A ("ANDRÉ—MARIE" is "ANDRɗMARIE", "JOSÉ“"
// "JOSɓ"): each capital from "Æ" to "Þ" before each dash and quote the code page holds, in frames of
// capitals, reads as the code page (asked, at most, with it the default), but where the pair is the
// UTF-8 of a letter the code page or a language of Europe writes: "Æ’" is "ƒ", "È›" Romanian "ț",
// and "Ò‚", a sign of Cyrillic numbers. Saved as UTF-8, each reads as UTF-8.
TEST(TextFileReading, ACapitalGluedToADashOrAQuoteReadsAsSaved) {
    const CodePageConverter western(kCodePageWestern);
    const std::u16string dashesAndQuotes = u"–—‘’‚“”„‹›«»";
    const std::u16string letterPairs[] = {u"Æ’", u"È›", u"Ò‚"};
    for (char16_t capital = u'Æ'; capital <= u'Þ'; ++capital) {
        if (capital == u'×') continue;
        for (const char16_t follower : dashesAndQuotes) {
            const std::u16string pair = {capital, follower};
            if (std::find(std::begin(letterPairs), std::end(letterPairs), pair) != std::end(letterPairs)) continue;
            for (const char16_t* before : {u"CAF", u"JOS", u"ANDR"}) {
                for (const char16_t* after : {u"BAR", u"MARIE", u"", u" 2"}) {
                    const std::u16string name = before + pair + after;
                    const TextFileReading cp = TextFileReadingOf(western, TalkGroupFile({western.Encode(name)}));
                    EXPECT_EQ(cp.encoding, TextFileEncoding::CodePage) << Utf8(name) << " / " << Utf8(cp.asUtf8);
                    const TextFileReading utf8 = TextFileReadingOf(western, TalkGroupFile({Utf8(name)}));
                    EXPECT_TRUE(utf8.encoding == TextFileEncoding::Utf8 && !utf8.near) << Utf8(name) << " as UTF-8";
                }
            }
        }
    }
}

// A run of symbols, a long value, a file of many: the weighing reads each character once, so a
// megabyte of "•" (the benchmark states how fast) reads as what it is, as do the runs around it.
// The value shown both ways is its start: 200 characters and "…" where it is longer.
TEST(TextFileReading, RunsOfSymbolsReadAsSaved) {
    const std::string bullet = "\xE2\x80\xA2";
    for (const std::size_t n : {1u, 2u, 3u, 1000u, 320000u}) {
        std::string run;
        for (std::size_t i = 0; i < n; ++i) run += bullet;
        for (const int codePage : kCodePages) {
            const CodePageConverter page(codePage);
            const TextFileReading r = TextFileReadingOf(page, TalkGroupFile({run}));
            EXPECT_TRUE(r.encoding == TextFileEncoding::Utf8 && !r.near) << n << " in " << codePage;
            const std::u16string shown =
                n <= 200 ? std::u16string(n, u'\u2022') : std::u16string(200, u'\u2022') + u"\u2026";
            EXPECT_EQ(r.asUtf8, shown) << n << " in " << codePage;
        }
    }
}

// The symbols radio users type beside names, in every edition: a Greek letter as a unit or a symbol
// ("λ/2 Dipol", "50 Ω", "0,2 μV", "ΔF 5 kHz", "Ω天线"), a call sign's suffix in another script
// ("RZ3DVA/П"), arrows, emoji, "℃", "™", "½". Saved as UTF-8 among twenty names of the edition's
// language, each reads as UTF-8 without a question in every edition; alone, in the Western and the
// Cyrillic edition too, and in a Chinese one never the other way untold. Saved in the edition's code
// page where it holds them (GBK has the Greek letters), each reads as the code page.
TEST(TextFileReading, TheSymbolsOfRadioWorkReadAsSaved) {
    const std::vector<std::u16string> shared = {
        u"λ/2 Dipol", u"λ/4 Groundplane", u"5/8 λ", u"Ω-Antenne", u"50 Ω", u"10 kΩ", u"0,2 μV", u"μV", u"ΔF 5 kHz",
        u"Δf 12.5", u"α-Test", u"π-Filter", u"φ 12 mm", u"RZ3DVA/П", u"R3ABC/Д", u"UA3ABC/п", u"SV1ABC/Π",
        u"Relais → Nord", u"↑ 145.600", u"A ↔ B", u"Funk✈️", u"📻 Radio", u"📡 Relais", u"⚡ Notfunk", u"25℃", u"Funk™",
        u"½-Welle", u"Kanal №3"};
    const std::map<int, std::vector<std::u16string>> own = {
        {kCodePageSimplifiedChinese, {u"Ω天线", u"λ/2天线", u"50Ω负载", u"β测试", u"BG1ABC/П 张伟", u"温度25℃", u"无线电📻"}},
        {kCodePageTraditionalChinese, {u"Ω天線", u"λ/2天線", u"BV2AB/П 陳", u"溫度25℃"}},
        {kCodePageCyrillic, {u"Антенна λ/2", u"Диполь λ/2", u"ΔF 5 кГц", u"Радио📻"}},
        {kCodePageWestern, {u"Dipol λ/2 40m", u"Relais Ω", u"Nord ⇄ Süd"}},
    };
    const std::map<int, std::vector<std::u16string>> plain = {
        {kCodePageWestern, {u"Alpha", u"Bravo", u"Charlie", u"Delta", u"Echo"}},
        {kCodePageCyrillic, {u"Москва", u"Тверь", u"Иванов", u"Канал 1", u"Связь"}},
        {kCodePageSimplifiedChinese, {u"北京", u"上海", u"天津", u"张伟", u"中继台"}},
        {kCodePageTraditionalChinese, {u"臺北", u"高雄", u"臺中", u"陳志明", u"中繼台"}},
    };
    for (const int codePage : kCodePages) {
        const CodePageConverter page(codePage);
        std::vector<std::u16string> texts = shared;
        texts.insert(texts.end(), own.at(codePage).begin(), own.at(codePage).end());
        for (const std::u16string& text : texts) {
            std::vector<std::string> among;
            std::vector<std::string> held;
            for (int i = 0; i < 20; ++i) {
                const std::u16string& name = plain.at(codePage)[static_cast<std::size_t>(i) % plain.at(codePage).size()];
                among.push_back(Utf8(name + std::u16string(i / 5 + 1, u'1')));
                held.push_back(page.Encode(name + std::u16string(i / 5 + 1, u'1')));
                if (i == 9) {
                    among.push_back(Utf8(text));
                    held.push_back(page.Encode(text));
                }
            }
            const TextFileReading r = TextFileReadingOf(page, TalkGroupFile(among));
            EXPECT_TRUE(r.encoding == TextFileEncoding::Utf8 && !r.near)
                << Utf8(text) << " among twenty names, UTF-8 read in " << codePage << ": " << Utf8(r.asCodePage)
                << ", odds " << r.utf8Odds;
            const TextFileReading alone = TextFileReadingOf(page, TalkGroupFile({Utf8(text)}));
            if (!page.isDoubleByte()) {
                EXPECT_TRUE(alone.encoding == TextFileEncoding::Utf8 && !alone.near)
                    << Utf8(text) << " alone, UTF-8 read in " << codePage << ": " << Utf8(alone.asCodePage)
                    << ", odds " << alone.utf8Odds;
            } else if (alone.encoding == TextFileEncoding::CodePage && !alone.near) {
                EXPECT_EQ(NoteOf(alone, alone.encoding), ReadingNote::CodePageBothWays)
                    << Utf8(text) << " alone in " << codePage << ": read the other way untold";
            }
            if (page.Held(text) != text) continue;
            const std::string file = TalkGroupFile(held);
            if (TextFileEncodingOf(file) != TextFileEncoding::Utf8) continue;  // not UTF-8: only the code page reads it
            const TextFileReading saved = TextFileReadingOf(page, file);
            EXPECT_TRUE(saved.encoding == TextFileEncoding::CodePage && !saved.near)
                << Utf8(text) << " saved in " << codePage << ": " << Utf8(saved.asUtf8) << ", odds " << saved.utf8Odds;
        }
    }
}

// Whole files: the mark, the form of the bytes, then the readings; the code page in force is the
// one shown where UTF-8 is read, the one found where a code page is.
TEST(TextFileReading, TheMarkTheFormAndThenTheReadingsTell) {
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* what;
        int codePage;
        std::string bytes;
        TextFileEncoding encoding;
        bool near;
        const char16_t* asCodePage;
        const char16_t* asUtf8;
        int found = 0;  // the code page read, where not the one in force
    } cases[] = {
        {"ASCII", kCodePageSimplifiedChinese, TalkGroupFile({"Charlie"}), TextFileEncoding::CodePage, false, u"", u""},
        {"a mark", kCodePageSimplifiedChinese, mark + TalkGroupFile({"\xC3\xA9"}), TextFileEncoding::Utf8WithMark, false, u"", u""},
        {"UTF-16", kCodePageWestern, "\xFF\xFE\"\0", TextFileEncoding::Utf16WithMark, false, u"", u""},
        {"not UTF-8", kCodePageWestern, TalkGroupFile({"K\xFCste"}), TextFileEncoding::CodePage, false, u"", u""},
        {"GBK names that are UTF-8 too", kCodePageSimplifiedChinese, TalkGroupFile({"\xCC\xAB\xD4\xAD", "\xCC\xA8\xD5\xBE"}),
         TextFileEncoding::CodePage, false, u"\u592a\u539f", u"\u032b\u052d"},
        {"a Big5 name that is UTF-8 too", kCodePageTraditionalChinese, TalkGroupFile({"\xC5\xA5"}),
         TextFileEncoding::CodePage, false, u"\u807d", u"\u0165"},
        {"UTF-8 Latin names in the Western code page", kCodePageWestern, TalkGroupFile({"K\xC3\xBCste", "Caf\xC3\xA9"}),
         TextFileEncoding::Utf8, false, u"K\u00c3\u00bcste", u"K\u00fcste"},
        {"UTF-8 Latin names in 936", kCodePageSimplifiedChinese, TalkGroupFile({"Stra\xC3\x9F" "e", "\xC3\x91" "and\xC3\xBA"}),
         TextFileEncoding::Utf8, false, u"Stra\u813de", u"Stra\u00dfe"},
        {"UTF-8 ideographs 936 cannot decode", kCodePageSimplifiedChinese, TalkGroupFile({"\xE5\x8C\x97"}),
         TextFileEncoding::Utf8, false, u"\u9356\ufffd", u"\u5317"},
        {"a lone C3 A9 in 936: a common ideograph, likelier than a lone letter", kCodePageSimplifiedChinese,
         TalkGroupFile({"\xC3\xA9"}), TextFileEncoding::CodePage, true, u"\u8305", u"\u00e9"},
        {"a lone C3 80 in 936: a rare ideograph, less likely than a lone letter", kCodePageSimplifiedChinese,
         TalkGroupFile({"\xC3\x80"}), TextFileEncoding::Utf8, true, u"\u810c", u"\u00c0"},
        {"GBK names in the Western code page: read as GBK, the reading a user writes", kCodePageWestern,
         TalkGroupFile({"\xCC\xAB\xD4\xAD", "\xCC\xA8\xD5\xBE"}), TextFileEncoding::CodePage, false, u"\u592a\u539f",
         u"\u032b\u052d", kCodePageSimplifiedChinese},
        {"the whole file: one name plausible both ways, one only as the code page", kCodePageSimplifiedChinese,
         TalkGroupFile({"\xC3\xA9", "\xCC\xAB\xD4\xAD"}), TextFileEncoding::CodePage, false, u"\u8305", u"\u00e9"},
    };
    for (const auto& c : cases) {
        const CodePageConverter page(c.codePage);
        const TextFileReading r = TextFileReadingOf(page, c.bytes);
        EXPECT_EQ(r.encoding, c.encoding) << c.what;
        EXPECT_EQ(r.near, c.near) << c.what;
        EXPECT_EQ(Utf8(r.asCodePage), Utf8(c.asCodePage)) << c.what;
        EXPECT_EQ(Utf8(r.asUtf8), Utf8(c.asUtf8)) << c.what;
        EXPECT_EQ(r.codePage, c.found != 0 ? c.found : c.codePage) << c.what;
    }
}

// A file whose reading in the code page in force is likely text reads so, unasked, however likely
// another code page's reading of it in the same script is (ten given names beside one surname read
// in GBK are likelier Traditional Chinese than in Big5); one whose reading in force is unlikely text
// is read in the code page it was written in: the channel template's one name and a list file alike.
TEST(TextFileReading, TheCodePageInForceKeepsTextLikelyOnItsOwn) {
    const auto family = [](std::u16string_view surname, std::u16string_view givens) {
        std::vector<std::u16string> names;
        for (const char16_t given : givens) names.push_back(std::u16string(surname) + given);
        return names;
    };
    const struct {
        const char* what;
        std::vector<std::u16string> names;
        int writtenIn;
        FileCodePageSet reader;  // system, language, in force
    } cases[] = {
        {"the Simplified Chinese edition's template on its system", {u"北京值班台"}, 936, {936, 936, 936}},
        {"the Traditional Chinese edition's template on its system", {u"台北值班台"}, 950, {950, 950, 950}},
        {"an earlier version's template on a Traditional Chinese system, the Simplified Chinese edition",
         {u"北京值班台"}, 950, {950, 936, 936}},
        {"an earlier version's template on a Simplified Chinese system, the Traditional Chinese edition",
         {u"台北值班台"}, 936, {936, 950, 950}},
        {"the Traditional Chinese edition's template on a Simplified Chinese system", {u"北京值班台"}, 936, {936, 950, 950}},
        {"the Simplified Chinese edition's template on a Traditional Chinese system", {u"台北值班台"}, 950, {950, 936, 936}},
        {"the Traditional Chinese edition's template on a Western system", {u"北京值班台"}, 950, {1252, 950, 950}},
        {"the Simplified Chinese edition's template on a Western system", {u"台北值班台"}, 936, {1252, 936, 936}},
        {"ten given names beside one surname and middle character, Big5, on its system",
         family(u"詹晟", u"嘉詩墨澤萱佳睿瑾瑤琪"), 950, {950, 950, 950}},
        {"ten more, which read near alike in GBK", family(u"陳晟", u"晶婉媛嫣妍瑩穎蓉薇菲"), 950, {950, 950, 950}},
        {"ten given names beside one surname and middle character, GBK, on its system",
         family(u"王晓", u"明华丽军红燕静敏伟芳"), 936, {936, 936, 936}},
        {"a Western name in the Traditional Chinese edition on a Western system", {u"Café Zürich"}, 1252, {1252, 950, 950}},
        {"a Western name in the Russian edition", {u"Café Zürich", u"Zürich Hauptbahnhof"}, 1252, {1251, 1251, 1251}},
        {"a Cyrillic name in the German edition on a Cyrillic system", {u"Дежурный", u"Север"}, 1251, {1251, 1252, 1252}},
        {"a Cyrillic name in the German edition on its system", {u"Дежурный Север"}, 1251, {1252, 1252, 1252}},
        // Another script's reading is weighed as before: GBK's Cyrillic reads in Big5 as likely
        // Chinese, but far less likely than as the Cyrillic it is.
        {"Cyrillic names in GBK (the Russian edition on a Simplified Chinese system) in the Traditional Chinese edition",
         {u"Дежурный", u"Пост № 5", u"Ретранслятор"}, 936, {950, 950, 950}},
        {"the same on a Western system", {u"Дежурный", u"Пост № 5", u"Ретранслятор"}, 936, {1252, 950, 950}},
    };
    for (const auto& c : cases) {
        const CodePageConverter written(c.writtenIn);
        std::vector<std::string> bytes;
        for (const std::u16string& name : c.names) {
            ASSERT_EQ(written.Held(name), name) << c.what;
            bytes.push_back(written.Encode(name));
        }
        const TextFileReading list = TextFileReadingOf(c.reader, TalkGroupFile(bytes));
        EXPECT_EQ(list.codePage, c.writtenIn) << c.what;
        EXPECT_FALSE(list.near) << c.what;
        const TextFileReading texts = CodePageOfTexts(c.reader, [&](const TextVisitor& visit) {
            for (const std::string& b : bytes) {
                if (!visit(b)) return;
            }
        });
        EXPECT_EQ(texts.codePage, c.writtenIn) << c.what;
        EXPECT_FALSE(texts.near) << c.what;
    }
}

// A question between two code pages shows two readings that differ: where the code page in force
// would store both alike (the Western edition lacks every Chinese character of "DTMF编码" and of
// its Big5 reading), each is shown as read; where it holds them, as it would store them.
TEST(TextFileReading, AQuestionShowsTwoReadingsThatDiffer) {
    const LanguageTexts texts(ShippedTexts(), {1, "english.ini"});
    const std::string gbk = CodePageConverter(936).Encode(u"DTMF编码");
    TextFileReading reading;
    reading.near = true;
    reading.codePage = 936;
    reading.otherCodePage = 950;
    reading.asOtherFirst = u"DTMF编码";
    reading.asOther = CodePageConverter(950).Decode(gbk);
    ASSERT_NE(reading.asOther, reading.asOtherFirst);
    for (const int inForce : {1252, 936}) {
        ScriptedNotifier notifier;
        const auto taken = AskWhichReading(reading, "DTMF.csv", CodePageConverter(inForce), texts, notifier, 99063);
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->second, 936);
        ASSERT_EQ(notifier.shown().size(), 1u);
        const std::string& shown = notifier.shown()[0].text;
        EXPECT_NE(shown.find("\"" + Utf8(reading.asOtherFirst) + "\""), std::string::npos) << shown;
        const std::string other = Utf8(inForce == 1252 ? reading.asOther : CodePageConverter(936).Held(reading.asOther));
        EXPECT_NE(shown.find("\"" + other + "\""), std::string::npos) << shown;
        EXPECT_EQ(shown.find("DTMF??"), std::string::npos) << shown;
    }
}

// A Chinese name of one code page read by a program that holds its texts in a third code page, on a
// system of the other Chinese code page: the system's reading is ahead only by its head start, the
// other reads likelier on its own, and the two are asked about (the English edition on a Taiwanese
// system opening a GBK template). Where the program holds its texts in the system's code page, the
// file is one of this system's, as before.
TEST(TextFileReading, TheSystemsCodePageAheadByItsHeadStartAloneIsAsked) {
    const std::string name = CodePageConverter(936).Encode(u"北京值班台");
    const struct {
        FileCodePageSet reader;  // system, language, in force
        bool near;
    } cases[] = {{{950, 1252, 1252}, true}, {{950, 950, 950}, false}};
    for (const auto& c : cases) {
        const TextFileReading list = TextFileReadingOf(c.reader, TalkGroupFile({name}));
        const TextFileReading texts = CodePageOfTexts(c.reader, [&](const TextVisitor& visit) { visit(name); });
        for (const TextFileReading& r : {list, texts}) {
            EXPECT_EQ(r.near, c.near) << c.reader.inForce;
            if (c.near) EXPECT_EQ(std::set({r.codePage, r.otherCodePage}), std::set({936, 950}));
        }
    }
}

// A data set the Russian edition showing Simplified Chinese saved in GBK on a Ukrainian system
// (everyday names, an antenna's "λ/2", Ukrainian names whose "і" GBK lacks) read where Big5 is in force: Big5 reads it as likely Chinese too, and on a
// system of Big5 the file is one of this system's. Where only the code page in force vouches for
// Big5 (the Traditional Chinese edition on a Ukrainian or Western system), the GBK reading, likelier
// even past the head start, is not dropped: the file reads as written or is asked about.
TEST(TextFileReading, TheCodePageInForceAloneKeepsALikelierReadingOfItsScript) {
    std::vector<std::string> bytes;
    for (const std::u16string name : {u"北京值班台", u"上海中继", u"北京值班台", u"上海中继", u"广州应急", u"天津港务", u"天线 λ/2",
                                      u"负载 50Ω", u"Ки?в ?ано", u"Льв?в ?ва", u"北京值班台", u"上海中继", u"Ки?в ?ано",
                                      u"Льв?в ?ва", u"Одеса По", u"Харк?в ?ж"}) {
        bytes.push_back(CodePageConverter(936).Encode(name));
    }
    for (const FileCodePageSet reader : {FileCodePageSet{1251, 950, 950}, FileCodePageSet{1252, 950, 950}}) {
        const TextFileReading r = CodePageOfTexts(reader, [&](const TextVisitor& visit) {
            for (const std::string& b : bytes) {
                if (!visit(b)) return;
            }
        });
        const bool asWritten = r.codePage == 936 && !r.near;
        const bool asked = r.near && std::set({r.codePage, r.otherCodePage}) == std::set({936, 950});
        EXPECT_TRUE(asWritten || asked) << reader.system << " read " << r.codePage;
    }
}

// Western names with their punctuation ("O’Neil – Base") in a Chinese code page, as a Chinese
// system's program writes them, read where another code page is this system's: a symbol glued
// inside a word ("O¡¦Neil" in the Western code page, "O＊Neil" in Big5 of GBK's bytes) is no
// Western name, and the file reads as written, or is asked about where one short name is all
// (also where the other Chinese code page is in force and its reading is ahead by its head start).
TEST(TextFileReading, WesternPunctuationInAChineseCodePageReadsAsWritten) {
    const struct {
        std::vector<std::u16string> names;
        int writtenIn;
        FileCodePageSet reader;  // system, language, in force
    } cases[] = {
        {{u"Hut Rptr 2m", u"O’Neil – Base", u"Mike’s Shack"}, 936, {950, 1251, 1251}},
        {{u"O’Neil – Base", u"Mike’s Shack"}, 950, {1252, 1252, 1252}},
        {{u"O’Neil – Base"}, 950, {1252, 1252, 1252}},
        {{u"O’Neil – Base"}, 936, {1251, 950, 950}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> bytes;
        for (const std::u16string& name : c.names) bytes.push_back(CodePageConverter(c.writtenIn).Encode(name));
        const TextFileReading r = TextFileReadingOf(c.reader, TalkGroupFile(bytes));
        const bool asWritten = r.codePage == c.writtenIn && !r.near;
        const bool asked = r.near && std::set({r.codePage, r.otherCodePage}).contains(c.writtenIn);
        EXPECT_TRUE(asWritten || asked) << c.writtenIn << " read " << r.codePage << (r.near ? ", asked" : "");
    }
}

// ---- Sweeps --------------------------------------------------------------------------------------

// Files of one set and how they read.
struct Tally : ReadingTally {
    // Of those read the other way (told), the UTF-8 saves of letters standing alone as words ("Я",
    // "ø", "Я в") that a Chinese edition reads as the Chinese characters of their bytes ("携",
    // "繪"): a Chinese edition's files hold Chinese far more often than single letters of other
    // alphabets.
    long lettersAlone = 0;
    void Report(const std::string& set, int codePage) const {
        std::printf("[ file readings ] %-58s %4d: %7ld files, %ld read the other way (told; %ld letters alone), %ld questions\n",
                    set.c_str(), codePage, files, wrong, lettersAlone, asked);
    }
};

// Whether every word of the name is one letter.
bool LettersAlone(std::u16string_view name) {
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t end = std::min(name.find(u' ', at), name.size());
        if (end - at != 1) return false;
        at = end + 1;
    }
    return true;
}

class Sweep : public ::testing::Test {
protected:
    // A sample of n (the whole sweep: all) items, drawn the same way in every run.
    template <class T>
    static std::vector<T> Sample(const std::vector<T>& all, std::size_t n) {
        if (WholeSweeps() || n >= all.size()) return all;
        std::vector<T> out;
        std::sample(all.begin(), all.end(), std::back_inserter(out), n, std::mt19937(115));
        return out;
    }
    // `count` names of `length` characters drawn from `from`.
    static std::vector<std::u16string> RandomNames(const std::vector<std::u16string>& from, int length, std::size_t count,
                                                   unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, from.size() - 1);
        std::vector<std::u16string> out(count);
        for (std::u16string& name : out) {
            for (int i = 0; i < length; ++i) name += from[pick(random)];
        }
        return out;
    }
    // One file per name, or files of `perFile` names, in the code page or in UTF-8 (which, saved
    // with a byte-order mark, reads as UTF-8 by the mark).
    static Tally Files(const CodePageConverter& page, const std::vector<std::u16string>& names, std::size_t perFile,
                       bool utf8) {
        Tally t;
        for (std::size_t at = 0; at < names.size(); at += perFile) {
            std::vector<std::string> bytes;
            for (std::size_t i = at; i < std::min(names.size(), at + perFile); ++i) {
                bytes.push_back(utf8 ? Utf8(names[i]) : page.Encode(names[i]));
            }
            const std::string file = TalkGroupFile(bytes);
            const bool chinese = page.isDoubleByte();
            if (t.Add(page, file, utf8 ? TextFileEncoding::Utf8 : TextFileEncoding::CodePage) && utf8 && chinese &&
                std::all_of(names.begin() + static_cast<std::ptrdiff_t>(at),
                            names.begin() + static_cast<std::ptrdiff_t>(std::min(names.size(), at + perFile)),
                            LettersAlone)) {
                ++t.lettersAlone;
            }
            if (utf8) EXPECT_EQ(TextFileReadingOf(page, "\xEF\xBB\xBF" + file).encoding, TextFileEncoding::Utf8WithMark);
        }
        return t;
    }
    // None read the other way untold; of these names, drawn at random from whole character sets
    // rather than typed, at most one file in 10,000 read the other way, told, but for letters alone
    // in a Chinese edition.
    static void Expect(const Tally& t, const std::string& set, int codePage) {
        t.Report(set, codePage);
        EXPECT_EQ(t.untold, 0) << set << " in " << codePage << ": " << ::testing::PrintToString(t.firstWrong);
        EXPECT_LE((t.wrong - t.lettersAlone) * 10000, t.files)
            << set << " in " << codePage << ": " << ::testing::PrintToString(t.firstWrong);
    }
    // Names of two words.
    static std::vector<std::u16string> Pairs(const std::vector<std::u16string>& words) {
        std::vector<std::u16string> out;
        for (const std::u16string& a : words) {
            for (const std::u16string& b : words) out.push_back(a + u" " + b);
        }
        return out;
    }
};

// Files in each code page read as it: every ideograph of GB 2312 and of Big5 alone as a name,
// random names of two and three ideographs, one a file and five a file; Western and Cyrillic
// words and names of two words. (CI: a sample of each set.)
TEST_F(Sweep, CodePageFilesReadAsTheCodePage) {
    const bool whole = WholeSweeps();
    const std::size_t random = whole ? 50000 : SweepSample(400);
    for (const int codePage : {kCodePageSimplifiedChinese, kCodePageTraditionalChinese}) {
        const CodePageConverter page(codePage);
        const std::vector<std::u16string> ideographs = Ideographs(codePage);
        EXPECT_EQ(ideographs.size(), codePage == kCodePageSimplifiedChinese ? 6763u : 13058u);
        const unsigned seed = static_cast<unsigned>(codePage);
        Expect(Files(page, Sample(ideographs, SweepSample(1000)), 1, false), "every ideograph alone", codePage);
        Expect(Files(page, RandomNames(ideographs, 2, random, seed), 1, false), "random names of two", codePage);
        Expect(Files(page, RandomNames(ideographs, 3, random, seed + 1), 1, false), "random names of three", codePage);
        Expect(Files(page, RandomNames(ideographs, 2, random, seed + 2), 5, false), "random names of two, five a file",
               codePage);
        Expect(Files(page, RandomNames(ideographs, 3, random, seed + 3), 5, false), "random names of three, five a file",
               codePage);
    }
    const CodePageConverter western(kCodePageWestern);
    const CodePageConverter cyrillic(kCodePageCyrillic);
    const std::vector<std::u16string> latin = Words(kLatinWords);
    const std::vector<std::u16string> cyrillicWords = Words(kCyrillicWords);
    Expect(Files(western, latin, 1, false), "Western words", kCodePageWestern);
    Expect(Files(western, Sample(Pairs(latin), SweepSample(1000)), 1, false), "Western names of two words",
           kCodePageWestern);
    Expect(Files(cyrillic, cyrillicWords, 1, false), "Cyrillic words", kCodePageCyrillic);
    Expect(Files(cyrillic, Sample(Pairs(cyrillicWords), SweepSample(1000)), 1, false), "Cyrillic names of two words",
           kCodePageCyrillic);
}

// UTF-8 saves read as UTF-8 in every code page: every ideograph of GB 2312 alone and in pairs,
// Cyrillic and Latin names, one a file and five a file. (CI: a sample of each set.)
TEST_F(Sweep, Utf8SavesReadAsUtf8) {
    const bool whole = WholeSweeps();
    const std::vector<std::u16string> ideographs = Ideographs(kCodePageSimplifiedChinese);
    // Each ideograph beside a partner far from it in GB 2312's order.
    std::vector<std::u16string> pairs;
    for (std::size_t i = 0; i < ideographs.size(); ++i) pairs.push_back(ideographs[i] + ideographs[(i * 7919 + 1) % ideographs.size()]);
    const std::vector<std::u16string> latin = Words(kLatinWords);
    const std::vector<std::u16string> cyrillic = Words(kCyrillicWords);
    for (const int codePage : kCodePages) {
        const CodePageConverter page(codePage);
        Expect(Files(page, Sample(ideographs, SweepSample(500)), 1, true), "GB 2312 ideographs alone", codePage);
        Expect(Files(page, Sample(pairs, SweepSample(500)), 1, true), "GB 2312 ideographs in pairs", codePage);
        Expect(Files(page, RandomNames(ideographs, 2, whole ? 20000 : SweepSample(500), 7), 1, true),
               "random pairs of GB 2312 ideographs", codePage);
        Expect(Files(page, RandomNames(ideographs, 2, whole ? 20000 : SweepSample(500), 8), 5, true),
               "random pairs of GB 2312 ideographs, five a file", codePage);
        Expect(Files(page, latin, 1, true), "Latin words", codePage);
        Expect(Files(page, cyrillic, 1, true), "Cyrillic words", codePage);
        Expect(Files(page, Sample(Pairs(latin), SweepSample(500)), 1, true), "Latin names of two words", codePage);
        Expect(Files(page, Sample(Pairs(cyrillic), SweepSample(500)), 1, true), "Cyrillic names of two words", codePage);
    }
}

// The names a weight of the edition's language reaches, both ways: every common surname with one or
// two characters common in given names (a character twice included) as a one-name file in GBK and
// Big5, and ten a file, and as UTF-8 read in the same code page; names in capitals and in title case
// with an accented capital before "’", "–", "Š", "Ž", "Œ", "Ÿ", "°" or "…" in the Western code page,
// one and ten a file, and as UTF-8 read in every code page; UTF-8 saves holding "½", "°", "±", "µ",
// "¼", "¾", "²" or "³" beside digits and words, read in every code page. None is read the other way
// untold, at most one file in 10,000 told; questions come in at most 1 % of the files of one name and
// 0.1 % of those of ten, the default the reading saved in 95 % of them. (CI: a sample of each set.)
TEST_F(Sweep, TheEditionsLanguageWeighsEveryNameOfTheseBothWays) {
    using realistic_names::Script;
    const auto expect = [](const Tally& t, const std::string& set, int codePage, std::size_t perFile) {
        Expect(t, set, codePage);
        if (perFile == 1) EXPECT_LE(t.asked * 100, t.files) << set << " in " << codePage;
        if (perFile == 10) EXPECT_LE(t.asked * 1000, t.files) << set << " in " << codePage;
        EXPECT_GE(t.defaultRight * 100, t.asked * 95) << set << " in " << codePage;
    };
    for (const Script script : {Script::SimplifiedChinese, Script::TraditionalChinese}) {
        const CodePageConverter page(script == Script::SimplifiedChinese ? kCodePageSimplifiedChinese
                                                                         : kCodePageTraditionalChinese);
        for (const int length : {2, 3}) {
            const std::vector<std::u16string> names =
                realistic_names::SurnamesWithGivenCharacters(script, length, WholeSweeps() ? 0 : SweepSample(1000));
            const std::string set = "surnames with given characters, " + std::to_string(length) + " characters";
            expect(Files(page, names, 1, false), set, page.codePage(), 1);
            expect(Files(page, names, 10, false), set + ", ten a file", page.codePage(), 10);
            expect(Files(page, names, 1, true), set + ", UTF-8", page.codePage(), 1);
        }
    }
    // The Western names, shuffled so that ten a file are ten different shapes. Where an accented
    // capital and the character after it are the UTF-8 of a Latin letter ("ÄŠ" is "Ċ", "Å’" is "Œ",
    // "ÌŒ" an accent that makes "S" "Š"), the name reads two ways as it is ("POÄŠIL", "POĊIL"):
    // asked or told, never untold.
    const CodePageConverter western(kCodePageWestern);
    for (const bool titleCase : {false, true}) {
        std::vector<std::u16string> names = CapitalNames(titleCase);
        std::shuffle(names.begin(), names.end(), std::mt19937(126));
        std::vector<std::u16string> plain;
        std::vector<std::u16string> bothWays;
        for (const std::u16string& name : Sample(names, SweepSample(2000))) {
            const std::string bytes = western.Encode(name);
            bool letter = false;
            for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
                // Latin-1's letters, Latin Extended-A and B, or an accent that makes one with the
                // letter before ("SÌŒ" is "S" and U+030C, "Š" decomposed).
                const std::u16string pair = Utf8ToUtf16(bytes.substr(i, 2));
                const char16_t c = pair.size() == 1 ? pair[0] : 0;
                letter = letter || (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) || (c >= 0x0300 && c <= 0x036F);
            }
            (letter ? bothWays : plain).push_back(name);
        }
        const std::string set = titleCase ? "names in title case" : "names in capitals";
        expect(Files(western, plain, 1, false), set, kCodePageWestern, 1);
        expect(Files(western, plain, 10, false), set + ", ten a file", kCodePageWestern, 10);
        const Tally both = Files(western, bothWays, 1, false);
        both.Report(set + ", UTF-8 of a letter too", kCodePageWestern);
        EXPECT_EQ(both.untold, 0) << set << ": " << ::testing::PrintToString(both.firstWrong);
        names = Sample(names, SweepSample(2000));
        for (const int codePage : kCodePages) expect(Files(CodePageConverter(codePage), names, 1, true), set + ", UTF-8", codePage, 1);
    }
    std::vector<std::u16string> symbols = {u"½-Welle", u"1½ Stunden", u"25°C", u"±5 kHz", u"10 µW", u"Dipol ½-Welle"};
    for (const char16_t* symbol : {u"½", u"°", u"±", u"µ", u"¼", u"¾", u"²", u"³"}) {
        for (const char16_t* around : {u"1@", u"10@ m", u"@-Welle", u"Kanal 2@", u"@ 5 Stunden", u"Relais @1", u"CH@3", u"Ant 3@ dB"}) {
            std::u16string text(around);
            text.replace(text.find(u'@'), 1, symbol);
            symbols.push_back(text);
        }
    }
    for (const int codePage : kCodePages) {
        const Tally t = Files(CodePageConverter(codePage), symbols, 1, true);
        Expect(t, "symbols beside digits and words, UTF-8", codePage);
        EXPECT_EQ(t.asked, t.defaultRight) << codePage;
    }
}


// The given names and surnames of every European language, of Greek, Korean and Japanese (and
// Japanese names in Latin letters), and people of them, as written and in capitals by the language's
// case rules: one and ten a file, saved as UTF-8 and read in every edition, and saved in each code
// page that holds them and read in it. None reads the other way; of each language's files of one
// name at most 1 % are asked, of ten none. (Whole in CI too: about a second in a Release build.)
TEST_F(Sweep, NamesOfEveryLanguageReadAsSaved) {
    const std::vector<realistic_names::LanguageNames> languages = realistic_names::NamesOfEveryLanguage();
    EXPECT_GE(languages.size(), 40u);
    for (const realistic_names::LanguageNames& l : languages) {
        std::map<std::size_t, Tally> byNamesAFile;
        for (const bool capitals : {false, true}) {
            for (const std::vector<std::u16string>* set : {&l.given, &l.surnames, &l.people}) {
                std::vector<std::u16string> names = *set;
                if (capitals) {
                    for (std::u16string& name : names) name = InCapitals(name, l.capitalsLocale);
                }
                std::shuffle(names.begin(), names.end(), std::mt19937(132));
                for (const std::size_t perFile : {1u, 10u}) {
                    Tally& t = byNamesAFile[perFile];
                    for (const int codePage : kCodePages) {
                        const CodePageConverter page(codePage);
                        const auto add = [&](const Tally& files) {
                            t.files += files.files;
                            t.asked += files.asked;
                            t.defaultRight += files.defaultRight;
                            t.wrong += files.wrong;
                            t.untold += files.untold;
                            t.firstWrong.insert(t.firstWrong.end(), files.firstWrong.begin(), files.firstWrong.end());
                        };
                        add(Files(page, names, perFile, true));
                        std::vector<std::u16string> held;
                        std::copy_if(names.begin(), names.end(), std::back_inserter(held),
                                     [&](const std::u16string& name) { return page.Held(name) == name; });
                        add(Files(page, held, perFile, false));
                    }
                }
            }
        }
        for (const auto& [perFile, t] : byNamesAFile) {
            const std::string set = l.language + (perFile == 1 ? ", one a file" : ", ten a file");
            std::printf("[ file readings ] names of every language: %-32s %6ld files, %ld read the other way, %ld questions (%ld default right)\n",
                        set.c_str(), t.files, t.wrong, t.asked, t.defaultRight);
            EXPECT_EQ(t.wrong, 0) << set << ": " << ::testing::PrintToString(t.firstWrong);
            if (perFile == 1) EXPECT_LE(t.asked * 100, t.files) << set;
            if (perFile == 10) EXPECT_EQ(t.asked, 0) << set;
        }
    }
}

}  // namespace
}  // namespace k230r
