/*
 * Streams a radio image to a sink as lines of text: first the table cells, then the block marks,
 * then the image bytes. Long runs of zeros come from one prepared block and other bytes from a
 * table of ready-made lines, so the output goes out in large pieces. A refused piece ends the
 * writing at once, and SaveAutoTestFile then still closes the progress display.
 */
#include "image/auto_test_file.h"

#include <array>
#include <string>

#include "core/text/fixed_text.h"

namespace k230r {

namespace {

// Has to be a multiple of the page size, since steps are counted in whole pages.
constexpr std::uint32_t kImageBytesPerStep = 1 << 20;

// "0\r\n" to "255\r\n".
struct ByteLines {
    std::array<std::string, 256> text;
    ByteLines() {
        for (int b = 0; b < 256; ++b) text[static_cast<std::size_t>(b)] = std::to_string(b) + "\r\n";
    }
};

// Appends `lines` lines of "0" from a prepared block of them.
bool AppendZeroLines(ByteSink& sink, const std::string& zeroBlock, std::uint64_t lines) {
    // Each line "0\r\n" takes three characters, so cuts fall on multiples of three. The block must
    // not be empty, or the loop would never advance.
    const std::uint64_t perBlock = zeroBlock.size() / 3;
    while (lines > 0) {
        const std::uint64_t n = std::min(lines, perBlock);
        if (!sink.Append(std::string_view(zeroBlock).substr(0, static_cast<std::size_t>(n * 3)))) return false;
        lines -= n;
    }
    return true;
}

bool WriteAutoTestLines(const RadioImage& image, ByteSink& sink, const CodePageConverter& codePage,
                        TwoLevelProgress* progress) {

    // Takes the smaller of the stated row count and the complete rows of ten present: 25 cells
    // give at most 2 rows. A negative count gives 0.
    const int rows = std::max(0, std::min(image.AutoTestRowCount, static_cast<int>(image.AutoTestCells.size() / 10)));
    std::string text = std::to_string(rows) + ",10\r\n";
    for (int cell = 0; cell < rows * 10; ++cell) {
        text += '"';
        text += codePage.Encode(Utf8ToUtf16(image.AutoTestCells[static_cast<std::size_t>(cell)]));
        text += "\"\r\n";
    }
    if (!sink.Append(text)) return false;

    std::string zeroBlock;
    for (std::uint32_t i = 0; i < CommImage::kPageSize; ++i) zeroBlock += "0\r\n";

    const BlockMap& map = image.BlockMarkMap;
    // Jumps from one set mark to the next: with block 2 the first one set, two "0" lines and a "1"
    // are written and the search resumes at 3.
    for (std::uint32_t block = 0; block < BlockMap::kBlocks;) {
        const std::uint32_t next = map.NextSet(block);
        if (!AppendZeroLines(sink, zeroBlock, next - block)) return false;
        if (next >= BlockMap::kBlocks) break;
        if (!sink.Append("1\r\n")) return false;
        block = next + 1;
    }
    if (progress != nullptr) progress->Next_Show_Progress_Index();

    // Built once, on the first call that gets here, and reused afterwards.
    static const ByteLines lines;
    std::array<Byte, CommImage::kPageSize> page{};
    text.clear();
    // The longest line, "255\r\n", has five characters.
    text.reserve(CommImage::kPageSize * 5);
    for (std::uint32_t p = 0; p < CommImage::kPages; ++p) {
        // A page the image does not hold is written as zeros, one line per byte.
        if (!image.Image.HasPage(p)) {
            if (!sink.Append(zeroBlock)) return false;
        } else {
            image.Image.Read(p * CommImage::kPageSize, page);
            text.clear();
            for (const Byte b : page) text += lines.text[b];
            if (!sink.Append(text)) return false;
        }
        if (progress != nullptr && (p + 1) % (kImageBytesPerStep / CommImage::kPageSize) == 0) {
            progress->Next_Show_Progress_Index();
        }
    }
    return true;
}

}  // namespace

bool SaveAutoTestFile(const RadioImage& image, ByteSink& sink, const CodePageConverter& codePage,
                      TwoLevelProgress* progress, std::string_view progressCaption) {
    if (progress != nullptr) {
        progress->Init_Show_Progress();
        progress->Add_Show_Progress_Stage(1);
        progress->Add_Show_Progress_Stage(CommImage::kSize / kImageBytesPerStep);
        progress->StartShow_Progress(progressCaption);
    }
    const bool written = WriteAutoTestLines(image, sink, codePage, progress);
    if (progress != nullptr) progress->EndShow_Progress();
    return written;
}

}  // namespace k230r
