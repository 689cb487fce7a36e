/*
 * Supplies the list grids with texts and lays them out. Each list type has a model that fetches a
 * row when a view asks for it, keeps it in a small cache and reads the column headers on first
 * use; edited data is sure to show only after a refresh has dropped the cached texts and signalled
 * the views. Grid rows and columns count from 1, with column 0 for the item number, while Qt
 * counts from 0. Layout belongs after UseGridHeaders and with a model set, because it measures
 * that view's headers and fonts.
 */
#include "ui/lists/list_grid_model.h"


#include <QBrush>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>

#include "core/model/item_numbers.h"

namespace k230r {

namespace {

// Rows whose texts a model keeps: several screens of the tallest window.
constexpr std::size_t kCachedRows = 256;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ListGridModel::ListGridModel(int listType, const GridRowSource& rows, const Configuration& cfg,
                             const LanguageTexts& texts, QObject* parent)
    : QAbstractTableModel(parent), listType_(listType), rows_(rows), cfg_(cfg), texts_(texts) {}

ListGridModel::~ListGridModel() = default;

int ListGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GetGridDataRows(listType_);
}

// The item numbers of grid column 0 are drawn by the vertical header, so a shape of 6 columns
// gives 5 here.
int ListGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, GetGridShape(listType_).cols - 1);
}

// Each row has one possible slot, its number modulo 256: rows 3 and 259 share slot 3 and replace
// each other. The reference returned is therefore good only until another row is asked for. A row
// the source does not give is kept as a cleared one.
const ListGridModel::CachedRow& ListGridModel::Row(int modelRow) const {
    if (cache_.empty()) cache_.resize(kCachedRows);  // a grid never shown needs none
    CachedRow& slot = cache_[static_cast<std::size_t>(modelRow) % cache_.size()];
    if (slot.row == modelRow) return slot;
    if (!rows_.ShowListRowByData(listType_, modelRow + 1, scratch_)) scratch_.Clear();
    for (std::size_t c = 0; c < scratch_.cells.size(); ++c) slot.cells[c] = FromUtf8(scratch_.cells[c]);
    slot.grey = scratch_.greyColumns;
    slot.row = modelRow;
    return slot;
}

QVariant ListGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const int column = index.column() + 1;  // the grid's column
    switch (role) {
        case Qt::DisplayRole: return Row(index.row()).cells[static_cast<std::size_t>(column)];
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        case Qt::ForegroundRole:
            // Bit n of grey stands for grid column n: a value of 8 greys column 3, which is model
            // column 2. Columns from 32 on are never grey.
            if (column < 32 && ((Row(index.row()).grey >> column) & 1U) != 0) {
                return QBrush(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
            }
            return {};
        default: return {};
    }
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!headersRead_ && orientation == Qt::Horizontal) ReadHeaders();
    if (role == kColumnValueTextsRole && orientation == Qt::Horizontal && section >= 0 &&
        static_cast<std::size_t>(section) < valueTexts_.size()) {
        return valueTexts_[static_cast<std::size_t>(section)];
    }
    if (role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Vertical) {
        if (section >= rowCount()) return {};
        return FromUtf8(GetRowHeaderText(listType_, section + 1, cfg_.ContactPage));
    }
    return section < headers_.size() ? headers_[section] : QVariant();
}

void ListGridModel::ReadHeaders() const {
    headersRead_ = true;
    headers_.clear();
    valueTexts_.clear();
    const int cols = GetGridShape(listType_).cols;
    const bool feet = IsFeetUnit(cfg_.work.RadioSettings.Optional);
    for (int column = 1; column < cols; ++column) {
        // A column without a title still adds an empty one, so that index column - 1 stays the
        // model section in both lists.
        headers_ << (HasColHeader(column, cols) ? GridTitle(FromUtf8(GetColHeaderText(texts_, listType_, column, feet))) : QString());
        QStringList shown;
        for (const std::string& text : GetColValueTexts(texts_, listType_, column)) shown << FromUtf8(text);
        valueTexts_.push_back(shown);
    }
}

// The cached texts go first: a view may ask for data as soon as it gets a signal, and would
// otherwise be given the old ones. Row -1 matches no model row.
void ListGridModel::Refresh() {
    for (CachedRow& slot : cache_) slot.row = -1;
    rows_.ForgetTexts();
    headersRead_ = false;
    // The counts never change: the views keep their current row and selection.
    if (rowCount() == 0 || columnCount() == 0) return;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ListGridModel::RefreshRows(long firstRow, long lastRow) {
    firstRow = std::max(firstRow, 1L);
    lastRow = std::min<long>(lastRow, rowCount());
    if (firstRow > lastRow || columnCount() == 0) return;
    // With 256 slots, rows 1 to 257 reach every slot, so all are dropped at once. An empty cache
    // has size 0 and lands here too, which keeps the loop below from taking a remainder by zero.
    if (static_cast<std::size_t>(lastRow - firstRow) >= cache_.size()) {
        for (CachedRow& slot : cache_) slot.row = -1;
    } else {
        for (long row = firstRow; row <= lastRow; ++row) {
            CachedRow& slot = cache_[static_cast<std::size_t>(row - 1) % cache_.size()];
            // Another row may have taken the slot meanwhile; its texts are kept.
            if (slot.row == row - 1) slot.row = -1;
        }
    }
    emit dataChanged(index(static_cast<int>(firstRow - 1), 0), index(static_cast<int>(lastRow - 1), columnCount() - 1));
}

ListGridModels::ListGridModels(const GridRowSource& rows, const Configuration& cfg, const LanguageTexts& texts) {
    for (int t = 0; t < kListTypes; ++t) models_[static_cast<std::size_t>(t)] = std::make_unique<ListGridModel>(t, rows, cfg, texts);
}

ListGridModels::~ListGridModels() = default;

void ListGridModels::ShowListByData() {
    for (auto& m : models_) m->Refresh();
}

void ListGridModels::ReShow_GridData(int grid) {
    if (grid >= 0 && grid < kListTypes) models_[static_cast<std::size_t>(grid)]->Refresh();
}

void ListGridModels::ShowListRowByData(int listType, long row) {
    if (listType >= 0 && listType < kListTypes) models_[static_cast<std::size_t>(listType)]->RefreshRows(row, row);
}

// Ties a number to its unit with a no-break space: "10 ms" is then not split over two header
// lines, and HeaderFitWidth, which splits at plain spaces, measures it as one word.
QString GridTitle(const QString& title) {
    static const QRegularExpression unitAfterNumber(QStringLiteral("(\\d) (?=\\p{L})"));
    QString shown = title;
    shown.replace(unitAfterNumber, QStringLiteral("\\1\u00A0"));
    return shown;
}

// A header that highlights sections can draw the title of a selected one in bold, so the measuring
// is done with the bold font.
QFont HeaderTitleFont(const QHeaderView& header) {
    QFont font = header.font();
    if (header.highlightSections()) font.setBold(true);
    return font;
}

int HeaderFitWidth(const QHeaderView& header, const QString& text) {
    const QFontMetrics metrics(HeaderTitleFont(header));
    // The style's margins, and a little air between the text and the column's lines.
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 8;
    int width = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        width = std::max(width, metrics.horizontalAdvance(word));
    }
    const int twoLines = 2 * metrics.lineSpacing();
    // Starts at the widest word, which should not be broken, and widens by 4 pixels until the text
    // takes two lines: 50, 54, 58 and so on. The limit of 2000 ends the search for a text that
    // never fits, such as one with two line breaks of its own.
    while (width < 2000 && metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height() > twoLines) {
        width += 4;
    }
    return width + margins;
}

// Measures the header and the value texts the model lists for the column, not the cells
// themselves, so the work does not grow with the rows. Without a model it gives 0.
int ColumnFitWidth(const QTableView& view, int modelColumn) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) return 0;
    int width = HeaderFitWidth(*view.horizontalHeader(), model->headerData(modelColumn, Qt::Horizontal).toString());
    const QFontMetrics cellFont(view.font());
    // The cell's text margins as the item delegate leaves them, the grid line, and a little air.
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1 + 6;
    for (const QString& text : model->headerData(modelColumn, Qt::Horizontal, kColumnValueTextsRole).toStringList()) {
        width = std::max(width, cellFont.horizontalAdvance(text) + margins);
    }
    return width;
}

void ApplyGridHeaders(QTableView& view) {
    QHeaderView& rows = *view.verticalHeader();
    const QFontMetrics rowFont(HeaderTitleFont(rows));
    rows.setSectionResizeMode(QHeaderView::Fixed);
    rows.setMinimumSectionSize(1);
    rows.setDefaultSectionSize(rowFont.height() + 6);
    rows.setDefaultAlignment(Qt::AlignCenter);
    // Wide enough for every item number: "VFO A", and the last contact of the last page.
    int numberWidth = kItemNumberColumnWidth / kTwipsPerPixel;
    for (const char* widest : {"VFO A", "200000"}) numberWidth = std::max(numberWidth, rowFont.horizontalAdvance(widest) + 12);
    rows.setFixedWidth(numberWidth);

    QHeaderView& columns = *view.horizontalHeader();
    // Two lines of header text fit the header's height.
    columns.setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    const QFontMetrics headerFont(HeaderTitleFont(columns));
    // With a line spacing of 16 and a font height of 15 the two lines need 16 + 15 + 8 = 39
    // pixels, unless the designed height is larger.
    columns.setFixedHeight(std::max(kGridHeaderRowHeight / kTwipsPerPixel, headerFont.lineSpacing() + headerFont.height() + 8));
}

// setFixedWidth and setFixedHeight make minimum and maximum equal; the header then reports that
// size instead of one Qt works out from its sections. Without a fixed size Qt's own hint applies.
QSize GridHeader::sizeHint() const {
    if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth()) return {maximumWidth(), defaultSectionSize()};
    if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight()) return {defaultSectionSize(), maximumHeight()};
    return QHeaderView::sizeHint();
}

// Call this before the layout: new headers replace the old ones together with their settings. A
// QHeaderView made by hand starts neither clickable nor highlighting, so both are switched on.
void UseGridHeaders(QTableView& view) {
    auto* rows = new GridHeader(Qt::Vertical, &view);
    rows->setSectionsClickable(true);
    rows->setHighlightSections(true);
    view.setVerticalHeader(rows);
    auto* columns = new GridHeader(Qt::Horizontal, &view);
    columns->setSectionsClickable(true);
    columns->setHighlightSections(true);
    view.setHorizontalHeader(columns);
}

void ApplyGridLayout(QTableView& view, int listType, std::span<const Byte> extendedFlags) {
    const GridShape& shape = GetGridShape(listType);
    ApplyGridHeaders(view);
    QHeaderView& columns = *view.horizontalHeader();
    columns.setStretchLastSection(true);
    // The widths are those of the designed layout: a minimum, widened where a header or a value's
    // text in this language and font would be cut.
    for (int column = 1; column <= shape.cols - 2; ++column) {
        const int width = GetGridColumnWidth(listType, column, extendedFlags) / kTwipsPerPixel;
        // Also shows again a column that an earlier call had hidden, once the flags give it a
        // width.
        view.setColumnHidden(column - 1, width == 0);
        if (width == 0) continue;
        view.setColumnWidth(column - 1, std::max(width, ColumnFitWidth(view, column - 1)));
    }
}

}  // namespace k230r
