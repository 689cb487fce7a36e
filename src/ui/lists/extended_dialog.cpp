/*
 * Shows a check box for each optional contact column and stores the choice when OK is pressed.
 * Captions, stored flags and boxes are matched by index alone, so the three must keep one order:
 * box 1 takes text 10506 and the flag at index 1.
 */
#include "ui/lists/extended_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

ExtendedDialog::ExtendedDialog(ExtendedFlagsStore& store, UiServices& services, QWidget* parent) : QDialog(parent) {
    const LanguageTexts& texts = services.texts;
    setObjectName("Frm_Extended");
    setWindowTitle(Q(texts.GetLangText(29300, "OTHER")));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Q(texts.GetLangText(12005, "OTHER")), this);
    layout->addWidget(label);
    // Each box is named like the grid column it shows.
    const std::array<std::string, kExtendedColumnBoxes> captions = {
        texts.GetLangText(10504, "OTHER"), texts.GetLangText(10506, "OTHER"), texts.GetLangText(10507, "OTHER"),
        texts.GetLangText(10508, "OTHER"), texts.GetLangText(10509, "OTHER")};
    // Read once, when the window is built; a change to the store while it is open does not reach
    // the boxes.
    const ExtendedColumnBoxes ticked = ReadExtendedColumnBoxes(store.ExtendedFlags);
    for (int i = 0; i < kExtendedColumnBoxes; ++i) {
        auto* box = new QCheckBox(Q(captions[static_cast<std::size_t>(i)]), this);
        box->setObjectName(QString("Check1_%1").arg(i));
        box->setChecked(ticked[static_cast<std::size_t>(i)]);
        layout->addWidget(box);
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.row);
    PrepareDialog(*this, services, "FrmExtended");

    // The boxes are read only here, so Cancel has nothing to undo. store and services are held by
    // reference and must outlive the dialog.
    QObject::connect(ok_, &QPushButton::clicked, this, [this, &store, &services] {
        ExtendedColumnBoxes boxes{};
        for (int i = 0; i < kExtendedColumnBoxes; ++i) boxes[static_cast<std::size_t>(i)] = boxes_[static_cast<std::size_t>(i)]->isChecked();
        StoreExtendedColumns(store, boxes, services.notifier, services.texts);
        accept();
    });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace k230r
