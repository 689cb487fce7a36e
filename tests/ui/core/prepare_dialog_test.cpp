/*
 * Checks what preparing a dialog does for its help tips and button captions, and which controls a
 * chosen font reaches. Preparing a dialog ties it to a help form and shows that form's tip. After
 * that, each focus change looks up a tip by the keys of the control and its enclosing frames and
 * puts it into the pane. The tip file built here uses one key twice, so a lookup by the control's
 * key alone would not be enough.
 */
#include "ui/core/prepare_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/platform/atomic_file.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// node, key, tip, Prev, Next, Parent, FirstChild, LastChild
constexpr std::string_view kAlarmTips =
    "6,6\n"
    "0,\"FrmMain\",\"Main window\",-1,1,-1,-1,-1\n"
    "1,\"FrmAlarmSetting\",\"Alarm\",0,-1,-1,2,3\n"
    "2,\"DigitalAlarm\",\"Digital frame\",-1,3,1,4,4\n"
    "3,\"AnalogAlarm\",\"Analog frame\",2,-1,1,5,5\n"
    "4,\"EmergencyCycle\",\"Digital cycle\",-1,-1,2,-1,-1\n"
    "5,\"EmergencyCycle\",\"Analog cycle\",-1,-1,3,-1,-1\n";

// Both frames get a box with the same key, so only the frame's key tells node 4 from node 5. The
// dialog must already have a layout, since the frame is added to it. The dialog owns all the
// widgets, so the returned pointer is good only while the dialog lives.
QLineEdit* CycleBoxIn(QDialog& dialog, const char* frameKey) {
    auto* frame = new QGroupBox(frameKey, &dialog);
    frame->setProperty(kHelpKeyProperty, frameKey);
    auto* inner = new QWidget(frame);  // an untagged panel adds no level
    auto* box = new QLineEdit(inner);
    box->setProperty(kHelpKeyProperty, "EmergencyCycle");
    (new QVBoxLayout(inner))->addWidget(box);
    (new QVBoxLayout(frame))->addWidget(inner);
    dialog.layout()->addWidget(frame);
    return box;
}

TEST(PrepareDialog, FocusShowsTheTipOfTheBoxInItsFrame) {
    UiHarness ui;
    const auto file = ui.folder.path() / "alarm.HPT";
    ASSERT_TRUE(WriteFileAtomically(file, kAlarmTips));
    ASSERT_TRUE(ui.helpTips.LoadHelpTipFile(file, 1252));
    ui.helpTips.QuickHelpOn = true;
    HelpTipFocus focus(ui.helpTips);

    QDialog dialog;
    new QVBoxLayout(&dialog);
    QLineEdit* digital = CycleBoxIn(dialog, "DigitalAlarm");
    QLineEdit* analog = CycleBoxIn(dialog, "AnalogAlarm");
    auto* untagged = new QPushButton("Untagged", &dialog);
    dialog.layout()->addWidget(untagged);
    PrepareDialog(dialog, ui.services, "FrmAlarmSetting");
    // No control has been given the focus yet, so the pane shows the tip of the form itself, node
    // 1.
    EXPECT_EQ(ui.pane.text, "Alarm");
    // The keys run from the control outwards. The untagged panel between box and frame leaves no
    // entry, and the form's own key is not among them.
    EXPECT_EQ(HelpKeysOf(*digital), (std::vector<std::string>{"EmergencyCycle", "DigitalAlarm"}));

    ShowAndSettle(dialog);
    dialog.activateWindow();
    // Qt gives a widget the keyboard focus only in the active window, so the steps below have to
    // wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    struct Step {
        QWidget* control;
        const char* tip;
    };
    // The analog box comes first because a search for the first "EmergencyCycle" would stop at
    // node 4 and show "Digital cycle". The right path goes from node 1 through node 3 to node 5.
    // The untagged button falls back to the form's tip, and the last step leaves a text that
    // differs from it.
    for (const Step& step : {Step{analog, "Analog cycle"}, Step{digital, "Digital cycle"}, Step{untagged, "Alarm"},
                             Step{analog, "Analog cycle"}}) {
        step.control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(ui.pane.text, step.tip);
    }

    // A window that was not prepared shows nothing.
    QDialog other;
    auto* plain = new QLineEdit(&other);
    ShowAndSettle(other);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    plain->setFocus();
    QApplication::processEvents();
    // The text of the last step is still there: focus in the unprepared window neither replaces it
    // nor clears it.
    EXPECT_EQ(ui.pane.text, "Analog cycle");
}

TEST(PrepareDialog, SetsTheStandardButtonCaptions) {
    UiHarness ui;
    QDialog dialog;
    auto* ok = new QPushButton(&dialog);
    auto* cancel = new QPushButton(&dialog);
    auto* close = new QPushButton(&dialog);
    // This button has its own text and no object name, so it shows that captions are set by object
    // name and other buttons are left alone.
    auto* other = new QPushButton("Other", &dialog);
    ok->setObjectName("CommandOK");
    cancel->setObjectName("CommandCancel");
    close->setObjectName("CommandClose");
    PrepareDialog(dialog, ui.services, "FrmNothing");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(close->text(), "Close");
    EXPECT_EQ(other->text(), "Other");
    EXPECT_EQ(dialog.property(kHelpTagProperty).toString(), "FrmNothing");
    // No loaded form has this key, so the current form is -1, though the dialog still carries the
    // tag.
    EXPECT_EQ(ui.helpTips.CurrentHelpForm, -1);
}

TEST(ApplyUiFont, ReachesEveryKindOfControlThatTakesIt) {
    const QString defaultFamily = QApplication::font().family();
    QString family;
    // The last family that passes the test is kept. It must differ from the default, or the checks
    // below could not tell a changed font from an unchanged one.
    for (const QString& f : QFontDatabase::families()) {
        // Some systems list the generic names (Serif, Monospace) among the families without having
        // a family of that name.
        if (f != defaultFamily && !QFontDatabase::isPrivateFamily(f) && QFontDatabase::hasFamily(f)) family = f;
    }
    if (family.isEmpty()) GTEST_SKIP() << "only one font on this system";

    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* frame = new QGroupBox("Frame", &dialog);
    auto* inFrame = new QLabel("In a frame", frame);
    auto* tabs = new QTabWidget(&dialog);
    auto* page = new QWidget;
    tabs->addTab(page, "Page");
    auto* onPage = new QCheckBox("On a page", page);
    const std::vector<QWidget*> taking = {
        new QLabel("Label", &dialog), new QPushButton("Button", &dialog), new QCheckBox("Check", &dialog),
        new QRadioButton("Option", &dialog), frame, inFrame, new QLineEdit(&dialog), new QComboBox(&dialog),
        new QListWidget(&dialog), new QTableWidget(2, 2, &dialog), new QTreeWidget(&dialog), tabs, onPage,
        new QStatusBar(&dialog)};
    auto* bar = new QProgressBar(&dialog);
    for (QWidget* w : taking) layout->addWidget(w);
    layout->addWidget(bar);
    const QFont barFont = bar->font();

    // An empty name and an unknown family must both leave the fonts alone, so every control still
    // reports the default family.
    ApplyUiFont(dialog, "");
    ApplyUiFont(dialog, "No Such Font Family 12345");
    for (QWidget* w : taking) EXPECT_EQ(w->font().family(), defaultFamily) << w->metaObject()->className();

    const int labelSize = taking[0]->font().pointSize();
    ApplyUiFont(dialog, U8(family));
    for (QWidget* w : taking) EXPECT_EQ(w->font().family(), family) << w->metaObject()->className();
    EXPECT_EQ(taking[0]->font().pointSize(), labelSize) << "the size stays";
    EXPECT_EQ(bar->font(), barFont) << "a progress bar keeps its font";
}

}  // namespace
}  // namespace k230r
