// Ini files read and written the way the Windows profile functions do, on raw bytes: the files
// may be in a legacy code page and are never transcoded.
//
// Reading: section and key names match case-insensitively (ASCII) after blanks and tabs around
// them are removed. A value is trimmed of blanks and tabs, then one pair of matching quotes
// (" or ') around it is removed. Lines end in \n or \r\n. A line whose first non-blank byte is
// ';' is a comment. A line whose first non-blank byte is '[' is a section header; the name runs
// to the first ']' or, when there is none, to the end of the line. A key line is
// "name=value", split at the first '='; a line without '=' holds no key. Lines before the first
// section belong to no section. Only the first section of a name is searched, and in it the
// first key of a name wins. A UTF-8 byte order mark at the start of the file is skipped.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace k230r {

// The parsed form of one file, for many look-ups. Parsing accepts any bytes and takes time
// linear in their size.
class ProfileIni {
public:
    static ProfileIni Parse(std::string_view bytes);

    // The trimmed, unquoted value, whatever its length; nullopt when the section or key is absent.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

private:
    // Both levels are keyed by the lower-cased trimmed name.
    using Keys = std::unordered_map<std::string, std::string>;
    std::unordered_map<std::string, Keys> sections_;
};

// GetPrivateProfileString: the value cut to bufferSize - 1 bytes, or the default (trailing
// blanks removed, also cut) when the file cannot be read or the section or key is absent.
std::string GetProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view defaultValue,
                             std::size_t bufferSize = 255);

// GetPrivateProfileInt: the leading decimal number of the value (optional sign), clamped to the
// range of long; 0 when the value does not start with a number; the default only when the file,
// the section or the key is missing.
long GetProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                   long defaultValue);

// WritePrivateProfileString: sets key=value in the section (nullopt deletes the key) and keeps
// every other byte of the file. An existing key line keeps its text up to the '=' and the blanks
// after it; a new key goes after the last non-blank line of the first section of that name; a
// new section goes at the end of the file after a blank line. New lines end like the file's
// first line (\r\n or \n; a new file gets \n). The file and its folders are created when
// missing; deleting from a missing file creates nothing. Names and values that the format cannot
// hold (line breaks, a section with ']', a key with '=' or starting with ';' or '[', an empty
// key) are refused.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value, std::string* error = nullptr);

// The edit WriteProfileString makes, on bytes in memory. Leaves bytes untouched and returns
// false (with the reason) when the names or value cannot be written.
bool EditProfileBytes(std::string& bytes, std::string_view section, std::string_view key,
                      std::optional<std::string_view> value, std::string* error = nullptr);

}  // namespace k230r
