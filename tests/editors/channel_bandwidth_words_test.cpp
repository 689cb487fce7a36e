// A channel's bandwidth in the words of every place that shows it: the channel grid, the channel
// editor, the channel list file and the factory's production export, in every language.
//
// WN 0 is the 12.5 kHz channel: digital channels and the band that allows one bandwidth only keep
// it, and new channels start on it. WN 1 is the 25 kHz channel.
#include <gtest/gtest.h>

#include "channel_fixture.h"
#include "exchange/list_file.h"
#include "exchange/list_kinds.h"
#include "image/radio_image.h"
#include "lists/row_renderer.h"

namespace k230r {
namespace {

class BandwidthWords : public ChannelSuite {
protected:
    // The value of the bandwidth column in the channel's line of the list file.
    std::u16string ListFileValue(const ListTexts& texts, long entry) {
        ListLineSplitter header;
        ListLineSplitter row;
        header.SplitListLine(GetListFileHeader(DefaultListKindCodecs(), texts, *cfg_, list_kind::Channels));
        row.SplitListLine(GetListFileRow(DefaultListKindCodecs(), texts, *cfg_, list_kind::Channels, entry));
        for (int i = 0; i < header.ListLineFieldCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (ChannelListCodec().ColumnByTitle(texts, header.ListLineFields[at]) == kBandwidthColumn) {
                return row.ListLineFields[at];
            }
        }
        ADD_FAILURE() << "no bandwidth column";
        return {};
    }
    static constexpr int kBandwidthColumn = 6;
};

TEST_F(BandwidthWords, TheGridTheEditorTheListFileAndTheExportSayTheSame) {
    struct Case {
        Integer WN;
        const char* english;
    };
    const Case cases[] = {{0, "12.5K"}, {1, "25K"}};
    auto image = std::make_unique<RadioImage>();
    image->WriteMapMarking = 0;
    for (const LanguageInfo& info : kLanguages) {
        const LanguageTexts lang(ShippedTexts(), LanguageChoice{info.LanguageId, std::string(info.LanguageFileName)});
        const ListTexts listTexts(lang);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(info.LanguageFileName) + " WN " + std::to_string(c.WN));
            UsedChannel(1, u"Ch").WN = c.WN;

            cfg_->CurListRow[ListChannels] = 1;
            const ChannelEditorModel editor({{*cfg_, lang, notifier_, *ansi_, redraw_}, session_, extended_, store_});
            const ChannelChoice& bandwidth = editor.combo(channel::kBandwidth);
            ASSERT_EQ(bandwidth.index, c.WN);
            ASSERT_EQ(bandwidth.items.size(), 2u);
            const std::string shown = Utf16ToUtf8(bandwidth.items[static_cast<std::size_t>(c.WN)]);
            EXPECT_EQ(editor.record().WN, c.WN);

            GridRow row;
            ASSERT_TRUE(ShowListRowByData(Data(), lang, ListChannels, 1, 0, row));
            EXPECT_EQ(row.cells[5], shown);

            EXPECT_EQ(Utf16ToUtf8(ListFileValue(listTexts, 1)), shown);

            image->AutoTestRowCount = 0;
            image->AddAutoTestChannel(Channel(1), 0, -1, lang);
            EXPECT_EQ(image->AutoTestCells[7], "宽窄带|" + shown);

            if (info.LanguageId == 1) EXPECT_EQ(shown, c.english);
        }
        // The words of the two bandwidths differ, or a list file would read 25 kHz back as 12.5.
        EXPECT_NE(lang.GetLangText(20061, "OTHER"), lang.GetLangText(20062, "OTHER"));
    }
}

}  // namespace
}  // namespace k230r
