// The same-name mode dialog: one box that lets channel names (and talk-group names) repeat. OK
// stores the choice for the run and in the settings file; closing the window stores nothing.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include "core/model/configuration.h"
#include "ui/core/ui_services.h"

namespace k230r {

class ToolModeDialog final : public QDialog {
public:
    ToolModeDialog(Configuration& cfg, UiServices& services, QWidget* parent = nullptr);

    QCheckBox& sameNameBox() { return *box_; }
    QPushButton& okButton() { return *ok_; }

private:
    QCheckBox* box_;
    QPushButton* ok_;
};

}  // namespace k230r
