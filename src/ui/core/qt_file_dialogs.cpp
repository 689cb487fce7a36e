#include "ui/core/qt_file_dialogs.h"

#include <QFileDialog>

#include "ui/core/ui_services.h"

namespace k230r {

QStringList QtNameFilters(std::string_view filter) {
    QStringList names;
    for (const FileFilter& f : SplitFileFilter(filter)) {
        QString patterns = Q(f.patterns);
        patterns.replace(';', ' ');
        const QString name = Q(f.name);
        names << (name.contains('(') ? name : name + " (" + patterns + ")");
    }
    return names;
}

std::optional<std::filesystem::path> QtFileDialogs::ShowSave(std::string_view filter,
                                                            const std::filesystem::path& preset) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const std::filesystem::path folder = StartFolder();
    if (!folder.empty()) dialog.setDirectory(Q(folder.string()));
    // A bare name ("new.rdt") is offered in that folder; a full path where it is.
    if (!preset.empty()) {
        const bool bare = !preset.has_parent_path() && !folder.empty();
        dialog.selectFile(Q((bare ? folder / preset : preset).string()));
    }
    dialog.setNameFilters(QtNameFilters(filter));
    const auto filters = SplitFileFilter(filter);
    if (!filters.empty()) {
        const std::string& first = filters.front().patterns;
        const auto dot = first.find('.');
        const auto end = first.find(';');
        if (dot != std::string::npos && first.find('*', dot) == std::string::npos) {
            dialog.setDefaultSuffix(Q(first.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1)));
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::optional<std::filesystem::path> QtFileDialogs::ShowOpen(std::string_view filter) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (const std::filesystem::path folder = StartFolder(); !folder.empty()) dialog.setDirectory(Q(folder.string()));
    dialog.setNameFilters(QtNameFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::optional<std::filesystem::path> QtFileDialogs::ShowFolder(std::string_view title) {
    QFileDialog dialog(parent_, Q(std::string(title)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (const std::filesystem::path folder = StartFolder(); !folder.empty()) dialog.setDirectory(Q(folder.string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace k230r
