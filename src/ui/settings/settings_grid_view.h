// The grids of the settings windows that edit a table in place (2-tone encode and decode, 5-tone
// encode IDs), as Qt sees them: a table model that asks a plain grid source for the cells on
// screen, a table view laid out by the plain layout (widths and title height in twips, centred
// cells, coloured titles and row numbers, the row numbers as the vertical header), and one
// delegate that puts the editor of a cell over it: a text box that takes what its rule allows,
// or a drop-down list. The plain table keeps the editor's text as the user types, and decides
// what writing it back does; the delegate only reports what happens.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QValidator>

#include <functional>
#include <string>
#include <vector>

#include "core/text/radio_text.h"
#include "settings/form/cell_input.h"
#include "settings/form/settings_grid.h"

namespace k230r {

class SettingsGridModel final : public QAbstractTableModel {
public:
    // `titles`: one per column of the layout, the row numbers' included.
    SettingsGridModel(const SettingsGridSource& source, SettingsGridLayout layout, QStringList titles,
                      QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const SettingsGridLayout& layout() const { return layout_; }
    // The plain cell of a model index (row and column from 1) and back.
    static int PlainRow(const QModelIndex& index) { return index.row() + 1; }
    static int PlainCol(const QModelIndex& index) { return index.column() + 1; }
    QModelIndex At(int row, int col) const { return index(row - 1, col - 1); }

    // The source changed: every cell is asked again.
    void Refresh();

private:
    const SettingsGridSource& source_;
    SettingsGridLayout layout_;
    QStringList titles_;
};

// What edits a cell.
struct CellEditorSpec {
    enum class Kind { None, Text, List, Button };
    Kind kind = Kind::None;
    CellTextRule rule;               // Text
    // Text: a key filter of the box (no clipboard keys, what each key types); none when empty.
    std::function<FilteredKey(char32_t)> keys;
    std::vector<std::string> items;  // List
    QString caption;                 // Button
    QString toolTip;                 // Button
    QString objectName;
};

// What the delegate reports and asks, by plain row and column.
struct CellEditorHooks {
    std::function<CellEditorSpec(int row, int col)> spec;
    std::function<QString()> text;     // the text an opening text box shows
    std::function<int()> position;     // the item an opening list shows
    std::function<void(const QString&)> textEdited;
    std::function<void(int)> chosen;
    std::function<void()> commit;      // the view writes the editor back (another cell, focus gone)
    std::function<void()> enter;       // Enter in the editor; the key goes no further
    std::function<void()> clicked;     // the button editor was pressed; it stays open
};

// Takes an edit of a text box when the plain rule does.
class CellTextValidator final : public QValidator {
public:
    CellTextValidator(CellTextRule rule, QObject* parent) : QValidator(parent), rule_(rule) {}
    // The text the box is given from code, which the next edit is measured against.
    void Reset(const QString& text) const { last_ = text; }
    State validate(QString& input, int& pos) const override;

private:
    CellTextRule rule_;
    mutable QString last_;
};

class CellEditorDelegate final : public QStyledItemDelegate {
public:
    CellEditorDelegate(CellEditorHooks hooks, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The editor open now, if any.
    QWidget* OpenEditor() const { return open_; }
    // While false (the window closing), nothing is reported.
    bool live = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CellEditorHooks hooks_;
    mutable QPointer<QWidget> open_;
};

class SettingsGridView final : public QTableView {
public:
    SettingsGridView(SettingsGridModel& model, CellEditorDelegate& delegate, QWidget* parent = nullptr);

    SettingsGridModel& gridModel() { return model_; }
    // Closes the open editor, writing it back first when `commit`.
    void CloseOpenEditor(bool commit);
    // Enter while the grid itself has the focus.
    std::function<void()> onEnterKey;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The columns' and row titles' widths for the texts in the grid's font.
    void FitColumns();

    SettingsGridModel& model_;
    CellEditorDelegate& delegate_;
};

// Twips to pixels of the screen (15 twips to a pixel).
int TwipsToPixels(int twips);

}  // namespace k230r
