/*
 * Tests how the blocks of a firmware package are cut into pages, joined into one flat image, added
 * from files and deleted through a tree of nodes. A test fills the fixture's package, in memory
 * with SetBlocks or from files in a temporary folder, runs an operation and compares the header,
 * block list and data it leaves. The page table works on that same package: the tests run
 * Check_Block_Pages first, then read pages or make the image and write it. Messages go to a
 * scripted notifier, so their exact texts can be compared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/platform/atomic_file.h"
#include "support/firmware_package_writer.h"
#include "support/scripted_notifier.h"
#include "support/temp_folder.h"
#include "tools/firmware/block_list.h"
#include "tools/firmware/fw_util.h"
#include "tools/firmware/page_table.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// A working set with the blocks laid one after the other in the data.
void SetBlocks(FirmwarePackage& package, const std::vector<TestBlock>& blocks, Long base = 0) {
    package.UpdateHeader = PackageHeaderData{};
    package.UpdateHeader.PageSize = kPackagePageSize;
    package.UpdateHeader.BaseAddress = base;
    package.UpdateBlocks.clear();
    package.UpdateData.clear();
    for (const TestBlock& b : blocks) {
        PackageBlockData block;
        block.FileName = TestText<256>(b.name);
        block.LoadAddress = b.address;
        block.Length = static_cast<Long>(b.bytes.size());
        // Taken before this block's bytes are appended, so it is where they will start: blocks of
        // 40 and 10 bytes get offsets 0 and 40.
        block.DataOffset = static_cast<Long>(package.UpdateData.size());
        package.UpdateBlocks.push_back(block);
        package.UpdateData.insert(package.UpdateData.end(), b.bytes.begin(), b.bytes.end());
    }
    package.UpdateHeader.BlockCount = static_cast<Integer>(blocks.size());
    package.UpdateHeader.DataLength = static_cast<Long>(package.UpdateData.size());
}

// Copies one block's bytes out by its own offset and length, so a wrong offset after a replacement
// or deletion shows up as wrong bytes. The index must be that of an existing block, and its range
// must lie within UpdateData.
std::vector<Byte> BlockBytes(const FirmwarePackage& p, std::size_t i) {
    const PackageBlockData& b = p.UpdateBlocks[i];
    return {p.UpdateData.begin() + b.DataOffset, p.UpdateData.begin() + b.DataOffset + b.Length};
}

class BlocksTest : public ::testing::Test {
protected:
    TempFolder folder;
    ScriptedNotifier notifier;
    FirmwarePackage package;
    // Built from the package above, which must therefore stay declared before it. The tests refill
    // or reassign that package and expect this same table to see the new contents.
    FirmwarePageTable table{package};

    // Creates the parent folders too, so "a/two.bin" and "b/two.bin" can be two files with one
    // name. An existing file at the path gets the new bytes.
    fs::path File(const std::string& relative, const std::vector<Byte>& bytes) {
        const fs::path path = folder.path() / relative;
        fs::create_directories(path.parent_path());
        WriteTestFile(path, bytes);
        return path;
    }
};

TEST_F(BlocksTest, PageCheckRefusesMisalignedSharedEmptyAndOverflowingBlocks) {
    struct Case {
        const char* what;
        std::vector<TestBlock> blocks;
        Long base;
        bool passes;
        Long pages;
    };
    // Pages are 32 bytes long in the address space, and a part-filled page counts as whole. 261
    // bytes from 0x08020000 take nine pages, the ninth starting at 0x08020100, where B begins; 256
    // bytes take eight, so B's page is the ninth in all. A block may end exactly at 2^32
    // (0xFFFFFFE0 + 32) but not a byte later, and the base address counts: 0xFFFFFF00 + 0x100 is
    // already 2^32.
    const std::vector<Case> cases = {
        {"16 past a page start", {{"A", 0x08020010, CountingBytes(8)}}, 0, false, 0},
        {"261 bytes and a block 256 further share a page",
         {{"A", 0x08020000, CountingBytes(261)}, {"B", 0x08020100, CountingBytes(10)}}, 0, false, 0},
        {"256 bytes and a block 256 further", {{"A", 0x08020000, CountingBytes(256)}, {"B", 0x08020100, CountingBytes(10)}}, 0,
         true, 9},
        {"32 bytes fill one page", {{"A", 0x1000, CountingBytes(32)}}, 0, true, 1},
        {"33 bytes take two", {{"A", 0x1000, CountingBytes(33)}}, 0, true, 2},
        {"40 and 10 bytes", {{"A", 0x08020000, CountingBytes(40)}, {"B", 0x08020100, CountingBytes(10)}}, 0, true, 3},
        {"empty block", {{"A", 0x1000, {}}, {"B", 0x2000, CountingBytes(4)}}, 0, false, 0},
        {"last page ends the address space", {{"A", 0xFFFFFFE0, CountingBytes(32)}}, 0, true, 1},
        {"past the address space", {{"A", 0xFFFFFFE0, CountingBytes(33)}}, 0, false, 0},
        {"base address carries past it", {{"A", 0xFFFFFF00, CountingBytes(32)}}, 0x100, false, 0},
        {"same address twice", {{"A", 0x08020000, CountingBytes(4)}, {"B", 0x08020000, CountingBytes(4)}}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The notifier is shared by the cases, so without this a text from a refused case would
        // fail the next one.
        notifier.clear();
        SetBlocks(package, c.blocks, c.base);
        EXPECT_EQ(table.Check_Block_Pages(notifier), c.passes);
        if (c.passes) {
            EXPECT_TRUE(notifier.shown().empty());
            EXPECT_EQ(table.UpdatePageCount, c.pages);
        } else {
            // One message per refusal, the same text for every cause; the page count is not
            // compared here, so the 0 in the refused cases is only a filler.
            EXPECT_EQ(notifier.texts(), std::vector<std::string>{std::string(kPageAlignText)});
        }
    }
    package = FirmwarePackage{};
    notifier.clear();
    EXPECT_FALSE(table.Check_Block_Pages(notifier));
    // A package without blocks is refused with a text of its own, not the one about alignment.
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"no data!"});
}

// HIGH comes first in the list but has the higher address, so list order and page order differ.
// The base address 0x10000 is added to each load address.
TEST_F(BlocksTest, PagesGoOutInRisingAddressOrderWhileTheListKeepsItsOwn) {
    SetBlocks(package, {{"HIGH", 0x2000, CountingBytes(40, 100)}, {"LOW", 0x1000, CountingBytes(10)}}, 0x10000);
    ASSERT_TRUE(table.Check_Block_Pages(notifier));
    ASSERT_EQ(table.UpdatePageCount, 3);
    EXPECT_EQ(TrimFixedBytes(package.UpdateBlocks[0].FileName), "HIGH");
    struct Page {
        std::uint32_t address;
        std::vector<Byte> first;  // the bytes the page starts with; the rest are zeros
    };
    // LOW fills part of one page. HIGH's 40 bytes split into 32 and 8, so its second page starts
    // 0x20 further on and its bytes go on from 100 + 32 = 132.
    const std::vector<Page> expected = {{0x11000, CountingBytes(10)},
                                        {0x12000, CountingBytes(32, 100)},
                                        {0x12020, CountingBytes(8, 132)}};
    for (Long p = 0; p < 3; ++p) {
        std::uint32_t address = 0;
        std::array<Byte, kUpdatePageBytes> data{};
        ASSERT_TRUE(table.ReadPage(p, address, data));
        EXPECT_EQ(address, expected[static_cast<std::size_t>(p)].address) << p;
        std::vector<Byte> want = expected[static_cast<std::size_t>(p)].first;
        want.resize(kUpdatePageBytes, 0);
        EXPECT_EQ(std::vector<Byte>(data.begin(), data.end()), want) << p;
    }
    // Starts at 1 so that the 0 expected below proves ReadPage cleared it: page 3 is one past the
    // last, and a failed read still writes the address.
    std::uint32_t address = 1;
    std::array<Byte, kUpdatePageBytes> data{};
    EXPECT_FALSE(table.ReadPage(3, address, data));
    EXPECT_EQ(address, 0u);
}

// The blocks are listed in falling address order, yet the image starts with the lower one. It
// begins at that block's address and not at zero, and the base address 0x500 adds nothing to its
// size.
TEST_F(BlocksTest, TheFlatImageHasTheBlocksWith0xFFBetween) {
    SetBlocks(package, {{"B", 0x08020100, CountingBytes(10, 200)}, {"A", 0x08020000, CountingBytes(40)}}, 0x500);
    ASSERT_TRUE(table.Check_Block_Pages(notifier));
    ASSERT_TRUE(table.Make_Bin_File(notifier));
    // B starts 0x100 = 256 bytes after A and is 10 long: 256 + 10 = 266.
    EXPECT_EQ(table.BinImageSize(), 266u);
    const fs::path bin = folder.path() / "image.bin";
    // If the write only overwrote the start, the tail of these 1000 bytes would remain and the
    // comparison below would fail.
    WriteTestFile(bin, std::vector<Byte>(1000, 0x11));  // a longer old file
    ASSERT_TRUE(table.Write_Bin_File(bin, notifier));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"Write .bin File, Success"});
    const std::string image = *ReadWholeFile(bin);
    std::vector<Byte> expected = CountingBytes(40);
    expected.resize(256, 0xFF);
    const auto second = CountingBytes(10, 200);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(std::vector<Byte>(image.begin(), image.end()), expected);

    notifier.clear();
    // A folder already has the name of the target, which makes the write fail.
    fs::create_directory(folder.path() / "taken");
    EXPECT_FALSE(table.Write_Bin_File(folder.path() / "taken", notifier));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"Write .bin File, Failed"});
}

TEST_F(BlocksTest, AddingFilesAppendsOrReplacesByExactName) {
    EXPECT_FALSE(Add_Block_File(package, File("empty.bin", {}), notifier));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"File is NULL!"});
    EXPECT_EQ(package.UpdateHeader.BlockCount, 0);
    EXPECT_FALSE(Add_Block_File(package, folder.path() / "missing.bin", notifier));

    package.UpdateHeader.BaseAddress = 0x77;
    ASSERT_TRUE(Add_Block_File(package, File("a/one.bin", CountingBytes(40)), notifier));
    ASSERT_TRUE(Add_Block_File(package, File("a/two.bin", CountingBytes(20, 100)), notifier));
    // The 0x77 set before the files were added is gone.
    EXPECT_EQ(package.UpdateHeader.BaseAddress, 0);
    ASSERT_EQ(package.UpdateHeader.BlockCount, 2);
    const PackageBlockData& added = package.UpdateBlocks[1];
    EXPECT_EQ(added.LoadAddress, kNewBlockAddress);
    // The data of "two.bin" follows the 40 bytes of "one.bin". The stored name is the bare file
    // name, without the folder "a".
    EXPECT_EQ(added.DataOffset, 40);
    EXPECT_EQ(added.NoScramble, 1);
    EXPECT_EQ(added.FileName[7], 0);  // "two.bin", a NUL, then blanks
    EXPECT_EQ(added.FileName[8], ' ');
    EXPECT_EQ(TrimFixedBytes(added.FileName), "two.bin");
    // Two new files share 0x08020000 until one is moved.
    notifier.clear();
    EXPECT_FALSE(table.Check_Block_Pages(notifier));

    // The same name from another folder replaces; another letter case appends.
    ASSERT_TRUE(Add_Block_File(package, File("b/two.bin", CountingBytes(20, 7)), notifier));
    // The count stays at 2 and block 1 holds the new bytes, so the replacement kept its place in
    // the list.
    EXPECT_EQ(package.UpdateHeader.BlockCount, 2);
    EXPECT_EQ(BlockBytes(package, 1), CountingBytes(20, 7));
    ASSERT_TRUE(Add_Block_File(package, File("b/TWO.bin", CountingBytes(5)), notifier));
    EXPECT_EQ(package.UpdateHeader.BlockCount, 3);
}

// Covers a replacement that grows, shrinks and keeps the 20 bytes of the middle block. The blocks
// around it are 30 and 15 long, hence the 45 in the totals, and the third must start at 30 plus
// the new length: 80, 33 or 50.
TEST_F(BlocksTest, ALongerOrShorterMiddleFileMovesTheLaterBlocksIntact) {
    for (const std::size_t newLength : {std::size_t{50}, std::size_t{3}, std::size_t{20}}) {
        SCOPED_TRACE(newLength);
        SetBlocks(package, {{"one.bin", 0x1000, CountingBytes(30)}, {"mid.bin", 0x2000, CountingBytes(20, 100)},
                            {"three.bin", 0x3000, CountingBytes(15, 200)}});
        ASSERT_TRUE(Add_Block_File(package, File("mid.bin", CountingBytes(newLength, 50)), notifier));
        EXPECT_EQ(package.UpdateHeader.DataLength, static_cast<Long>(45 + newLength));
        EXPECT_EQ(package.UpdateData.size(), 45 + newLength);
        EXPECT_EQ(BlockBytes(package, 0), CountingBytes(30));
        EXPECT_EQ(BlockBytes(package, 1), CountingBytes(newLength, 50));
        EXPECT_EQ(BlockBytes(package, 2), CountingBytes(15, 200));
        EXPECT_EQ(package.UpdateBlocks[2].DataOffset, static_cast<Long>(30 + newLength));
        // Replacing the bytes keeps the address the block had; only a new block gets
        // kNewBlockAddress.
        EXPECT_EQ(package.UpdateBlocks[1].LoadAddress, 0x2000u);
    }
}

TEST_F(BlocksTest, TheDeletionTreeGroupsBlocksByFileAndDeletesWithTheirBytes) {
    SetBlocks(package, {{"A.bin", 0x1000, CountingBytes(10)}, {"B.bin", 0x2000, CountingBytes(6, 100)},
                        {"A.bin", 0x3000, CountingBytes(4, 200)}});
    // A file's key ends in its position counted from 1. A block's key is its file's key followed
    // by the block's index in the whole package, counted from 0: A.bin's second block is block 2,
    // so "N00012", not "N00011".
    DeleteBlockModel model(package);
    ASSERT_EQ(model.Files().size(), 2u);
    EXPECT_EQ(model.Files()[0].key, "N0001");
    EXPECT_EQ(model.Files()[0].text, "A.bin");
    ASSERT_EQ(model.Files()[0].children.size(), 2u);
    EXPECT_EQ(model.Files()[0].children[0].key, "N00010");
    EXPECT_EQ(model.Files()[0].children[0].text, "00001000");
    EXPECT_EQ(model.Files()[0].children[1].key, "N00012");
    EXPECT_EQ(model.Files()[1].key, "N0002");
    EXPECT_EQ(model.Files()[1].children[0].key, "N00021");
    // The position is counted from 1, so 0 can mean not found; letter case matters.
    EXPECT_EQ(model.InFileList("B.bin"), 2);
    EXPECT_EQ(model.InFileList("b.bin"), 0);

    // A file node takes all its blocks, here 0 and 2 on either side of B.bin, whose bytes must
    // move from offset 10 to 0.
    model.DeleteNode("N0001");
    ASSERT_EQ(package.UpdateHeader.BlockCount, 1);
    EXPECT_EQ(package.UpdateHeader.DataLength, 6);
    EXPECT_EQ(TrimFixedBytes(package.UpdateBlocks[0].FileName), "B.bin");
    EXPECT_EQ(package.UpdateBlocks[0].DataOffset, 0);
    EXPECT_EQ(package.UpdateData, CountingBytes(6, 100));
    ASSERT_EQ(model.Files().size(), 1u);

    // The key from before the first deletion still works, though B.bin's block is now at index 0
    // and not 1.
    model.DeleteNode("N00021");
    EXPECT_EQ(package.UpdateHeader.BlockCount, 0);
    EXPECT_EQ(package.UpdateHeader.DataLength, 0);
    EXPECT_TRUE(package.UpdateData.empty());
    EXPECT_TRUE(package.UpdateBlocks.empty());
    model.DeleteNode("N0009");  // nothing there
}

// Both A.bin blocks have the same name and address and differ only in their bytes, which is how
// the test tells which one went.
TEST_F(BlocksTest, DeletingABlockNodeTakesTheHighestIndexOfAnEqualPairAndClosesTheGap) {
    SetBlocks(package, {{"A.bin", 0x1000, CountingBytes(10)}, {"A.bin", 0x1000, CountingBytes(8, 50)},
                        {"C.bin", 0x4000, CountingBytes(4, 200)}});
    DeleteBlockModel model(package);
    model.DeleteNode("N00010");  // the node of block 0; the equal block 1 goes
    ASSERT_EQ(package.UpdateHeader.BlockCount, 2);
    EXPECT_EQ(BlockBytes(package, 0), CountingBytes(10));
    // C.bin started at 10 + 8 = 18; with the 8 bytes of block 1 gone it starts at 10.
    EXPECT_EQ(package.UpdateBlocks[1].DataOffset, 10);
    EXPECT_EQ(BlockBytes(package, 1), CountingBytes(4, 200));
}

}  // namespace
}  // namespace k230r
