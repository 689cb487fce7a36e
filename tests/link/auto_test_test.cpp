/*
 * Exercises the export that encodes a configuration into a memory image and writes it to an EPM
 * file. The fixture owns the configuration, image, link and notifier, and an exporter built from
 * them leaves its effects there, where the tests read them. One test pins the table of boxes, one
 * compares the marked blocks with the expected areas and reads the file back, and one makes the
 * encoder or the write fail and checks that an earlier file survives.
 */
#include "link/auto_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "image/memory_map.h"
#include "session_fixture.h"
#include "support/epm_reader.h"
#include "support/file_size_limit.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// The default ticks of the box list, passed to the exports below as the user's choice; the first
// test pins them to box 0 alone.
const std::array<bool, kAutoTestBoxes> kBoxes = [] {
    std::array<bool, kAutoTestBoxes> ticked{};
    for (int i = 0; i < kAutoTestBoxes; ++i) ticked[static_cast<std::size_t>(i)] = kAutoTestBoxList[static_cast<std::size_t>(i)].ticked;
    return ticked;
}();

class AutoTest : public ::testing::Test {
protected:
    AutoTestServices Services() { return {*w.cfg, *w.image, w.ctx, w.lw.link, gbk, w.lw.notifier}; }
    // The file read back through the reader.
    EpmReader ReadBack(const fs::path& file) {
        EpmReader reader;
        std::ifstream in(file, std::ios::binary);
        std::string chunk(1 << 20, '\0');
        // The last read usually comes up short and fails, yet gcount() still holds its bytes, so
        // the tail is appended before the next read returns nothing and ends the loop.
        while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
            reader.Append(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
        }
        return reader;
    }

    SessionWorld w;
    CodePageConverter gbk{kCodePageSimplifiedChinese};
    TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    fs::path file = folder.path() / "line.EPM";
};

TEST(AutoTestBoxes, OnlyTheChannelsAreTickedAndTwoBoxesHidden) {
    for (int i = 0; i < kAutoTestBoxes; ++i) {
        const AutoTestBox& box = kAutoTestBoxList[static_cast<std::size_t>(i)];
        EXPECT_EQ(box.ticked, i == 0) << i;
        EXPECT_EQ(box.shown, i != 11 && i != 14) << i;
    }
    // The captions tie the indexes to their boxes, so reordering the list fails here even if the
    // ticks still match.
    EXPECT_STREQ(kAutoTestBoxList[0].caption, "信道");
    EXPECT_STREQ(kAutoTestBoxList[14].caption, "清空录音,清空其它短信");
}

TEST_F(AutoTest, AnExportMarksOnlyTheChannelsAndLeavesTheObjectChoice) {
    AddRichData(w.cfg->work, 20);
    // Index 18 lies past the boxes, and 7 is neither of the values expected for a box, so an
    // export that touched this flag would show.
    w.image->CategoryWriteFlags[18] = 7;
    // The reverse of the {0, 1} expected afterwards, so that the check can't pass on a value left
    // from the start.
    w.lw.link.CommObjectSelection = {1, 0};
    {
        AutoTestExport exporter(Services());
        EXPECT_EQ(w.image->BlockMarkMode, -1);
        EXPECT_EQ(w.image->WriteMapMarking, 0);
        ASSERT_EQ(exporter.Export(file, kBoxes), AutoTestExport::Result::Written) << ::testing::PrintToString(w.Texts());
    }
    // Both marking switches must be back once the exporter is gone: -1 and 0 here, against 0 and
    // -1 while it lives.
    EXPECT_EQ(w.image->WriteMapMarking, -1);
    EXPECT_EQ(w.image->BlockMarkMode, 0);
    EXPECT_EQ(w.lw.link.CommObjectSelection, (std::array<Integer, 2>{0, 1}));
    EXPECT_EQ(w.image->CategoryWriteFlags[0], 1);
    for (int k = 1; k < kAutoTestBoxes; ++k) EXPECT_EQ(w.image->CategoryWriteFlags[static_cast<std::size_t>(k)], 0) << k;
    EXPECT_EQ(w.image->CategoryWriteFlags[18], 7);
    EXPECT_TRUE(w.Texts().empty());

    const BlockMap& map = w.image->BlockMarkMap;
    // The map holds one bit per 16-byte block, hence the division of each address by 16.
    EXPECT_TRUE(map.Test(mem::kChannelBitmap / 16));
    EXPECT_TRUE(map.Test(mem::ChannelSlot(19) / 16));
    // With 20 channels the slots in use are 0 to 19, so slot 20 is the first that must stay
    // unmarked.
    EXPECT_FALSE(map.Test(mem::ChannelSlot(20) / 16));
    EXPECT_FALSE(map.Test(mem::kZoneBitmap / 16));
    EXPECT_FALSE(map.Test(mem::kRadioIdBitmap / 16));
    // Besides the channels the export marks only what the encoders mark whatever the boxes say:
    // the privacy keys, the GPS zones and the free talk-group positions; and the repeater offsets,
    // whose flag the dialog leaves as it was.
    struct Area {
        std::uint32_t from, size;
        bool whole;  // every block of it is marked
    };
    std::vector<Area> areas{{mem::kChannelBitmap, mem::kChannelBitmapMarked, true},
                            {mem::kAesKeySlots, mem::kAesKeysMarked, true},
                            {mem::kAesBitmap, mem::kKeyBitmapSize, true},
                            {mem::kArc4KeySlots, mem::kArc4KeysMarked, true},
                            {mem::kArc4Bitmap, mem::kKeyBitmapSize, true},
                            {mem::kGpsZoneSlots, mem::kGpsZonesMarked, true},
                            {mem::kRepeaterOffsets, mem::kRepeaterOffsetsMarked, true},
                            {mem::kTalkGroupOrder, mem::kTalkGroupOrderSize * std::uint32_t{kTalkGroups}, false},
                            {mem::kTalkGroupBitmap, mem::kTalkGroupBitmapSize, false}};
    // The 20 channels, then both VFOs.
    for (std::uint32_t i : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 4000u, 4001u}) {
        areas.push_back({mem::ChannelSlot(i), mem::kChannelSlotSize, true});
        areas.push_back({mem::ChannelSlot(i) + mem::kChannelSecondHalf, mem::kChannelSlotSize, true});
    }
    // The end is rounded up so that a partly covered block counts: from 32 with size 20 gives
    // blocks 2 and 3, as (32 + 20 + 15) / 16 is 4.
    const auto inside = [](const Area& a, std::uint32_t block) { return block >= a.from / 16 && block < (a.from + a.size + 15) / 16; };
    for (const Area& a : areas) {
        // Areas that aren't whole may hold marked blocks but need not, so they serve only the
        // check in the other direction below.
        if (!a.whole) continue;
        for (std::uint32_t b = a.from / 16; inside(a, b); ++b) EXPECT_TRUE(map.Test(b)) << std::hex << b * 16;
    }
    // The reverse check: a marked block that no area covers is a failure.
    for (const std::uint32_t b : map.Blocks()) {
        EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [&](const Area& a) { return inside(a, b); }))
            << "marked outside the expected areas: " << std::hex << b * 16;
    }

    const EpmReader reader = ReadBack(file);
    EXPECT_TRUE(reader.Complete());
    EXPECT_EQ(reader.rows, 22) << "the 20 channels and both VFOs";
    EXPECT_EQ(reader.mapOnes, map.Count());
    // A temporary file left beside the export would make this two.
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST_F(AutoTest, AFailedEncoderOrWriteKeepsTheOldFile) {
    AddRichData(w.cfg->work, 5);
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    {
        // A used channel without a number fails the channel encoder: nothing is written.
        w.cfg->work.ChannelList[2].ID = 0;
        AutoTestExport exporter(Services());
        EXPECT_EQ(exporter.Export(file, kBoxes), AutoTestExport::Result::EncoderFailed);
        EXPECT_EQ(w.Texts(), std::vector<std::string>{"SetCommDataByChannelError"});
        // The number is put back so that the exports below get past the encoder and fail at the
        // file instead.
        w.cfg->work.ChannelList[2].ID = 3;
    }
    EXPECT_EQ(ReadWholeFile(file), "old");

    // A disk that fills up on the way, a folder that cannot be made, no name at all.
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "plain", "a file"));
    // "plain" is an ordinary file, so it can't serve as the folder of x.EPM.
    for (const fs::path& target : {file, folder.path() / "plain" / "x.EPM", fs::path()}) {
        SCOPED_TRACE(target.string());
        w.lw.notifier.clear();
        std::optional<FileSizeLimit> limit;
        // Only the valid path needs the limit of 8 MiB (8 << 20 bytes); the other two targets fail
        // without it.
        if (target == file) limit.emplace(8u << 20);
        AutoTestExport exporter(Services());
        const auto result = exporter.Export(target, kBoxes);
        // Lifted before the checks, so that it covers the export alone.
        limit.reset();
        EXPECT_EQ(result, target.empty() ? AutoTestExport::Result::NoFileName : AutoTestExport::Result::WriteFailed);
        EXPECT_EQ(w.Texts(), std::vector<std::string>{"错误！文件无法操作！"});
    }
    EXPECT_EQ(ReadWholeFile(file), "old");
    // The old export and "plain": the failed writes leave no partial file behind.
    EXPECT_EQ(EntriesIn(folder.path()), 2u);
}

}  // namespace
}  // namespace k230r
