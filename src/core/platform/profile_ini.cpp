#include "core/platform/profile_ini.h"

#include <climits>
#include <vector>

#include "core/text/ascii_case.h"
#include "core/platform/atomic_file.h"
#include "core/text/code_page.h"

namespace k230r {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// One line of the file as offsets into it: [begin, contentEnd) is the text without its line
// ending, [contentEnd, end) the ending itself (\n, \r\n, or nothing on an unterminated last line).
struct Line {
    std::size_t begin;
    std::size_t contentEnd;
    std::size_t end;
};

template <class F>
void ForEachLine(std::string_view bytes, std::size_t start, F&& onLine) {
    std::size_t pos = start;
    while (pos < bytes.size()) {
        const std::size_t newline = bytes.find('\n', pos);
        const std::size_t end = newline == std::string_view::npos ? bytes.size() : newline + 1;
        std::size_t contentEnd = newline == std::string_view::npos ? bytes.size() : newline;
        if (contentEnd > pos && bytes[contentEnd - 1] == '\r') --contentEnd;
        if (!onLine(Line{pos, contentEnd, end})) return;
        pos = end;
    }
}

std::size_t BodyStart(std::string_view bytes) { return bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0; }

enum class LineKind { Blank, Comment, Section, Key, Other };

struct LineInfo {
    LineKind kind = LineKind::Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // raw text after the '=' of a key line
};

LineInfo Classify(std::string_view content) {
    const std::string_view text = Trim(content);
    if (text.empty()) return {LineKind::Blank, {}, {}};
    if (text.front() == ';') return {LineKind::Comment, {}, {}};
    if (text.front() == '[') {
        // The name ends at the first ']', and a header that lacks it still names its section:
        // whatever follows (a comment, a stray bracket) is no part of the name.
        const std::size_t close = text.find(']');
        const std::size_t length = close == std::string_view::npos ? std::string_view::npos : close - 1;
        return {LineKind::Section, Trim(text.substr(1, length)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {LineKind::Other, {}, {}};
    return {LineKind::Key, Trim(text.substr(0, equals)), text.substr(equals + 1)};
}

// New lines follow the file's own ending; a new file gets LF, which Windows reads as well, so a
// file carried back to the Windows program stays readable there.
std::string_view LineEndingOf(std::string_view bytes) {
    const std::size_t newline = bytes.find('\n');
    if (newline != std::string_view::npos && newline > 0 && bytes[newline - 1] == '\r') return "\r\n";
    return "\n";
}

// What ends an unterminated last line before text is added after it. A last line that stops at
// a '\r' was read with that '\r' as its ending, so only the '\n' is missing.
std::string_view EndOfLastLine(std::string_view bytes, std::string_view eol) {
    if (bytes.empty() || bytes.back() == '\n') return {};
    return bytes.back() == '\r' ? "\n" : eol;
}

bool Refuse(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool CheckWritable(std::string_view section, std::string_view key, std::optional<std::string_view> value,
                   std::string* error) {
    if (HasLineBreak(section)) return Refuse(error, "The section name contains a line break.");
    if (section.find(']') != std::string_view::npos) return Refuse(error, "The section name contains ']'.");
    if (key.empty()) return Refuse(error, "The key name is empty.");
    if (HasLineBreak(key)) return Refuse(error, "The key name contains a line break.");
    if (key.find('=') != std::string_view::npos) return Refuse(error, "The key name contains '='.");
    if (key.front() == ';' || key.front() == '[') {
        return Refuse(error, "The key name starts with '" + std::string(1, key.front()) + "'.");
    }
    if (value && HasLineBreak(*value)) return Refuse(error, "The value contains a line break.");
    return true;
}

}  // namespace

ProfileIni ProfileIni::Parse(std::string_view bytes) {
    ProfileIni ini;
    // Null before the first section and inside a repeated section, whose keys are never found.
    Keys* current = nullptr;
    ForEachLine(bytes, BodyStart(bytes), [&](const Line& line) {
        const LineInfo info = Classify(bytes.substr(line.begin, line.contentEnd - line.begin));
        if (info.kind == LineKind::Section) {
            auto [it, inserted] = ini.sections_.try_emplace(AsciiLower(info.name));
            current = inserted ? &it->second : nullptr;
        } else if (info.kind == LineKind::Key && current != nullptr) {
            current->try_emplace(AsciiLower(info.name), Unquote(Trim(info.value)));
        }
        return true;
    });
    return ini;
}

std::optional<std::string> ProfileIni::Get(std::string_view section, std::string_view key) const {
    const auto s = sections_.find(AsciiLower(Trim(section)));
    if (s == sections_.end()) return std::nullopt;
    const auto k = s->second.find(AsciiLower(Trim(key)));
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

std::string GetProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                             std::string_view defaultValue, std::size_t bufferSize) {
    if (bufferSize == 0) return {};
    std::optional<std::string> value;
    if (const auto bytes = ReadWholeFile(file)) value = ProfileIni::Parse(*bytes).Get(section, key);
    if (!value) {
        // Windows drops trailing blanks of the default before returning it.
        while (!defaultValue.empty() && defaultValue.back() == ' ') defaultValue.remove_suffix(1);
        value.emplace(defaultValue);
    }
    if (value->size() > bufferSize - 1) value->resize(bufferSize - 1);
    return std::move(*value);
}

long GetProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                   long defaultValue) {
    std::optional<std::string> value;
    if (const auto bytes = ReadWholeFile(file)) value = ProfileIni::Parse(*bytes).Get(section, key);
    if (!value) return defaultValue;

    std::string_view text = *value;
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A value that is there but holds no number reads as 0: the default stands only for a
    // missing file, section or key.
    if (text.empty() || text.front() < '0' || text.front() > '9') return 0;

    // Accumulated towards the sign so that LONG_MIN is reachable; clamped on overflow.
    long result = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        const int digit = c - '0';
        if (negative) {
            if (result < (LONG_MIN + digit) / 10) return LONG_MIN;
            result = result * 10 - digit;
        } else {
            if (result > (LONG_MAX - digit) / 10) return LONG_MAX;
            result = result * 10 + digit;
        }
    }
    return result;
}

bool EditProfileBytes(std::string& bytes, std::string_view section, std::string_view key,
                      std::optional<std::string_view> value, std::string* error) {
    section = Trim(section);
    key = Trim(key);
    if (!CheckWritable(section, key, value, error)) return false;

    const std::string_view eol = LineEndingOf(bytes);
    const std::string_view view = bytes;

    bool inSection = false;
    bool sectionFound = false;
    std::size_t insertAt = 0;           // end of the section's last non-blank line (or its header)
    std::vector<Line> keyLines;         // lines of the key inside the section
    std::size_t firstValueAt = 0;       // where the first key line's value text starts
    bool lastLineBlank = true;          // for the separator before a new section

    ForEachLine(view, BodyStart(view), [&](const Line& line) {
        const std::string_view content = view.substr(line.begin, line.contentEnd - line.begin);
        const LineInfo info = Classify(content);
        lastLineBlank = info.kind == LineKind::Blank;
        if (info.kind == LineKind::Section) {
            if (inSection) return false;  // the section ends at the next header
            if (EqualsIgnoringAsciiCase(info.name, section)) {
                inSection = sectionFound = true;
                insertAt = line.end;
            }
            return true;
        }
        if (!inSection) return true;
        if (info.kind != LineKind::Blank) insertAt = line.end;
        if (info.kind == LineKind::Key && EqualsIgnoringAsciiCase(info.name, key)) {
            if (keyLines.empty()) {
                std::size_t at = static_cast<std::size_t>(info.value.data() - view.data());
                while (at < line.contentEnd && IsBlank(view[at])) ++at;
                firstValueAt = at;
            }
            keyLines.push_back(line);
        }
        return true;
    });

    if (!value) {
        // Every line of the key goes, so that a later duplicate does not reappear. One pass, as a
        // hostile file may repeat the key many times.
        if (keyLines.empty()) return true;
        std::string kept;
        kept.reserve(bytes.size());
        std::size_t from = 0;
        for (const Line& line : keyLines) {
            kept.append(view.substr(from, line.begin - from));
            from = line.end;
        }
        kept.append(view.substr(from));
        bytes = std::move(kept);
        return true;
    }

    if (!keyLines.empty()) {
        bytes.replace(firstValueAt, keyLines.front().contentEnd - firstValueAt, *value);
        return true;
    }

    std::string added;
    if (sectionFound) {
        if (insertAt == bytes.size()) added += EndOfLastLine(bytes, eol);
        added.append(key).append("=").append(*value).append(eol);
        bytes.insert(insertAt, added);
        return true;
    }

    if (bytes.size() > BodyStart(view)) {
        added += EndOfLastLine(bytes, eol);
        if (!lastLineBlank) added += eol;
    }
    added.append("[").append(section).append("]").append(eol);
    added.append(key).append("=").append(*value).append(eol);
    bytes += added;
    return true;
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value, std::string* error) {
    std::string bytes;
    if (auto old = ReadWholeFile(file)) {
        bytes = std::move(*old);
    } else {
        // Missing is fine (it is created); present but unreadable (a folder, no permission) is not,
        // or its content would be lost. A dangling link counts as missing and is written through.
        std::error_code ec;
        if (std::filesystem::exists(file, ec) || ec) return Refuse(error, "Cannot read " + file.string() + ".");
    }
    const std::string before = bytes;
    if (!EditProfileBytes(bytes, section, key, value, error)) return false;
    // Nothing changed (same value, or deleting what is not there): the file stays as it was,
    // and a missing one is not created.
    if (bytes == before) return true;
    return WriteFileAtomically(file, bytes, error);
}

}  // namespace k230r
