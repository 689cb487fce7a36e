/*
 * Shows the test categories as fixed ticks and exports them to a file the user names. The marking
 * object is made in the constructor and dropped in done(), and Export works only between the two.
 * The ticks travel by index, from the box list to the check boxes and back into the array given to
 * the export.
 */
#include "ui/link/auto_test_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

AutoTestWindow::AutoTestWindow(AutoTestServices exportServices, UiServices& services, FileDialogs& dialogs,
                               QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName("Frm_AutoTest");
    setWindowTitle(QString::fromUtf8(kAutoTestCaption));
    marking_.emplace(exportServices);

    auto* grid = new QGridLayout;
    int shown = 0;
    // Hidden entries get a box too, so their ticks still reach the export. Only shown boxes take a
    // place, four to a row: the sixth has shown = 5 and stands in row 1, column 1.
    for (int i = 0; i < kAutoTestBoxes; ++i) {
        const AutoTestBox& def = kAutoTestBoxList[static_cast<std::size_t>(i)];
        auto* box = new QCheckBox(QString::fromUtf8(def.caption), this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(i));
        box->setChecked(def.ticked);
        box->setEnabled(false);
        box->setVisible(def.shown);
        boxes_[static_cast<std::size_t>(i)] = box;
        if (def.shown) {
            grid->addWidget(box, shown / 4, shown % 4);
            ++shown;
        }
    }
    export_ = new QPushButton(QString::fromUtf8(kAutoTestExportCaption), this);
    export_->setObjectName("Command1");
    export_->setDefault(true);
    cancel_ = new QPushButton(QString::fromUtf8(kAutoTestCancelCaption), this);
    cancel_->setObjectName("Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(export_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ApplyUiFont(*this, services.UiFontName);

    connect(export_, &QPushButton::clicked, this, [this] {
        std::array<bool, kAutoTestBoxes> ticked{};
        for (int i = 0; i < kAutoTestBoxes; ++i) ticked[static_cast<std::size_t>(i)] = boxes_[static_cast<std::size_t>(i)]->isChecked();
        // A cancelled save dialog becomes an empty path, which still goes to Export; its result
        // decides what follows.
        const std::filesystem::path path = dialogs_.ShowSave(kAutoTestFileFilter, {}).value_or(std::filesystem::path());
        lastResult = marking_->Export(path, ticked);
        // Only an error keeps the dialog open for another try.
        if (*lastResult != AutoTestExport::Result::Error) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

AutoTestWindow::~AutoTestWindow() = default;

void AutoTestWindow::done(int result) {
    // Marking ends whenever the dialog closes: export, Cancel or its close box.
    marking_.reset();
    QDialog::done(result);
}

}  // namespace k230r
