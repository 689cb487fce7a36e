// Whether the working data differ from the baseline (the file side taken at the last load, save,
// radio read or new data set), asked before the data are thrown away.
//
// Values are compared, not bytes: fixed texts by their value (trailing blanks and what follows a
// NUL do not count), numbers exactly. The display flag of the AES and ARC4 keys, which the restore
// clears on the working side only, never counts.
#pragma once

#include "core/model/configuration.h"

namespace k230r {

// The lists and the radio-wide settings records, step by step: channels, encryption codes, radio
// IDs, zones, scan lists, address book, talk groups, contact database, the carried record-file
// lists, messages, FM, DTMF, 2-tone, 5-tone, optional settings, alarm, one-touch keys and every
// receive group list (used or not). Entries not in use on both sides are skipped, except where
// every slot counts; members past a member count never count.
bool IsListDataSame(const DataSet& work, const DataSet& file);

// The rest: VFO scan ranges, repeater offsets, extended options, talker alias, 2-tone decode,
// alert tones 1 to 3, GPS text and the late optional settings, APRS, roaming channels and zones
// (those whose used flag is 1) and AES keys.
bool IsOtherDataSame(const DataSet& work, const DataSet& file);

// True when the two tests above find a difference, or when a data file would store any value
// differently for the working data than for the baseline (ARC4 keys, GPS zones, zone hide flags,
// alert tones 4 and 5, every stored channel field, APRS and extended options, ...). False while
// the file side's snapshot is due (InitNewDataSnapshotDue).
bool IsCurDataChanged(const Configuration& cfg);

}  // namespace k230r
