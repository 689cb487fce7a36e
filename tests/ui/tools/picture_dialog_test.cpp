// The boot picture dialog offscreen: its controls and texts, the picture it shows (also after
// reopening), the buttons it runs, the transfer with its buttons off and its close refused, and the
// picture files as Qt decodes them.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "support/session_fakes.h"
#include "tools/picture_fixture.h"
#include "ui/link/qt_radio_windows.h"
#include "ui/tools/picture_dialog.h"
#include "ui/tools/picture_loader.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// The program's session windows, with the picture tool attached as the program attaches it.
struct DialogWorld {
    DialogWorld() : sessionUi(ui.services, owner, view), w({}, &sessionUi) { sessionUi.AttachPictureTool(&w.tool); }
    UiHarness ui;
    QWidget owner;
    CountingView view;
    QtSessionUi sessionUi;
    PictureWorld w;
};

QRgb ShownPixel(FrmPic& dialog, int x, int y) { return dialog.picture().pixmap().toImage().pixel(x, y); }

// A BMP file Qt writes, of one picture.
std::filesystem::path SaveBmp(const QImage& image, const std::filesystem::path& path) {
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
    return path;
}

TEST(PictureWindow, ShowsItsControlsAndThePictureOfTheRun) {
    DialogWorld d;
    PictureWorld& w = d.w;
    w.tool.pic.PicSlot = 1;
    {
        FrmPic dialog(w.dialog, w.tool.frames, d.ui.services);
        EXPECT_EQ(dialog.objectName(), "Frm_Pic");
        EXPECT_EQ(dialog.windowTitle(), "text 30506");
        const std::pair<FrmPic::Button, const char*> buttons[] = {
            {FrmPic::OpenPic, "OpenImage"}, {FrmPic::OpenBin, "OpenBin"}, {FrmPic::SaveBin, "SaveBin"},
            {FrmPic::Read, "Read"}, {FrmPic::Write, "Write"}};
        for (const auto& [b, key] : buttons) {
            EXPECT_EQ(dialog.button(b).text().toStdString(), "text " + std::to_string(30501 + b));
            EXPECT_EQ(dialog.button(b).property("helpKey").toString(), key);
        }
        EXPECT_EQ(dialog.picture().size(), QSize(160, 128));
        EXPECT_TRUE(dialog.picture().pixmap().isNull());  // nothing opened yet
        EXPECT_FALSE(dialog.progressBar().isHidden());
        EXPECT_EQ(w.tool.frames.View(), &dialog);

        // A cancelled file dialog changes nothing.
        dialog.button(FrmPic::OpenPic).click();
        EXPECT_TRUE(dialog.picture().pixmap().isNull());
        EXPECT_TRUE(w.Texts().empty());

        const auto file = w.lw.folder.path() / "red.bmp";
        QImage red(320, 200, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        PictureLoader loader;
        w.decoder.pictures[file] = *loader.Decode(SaveBmp(red, file));
        w.files.answers.push_back(file);
        dialog.button(FrmPic::OpenPic).click();
        EXPECT_EQ(w.Texts(), std::vector<std::string>{"Open Picture OK"});
        EXPECT_EQ(ShownPixel(dialog, 0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(ShownPixel(dialog, 159, 127), qRgb(255, 0, 0));
    }
    EXPECT_EQ(w.tool.frames.View(), nullptr);

    // Opened again, for the other background: the picture is still there.
    w.tool.pic.PicSlot = 2;
    FrmPic again(w.dialog, w.tool.frames, d.ui.services);
    EXPECT_EQ(again.windowTitle(), "text 30507");
    ASSERT_FALSE(again.picture().pixmap().isNull());
    EXPECT_EQ(ShownPixel(again, 80, 64), qRgb(255, 0, 0));
}

TEST(PictureWindow, WritesWithItsButtonsOffAndItsCloseRefused) {
    DialogWorld d;
    PictureWorld& w = d.w;
    FrmPic dialog(w.dialog, w.tool.frames, d.ui.services);
    dialog.show();

    // No picture: told, nothing sent.
    dialog.button(FrmPic::Write).click();
    EXPECT_EQ(w.Texts(), std::vector<std::string>{"text 30515"});
    EXPECT_TRUE(w.lw.radio.Transcript().empty());

    // The question cancelled: nothing sent.
    w.tool.pic.PicBuffer = SlotPattern(0, 3);
    w.tool.pic.PicLoaded = true;
    w.lw.notifier.clear();
    w.lw.notifier.queueAnswer(MsgAnswer::Cancel);
    dialog.button(FrmPic::Write).click();
    EXPECT_EQ(w.Texts(), std::vector<std::string>{"text 30514"});
    EXPECT_EQ(w.lw.link.CommOperation, 0);
    EXPECT_FALSE(dialog.commTimer().isActive());
    EXPECT_TRUE(dialog.button(FrmPic::Read).isEnabled());

    // Confirmed: the buttons go off at once, the timer starts the transfer, and while it runs the
    // dialog does not close. (The spy sees the dialog between blocks, as the user would.)
    struct Spy final : PictureView {
        FrmPic* dialog;
        int checks = 0;
        bool anyButtonOn = false;
        bool closed = false;
        void SetProgressValue(Long percent) override {
            ++checks;
            for (auto b : {FrmPic::OpenPic, FrmPic::OpenBin, FrmPic::SaveBin, FrmPic::Read, FrmPic::Write}) {
                anyButtonOn = anyButtonOn || dialog->button(b).isEnabled();
            }
            if (percent == 50) {
                closed = dialog->close() || closed;
                dialog->reject();
            }
            dialog->SetProgressValue(percent);
        }
        void ReShowBin_Pic() override { dialog->ReShowBin_Pic(); }
        void HideProgress() override { dialog->HideProgress(); }
    } spy;
    spy.dialog = &dialog;
    w.lw.notifier.clear();
    dialog.button(FrmPic::Write).click();
    EXPECT_TRUE(dialog.commTimer().isActive());
    EXPECT_FALSE(dialog.button(FrmPic::OpenBin).isEnabled());
    w.tool.frames.SetView(&spy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.lw.link.CommOperation == 0; }, 60000));
    w.tool.frames.SetView(&dialog);

    EXPECT_EQ(w.Texts(), (std::vector<std::string>{"text 30514", "text 2005"}));
    EXPECT_EQ(w.SlotInRadio(0), SlotPattern(0, 3));
    EXPECT_EQ(spy.checks, 100);
    EXPECT_FALSE(spy.anyButtonOn);
    EXPECT_FALSE(spy.closed);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.progressBar().value(), 100);
    // After the transfer: the bar hidden, the buttons back, closing allowed.
    EXPECT_TRUE(dialog.progressBar().isHidden());
    EXPECT_TRUE(dialog.button(FrmPic::Write).isEnabled());
    SaveScreenshot(dialog, "picture_after_write");
    EXPECT_TRUE(dialog.close());
}

TEST(PictureWindow, ReadsWithoutAPictureAndShowsWhatCameThenWritesIt) {
    DialogWorld d;
    PictureWorld& w = d.w;
    PicBytes blue{};
    for (std::size_t i = 1; i < blue.size(); i += 2) blue[i] = 0x1F;
    w.LoadSlot(2, blue);
    w.tool.pic.PicSlot = 2;
    FrmPic dialog(w.dialog, w.tool.frames, d.ui.services);
    dialog.show();
    dialog.button(FrmPic::Read).click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.lw.link.CommOperation == 0; }, 60000));
    EXPECT_EQ(w.Texts(), (std::vector<std::string>{"text 30523", "text 2004"}));
    ASSERT_FALSE(dialog.picture().pixmap().isNull());
    EXPECT_EQ(ShownPixel(dialog, 10, 10), qRgb(0, 0, 248));
    EXPECT_TRUE(dialog.progressBar().isHidden());

    // A second transfer in the same dialog shows no bar; it writes what was read.
    w.lw.radio.ClearRecords();
    dialog.button(FrmPic::Write).click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.lw.link.CommOperation == 0; }, 60000));
    EXPECT_TRUE(dialog.progressBar().isHidden());
    EXPECT_EQ(w.BlockAddresses(radiosim::FrameKind::Write).front(), PicSlotBase(2));
    EXPECT_EQ(w.SlotInRadio(2), blue);
}

TEST(PictureWindow, ScreenshotWithTheShippedTexts) {
    DialogWorld d;
    PictureWorld& w = d.w;
    // A colour wheel of a picture, opened as the user opens one.
    QImage image(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) image.setPixel(x, y, QColor::fromHsv((x * 359) / 400, 255, 255 - y / 2).rgb());
    }
    PictureLoader loader;
    const auto decoded = loader.Decode(SaveBmp(image, w.lw.folder.path() / "wheel.bmp"));
    ASSERT_TRUE(decoded);
    ASSERT_TRUE(w.tool.pic.Set_Pic_From_Bitmap(decoded->Source()));
    PicDialog shipped(PicDialogServices{w.tool, w.session, w.lw.link, d.ui.notifier, d.ui.texts, w.files, loader});
    FrmPic dialog(shipped, w.tool.frames, d.ui.services);
    EXPECT_EQ(dialog.windowTitle(), "Boot Picture");
    EXPECT_EQ(dialog.button(FrmPic::OpenPic).text(), "Open Picture...");
    // Every caption fits its button.
    for (auto b : {FrmPic::OpenPic, FrmPic::OpenBin, FrmPic::SaveBin, FrmPic::Read, FrmPic::Write}) {
        QPushButton& button = dialog.button(b);
        EXPECT_LE(button.fontMetrics().horizontalAdvance(button.text()) + 8, button.width()) << button.text().toStdString();
    }
    // An opened picture shows as scaled, before packing drops its low bits.
    EXPECT_EQ(dialog.picture().pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0));
    SaveScreenshot(dialog, "picture_dialog");
}

// Pictures as the user has them: sizes, depths and a file that is no picture.
TEST(PictureLoader, DecodesEveryDepthToTheSamePixels) {
    TempFolder folder;
    PictureLoader loader;
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{160, 128}, Case{320, 256}, Case{80, 64}, Case{53, 40}, Case{1, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A picture of 16 colours, as 24 bits and as an 8-bit palette.
        QImage truecolour(c.width, c.height, QImage::Format_RGB888);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) truecolour.setPixel(x, y, qRgb((x % 4) * 80, (y % 4) * 80, ((x + y) % 2) * 255));
        }
        const QImage palette = truecolour.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        ASSERT_EQ(palette.convertToFormat(QImage::Format_RGB888), truecolour);
        const auto a = loader.Decode(SaveBmp(truecolour, folder.path() / "true.bmp"));
        const auto b = loader.Decode(SaveBmp(palette, folder.path() / "palette.bmp"));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->width, c.width);
        EXPECT_EQ(a->height, c.height);
        PictureState fromTrue, fromPalette;
        ASSERT_TRUE(fromTrue.Set_Pic_From_Bitmap(a->Source()));
        ASSERT_TRUE(fromPalette.Set_Pic_From_Bitmap(b->Source()));
        EXPECT_EQ(fromTrue.PicBuffer, fromPalette.PicBuffer);
        // Pixel (1, 0) of an exact-size picture is blue 0, green 0... as drawn.
        if (c.width == 160) EXPECT_EQ(fromTrue.PicBuffer[PicOffset(1, 0)], PackRgb565(255, 0, 80) / 256);
    }

    // JPEG through Qt's plugin.
    QImage grey(64, 48, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    const auto jpg = folder.path() / "grey.jpg";
    ASSERT_TRUE(grey.save(QString::fromStdString(jpg.string()), "JPG"));
    const auto decoded = loader.Decode(jpg);
    ASSERT_TRUE(decoded);
    EXPECT_NEAR(decoded->bits[0], 128, 2);

    // Bytes that are no picture, and a missing file.
    std::ofstream(folder.path() / "fake.bmp") << "BM this is not a bitmap";
    EXPECT_FALSE(loader.Decode(folder.path() / "fake.bmp"));
    EXPECT_FALSE(loader.Decode(folder.path() / "missing.jpg"));
}

}  // namespace
}  // namespace k230r
