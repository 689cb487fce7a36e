// The main window's list grids: one table model per list type over the row renderer, and the
// layout every grid view takes.
//
// A model asks the renderer only for the rows a view shows, keeps the texts of a few hundred rows,
// and forgets them on a refresh: a reset for a whole grid, a change over the rows an edit
// touched. Column 0 of the grid (the item numbers) is the vertical header; model column c is
// grid column c + 1, the last one the filler.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QHeaderView>
#include <QTableView>

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "lists/reference_upkeep.h"
#include "lists/row_renderer.h"

namespace k230r {

// The header data role that gives, for a column, every text its cells may show for a value
// (GetColValueTexts) as a QStringList.
inline constexpr int kColumnValueTextsRole = Qt::UserRole + 1;

class ListGridModel final : public QAbstractTableModel {
public:
    // cfg: for the contact page and the GPS distance unit of the headers.
    ListGridModel(int listType, const GridRowSource& rows, const Configuration& cfg, const LanguageTexts& texts,
                  QObject* parent = nullptr);
    ~ListGridModel() override;

    int listType() const { return listType_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The whole grid anew: texts, item numbers (the contact page) and headers (the GPS unit).
    void Refresh();
    // Grid rows first to last (from 1) anew; rows outside the grid are ignored.
    void RefreshRows(long firstRow, long lastRow);

private:
    struct CachedRow {
        int row = -1;  // model row held, -1 for none
        std::array<QString, kMaxGridColumns> cells;
        std::uint32_t grey = 0;
    };
    const CachedRow& Row(int modelRow) const;
    // The headers and value texts, read at the first ask after the model was made or refreshed:
    // most of the 21 models are never shown in a run.
    void ReadHeaders() const;

    int listType_;
    const GridRowSource& rows_;
    const Configuration& cfg_;
    const LanguageTexts& texts_;
    mutable bool headersRead_ = false;
    mutable QStringList headers_;
    mutable std::vector<QStringList> valueTexts_;
    mutable std::vector<CachedRow> cache_;  // kCachedRows slots from the first row asked for
    mutable GridRow scratch_;
};

// The 21 grid models, and the main window's redraw of the list services through them.
class ListGridModels final : public ListRedraw {
public:
    ListGridModels(const GridRowSource& rows, const Configuration& cfg, const LanguageTexts& texts);
    ~ListGridModels() override;

    ListGridModel& model(int listType) { return *models_[static_cast<std::size_t>(listType)]; }

    // Every grid anew.
    void ShowListByData();
    // One grid anew.
    void ReShow_GridData(int grid) override;
    // One row of a grid anew.
    void ShowListRowByData(int listType, long row) override;

private:
    std::array<std::unique_ptr<ListGridModel>, kListTypes> models_;
};

// The grid's fixed layout: row height, header height, item-number width (ApplyGridHeaders), column
// widths (pixels = twips / 15), the hidden columns (in the talk-group grid the optional contact
// fields whose byte of extendedFlags is 0), the filler stretched over what is left, texts centred.
void ApplyGridLayout(QTableView& view, int listType, std::span<const Byte> extendedFlags);

// The part of the grid's layout that needs the fonts only: row height, item-number width, header
// height. Given before the model, it spares the grid headers (GridHeader) measuring their texts.
void ApplyGridHeaders(QTableView& view);

// A grid's header whose size hint, once the header has its fixed size across the grid (the item
// numbers' width, the column titles' height: ApplyGridHeaders), is that size. A table view asks
// for the hint at every geometry update, and a header's own hint lays out the texts of up to two
// hundred sections to find it, only for the fixed size to win.
class GridHeader final : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override;
};

// Gives the view GridHeader headers, before its model.
void UseGridHeaders(QTableView& view);

// A column title as a grid shows it: a number and the word after it (its unit, "24 h") are never
// parted by a line's end.
QString GridTitle(const QString& title);

// The font a header draws its titles in at their widest: its own, bold where it marks the sections
// of the selection (the style draws their titles bold).
QFont HeaderTitleFont(const QHeaderView& header);

// The narrowest width (pixels, the header's margins included) at which a header text wraps into
// at most two lines without breaking a word, in the header's title font (HeaderTitleFont).
int HeaderFitWidth(const QHeaderView& header, const QString& text);

// The narrowest width (pixels) at which a model column of the view shows its header and every text
// its cells may show for a value (kColumnValueTextsRole) whole, in the fonts the view shows now.
int ColumnFitWidth(const QTableView& view, int modelColumn);

}  // namespace k230r
