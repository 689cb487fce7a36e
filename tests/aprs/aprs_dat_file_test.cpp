/*
 * Checks the binary report file: its size and field offsets, a round trip, the refusal of damaged
 * input, and what a failed save leaves behind. Expected sizes are literal numbers, so a change of
 * layout fails here even if encoding and decoding still agree with each other. Sample data comes
 * from a generator with a fixed seed and is the same on each run. Each test works in its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "aprs/aprs_dat_file.h"
#include "core/platform/atomic_file.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

class AprsDatFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("aprs_dat_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void Fill(std::mt19937& rng, auto& field) {
        std::u16string s;
        // Lengths run from 0 to the full field, so empty text and text that leaves no room for
        // padding can both occur.
        const std::size_t n = rng() % (field.Length + 1);
        // Gives characters from '!' (33) to 'z' (122), which are plain ASCII and survive the
        // conversion to code page 1252 and back.
        for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char16_t>(u'!' + rng() % 90));
        SetFixedText(field, s);
    }
    // Tables with every field of the first rows set, as a download leaves them.
    static AprsShowTables Sample() {
        std::mt19937 rng(51);
        AprsShowTables t;
        t.AprsShowCount = 40;
        t.AprsWeatherShowCount = 7;
        for (int i = 0; i < 40; ++i) {
            AprsShowData& r = t.AprsShowList[i];
            r.Valid = 1;
            Fill(rng, r.SourceAdd);
            r.SourceId = static_cast<Byte>(rng());
            r.LeadByte = static_cast<Byte>(rng());
            r.SymbolCode = static_cast<Byte>(rng());
            r.Direction = static_cast<Integer>(rng());
            r.Distance = static_cast<std::uint32_t>(rng());
            Fill(rng, r.PercentText);
            r.SymbolTable = static_cast<Byte>(rng());
            Fill(rng, r.Temperature);
            Fill(rng, r.RecvTime);
            for (auto& p : r.Path) Fill(rng, p);
            Fill(rng, r.InfoText);
            Fill(rng, r.Course);
            Fill(rng, r.Speed);
            Fill(rng, r.Altitude);
            Fill(rng, r.Latitude);
            Fill(rng, r.Longitude);
            r.RecordType = static_cast<Integer>(rng() % 10);
        }
        for (int i = 0; i < 7; ++i) {
            AprsWeatherShowData& w = t.AprsWeatherShowList[i];
            w.Valid = 1;
            Fill(rng, w.SourceAdd);
            w.SourceId = static_cast<Byte>(rng());
            Fill(rng, w.RecvTime);
            Fill(rng, w.WxTime);
            Fill(rng, w.WindDirection);
            Fill(rng, w.WindSpeed);
            Fill(rng, w.WindGust);
            Fill(rng, w.Temperature);
            Fill(rng, w.RainHour);
            Fill(rng, w.Rain24Hour);
            Fill(rng, w.RainMidnight);
            Fill(rng, w.Humidity);
            Fill(rng, w.Pressure);
        }
        return t;
    }

    CodePageConverter ansi_{1252};
    // Must stay below ansi_: members are built in declaration order, and this one is constructed
    // from the converter.
    AprsDatFile file_{ansi_};
    fs::path dir_;
};

TEST_F(AprsDatFileTest, EmptyTablesSaveAsZeroBytes) {
    const std::string bytes = file_.Encode(AprsShowTables{});
    // The size is 8 bytes of counts, 256 reports of 387 bytes and 256 weather rows of 67: 8 +
    // 99072 + 17152 = 116232. It does not depend on how many rows are in use.
    ASSERT_EQ(bytes.size(), 116232u);
    EXPECT_EQ(bytes.find_first_not_of('\0'), std::string::npos);
}

TEST_F(AprsDatFileTest, FieldsLieWhereTheFormatPutsThem) {
    AprsShowTables t;
    t.AprsShowCount = 1;
    t.AprsWeatherShowCount = 1;
    t.AprsShowList[0].Valid = 1;
    SetFixedText(t.AprsShowList[0].SourceAdd, "AB1CD");
    // Four different bytes make the byte order visible: little-endian storage gives 4, 3, 2, 1 in
    // the file.
    t.AprsShowList[0].Distance = 0x01020304;
    t.AprsShowList[0].RecordType = 4;
    SetFixedText(t.AprsWeatherShowList[0].Pressure, "10132");
    const std::string b = file_.Encode(t);
    // The explicit lengths here and below are needed because a string built from the literal alone
    // would end at its first NUL.
    EXPECT_EQ(b.substr(0, 8), std::string("\1\0\0\0\1\0\0\0", 8));
    // Text shorter than its field is followed by one NUL and then spaces: five characters, the NUL
    // and two spaces fill the eight bytes.
    EXPECT_EQ(b.substr(8 + 2, 8), std::string("AB1CD\0  ", 8));
    EXPECT_EQ(b.substr(8 + 15, 4), std::string("\4\3\2\1", 4));
    // The record type takes the last two bytes of the 387-byte report, at offsets 385 and 386.
    EXPECT_EQ(b.substr(8 + 385, 2), std::string("\4\0", 2));
    // Weather rows begin after all 256 report places, at 8 + 256 * 387 = 99080, and pressure fills
    // the last five of a row's 67 bytes.
    EXPECT_EQ(b.substr(99080 + 62, 5), "10132");
}

TEST_F(AprsDatFileTest, SaveThenLoadGivesTheSameTables) {
    const AprsShowTables t = Sample();
    const fs::path path = dir_ / "reports.dat";
    ASSERT_TRUE(file_.Save(path, t));
    EXPECT_EQ(fs::file_size(path), 116232u);
    const auto loaded = file_.Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, t);
}

TEST_F(AprsDatFileTest, RefusesFilesOfOtherLengthsAndCounts) {
    const std::string good = file_.Encode(Sample());
    // Overwrites a four-byte little-endian count in an otherwise good file: 257 becomes 01 01 00
    // 00. Offset 0 holds the report count and offset 4 the weather count.
    auto withCount = [&](int at, std::uint32_t v) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte long", good + '\0'},
        {"empty", ""},
        {"257 reports", withCount(0, 257)},
        {"-1 reports", withCount(0, 0xFFFFFFFF)},
        {"257 weather rows", withCount(4, 257)},
        {"-1 weather rows", withCount(4, 0xFFFFFFFF)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(file_.Decode(c.bytes)) << c.name;
        const fs::path path = dir_ / "bad.dat";
        // The same bytes go through a file too, so Load is shown to refuse what Decode refuses.
        ASSERT_TRUE(WriteFileAtomically(path, c.bytes));
        EXPECT_FALSE(file_.Load(path)) << c.name;
    }
    // 256 is the largest count accepted, matching the table size; that only 40 of those rows were
    // filled does not matter.
    EXPECT_TRUE(file_.Decode(withCount(0, 256)));
    EXPECT_FALSE(file_.Load(dir_ / "missing.dat"));
}

TEST_F(AprsDatFileTest, AFailedSaveKeepsTheOldFile) {
    const fs::path path = dir_ / "reports.dat";
    ASSERT_TRUE(file_.Save(path, Sample()));
    const auto before = ReadWholeFile(path);
    // A folder where the temporary would go makes the save fail.
    const fs::path blocked = dir_ / "sub";
    fs::create_directories(blocked / "reports.dat");
    // The target name is already taken by a folder, which a file cannot replace.
    EXPECT_FALSE(file_.Save(blocked / "reports.dat", AprsShowTables{}));
    // Without write permission on the folder no new file can be created in it, though the old one
    // stays readable. Root is not bound by this, so the save may succeed and the checks below
    // apply only when it failed.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    const bool saved = file_.Save(path, AprsShowTables{}, &error);
    // Restored before the checks, so that TearDown can delete the folder whatever they find.
    fs::permissions(dir_, fs::perms::owner_all);
    if (!saved) {
        EXPECT_FALSE(error.empty());
    }
    if (!saved) EXPECT_EQ(ReadWholeFile(path), before);
}

}  // namespace
}  // namespace k230r
