/*
 * Shows a settings grid as a table and edits one cell at a time through callbacks. The model reads
 * each cell from the source when asked and stores none; the delegate builds a text box, list or
 * button from the spec its hooks give and reports typing, choices, clicks and commits back to
 * them. The view sizes the columns, and closes the open editor, with or without a commit, when
 * told. The layout counts the title row and title column, the model does not, so layout column n
 * is model column n - 1.
 */
#include "ui/settings/settings_grid_view.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

#include "lists/cell_editor.h"
#include "ui/core/fit_texts.h"
#include "ui/core/ui_services.h"
#include "ui/editors/key_filter.h"

namespace k230r {

namespace {

QColor Colour(const GridColour& c) { return QColor(c.red, c.green, c.blue); }

// Covers the main Enter key and the one on the number pad; key releases do not count.
bool IsEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// Fifteen twips make a pixel, and the 7 rounds to the nearest for widths from zero up: 112 gives
// 7, 113 gives 8.
int TwipsToPixels(int twips) { return (twips + 7) / 15; }

// ---- Model --------------------------------------------------------------------------------------

SettingsGridModel::SettingsGridModel(const SettingsGridSource& source, SettingsGridLayout layout, QStringList titles,
                                     QObject* parent)
    : QAbstractTableModel(parent), source_(source), layout_(std::move(layout)), titles_(std::move(titles)) {}

// The title row is not a model row: a layout of 11 rows gives 10. A valid parent has no children,
// as a table model requires.
int SettingsGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : layout_.rows - 1; }

int SettingsGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : layout_.columns() - 1;
}

QVariant SettingsGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole: return Q(source_.Cell(PlainRow(index), PlainCol(index)));
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        case Qt::BackgroundRole:
            // An empty answer leaves an enabled cell to the view's own colours; just disabled
            // cells are painted like a button face with greyed text.
            if (source_.CellEnabled(PlainRow(index), PlainCol(index))) return {};
            return QApplication::palette().color(QPalette::Button);
        case Qt::ForegroundRole:
            if (source_.CellEnabled(PlainRow(index), PlainCol(index))) return {};
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        default: return {};
    }
}

QVariant SettingsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        switch (role) {
            case Qt::DisplayRole:
                // Rows beyond the given titles fall back to their number, counted from 1.
                if (section >= 0 && section < static_cast<int>(layout_.rowTitles.size())) {
                    return Q(layout_.rowTitles[static_cast<std::size_t>(section)]);
                }
                return Q(SettingsGridLayout::RowNumber(section + 1));
            case Qt::ForegroundRole: return Colour(layout_.rowNumberColour);
            case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
            default: return {};
        }
    }
    switch (role) {
        // Entry 0 of the titles belongs to the row-title column, so section 0 shows entry 1; a
        // title list that is too short leaves the header blank.
        case Qt::DisplayRole: return section + 1 < titles_.size() ? titles_[section + 1] : QString();
        case Qt::ForegroundRole: return Colour(layout_.titleColour);
        case Qt::TextAlignmentRole:
            if (layout_.centreTitles) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
            return {};
        default: return {};
    }
}

Qt::ItemFlags SettingsGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The view's edit() refuses a cell without this flag, which keeps the fixed columns from being
    // opened.
    if (index.isValid() && PlainCol(index) >= layout_.fixedColumns) f |= Qt::ItemIsEditable;
    return f;
}

void SettingsGridModel::Refresh() {
    // An empty grid has no valid corner indexes to announce. The signal covers contents only, not
    // a changed number of rows or columns.
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---- Text rule ----------------------------------------------------------------------------------

QValidator::State CellTextValidator::validate(QString& input, int&) const {
    // The rule judges the step from the last accepted text to the new one, so last_ must follow
    // the box. A refused edit leaves last_ as it was, and the line edit goes back to its earlier
    // text. Intermediate is never returned, so every accepted text also counts as finished.
    if (!AcceptCellEdit(last_.toStdU16String(), input.toStdU16String(), rule_)) return Invalid;
    last_ = input;
    return Acceptable;
}

// ---- Delegate -----------------------------------------------------------------------------------

CellEditorDelegate::CellEditorDelegate(CellEditorHooks hooks, QObject* parent)
    : QStyledItemDelegate(parent), hooks_(std::move(hooks)) {}

// Asks the hooks what the cell needs, in the layout's numbering. A kind other than text, list or
// button yields null, and no editor opens. Each signal handler checks `live` first, so clearing it
// silences an editor that is still on screen.
QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const CellEditorSpec spec = hooks_.spec(SettingsGridModel::PlainRow(index), SettingsGridModel::PlainCol(index));
    QWidget* editor = nullptr;
    if (spec.kind == CellEditorSpec::Kind::Text) {
        auto* box = new QLineEdit(parent);
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        box->setValidator(new CellTextValidator(spec.rule, box));
        // The length stays the validator's: a longer text put in from code is not cut.
        if (spec.keys) InstallKeyFilter(*box, spec.keys, 0);
        QObject::connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (live && hooks_.textEdited) hooks_.textEdited(text);
        });
        editor = box;
    } else if (spec.kind == CellEditorSpec::Kind::List) {
        auto* list = new QComboBox(parent);
        for (const std::string& item : spec.items) list->addItem(Q(item));
        // Connected after the items are in, because adding the first one moves the position from
        // -1 to 0 and would be reported as a choice.
        QObject::connect(list, &QComboBox::currentIndexChanged, this, [this](int position) {
            if (live && hooks_.chosen) hooks_.chosen(position);
        });
        editor = list;
    } else if (spec.kind == CellEditorSpec::Kind::Button) {
        auto* button = new QPushButton(spec.caption, parent);
        button->setToolTip(spec.toolTip);
        // Otherwise the button could become the dialog's default and be clicked by Enter.
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, this, [this] {
            if (live && hooks_.clicked) hooks_.clicked();
        });
        editor = button;
    }
    if (editor != nullptr) {
        editor->setObjectName(spec.objectName);
        // Remembered so that CloseOpenEditor can find the editor later.
        open_ = editor;
    }
    return editor;
}

// The view calls this on opening and again whenever the cell's data is announced as changed, for
// instance by Refresh. The second case must not disturb the cursor or selection of someone typing.
// The "filled" mark tells them apart even when the cell's text is empty, as a new box's is too.
void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex&) const {
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        const QString text = hooks_.text ? hooks_.text() : QString();
        if (box->text() == text && box->property("filled").toBool()) return;  // a redraw while typing
        // The validator's last text has to be replaced along with the box's, or the next keystroke
        // would be compared with a text no longer shown.
        if (auto* rule = dynamic_cast<const CellTextValidator*>(box->validator())) rule->Reset(text);
        box->setText(text);
        box->selectAll();
        box->setProperty("filled", true);
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // Showing the stored position is not a choice of the user, so the chosen hook must not
        // hear of it.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(hooks_.position ? hooks_.position() : 0);
    }
}

// The model is not written here: the commit hook does the saving, and the table reads the result
// from the source at the next redraw.
void CellEditorDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {
    if (live && hooks_.commit) hooks_.commit();
}

void CellEditorDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The editor takes the cell's place and size, as a frame laid over the cell would.
    const CellControlKind kinds[] = {CellControlKind::Other};
    const CellEditorPlacement at = PlaceCellEditor({}, {option.rect.x(), option.rect.y(), option.rect.width(),
                                                        option.rect.height()},
                                                   kinds);
    editor->setGeometry(at.frame.left, at.frame.top, at.controls[0].width, at.controls[0].height);
}

void CellEditorDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // The comparison matters when another editor has been opened in the meantime: the old one
    // going must not clear the new one's entry.
    if (open_ == editor) open_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool CellEditorDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnter(event)) {
        // Enter is swallowed even without a hook, so Qt's own commit and close does not run; what
        // Enter does to the cell is up to the hook.
        if (live && hooks_.enter) hooks_.enter();
        return true;
    }
    // A button stays open while the window it opens has the focus; the dialog saves it when the
    // focus comes back to a grid, the tabs or the buttons.
    if (event->type() == QEvent::FocusOut && qobject_cast<QPushButton*>(watched) != nullptr) return false;
    // Esc is the window's, as everywhere in it: it leaves the window as Cancel does (Qt's own
    // handling would only drop the cell's text).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return false;
    return QStyledItemDelegate::eventFilter(watched, event);
}

// ---- View ---------------------------------------------------------------------------------------

SettingsGridView::SettingsGridView(SettingsGridModel& model, CellEditorDelegate& delegate, QWidget* parent)
    : QTableView(parent), model_(model), delegate_(delegate) {
    setModel(&model);
    setItemDelegate(&delegate);
    // Neither clicks nor keys open an editor by themselves; code has to call edit() for the cell.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab then leaves the grid for the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    const SettingsGridLayout& layout = model.layout();
    horizontalHeader()->setFixedHeight(TwipsToPixels(layout.titleRowHeight));
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(layout.centreTitles ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // Every column in sight; the last takes what the window gives beyond.
    horizontalHeader()->setStretchLastSection(true);
    // Needs the model set above, since the header has no sections to size before that.
    FitColumns();
}

void SettingsGridView::FitColumns() {
    const SettingsGridLayout& layout = model_.layout();
    // The designed width, widened where a row title (a key's name, a number) would be cut.
    verticalHeader()->setFixedWidth(
        std::max(TwipsToPixels(layout.widths.empty() ? 0 : layout.widths[0]), verticalHeader()->sizeHint().width()));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // The designed widths, widened where a title in the chosen language and font would be cut, or
    // an entry of the column's list (and, for grids that ask, a cell's text).
    for (int col = 1; col < layout.columns(); ++col) {
        const int designed = TwipsToPixels(layout.widths[static_cast<std::size_t>(col)]);
        // The last column is not measured by its cells, as it stretches anyway.
        const int cells = layout.fitCells && col + 1 < layout.columns() ? sizeHintForColumn(col - 1) : 0;
        int list = 0;
        const auto at = static_cast<std::size_t>(col);
        if (at < layout.listEntries.size() && !layout.listEntries[at].empty()) {
            // The list that opens over a cell takes the cell's place: it shows its entries whole in
            // the column less its grid line.
            QComboBox entries;
            entries.setFont(font());
            for (const std::string& entry : layout.listEntries[at]) entries.addItem(Q(entry));
            list = TextFitWidth(entries) + (showGrid() ? 1 : 0);
        }
        // The widest need wins: a designed 1200 twips is 80 pixels, so with a title of 95 and list
        // entries of 110 the column becomes 110.
        setColumnWidth(col - 1, std::max({designed, horizontalHeader()->sectionSizeHint(col - 1), cells, list}));
    }
    // The row header's width is fixed, so its maximum is its actual width. Room for the scroll bar
    // is counted whether or not it shows, so the columns still fit side by side once it appears.
    int width = verticalHeader()->maximumWidth() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (int col = 0; col + 1 < layout.columns(); ++col) width += columnWidth(col);
    setMinimumWidth(width);
}

void SettingsGridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // The window's font comes after the grid is made: the widths follow it.
    if (event->type() == QEvent::FontChange) FitColumns();
}

// The commit has to come first, while the editor still exists: commitData leads to setModelData
// and the commit hook, and closing then destroys the editor. Without `commit` the hook is not
// called from here. NoHint keeps Qt from opening a neighbouring cell.
void SettingsGridView::CloseOpenEditor(bool commit) {
    QWidget* editor = delegate_.OpenEditor();
    if (editor == nullptr) return;
    if (commit) commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SettingsGridView::keyPressEvent(QKeyEvent* event) {
    // Handles Enter while the grid itself has the focus; in an open editor the delegate's event
    // filter takes it first. With no handler set, the table's own handling applies.
    if (IsEnter(event) && onEnterKey) {
        onEnterKey();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace k230r
