// A configuration read from one radio, saved to a data file, opened into a fresh configuration
// and written to a second radio: the second radio ends up with the first one's memory, except
// the blocks holding what a data file does not keep.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "files/data_changed.h"
#include "files/data_file.h"
#include "session_fixture.h"

namespace k230r {
namespace {

constexpr Integer kRead = 1;
constexpr Integer kWrite = 2;

class NoWindow final : public DataFileView {
public:
    void ShowListByData() override {}
    void SetCaption(std::string_view) override {}
};

// The data files of a session world's configuration.
struct Files {
    explicit Files(SessionWorld& w)
        : store(AppPaths{w.lw.folder.path() / "share", w.lw.folder.path() / "config", w.lw.folder.path() / "state"}),
          file(DataFileServices{*w.cfg, w.lw.notifier, w.lw.texts, ansi, "Soft_German", view, loaders, store, {}}) {}
    CodePageConverter ansi{kCodePageWestern};
    NoWindow view;
    DataFileLoaders loaders;
    ChannelTemplateStore store;
    DataFile file;
};

using Memory = std::map<std::uint32_t, radiosim::Block>;

TEST(RadioFileRadio, TheSecondRadioGetsTheFirstOnesMemory) {
    TempFolder folder;
    const auto path = folder.path() / "radio.rdt";
    Memory first;
    {
        SessionWorld a;
        DataSet& rich = SpareDataSet(0);
        rich = a.cfg->work;
        AddRichData(rich, 300);
        const auto encoded = a.LoadRadioWith(rich);
        for (const std::uint32_t block : encoded->TransferPassMap.Blocks()) {
            first[block * 16] = a.lw.radio.ReadBlock(block * 16);
        }
        ASSERT_TRUE(a.session.Run(kRead)) << ::testing::PrintToString(a.Texts());
        Files files(a);
        ASSERT_TRUE(files.file.SaveCurDataFile(path)) << ::testing::PrintToString(a.Texts());
    }

    SessionWorld b;
    Files files(b);
    ASSERT_TRUE(files.file.OpenDataFile(path, true)) << ::testing::PrintToString(b.Texts());
    EXPECT_FALSE(IsCurDataChanged(*b.cfg));
    ASSERT_TRUE(b.session.Run(kWrite)) << ::testing::PrintToString(b.Texts());

    const auto& written = b.lw.radio.WrittenBlocks();
    std::set<std::uint32_t> addresses(written.begin(), written.end());
    for (const auto& [address, block] : first) addresses.insert(address);
    std::vector<std::string> differing;
    for (const std::uint32_t address : addresses) {
        const auto it = first.find(address);
        const radiosim::Block expected = it != first.end() ? it->second : radiosim::Block{};
        if (b.lw.radio.ReadBlock(address) != expected || !written.contains(address)) {
            char text[16];
            std::snprintf(text, sizeof text, "%08X", address);
            differing.emplace_back(text);
        }
    }
    EXPECT_EQ(differing, std::vector<std::string>{});
}

}  // namespace
}  // namespace k230r
