/*
 * Shows contacts in a fixed-size table window and hands the user's choice to ContactPickerModel. A
 * thin table model reads the cell texts on request, and each move of the current cell goes back
 * through moveTo(), after which the old and new cells are redrawn. Enter and double-click meet in
 * PickCurrent(), which closes the window once the model takes the pick. DialogContactPicker wraps
 * this in one modal call.
 */
#include "ui/editors/contact_picker_dialog.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

// 2920 twips at 15 twips a pixel.
constexpr int kColumnWidth = 195;

// The cells of the picker, asked for only while they are on screen.
class PickerGridModel final : public QAbstractTableModel {
public:
    PickerGridModel(ContactPickerModel& picker, QObject* parent) : QAbstractTableModel(parent), picker_(picker) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : picker_.rowCount(); }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : ContactPickerModel::kColumns;
    }
    // Nothing is cached here, so the view must be told through CellChanged() when a text changes
    // in picker_.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        return QString::fromStdU16String(picker_.cellText(index.row(), index.column()));
    }
    // The model moved its long form from one cell to another.
    void CellChanged(int row, int column) {
        if (row < 0) return;
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }

private:
    ContactPickerModel& picker_;
};

}  // namespace

ContactPickerDialog::ContactPickerDialog(const DataSet& data, UiServices& services, ContactSelection& selection,
                                         QWidget* parent)
    : QDialog(parent), model_(data, services.texts, selection) {
    setObjectName("Frm_Contact_Sel");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Q(services.texts.GetLangText(99119, "OTHER")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = new QTableView(this);
    grid_->setObjectName("MSHFlexGrid1");
    auto* cells = new PickerGridModel(model_, grid_);
    grid_->setModel(cells);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->installEventFilter(this);
    layout->addWidget(grid_);
    PrepareDialog(*this, services, "FrmContactSel");

    // The start cell is set before currentChanged is connected, so it does not run back through
    // moveTo(). The connection must also follow setModel(), which gives the view a new selection
    // model.
    const int startRow = model_.currentRow();
    const int startColumn = model_.currentColumn();
    if (startRow >= 0) grid_->setCurrentIndex(cells->index(startRow, startColumn));
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, cells](const QModelIndex& now, const QModelIndex&) {
                // The old position is read first, since moveTo() may change it. Going from row 2
                // to row 3 redraws both cells: one loses the long form, the other gains it.
                const int beforeRow = model_.currentRow();
                const int beforeColumn = model_.currentColumn();
                model_.moveTo(now.row(), now.column());
                cells->CellChanged(beforeRow, beforeColumn);
                cells->CellChanged(model_.currentRow(), model_.currentColumn());
            });
    connect(grid_, &QTableView::doubleClicked, this, [this] { PickCurrent(); });
    // With the horizontal scroll bar off, the window must hold all columns: six of 195 make 1170
    // pixels, plus the vertical scroll bar and the frame on both sides.
    const int width = ContactPickerModel::kColumns * kColumnWidth + grid_->verticalScrollBar()->sizeHint().width() +
                      2 * grid_->frameWidth();
    setFixedSize(width, 400);
}

void ContactPickerDialog::PickCurrent() {
    const QModelIndex at = grid_->currentIndex();
    if (!at.isValid()) return;
    // When pick() returns false the window stays open for another choice.
    if (model_.pick(at.row(), at.column())) accept();
}

bool ContactPickerDialog::eventFilter(QObject* watched, QEvent* event) {
    // Taking Enter here keeps it from the table and from the dialog's own key handling; other keys
    // pass on.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PickCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DialogContactPicker::PickContact(ContactSelection& selection) {
    ContactPickerDialog dialog(data_, services_, selection, parent_);
    // The result of exec() is not used: `selection` carries the outcome to the caller.
    dialog.exec();
}

}  // namespace k230r
