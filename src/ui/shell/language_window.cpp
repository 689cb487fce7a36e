/*
 * Builds the language dialog and wires its two buttons. The box is filled from the language texts
 * with the running language chosen beforehand; OK hands the index of the chosen entry to
 * ApplyLanguageEntry and then accepts, while Cancel rejects without touching the change services.
 */
#include "ui/shell/language_window.h"

#include <QGridLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

LanguageWindow::LanguageWindow(LanguageChangeServices change, UiServices& services, QWidget* parent)
    : QDialog(parent), change_(std::move(change)) {
    setObjectName("FrmLanguage");
    const QString caption = Q(services.texts.GetLangText(1503, "OTHER"));
    setWindowTitle(caption);
    label_ = new QLabel(caption, this);
    label_->setObjectName("Label1");
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    combo_ = new QComboBox(this);
    combo_->setObjectName("Combo1");
    label_->setBuddy(combo_);
    // The index in the box is the only thing passed on by OK, so the entries must stay in the
    // order LanguageEntries gives them, unsorted and complete.
    for (const std::string& entry : LanguageEntries(services.texts)) combo_->addItem(Q(entry));
    combo_->setCurrentIndex(LanguageEntryOf(services.texts.LanguageId()));

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(7);  // 100 twips
    grid->addWidget(label_, 0, 0);
    grid->addWidget(combo_, 0, 1);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    grid->addLayout(buttons.row, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(320);

    PrepareDialog(*this, services, "FrmLanguage");
    connect(ok_, &QPushButton::clicked, this, [this] {
        ApplyLanguageEntry(combo_->currentIndex(), change_);
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace k230r
