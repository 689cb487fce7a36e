/*
 * Drives the model dialog against a real configuration and checks what it shows, what it asks and
 * what it leaves behind. UseBand must run before Open, because the dialog starts from the band
 * code in the configuration. The picked band reaches the configuration only through OK, and the
 * rebuild callback then makes new channel data. The channel name "Kept" and the rebuild counter
 * tell whether that happened.
 */
#include "ui/core/model_dialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "core/model/bands.h"
#include "core/model/new_data.h"
#include "support/configuration_suite.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class ModelDialogTest : public ConfigurationSuite {
protected:

    // A configuration of this band, its channel 1 renamed so a rebuild shows.
    void UseBand(int code) {
        // The code and text go in first, then the parse, then the new data. The rename must come
        // last, because InitNewData would set the name back to "Channel 1".
        cfg_->BandCode = static_cast<Integer>(code);
        cfg_->BandText = GetBandText(code);
        ASSERT_TRUE(ParseBandString(*cfg_, ui_.notifier));
        InitNewData(*cfg_, store_);
        SetFixedText(cfg_->work.ChannelList[0].Name, "Kept");
    }

    std::unique_ptr<ModelDialog> Open() {
        // The fixture holds the choice so that it outlives the dialog built on it. Another Open
        // replaces it, so the dialog from the previous call must be gone by then.
        choice_ = std::make_unique<ModelBandChoice>(*cfg_, ui_.notifier, ui_.texts, [this] {
            ++rebuilt_;
            InitNewData(*cfg_, store_);
        });
        return std::make_unique<ModelDialog>(*choice_, ui_.services);
    }

    // Members are built in this order, and store_ takes its paths from ui_, so ui_ has to stay
    // first.
    UiHarness ui_;
    ChannelTemplateStore store_{ui_.paths};
    std::unique_ptr<ModelBandChoice> choice_;
    int rebuilt_ = 0;
};

TEST_F(ModelDialogTest, ShowsTheModelBandAndItsRange) {
    // Code 35 is 1 x 32 + 3: variant 1, and band index 3, which the box shows as "Band 4".
    UseBand(35);
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), Q(ui_.texts.GetLangText(2300, "OTHER")));
    EXPECT_EQ(dialog->variantBox().currentText(), "K230R-VHF");
    EXPECT_EQ(dialog->variantBox().count(), 4);
    EXPECT_EQ(dialog->bandBox().currentText(), "Band 4");
    EXPECT_EQ(dialog->bandBox().count(), 5);
    EXPECT_EQ(dialog->bandText().toPlainText(), "VHF Rx(136 - 174 MHz)\nVHF Tx(144 - 146 MHz)");
    EXPECT_EQ(dialog->okButton().text(), "OK");
    EXPECT_EQ(ui_.pane.text, ui_.helpTips.HelpTipNodes()[static_cast<std::size_t>(ui_.helpTips.CurrentHelpForm)].Value);
    SaveScreenshot(*dialog, "model_dialog");
}

TEST_F(ModelDialogTest, AVariantWithFewerBandsFallsBackToItsFirst) {
    UseBand(7);
    auto dialog = Open();
    EXPECT_EQ(dialog->bandBox().currentText(), "Band 8");
    dialog->variantBox().setCurrentIndex(2);
    EXPECT_EQ(dialog->variantBox().currentText(), "K230R-LHF");
    EXPECT_EQ(dialog->bandBox().currentText(), "Band 1");
    EXPECT_EQ(dialog->bandText().toPlainText(), "LHF{66 - 88 MHz}");
    // Back on variant 0 the box shows Band 8 again, so the fallback to Band 1 does not stick.
    dialog->variantBox().setCurrentIndex(0);
    EXPECT_EQ(dialog->bandBox().currentText(), "Band 8");
}

TEST_F(ModelDialogTest, OkAndCancel) {
    struct Case {
        const char* what;
        int band;                   // the band the user picks: variant x 32 + index
        MsgAnswer answer;           // to the question whether to drop the data
        bool clickCancel;
        ModelBandChoice::Outcome outcome;
        int bandAfter;
    };
    const Case cases[] = {
        {"OK unchanged", 0, MsgAnswer::Ok, false, ModelBandChoice::Outcome::Unchanged, 0},
        {"confirmed change", 33, MsgAnswer::Ok, false, ModelBandChoice::Outcome::Changed, 33},
        {"refused change", 33, MsgAnswer::Cancel, false, ModelBandChoice::Outcome::Cancelled, 0},
        {"Cancel button", 33, MsgAnswer::Ok, true, ModelBandChoice::Outcome::Unchanged, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from band 0 with a renamed channel, a zero counter and no
        // recorded messages, so nothing carries over from the case before.
        UseBand(0);
        rebuilt_ = 0;
        ui_.notifier.clear();
        ui_.notifier.setDefaultAnswer(MsgButtons::OkCancel, c.answer);
        auto dialog = Open();
        // The variant goes first, because changing it also changes the band selection. For 33 this
        // picks variant 1 and index 1.
        dialog->variantBox().setCurrentIndex(c.band / 32);
        dialog->bandBox().setCurrentIndex(c.band % 32);
        QTest::mouseClick(c.clickCancel ? &dialog->cancelButton() : &dialog->okButton(), Qt::LeftButton);

        // A refused question still closes the dialog as Accepted, since OK was clicked; only the
        // outcome tells it apart from a confirmed change.
        EXPECT_EQ(dialog->result(), c.clickCancel ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(dialog->outcome(), c.outcome);
        EXPECT_EQ(cfg_->BandCode, c.bandAfter);
        EXPECT_EQ(cfg_->BandText, GetBandText(c.bandAfter));
        const bool asked = c.band != 0 && !c.clickCancel;
        ASSERT_EQ(ui_.notifier.shown().size(), asked ? 1u : 0u);
        if (asked) EXPECT_EQ(ui_.notifier.shown()[0].title, ui_.texts.GetLangText(99118, "OTHER"));
        const bool changed = c.outcome == ModelBandChoice::Outcome::Changed;
        EXPECT_EQ(rebuilt_, changed ? 1 : 0);
        const ChannelData& first = cfg_->work.ChannelList[0];
        EXPECT_EQ(FixedTextUtf8(first.Name), changed ? "Channel 1" : "Kept");
        EXPECT_EQ(first.RX_Fre, (cfg_->RxFreqLow[0] + cfg_->RxFreqHigh[0]) / 2);
        if (changed) EXPECT_EQ(first.RX_Fre, 145.0);  // the middle of 144 - 146 MHz
    }
}

}  // namespace
}  // namespace k230r
