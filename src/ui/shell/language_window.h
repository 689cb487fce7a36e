// The language dialog: the five languages of the program; OK changes the language of the running
// program (nothing is stored), Cancel nothing.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "shell/language_dialog.h"
#include "ui/core/ui_services.h"

namespace k230r {

class LanguageWindow final : public QDialog {
public:
    LanguageWindow(LanguageChangeServices change, UiServices& services, QWidget* parent = nullptr);

    QComboBox& languageBox() { return *combo_; }
    QLabel& label() { return *label_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

private:
    LanguageChangeServices change_;
    QLabel* label_;
    QComboBox* combo_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace k230r
