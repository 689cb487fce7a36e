/*
 * Saves an image as an auto test file and checks what reaches the sink. The tests fill the auto
 * test rows, the block map and the image, by hand or through the channel encoder, then write them
 * through SaveAutoTestFile into a reader that counts and sums the parts, or into a sink that
 * refuses after a set number of bytes. The sums are compared with ones worked out from the image
 * itself. A recording view shows whether the progress window was opened and closed again.
 */
#include "image/auto_test_file.h"

#include <gtest/gtest.h>

#include "image/comm_masters.h"
#include "image_fixture.h"
#include "support/epm_reader.h"

namespace k230r::testing {
namespace {

// Keeps the captions in order but just the last value of each bar. The level is used as an index
// unchecked, so it must be 0 or 1.
class RecordingProgress final : public ProgressView {
public:
    void ShowProgress(std::string_view caption) override { shown.emplace_back(caption); open = true; }
    void SetBar(int level, int value) override { bars[static_cast<std::size_t>(level)] = value; }
    void CloseProgress() override { open = false; }
    std::vector<std::string> shown;
    std::array<int, 2> bars{};
    bool open = false;
};

// Takes `limit` bytes, then refuses.
class FailingSink final : public ByteSink {
public:
    explicit FailingSink(std::uint64_t limit) : limit_(limit) {}
    bool Append(std::string_view bytes) override {
        // A piece is taken whole or not at all: with a limit of 1000 and 990 taken, a piece of 20
        // is refused and the count stays at 990.
        if (taken + bytes.size() > limit_) {
            ++refused;
            return false;
        }
        taken += bytes.size();
        return true;
    }
    std::uint64_t taken = 0;
    int refused = 0;

private:
    std::uint64_t limit_;
};

class AutoTestFile : public ImageTest {
protected:
    // The image's values added up, and each times its position from 1.
    std::pair<std::uint64_t, std::uint64_t> ImageSums() const {
        std::uint64_t sum = 0, weighted = 0;
        std::array<Byte, CommImage::kPageSize> page{};
        for (std::uint32_t p = 0; p < CommImage::kPages; ++p) {
            // A page the image doesn't hold adds nothing to either sum, the same as a page of
            // zeros.
            if (!image->Image.HasPage(p)) continue;
            image->Image.Read(p * CommImage::kPageSize, page);
            for (std::uint32_t i = 0; i < page.size(); ++i) {
                sum += page[i];
                // The weight makes the sum depend on order: two swapped values leave the plain sum
                // alone but change this one. Both factors are 64 bits wide, because the products
                // outgrow 32 bits.
                weighted += std::uint64_t{page[i]} * (std::uint64_t{p} * CommImage::kPageSize + i + 1);
            }
        }
        return {sum, weighted};
    }

    CodePageConverter gbk{kCodePageSimplifiedChinese};
};

TEST_F(AutoTestFile, RowsBlockMapAndImageOneValueALine) {
    image->BlockMarkMode = -1;
    image->ClearCommImage();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 10; ++column) {
            image->SetAutoTestItem(column, column == 0 ? "显示信道ID" : "接收频率",
                                   column == 0 ? std::to_string(row + 1) : "435.01250");
        }
        // SetAutoTestItem is given no row, so the count is raised only once the ten cells of a row
        // are set.
        ++image->AutoTestRowCount;
    }
    image->BlockMarkMap.Set(0);
    image->BlockMarkMap.Set(BlockMap::kBlocks - 1);
    Poke(0, {7, 255});
    Poke(CommImage::kSize - 1, {9});

    RecordingProgress view;
    NullEventPump pump;
    TwoLevelProgress progress(view, pump);
    EpmReader file;
    ASSERT_TRUE(SaveAutoTestFile(*image, file, gbk, &progress, "Export"));
    EXPECT_TRUE(file.Complete());
    const std::string firstLines = "3,10\r\n\"\xCF\xD4\xCA\xBE\xD0\xC5\xB5\xC0" "ID|1\"\r\n"
                                   "\"\xBD\xD3\xCA\xD5\xC6\xB5\xC2\xCA|435.01250\"\r\n";
    EXPECT_EQ(file.head.substr(0, firstLines.size()), firstLines);
    EXPECT_EQ(file.rows, 3);
    EXPECT_EQ(file.firstCells[10], "\xCF\xD4\xCA\xBE\xD0\xC5\xB5\xC0" "ID|2");
    EXPECT_EQ(file.mapOnes, 2u);
    EXPECT_EQ(file.imageSum, 7u + 255u + 9u);
    // Positions count from 1, so the byte at address 0 weighs 1, the one at address 1 weighs 2,
    // and the last weighs as much as the image has lines.
    EXPECT_EQ(file.imageWeighted, 7u * 1 + 255u * 2 + 9u * EpmReader::kImageLines);
    EXPECT_EQ(view.shown, std::vector<std::string>{"Export"});
    EXPECT_FALSE(view.open);
}

TEST_F(AutoTestFile, AnExportOfEveryChannelWritesTheirRowsAndTheirBlocks) {
    for (int i = 0; i < 4000; ++i) {
        ChannelData& c = data->ChannelList[static_cast<std::size_t>(i)];
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 1;
        c.RX_Fre = 400.0 + 0.0125 * (i % 1000);
    }
    image->CategoryWriteFlags.fill(0);
    image->CategoryWriteFlags[0] = 1;
    image->BlockMarkMode = -1;
    image->WriteMapMarking = 0;
    image->ClearCommImage();
    SetCommDataByAll(*image, ctx, *data, {0, 1});
    // 0 marks a failed encoding; without this check the sums below could agree on a half-filled
    // image.
    ASSERT_NE(image->SetCommDataOK, 0) << ::testing::PrintToString(Messages());
    ASSERT_GE(image->AutoTestRowCount, 4000);

    EpmReader file;
    ASSERT_TRUE(SaveAutoTestFile(*image, file, gbk));
    EXPECT_TRUE(file.Complete());
    EXPECT_EQ(file.rows, image->AutoTestRowCount);
    EXPECT_EQ(file.mapOnes, image->BlockMarkMap.Count());
    EXPECT_GT(file.mapOnes, 4000u * 8);
    const auto [sum, weighted] = ImageSums();
    EXPECT_EQ(file.imageSum, sum);
    EXPECT_EQ(file.imageWeighted, weighted);
}

TEST_F(AutoTestFile, ASinkThatFailsStopsTheWriteAndClosesTheProgress) {
    image->ClearCommImage();
    // Each limit lets the write get further before it is refused. The file must be longer than the
    // largest one, or the save would succeed and the test would fail.
    for (const std::uint64_t limit : {0ull, 1000ull, 30000000ull, 100000000ull}) {
        SCOPED_TRACE(limit);
        FailingSink sink(limit);
        RecordingProgress view;
        NullEventPump pump;
        TwoLevelProgress progress(view, pump);
        EXPECT_FALSE(SaveAutoTestFile(*image, sink, gbk, &progress));
        EXPECT_EQ(sink.refused, 1) << "nothing is offered after the first refusal";
        EXPECT_FALSE(view.open);
    }
}

}  // namespace
}  // namespace k230r::testing
