/*
 * Builds the import and export windows from one common body, shows the conflict report, and
 * registers with the main window the functions that open them. Each derived window owns its model,
 * and the base keeps a pointer to it to carry the path texts between boxes and model. Build has to
 * run before ConnectCommands, because it makes the buttons that are connected there. A new window
 * and model are made for each opening, so no path text is carried over in the window itself.
 */
#include "ui/exchange/list_windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "shell/menu_table.h"
#include "ui/core/prepare_dialog.h"
#include "ui/shell/main_window.h"

namespace k230r {

namespace {

// The height a window shows before it scrolls on a screen of 800 by 600.
constexpr int kSmallScreenHeight = 520;

}  // namespace

// Called from the bodies of the derived constructors, since their model does not exist yet while
// the base is being constructed. ToModel and FromModel depend on the pointer set first here.
void ListFilesWindow::Build(ListDialogModel& model, UiServices& ui, bool smallScreen, bool import) {
    rowsModel_ = &model;
    const LanguageTexts& t = ui.texts;
    const auto text = [&](long id) { return Q(t.GetLangText(id, "OTHER")); };
    setObjectName(import ? "Frm_Import" : "Frm_Export");
    setWindowTitle(text(import ? 29100 : 29130));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // The frame is in the window before its controls are made: a button measures itself as the
    // window it is in draws it (a dialog's buttons have room for the default button's frame).
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("VScroll1");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    // Made without a parent; setWidget hands it to the scroll area, which owns it from then on.
    auto* frame = new QWidget;
    frame->setObjectName("Frame1");
    scroll_->setWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    list_ = new QPushButton(text(import ? 29101 : 29131), frame);
    list_->setObjectName("Command_List");
    layout->addWidget(list_);

    auto* grid = new QGridLayout;
    // Each list column takes two grid columns, so the right list has its buttons in column 2 and
    // its boxes in column 3. Buttons and boxes are stored by kind, not by row. The left and right
    // row tables together must name every kind, because ToModel and FromModel use the box of each
    // kind without a null check.
    const auto addRow = [&](int kind, int row, int column) {
        auto* button = new QPushButton(Q(model.KindCaption(kind)), frame);
        button->setObjectName(QString(import ? "CommandButton1_%1" : "Command1_%1").arg(kind));
        auto* box = new QLineEdit(frame);
        box->setObjectName(QString("TextBox1_%1").arg(kind));
        box->setMinimumWidth(220);
        grid->addWidget(button, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1);
        buttons_[static_cast<std::size_t>(kind)] = button;
        boxes_[static_cast<std::size_t>(kind)] = box;
    };
    for (std::size_t r = 0; r < kListRowsLeft.size(); ++r) addRow(kListRowsLeft[r], static_cast<int>(r), 0);
    for (std::size_t r = 0; r < kListRowsRight.size(); ++r) addRow(kListRowsRight[r], static_cast<int>(r), 1);
    layout->addLayout(grid);

    auto* row = new QHBoxLayout;
    row->addStretch();
    action_ = new QPushButton(text(import ? 29102 : 29132), frame);
    action_->setObjectName(import ? "Command_Import" : "Command_Export");
    close_ = new QPushButton(text(29103), frame);
    close_->setObjectName("Command_Close");
    row->addWidget(action_);
    row->addWidget(close_);
    layout->addLayout(row);

    PrepareDialog(*this, ui, import ? "FrmImport" : "FrmExport");
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // The callback holds `this`, which is sound because the model is a member of the window and
    // goes before the base does.
    model.onBusy = [this](bool busy) { SetBusy(busy); };

    // As large as the rows in their font; the frame scrolls on a screen of 800 by 600, and on any
    // screen with less room than the rows need.
    ensurePolished();
    const QSize content = frame->sizeHint();
    // The room is taken from the parent's screen if there is a parent. With rows 700 high and room
    // for 1000 the window is 700 high without a scroll bar; on a small screen it becomes 520.
    int height = std::min(content.height(), ScreenRoom(parentWidget() != nullptr ? *parentWidget() : *this).height());
    if (smallScreen) height = std::min(height, kSmallScreenHeight);
    // A small screen has the scroll bar even when the rows would fit.
    const bool scrolls = smallScreen || height < content.height();
    scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The bar's width is added to that of the rows, so that it does not cover the right ends of
    // the boxes.
    setFixedSize(content.width() + (scrolls ? scroll_->verticalScrollBar()->sizeHint().width() : 0), height);
}

void ListFilesWindow::ToModel() {
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        rowsModel_->TextBox1[static_cast<std::size_t>(kind)] = U8(boxes_[static_cast<std::size_t>(kind)]->text());
    }
}

// Overwrites what stands in the boxes. A command that ends with this must begin with ToModel, as
// the file buttons do, or typed paths are lost.
void ListFilesWindow::FromModel() {
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        boxes_[static_cast<std::size_t>(kind)]->setText(Q(rowsModel_->TextBox1[static_cast<std::size_t>(kind)]));
    }
}

// Reaches every push button in the window, Close included, and at the end enables all of them,
// whatever their state was before. The path boxes are not touched.
void ListFilesWindow::SetBusy(bool busy) {
    for (QPushButton* b : findChildren<QPushButton*>()) b->setEnabled(!busy);
}

// The report callback is set before the commands are connected, so no click can start an import
// without it. It runs modally: the model gets control back only when the report is closed.
ImportWindow::ImportWindow(ListDialogServices services, UiServices& ui, bool smallScreen, QWidget* parent)
    : ListFilesWindow(parent), model_(services) {
    Build(model_, ui, smallScreen, true);
    model_.showConflictReport = [this, &ui](const std::vector<std::string>& lines) {
        ConflictWindow report(lines, model_.ReportTexts(), ui, this);
        report.exec();
    };
    ConnectCommands(model_, &ImportDialogModel::Command_Import);
}

ExportWindow::ExportWindow(ListDialogServices services, UiServices& ui, bool smallScreen, QWidget* parent)
    : ListFilesWindow(parent), model_(services) {
    Build(model_, ui, smallScreen, false);
    ConnectCommands(model_, &ExportDialogModel::Command_Export);
}

// Without texts given, the report takes its title and column heading from the `false` form of
// ImportReportTextsOf.
ConflictWindow::ConflictWindow(const std::vector<std::string>& lines, UiServices& ui, QWidget* parent)
    : ConflictWindow(lines, ImportReportTextsOf(ui.texts, false), ui, parent) {}

// One row per line, and only the heading for an empty list. The lines are escaped for the
// rich-text tooltip, so that a "<" or "&" in a name shows as itself and is not read as markup.
ConflictWindow::ConflictWindow(const std::vector<std::string>& lines, const ImportReportTexts& texts, UiServices& ui,
                               QWidget* parent)
    : QDialog(parent) {
    const LanguageTexts& t = ui.texts;
    setObjectName("Frm_Conflict");
    setWindowTitle(Q(texts.title));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QTableWidget(static_cast<int>(lines.size()), 1, this);
    grid->setObjectName("MSFlexGrid1");
    grid->setHorizontalHeaderLabels({Q(texts.column)});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString line = Q(lines[i]);
        auto* item = new QTableWidgetItem(line);
        item->setTextAlignment(Qt::AlignCenter);
        // A line longer than its cell ends in "…" there: its tooltip shows it whole, wrapped to the
        // screen (a tooltip of rich text wraps, one of plain text does not).
        item->setToolTip("<p style=\"white-space:pre-wrap\">" + line.toHtmlEscaped() + "</p>");
        // The table takes ownership of the item.
        grid->setItem(static_cast<int>(i), 0, item);
    }
    layout->addWidget(grid);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* close = new QPushButton(this);
    close->setObjectName("CommandClose");
    row->addWidget(close);
    layout->addLayout(row);
    // The button was made without a caption and gets it here, once it is in the dialog.
    SetCloseCaption(*this, t);
    resize(640, 420);
    PrepareDialog(*this, ui, "FrmConflict");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// The functions keep a copy of the parts, but these are mostly references: the stores, the state
// and the file dialogs must live as long as the main window can call them.
void RegisterExchangeWindows(MainWindow& w, ExchangeWindowParts p) {
    const auto services = [&w, p] {
        // Filled by position, so the order must match the fields of ListDialogServices. It is
        // built at each opening and so takes the values of that moment.
        return ListDialogServices{p.cfg,      p.channelTemplate.ChannelTemplate, p.ui.texts, p.ansi, p.ui.notifier,
                                  p.dialogs, &w.progress(), &p.extended.ExtendedFlags, p.codePages};
    };
    w.RegisterWindow(window::kImport, [&w, p, services] {
        ImportWindow dialog(services(), p.ui, p.state.IsScreen800x600, &w);
        dialog.exec();
        // Asks the model whether an import was done, not how the dialog was closed, and must do so
        // while the dialog still exists.
        if (dialog.model().ImportDone) w.ShowListByData();
    });
    w.RegisterWindow(window::kExport, [&w, p, services] {
        ExportWindow dialog(services(), p.ui, p.state.IsScreen800x600, &w);
        dialog.exec();
    });
}

}  // namespace k230r
