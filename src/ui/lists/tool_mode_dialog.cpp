/*
 * Builds a one-box dialog around the same-name setting of the configuration and writes the choice
 * back on OK. The box is filled once, in the constructor, so a dialog kept for a second showing
 * does not pick up a change made elsewhere in between.
 */
#include "ui/lists/tool_mode_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "lists/same_name_mode.h"
#include "ui/core/prepare_dialog.h"

namespace k230r {

ToolModeDialog::ToolModeDialog(Configuration& cfg, UiServices& services, QWidget* parent) : QDialog(parent) {
    setObjectName("Frm_ToolMode");
    setWindowTitle("Mode Select");
    auto* layout = new QVBoxLayout(this);
    box_ = new QCheckBox("Channel Name/TG is not unique    Channel Name/TX freq/RX freq is not unique", this);
    box_->setObjectName("Check1");
    layout->addWidget(box_);

    // The dialog has OK only: the window's close box leaves everything as it was.
    auto* row = new QHBoxLayout;
    ok_ = new QPushButton("&OK", this);
    ok_->setDefault(true);
    row->addStretch(1);
    row->addWidget(ok_);
    layout->addLayout(row);

    PrepareDialog(*this, services, "FrmModeSelect");
    box_->setChecked(IsSameNameBoxTicked(cfg.SameNameMode));

    // The slot holds cfg and services by reference, so both must outlive the dialog.
    QObject::connect(ok_, &QPushButton::clicked, this, [this, &cfg, &services] {
        StoreSameNameMode(cfg, box_->isChecked(), services.paths, services.notifier, services.texts);
        accept();
    });
}

}  // namespace k230r
