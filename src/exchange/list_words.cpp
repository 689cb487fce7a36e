/*
 * Puts each table's words in every shipped language into one hash and answers look-ups from it.
 * LanguageAt loads a language's texts and code page converter on first use, WordOf joins and trims
 * its words, and Lookup enters them beside the forms another code page makes of them. The finders
 * read that hash and differ in which flagged entries they refuse, while FindInBytes decodes raw
 * bytes first. Const methods fill these caches, and index 0 in all of them is the program's own
 * language.
 */
#include "exchange/list_words.h"

#include <algorithm>

#include "core/text/fixed_text.h"

namespace k230r {

namespace {

// Folds ASCII letters alone, whatever the locale; names of different length never match.
bool SameFileName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

// A named file comes before `in_`, which its constructor leaves at Language; InEnglish() is
// therefore false even for texts of english.ini given by name.
std::string ListTexts::Utf8(long id, std::string_view section) const {
    if (!file_.empty()) return texts_.GetLangTextOf(file_, id, section);
    return InEnglish() ? texts_.GetEnglishText(id, section) : texts_.GetLangText(id, section);
}

// The cache is keyed by id alone, so it may hold section OTHER only. The reference stays good
// while the cache grows, since an unordered_map does not move its elements.
const std::u16string& ListTexts::Get(long id) const {
    auto it = cache_.find(id);
    if (it == cache_.end()) it = cache_.emplace(id, Utf8ToUtf16(Utf8(id, "OTHER"))).first;
    return it->second;
}

// Converted anew on each call: in the cache, an OPTION text would collide with the OTHER text of
// the same id.
std::u16string ListTexts::Option(long id) const { return Utf8ToUtf16(Utf8(id, "OPTION")); }

std::u16string JoinPieces(const ListTexts& texts, std::span<const WordPiece> pieces) {
    std::u16string joined;
    for (const WordPiece& p : pieces) {
        if (p.id == 0) {
            joined += Utf8ToUtf16(p.word);
        } else if (p.option) {
            joined += texts.Option(p.id);
        } else {
            joined += texts.Get(p.id);
        }
    }
    return joined;
}

// Only the ends of the joined text are trimmed; spaces between pieces stay part of the word.
std::u16string WordOf(const ListTexts& texts, std::span<const WordPiece> pieces) {
    return std::u16string(TrimFixedViewBoth(JoinPieces(texts, pieces)));
}

WordTable TextsNaming(std::initializer_list<std::pair<long, int>> texts) {
    WordTable table;
    for (const auto& [id, value] : texts) table.push_back({value, {WordPiece{id, {}, false}}});
    return table;
}

std::optional<WordLookup::Found> WordLookup::Find(std::u16string_view word) const {
    const auto it = words_.find(TrimFixedViewBoth(word));
    if (it == words_.end() || it->second.ambiguous) return std::nullopt;
    return it->second.found;
}

// A misread form that kept all its letters, as "Âûêë" for "Выкл", still passes here.
std::optional<WordLookup::Found> WordLookup::FindWhole(std::u16string_view word) const {
    const auto it = words_.find(TrimFixedViewBoth(word));
    if (it == words_.end() || it->second.ambiguous || it->second.lost) return std::nullopt;
    return it->second.found;
}

std::optional<WordLookup::Found> WordLookup::FindItself(std::u16string_view word) const {
    const auto it = words_.find(TrimFixedViewBoth(word));
    if (it == words_.end() || it->second.ambiguous || it->second.asRead) return std::nullopt;
    return it->second.found;
}

// A language's texts, and the converter of the code page its edition writes files in where that
// is not this program's (nullptr: its words stand in a file as they are).
struct ListWords::Language {
    ListTexts texts;
    std::unique_ptr<CodePageConverter> codePage;
};

ListWords::ListWords(const LanguageTexts& texts, const CodePageConverter& ansi) : texts_(texts), ansi_(ansi) {
    languages_.push_back(texts.LanguageFileName());
    // Skips a name already listed, so the program's own language keeps index 0 and is not searched
    // again at its place in kLanguages.
    const auto add = [&](std::string_view name) {
        const bool listed = std::any_of(languages_.begin(), languages_.end(),
                                        [&](const std::string& n) { return SameFileName(n, name); });
        if (!listed) languages_.emplace_back(name);
    };
    add(kEnglishLanguageFile);
    for (const LanguageInfo& info : kLanguages) add(info.LanguageFileName);
    loaded_.resize(languages_.size());
}

// Defined here because destroying `loaded_` needs the complete Language, which the header only
// declares.
ListWords::~ListWords() = default;

ListWords::Language& ListWords::LanguageAt(std::size_t language) const {
    std::unique_ptr<Language>& loaded = loaded_[language];
    if (!loaded) {
        // The program's own language is the one it writes: the current file, English where it lacks a
        // text, in this program's code page.
        const std::string& name = languages_[language];
        const bool own = language == 0;
        const int codePage = LanguageFileCodePage(name);
        std::unique_ptr<CodePageConverter> converter;
        if (!own && codePage != ansi_.codePage()) {
            converter = std::make_unique<CodePageConverter>(codePage);
            // Without a usable converter the language counts as one of this program's code page:
            // its words are entered without misread forms, and FindInBytes passes it over.
            if (!converter->available()) converter.reset();
        }
        loaded = std::make_unique<Language>(
            Language{own ? ListTexts(texts_) : ListTexts(texts_, name), std::move(converter)});
    }
    return *loaded;
}

const ListTexts& ListWords::TextsOf(std::size_t language) const { return LanguageAt(language).texts; }

const WordLookup& ListWords::Lookup(const WordTable& table) const {
    std::unique_ptr<WordLookup>& lookup = lookups_[&table];
    if (lookup) return *lookup;
    lookup = std::make_unique<WordLookup>();
    auto& words = lookup->words_;
    for (std::size_t l = 0; l < languages_.size(); ++l) {
        const Language& language = LanguageAt(l);
        for (const NamedValue& named : table) {
            const std::u16string word = WordOf(language.texts, named.word);
            // An empty word would let an empty cell name a value.
            if (word.empty()) continue;
            const WordLookup::Found names{named.value, l};
            // An earlier language, or an earlier word of this one, keeps a word it has already; a
            // word takes the place of another's form as read.
            const auto [own, added] = words.try_emplace(word, WordLookup::Named{names, false, false, false});
            // Replacing the whole entry also clears its ambiguous and lost marks, so a real word
            // is found even where misread forms had clashed over it.
            if (!added && own->second.asRead) own->second = WordLookup::Named{names, false, false, false};
            const auto addAsRead = [&](std::u16string form, bool lost) {
                form = std::u16string(TrimFixedViewBoth(form));
                // A form equal to the word adds nothing: plain ASCII text usually reads the same
                // in both code pages.
                if (form.empty() || form == word) return;
                lost = lost || form.find(u'\uFFFD') != std::u16string::npos;
                const auto [at, added] = words.try_emplace(std::move(form), WordLookup::Named{names, true, false, lost});
                WordLookup::Named& held = at->second;
                if (added || !held.asRead || held.found.value == named.value) return;
                // Two words of one language read alike, or two languages' words both lost letters
                // so: whichever the file meant, its own letters are gone.
                if (held.found.language == l || (lost && held.lost)) held.ambiguous = true;
                // Reached also when an earlier language keeps the form against a later one; if
                // either lost letters, FindWhole must refuse it from then on.
                held.lost = held.lost || lost;
            };
            addAsRead(ansi_.Held(word), true);
            if (language.codePage) {
                // "Выкл" is written as the bytes C2 FB EA EB, which Western text reads as "Âûêë".
                const std::u16string asRead = ansi_.Decode(language.codePage->Encode(word));
                addAsRead(asRead, false);
                addAsRead(ansi_.Held(asRead), true);
            }
        }
    }
    return *lookup;
}

// The first language whose decoding gives a known word decides. The decoded text is looked up
// among all languages' words, so the language found may differ from the one that decoded it.
std::optional<WordLookup::Found> ListWords::FindInBytes(const WordTable& table, std::string_view bytes) const {
    const WordLookup& lookup = Lookup(table);
    for (std::size_t l = 0; l < languages_.size(); ++l) {
        const Language& language = LanguageAt(l);
        if (!language.codePage) continue;
        if (const std::optional<WordLookup::Found> found = lookup.Find(language.codePage->Decode(bytes))) return found;
    }
    return std::nullopt;
}

std::optional<int> ListWords::ValueOf(const WordTable& table, std::u16string_view word) const {
    const std::optional<WordLookup::Found> found = Find(table, word);
    if (!found) return std::nullopt;
    return found->value;
}

// Reads the table directly, without building its lookup; of several words for one value, the first
// row is the one written.
std::u16string ListWords::OwnWord(const WordTable& table, int value) const {
    for (const NamedValue& named : table) {
        if (named.value == value) return WordOf(TextsOf(0), named.word);
    }
    return {};
}

}  // namespace k230r
