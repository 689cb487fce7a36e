/*
 * Shows the three grids an AprsManager holds in table views, runs the download that fills them,
 * and registers this window and the APRS settings dialog with the main window. The grid models
 * copy nothing: they point into the manager's grids, so both Load and a finished download are
 * followed by ShowGrids(), which resets the models and sizes the headers again. Events are handled
 * while a download runs, so two flags govern closing: a request to close in that time only shuts
 * the port and is remembered, and Download() dismisses the dialog once its run has returned.
 */
#include "ui/aprs/aprs_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "link/aprs_download.h"
#include "lists/grid_layout.h"
#include "shell/menu_table.h"
#include "ui/aprs/aprs_settings_dialog.h"
#include "ui/core/prepare_dialog.h"
#include "ui/lists/list_grid_model.h"
#include "ui/shell/main_window.h"

namespace k230r {

namespace {

// The grids' title row as designed, in twips.
constexpr int kAprsTitleHeight = 500;

QString CellText(const std::u16string& cell) {
    // A field shown as stored ends at its NUL on screen.
    const auto nul = cell.find(u'\0');
    // Both arms are views into the caller's string: "AB", NUL, "C" gives a view of two characters.
    // fromUtf16 then copies them, so the result does not depend on the cell.
    const std::u16string_view shown = nul == std::u16string::npos ? std::u16string_view(cell) : std::u16string_view(cell).substr(0, nul);
    return QString::fromUtf16(shown.data(), static_cast<qsizetype>(shown.size()));
}

}  // namespace

// Keeps only the address, so the grid must outlive its use here. The reset makes the view drop its
// old indexes and ask for the counts and cells again.
void AprsGridModel::Reset(const AprsGrid& grid) {
    beginResetModel();
    grid_ = &grid;
    endResetModel();
}

// Rows includes the title row: 33 stored rows give 32 here, and 0 or 1 give none. A valid parent
// is a cell, which has no children in a table.
int AprsGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(grid_->Rows - 1, 0);
}

int AprsGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(grid_->Cols - 1, 0);
}

// View indexes start past the title row and number column, so index (0, 0) reads Cell(1, 1).
QVariant AprsGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    return CellText(grid_->Cell(index.row() + 1, index.column() + 1));
}

QVariant AprsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A column title takes two lines where one is too narrow for it.
    if (role == Qt::TextAlignmentRole) {
        return orientation == Qt::Horizontal ? int(Qt::AlignCenter | Qt::TextWordWrap) : int(Qt::AlignCenter);
    }
    // Sections shift by one as the cells do: with Cols at 5, sections 0 to 3 read Cell(0, 1) to
    // Cell(0, 4), and section 4 gets an empty value.
    if (role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Horizontal) {
        return section + 1 < grid_->Cols ? GridTitle(CellText(grid_->Cell(0, section + 1))) : QVariant();
    }
    return section + 1 < grid_->Rows ? CellText(grid_->Cell(section + 1, 0)) : QVariant();
}

// The parts are references, so what they refer to must outlive the window. The views and models
// have to exist before the closing ShowGrids() call, which dereferences all three of each.
AprsWindow::AprsWindow(AprsWindowParts parts, QWidget* parent)
    : QDialog(parent), parts_(parts), manager_(parts.ui.texts, parts.ansi, parts.dialogs, parts.ui.notifier) {
    setObjectName("frm_x_aprs");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const auto text = [&](long id) { return Q(parts.ui.texts.GetLangText(id, "OTHER")); };
    setWindowTitle(text(31000));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTTab0");
    const std::array<long, 3> captions = {31001, 31026, 31002};
    for (std::size_t i = 0; i < 3; ++i) {
        views_[i] = new QTableView(tabs_);
        views_[i]->setObjectName(QStringLiteral("MSHFlexGrid1_%1").arg(i));
        models_[i] = new AprsGridModel(manager_.grids().Grid[i], views_[i]);
        views_[i]->setModel(models_[i]);
        views_[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        views_[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        views_[i]->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        tabs_->addTab(views_[i], text(captions[i]));
    }

    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        b->setAutoDefault(false);
        return b;
    };
    download_ = button("cmdCommand1", text(31003));
    save_ = button("cmdSave", text(31004));
    load_ = button("cmdLoad", text(31005));
    quit_ = button("cmdQuit", text(31006));
    export_ = button("cmdCommand2", QStringLiteral("Export"));
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {download_, save_, load_, quit_, export_}) row->addWidget(b);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(row);

    connect(download_, &QPushButton::clicked, this, [this] { Download(); });
    connect(save_, &QPushButton::clicked, this, [this] { manager_.Save(); });
    connect(load_, &QPushButton::clicked, this, [this] {
        manager_.Load();
        ShowGrids();
    });
    connect(export_, &QPushButton::clicked, this, [this] { manager_.Export(); });
    // Goes through close(), so that closeEvent() can hold the window back during a download.
    connect(quit_, &QPushButton::clicked, this, [this] { close(); });

    PrepareDialog(*this, parts.ui, "APRS Information Manager");
    ShowGrids();
    resize(900, 480);
}

void AprsWindow::ShowGrids() {
    for (std::size_t i = 0; i < 3; ++i) {
        const AprsGrid& g = manager_.grids().Grid[i];
        models_[i]->Reset(g);
        QTableView& view = *views_[i];
        // The designed widths and title height, grown as the main window's grids grow for their
        // titles in the chosen language and font (in two lines at most, and in bold, as the titles
        // of a selected row's columns show), and for the rows' numbers.
        QHeaderView& columns = *view.horizontalHeader();
        const QFontMetrics titleFont(HeaderTitleFont(columns));
        columns.setFixedHeight(std::max(kAprsTitleHeight / kTwipsPerPixel, titleFont.lineSpacing() + titleFont.height() + 8));
        QHeaderView& rows = *view.verticalHeader();
        // Room for the highest row number: a grid with Rows at 121 is measured with "120". An
        // empty grid still gets room for one digit.
        const int numbers = QFontMetrics(HeaderTitleFont(rows)).horizontalAdvance(QString::number(std::max(g.Rows - 1, 1))) + 12;
        rows.setFixedWidth(std::max(g.ColWidths.empty() ? 33 : g.ColWidths[0] / kTwipsPerPixel, numbers));
        // Column 0 is the vertical header, so grid column c is view column c - 1. ColWidths needs
        // an entry for each column below Cols.
        for (int c = 1; c < g.Cols; ++c) {
            const int designed = g.ColWidths[static_cast<std::size_t>(c)] / kTwipsPerPixel;
            const QString title = models_[i]->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString();
            view.setColumnWidth(c - 1, std::max(designed, HeaderFitWidth(columns, title)));
        }
    }
}

void AprsWindow::SetBusy(bool busy) {
    downloading_ = busy;
    // Quit stays enabled, as it is a way to end a running download.
    for (QPushButton* b : {download_, save_, load_, export_}) b->setEnabled(!busy);
}

void AprsWindow::Download() {
    if (downloading_) return;
    LinkSession& link = parts_.link;
    link.ToolComPort = link.ComPort;
    bool succeeded = false;
    AprsDownload download(link, parts_.radioText, parts_.cfg.AprsInfoList, parts_.cfg.AprsInfoExList,
                          [&](AprsShowTables&& tables) {
                              manager_.Downloaded(std::move(tables));
                              ShowGrids();
                              succeeded = true;
                          });
    // A port that does not open leaves the buttons and flags as they were.
    if (!download.Open()) return;
    // Must come before Run(): the handlers called during it read downloading_ to refuse a second
    // download and to defer closing.
    SetBusy(true);
    download.Run();
    SetBusy(false);
    // Only the callback that delivers the tables sets succeeded. The notice about dropped text is
    // left out when the user has already asked to close.
    if (succeeded && !closeAfterDownload_) {
        if (const std::string dropped = manager_.DroppedText(); !dropped.empty()) parts_.ui.notifier.Show(dropped);
    }
    if (closeAfterDownload_) {
        closeAfterDownload_ = false;
        QDialog::reject();
    }
}

// Download() is still inside Run() when a close arrives during a download, so the event is ignored
// and the flag left for Download() to act on.
void AprsWindow::closeEvent(QCloseEvent* event) {
    if (downloading_) {
        // Closing the port ends the download; the window goes once its loop has returned.
        closeAfterDownload_ = true;
        parts_.link.CloseComm();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape comes here without a close event, so the same deferral is needed. QDialog::closeEvent()
// also calls this for a visible dialog.
void AprsWindow::reject() {
    if (downloading_) {
        closeAfterDownload_ = true;
        parts_.link.CloseComm();
        return;
    }
    QDialog::reject();
}

// The handlers run long after this returns: parts is copied, but the objects it refers to, the
// window and the flag store must live as long as the registration. Each opening builds a new
// dialog.
void RegisterAprsWindows(MainWindow& window, AprsWindowParts parts, const ExtendedFlagsStore& extended) {
    window.RegisterWindow(window::kAprsRecords, [&window, parts] {
        AprsWindow dialog(parts, &window);
        dialog.exec();
    });
    window.RegisterWindow(window::kAprs, [&window, parts, &extended] {
        // Declared before the dialog, which keeps a reference to it, and so destroyed after it.
        // The extended flags are taken at each opening, not at registration.
        AprsSettingsModel model(AprsSettingsServices{parts.cfg, parts.ui.texts, parts.ansi, extended.ExtendedFlags,
                                                     parts.ui.notifier, parts.ui.paths});
        AprsSettingsDialog dialog(model, parts.ui, &window);
        dialog.exec();
    });
}

}  // namespace k230r
