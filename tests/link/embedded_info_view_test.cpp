#include "link/embedded_info_view.h"

#include <gtest/gtest.h>

#include "core/model/bands.h"
#include "session_fixture.h"
#include "support/test_ports.h"

namespace k230r {
namespace {

TEST(EmbeddedInfoView, AReadFromTheRadioShowsItsFieldsAndWritesNothing) {
    radiosim::RadioOptions options;
    options.bandCode = 32;
    SessionWorld w(options);
    PokeRadioText(w.lw.radio, 0x2FA002C, "0086");
    PokeRadioText(w.lw.radio, 0x2FA0030, "SN-0001234567890");  // all 16 bytes
    PokeRadioText(w.lw.radio, 0x2FA0040, "2024-05-06");
    PokeRadio(w.lw.radio, 0x2FA004A, {0x00});
    PokeRadioText(w.lw.radio, 0x2FA0050, "B7");
    PokeRadio(w.lw.radio, 0x2FA0052, {0x00});
    PokeRadioText(w.lw.radio, 0x2FA00A0, "Lee");
    PokeRadio(w.lw.radio, 0x2FA00A3, {0x00});
    // The image is not cleared first: a byte outside what the read fills stays.
    w.image->Image.WriteByte(0x100, 0x5A);
    ASSERT_TRUE(ReadRMGDataFromRadio(w.session));
    EXPECT_EQ(w.image->Image.ReadByte(0x100), 0x5A);
    EXPECT_EQ(w.FramesOf(radiosim::FrameKind::Write), 0u);
    EXPECT_TRUE(w.Texts().empty());
    EXPECT_TRUE(w.ui.progress.empty());
    ASSERT_TRUE(w.ui.shownInfo && w.ui.shownRadio);

    const EmgView view = ShowBydata(*w.ui.shownInfo, w.ui.shownRadio->RadioModelText, w.ui.shownRadio->RadioBandCode);
    EXPECT_EQ(view.models, (std::vector<std::string>{"K230R-UHF", "K230R-VHF", "K230R-LHF", "K230R-MHF"}));
    EXPECT_EQ(view.model, "K230R-VHF");
    EXPECT_EQ(view.bandText, GetBandShowText(32));
    EXPECT_FALSE(view.bandText.empty());
    EXPECT_EQ(view.band, "Band 1");
    EXPECT_EQ(view.boxes[0], "0086");
    EXPECT_EQ(view.boxes[1], "SN-0001234567890");
    EXPECT_EQ(view.boxes[2], "2024-05-06");
    EXPECT_EQ(view.boxes[6], "B7");
    EXPECT_EQ(view.boxes[11], "Lee");
    // Never-loaded bytes read 0xFF: a fixed text keeps them, as the radio holds them.
    EXPECT_FALSE(view.boxes[3].empty());
    for (const int hidden : {5, 7, 12}) {
        EXPECT_FALSE(IsEmgBoxShown(hidden));
        EXPECT_EQ(view.boxes[static_cast<std::size_t>(hidden)], "");
    }
}

TEST(EmbeddedInfoView, APortThatWillNotOpenEndsTheCommand) {
    UnpluggedPort unplugged;
    SessionWorld w({}, &unplugged);
    EXPECT_FALSE(ReadRMGDataFromRadio(w.session));
    EXPECT_EQ(w.Texts().size(), 1u) << "the port tells why";
    EXPECT_EQ(w.lw.link.CommOperation, 0);
    EXPECT_EQ(w.FramesOf(radiosim::FrameKind::Program), 0u);
    EXPECT_FALSE(w.ui.shownInfo.has_value());
}

TEST(EmbeddedInfoView, AnUnknownModelShowsTheFirstEntry) {
    const EmgView view = ShowBydata(EmbeddedInfoData{}, "K999", 64);
    EXPECT_EQ(view.model, "K230R-UHF");
    EXPECT_EQ(ShowBydata(EmbeddedInfoData{}, "K230R", 64).model, "K230R-LHF");
}

TEST(EmbeddedInfoView, CaptionsAreEnglishForAllButSimplifiedChinese) {
    struct Case {
        int languageId;
        const char* window;
        const char* serial;
        const char* frame;
    };
    const Case cases[] = {
        {1, "Embedded Message", "Serial Number", "Dealer Information"},
        {2, "嵌入信息", "序列号", "经销商信息"},
        {3, "Embedded Message", "Serial Number", "Dealer Information"},
        {4, "Embedded Message", "Serial Number", "Dealer Information"},
        {5, "Embedded Message", "Serial Number", "Dealer Information"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageId);
        const EmgCaptions captions = GetEmgCaptions(c.languageId);
        EXPECT_EQ(captions.window, c.window);
        EXPECT_EQ(captions.labels[1], c.serial);
        EXPECT_EQ(captions.dealerFrame, c.frame);
        EXPECT_EQ(captions.labels[5], "");
        EXPECT_EQ(captions.labels[12], "");
        EXPECT_EQ(captions.description, c.languageId == 2 ? "" : "Description");
    }
}

TEST(EmbeddedInfoView, BasicInformationShowsTheDataSetsBandAndTheLastRadiosVersion) {
    SessionWorld w;
    w.cfg->BandCode = 32;
    NormalView view = GetNormalView(w.lw.texts, w.cfg->ModelName, w.cfg->BandCode, w.session.Radio.RadioVersionText);
    EXPECT_EQ(view.caption, w.lw.texts.GetLangText(30000, "OTHER"));
    EXPECT_EQ(view.labels[2], w.lw.texts.GetLangText(30012, "OTHER"));
    EXPECT_EQ(view.boxes[0], "K230R-VHF");
    EXPECT_EQ(view.boxes[1], GetBandShowText(32));
    EXPECT_EQ(view.boxes[2], "V1.00");
    ASSERT_TRUE(w.session.Run(3));
    view = GetNormalView(w.lw.texts, w.cfg->ModelName, w.cfg->BandCode, w.session.Radio.RadioVersionText);
    EXPECT_EQ(view.boxes[2], "V1.01");
    w.cfg->BandCode = 0;
}

}  // namespace
}  // namespace k230r
