// The extended-column dialog: which optional text fields of digital contacts show. OK stores the
// five boxes and writes Init.EXT; Cancel changes nothing. The main window then lays the talk-group
// grid out again (ApplyGridLayout).
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include <array>

#include "lists/extended_columns.h"
#include "ui/core/ui_services.h"

namespace k230r {

class ExtendedDialog final : public QDialog {
public:
    ExtendedDialog(ExtendedFlagsStore& store, UiServices& services, QWidget* parent = nullptr);

    // Box 0 City, 1 CallSign, 2 State, 3 Country, 4 Remarks.
    QCheckBox& fieldBox(int i) { return *boxes_[static_cast<std::size_t>(i)]; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

private:
    std::array<QCheckBox*, kExtendedColumnBoxes> boxes_{};
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace k230r
