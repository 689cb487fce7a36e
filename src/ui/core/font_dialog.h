// "Font Select": the font of every window, picked from the screen's fonts by click or by name.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/rules/font_choice.h"
#include "ui/core/ui_services.h"

namespace k230r {

// The font families the screen offers.
std::vector<std::string> ScreenFonts();

class FontDialog final : public QDialog {
public:
    FontDialog(FontChoice& choice, UiServices& services, QWidget* parent = nullptr);

    QLineEdit& edit() { return *edit_; }
    QListWidget& list() { return *list_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

private:
    void ShowSelection();

    FontChoice& choice_;
    QLineEdit* edit_;
    QListWidget* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace k230r
