// The core's file dialogs, through Qt.
#pragma once

#include <QSize>
#include <QStringList>

#include <functional>
#include <map>

#include "core/platform/file_dialogs.h"

class QWidget;

namespace k230r {

// A filter as Qt's name filters, each "Name (*.a *.b)" built from its patterns whatever the name
// shows: "Pictures (*.bmp;*.jpg)|*.bmp;*.jpg" -> "Pictures (*.bmp *.jpg)".
QStringList QtNameFilters(std::string_view filter);

class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    // A name that does not end in an extension of the filter chosen gets the filter's (none for
    // "*.*"), before the dialog asks whether to replace a file of that name.
    std::optional<std::filesystem::path> ShowSave(std::string_view filter, const std::filesystem::path& preset) override;
    std::optional<std::filesystem::path> ShowOpen(std::string_view filter) override;
    std::optional<std::filesystem::path> ShowFolder(std::string_view title) override;

    // The folder the dialogs open in ("" or unset: Qt's choice); asked each time one opens.
    std::function<std::filesystem::path()> startFolder;
    // The words of the dialogs' lists in the program's language (unset: Qt's and the system's own);
    // asked each time one opens.
    std::function<FileListWords()> words;

    // What the dialogs keep of one another while the program runs: each opens as large as the
    // last one closed (a size the user gave it too), and a column the user dragged to a width
    // keeps that width; the other columns take the width of what they show.
    struct Shape {
        QSize size;                  // none before the first dialog closed
        std::map<int, int> columns;  // by column
    };

private:
    std::filesystem::path StartFolder() const { return startFolder ? startFolder() : std::filesystem::path(); }
    std::optional<FileListWords> Words() const { return words ? std::optional(words()) : std::nullopt; }

    QWidget* parent_;
    Shape shape_;
};

}  // namespace k230r
