// Controls that widen for their texts: in a layout, in a layout of a fixed size and placed by
// their own geometry, as the window shows and after its texts, entries or font change.
#include "ui/core/fit_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "ui/control_texts.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

enum class Placing { Layout, FixedLayout, Geometry };

// A small window of each kind: a row of a label, a combo box and a button, and below it a check
// box, a frame with an option button and, at the right, a text. Its texts fit as it is made.
struct TestWindow {
    QDialog dialog;
    QLabel* label = nullptr;
    QComboBox* box = nullptr;
    QPushButton* button = nullptr;
    QCheckBox* check = nullptr;
    QGroupBox* frame = nullptr;
    QLabel* far = nullptr;

    explicit TestWindow(Placing placing) {
        label = new QLabel("Name", &dialog);
        box = new QComboBox(&dialog);
        box->addItems({"One", "Two"});
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
        button = new QPushButton("OK", &dialog);
        check = new QCheckBox("Check", &dialog);
        frame = new QGroupBox("Frame", &dialog);
        auto* option = new QRadioButton("Option", frame);
        far = new QLabel("Far", &dialog);
        if (placing == Placing::Geometry) {
            label->setGeometry(10, 10, 60, 22);
            box->setGeometry(80, 10, 120, 22);
            button->setGeometry(210, 10, 80, 24);
            check->setGeometry(10, 44, 80, 20);
            frame->setGeometry(100, 40, 100, 50);
            option->setGeometry(10, 20, 80, 20);
            far->setGeometry(210, 44, 60, 20);
            dialog.setFixedSize(300, 100);
            return;
        }
        auto* grid = new QGridLayout(&dialog);
        grid->addWidget(label, 0, 0);
        grid->addWidget(box, 0, 1);
        grid->addWidget(button, 0, 2);
        grid->addWidget(check, 1, 0);
        grid->addWidget(frame, 1, 1);
        (new QVBoxLayout(frame))->addWidget(option);
        grid->addWidget(far, 1, 2);
        if (placing == Placing::FixedLayout) dialog.setFixedSize(dialog.sizeHint());
    }

    std::map<std::string, QRect> Places() const {
        std::map<std::string, QRect> places{{"window", dialog.geometry()}};
        for (const QWidget* w : dialog.findChildren<QWidget*>()) places[w->metaObject()->className() + (":" + w->objectName().toStdString())] = w->geometry();
        return places;
    }
};

struct Change {
    const char* name;
    std::function<void(TestWindow&)> make;
};

const Change kChanges[] = {
    {"a longer label", [](TestWindow& w) { w.label->setText("A name much longer than its room"); }},
    {"a longer entry, not the one shown", [](TestWindow& w) { w.box->addItem("An entry much longer than the box"); }},
    {"a longer caption", [](TestWindow& w) { w.button->setText("A caption longer than the button"); }},
    {"a longer frame title", [](TestWindow& w) { w.frame->setTitle("A title much longer than its frame"); }},
    {"a larger font", [](TestWindow& w) {
         QFont font = w.dialog.font();
         font.setPointSizeF(font.pointSizeF() * 2);
         w.dialog.setFont(font);
     }},
};

const std::pair<Placing, const char*> kPlacings[] = {
    {Placing::Layout, "in a layout"}, {Placing::FixedLayout, "in a layout of a fixed size"}, {Placing::Geometry, "by geometry"}};

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

TEST(FitTexts, AWindowWhoseTextsFitStaysAsItIs) {
    UiHarness ui;
    for (const auto& [placing, how] : kPlacings) {
        SCOPED_TRACE(how);
        TestWindow w(placing);
        w.dialog.show();
        Settle();
        const std::map<std::string, QRect> shown = w.Places();
        EXPECT_FALSE(WidenToFitTexts(w.dialog));
        Settle();
        EXPECT_EQ(w.Places(), shown);
    }
}

TEST(FitTexts, ControlsWidenForTheirTextsAndTheWindowGrowsWithThem) {
    UiHarness ui;
    for (const auto& [placing, how] : kPlacings) {
        for (const Change& change : kChanges) {
            SCOPED_TRACE(std::string(how) + ", " + change.name);
            TestWindow w(placing);
            w.dialog.show();
            Settle();
            const bool fixed = w.dialog.minimumWidth() == w.dialog.maximumWidth();
            const QRect far = w.far->geometry();
            const int buttonLeft = w.button->x();
            const int boxRight = w.box->geometry().right();
            change.make(w);
            Settle();
            EXPECT_EQ(CutControlTexts(w.dialog), std::vector<std::string>());
            EXPECT_EQ(OverlappingControls(w.dialog), std::vector<std::string>());
            // Within the window.
            for (const QWidget* c : {static_cast<QWidget*>(w.label), static_cast<QWidget*>(w.box),
                                     static_cast<QWidget*>(w.button), static_cast<QWidget*>(w.check),
                                     static_cast<QWidget*>(w.frame), static_cast<QWidget*>(w.far)}) {
                EXPECT_LT(c->geometry().right(), w.dialog.width()) << c->metaObject()->className();
            }
            EXPECT_EQ(w.dialog.minimumWidth() == w.dialog.maximumWidth(), fixed) << "a fixed size stays fixed";
            if (placing == Placing::Geometry) {
                // The row's controls right of the widened one move over by as much as it grew.
                if (w.box->geometry().right() > boxRight) {
                    EXPECT_EQ(w.button->x() - buttonLeft, w.box->geometry().right() - boxRight);
                }
                if (std::string_view(change.name) == "a longer label") EXPECT_GT(w.button->x(), buttonLeft);
                // A row the widened control is not in keeps its places.
                if (std::string_view(change.name) != "a larger font" && std::string_view(change.name) != "a longer frame title") {
                    EXPECT_EQ(w.far->geometry(), far);
                }
            }
        }
    }
}

TEST(FitTexts, AComboBoxTakesTheWidthOfItsWidestEntryWithItsArrowAndFrame) {
    UiHarness ui;
    QDialog dialog;
    auto* box = new QComboBox(&dialog);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(3);
    box->addItems({"A", "Transpond + Non-local Alarm", "B"});
    (new QVBoxLayout(&dialog))->addWidget(box);
    dialog.setFixedSize(dialog.sizeHint());
    EXPECT_GT(TextFitWidth(*box), QFontMetrics(box->font()).horizontalAdvance("Transpond + Non-local Alarm"));
    dialog.show();
    Settle();
    EXPECT_EQ(box->currentText(), "A");
    EXPECT_GE(box->width(), TextFitWidth(*box));
    EXPECT_EQ(CutControlTexts(dialog), std::vector<std::string>());
    EXPECT_EQ(TextFitWidth(QWidget()), 0) << "a control without a text";
}

}  // namespace
}  // namespace k230r
