// Names in the languages of the program's code pages, for the sweeps of how list files read:
// the ideographs of GB 2312 and Big5, words of the Western and the Cyrillic code page, written as
// is, with a capital and in capitals, and the talk group file that carries them.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/code_page.h"
#include "core/text/fixed_text.h"
#include "core/text/text_file_reading.h"

namespace k230r::text_sets {

// A talk group file with English titles: two ASCII names, then the names given.
inline std::string TalkGroupFile(const std::vector<std::string>& names) {
    std::string file = "\"No.\",\"Radio ID\",\"Name\"\r\n\"1\",\"100\",\"Alpha\"\r\n\"2\",\"200\",\"Bravo 2\"\r\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        file += "\"" + std::to_string(i + 3) + "\",\"" + std::to_string(300 + i) + "\",\"" + names[i] + "\"\r\n";
    }
    return file;
}

// The ideographs of GB 2312 (6,763, rows B0 to F7), and of Big5 (13,058, rows A4 to C6 and C9
// to F9; its two compatibility twins left out), each as its code page decodes it.
inline std::vector<std::u16string> Ideographs(int codePage) {
    const bool gb = codePage == kCodePageSimplifiedChinese;
    const auto lead = [gb](int b) {
        return gb ? b >= 0xB0 && b <= 0xF7 : (b >= 0xA4 && b <= 0xC6) || (b >= 0xC9 && b <= 0xF9);
    };
    const auto trail = [gb](int b) { return b >= 0xA1 || (!gb && b >= 0x40 && b <= 0x7E); };
    const CodePageConverter page(codePage);
    std::vector<std::u16string> out;
    for (int first = 0x81; first <= 0xFE; ++first) {
        for (int second = 0x40; second <= 0xFE && lead(first); ++second) {
            if (!trail(second)) continue;
            const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
            const std::u16string c = page.Decode(std::string_view(pair, 2));
            if (c.size() == 1 && c[0] >= 0x3400 && c[0] <= 0x9FFF) out.push_back(c);
        }
    }
    return out;
}

// Words of the languages the Western and the Cyrillic code page write, with the letters beyond
// ASCII they use.
inline constexpr const char16_t* kLatinWords[] = {
    u"Küste", u"Café", u"Straße", u"Ñandú", u"Zürich", u"Müller", u"Gerät", u"Öffnung", u"Ærøskøbing",
    u"Søndre", u"Malmö", u"Göteborg", u"São", u"Curaçao", u"Besançon", u"Genève", u"Córdoba", u"Málaga",
    u"Düsseldorf", u"Köln", u"Österreich", u"Français", u"Œuvre", u"Škoda", u"Žilina", u"Façade", u"Señor",
    u"Piñata", u"Björk", u"Fjörður", u"Þórshöfn", u"Ålesund", u"École", u"Nürnberg", u"Téléphone", u"Pää",
    u"Häme", u"Järvenpää", u"Smørrebrød", u"Coração", u"Luís", u"João", u"Brasília", u"Coruña", u"León",
    u"Cañón", u"Rêves", u"Naïve", u"Noël", u"île", u"Saône", u"Côte", u"München", u"Grüße", u"Würzburg",
    u"Tübingen", u"à", u"ø", u"Å", u"Ö", u"Perché", u"Città", u"Forlì",
};
inline constexpr const char16_t* kCyrillicWords[] = {
    u"Москва", u"Київ", u"Санкт", u"Новосибирск", u"Ёлкино", u"Їжак", u"Ґудзь", u"Єнакієве", u"Львів",
    u"Харків", u"Одеса", u"Дніпро", u"Белград", u"Љубљана", u"Ћуприја", u"Ђаковица", u"Скопје", u"Ѓорче",
    u"Ќерка", u"Ѕвезда", u"Мінск", u"Гомель", u"Ўсход", u"объект", u"съезд", u"Ретранслятор", u"Группа",
    u"Дежурный", u"Тип", u"Сигма", u"Тоо", u"канал", u"радио", u"связь", u"пожарный", u"эфир", u"щит", u"юг",
    u"я", u"в", u"її", u"сім’я", u"Битола", u"гора", u"Штип", u"чай", u"центр", u"Гродна", u"София",
    u"Пловдив", u"Варна",
};

inline char16_t Capital(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) || (c >= 0x0430 && c <= 0x044F)) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);
    if (c == 0x0153 || c == 0x0161 || c == 0x017E || c == 0x0491) return static_cast<char16_t>(c - 1);
    return c;
}
// The word as written, with a capital, and in capitals.
inline std::vector<std::u16string> Casings(std::u16string_view word) {
    std::u16string capital(word);
    capital[0] = Capital(capital[0]);
    std::u16string capitals(word);
    for (char16_t& c : capitals) c = Capital(c);
    std::vector<std::u16string> out = {std::u16string(word), capital, capitals};
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The words of a list in every casing.
inline std::vector<std::u16string> Words(std::span<const char16_t* const> words) {
    std::vector<std::u16string> out;
    for (const char16_t* w : words) {
        for (const std::u16string& c : Casings(w)) out.push_back(c);
    }
    return out;
}

// Names in capitals as radio users type them, an accented capital of the Western code page before
// "’", "–", "Š", "Ž", "Œ", "Ÿ", "°" or "…" (POSPÍŠIL, ANDRÉ’S, CAFÉ–BAR), in frames of letters before
// and after, and words users write so; in title case, the same but for their first letter. Left out:
// "Â" and "Ã", whose bytes before these are UTF-8's of a Latin-1 letter ("POÃ–IL" is the UTF-8 of
// "POÖIL", which reads so).
inline std::vector<std::u16string> CapitalNames(bool titleCase) {
    const auto small = [](char16_t c) -> char16_t {
        if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)) return static_cast<char16_t>(c + 0x20);
        if (c == 0x0152 || c == 0x0160 || c == 0x017D) return static_cast<char16_t>(c + 1);
        if (c == 0x0178) return 0x00FF;
        return c;
    };
    std::vector<std::u16string> accented;
    for (char16_t c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7 && c != 0xC2 && c != 0xC3) accented.push_back(std::u16string(1, c));
    }
    // Each character with what users write after it: a letter goes on with the word, an apostrophe
    // or a dash with another, a degree sign or an ellipsis ends one.
    const struct {
        const char16_t* follower;
        std::vector<std::u16string> after;
    } followers[] = {
        {u"\u0160", {u"IL", u"KA", u"EK", u"TEL", u"S", u"", u" 2"}},  // Š
        {u"\u017D", {u"IL", u"KA", u"EK", u"TEL", u"S", u"", u" 2"}},  // Ž
        {u"\u0152", {u"IL", u"KA", u"EK", u"TEL", u"S", u"", u" 2"}},  // Œ
        {u"\u0178", {u"IL", u"KA", u"EK", u"TEL", u"S", u"", u" 2"}},  // Ÿ
        {u"\u2019", {u"S", u"AZUR", u"", u" 2"}},                      // ’
        {u"\u2013", {u"BAR", u"PAUL", u"", u" 2"}},                    // –
        {u"\u00B0", {u"", u" 2", u" C"}},                              // °
        {u"\u2026", {u"", u" 2"}},                                      // …
    };
    const std::u16string before[] = {u"PO", u"CAF", u"ANDR", u"V", u"L", u"M", u"JOS", u"REN"};
    std::vector<std::u16string> out;
    for (const std::u16string& b : before) {
        for (const std::u16string& a : accented) {
            for (const auto& f : followers) {
                for (const std::u16string& e : f.after) out.push_back(b + a + f.follower + e);
            }
        }
    }
    for (const char16_t* w : {u"POSPÍŠIL", u"VÝŠKA", u"LÍŠKA", u"PÍŠEK", u"ANDRÉ’S", u"CAFÉ–BAR", u"CAFÉ…", u"JOSÉ’S",
                              u"RENÉ–PAUL", u"ÉCOLE", u"MÜLLER", u"ZÜRICH", u"KÖLN", u"GENÈVE", u"SÃO PAULO",
                              u"CÔTE D’AZUR", u"AÏDA", u"NOËL", u"CLÉMENT’S", u"ÅLESUND", u"ØRESUND", u"ÉTÉ°",
                              u"DÉJÀ–VU", u"HÔTEL–CAFÉ", u"RÉSUMÉ…", u"ŽILINA", u"ŠKODA", u"ŒUVRE"}) {
        out.push_back(w);
    }
    if (titleCase) {
        for (std::u16string& name : out) {
            for (std::size_t i = 1; i < name.size(); ++i) {
                if (name[i - 1] != u' ') name[i] = small(name[i]);
            }
        }
    }
    return out;
}

// How the files of a set read, each judged by TextFileReadingOf against the way it was saved, by
// the edition of the code page on its own system: read as saved without a question, asked (the
// default the way it was saved, or not), or read another way. A file whose values read alike every
// way (ASCII alone) reads right whichever way. Read another way untold: the import tells nothing of
// how it read it (NoteOf), or tells it without its first value both ways; a file read in another
// code page than the edition's is told so.
struct ReadingTally {
    long files = 0;
    long asked = 0;
    long defaultRight = 0;
    long wrong = 0;
    long untold = 0;
    std::vector<std::string> firstWrong;
    // Whether the file was read the other way without a question.
    bool Add(const CodePageConverter& page, const std::string& bytes, TextFileEncoding saved) {
        ++files;
        const TextFileReading r = TextFileReadingOf(page, bytes);
        const bool right = DecodeTextFile(ProgramCodePage(r.codePage), bytes, r.encoding) == DecodeTextFile(page, bytes, saved);
        if (r.near) {
            ++asked;
            defaultRight += right ? 1 : 0;
            return false;
        }
        if (right) return false;
        ++wrong;
        const ReadingNote note = NoteOf(r, r.encoding);
        const bool otherCodePage = r.encoding == TextFileEncoding::CodePage && r.codePage != page.codePage();
        untold += note == ReadingNote::Utf8BothWays || note == ReadingNote::CodePageBothWays || otherCodePage ? 0 : 1;
        if (firstWrong.size() < 4) firstWrong.push_back(Utf16ToUtf8(r.asCodePage) + " / " + Utf16ToUtf8(r.asUtf8));
        return true;
    }
};

}  // namespace k230r::text_sets
