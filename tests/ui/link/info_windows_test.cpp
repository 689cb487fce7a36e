/*
 * Checks two read-only information windows against the language texts, and the auto test window
 * against the radio image it marks. The information windows are built from plain values and
 * compared box by box. The auto test window works on the fixture's image, link and configuration:
 * opening it switches block marking on in the image, and export, Cancel or closing switches it off
 * again. The tests therefore read the image's two marking fields before and after each way out,
 * and a scripted save dialog stands for the user's choice of file.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "core/model/bands.h"
#include "core/model/new_data.h"
#include "core/text/radio_text.h"
#include "support/shared_data_sets.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"
#include "ui/link/auto_test_window.h"
#include "ui/link/info_windows.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// The braces zero the whole record first, so fields not set here are empty rather than random.
EmbeddedInfoData SomeInfo() {
    EmbeddedInfoData info{};
    SetFixedText(info.AreaCode, std::string_view("0086"));
    SetFixedText(info.SerialNumber, std::string_view("SN-0001234567890"));
    SetFixedText(info.MaintainedReason, std::string_view("Keypad replaced"));
    SetFixedText(info.Seller, std::string_view("Lee"));
    return info;
}

TEST(EmgWindow, ShowsTheDecodedFieldsUnderTheCaptionsOfTheLanguage) {
    UiHarness ui;
    // All three languages go through every check; language 4 just saves no screenshot.
    for (const int languageId : {1, 2, 4}) {
        SCOPED_TRACE(languageId);
        EmgWindow window(SomeInfo(), "K230R", 32, languageId, ui.services);
        if (languageId != 4) SaveScreenshot(window, languageId == 1 ? "emg_window" : "emg_window_chinese");
        const EmgCaptions captions = GetEmgCaptions(languageId);
        EXPECT_EQ(window.windowTitle(), Q(captions.window));
        EXPECT_EQ(window.label(1).text(), Q(captions.labels[1]));
        EXPECT_EQ(window.dealerFrame().title(), Q(captions.dealerFrame));
        // The suffix follows the band code: 32 gives VHF here, while code 0 gives UHF in the
        // NormalWindow test.
        EXPECT_EQ(window.modelBox().currentText(), "K230R-VHF");
        // isVisibleTo asks whether the box would show if the window did, so it works before the
        // window is shown.
        EXPECT_FALSE(window.bandBox().isVisibleTo(&window));
        // The text box returns its lines separated by a bare newline, so the CR LF of the band
        // text is reduced before comparing.
        EXPECT_EQ(window.bandText().toPlainText(), Q(GetBandShowText(32)).replace("\r\n", "\n"));
        EXPECT_EQ(window.box(1).text(), "SN-0001234567890");
        EXPECT_EQ(window.box(11).text(), "Lee");
        EXPECT_TRUE(window.box(4).isReadOnly());
        // The description's label stands below the maintenance reason's own, both beside its box.
        ShowAndSettle(window);
        const QRect own = window.label(kEmgDescriptionBox).geometry();
        const QRect description = window.descriptionLabel().geometry();
        const QRect box = window.box(kEmgDescriptionBox).geometry();
        EXPECT_EQ(window.descriptionLabel().text(), Q(captions.description));
        EXPECT_GE(description.top(), own.bottom());
        EXPECT_LT(description.right(), box.left());
        // Together with the next check this makes the box overlap both labels in height: it starts
        // above the end of the lower label and ends below the start of the upper one.
        EXPECT_LT(box.top(), description.bottom());
        EXPECT_GT(box.bottom(), own.top());
        for (const int hidden : {5, 7, 12}) {
            EXPECT_FALSE(window.box(hidden).isVisibleTo(&window));
            EXPECT_FALSE(window.label(hidden).isVisibleTo(&window));
            // Hidden boxes must also hold no text, so nothing is filled in unseen.
            EXPECT_TRUE(window.box(hidden).text().isEmpty());
        }
        EXPECT_EQ(window.closeButton().text(), Q(ui.texts.GetLangText(90002, "OTHER")));
        QTest::mouseClick(&window.closeButton(), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST(NormalWindow, ShowsModelBandAndVersion) {
    UiHarness ui;
    NormalWindow window(GetNormalView(ui.texts, "K230R", 0, "V100"), ui.services);
    SaveScreenshot(window, "normal_window");
    EXPECT_EQ(window.windowTitle(), Q(ui.texts.GetLangText(30000, "OTHER")));
    EXPECT_EQ(window.label(1).text(), Q(ui.texts.GetLangText(30011, "OTHER")));
    EXPECT_EQ(window.box(0).text(), "K230R-UHF");
    // The version goes in as V100 and is shown with a point before its last two digits.
    EXPECT_EQ(window.box(2).text(), "V1.00");
}

// The save dialog of the export: the name the user picks (nothing: Cancel) and the filter shown.
struct ExportFileDialog final : FileDialogs {
    // Ignores the suggested path and copies the filter, because the view need not outlive the
    // call. An empty chosen plays the part of Cancel.
    std::optional<fs::path> ShowSave(std::string_view shown, const fs::path&) override {
        filter = shown;
        return chosen;
    }
    std::optional<fs::path> ShowOpen(std::string_view) override { return std::nullopt; }
    std::optional<fs::path> chosen;
    std::string filter;
};

class AutoTestWindowTest : public ::testing::Test {
protected:
    // Runs before each test, since the configuration is shared and may hold another test's data.
    // The band text must be set before it is parsed, and channel 0 is filled in after InitNewData.
    // EXPECT is used because gtest's ASSERT macros cannot be used in a constructor.
    AutoTestWindowTest() {
        cfg.ModelName = kModelText;
        cfg.BandCode = 0;
        cfg.BandText = GetBandText(0);
        EXPECT_TRUE(ParseBandString(cfg, ui.notifier));
        ChannelTemplateStore store(ui.paths);
        InitNewData(cfg, store);
        cfg.work.ChannelList[0].Valid = 1;
        cfg.work.ChannelList[0].RX_Fre = 435.0125;
    }
    // The window gets the fixture's own image and link, so a test can see there what the window
    // did.
    std::unique_ptr<AutoTestWindow> Open() {
        return std::make_unique<AutoTestWindow>(AutoTestServices{cfg, *image, ctx, link, gbk, ui.notifier}, ui.services,
                                                dialogs);
    }

    // Members are built in this order, and later ones take earlier ones: ctx needs ui and text,
    // log needs ui, and link needs port and log. Moving one above what it uses would hand over an
    // object not yet built.
    UiHarness ui;
    Configuration& cfg = SharedConfiguration();
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    RadioTextCodec text{LocaleInputs{"409", 10, ""}};
    ImageContext ctx{ui.notifier, text, ui.texts};
    UnpluggedPort port;
    TraceLog log{ui.notifier, ui.paths.statePath("Log_Str.txt")};
    LinkSession link{port, LinkServices{ui.notifier, ui.pump, ui.texts, log, {}, {}}};
    CodePageConverter gbk{kCodePageSimplifiedChinese};
    TempFolder folder;
    ExportFileDialog dialogs;
};

TEST_F(AutoTestWindowTest, FixedBoxesAndMarkingWhileOpen) {
    auto window = Open();
    SaveScreenshot(*window, "auto_test_window");
    EXPECT_EQ(window->windowTitle(), "电调生产频设置");
    EXPECT_EQ(window->exportButton().text(), "导出");
    EXPECT_EQ(window->cancelButton().text(), "取消");
    for (int i = 0; i < kAutoTestBoxes; ++i) {
        SCOPED_TRACE(i);
        // Box 0 alone is checked and no box can be changed; boxes 11 and 14 exist but are hidden.
        EXPECT_EQ(window->box(i).isChecked(), i == 0);
        EXPECT_FALSE(window->box(i).isEnabled());
        EXPECT_EQ(window->box(i).isVisibleTo(window.get()), i != 11 && i != 14);
    }
    // The two fields move in opposite directions: open is -1 and 0, ended is 0 and -1.
    EXPECT_EQ(image->BlockMarkMode, -1);
    EXPECT_EQ(image->WriteMapMarking, 0);
    // Cancel and the close box end marking as the export does.
    QTest::mouseClick(&window->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(image->BlockMarkMode, 0);
    EXPECT_EQ(image->WriteMapMarking, -1);
    // Open runs before the assignment destroys the old window, so for a moment both exist on the
    // same image.
    window = Open();
    ShowAndSettle(*window);
    window->close();
    EXPECT_EQ(image->BlockMarkMode, 0);
    EXPECT_EQ(image->WriteMapMarking, -1);
}

TEST_F(AutoTestWindowTest, ExportWritesTheChosenFileAndCloses) {
    const fs::path file = folder.path() / "line.EPM";
    auto window = Open();
    // Starts with both objects selected so that the change to {0, 1} made by the export can be
    // seen.
    link.CommObjectSelection = {1, 1};
    dialogs.chosen = file;
    QTest::mouseClick(&window->exportButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.filter, "电调生产频 (*.EPM)|*.EPM");
    // ASSERT, because the file checks below need a written file; on failure the notifier's
    // messages tell why.
    ASSERT_EQ(window->lastResult, AutoTestExport::Result::Written) << ::testing::PrintToString(ui.notifier.texts());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(link.CommObjectSelection, (std::array<Integer, 2>{0, 1}));
    EXPECT_EQ(image->WriteMapMarking, -1);
    EXPECT_EQ(image->BlockMarkMode, 0);
    // The product is 402,653,184, which fits an unsigned 32-bit value, so the bound does not wrap.
    EXPECT_GT(fs::file_size(file), 0x8000000u * 3);
    // An empty notifier here also means that the message checked at the end comes from the
    // cancelled export alone.
    EXPECT_TRUE(ui.notifier.texts().empty());

    // A cancelled file dialog: the message, and the dialog closes.
    window = Open();
    dialogs.chosen.reset();
    QTest::mouseClick(&window->exportButton(), Qt::LeftButton);
    // Accepted even though no file was written, so this result alone does not tell success;
    // lastResult is what the first half checks for that.
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(ui.notifier.texts(), std::vector<std::string>{"错误！文件无法操作！"});
}

}  // namespace
}  // namespace k230r
