/*
 * Checks the bulk operations that set one flag on all used zones or all used channels. Four
 * entries of each table get the same used flags, both operations run with false and then true, and
 * the entries are compared after each run.
 */
#include "editors/bulk_tools.h"

#include <gtest/gtest.h>

#include "support/configuration_suite.h"
#include "support/list_tables.h"

namespace k230r {
namespace {

class BulkTools : public ConfigurationSuite {
protected:
    void SetUp() override { ClearListTables(cfg_->work); }
};

// Only entries whose used flag is 1 change, the VFOs among them; others keep their flag.
TEST_F(BulkTools, SetTheFlagOfEveryUsedEntry) {
    DataSet& d = cfg_->work;
    // The 2 is there to show that a nonzero flag other than 1 does not count as used.
    const Integer valid[] = {1, 0, 2, 1};
    const long channels[] = {0, 1, 2, kVfoB};
    for (int i = 0; i < 4; ++i) {
        d.ZoneList[static_cast<std::size_t>(i)].Valid = valid[i];
        // 7 is neither result of the operation, so an entry that was skipped can be told from one
        // set to 0 or 1.
        d.ZoneList[static_cast<std::size_t>(i)].ZoneHide = 7;
        d.ChannelList[static_cast<std::size_t>(channels[i])].Valid = valid[i];
        d.ChannelList[static_cast<std::size_t>(channels[i])].SctTxTalkAliasEn = 7;
    }
    for (bool checked : {false, true}) {
        SetAllZonesHidden(d, checked);
        SetAllChannelsTalkerAlias(d, checked);
        for (int i = 0; i < 4; ++i) {
            const Byte expected = valid[i] == 1 ? (checked ? 1 : 0) : 7;
            EXPECT_EQ(d.ZoneList[static_cast<std::size_t>(i)].ZoneHide, expected) << i;
            EXPECT_EQ(d.ChannelList[static_cast<std::size_t>(channels[i])].SctTxTalkAliasEn, expected) << i;
        }
    }
    EXPECT_STREQ(kZoneHideTexts.caption, "Zone Hide Operation");
    EXPECT_STREQ(kChannelAliasTexts.caption, "Channel Talker Alias Operation");
}

}  // namespace
}  // namespace k230r
