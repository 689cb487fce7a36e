// The two bulk tools of the Tools menu: the hide flag of every used zone and the send-talker-alias
// flag of every used channel (VFOs included), set or cleared at once. Entries whose used flag is
// not 1 keep theirs; nothing else changes.
#pragma once

#include "core/model/configuration.h"

namespace k230r {

// The fixed English texts of the two dialogs.
struct BulkToolTexts {
    const char* caption;
    const char* frame;
};
inline constexpr BulkToolTexts kZoneHideTexts{"Zone Hide Operation", "Zone Hide Operation"};
inline constexpr BulkToolTexts kChannelAliasTexts{"Channel Talker Alias Operation", "Channel Talker Alias Operation"};
inline constexpr const char* kBulkAllChecked = "All Checked";
inline constexpr const char* kBulkAllUnchecked = "All UNChecked";
inline constexpr const char* kBulkOk = "&Ok";

// ZoneHide of every zone whose used flag is 1 := 1 when checked, else 0.
void SetAllZonesHidden(DataSet& data, bool checked);
// SctTxTalkAliasEn of every channel (1 to 4000, VFO A, VFO B) whose used flag is 1 := 1 when
// checked, else 0.
void SetAllChannelsTalkerAlias(DataSet& data, bool checked);

}  // namespace k230r
