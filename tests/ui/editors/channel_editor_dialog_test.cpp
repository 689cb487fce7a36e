// The channel editor's and the contact picker's windows over their models, and the channel
// editor and its template mode opened from the program.
#include "ui/editors/channel_editor_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

#include "core/text/fixed_text.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "support/recording_redraw.h"
#include "ui/editors/contact_picker_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/program.h"
#include "ui/shell/program_fixture.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

using namespace channel;

// Picks the talk group of the given name from the window, as a user would with Enter.
class WindowPicker final : public ContactPicker {
public:
    // Both references are kept, so the data set and the UI services must outlive the picker.
    WindowPicker(const DataSet& data, UiServices& ui) : data_(data), ui_(ui) {}
    std::u16string pickName;
    void PickContact(ContactSelection& selection) override {
        // The picker's window is built but never run: the key goes straight to its grid, and the
        // dialog ends with this call.
        ContactPickerDialog dialog(data_, ui_, selection);
        const ContactPickerModel& m = dialog.model();
        for (int k = 0; k < m.entryCount(); ++k) {
            // A name that matches no entry presses no key, so the selection comes back as the
            // dialog left it. Tests rely on this by leaving pickName empty.
            if (m.entry(k).name != pickName) continue;
            QTableView& grid = dialog.grid();
            // Entries fill the grid row by row. With six columns, entry 12 stands at row 12 / 6 =
            // 2, column 12 % 6 = 0.
            grid.setCurrentIndex(grid.model()->index(k / ContactPickerModel::kColumns, k % ContactPickerModel::kColumns));
            QTest::keyClick(&grid, Qt::Key_Return);
        }
    }

private:
    const DataSet& data_;
    UiServices& ui_;
};

// Runs the channel editor over cleared list tables with one frequency band. Each test sets the row
// it edits through Model() and reads the outcome back through Channel().
class ChannelWindow : public ConfigurationSuite {
protected:
    // The suite's own SetUp is not called from here, so cfg_ must already exist when this runs.
    void SetUp() override {
        ClearListTables(cfg_->work);
        cfg_->CurListRow = {};
        // Only the first of the three ranges is set, 400 to 480, the same for receiving and
        // transmitting. The 438.5 typed below lies within it.
        cfg_->RxFreqLow = cfg_->TxFreqLow = {400, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
        cfg_->RxFreqHigh = cfg_->TxFreqHigh = {480, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
        store_.MakeFactoryChannel(*cfg_);
        extended_.fill(1);
    }
    std::unique_ptr<ChannelEditorModel> Model(long row, bool templateMode = false) {
        // The row must be set before the model is built: the constructor is given no row, only the
        // configuration that holds it.
        cfg_->CurListRow[ListChannels] = row;
        return std::make_unique<ChannelEditorModel>(ChannelEditorServices{
            {*cfg_, ui_.texts, ui_.notifier, ansi_, redraw_}, session_, extended_, store_, templateMode});
    }
    // Rows count from 1 and the table from 0, so row 3 is element 2. Row 0 must not be passed, as
    // the index would wrap round to a huge number.
    ChannelData& Channel(long row) { return cfg_->work.ChannelList[static_cast<std::size_t>(row - 1)]; }
    // Unlike Channel(), this takes an index that counts from 0. Call_Type 1 is the type that the
    // windows show as text 20551.
    void Group(long index, const char16_t* name, Long id) {
        ContactData& c = cfg_->work.TalkGroupList[static_cast<std::size_t>(index)];
        c.Valid = 1;
        c.Code = id;
        c.Call_Type = 1;
        SetFixedText(c.Name, std::u16string_view(name));
    }
    std::string Text(long id) { return ui_.texts.GetLangText(id, "OTHER"); }

    UiHarness ui_;
    CodePageConverter ansi_{kCodePageSimplifiedChinese};
    RecordingRedraw redraw_;
    // Takes its paths from ui_, so it must stay declared after it.
    ChannelTemplateStore store_{ui_.paths};
    ExtendedFlagBytes extended_{};
    ChannelEditorSession session_;
};

TEST_F(ChannelWindow, TypingChoosingAndSavingGoThroughTheModel) {
    Group(0, u"Net", 91);
    // The model and the picker are declared before the dialog, so they are still alive when it is
    // destroyed.
    auto model = Model(3);
    WindowPicker picker(cfg_->work, ui_.services);
    ChannelEditorDialog dialog(*model, picker, ui_.services);
    ShowAndSettle(dialog);
    SaveScreenshot(dialog, "channel_editor");
    EXPECT_EQ(dialog.objectName(), "Frm_X_CH");
    EXPECT_EQ(dialog.windowTitle(), Q(Text(20000) + "---3"));
    EXPECT_EQ(dialog.box(kName).objectName(), "Text3");
    EXPECT_EQ(dialog.combo(kDmrMode).objectName(), "ComboBox1(27)");

    // Name: "|" is refused, typed or pasted; frequencies take "." and the correction "-".
    dialog.box(kName).setFocus();
    // Selecting everything first makes the typed keys replace the name already in the box instead
    // of adding to it.
    dialog.box(kName).selectAll();
    QTest::keyClicks(&dialog.box(kName), "Ba|se");
    EXPECT_EQ(dialog.box(kName).text(), "Base");
    QApplication::clipboard()->setText("|1|");
    // Pasting between "Ba" and "se" shows that only the bars are dropped: "|1|" leaves "1", which
    // lands at position 2 and moves the cursor to 3.
    dialog.box(kName).setCursorPosition(2);
    QTest::keyClick(&dialog.box(kName), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.box(kName).text(), "Ba1se");
    EXPECT_EQ(dialog.box(kName).cursorPosition(), 3);
    dialog.box(kRxFre).setFocus();
    dialog.box(kRxFre).selectAll();
    QTest::keyClicks(&dialog.box(kRxFre), "438.5-");
    EXPECT_EQ(dialog.box(kRxFre).text(), "438.5");
    dialog.box(kCorrection).setFocus();
    dialog.box(kCorrection).selectAll();
    // This box refuses the point where the frequency box took it, so "-3.7" becomes "-37", and the
    // check on leaving makes that "-30".
    QTest::keyClicks(&dialog.box(kCorrection), "-3.7");
    EXPECT_EQ(dialog.box(kCorrection).text(), "-37");
    dialog.box(kTxFre).setFocus();  // leaving the correction box checks all three
    EXPECT_EQ(dialog.box(kRxFre).text(), "438.50000");
    EXPECT_EQ(dialog.box(kCorrection).text(), "-30");

    // A choice runs its rules: digital disables the analog tone lists.
    emit dialog.combo(kType).activated(1);
    EXPECT_FALSE(dialog.combo(kRxToneType).isEnabled());
    EXPECT_TRUE(dialog.contactButton().isEnabled());
    EXPECT_EQ(dialog.comboLabel(kTxPermit).text(), Q(Text(20081)));
    dialog.contactButton().click();
    EXPECT_EQ(dialog.contactButton().text(), "Net");  // the picker had nothing to pick: "Net" is the first
    picker.pickName = u"Net";
    dialog.contactButton().click();
    // Both picks show "Net" on the button, so the tip, with the ID and the call type, is what
    // tells the second one apart.
    EXPECT_EQ(dialog.contactButton().toolTip(), "91 " + Q(Text(20551)));
    dialog.check(kTalkAround).click();
    dialog.check(kReverse).click();
    EXPECT_FALSE(dialog.check(kReverse).isEnabled());  // digital: no reverse

    // Next saves row 3 and stays open on row 4, so the stored fields can be checked while the
    // window is still up.
    dialog.nextButton().click();
    EXPECT_EQ(Channel(3).Valid, 1);
    EXPECT_EQ(TrimFixedString(Channel(3).Name.view()), u"Ba1se");
    EXPECT_EQ(Channel(3).Type, 1);
    // The box shows ten times the stored number: "-30" is kept as -3.
    EXPECT_EQ(Channel(3).Offset_Fre_Ex, -3);
    EXPECT_EQ(Channel(3).TalkAround, 1);
    EXPECT_EQ(dialog.windowTitle(), Q(Text(20000) + "---4"));
    EXPECT_TRUE(dialog.isVisible());
    dialog.cancelButton().click();
    EXPECT_FALSE(dialog.isVisible());
    // Cancel writes nothing to the row it leaves. Row 4 was only visited, so it stays unused.
    EXPECT_EQ(Channel(4).Valid, 0);
}

TEST_F(ChannelWindow, QuietTipsAfterAContactPickOnADigitalChannel) {
    auto model = Model(1);
    WindowPicker picker(cfg_->work, ui_.services);
    ChannelEditorDialog dialog(*model, picker, ui_.services);
    ShowAndSettle(dialog);
    // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it itself.
    emit dialog.combo(kType).activated(1);
    // pickName is empty, so nothing is picked here: opening the picker on a digital channel is
    // enough to quiet the tips.
    dialog.contactButton().click();
    EXPECT_TRUE(dialog.combo(kPower).property(kHelpQuietProperty).toBool());
    EXPECT_TRUE(dialog.box(kRxFre).property(kHelpQuietProperty).toBool());
    // Not every control goes quiet. A property that was never set also reads as false here.
    EXPECT_FALSE(dialog.check(kAlone).property(kHelpQuietProperty).toBool());
    emit dialog.combo(kType).activated(0);
    // Going back to type 0 must lift the quiet again, or the tips would stay off for an analog
    // channel.
    EXPECT_FALSE(dialog.combo(kPower).property(kHelpQuietProperty).toBool());
}

TEST_F(ChannelWindow, PickerGridPicksWithEnterAndLeavesWithEscape) {
    // Thirteen groups, G10 to G22 with IDs 100 to 112, are one more than two full rows of six,
    // which gives the grid a third row.
    for (int i = 0; i < 13; ++i) Group(i, (u"G" + Utf8ToUtf16(std::to_string(10 + i))).c_str(), 100 + i);
    // G14 is the fifth group, index 4, so the grid must open with column 4 of its first row
    // current.
    ContactSelection selection{.name = u"G14", .id = 104, .callTypeText = Utf8ToUtf16(Text(20551))};
    {
        ContactPickerDialog dialog(cfg_->work, ui_.services, selection);
        ShowAndSettle(dialog);
        SaveScreenshot(dialog, "contact_picker");
        EXPECT_EQ(dialog.objectName(), "Frm_Contact_Sel");
        EXPECT_EQ(dialog.windowTitle(), Q(Text(99119)));
        QTableView& grid = dialog.grid();
        EXPECT_EQ(grid.model()->rowCount(), 3);
        EXPECT_EQ(grid.model()->columnCount(), 6);
        EXPECT_EQ(grid.currentIndex().column(), 4);
        // Only the current cell carries the ID and call type. Moving right strips G14 to its bare
        // name and spells out G15.
        EXPECT_EQ(grid.model()->index(0, 4).data().toString(), "G14(104)(" + Q(Text(20551)) + ")");
        QTest::keyClick(&grid, Qt::Key_Right);
        EXPECT_EQ(grid.model()->index(0, 4).data().toString(), "G14");
        EXPECT_EQ(grid.model()->index(0, 5).data().toString(), "G15(105)(" + Q(Text(20551)) + ")");
        QTest::keyClick(&grid, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        // Escape must leave the selection as it came in, since the second dialog starts from the
        // same object.
        EXPECT_FALSE(selection.done);
        EXPECT_EQ(selection.name, u"G14");
    }
    ContactPickerDialog dialog(cfg_->work, ui_.services, selection);
    ShowAndSettle(dialog);
    QTableView& grid = dialog.grid();
    // Row 2, column 0 is entry 2 * 6 + 0 = 12, the last group: G22 with ID 112.
    grid.setCurrentIndex(grid.model()->index(2, 0));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_TRUE(selection.done);
    EXPECT_EQ(selection.name, u"G22");
    EXPECT_EQ(selection.id, 112);
}

using ChannelProgram = ProgramTest;

TEST_F(ChannelProgram, TheToolsMenuEditsTheChannelTemplate) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    // A copy from before the edit, compared at the end to show that saving the template changes no
    // channel in the list.
    const auto channels = program_->cfg().work.ChannelList;
    QAction* tool = w.action("MnuToolDefaultCH");
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isEnabled());
    // The second function works on the modal window that the trigger opens. Its click on OK closes
    // the window and lets the trigger return.
    const std::string shown = WithModal([&] { tool->trigger(); }, [&](QWidget& modal) {
        auto& dialog = static_cast<ChannelEditorDialog&>(modal);
        SaveScreenshot(dialog, "channel_template");
        EXPECT_EQ(dialog.windowTitle(), "Default Channel...");
        EXPECT_FALSE(dialog.prevButton().isVisible());
        EXPECT_FALSE(dialog.nextButton().isVisible());
        // A template may have no name: OK accepts the empty box, and the notifier check below
        // shows that no message came up.
        dialog.box(kName).setText("");
        emit dialog.combo(kPower).activated(0);
        dialog.okButton().click();
    });
    EXPECT_EQ(shown, "Frm_X_CH");
    EXPECT_TRUE(std::filesystem::exists(paths_.configDir / "Default.ini"));
    EXPECT_TRUE(program_->cfg().work.ChannelList == channels);
    EXPECT_TRUE(notifier_.shown().empty());
    // The mode must be off again once the window has closed, or it would still be set for what the
    // program does next.
    EXPECT_FALSE(program_->shellFlags().DefaultChannelMode);
}

}  // namespace
}  // namespace k230r
