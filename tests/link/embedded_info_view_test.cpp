#include "link/embedded_info_view.h"

#include <gtest/gtest.h>

#include "core/model/bands.h"
#include "image/memory_map.h"
#include "link/embedded_info.h"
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
    // Never-loaded bytes read 0xFF: the radio holds the field erased, and it shows empty.
    EXPECT_EQ(view.boxes[3], "");
    for (const int hidden : {5, 7, 12}) {
        EXPECT_FALSE(IsEmgBoxShown(hidden));
        EXPECT_EQ(view.boxes[static_cast<std::size_t>(hidden)], "");
    }
}

// The model text and the area code end at their first 0x00 or 0xFF; the fixed texts end at their
// first 0x00 only, for 0xFF is a letter in some code pages ('ÿ' in the Western, 'я' in the Cyrillic
// one). A fixed text the radio never wrote is all 0xFF (erased) and shows empty.
TEST(EmbeddedInfoView, FixedTextsEndAtTheirFirstNulAndErasedOnesShowEmpty) {
    struct Case {
        std::uint32_t offset;
        std::string bytes;  // written over the erased block
        int box;
        const char* shown;
    };
    const CodePageConverter western(kCodePageWestern);
    const CodePageConverter cyrillic(kCodePageCyrillic);
    ASSERT_TRUE(cyrillic.available());
    const auto ff = [](std::size_t n) { return std::string(n, '\xFF'); };
    const std::string reason = cyrillic.Encode(u"Замена дисплея и динамика");
    ASSERT_NE(reason.find('\xFF'), std::string::npos);  // 'я'
    struct Table {
        const CodePageConverter& codePage;
        std::vector<Case> cases;
    };
    const Table tables[] = {
        {western,
         {
             {0x2C, "12", 0, "12"},                                           // area code, the rest erased
             {0x30, "", 1, ""},                                               // serial number never written
             {0x40, std::string("2024-05-06\0", 11), 2, "2024-05-06"},       // production date
             {0x50, std::string("B7\xFFX\0", 5), 6, "B7ÿX"},                 // batch number
             {0x60, "2024-01-02", 3, "2024-01-02ÿÿÿÿÿÿ"},                     // erased bytes up to its end
             {0xA0, std::string("Lee\0\xFF", 5), 11, "Lee"},                 // seller
             {0xB0, std::string("Keypad\xFFjunk\0", 12), 4, "Keypadÿjunk"},  // maintenance reason
         }},
        {cyrillic,
         {
             {0x2C, ff(1) + "7", 0, ""},                         // area code erased from its first byte
             {0x70, ff(16), 8, ""},                              // dealer code erased
             {0x90, cyrillic.Encode(u"Май") + '\0', 10, "Май"},  // sell date
             {0xA0, cyrillic.Encode(u"Илья"), 11, "Ильяяяяяяяяяяяяя"},  // 'я' and erased bytes alike
             {0xB0, reason + '\0', 4, "Замена дисплея и динамика"},
         }},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.codePage.codePage());
        CommImage image;
        for (std::uint32_t at = 0; at < 256; ++at) image.WriteByte(mem::kEmbeddedInfo + at, 0xFF);
        for (const Case& c : t.cases) {
            for (std::size_t i = 0; i < c.bytes.size(); ++i) {
                image.WriteByte(mem::kEmbeddedInfo + c.offset + static_cast<std::uint32_t>(i), static_cast<Byte>(c.bytes[i]));
            }
        }
        EmbeddedInfoData info{};
        GetEMGFromCommData(image, t.codePage, info);
        EXPECT_EQ(FixedTextUtf8(info.RadioType), "");
        const EmgView view = ShowBydata(info, "K230R", 0);
        std::array<std::string, kEmgBoxes> expected{};
        for (const Case& c : t.cases) expected[static_cast<std::size_t>(c.box)] = c.shown;
        for (int box = 0; box < kEmgBoxes; ++box) {
            EXPECT_EQ(view.boxes[static_cast<std::size_t>(box)], expected[static_cast<std::size_t>(box)]) << box;
        }
    }
    // The description's label names a box that is shown: the maintenance reason's.
    EXPECT_TRUE(IsEmgBoxShown(kEmgDescriptionBox));
    EXPECT_EQ(GetEmgCaptions(1).labels[kEmgDescriptionBox], "Maintained");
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
