#include "core/platform/file_dialogs.h"

#include <gtest/gtest.h>

namespace k230r {
namespace {

TEST(FileFilter, SplitsNamesAndPatterns) {
    EXPECT_EQ(SplitFileFilter("Data (*.rdt)|*.rdt|Old (*.dcf)|*.dcf"),
              (std::vector<FileFilter>{{"Data (*.rdt)", "*.rdt"}, {"Old (*.dcf)", "*.dcf"}}));
    EXPECT_EQ(SplitFileFilter("All"), (std::vector<FileFilter>{{"All", "*"}}));
    EXPECT_TRUE(SplitFileFilter("").empty());
}

}  // namespace
}  // namespace k230r
