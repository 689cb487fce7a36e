// The whole road of another model's file: the data file is handed to the model's importer, whose
// converter fills the tree; the tree is read over the working data, and the open tells what could
// not be taken instead of "Load File OK".
#include <gtest/gtest.h>

#include "files/data_file_fixture.h"
#include "siblings/standard_reader.h"
#include "siblings/support/tree_builder.h"

namespace k230r {
namespace {

using testing::Item;
using testing::Node;

class TreeSibling final : public SiblingImporter {
public:
    explicit TreeSibling(std::vector<Node> tree) : tree_(std::move(tree)) {}
    int CheckFileHeader(FixedText<8>& model, FixedText<4>&) override {
        return FixedTextUtf8(model) == "SIBLING" ? 0 : 1;
    }
    int IsFileData_Ver(std::string_view) override { return 0; }
    bool Load(const std::filesystem::path&, const Configuration& cfg, DataSet& staging, ImportNotes& notes) override {
        StartStagingFromWork(cfg, staging);
        StandardTree tree;
        testing::BuildTree(tree, tree_);
        ChannelData channelTemplate{};
        channelTemplate.RX_Fre = 440.0;
        return K230R_Data_From_Standard(tree, "K230R", cfg, staging, channelTemplate, notes);
    }

private:
    std::vector<Node> tree_;
};

TEST(SiblingOpen, TheTreeIsLaidOverTheWorkingDataAndWhatWasSkippedIsTold) {
    testing::FilesWorld w;
    w.loaders.SetSibling(SiblingModel::K215AX, std::make_unique<TreeSibling>(std::vector<Node>{
                                                   {"Band", "not a band"},
                                                   {"Channel", "",
                                                    {Item("CH", 0, {{"Valid", "1"}, {"RX_Fre", "441"}}),
                                                     Item("CH", 9, {{"Valid", "1"}, {"RX_Fre", "442"}, {"Call_ID", "40000"}})}},
                                                   {"Option", "", {{"Beep", "1"}}}}));
    auto data = NewDataSet(w.cfg.file);
    SetFixedText(data->RadioSettings.Model, "SIBLING");
    const auto path = w.Path("other.rdt");
    testing::WriteBytes(path, testing::Container(w.Body(*data)));
    // Unsaved edits the file does not name stay.
    w.cfg.work.RadioSettings.Optional.TOT = 7;
    w.cfg.work.RadioSettings.Optional.Beep = 0;
    w.cfg.IsUntitled = 0;

    ASSERT_TRUE(w.Open(path, true));

    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{w.Text(98101) + "\nChannel\n" + w.Text(98102)});
    const auto& work = w.cfg.work;
    EXPECT_EQ(work.ChannelList[0].RX_Fre, 441.0);
    EXPECT_EQ(work.ChannelList[9].RX_Fre, 442.0);
    EXPECT_EQ(work.ChannelList[1].Valid, 0);
    EXPECT_EQ(work.RadioSettings.Optional.Beep, 1);
    EXPECT_EQ(work.RadioSettings.Optional.TOT, 7);
    EXPECT_EQ(w.cfg.BandCode, 0);
    EXPECT_EQ(w.cfg.IsUntitled, -1);
}

}  // namespace
}  // namespace k230r
