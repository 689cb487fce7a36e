#include "ui/core/qt_file_dialogs.h"

#include <QFileDialog>

#include "ui/core/ui_services.h"

namespace k230r {

QStringList QtNameFilters(std::string_view filter) {
    QStringList names;
    for (const FileFilter& f : SplitFileFilter(filter)) {
        // Qt reads the patterns from the "(...)" at the end, split at blanks: the name's own
        // "(*.bmp;*.jpg)" would be one pattern that matches nothing.
        QStringList patterns;
        for (const std::string& p : FilterPatterns(f)) patterns << Q(p);
        const QString caption = Q(FilterCaption(f));
        const QString shown = QStringLiteral("(") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
        names << (caption.isEmpty() ? shown : caption + QLatin1Char(' ') + shown);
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
    const std::vector<FileFilter> filters = SplitFileFilter(filter);
    const QStringList names = QtNameFilters(filter);
    dialog.setNameFilters(names);
    // A name typed without an extension takes the one of the filter chosen (Qt adds it before it
    // asks whether to replace a file, so the question is about the file that will be written).
    const auto chosen = [&]() -> const FileFilter* {
        const qsizetype at = names.indexOf(dialog.selectedNameFilter());
        return at >= 0 && at < static_cast<qsizetype>(filters.size()) ? &filters[static_cast<std::size_t>(at)] : nullptr;
    };
    const auto followFilter = [&] {
        const FileFilter* f = chosen();
        dialog.setDefaultSuffix(f != nullptr ? Q(FilterExtension(*f)) : QString());
    };
    followFilter();
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const std::filesystem::path file(dialog.selectedFiles().front().toStdString());
    const FileFilter* f = chosen();
    return f != nullptr ? WithFilterExtension(file, *f) : file;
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
