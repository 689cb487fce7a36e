// Names as radio users type them, in the languages of each code page (the word lists of
// tests/support/names/): places, people (surnames with given names), repeaters (names built from
// the places, mixing ASCII, other scripts and punctuation) and call signs with names; and the given
// names and surnames of every European language, Greek, Korean and Japanese (names/languages/). Each
// set is drawn the same way in every run.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/fixed_text.h"
#include "support/text_case.h"

namespace k230r::realistic_names {

enum class Script { SimplifiedChinese, TraditionalChinese, Cyrillic, Western };
inline constexpr Script kScripts[] = {Script::SimplifiedChinese, Script::TraditionalChinese, Script::Cyrillic,
                                      Script::Western};

inline const char* NameOf(Script s) {
    switch (s) {
        case Script::SimplifiedChinese: return "Simplified Chinese";
        case Script::TraditionalChinese: return "Traditional Chinese";
        case Script::Cyrillic: return "Cyrillic";
        case Script::Western: return "Western";
    }
    return "";
}

struct NameSet {
    std::string kind;  // places, people, repeaters, calls
    std::vector<std::u16string> names;
};

namespace detail {

inline const char* FileOf(Script s) {
    switch (s) {
        case Script::SimplifiedChinese: return "simplified_chinese.txt";
        case Script::TraditionalChinese: return "traditional_chinese.txt";
        case Script::Cyrillic: return "cyrillic.txt";
        case Script::Western: return "western.txt";
    }
    return "";
}

// A word of the lists: "_" a blank, "\u00A0" and "\u00AD" those characters.
inline std::u16string Word(std::string word) {
    std::replace(word.begin(), word.end(), '_', ' ');
    for (const auto& [escape, utf8] :
         {std::pair<std::string, std::string>{"\\u00A0", "\xC2\xA0"}, {"\\u00AD", "\xC2\xAD"}}) {
        for (std::size_t at; (at = word.find(escape)) != std::string::npos;) word.replace(at, escape.size(), utf8);
    }
    return Utf8ToUtf16(word);
}

// The words of each section of a list file.
inline std::map<std::string, std::vector<std::u16string>> SectionsOf(const std::filesystem::path& path) {
    std::map<std::string, std::vector<std::u16string>> sections;
    std::ifstream in(path);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        std::istringstream words(line);
        for (std::string w; words >> w;) sections[section].push_back(Word(w));
    }
    return sections;
}
inline std::map<std::string, std::vector<std::u16string>> Sections(Script s) {
    return SectionsOf(std::filesystem::path(K230R_SOURCE_DIR) / "tests/support/names" / FileOf(s));
}

inline std::u16string Replace(std::u16string text, std::u16string_view what, const std::u16string& with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::u16string::npos; at += with.size()) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace detail

// The given names and surnames of one language (tests/support/names/languages/), and people of them.
struct LanguageNames {
    std::string language;  // the file's name: "polish", "greek", "korean" ...
    std::vector<std::u16string> given;
    std::vector<std::u16string> surnames;
    std::vector<std::u16string> people;  // 300 drawn, put together as the language does
    const char* capitalsLocale = "";     // whose case rules write them in capitals
};

// Every language's names, in the order of their files' names; people drawn the same way in every run.
inline std::vector<LanguageNames> NamesOfEveryLanguage() {
    const std::filesystem::path folder = std::filesystem::path(K230R_SOURCE_DIR) / "tests/support/names/languages";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<LanguageNames> out;
    for (const std::filesystem::path& file : files) {
        auto sections = detail::SectionsOf(file);
        LanguageNames l{file.stem().string(), sections["given"], sections["surnames"], {}};
        std::string order;
        for (const std::u16string& word : sections["order"]) order += (order.empty() ? "" : " ") + Utf16ToUtf8(word);
        std::mt19937 random(132);
        const auto pick = [&](const std::vector<std::u16string>& from) {
            return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
        };
        for (int i = 0; i < 300; ++i) {
            const std::u16string given = pick(l.given);
            const std::u16string surname = pick(l.surnames);
            l.people.push_back(order == "surname given"  ? surname + u" " + given
                               : order == "surnamegiven" ? surname + given
                                                         : given + u" " + surname);
        }
        if (l.language == "greek") l.capitalsLocale = "el";
        if (l.language == "turkish") l.capitalsLocale = "tr";
        if (l.language == "lithuanian") l.capitalsLocale = "lt";
        out.push_back(std::move(l));
    }
    return out;
}

// The four sets of a script's names, a few hundred names each.
inline std::vector<NameSet> NameSets(Script s) {
    auto sections = detail::Sections(s);
    const std::vector<std::u16string>& places = sections["places"];
    const std::vector<std::u16string>& surnames = sections["surnames"];
    const std::vector<std::u16string>& given = sections["given"];
    const bool chinese = s == Script::SimplifiedChinese || s == Script::TraditionalChinese;
    std::mt19937 random(120);
    const auto pick = [&](const std::vector<std::u16string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::vector<std::u16string> people;
    for (int i = 0; i < 300; ++i) {
        const std::u16string family = pick(surnames);
        const std::u16string first = pick(given);
        people.push_back(chinese ? family + first : i % 2 ? first + u" " + family : family + u" " + first);
    }
    std::vector<std::u16string> repeaters;
    for (const std::u16string& pattern : sections["repeaters"]) {
        if (pattern.find(u"{place}") == std::u16string::npos) {
            repeaters.push_back(pattern);
            continue;
        }
        for (int i = 0; i < 6; ++i) repeaters.push_back(detail::Replace(pattern, u"{place}", pick(places)));
    }
    std::vector<std::u16string> calls;
    for (const std::u16string& call : sections["calls"]) {
        for (int i = 0; i < 12; ++i) {
            const std::u16string name = i % 3 == 0 ? pick(given) : pick(people);
            calls.push_back(call + (i % 4 == 1 ? u"/" : i % 4 == 3 && !chinese ? u" \u2013 " : u" ") + name);
        }
    }
    return {{"places", places}, {"people", people}, {"repeaters", repeaters}, {"calls", calls}};
}

// The four sets, and the same as users also write them: in the Western and Cyrillic scripts each in
// capitals; in the Chinese ones people whose given name is one character twice ("谢小小").
inline std::vector<NameSet> NameSetsAsWritten(Script s) {
    std::vector<NameSet> sets = NameSets(s);
    if (s == Script::SimplifiedChinese || s == Script::TraditionalChinese) {
        auto sections = detail::Sections(s);
        const std::vector<std::u16string>& surnames = sections["surnames"];
        const std::vector<std::u16string>& characters = sections["characters"];
        std::mt19937 random(126);
        const auto pick = [&](const std::vector<std::u16string>& from) {
            return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
        };
        NameSet twice{"people of a given character twice", {}};
        for (int i = 0; i < 300; ++i) {
            const std::u16string given = pick(characters);
            twice.names.push_back(pick(surnames) + given + given);
        }
        sets.push_back(std::move(twice));
        return sets;
    }
    const std::size_t typed = sets.size();
    for (std::size_t i = 0; i < typed; ++i) {
        NameSet capitals{sets[i].kind + " in capitals", {}};
        for (const std::u16string& name : sets[i].names) capitals.names.push_back(InCapitals(name));
        sets.push_back(std::move(capitals));
    }
    return sets;
}

// Names of every common surname of one character (the list's surnames) with one or two of the
// characters common in given names (its characters), `length` characters in all: a given character
// twice ("小小") included; all of them, or `sample` drawn the same way in every run. For the Chinese
// scripts.
inline std::vector<std::u16string> SurnamesWithGivenCharacters(Script s, int length, std::size_t sample = 0) {
    auto sections = detail::Sections(s);
    std::vector<std::u16string> surnames;
    std::copy_if(sections["surnames"].begin(), sections["surnames"].end(), std::back_inserter(surnames),
                 [](const std::u16string& name) { return name.size() == 1; });
    const std::vector<std::u16string>& given = sections["characters"];
    std::size_t all = surnames.size();
    for (int i = 1; i < length; ++i) all *= given.size();
    // The name of number n: its surname and given characters as the digits of n.
    const auto nameOf = [&](std::size_t n) {
        std::u16string name;
        for (int i = 1; i < length; ++i, n /= given.size()) name.insert(0, given[n % given.size()]);
        return surnames[n] + name;
    };
    std::vector<std::u16string> names;
    if (sample == 0 || sample >= all) {
        names.reserve(all);
        for (std::size_t n = 0; n < all; ++n) names.push_back(nameOf(n));
        return names;
    }
    std::mt19937 random(126);
    std::uniform_int_distribution<std::size_t> pick(0, all - 1);
    for (std::size_t i = 0; i < sample; ++i) names.push_back(nameOf(pick(random)));
    return names;
}

}  // namespace k230r::realistic_names
