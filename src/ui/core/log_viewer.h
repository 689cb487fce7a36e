// The trace log viewer: a page chooser and the 1000 entries of the chosen page.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QListWidget>

#include "core/platform/log_pages.h"
#include "ui/core/ui_services.h"

namespace k230r {

class LogViewer final : public QDialog {
public:
    LogViewer(const TraceLog& log, const UiServices& services, QWidget* parent = nullptr);

    QComboBox& pageBox() { return *pages_; }
    QListWidget& list() { return *list_; }

private:
    void ShowPage(int page);

    LogPages log_;
    QComboBox* pages_;
    QListWidget* list_;
};

}  // namespace k230r
