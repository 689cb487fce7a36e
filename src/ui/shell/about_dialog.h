// The About box: the program's title, version and description, the hidden switch of the trace log
// and the hidden button to the log viewer.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "core/platform/trace_log.h"
#include "ui/core/ui_services.h"

namespace k230r {

class AboutDialog final : public QDialog {
public:
    AboutDialog(TraceLog& log, UiServices& services, QWidget* parent = nullptr);

    QLabel& title() { return *title_; }
    QLabel& version() { return *version_; }
    QLabel& description() { return *description_; }
    QLabel& disclaimer() { return *disclaimer_; }
    QPushButton& okButton() { return *ok_; }
    QCheckBox& logBox() { return *logBox_; }
    QPushButton& logButton() { return *logButton_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TraceLog& log_;
    UiServices& services_;
    QLabel* title_;
    QLabel* version_;
    QLabel* description_;
    QLabel* disclaimer_;
    QPushButton* ok_;
    QCheckBox* logBox_;
    QPushButton* logButton_;
};

}  // namespace k230r
