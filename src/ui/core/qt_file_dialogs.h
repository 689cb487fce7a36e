// The core's file dialogs, through Qt.
#pragma once

#include <QStringList>

#include <functional>

#include "core/platform/file_dialogs.h"

class QWidget;

namespace k230r {

// "Data file (*.rdt)|*.rdt" as Qt's name filters: "Data file (*.rdt)". A name that does not show
// its patterns gets them added.
QStringList QtNameFilters(std::string_view filter);

class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    // The dialog adds the first pattern's extension to a name typed without one.
    std::optional<std::filesystem::path> ShowSave(std::string_view filter, const std::filesystem::path& preset) override;
    std::optional<std::filesystem::path> ShowOpen(std::string_view filter) override;
    std::optional<std::filesystem::path> ShowFolder(std::string_view title) override;

    // The folder the dialogs open in ("" or unset: Qt's choice); asked each time one opens.
    std::function<std::filesystem::path()> startFolder;

private:
    std::filesystem::path StartFolder() const { return startFolder ? startFolder() : std::filesystem::path(); }

    QWidget* parent_;
};

}  // namespace k230r
