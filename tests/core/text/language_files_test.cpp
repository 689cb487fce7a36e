// The shipped language files against the program: every text id the sources ask for with a
// literal id has an English text, and every file is readable in its code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <set>
#include <tuple>

#include "core/platform/atomic_file.h"
#include "core/text/code_page.h"
#include "core/platform/profile_ini.h"
#include "core/text/lang_text.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// The project's folder, as the build names it.
fs::path ProjectRoot() { return fs::path(K230R_SOURCE_DIR); }

AppPaths ShippedOnly() {
    AppPaths paths;
    paths.shareDir = ProjectRoot();
    paths.configDir = ProjectRoot() / "no-user-folder";  // a user's own copies must not hide the shipped files
    paths.stateDir = paths.configDir;
    return paths;
}

struct TextCall {
    long id;
    std::string section;
    std::string where;
    bool operator<(const TextCall& o) const { return std::tie(id, section) < std::tie(o.id, o.section); }
};

// Reads one literal call at `at` (the start of the name): GetLangText(<integer literal>,
// "<SECTION>"), with blanks and line breaks allowed between the parts. A plain matcher rather
// than std::regex, which warns under this compiler's optimiser.
class CallReader {
public:
    CallReader(std::string_view text, std::size_t at) : text_(text), at_(at) {}

    std::optional<std::pair<long, std::string>> Read() {
        if (at_ > 0 && IsNameChar(text_[at_ - 1])) return std::nullopt;  // MyGetLangText(...)
        at_ += kName.size();
        if (!Take('(')) return std::nullopt;
        const bool negative = Take('-');
        SkipBlanks();
        const std::size_t digits = at_;
        long id = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - digits < 10) {
            id = id * 10 + (text_[at_++] - '0');
        }
        if (at_ == digits || !Take(',') || !Take('"')) return std::nullopt;
        const std::size_t close = text_.find_first_of("\"\\\n", at_);
        if (close == std::string_view::npos || text_[close] != '"') return std::nullopt;
        std::string section(text_.substr(at_, close - at_));
        at_ = close + 1;
        if (!Take(')')) return std::nullopt;
        return std::pair{negative ? -id : id, std::move(section)};
    }

    static constexpr std::string_view kName = "GetLangText";

private:
    static bool IsNameChar(char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); }
    void SkipBlanks() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    bool Take(char c) {
        SkipBlanks();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    std::string_view text_;
    std::size_t at_;
};

// Every literal call in the file.
std::vector<TextCall> LiteralCalls(const fs::path& file, std::string_view text) {
    std::vector<TextCall> calls;
    for (std::size_t at = text.find(CallReader::kName); at != std::string_view::npos;
         at = text.find(CallReader::kName, at + 1)) {
        const auto call = CallReader(text, at).Read();
        if (!call) continue;
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        calls.push_back({call->first, call->second, file.string() + ":" + std::to_string(line)});
    }
    return calls;
}

TEST(LanguageFiles, FindsLiteralCallsAcrossLines) {
    const auto calls = LiteralCalls("x.cpp",
                                    "a = GetLangText(90000, \"OTHER\");\n"
                                    "b = texts.GetLangText(\n    -12 ,\n\t\"MSG\" );\n"
                                    "c = GetLangText(kNamed, \"OTHER\");\n"
                                    "std::string GetLangText(long id, std::string_view section) const;\n"
                                    "MyGetLangText(5, \"OTHER\");\n");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].id, 90000);
    EXPECT_EQ(calls[0].section, "OTHER");
    EXPECT_EQ(calls[1].id, -12);
    EXPECT_EQ(calls[1].section, "MSG");
    EXPECT_EQ(calls[1].where, "x.cpp:2");
}

TEST(LanguageFiles, EveryIdTheSourcesUseHasAnEnglishText) {
    const fs::path src = ProjectRoot() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::set<TextCall> calls;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp")) continue;
        const std::optional<std::string> text = ReadWholeFile(file);
        ASSERT_TRUE(text) << file;
        for (TextCall& call : LiteralCalls(file, *text)) calls.insert(std::move(call));
    }

    LanguageTexts texts(ShippedOnly());
    for (const TextCall& call : calls) {
        EXPECT_NE(texts.GetLangText(call.id, call.section), "")
            << "text " << call.id << " of [" << call.section << "], used at " << call.where
            << ", is missing from language/english.ini";
    }
}

// The names of the section headers, trimmed, as the ini reader sees them.
std::set<std::string> SectionNames(std::string_view bytes) {
    auto trim = [](std::string_view t) {
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
        return t;
    };
    std::set<std::string> names;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = trim(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        const std::size_t close = line.rfind(']');
        if (line.starts_with('[') && close != std::string_view::npos) names.emplace(trim(line.substr(1, close - 1)));
    }
    return names;
}

// The three texts every file holds, for a check that each file really is in its code page.
struct ButtonTexts {
    std::string_view file;
    std::string_view ok, cancel, close;
};

constexpr ButtonTexts kButtons[] = {
    {"english.ini", "OK", "Cancel", "Close"},
    {"chinese.ini", "\xE7\xA1\xAE\xE5\xAE\x9A", "\xE5\x8F\x96\xE6\xB6\x88", "\xE5\x85\xB3\xE9\x97\xAD"},
    {"Tchinese.ini", "\xE7\xA2\xBA\xE5\xAE\x9A", "\xE5\x8F\x96\xE6\xB6\x88", "\xE9\x97\x9C\xE9\x96\x89"},
    {"German.ini", "OK", "Abbrechen", "Schlie\xC3\x9F" "en"},
    {"Russian.ini", "\xD0\x9E\xD0\x9A", "\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0",
     "\xD0\x97\xD0\xB0\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C"},
};

TEST(LanguageFiles, EveryFileDecodesInItsCodePageAndHasTheSections) {
    ASSERT_EQ(std::size(kButtons), kLanguages.size());
    for (const LanguageInfo& language : kLanguages) {
        SCOPED_TRACE(language.LanguageFileName);
        const fs::path file = ProjectRoot() / "language" / language.LanguageFileName;
        const std::optional<std::string> bytes = ReadWholeFile(file);
        ASSERT_TRUE(bytes) << file;

        EXPECT_FALSE(bytes->starts_with("\xEF\xBB\xBF")) << "a UTF-8 mark: the file must be in its code page";
        const CodePageConverter converter(language.codePage);
        ASSERT_TRUE(converter.available());
        const std::u16string decoded = converter.Decode(*bytes);
        EXPECT_EQ(decoded.find(u'\uFFFD'), std::u16string::npos) << "bytes that are no character of the code page";
        EXPECT_EQ(converter.Encode(decoded), *bytes);

        const std::set<std::string> sections = SectionNames(*bytes);
        for (const char* needed : {"OTHER", "MSG", "OPTION"}) EXPECT_TRUE(sections.contains(needed)) << needed;

        const auto* buttons = std::find_if(std::begin(kButtons), std::end(kButtons),
                                           [&](const ButtonTexts& b) { return b.file == language.LanguageFileName; });
        ASSERT_NE(buttons, std::end(kButtons));
        LanguageTexts texts(ShippedOnly(), {language.LanguageId, std::string(language.LanguageFileName)});
        EXPECT_EQ(texts.GetLangText(90000, "OTHER"), buttons->ok);
        EXPECT_EQ(texts.GetLangText(90001, "OTHER"), buttons->cancel);
        EXPECT_EQ(texts.GetLangText(90002, "OTHER"), buttons->close);
    }
}

// ---- What the translations leave in English ---------------------------------------------------

// Names and abbreviations radio users read as they are in every language, and the units written
// with them. A text that a translation leaves as the English one may hold only these words; a word
// of one letter (the A of "A-Analog", the K of "12.5K", the m of metres) counts as an
// abbreviation, and digits before a word ("5Tone", "1000Hz") as a number.
constexpr std::string_view kWordsReadAsTheyAre[] = {
    "OK", "DTMF", "CTCSS", "DCS", "PTT", "ID", "DMR", "TG", "GPS", "BDS", "APRS", "VFO", "VOX", "ENI",
    "AM", "FM", "UDP", "Bluetooth", "Unicode", "2Tone", "5Tone", "ms", "min", "ft", "Hz",
    "KiB", "MiB", "GiB", "TiB",
};
// German words that are written as the English ones.
constexpr std::string_view kGermanWordsAsInEnglish[] = {
    "Name", "Alarm", "Version", "Analog", "Digital", "Turbo", "Radius", "Status", "Zone", "West",
    "Monitor", "Code", "Symbol", "Text", "Phase", "Roaming", "Audio", "Orange", "Simplex", "Standard",
};

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
bool IsWordChar(char c) { return IsAscii(c) && std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The words of a text: its runs of ASCII letters and digits.
std::vector<std::string_view> WordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        if (!IsWordChar(text[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && IsWordChar(text[at])) ++at;
        words.push_back(text.substr(start, at - start));
    }
    return words;
}

// Whether every word of the text is read as it is, or is one of the `extra` words.
bool ReadAsItIs(std::string_view text, std::span<const std::string_view> extra = {}) {
    const auto listed = [&](std::string_view word) {
        return std::ranges::find(kWordsReadAsTheyAre, word) != std::end(kWordsReadAsTheyAre) ||
               std::ranges::find(extra, word) != extra.end();
    };
    return std::ranges::all_of(WordsOf(text), [&](std::string_view word) {
        const auto letters = std::ranges::count_if(word, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        const std::string_view afterDigits = word.substr(std::min(word.find_first_not_of("0123456789"), word.size()));
        return letters <= 1 || listed(word) || listed(afterDigits);
    });
}

TEST(LanguageFiles, ReadsWordsAsTheyAre) {
    EXPECT_TRUE(ReadAsItIs("TG/DMR ID"));
    EXPECT_TRUE(ReadAsItIs("\" ms\""));
    EXPECT_TRUE(ReadAsItIs("12.5K"));
    EXPECT_TRUE(ReadAsItIs("1000Hz"));
    EXPECT_TRUE(ReadAsItIs("5Tone ID"));
    EXPECT_FALSE(ReadAsItIs("Filter SSID"));
    EXPECT_FALSE(ReadAsItIs("Import"));
    EXPECT_FALSE(ReadAsItIs("Zone A"));
    EXPECT_TRUE(ReadAsItIs("Zone A", kGermanWordsAsInEnglish));
}

// The ids of a language file, by section, in the order they stand.
std::vector<std::pair<std::string, std::string>> IdsOf(std::string_view bytes) {
    std::vector<std::pair<std::string, std::string>> ids;
    std::string section;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (line.starts_with('[')) {
            section = std::string(line.substr(1, line.find(']') - 1));
        } else if (const std::size_t equals = line.find('='); !line.starts_with(';') && equals != std::string_view::npos) {
            ids.emplace_back(section, std::string(line.substr(0, equals)));
        }
    }
    return ids;
}

// Every text of every file comes back whole: the loader keeps the program's longest messages and
// tooltips, in every code page, as the file holds them.
TEST(LanguageFiles, EveryTextComesBackWhole) {
    for (const LanguageInfo& language : kLanguages) {
        SCOPED_TRACE(language.LanguageFileName);
        const std::optional<std::string> bytes = ReadWholeFile(ProjectRoot() / "language" / language.LanguageFileName);
        ASSERT_TRUE(bytes);
        const ProfileIni ini = ProfileIni::Parse(*bytes);
        const CodePageConverter converter(language.codePage);
        const LanguageFile file(*bytes, language.codePage);
        const auto ids = IdsOf(*bytes);
        ASSERT_GT(ids.size(), 1000u);
        for (const auto& [section, id] : ids) {
            const std::optional<std::string> value = ini.Get(section, id);
            ASSERT_TRUE(value) << "[" << section << "] " << id;
            EXPECT_LE(value->size(), kMaxLangTextBytes) << "[" << section << "] " << id;
            EXPECT_EQ(file.Text(id, section), CodePageToUtf8(converter, *value)) << "[" << section << "] " << id;
        }
    }
}

// Every text a user reads is in the user's language: where a translation has the English text (or none,
// so that the English one shows), the text holds only names read as they are, and so does a
// Russian or Chinese text written in Latin letters alone.
TEST(LanguageFiles, LeaveInEnglishOnlyTheNamesReadAsTheyAre) {
    const std::optional<std::string> englishBytes = ReadWholeFile(ProjectRoot() / "language" / kEnglishLanguageFile);
    ASSERT_TRUE(englishBytes);
    const LanguageFile english(*englishBytes, kCodePageWestern);
    const auto ids = IdsOf(*englishBytes);
    ASSERT_GT(ids.size(), 1000u);
    for (const LanguageInfo& language : kLanguages) {
        if (language.LanguageFileName == kEnglishLanguageFile) continue;
        SCOPED_TRACE(language.LanguageFileName);
        const std::optional<std::string> bytes = ReadWholeFile(ProjectRoot() / "language" / language.LanguageFileName);
        ASSERT_TRUE(bytes);
        const LanguageFile file(*bytes, language.codePage);
        const bool german = language.LanguageId == 4;
        const bool ownScript = language.LanguageId == 2 || language.LanguageId == 3 || language.LanguageId == 5;
        for (const auto& [section, id] : ids) {
            const std::string en = english.Text(id, section);
            const std::string text = file.Text(id, section);
            if (en.empty()) continue;
            const bool same = text.empty() || text == en;
            if (same) {
                EXPECT_TRUE(ReadAsItIs(en, german ? kGermanWordsAsInEnglish : std::span<const std::string_view>()))
                    << "[" << section << "] " << id << " is in English: " << en;
            } else if (ownScript && std::ranges::all_of(text, IsAscii)) {
                EXPECT_TRUE(ReadAsItIs(text)) << "[" << section << "] " << id << " is in Latin letters: " << text;
            }
        }
    }
}

// A contact without a call alert: the grid (10553) and the contact editor (20553) say "none" with
// one word in every language.
TEST(LanguageFiles, TheContactGridAndEditorSayNoneAlike) {
    for (const LanguageInfo& language : kLanguages) {
        const LanguageTexts texts(ShippedOnly(), {language.LanguageId, std::string(language.LanguageFileName)});
        EXPECT_EQ(texts.GetLangText(20553, "OTHER"), texts.GetLangText(10553, "OTHER")) << language.LanguageFileName;
    }
}

}  // namespace
}  // namespace k230r
