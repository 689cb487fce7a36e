#include "ui/core/qt_file_dialogs.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <vector>

#include "ui/core/prepare_dialog.h"
#include "ui/core/qt_translations.h"
#include "ui/core/ui_services.h"

namespace k230r {

namespace {

// Qt's own provider works out a file's type, and on some desktops its icon, from the file's first
// bytes. Reading blocks on files that deliver bytes only as they come (/proc/kmsg, a device), and
// the dialog's model asks from the program's own thread as a path is typed: the program would
// hang. Here the type comes from the name alone and the icon from the kind of entry. The
// system's types know nothing of the program's own files: those are named by their extension,
// the same in every dialog (a CSV is a list whichever list the dialog asks for), and folders in
// the program's language, which Qt's translations lack for some.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    // words: none, the system's types and Qt's sizes alone.
    explicit NameOnlyIconProvider(std::optional<FileListWords> words) : words_(std::move(words)) {}
    const FileListWords* words() const { return words_ ? &*words_ : nullptr; }
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) return QFileIconProvider::icon(Drive);
        if (info.isDir()) return QFileIconProvider::icon(Folder);
        return QFileIconProvider::icon(File);
    }
    QString type(const QFileInfo& info) const override {
        if (words_ && info.isDir() && !info.isRoot() && !words_->folder.empty()) return Q(words_->folder);
        if (!info.isFile() || info.isDir()) return QFileIconProvider::type(info);  // folders and the like: no reading
        if (words_) {
            if (const std::string named = FileTypeOf(*words_, U8(info.fileName())); !named.empty()) return Q(named);
        }
        const QMimeType mime = mimes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    // Asked from the model's thread as well: never changed once made.
    const std::optional<FileListWords> words_;
    QMimeDatabase mimes_;
};

// Qt's file model writes sizes and dates in the system's locale; the program's language chooses
// Qt's default one, and they follow it as the names of the file types do. The sizes' words are
// the program's own (Qt writes "5 байты" and "900 byte"), and the dates leave out what Qt cannot
// write of the locale's pattern.
class SizesAndDatesInDefaultLocale final : public QIdentityProxyModel {
public:
    SizesAndDatesInDefaultLocale(const FileListWords* words, QObject* parent)
        : QIdentityProxyModel(parent), words_(words), dates_(ShortDateTimeFormat(QLocale())) {}
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr) return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
            case kSizeColumn: return files->isDir(file) ? QString() : SizeText(files->size(file));
            case kDateColumn: return QLocale().toString(files->lastModified(file), dates_);
            default: return QIdentityProxyModel::data(index, role);
        }
    }

private:
    // Name, size, type, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;

    QString SizeText(qint64 bytes) const {
        if (words_ == nullptr || bytes < 0) return QLocale().formattedDataSize(bytes);
        const SizeShown shown = FileSizeShown(*words_, static_cast<std::uint64_t>(bytes));
        return QLocale().toString(shown.number, 'f', shown.decimals) + QLatin1Char(' ') + Q(shown.unit);
    }

    const FileListWords* words_;
    QString dates_;
};

// Qt's dialog gives its detail list's columns widths made for English texts in its font, so sizes,
// types and dates of other languages and fonts are cut, and opens too narrow for the widths its
// columns need. Here each column is as wide as what it shows (its title too) whenever the list
// changes, and the window widens for them as far as its screen leaves it room; what it cannot give
// comes off the names, so sizes, types and dates show whole. A column the user drags keeps its
// width, in the dialogs after it too, and the next dialog opens as large as this one closed.
class FileColumnsFit final : public QObject {
public:
    FileColumnsFit(QFileDialog& dialog, QtFileDialogs::Shape& shape)
        : QObject(&dialog), dialog_(dialog), shape_(shape), view_(dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        if (shape_.size.isValid()) dialog_.resize(shape_.size.boundedTo(ScreenRoom(dialog_)));
        QObject::connect(&dialog_, &QDialog::finished, this, [this] { shape_.size = dialog_.size(); });
        if (view_ == nullptr) return;
        later_.setSingleShot(true);
        later_.setInterval(0);
        QObject::connect(&later_, &QTimer::timeout, this, [this] { Fit(); });
        dialog_.installEventFilter(this);
        view_->header()->viewport()->installEventFilter(this);
        QObject::connect(view_->header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
            if (dragging_ && !fitting_ && !Stretched(column)) shape_.columns[column] = width;
        });
        // What the list shows changes as a folder is read, another one entered or another filter
        // chosen.
        const QAbstractItemModel* files = view_->model();
        const auto refit = [this] { later_.start(); };
        QObject::connect(files, &QAbstractItemModel::rowsInserted, this, refit);
        QObject::connect(files, &QAbstractItemModel::rowsRemoved, this, refit);
        QObject::connect(files, &QAbstractItemModel::layoutChanged, this, refit);
        QObject::connect(files, &QAbstractItemModel::modelReset, this, refit);
        QObject::connect(files, &QAbstractItemModel::dataChanged, this, refit);
        // The list of names alone shows no columns; back to the details, they fit again.
        if (auto* details = dialog.findChild<QAbstractButton*>(QStringLiteral("detailModeButton"))) {
            QObject::connect(details, &QAbstractButton::clicked, this, refit);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_) {
            if (event->type() == QEvent::Show) later_.start();
            return false;
        }
        // The header's own mouse: a drag at a column's edge, or a double click there.
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: dragging_ = true; break;
            case QEvent::MouseButtonRelease: dragging_ = false; break;
            default: break;
        }
        return false;
    }

private:
    // The last column fills the list's room when the header stretches it (Qt keeps the header's
    // state for every program of the user, so it may): its width is none of the user's.
    bool Stretched(int column) const {
        const QHeaderView& header = *view_->header();
        return header.stretchLastSection() && header.visualIndex(column) == header.count() - 1;
    }

    void Fit() {
        if (!view_->isVisibleTo(&dialog_)) return;
        QHeaderView& header = *view_->header();
        std::vector<int> wanted(static_cast<std::size_t>(header.count()), 0);
        int total = 0;
        for (int c = 0; c < header.count(); ++c) {
            if (header.isSectionHidden(c)) continue;
            const auto kept = shape_.columns.find(c);
            const int width = kept != shape_.columns.end()
                                  ? kept->second
                                  : std::max(static_cast<const QAbstractItemView*>(view_)->sizeHintForColumn(c), header.sectionSizeHint(c));
            wanted[static_cast<std::size_t>(c)] = width;
            total += width;
        }
        // Room for a scroll bar that a longer folder shows.
        const QScrollBar* bar = view_->verticalScrollBar();
        const int barRoom = bar->isVisible() ? 0 : view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
        int missing = total + barRoom - view_->viewport()->width();
        if (missing > 0) {
            const int grow = std::min(missing, ScreenRoom(dialog_).width() - dialog_.width());
            if (grow > 0) {
                Widen(grow);
                missing -= grow;
            }
        }
        const int names = header.logicalIndex(0);
        if (missing > 0 && names >= 0 && shape_.columns.count(names) == 0) {
            int& width = wanted[static_cast<std::size_t>(names)];
            width = std::max(header.sectionSizeHint(names), width - missing);
        }
        fitting_ = true;
        for (int c = 0; c < header.count(); ++c) {
            if (!header.isSectionHidden(c) && !Stretched(c)) header.resizeSection(c, wanted[static_cast<std::size_t>(c)]);
        }
        fitting_ = false;
    }

    // Wider on both sides, as it stands centred over the window that opened it, and within the
    // screen's free area with its frame.
    void Widen(int grow) {
        QRect at = dialog_.geometry().adjusted(-grow / 2, 0, grow - grow / 2, 0);
        if (const QScreen* screen = dialog_.screen(); screen != nullptr && dialog_.isVisible()) {
            const QRect room = screen->availableGeometry();
            const QRect frame = dialog_.frameGeometry();
            const int left = dialog_.geometry().left() - frame.left();
            const int right = frame.right() - dialog_.geometry().right();
            if (at.right() + right > room.right()) at.moveRight(room.right() - right);
            if (at.left() - left < room.left()) at.moveLeft(room.left() + left);
        }
        dialog_.setGeometry(at);
    }

    QFileDialog& dialog_;
    QtFileDialogs::Shape& shape_;
    QTreeView* view_;
    QTimer later_;
    bool dragging_ = false;
    bool fitting_ = false;
};

// Every file dialog of the program: Qt's own widgets, whose model asks `icons` (which must outlive
// the dialog: its model's thread asks it until the dialog is gone). A desktop's own dialog would
// work the types out its own way, and size itself.
void PrepareFileDialog(QFileDialog& dialog, NameOnlyIconProvider& icons, QtFileDialogs::Shape& shape) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setProxyModel(new SizesAndDatesInDefaultLocale(icons.words(), &dialog));
    new FileColumnsFit(dialog, shape);
}

// Qt adds a default suffix only to a name without a dot, and asks whether to replace the file of
// the name as typed. Here the name takes the program's rule under the filter chosen before Qt
// looks at it, so that "Stand 17.12.2026" is saved as a data file, and the question, if any, is
// about the file that will be written.
class SaveFileDialog final : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, std::string_view filter) : QFileDialog(parent), filters_(SplitFileFilter(filter)) {}

    void accept() override {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The name in the box is the one given: a file chosen in the list put its name there, and
        // a selection the box left behind (the folder itself, once the box was emptied) would
        // count before it.
        if (auto* list = findChild<QListView*>(QStringLiteral("listView"));
            edit != nullptr && !edit->text().isEmpty() && list != nullptr && list->selectionModel() != nullptr) {
            list->selectionModel()->clearSelection();
        }
        const QStringList typed = selectedFiles();
        const qsizetype chosen = nameFilters().indexOf(selectedNameFilter());
        if (!typed.isEmpty() && edit != nullptr && !QFileInfo(typed.front()).isDir() && chosen >= 0 &&
            chosen < static_cast<qsizetype>(filters_.size())) {
            const std::filesystem::path file(typed.front().toStdString());
            const std::filesystem::path named = WithFilterExtension(file, filters_[static_cast<std::size_t>(chosen)]);
            if (named != file) {
                // The box names the file; Qt selects it in the list if it is there.
                const QFileInfo info(Q(named.string()));
                edit->setText(info.absolutePath() == directory().absolutePath() ? info.fileName() : info.filePath());
            }
        }
        QFileDialog::accept();
    }

private:
    std::vector<FileFilter> filters_;
};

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
    NameOnlyIconProvider icons(Words());
    SaveFileDialog dialog(parent_, filter);
    PrepareFileDialog(dialog, icons, shape_);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::optional<std::filesystem::path> QtFileDialogs::ShowOpen(std::string_view filter) {
    NameOnlyIconProvider icons(Words());
    QFileDialog dialog(parent_);
    PrepareFileDialog(dialog, icons, shape_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (const std::filesystem::path folder = StartFolder(); !folder.empty()) dialog.setDirectory(Q(folder.string()));
    dialog.setNameFilters(QtNameFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::optional<std::filesystem::path> QtFileDialogs::ShowFolder(std::string_view title) {
    NameOnlyIconProvider icons(Words());
    QFileDialog dialog(parent_, Q(std::string(title)));
    PrepareFileDialog(dialog, icons, shape_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (const std::filesystem::path folder = StartFolder(); !folder.empty()) dialog.setDirectory(Q(folder.string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace k230r
