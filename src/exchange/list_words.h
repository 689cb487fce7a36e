// The words of list files: the titles of the columns and the texts of coded values (a channel's
// type, a call type, an on/off option...), each a UI text of the language the file was written in.
//
// A file may come from an edition in any language the program ships, so a word is looked for in
// the program's language first, then in English, then in the other shipped languages in the order
// of kLanguages; the first language that names it decides. Where one word names different values
// (or columns) in two languages, the earlier language wins: an edition's own files read as they
// always did. A word as read is no word: where the forms that lost letters to a code page ("?????"
// is Russian "Конец" and a Chinese word of five characters alike) name different values, in one
// language or in two, that form names neither, and the import tells the value as one no language
// names; and a word itself comes before any other word's form as read. Each language's words are its edition's: its own texts, the English ones where its
// file lacks a text, joined as the kind writes them.
//
// A file keeps the bytes of the code page its edition wrote it in; this program reads it in its
// own code page (or as UTF-8). So the words of a language of another code page are looked for as
// they are, and as this program's code page reads the bytes its own code page writes for them: a
// Russian edition's "Выкл" in a file read as Western text is "Âûêë". A column of names stores what
// the code page holds of a text: the words are looked for so as well. Where the code page cannot
// read some bytes, two words may read alike: such a reading names neither, and the value's bytes
// themselves, read in each language's code page, decide (FindInBytes).
//
// The words of a table are put together once, on its first look-up, into one hash of every
// language's words: a value costs one look-up, however many languages.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/text/code_page.h"
#include "core/text/lang_text.h"

namespace k230r {

// UI texts as UTF-16, each looked up once per command: in the current language, in English, or as
// the language of a named file shows them (its texts, English where it lacks one).
class ListTexts {
public:
    enum class In { Language, English };
    explicit ListTexts(const LanguageTexts& texts, In in = In::Language) : texts_(texts), in_(in) {}
    ListTexts(const LanguageTexts& texts, std::string languageFile)
        : texts_(texts), in_(In::Language), file_(std::move(languageFile)) {}
    const std::u16string& Get(long id) const;
    // A text of section OPTION.
    std::u16string Option(long id) const;
    const LanguageTexts& Language() const { return texts_; }
    bool InEnglish() const { return in_ == In::English; }

private:
    std::string Utf8(long id, std::string_view section) const;

    const LanguageTexts& texts_;
    In in_;
    std::string file_;  // "" for the language `in_` names
    mutable std::unordered_map<long, std::u16string> cache_;
};

// One piece of a word: a UI text (section OTHER, or OPTION) or a fixed word, the same in every
// language.
struct WordPiece {
    long id = 0;
    std::string word;  // UTF-8, where `id` is 0
    bool option = false;
};

// The pieces joined in the language of `texts`, as the export writes them.
std::u16string JoinPieces(const ListTexts& texts, std::span<const WordPiece> pieces);
// The word the pieces make in the language of `texts`: the pieces joined, trimmed at both ends as a
// file's values are read.
std::u16string WordOf(const ListTexts& texts, std::span<const WordPiece> pieces);

// A word, and the value it names (for a title: its column).
struct NamedValue {
    int value;
    std::vector<WordPiece> word;
};
// Words that each name a value. Of one language the first that matches decides, as the words
// stand here. A table is known by its address: it lives as long as the ListWords that reads it.
using WordTable = std::vector<NamedValue>;
// A table of UI texts (section OTHER), each naming its value.
WordTable TextsNaming(std::initializer_list<std::pair<long, int>> texts);

// One table's words of every language, put together.
class WordLookup {
public:
    struct Found {
        int value;
        std::size_t language;  // in ListWords::Languages()
    };
    // The value the word (trimmed as a file's value is) names in the first language that names it;
    // nullopt for none, and for an empty word.
    std::optional<Found> Find(std::u16string_view word) const;
    // As Find, but never by a form that lost letters ("?" for those this program's code page lacks,
    // U+FFFD for bytes it cannot read): what a whole word of some language is.
    std::optional<Found> FindWhole(std::u16string_view word) const;
    // As Find, but only the word itself, never a form of it as a code page misreads it.
    std::optional<Found> FindItself(std::u16string_view word) const;

private:
    friend class ListWords;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
    };
    struct Named {
        Found found;
        bool asRead;     // a word as this program's code page reads (or holds) it, not the word itself
        bool ambiguous;  // so read, two words read alike that name different values: it names neither
        bool lost;       // so read, it lost letters: "?" for those the code page lacks, or U+FFFD
    };
    std::unordered_map<std::u16string, Named, Hash, std::equal_to<>> words_;
};

class ListWords {
public:
    // The words of the languages `texts` reads, for files this program reads in the code page of
    // `ansi`.
    ListWords(const LanguageTexts& texts, const CodePageConverter& ansi);
    ~ListWords();
    ListWords(const ListWords&) = delete;
    ListWords& operator=(const ListWords&) = delete;

    // The language files, in the order their words are looked for: the program's language,
    // english.ini, then the others of kLanguages in their order.
    const std::vector<std::string>& Languages() const { return languages_; }
    // The texts of language `language` (of Languages()) as its edition shows them.
    const ListTexts& TextsOf(std::size_t language) const;

    // The table's words, put together on the first call.
    const WordLookup& Lookup(const WordTable& table) const;
    std::optional<WordLookup::Found> Find(const WordTable& table, std::u16string_view word) const {
        return Lookup(table).Find(word);
    }
    std::optional<int> ValueOf(const WordTable& table, std::u16string_view word) const;
    // The value a value's bytes (as the file holds them) name, read in the code page of each
    // language whose code page is not this program's, in the languages' order; nullopt for none.
    std::optional<WordLookup::Found> FindInBytes(const WordTable& table, std::string_view bytes) const;
    // The word of the program's language that the table gives first for the value; "" for none.
    std::u16string OwnWord(const WordTable& table, int value) const;

private:
    struct Language;
    Language& LanguageAt(std::size_t language) const;

    const LanguageTexts& texts_;
    const CodePageConverter& ansi_;
    std::vector<std::string> languages_;
    mutable std::vector<std::unique_ptr<Language>> loaded_;  // by Languages(), made on first use
    mutable std::unordered_map<const WordTable*, std::unique_ptr<WordLookup>> lookups_;
};

}  // namespace k230r
