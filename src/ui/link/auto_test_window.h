// The production-frequency export dialog (factory mode): the categories, all fixed, and Export.
// Marking mode lasts while the dialog is open.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/platform/file_dialogs.h"
#include "link/auto_test.h"
#include "ui/core/ui_services.h"

namespace k230r {

class AutoTestWindow final : public QDialog {
public:
    // The file is asked for through `dialogs`.
    AutoTestWindow(AutoTestServices export_, UiServices& services, FileDialogs& dialogs, QWidget* parent = nullptr);
    ~AutoTestWindow() override;

    QCheckBox& box(int i) { return *boxes_[static_cast<std::size_t>(i)]; }
    QPushButton& exportButton() { return *export_; }
    QPushButton& cancelButton() { return *cancel_; }
    // What the last export did.
    std::optional<AutoTestExport::Result> lastResult;

    void done(int result) override;

private:
    FileDialogs& dialogs_;
    std::optional<AutoTestExport> marking_;
    std::array<QCheckBox*, kAutoTestBoxes> boxes_{};
    QPushButton* export_;
    QPushButton* cancel_;
};

}  // namespace k230r
