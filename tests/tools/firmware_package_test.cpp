/*
 * Builds firmware packages on disk, opens and saves them through one package object, and checks
 * its fields, the files and the messages shown. A package is a header file (.SPI) with two
 * companions beside it: the block index (.CDI) and the block data (.CDD). The fixture gives each
 * test its own folder, notifier and package; most tests write a package, perhaps spoil a file,
 * then open it. Refusal tests load a known package first, since a failed open must leave the data
 * in work untouched. The last two tests stand outside the fixture and cover the key setting and
 * the small text helpers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/platform/atomic_file.h"
#include "core/platform/profile_ini.h"
#include "core/platform/setup_keys.h"
#include "support/firmware_package_writer.h"
#include "support/scripted_notifier.h"
#include "support/temp_folder.h"
#include "tools/firmware/fw_util.h"
#include "tools/firmware/package.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// An unreadable file comes back as an empty vector, the same as an empty file. Two absent files
// would therefore compare equal, so at least one side of a comparison has to be known to exist.
std::vector<Byte> FileBytes(const fs::path& path) {
    const auto text = ReadWholeFile(path);
    return text ? std::vector<Byte>(text->begin(), text->end()) : std::vector<Byte>{};
}

class PackageTest : public ::testing::Test {
protected:
    // Members are built in this order and services is given the notifier, so the notifier has to
    // stand before it.
    TempFolder folder;
    ScriptedNotifier notifier;
    FirmwarePackage package;
    PackageServices services{notifier, {}};

    // The path is stored in the package before the read, so after a refused open PackageFileName
    // already names the refused file, although data and blocks are still those of the earlier
    // package.
    bool Open(const fs::path& spi) {
        package.PackageFileName = spi.string();
        return package.Read_SPI_File(services);
    }
    // A package already in work, to show that a refused one leaves it alone.
    void LoadKnown() {
        // One block of 40 bytes. The refused packages in these tests hold other amounts of data,
        // so finding 40 counting bytes afterwards proves that nothing was taken over.
        TestPackage known;
        known.blocks = {{"APP.bin", 0x08020000, CountingBytes(40)}};
        // ASSERT in a helper returns from the helper alone; the calling test goes on after a
        // failure here.
        ASSERT_TRUE(Open(known.Write(folder.path(), "Known")));
        // Messages are dropped so that later checks see just those of the package under test.
        notifier.clear();
    }
    // The refusal message has three lines parted by CR LF: the head, the full path of the
    // offending file and the verdict.
    std::string FormatText(std::string_view head, const fs::path& path) {
        return std::string(head) + "\r\n" + path.string() + "\r\nIs Invalid.";
    }
};

// The header's length alone selects the form: 14 bytes give V100, 50 or 51 give V200, and the
// neighbours 13, 15 and 52 are refused. Both sides of each limit are tried.
TEST_F(PackageTest, HeaderSizesPickTheFormOrAreRefused) {
    struct Case {
        std::size_t size;
        bool opens;
        const char* version;
    };
    for (const Case c : {Case{14, true, "V100"}, Case{50, true, "V200"}, Case{51, true, "V200"}, Case{13, false, ""},
                         Case{15, false, ""}, Case{52, false, ""}}) {
        SCOPED_TRACE(c.size);
        // The version text is emptied after this load, so an expected "" in a refused case shows
        // that the refusal wrote no version either.
        LoadKnown();
        package.PackageVersion.clear();
        TestPackage p;
        p.blocks = {{"APP.bin", 0x1000, CountingBytes(20)}};
        p.header.Model = TestText<8>("K230R");
        fs::path spi;
        // The writer produces headers up to the full length by itself. The 52-byte case is longer,
        // so a normal package is written first and its header then replaced by 52 zero bytes, with
        // the companions left as they were.
        if (c.size <= kPackageHeaderBytes) {
            p.headerBytes = c.size;
            spi = p.Write(folder.path(), "P" + std::to_string(c.size));
        } else {
            spi = p.Write(folder.path(), "P52");
            WriteTestFile(spi, std::vector<Byte>(52, 0));
        }
        // Taken before the open, so that the whole header can be compared after a refusal and not
        // just a field or two.
        const PackageHeaderData before = package.UpdateHeader;
        EXPECT_EQ(Open(spi), c.opens);
        EXPECT_EQ(package.PackageVersion, c.version);
        if (c.opens) {
            EXPECT_TRUE(notifier.shown().empty());
            EXPECT_EQ(package.UpdateHeader.BlockCount, 1);
            // The model was set in p.header, yet the short form has no room for it, so it must
            // read back as empty.
            if (c.size == 14) {
                // No model, no flag: the data are taken as stored.
                EXPECT_EQ(TrimFixedBytes(package.UpdateHeader.Model), "");
                EXPECT_EQ(package.UpdateHeader.Scrambled, 0);
            }
            EXPECT_EQ(package.UpdateData, CountingBytes(20));
        } else {
            EXPECT_EQ(notifier.texts(), std::vector<std::string>{FormatText("File Format Failed!", spi)});
            EXPECT_EQ(package.UpdateHeader, before);
        }
    }
}

// The short form carries no scramble flag. The 40 bytes would hold two whole 16-byte blocks,
// enough for an unwanted unscrambling to show.
TEST_F(PackageTest, AV100HeaderIsNeverUnscrambled) {
    TestPackage p;
    p.headerBytes = kV100HeaderBytes;
    p.blocks = {{"APP.bin", 0x1000, CountingBytes(40)}};
    ASSERT_TRUE(Open(p.Write(folder.path())));
    EXPECT_EQ(package.UpdateData, CountingBytes(40));
    EXPECT_EQ(package.PackageVersion, "V100");
}

// This refusal is silent, unlike the one for a wrong header length. The 40 bytes of the known
// package must remain in place of the 20 offered here.
TEST_F(PackageTest, APageSizeOtherThan32IsRefusedWithoutAMessage) {
    LoadKnown();
    TestPackage p;
    p.header.PageSize = 16;
    p.blocks = {{"APP.bin", 0x1000, CountingBytes(20)}};
    EXPECT_FALSE(Open(p.Write(folder.path())));
    EXPECT_TRUE(notifier.shown().empty());
    EXPECT_EQ(package.UpdateData, CountingBytes(40));
}

// Each case writes a good package, spoils one thing and expects one message. Damaged companions
// are named by path in a format error, while a file that cannot be read gives a short fixed text.
TEST_F(PackageTest, BrokenCompanionsAreRefusedAndTheWorkingSetKept) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& spi)> spoil;
        std::string companion;  // the file named in the message; "" for a plain message
        std::string plain;
    };
    const auto cdi = [](const fs::path& spi) { return fs::path(spi).replace_extension("CDI"); };
    const auto cdd = [](const fs::path& spi) { return fs::path(spi).replace_extension("CDD"); };
    // Changes the first index record and puts it back in place. The file keeps its length and its
    // other record, so the open can fail through the edited field alone.
    const auto editBlock = [&](const fs::path& spi, auto change) {
        std::vector<Byte> bytes = FileBytes(cdi(spi));
        // The span has a fixed extent and does no length check of its own, so the index must hold
        // at least one full record. It does here, because two blocks were written.
        PackageBlockData block = DecodePackageBlock(std::span<const Byte, kPackageBlockBytes>(bytes.data(), kPackageBlockBytes));
        change(block);
        const auto record = EncodePackageBlock(block);
        std::copy(record.begin(), record.end(), bytes.begin());
        WriteTestFile(cdi(spi), bytes);
    };
    // The lambdas capture cdi, cdd and editBlock by reference, so these must outlive the table.
    // The good package holds 20 + 12 = 32 data bytes. Moving the first block to offset 30 makes it
    // end at 30 + 20 = 50, past the data, and the negative values test the lower bound.
    const std::vector<Case> cases = {
        {"block data one byte short",
         [&](const fs::path& spi) {
             // Leaves 31 of the 32 bytes the two blocks need.
             auto bytes = FileBytes(cdd(spi));
             bytes.pop_back();
             WriteTestFile(cdd(spi), bytes);
         },
         "CDD", ""},
        {"block index short", [&](const fs::path& spi) {
             // The last record loses one byte, so the index no longer holds the two records the
             // header counts.
             auto bytes = FileBytes(cdi(spi));
             bytes.resize(bytes.size() - 1);
             WriteTestFile(cdi(spi), bytes);
         }, "CDI", ""},
        {"block past the data", [&](const fs::path& spi) { editBlock(spi, [](PackageBlockData& b) { b.DataOffset = 30; }); },
         "CDI", ""},
        {"negative length", [&](const fs::path& spi) { editBlock(spi, [](PackageBlockData& b) { b.Length = -1; }); }, "CDI", ""},
        {"negative offset", [&](const fs::path& spi) { editBlock(spi, [](PackageBlockData& b) { b.DataOffset = -8; }); }, "CDI", ""},
        {"no block index", [&](const fs::path& spi) { fs::remove(cdi(spi)); }, "", "Read .CDI File Failed"},
        {"no block data", [&](const fs::path& spi) { fs::remove(cdd(spi)); }, "", "Read .CDD File Failed"},
        {"no header", [&](const fs::path& spi) { fs::remove(spi); }, "", "Read .SPI File Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadKnown();
        TestPackage p;
        p.blocks = {{"A.bin", 0x1000, CountingBytes(20)}, {"B.bin", 0x2000, CountingBytes(12)}};
        // The same name is used in every round; writing it afresh brings back whatever the round
        // before removed or damaged.
        const fs::path spi = p.Write(folder.path(), "Broken");
        c.spoil(spi);
        EXPECT_FALSE(Open(spi));
        const std::string expected = c.companion.empty()
                                         ? c.plain
                                         : FormatText("File Format Error!", fs::path(spi).replace_extension(c.companion));
        EXPECT_EQ(notifier.texts(), std::vector<std::string>{expected});
        EXPECT_EQ(package.UpdateData, CountingBytes(40));
        // The known package has one block and the broken one two, so a half-finished takeover
        // would show in this count.
        EXPECT_EQ(package.UpdateBlocks.size(), 1u);
    }
}

// Surplus bytes after the counted ones are tolerated, in contrast to short files: the data file
// grows from 20 to 64 bytes and the open still yields the first 20.
TEST_F(PackageTest, LongerCompanionsAreReadUpToTheirCounts) {
    TestPackage p;
    p.blocks = {{"A.bin", 0x1000, CountingBytes(20)}};
    const fs::path spi = p.Write(folder.path());
    auto cdd = FileBytes(fs::path(spi).replace_extension("CDD"));
    cdd.resize(64, 0xAA);
    WriteTestFile(fs::path(spi).replace_extension("CDD"), cdd);
    ASSERT_TRUE(Open(spi));
    EXPECT_EQ(package.UpdateData, CountingBytes(20));
}

// With a block count of zero neither companion is needed, so their absence, an error for a package
// with blocks, must not stop the open.
TEST_F(PackageTest, NoBlocksNeedNoBlockIndex) {
    TestPackage p;
    const fs::path spi = p.Write(folder.path());
    fs::remove(fs::path(spi).replace_extension("CDI"));
    fs::remove(fs::path(spi).replace_extension("CDD"));
    ASSERT_TRUE(Open(spi));
    EXPECT_TRUE(package.UpdateBlocks.empty());
    EXPECT_TRUE(package.UpdateData.empty());
}

// Scrambling is an XOR with a 16-byte key, repeated over whole 16-byte blocks; what remains after
// the last whole block is stored plain.
TEST_F(PackageTest, ScrambledDataAreUnscrambledInWholeBlocksByTheKeySetting) {
    TestPackage p;
    p.header.Model = TestText<8>("K230R");
    p.header.ModelVersion = TestText<4>("V1");
    p.header.Scrambled = 1;
    p.key = PackageKeySetting{"ABCD", '*'};
    p.blocks = {{"A.bin", 0x1000, CountingBytes(100)}};
    const fs::path spi = p.Write(folder.path());
    // The key is the setting's text, then model and model version, filled up to 16: 4 + 5 + 2 = 11
    // characters and five fill characters.
    EXPECT_EQ(Make_Package_Key(p.header, p.key), "ABCDK230RV1*****");

    const std::vector<Byte> stored = FileBytes(fs::path(spi).replace_extension("CDD"));
    const std::string key = "ABCDK230RV1*****";
    // 100 bytes hold six whole blocks, 96 bytes, and a tail of four. Byte 17 is XORed with key[1],
    // 'B': 0x11 ^ 0x42 = 0x53. Byte 96 is stored as 96.
    for (std::size_t i = 0; i < 100; ++i) {
        const Byte expected = i < 96 ? static_cast<Byte>(i ^ static_cast<Byte>(key[i % 16])) : static_cast<Byte>(i);
        ASSERT_EQ(stored[i], expected) << i;
    }
    // The key travels in services, so it has to be set before the open that needs it.
    services.key = p.key;
    ASSERT_TRUE(Open(spi));
    EXPECT_EQ(package.UpdateData, CountingBytes(100));

    // Another key reads other bytes: the setting is what unscrambles.
    services.key = PackageKeySetting{};
    // A wrong key is not detected: the open succeeds and the data are simply different.
    ASSERT_TRUE(Open(spi));
    EXPECT_NE(package.UpdateData, CountingBytes(100));
    // The four tail bytes are never scrambled, so they read correctly under either key.
    EXPECT_EQ(std::vector<Byte>(package.UpdateData.begin() + 96, package.UpdateData.end()),
              std::vector<Byte>({96, 97, 98, 99}));
}

TEST_F(PackageTest, CompanionsAreFoundByExactNameElseInAnyLetterCase) {
    TestPackage p;
    p.blocks = {{"A.bin", 0x1000, CountingBytes(20)}};
    const fs::path spi = p.Write(folder.path(), "pack");
    fs::rename(folder.path() / "pack.CDD", folder.path() / "pack.cdd");
    // The upper-case name is gone, so the lookup settles on the lower-case file and returns its
    // name as it stands on disk.
    EXPECT_EQ(CompanionPath(spi, "CDD"), folder.path() / "pack.cdd");
    EXPECT_EQ(CompanionPath(spi, "CDI"), folder.path() / "pack.CDI");
    ASSERT_TRUE(Open(spi));
    EXPECT_EQ(package.UpdateData, CountingBytes(20));
    // Where no such file exists, the name asked for is returned unchanged in case, so a save has a
    // path to write to.
    EXPECT_EQ(CompanionPath("/fw/pack.spi", "CDI"), fs::path("/fw/pack.CDI"));
    // The last three characters are replaced, not the extension as such: "pack.sp" loses ".sp" and
    // the dot with it, giving "packCDI".
    EXPECT_EQ(CompanionPath("/fw/pack.sp", "CDI"), fs::path("/fw/packCDI"));
}

// Opening and saving must reproduce all three files byte for byte. For the scrambled package this
// means that the save scrambles the data again.
TEST_F(PackageTest, SaveAfterOpenGivesTheSameFiles) {
    for (const bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled);
        // A new output folder for each round, so files of the first round cannot pass for the copy
        // made in the second.
        TempFolder out;
        TestPackage p;
        p.header.Model = TestText<8>("K230R");
        p.header.DisplayModel = TestText<16>("K230R UHF");
        p.header.Scrambled = scrambled ? 1 : 0;
        p.header.BaseAddress = 0x100;
        p.blocks = {{"A.bin", 0x1000, CountingBytes(100)}, {"B.bin", 0x2000, CountingBytes(7, 50)}};
        const fs::path spi = p.Write(folder.path(), scrambled ? "S" : "P");
        ASSERT_TRUE(Open(spi));
        package.PackageFileName = (out.path() / "Copy.spi").string();
        ASSERT_TRUE(package.Write_SPI_File(services));
        for (const char* ext : {"spi", "CDI", "CDD"}) {
            EXPECT_EQ(FileBytes(out.path() / (std::string("Copy.") + ext)), FileBytes(fs::path(spi).replace_extension(ext))) << ext;
        }
    }
}

// A package opened in the 14-byte form is saved with the full header; the fields the short form
// lacked are written as an empty model and a zero flag.
TEST_F(PackageTest, SaveWritesTheLongHeaderAndReplacesLongerFilesWhole) {
    TestPackage p;
    p.headerBytes = kV100HeaderBytes;
    p.blocks = {{"A.bin", 0x1000, CountingBytes(10)}};
    const fs::path spi = p.Write(folder.path());
    ASSERT_TRUE(Open(spi));
    // Done after the open, which would otherwise read the filler. Both files are far longer than
    // the 10 data bytes and the single index record to be saved, so any tail left behind would
    // show in the comparisons below.
    WriteTestFile(fs::path(spi).replace_extension("CDD"), std::vector<Byte>(500, 0xEE));
    WriteTestFile(fs::path(spi).replace_extension("CDI"), std::vector<Byte>(900, 0xEE));
    ASSERT_TRUE(package.Write_SPI_File(services));
    const auto header = FileBytes(spi);
    ASSERT_EQ(header.size(), kPackageHeaderBytes);
    const PackageHeaderData h = DecodePackageHeader(header);
    EXPECT_EQ(TrimFixedBytes(h.Model), "");
    EXPECT_EQ(h.Scrambled, 0);
    EXPECT_EQ(FileBytes(fs::path(spi).replace_extension("CDD")), CountingBytes(10));
    EXPECT_EQ(FileBytes(fs::path(spi).replace_extension("CDI")).size(), kPackageBlockBytes);
}

// A save is all or nothing: if one of the three files cannot be replaced, the other two keep their
// old content.
TEST_F(PackageTest, AFailingSaveKeepsAllThreeOldFiles) {
    TestPackage p;
    p.blocks = {{"A.bin", 0x1000, CountingBytes(10)}};
    const fs::path spi = p.Write(folder.path());
    ASSERT_TRUE(Open(spi));
    const auto oldSpi = FileBytes(spi);
    const auto oldCdi = FileBytes(fs::path(spi).replace_extension("CDI"));
    package.UpdateHeader.BaseAddress = 0x55;  // something to write
    // The block data's place is taken by a folder: its file cannot be replaced.
    fs::remove(fs::path(spi).replace_extension("CDD"));
    // The file had to be removed first, since a folder cannot be created where a file of that name
    // stands.
    fs::create_directory(fs::path(spi).replace_extension("CDD"));
    EXPECT_FALSE(package.Write_SPI_File(services));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"Write .CDD File Failed"});
    // BaseAddress was changed before the save, so a header written in spite of the failure would
    // differ from the old bytes.
    EXPECT_EQ(FileBytes(spi), oldSpi);
    EXPECT_EQ(FileBytes(fs::path(spi).replace_extension("CDI")), oldCdi);
    EXPECT_TRUE(fs::is_directory(fs::path(spi).replace_extension("CDD")));
    int leftovers = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++leftovers;
    // The header, the index and the folder in the data's place. A fourth entry would be a
    // temporary file left behind by the failed save.
    EXPECT_EQ(leftovers, 3);
}

// Text and fill are judged separately, each falling back to its own default.
TEST(PackageKey, TheSettingGivesTheKeysTextAndFillElseTheDefault) {
    TempFolder folder;
    const AppPaths paths{folder.path(), folder.path() / "config", folder.path() / "state"};
    // No setup file has been written yet, so this is the case of a setting that is absent
    // altogether.
    EXPECT_EQ(ReadPackageKeySetting(paths).text, PackageKeySetting::kDefaultText);
    const fs::path setup = SetupFilePath(paths);
    fs::create_directories(setup.parent_path());
    ASSERT_TRUE(WriteProfileString(setup, "language", "PackageKeyText", "WXYZ"));
    ASSERT_TRUE(WriteProfileString(setup, "language", "PackageKeyFill", "!"));
    PackageKeySetting key = ReadPackageKeySetting(paths);
    EXPECT_EQ(key.text, "WXYZ");
    EXPECT_EQ(key.fill, '!');
    // The seven characters are not cut to length: the text as a whole gives way to the default, as
    // does the empty fill.
    ASSERT_TRUE(WriteProfileString(setup, "language", "PackageKeyText", "TOOLONG"));
    ASSERT_TRUE(WriteProfileString(setup, "language", "PackageKeyFill", ""));
    key = ReadPackageKeySetting(paths);
    EXPECT_EQ(key.text, PackageKeySetting::kDefaultText);
    EXPECT_EQ(key.fill, PackageKeySetting::kDefaultFill);
}

TEST(FirmwareUtil, HexTextsFileNamesComboItemsAndTreeKeys) {
    EXPECT_EQ(GetHexText(0x08020000, 8), "08020000");
    EXPECT_EQ(GetHexText(255, 6), "0000FF");
    // 300 is 0x12C; two digits keep the low byte, 2C. A width smaller than the number drops the
    // high digits without an error.
    EXPECT_EQ(GetHexText(300, 2), "2C");
    // A negative number appears as its 32-bit two's complement.
    EXPECT_EQ(GetHexText(-1, 8), "FFFFFFFF");
    EXPECT_EQ(GetHexText(0x1234567, 6), "234567");
    EXPECT_EQ(Get_File_Name("C:\\fw\\app.bin"), "app.bin");
    EXPECT_EQ(Get_File_Name("/home/u/fw/app.bin  "), "app.bin");
    EXPECT_EQ(Get_File_Name("app.bin"), "app.bin");
    // A path ending in a separator has no file name.
    EXPECT_EQ(Get_File_Name("C:\\fw\\"), "");
    const std::vector<std::string> speeds = {"9600", "28800", "115200", "921600"};
    EXPECT_EQ(GetComboItemByText(speeds, "28800"), "28800");
    // A text that is not in the list selects the first item; an empty list gives an empty text.
    EXPECT_EQ(GetComboItemByText(speeds, "4800"), "9600");
    EXPECT_EQ(GetComboItemByText({}, "4800"), "");
    // One digit after the N is too few, two or three are read as a decimal number, and a letter
    // among them makes the key invalid. -1 marks a refused key.
    EXPECT_EQ(GetInfoIndex("N0"), -1);
    EXPECT_EQ(GetInfoIndex("N00"), 0);
    EXPECT_EQ(GetInfoIndex("N012"), 12);
    EXPECT_EQ(GetInfoIndex("N0A"), -1);
}

}  // namespace
}  // namespace k230r
