// The clean-up after an import of another model's data: references that name channels or scan
// lists no longer in use are repaired, in the import's staging set.
//
// A channel reference names a used channel when it lies within 0..4001 and that channel's used
// flag is above 0; a reference outside the table counts as one to an unused channel.
#pragma once

#include "core/model/configuration.h"

namespace k230r {

// In this order:
// 1. the analog and digital alarm channels stay on a used memory channel of their kind (the
//    lowest such channel, else 0);
// 2. every used zone loses each member on an unused channel (the VFOs 4000 and 4001 stay); a zone
//    left without members becomes unused; in the others an unused A channel (unless A is a VFO)
//    becomes the first member, or the second when B is the first; then an unused B channel
//    becomes the first member other than A, else A;
// 3. every used scan list loses each member on an unused channel, and becomes unused without
//    members;
// 4. Check_Scan_Priority_Channels;
// 5. every used channel whose scan-list reference is not a used scan list gets 255 (none).
void Update_DataFile_After_Import(DataSet& staging);

// Unused scan lists have both priority channels 0. In used ones a value of 3 or more (channel
// value - 2) stays only when that channel is a member; 0, 1 and 2 stay; a negative value is 0.
void Check_Scan_Priority_Channels(DataSet& staging);

}  // namespace k230r
