/*
 * Lets the user pick a variant and a band, while the rules object choice_ holds the state. Each
 * pick goes to choice_ first, and then both boxes and the text are drawn again from it, so the
 * widgets hold no decisions of their own. OK takes its outcome from choice_; Cancel only closes
 * the dialog.
 */
#include "ui/core/model_dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

#include "ui/core/prepare_dialog.h"
#include "ui/core/qt_combo.h"

namespace k230r {

ModelDialog::ModelDialog(ModelBandChoice& choice, UiServices& services, QWidget* parent)
    : QDialog(parent), choice_(choice) {
    setObjectName("FrmModel");
    setWindowTitle(Q(services.texts.GetLangText(2300, "OTHER")));

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    auto* variantLabel = new QLabel(Q(services.texts.GetLangText(2301, "OTHER")), this);
    auto* bandLabel = new QLabel(Q(services.texts.GetLangText(2302, "OTHER")), this);
    variant_ = new QComboBox(this);
    band_ = new QComboBox(this);
    variant_->setObjectName("Combo1_0");
    band_->setObjectName("Combo1_1");
    variant_->setProperty(kHelpKeyProperty, "ModelVariant");
    band_->setProperty(kHelpKeyProperty, "ModelBand");
    variantLabel->setBuddy(variant_);
    bandLabel->setBuddy(band_);
    for (QLabel* label : {variantLabel, bandLabel}) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("Text1");
    text_->setReadOnly(true);
    text_->setProperty(kHelpKeyProperty, "ModelBand");
    const QFontMetrics metrics(text_->font());
    // Two text lines, the frame above and below, and 12 pixels to spare: with lines of 16 and a
    // frame of 1 that is 32 + 2 + 12 = 46.
    text_->setFixedHeight(metrics.lineSpacing() * 2 + 2 * text_->frameWidth() + 12);
    // The sample line sets the width, so that a line of this length fits without wrapping.
    text_->setMinimumWidth(metrics.horizontalAdvance("VHF Rx(136 - 174 MHz)") + 40);

    grid->addWidget(variantLabel, 0, 0);
    grid->addWidget(variant_, 0, 1);
    grid->addWidget(bandLabel, 1, 0);
    grid->addWidget(band_, 1, 1);
    grid->addWidget(text_, 2, 0, 1, 2);

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    grid->addLayout(buttons.row, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // Comes after the controls and buttons are made, since it finds them as children of the
    // dialog.
    PrepareDialog(*this, services, "FrmModelInformation");
    // The choice must be loaded before ShowChoice reads its lists.
    choice_.Load();
    ShowChoice();

    QObject::connect(variant_, &QComboBox::currentIndexChanged, this, [this](int index) {
        choice_.VariantChanged(index);
        ShowChoice();
    });
    QObject::connect(band_, &QComboBox::currentIndexChanged, this, [this](int index) {
        choice_.BandChanged(index);
        ShowChoice();
    });
    QObject::connect(ok_, &QPushButton::clicked, this, [this] {
        // The outcome is stored before accept() closes the dialog, so the caller finds it once the
        // dialog returns.
        outcome_ = choice_.Ok();
        accept();
    });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ModelDialog::ShowChoice() {
    // ShowCombo keeps the boxes silent, so refilling them does not run the handlers that call this
    // method.
    ShowCombo(*variant_, choice_.Variants());
    ShowCombo(*band_, choice_.Bands());
    QString text = Q(choice_.BandShowText());
    text.replace("\r\n", "\n");
    text_->setPlainText(text);
}

}  // namespace k230r
