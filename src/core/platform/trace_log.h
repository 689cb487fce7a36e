// The trace log: text lines that the serial link, the image decoders and the voice record manager
// add while LogEnabled is set, for diagnosing radio transfers. It is saved to Log_Str.txt after a
// transfer, and a viewer shows it page by page.
//
// A contact database read logs millions of lines, so the entries share one growing block of text
// with a table of where each ends, rather than one allocation per line; nothing is reserved up
// front, so a program that never logs pays nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/notifier.h"
#include "core/model/record.h"

namespace k230r {

// Bytes [first, first + count) of a frame that must not appear in the log (the programming
// password). Parts beyond the frame are ignored.
struct MaskRange {
    std::size_t first = 0;
    std::size_t count = 0;
};

// The time of day stamped on WriteLog lines.
using TimeOfDaySource = std::function<std::string()>;

// The local time of day as "HH:MM:SS".
std::string LocalTimeOfDay();

class TraceLog {
public:
    // Entries 0 .. 8388608: the most a contact database read needs.
    static constexpr std::size_t kLogCapacity = 8388609;

    // saveFile: where Save_Log writes (the owner passes AppPaths::statePath("Log_Str.txt")).
    TraceLog(Notifier& notifier, std::filesystem::path saveFile, TimeOfDaySource timeOfDay = LocalTimeOfDay,
             std::size_t capacity = kLogCapacity);

    // Callers test this before they log, which spares building the text while the log is off;
    // the routines below do not test it.
    bool LogEnabled = false;

    std::size_t LogCount() const { return ends_.size(); }

    // Entry i (UTF-8), "" when i >= LogCount(). Valid until the next change of the log.
    std::string_view Entry(std::size_t i) const;

    // Empties the log and gives its memory back; the next "Out Log!" is shown again.
    void ClearLog();

    // Adds the text, ":" and the time of day.
    void WriteLog(std::string_view text);

    // Adds "PC Tx:" (direction 0) or "PC Rx:" (direction 1) or nothing (any other direction),
    // then each byte as two upper-case hex digits and one blank; masked bytes as "**".
    void WriteLogFrame(std::span<const Byte> bytes, int direction, std::span<const MaskRange> masked = {});

    // Replaces the save file with one line per entry, in double quotes, ended by CR LF (an empty
    // log gives an empty file). On failure shows "Save_Log Error!", keeps the log and returns false.
    bool Save_Log();

private:
    // False (after telling the user once) when the table is full.
    bool HasRoom();
    void EndEntry() { ends_.push_back(text_.size()); }

    Notifier& notifier_;
    std::filesystem::path saveFile_;
    TimeOfDaySource timeOfDay_;
    std::size_t capacity_;
    std::string text_;               // every entry, back to back
    std::vector<std::size_t> ends_;  // entry i is text_[ends_[i-1] .. ends_[i])
    bool fullReported_ = false;
};

}  // namespace k230r
