/*
 * Turns two small settings files into values and back, with the byte work kept apart from the disk
 * work. The decode, parse, encode and edit functions see only bytes in memory; the Read and Write
 * functions around them load the file, call them and, when writing, replace the file as a whole.
 * Both writers start from the bytes already on disk, so content they don't own survives. A
 * placement that can't be read falls back to the caller's defaults, while view flags that can't be
 * read come back as nullopt.
 */
#include "shell/shell_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <limits>

#include "core/platform/atomic_file.h"
#include "core/platform/profile_ini.h"

namespace k230r {

namespace fs = std::filesystem;

namespace {

// The order must match the cases of PlacementValue, since one index picks both the key and the
// field.
constexpr std::array<std::string_view, 4> kPlacementKeys = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A whole decimal number of at most `maxDigits` digits with an optional sign.
std::optional<long> ParseWhole(std::string_view text, std::size_t maxDigits) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The limit counts leading zeros but not the sign. Nine digits stay below 2^31, so neither the
    // value nor its negation overflows even a 32-bit long.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping short of the end means trailing characters, so "12px" is refused as a whole and not
    // read as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

long& PlacementValue(WindowPlacement& p, std::size_t i) {
    switch (i) {
        case 0: return p.MainLeft;
        case 1: return p.MainTop;
        case 2: return p.MainWidth;
        default: return p.MainHeight;
    }
}

}  // namespace

ViewFlagWords DecodeViewFlags(std::string_view bytes) {
    unsigned char record[kViewFlagsRecordBytes] = {};
    // The zeroed buffer supplies what a short file lacks: from 3 bytes, flag 0 is complete, flag 1
    // has only its low byte and flags 2 and 3 are 0.
    std::memcpy(record, bytes.data(), std::min(bytes.size(), kViewFlagsRecordBytes));
    ViewFlagWords flags{};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // Low byte first: 01 00 gives 1, and FF FF gives 65535, which becomes -1 as an Integer.
        flags[i] = static_cast<Integer>(record[2 * i] | record[2 * i + 1] << 8);
    }
    return flags;
}

std::string EncodeViewFlags(const ViewFlagWords& flags, std::string_view oldBytes) {
    std::string bytes(oldBytes);
    // Grows only. A 3-byte file becomes 8 bytes, while one of 20 keeps its length and its bytes 8
    // to 19.
    if (bytes.size() < kViewFlagsRecordBytes) bytes.resize(kViewFlagsRecordBytes, '\0');
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // Made unsigned so that the shift brings in no sign bits: -2 is FFFE and is stored as FE
        // FF.
        const auto word = static_cast<std::uint16_t>(flags[i]);
        bytes[2 * i] = static_cast<char>(word & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(word >> 8);
    }
    return bytes;
}

std::optional<ViewFlagWords> ReadViewFlags(const fs::path& file) {
    std::error_code ec;
    // A file is created only when it is known to be missing; if the check itself failed, the open
    // below decides.
    if (!fs::exists(file, ec) && !ec) {
        if (!WriteFileAtomically(file, "")) return std::nullopt;
    }
    // The file is the one written at exit: it must be writable now, or the flags could not be kept.
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    ::close(fd);
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return std::nullopt;
    return DecodeViewFlags(*bytes);
}

bool WriteViewFlags(const fs::path& file, const ViewFlagWords& flags) {
    std::error_code ec;
    std::string old;
    if (fs::exists(file, ec)) {
        std::optional<std::string> bytes = ReadWholeFile(file);
        if (!bytes) return false;  // its tail would be lost
        old = std::move(*bytes);
    }
    return WriteFileAtomically(file, EncodeViewFlags(flags, old));
}

WindowPlacement ParseWindowPlacement(std::string_view bytes, const WindowPlacement& defaults) {
    const ProfileIni ini = ProfileIni::Parse(bytes);
    WindowPlacement placement = defaults;
    for (std::size_t i = 0; i < kPlacementKeys.size(); ++i) {
        const std::optional<std::string> text = ini.Get(kPlacementSection, kPlacementKeys[i]);
        if (!text) continue;
        // Each key stands alone: an unusable MainTop keeps its default while the other three are
        // still taken.
        if (const std::optional<long> value = ParseWhole(*text, 9)) PlacementValue(placement, i) = *value;
    }
    return placement;
}

WindowPlacement ReadWindowPlacement(const fs::path& file, const WindowPlacement& defaults) {
    const std::optional<std::string> bytes = ReadWholeFile(file);
    return bytes ? ParseWindowPlacement(*bytes, defaults) : defaults;
}

bool EditWindowPlacement(std::string& bytes, const WindowPlacement& placement, std::string* error) {
    // The edits go to a copy, so a failure at a later key leaves the caller's bytes as they were.
    std::string edited = bytes;
    // PlacementValue needs a non-const object, even though the values are only read here.
    WindowPlacement copy = placement;
    for (std::size_t i = 0; i < kPlacementKeys.size(); ++i) {
        if (!EditProfileBytes(edited, kPlacementSection, kPlacementKeys[i], std::to_string(PlacementValue(copy, i)),
                              error)) {
            return false;
        }
    }
    bytes = std::move(edited);
    return true;
}

bool WriteWindowPlacement(const fs::path& file, const WindowPlacement& placement, std::string* error) {
    std::string bytes;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::optional<std::string> old = ReadWholeFile(file);
        // Going on with empty bytes would replace the existing file by one holding just these four
        // keys.
        if (!old) {
            if (error != nullptr) *error = "Cannot read " + file.string() + ".";
            return false;
        }
        bytes = std::move(*old);
    }
    // The file is replaced only after all four keys were edited.
    return EditWindowPlacement(bytes, placement, error) && WriteFileAtomically(file, bytes, error);
}

std::optional<Integer> ParseSettingInteger(std::string_view text) {
    // Six digits leave room for a leading zero: "032767" passes, while "040000" parses as 40000
    // and fails the range check below.
    const std::optional<long> value = ParseWhole(text, 6);
    if (!value || *value < std::numeric_limits<Integer>::min() || *value > std::numeric_limits<Integer>::max()) {
        return std::nullopt;
    }
    return static_cast<Integer>(*value);
}

}  // namespace k230r
