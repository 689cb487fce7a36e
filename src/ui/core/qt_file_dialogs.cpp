#include "ui/core/qt_file_dialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>

#include <vector>

#include "ui/core/ui_services.h"

namespace k230r {

namespace {

// Qt's own provider works out a file's type, and on some desktops its icon, from the file's first
// bytes. Reading blocks on files that deliver bytes only as they come (/proc/kmsg, a device), and
// the dialog's model asks from the program's own thread as a path is typed: the program would
// hang. Here the type comes from the name alone and the icon from the kind of entry. The
// system's types know nothing of the program's own files; a file that one of the dialog's filters
// offers is of the kind that filter names ("Data Files" for a .rdt under File > Open).
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    explicit NameOnlyIconProvider(std::string_view filter = {}) : filters_(SplitFileFilter(filter)) {}
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) return QFileIconProvider::icon(Drive);
        if (info.isDir()) return QFileIconProvider::icon(Folder);
        return QFileIconProvider::icon(File);
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile() || info.isDir()) return QFileIconProvider::type(info);  // folders and the like: no reading
        if (const std::string named = FilterTypeOf(filters_, U8(info.fileName())); !named.empty()) return Q(named);
        const QMimeType mime = mimes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    // Asked from the model's thread as well: never changed once made.
    const std::vector<FileFilter> filters_;
    QMimeDatabase mimes_;
};

// Qt's file model writes sizes and dates in the system's locale; the program's language chooses
// Qt's default one, and they follow it as the names of the file types do.
class SizesAndDatesInDefaultLocale final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr) return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
            case kSizeColumn: return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
            case kDateColumn: return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
            default: return QIdentityProxyModel::data(index, role);
        }
    }

private:
    // Name, size, type, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

// Every file dialog of the program: Qt's own widgets, whose model asks `icons` (which must outlive
// the dialog: its model's thread asks it until the dialog is gone). A desktop's own dialog would
// work the types out its own way.
void PrepareFileDialog(QFileDialog& dialog, NameOnlyIconProvider& icons) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setProxyModel(new SizesAndDatesInDefaultLocale(&dialog));
}

}  // namespace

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
    NameOnlyIconProvider icons(filter);
    QFileDialog dialog(parent_);
    PrepareFileDialog(dialog, icons);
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
    NameOnlyIconProvider icons(filter);
    QFileDialog dialog(parent_);
    PrepareFileDialog(dialog, icons);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (const std::filesystem::path folder = StartFolder(); !folder.empty()) dialog.setDirectory(Q(folder.string()));
    dialog.setNameFilters(QtNameFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::optional<std::filesystem::path> QtFileDialogs::ShowFolder(std::string_view title) {
    NameOnlyIconProvider icons;
    QFileDialog dialog(parent_, Q(std::string(title)));
    PrepareFileDialog(dialog, icons);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (const std::filesystem::path folder = StartFolder(); !folder.empty()) dialog.setDirectory(Q(folder.string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace k230r
