// The model dialog: the variant and band of the radio the configuration is made for.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/rules/model_band_choice.h"
#include "ui/core/ui_services.h"

namespace k230r {

class ModelDialog final : public QDialog {
public:
    ModelDialog(ModelBandChoice& choice, UiServices& services, QWidget* parent = nullptr);

    QComboBox& variantBox() { return *variant_; }
    QComboBox& bandBox() { return *band_; }
    QPlainTextEdit& bandText() { return *text_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }
    // What OK did; Unchanged after Cancel.
    ModelBandChoice::Outcome outcome() const { return outcome_; }

private:
    void ShowChoice();

    ModelBandChoice& choice_;
    QComboBox* variant_;
    QComboBox* band_;
    QPlainTextEdit* text_;
    QPushButton* ok_;
    QPushButton* cancel_;
    ModelBandChoice::Outcome outcome_ = ModelBandChoice::Outcome::Unchanged;
};

}  // namespace k230r
