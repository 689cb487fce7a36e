/*
 * Collects log entries in one growing string and saves them to a file on request. Both writers
 * first ask HasRoom, then append their pieces to text_, and finish with EndEntry, which records
 * where the entry ends. Entry relies on those recorded ends to cut the string apart again, and
 * Save_Log builds the file from Entry.
 */
#include "core/platform/trace_log.h"

#include <algorithm>
#include <ctime>

#include "core/platform/atomic_file.h"
#include "core/text/pub_fun.h"

namespace k230r {

std::string LocalTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return "00:00:00";
    // The text takes 8 characters and a NUL; strftime returns the length without the NUL.
    char text[16];
    const std::size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return std::string(text, length);
}

TraceLog::TraceLog(Notifier& notifier, std::filesystem::path saveFile, TimeOfDaySource timeOfDay,
                   std::size_t capacity)
    : notifier_(notifier), saveFile_(std::move(saveFile)), timeOfDay_(std::move(timeOfDay)), capacity_(capacity) {}

std::string_view TraceLog::Entry(std::size_t i) const {
    if (i >= ends_.size()) return {};
    // An entry starts where the one before it ends: with ends_ = {5, 9}, entry 1 is the 4 bytes
    // from offset 5.
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
}

void TraceLog::ClearLog() {
    // A full log holds hundreds of megabytes; keeping them until the next transfer helps nobody.
    std::string().swap(text_);
    // clear() would keep the capacity; swapping with an empty temporary hands the old buffer over
    // to be freed.
    std::vector<std::size_t>().swap(ends_);
    fullReported_ = false;
}

bool TraceLog::HasRoom() {
    if (ends_.size() < capacity_) return true;
    // One message per fill: a transfer that goes on logging would otherwise stop at a box for
    // every frame.
    if (!fullReported_) {
        // Set before the box opens, so a line logged while it is showing does not open another.
        fullReported_ = true;
        notifier_.Show("Out Log!");
    }
    return false;
}

void TraceLog::WriteLog(std::string_view text) {
    if (!HasRoom()) return;
    text_.append(text);
    text_.push_back(':');
    // Calling an empty std::function throws, so without a time source the entry just ends in ":".
    text_.append(timeOfDay_ ? timeOfDay_() : std::string());
    EndEntry();
}

void TraceLog::WriteLogFrame(std::span<const Byte> bytes, int direction, std::span<const MaskRange> masked) {
    if (!HasRoom()) return;
    if (direction == 0) {
        text_.append("PC Tx:");
    } else if (direction == 1) {
        text_.append("PC Rx:");
    }
    // Taken after the prefix: each byte fills three characters from here, so byte i has its digits
    // at hexStart + 3 * i and the next character.
    const std::size_t hexStart = text_.size();
    for (const Byte b : bytes) {
        text_.append(ByteToHex(b));
        text_.push_back(' ');
    }
    // Written in clear first and overwritten here, so the clear digits never leave this function.
    for (const MaskRange& range : masked) {
        // This test must come before the subtraction, which is unsigned and would wrap. In a
        // 10-byte frame the range {8, 5} masks bytes 8 and 9.
        if (range.first >= bytes.size()) continue;
        const std::size_t count = std::min(range.count, bytes.size() - range.first);
        for (std::size_t i = range.first; i < range.first + count; ++i) {
            text_[hexStart + 3 * i] = '*';
            text_[hexStart + 3 * i + 1] = '*';
        }
    }
    EndEntry();
}

bool TraceLog::Save_Log() {
    std::string file;
    // Four more characters per entry: two quotes, CR and LF.
    file.reserve(text_.size() + 4 * ends_.size());
    for (std::size_t i = 0; i < ends_.size(); ++i) {
        file.push_back('"');
        file.append(Entry(i));
        file.append("\"\r\n");
    }
    if (!WriteFileAtomically(saveFile_, file)) {
        notifier_.Show("Save_Log Error!");
        return false;
    }
    return true;
}

}  // namespace k230r
