/*
 * Both loops write a plain 1 or 0 into the entries whose Valid equals 1 and pass over the others.
 */
#include "editors/bulk_tools.h"

namespace k230r {

void SetAllZonesHidden(DataSet& data, bool checked) {
    for (ZoneData& zone : data.ZoneList) {
        if (zone.Valid == 1) zone.ZoneHide = checked ? 1 : 0;
    }
}

void SetAllChannelsTalkerAlias(DataSet& data, bool checked) {
    for (ChannelData& channel : data.ChannelList) {
        if (channel.Valid == 1) channel.SctTxTalkAliasEn = checked ? 1 : 0;
    }
}

}  // namespace k230r
