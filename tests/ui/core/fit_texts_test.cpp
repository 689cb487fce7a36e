// Controls that widen for their texts: in a layout, in a layout of a fixed size and placed by
// their own geometry, as the window shows and after its texts, entries or font change; and what a
// scroll area shows, in its whole width.
#include "ui/core/fit_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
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
        std::map<std::string, QRect> places{{"window", QRect(QPoint(), dialog.size())}};
        for (const QWidget* w : dialog.findChildren<QWidget*>()) places[w->metaObject()->className() + (":" + w->objectName().toStdString())] = w->geometry();
        return places;
    }
};

struct Change {
    const char* name;
    std::function<void(TestWindow&)> make;
    QWidget* (*changed)(TestWindow&);  // the control whose text changed; nullptr: all of them
};

const Change kChanges[] = {
    {"a longer label", [](TestWindow& w) { w.label->setText("A name much longer than its room"); },
     [](TestWindow& w) -> QWidget* { return w.label; }},
    {"a longer entry, not the one shown", [](TestWindow& w) { w.box->addItem("An entry much longer than the box"); },
     [](TestWindow& w) -> QWidget* { return w.box; }},
    {"a longer caption", [](TestWindow& w) { w.button->setText("A caption longer than the button"); },
     [](TestWindow& w) -> QWidget* { return w.button; }},
    {"a longer frame title", [](TestWindow& w) { w.frame->setTitle("A title much longer than its frame"); },
     [](TestWindow& w) -> QWidget* { return w.frame; }},
    {"a larger font",
     [](TestWindow& w) {
         QFont font = w.dialog.font();
         font.setPointSizeF(font.pointSizeF() * 2);
         w.dialog.setFont(font);
     },
     nullptr},
};

const std::pair<Placing, const char*> kPlacings[] = {
    {Placing::Layout, "in a layout"}, {Placing::FixedLayout, "in a layout of a fixed size"}, {Placing::Geometry, "by geometry"}};

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The places of the window's controls as it shows.
std::map<std::string, QRect> ShownPlaces(Placing placing) {
    TestWindow w(placing);
    w.dialog.show();
    Settle();
    return w.Places();
}

TEST(FitTexts, AWindowWhoseTextsFitShowsAsItWasDesigned) {
    for (const auto& [placing, how] : kPlacings) {
        SCOPED_TRACE(how);
        const std::map<std::string, QRect> designed = ShownPlaces(placing);  // the rule not installed
        UiHarness ui;
        EXPECT_EQ(ShownPlaces(placing), designed);
        TestWindow w(placing);
        w.dialog.show();
        EXPECT_FALSE(WidenToFitTexts(w.dialog)) << "nothing left to widen";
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
            const std::vector<QWidget*> controls = {w.label, w.box, w.button, w.check, w.frame, w.far};
            std::map<QWidget*, QRect> before;
            for (QWidget* c : controls) before[c] = c->geometry();
            const DesignedRoom designed = PlacedEdgeRoom(w.dialog);
            change.make(w);
            Settle();
            EXPECT_EQ(CutControlTexts(w.dialog), std::vector<std::string>());
            EXPECT_EQ(OverlappingControls(w.dialog), std::vector<std::string>());
            EXPECT_EQ(MarginFaults(w.dialog, designed), std::vector<std::string>()) << "the design's margins kept";
            EXPECT_EQ(UnpaddedButtons(w.dialog), std::vector<std::string>());
            if (w.button->width() > before[w.button].width()) EXPECT_GE(w.button->width(), w.button->sizeHint().width());
            for (const QWidget* c : controls) EXPECT_LT(c->geometry().right(), w.dialog.width()) << "within the window";
            EXPECT_EQ(w.dialog.minimumWidth() == w.dialog.maximumWidth(), fixed) << "a fixed size stays fixed";
            EXPECT_FALSE(WidenToFitTexts(w.dialog)) << "settled";
            if (placing == Placing::Geometry && change.changed != nullptr) {
                // The controls right of the widened one move over by as much as it grew, in
                // every row, and the others keep their places.
                QWidget* changed = change.changed(w);
                const QRect was = before[changed];
                const int grew = changed->width() - was.width();
                EXPECT_GT(grew, 0);
                for (QWidget* c : controls) {
                    if (c == changed) continue;
                    const int moved = c->x() - before[c].x();
                    EXPECT_EQ(moved, before[c].x() > was.right() ? grew : 0) << c->metaObject()->className();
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

TEST(FitTexts, TabsThatWouldBeShortenedWidenTheirTabWidget) {
    UiHarness ui;
    for (const bool laidOut : {true, false}) {
        SCOPED_TRACE(laidOut ? "in a layout of a fixed size" : "by geometry");
        QDialog dialog;
        auto* tabs = new QTabWidget(&dialog);
        tabs->setUsesScrollButtons(false);
        tabs->setElideMode(Qt::ElideRight);
        for (const char* caption : {"One", "Two", "Three"}) tabs->addTab(new QWidget, caption);
        auto* beside = new QPushButton("Beside", &dialog);
        if (laidOut) {
            auto* row = new QHBoxLayout(&dialog);
            row->addWidget(tabs);
            row->addWidget(beside);
            dialog.setFixedSize(dialog.sizeHint());
        } else {
            tabs->setGeometry(10, 10, 160, 100);
            beside->setGeometry(180, 10, 80, 24);
            dialog.setFixedSize(270, 120);
        }
        dialog.show();
        Settle();
        EXPECT_EQ(CutControlTexts(dialog), std::vector<std::string>()) << "as designed";
        for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, tabs->tabText(i) + " with a much longer caption");
        Settle();
        EXPECT_EQ(CutControlTexts(dialog), std::vector<std::string>());
        EXPECT_EQ(OverlappingControls(dialog), std::vector<std::string>());
        EXPECT_LT(beside->geometry().right(), dialog.width());
    }
}

// A combo box shown and fitted once, in each placing: what it measured is kept, and every change of
// its entries or its font still widens it. The long list is measured by its characters.
struct EntryChange {
    const char* name;
    std::function<void(QComboBox&, QComboBox& sharing)> make;
    std::function<void(QComboBox&)> prepare = {};  // before the window shows
};

const EntryChange kEntryChanges[] = {
    {"an entry added", [](QComboBox& box, QComboBox&) { box.addItem("An entry much longer than the box"); }},
    {"an entry inserted first", [](QComboBox& box, QComboBox&) { box.insertItem(0, "An entry much longer than the box"); }},
    {"an entry's text changed", [](QComboBox& box, QComboBox&) { box.setItemText(1, "An entry much longer than the box"); }},
    {"the entries replaced",
     [](QComboBox& box, QComboBox&) {
         box.clear();
         box.addItems({"One", "An entry much longer than the box"});
     }},
    {"the model reset",
     [](QComboBox& box, QComboBox&) {
         static_cast<QStringListModel&>(*box.model()).setStringList({"One", "An entry much longer than the box"});
     },
     [](QComboBox& box) { box.setModel(new QStringListModel({"One", "Two"}, &box)); }},
    {"the entries sorted after a longer one was put in without a signal",
     [](QComboBox& box, QComboBox&) {
         auto& model = static_cast<QStandardItemModel&>(*box.model());
         const QSignalBlocker quiet(model);
         model.item(0)->setText("An entry much longer than the box");
         model.blockSignals(false);
         model.sort(0);
     }},
    {"a larger font",
     [](QComboBox& box, QComboBox&) {
         QFont font = box.font();
         font.setPointSizeF(font.pointSizeF() * 2);
         box.setFont(font);
     }},
    {"an entry added to the model another box shares",
     [](QComboBox&, QComboBox& sharing) { sharing.addItem("An entry much longer than the box"); }},
    {"a long list gaining a longer entry",
     [](QComboBox& box, QComboBox&) {
         for (int i = 0; i < 300; ++i) box.addItem(QString("Entry %1").arg(i));
         QApplication::processEvents();
         box.addItem("An entry much longer than the box");
     }},
};

TEST(FitTexts, AComboBoxStillWidensAfterItsEntriesOrItsFontChange) {
    UiHarness ui;
    for (const auto& [placing, how] : kPlacings) {
        for (const EntryChange& change : kEntryChanges) {
            SCOPED_TRACE(std::string(how) + ", " + change.name);
            TestWindow w(placing);
            if (change.prepare) change.prepare(*w.box);
            QComboBox sharing(&w.dialog);  // another box over the same model, out of sight
            sharing.setModel(w.box->model());
            sharing.setGeometry(0, 0, 1, 1);
            sharing.hide();
            w.box->addItem("A fitting entry");  // which a larger font no longer fits
            w.dialog.show();
            Settle();
            const int before = w.box->width();
            const int measured = TextFitWidth(*w.box);  // and kept
            change.make(*w.box, sharing);
            Settle();
            EXPECT_GT(w.box->width(), before);
            EXPECT_GT(TextFitWidth(*w.box), measured);
            EXPECT_EQ(CutControlTexts(w.dialog), std::vector<std::string>());
            EXPECT_FALSE(WidenToFitTexts(w.dialog)) << "settled";
        }
    }
}

// Lists of many entries in the fonts the program offers: the width taken from the characters is
// never less than the widest entry as drawn, nor more than the entries' characters' advances and a
// pixel and 1/64 of the font's height per character. Half the lists hold entries of one set of
// characters in many orders, whose widths differ only where the font moves letters closer or
// apart: more of them may be the widest than are measured one by one.
TEST(FitTexts, ALongListIsAtLeastAsWideAsItsWidestEntry) {
    UiHarness ui;
    const QString letters = QString::fromUtf8(
        "AVWTYLPFfjrtyvwkxz.,;:-_'\"()[]0123456789 aeiou\u00e4\u00f6\u00fc\u00df"
        "\u0410\u0412\u0413\u0414\u0416\u0417\u041b\u0424\u042f\u0430\u0431\u0434\u0436\u043b\u0449\u044b\u044e"
        "\u4e2d\u6587\u9891\u9053");
    std::mt19937 random(7);
    const auto word = [&](int length) {
        QString text;
        for (int k = 0; k < length; ++k) text += letters[static_cast<qsizetype>(random() % letters.size())];
        return text;
    };
    int lists = 0;
    for (const char* family : {"DejaVu Sans", "DejaVu Serif", "WenQuanYi Micro Hei"}) {
        for (const qreal points : {7.0, 9.0, 14.0}) {
            QFont font(family);
            font.setPointSizeF(points);
            const QFontMetrics metrics(font);
            const QFontMetricsF advances(font);
            for (int list = 0; list < 12; ++list, ++lists) {
                const bool shuffled = list % 2 == 1;
                QComboBox box;
                box.setFont(font);
                QString letters = word(12);
                int widest = 0;
                qreal bound = 0;
                for (int i = 0; i < 150; ++i) {
                    QString entry = word(1 + static_cast<int>(random() % 20));
                    if (shuffled) {
                        std::shuffle(letters.begin(), letters.end(), random);
                        entry = letters;
                    }
                    box.addItem(entry);
                    widest = std::max(widest, metrics.horizontalAdvance(entry));
                    qreal sum = 1 + static_cast<qreal>(entry.size()) * metrics.height() / 64;
                    for (const QChar c : entry) sum += advances.horizontalAdvance(c);
                    bound = std::max(bound, sum);
                }
                QStyleOptionComboBox option;
                option.initFrom(&box);
                const auto fit = [&](int text) {
                    return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), &box).width();
                };
                ASSERT_GE(TextFitWidth(box), fit(widest)) << family << " " << points << "pt, list " << list;
                // (Sums in single precision may round up a pixel more.)
                ASSERT_LE(TextFitWidth(box), fit(std::max(widest, static_cast<int>(std::ceil(bound)) + 1)))
                    << family << " " << points << "pt, list " << list;
            }
        }
    }
    EXPECT_EQ(lists, 108);
}

// A button whose caption touches its frame widens to its size hint and the style's margins; one
// whose caption keeps them stays as designed, though narrower than its size hint.
TEST(FitTexts, AWidenedButtonKeepsTheStylesMarginsAroundItsCaption) {
    UiHarness ui;
    QDialog dialog;
    auto* narrow = new QPushButton("OK", &dialog);
    narrow->setGeometry(10, 10, 50, 24);
    const int tight = QFontMetrics(dialog.font()).size(Qt::TextShowMnemonic, "Herunterladen").width() + 8;
    auto* touching = new QPushButton("Herunterladen", &dialog);
    touching->setGeometry(70, 10, tight, 24);
    auto* beside = new QLabel("Beside", &dialog);
    beside->setGeometry(80 + tight, 10, 60, 24);
    dialog.setFixedSize(150 + tight, 44);
    const int gap = beside->x() - touching->geometry().right();
    dialog.show();
    Settle();
    EXPECT_EQ(narrow->width(), 50) << "its caption has its margins";
    EXPECT_GT(touching->width(), tight);
    EXPECT_GE(touching->width(), touching->sizeHint().width());
    EXPECT_EQ(UnpaddedButtons(dialog), std::vector<std::string>());
    EXPECT_EQ(OverlappingControls(dialog), std::vector<std::string>());
    EXPECT_EQ(beside->x() - touching->geometry().right(), gap) << "moved over as it grew";
}

// What a scroll area shows grows past the window sized for it, though no control's text is cut
// (the window was sized before its rows took their final widths, or a row's box wants more room):
// an area that never scrolls across grows with its window to show it whole; one that scrolls
// across keeps its width, and its scroll bar reaches the rest.
TEST(FitTexts, AScrollAreaThatNeverScrollsAcrossShowsItsWholeWidth) {
    UiHarness ui;
    for (const Qt::ScrollBarPolicy across : {Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded}) {
        SCOPED_TRACE(across == Qt::ScrollBarAlwaysOff ? "never scrolls across" : "scrolls across");
        QDialog dialog;
        auto* area = new QScrollArea(&dialog);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(across);
        area->setVerticalScrollBarPolicy(across);
        area->setWidgetResizable(true);
        auto* outer = new QVBoxLayout(&dialog);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(area);
        auto* rows = new QWidget;
        area->setWidget(rows);
        auto* grid = new QGridLayout(rows);
        auto* button = new QPushButton("Channels", rows);
        auto* path = new QLineEdit(rows);
        path->setMinimumWidth(120);
        grid->addWidget(button, 0, 0);
        grid->addWidget(path, 0, 1);
        dialog.setFixedSize(rows->sizeHint() - QSize(30, 0));
        dialog.show();
        Settle();
        const bool grows = across == Qt::ScrollBarAlwaysOff;
        EXPECT_EQ(ClippedControls(dialog), std::vector<std::string>()) << "shown whole, or reached by scrolling";
        EXPECT_EQ(area->viewport()->width() >= rows->minimumSizeHint().width(), grows);
        EXPECT_EQ(dialog.minimumWidth(), dialog.maximumWidth()) << "a fixed size stays fixed";
        // A box that comes to want more room, after the window showed.
        const int was = dialog.width();
        path->setMinimumWidth(200);
        Settle();
        EXPECT_EQ(ClippedControls(dialog), std::vector<std::string>());
        EXPECT_EQ(dialog.width() > was, grows);
        EXPECT_FALSE(WidenToFitTexts(dialog)) << "settled";
    }
}

}  // namespace
}  // namespace k230r
