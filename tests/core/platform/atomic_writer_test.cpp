/*
 * Checks that a file written in pieces changes in one step or not at all. An AtomicFileWriter
 * takes pieces through Append and puts them in place at Commit; going out of scope without Commit
 * drops them. After a commit, an abandoned write and a failed one the tests read the target and
 * count the folder's entries, since a temporary left behind would add one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/platform/atomic_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFileWriter, PiecesOfAnySizeArriveInOrderOnlyAtCommit) {
    TempFolder temp;
    const fs::path file = temp.path() / "out.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    std::string expected;
    {
        AtomicFileWriter writer(file);
        ASSERT_TRUE(writer.ok());
        for (const std::size_t size : {3u, 5000u, 3u << 20, 1u, (1u << 20) - 1, 7u}) {
            // The letter comes from the length so far, so neighbouring pieces differ (a, d, l, z,
            // a, v) and a lost or swapped one shows.
            const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
            expected += piece;
            ASSERT_TRUE(writer.Append(piece));
        }
        EXPECT_EQ(ReadWholeFile(file), "old");
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_EQ(ReadWholeFile(file), expected);
    EXPECT_EQ(EntriesIn(temp.path()), 1u);
}

TEST(AtomicFileWriter, AnAbandonedOrFailedWriteKeepsTheOldFileAndNoTemporary) {
    TempFolder temp;
    const fs::path file = temp.path() / "out.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    {
        AtomicFileWriter abandoned(file);
        ASSERT_TRUE(abandoned.Append(std::string(3u << 20, 'x')));
    }
    EXPECT_EQ(ReadWholeFile(file), "old");
    EXPECT_EQ(EntriesIn(temp.path()), 1u);

    {
        // A disk that fills up on the way.
        const FileSizeLimit limit(2u << 20);
        AtomicFileWriter writer(file);
        bool appended = true;
        for (int i = 0; i < 8 && appended; ++i) appended = writer.Append(std::string(1u << 20, 'y'));
        // The 2 MiB limit may show in an Append or not until Commit, as bytes may be buffered;
        // either counts. After that the writer stays failed.
        EXPECT_FALSE(appended && writer.Commit());
        EXPECT_FALSE(writer.Append("more"));
        EXPECT_FALSE(writer.error().empty());
    }
    EXPECT_EQ(ReadWholeFile(file), "old");
    EXPECT_EQ(EntriesIn(temp.path()), 1u);

    // A folder that cannot be made.
    ASSERT_TRUE(WriteFileAtomically(temp.path() / "plain", "a file"));
    // A plain file stands where the folder would have to be, which stops root too, unlike
    // permissions.
    AtomicFileWriter nowhere(temp.path() / "plain" / "out.txt");
    EXPECT_FALSE(nowhere.ok());
    EXPECT_FALSE(nowhere.Append("x"));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_FALSE(nowhere.error().empty());
}

}  // namespace
}  // namespace k230r
