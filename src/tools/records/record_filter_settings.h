// The record manager's filters and its port in mysetup.ini (section "language"): ByTime,
// ByTime2, StartTime, EndTime (as "yyyy-MM-dd HH:mm:ss"), StartDuration, EndDuration,
// StartInterval, EndInterval, RecKind, RecAttr, CallID and comPort. A key that is missing or
// does not read takes its default alone, so a first fetch lists everything.
#pragma once

#include <string>

#include "core/platform/app_paths.h"
#include "core/platform/notifier.h"
#include "core/text/lang_text.h"
#include "tools/records/record_list.h"

namespace k230r {

// Boxes off, "All", "Both", no call ID, 1 to 999999, the day `now` falls on (from its first
// second to its last).
RecordFilterSettings DefaultRecordFilter(RecordMoment now);

struct RecordFilterFile {
    RecordFilterSettings filter;
    std::string comPort;  // the tool port's device; empty when none is stored
};

RecordFilterFile Load_Record_Filter(const AppPaths& paths, RecordMoment now);
// Writes every key; false when one could not be written (the user has been told).
bool Save_Record_Filter(const AppPaths& paths, const RecordFilterFile& values, Notifier& notifier,
                        const LanguageTexts& texts);

}  // namespace k230r
