/*
 * Moves the record manager's filter settings between memory and the setup keys. Loading starts
 * from the defaults and lets each stored value replace its own default only after it has parsed
 * and passed its range, so one bad key does not disturb the others. Saving turns the fields into
 * text that the loader reads back, and stops at the first key that cannot be written.
 */
#include "tools/records/record_filter_settings.h"

#include <charconv>

#include "core/platform/setup_keys.h"

namespace k230r {

namespace {

// Strips blanks and tabs at both ends; a text of nothing else becomes empty.
std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

template <class T>
void ReadNumber(const AppPaths& paths, std::string_view key, T& value, long long low, long long high) {
    const std::string text = Trimmed(ReadSetupKey(paths, key));
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be one number within the bounds: "12x", an empty text or 40000 against a
    // high bound of 32767 leaves the default in value. The range test comes before the cast, so
    // the cast cannot cut the number.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && v >= low && v <= high) value = static_cast<T>(v);
}

void ReadMoment(const AppPaths& paths, std::string_view key, RecordMoment& value) {
    if (const auto m = MomentFromText(Trimmed(ReadSetupKey(paths, key)))) value = *m;
}

}  // namespace

RecordFilterSettings DefaultRecordFilter(RecordMoment now) {
    RecordFilterSettings f;
    // The double modulo keeps the remainder at 0 or above for a negative moment too. With now =
    // 90000 the remainder is 3600, so the day starts at 86400 and ends at 172799.
    const RecordMoment day = now - ((now % 86400) + 86400) % 86400;
    f.StartTime = day;
    f.EndTime = day + 86399;
    return f;
}

RecordFilterFile Load_Record_Filter(const AppPaths& paths, RecordMoment now) {
    RecordFilterFile v;
    v.filter = DefaultRecordFilter(now);
    RecordFilterSettings& f = v.filter;
    // comPort and CallID are taken as text without a check, so a missing key cannot be told from
    // an empty one here.
    v.comPort = Trimmed(ReadSetupKey(paths, "comPort"));
    ReadMoment(paths, "StartTime", f.StartTime);
    ReadMoment(paths, "EndTime", f.EndTime);
    ReadNumber(paths, "RecKind", f.RecKind, -32768, 32767);
    ReadNumber(paths, "RecAttr", f.RecAttr, -32768, 32767);
    f.CallID = Trimmed(ReadSetupKey(paths, "CallID"));
    ReadNumber(paths, "ByTime", f.ByTime, -32768, 32767);
    ReadNumber(paths, "ByTime2", f.ByTime2, -32768, 32767);
    ReadNumber(paths, "StartDuration", f.StartDuration, INT32_MIN, INT32_MAX);
    ReadNumber(paths, "EndDuration", f.EndDuration, INT32_MIN, INT32_MAX);
    ReadNumber(paths, "StartInterval", f.StartInterval, INT32_MIN, INT32_MAX);
    ReadNumber(paths, "EndInterval", f.EndInterval, INT32_MIN, INT32_MAX);
    return v;
}

bool Save_Record_Filter(const AppPaths& paths, const RecordFilterFile& v, Notifier& notifier, const LanguageTexts& texts) {
    const RecordFilterSettings& f = v.filter;
    const std::pair<std::string_view, std::string> keys[] = {
        {"comPort", v.comPort},
        {"StartTime", MomentText(f.StartTime)},
        {"EndTime", MomentText(f.EndTime)},
        {"RecKind", std::to_string(f.RecKind)},
        {"RecAttr", std::to_string(f.RecAttr)},
        {"CallID", f.CallID},
        {"ByTime", std::to_string(f.ByTime)},
        {"ByTime2", std::to_string(f.ByTime2)},
        {"StartDuration", std::to_string(f.StartDuration)},
        {"EndDuration", std::to_string(f.EndDuration)},
        {"StartInterval", std::to_string(f.StartInterval)},
        {"EndInterval", std::to_string(f.EndInterval)},
    };
    for (const auto& [key, value] : keys) {
        // No tool port chosen: the programming port stored under the same key stays.
        if (key == "comPort" && value.empty()) continue;
        // One failure is told once; the keys after it are not tried.
        if (!WriteSetupKey(paths, key, value, notifier, texts)) return false;
    }
    return true;
}

}  // namespace k230r
