/*
 * Checks the list grids from the model's titles and cells to the column layout and the wheel. Data
 * runs from the tables in cfg_ through RowRenderer into a ListGridModel, which a QTableView shows;
 * CountingRows can sit between renderer and model to record which rows are fetched. List rows and
 * grid columns count from 1 while model indexes count from 0, which explains the many offsets by
 * one. Widths are designed in twips and become pixels at 15 twips each.
 */
#include "ui/lists/list_grid_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

#include "core/model/item_numbers.h"
#include "lists/extended_flags.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "ui/lists/grid_wheel_filter.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// The renderer, counting the rows it is asked for.
class CountingRows final : public GridRowSource {
public:
    // Keeps only a reference, so the wrapped source must outlive this object.
    explicit CountingRows(const GridRowSource& rows) : rows_(rows) {}
    bool ShowListRowByData(int listType, long row, GridRow& out) const override {
        // Rows are noted before the call is passed on, so a row counts even if the renderer has
        // nothing for it. Asking twice for the same row counts once.
        asked.insert(row);
        return rows_.ShowListRowByData(listType, row, out);
    }
    // Mutable because the interface's method is const. The set is ordered, so begin and rbegin
    // give the lowest and the highest row asked for.
    mutable std::set<long> asked;

private:
    const GridRowSource& rows_;
};

class ListGrids : public ConfigurationSuite {
protected:
    // Tests start from cleared tables and contact page 0 and fill in only the rows they need.
    void SetUp() override {
        ClearListTables(cfg_->work);
        cfg_->ContactPage = 0;
    }

    UiHarness ui_;
    // Built from ui_.texts, so it has to stay below ui_ in the declaration order.
    RowRenderer renderer_{*cfg_, ui_.texts};
};

// Reads numbers until one fails to parse: "1200 0 4500" gives 1200, 0 and 4500. A stray word would
// cut the list short, which the size check in the test then catches.
std::vector<int> Widths(std::string_view text) {
    std::vector<int> widths;
    std::istringstream in{std::string(text)};
    for (int w; in >> w;) widths.push_back(w);
    return widths;
}

TEST_F(ListGrids, EveryGridHasItsRowsColumnsAndWidths) {
    // rows and cols are one more than the model's counts. The first entry, 4003 by 13, means 4002
    // model rows and 12 model columns: 11 with a listed width and the filler at the end.
    struct Grid {
        int rows;
        int cols;
        const char* widths;  // of columns 1 to cols - 2, twips; X: an optional contact field
        long firstHeader;
    };
    const Grid grids[kListTypes] = {
        {4003, 13, "1200 1200 1200 800 800 1200 1200 3600 3600 1500 1200", 10000},
        {251, 5, "1200 0 4500", 10100},
        {251, 8, "0 0 3500 1200 2000 2000", 10200},
        {251, 11, "1500 1000 0 2000 2000 1200 1200 1500 1200", 10300},
        {129, 4, "1200 1500", 10400},
        {10001, 11, "1200 1800 3600 3500 1200 2000 3500 3500 3500", 10500},
        {65, 4, "3500 2000", 10600},
        {33, 13, "1200 1200 1200 1200 1200 1200 1200 1200 1200 1200 1200", 10700},
        {256, 4, "2000 3500", 10800},
        {101, 6, "1200 1000 1000 5500", 10900},
        {101, 6, "1200 1000 1000 5500", 11000},
        {101, 6, "1200 0 1000 5500", 11100},
        {101, 6, "0 0 0 10500", 11200},
        {102, 4, "2200 1000", 11300},
        {2, 10, "1200 1500 2500 1500 1500 1000 1500 1500", 11400},
        {251, 5, "7680 1200 16500", 11500},
        {256, 4, "1200 8000", 11600},
        {20001, 11, "1200 1800 3600 3500 1200 2000 3500 3500 3500", 10500},
        {251, 3, "2200", 11800},
        {251, 7, "1200 1200 1200 1200 3500", 11900},
        {33, 4, "1200 8000", 11600},
    };
    ExtendedFlagBytes allExtended{};
    // With every option on, no column is hidden by an option, so a hidden column can only come
    // from a designed width of 0.
    allExtended.fill(1);
    for (int t = 0; t < kListTypes; ++t) {
        SCOPED_TRACE(t);
        const Grid& g = grids[t];
        ListGridModel model(t, renderer_, *cfg_, ui_.texts);
        QTableView view;
        view.setModel(&model);
        ApplyGridLayout(view, t, allExtended);
        ASSERT_EQ(model.rowCount(), g.rows - 1);
        ASSERT_EQ(model.columnCount(), g.cols - 1);
        const std::vector<int> widths = Widths(g.widths);
        ASSERT_EQ(widths.size(), static_cast<std::size_t>(g.cols - 2));
        for (int c = 1; c <= g.cols - 2; ++c) {
            const int twips = widths[static_cast<std::size_t>(c - 1)];
            // A designed width of 0 means the column exists in the model but is hidden in the
            // view.
            EXPECT_EQ(view.isColumnHidden(c - 1), twips == 0) << "column " << c;
            // The designed width, wider only where the header or a value's text needs it.
            if (twips > 0) {
                const int fit = ColumnFitWidth(view, c - 1);
                EXPECT_GE(fit, HeaderFitWidth(*view.horizontalHeader(), model.headerData(c - 1, Qt::Horizontal).toString()));
                // 1200 twips are 80 pixels. If the texts need 95, the column gets 95; if they need
                // 60, it stays at 80.
                EXPECT_EQ(view.columnWidth(c - 1), std::max(twips / 15, fit)) << "column " << c;
            }
            // Header texts are numbered in step with the columns: column 3 of the first grid has
            // text 10003.
            EXPECT_EQ(GetColHeaderTextId(t, c), g.firstHeader + c);
            EXPECT_EQ(model.headerData(c - 1, Qt::Horizontal).toString(),
                      GridTitle(Q(GetColHeaderText(ui_.texts, t, c, false))));
        }
        EXPECT_EQ(model.headerData(g.cols - 2, Qt::Horizontal).toString(), "") << "the filler has no header";
        // The filler is the last model column and takes the remaining width, so the designed
        // columns are not stretched.
        EXPECT_FALSE(view.isColumnHidden(g.cols - 2));
        EXPECT_TRUE(view.horizontalHeader()->stretchLastSection());
        EXPECT_EQ(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        EXPECT_GE(view.verticalHeader()->width(), 800 / 15);
    }
}

TEST_F(ListGrids, TalkGroupColumnsFollowTheExtendedOptions) {
    // Any value other than 0 switches a field on, so the 2 counts like the 1.
    const ExtendedFlagBytes flags = {1, 0, 0, 0, 2};  // City and Remarks
    // Both lists have these columns, but the options hide them only for the talk groups; the
    // contacts keep all five.
    for (const int t : {ListTalkGroups, ListDigitalContacts}) {
        ListGridModel model(t, renderer_, *cfg_, ui_.texts);
        QTableView view;
        view.setModel(&model);
        ApplyGridLayout(view, t, flags);
        std::vector<bool> hidden;
        // The five columns are in the order of the five flags, so flags 1, 0, 0, 0, 2 give hidden
        // as no, yes, yes, yes, no.
        for (const int c : {4, 6, 7, 8, 9}) hidden.push_back(view.isColumnHidden(c - 1));
        const std::vector<bool> expected =
            t == ListTalkGroups ? std::vector<bool>{false, true, true, true, false} : std::vector<bool>(5, false);
        EXPECT_EQ(hidden, expected);
        // Switched on again, a column comes back.
        ApplyGridLayout(view, t, ExtendedFlagBytes{1, 1, 1, 1, 1});
        EXPECT_FALSE(view.isColumnHidden(5));
        // Model column 5 is grid column 6, designed at 2000 twips, which is 133 pixels. Hiding it
        // earlier must not have cost it its width.
        EXPECT_EQ(view.columnWidth(5), 2000 / 15);
    }
}

TEST_F(ListGrids, ContactPagesAreNumberedAfterThePage) {
    // Page 3 starts after 3 times 20000 contacts, so index 60000 is the page's first row, numbered
    // 60001, and its last row, 19999, is numbered 80000.
    auto& contact = cfg_->work.DigitalContactList[60000];
    contact = {.Valid = 1, .Code = 60001};
    SetFixedText(contact.Name, "Far");
    cfg_->ContactPage = 3;
    ListGridModel model(ListDigitalContacts, renderer_, *cfg_, ui_.texts);
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), "60001");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "60001");
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "Far");
    EXPECT_EQ(model.headerData(19999, Qt::Vertical).toString(), "80000");
    contact = {};

    ListGridModel channels(ListChannels, renderer_, *cfg_, ui_.texts);
    // By plain counting this row would be headed 4001; it carries a name instead of a number.
    EXPECT_EQ(channels.headerData(4000, Qt::Vertical).toString(), "VFO A");
}

TEST_F(ListGrids, AViewAsksOnlyForTheRowsItShows) {
    // Every talk group is filled in, so a low count of fetched rows cannot be put down to empty
    // ones.
    for (int i = 0; i < kTalkGroups; ++i) {
        auto& c = cfg_->work.TalkGroupList[static_cast<std::size_t>(i)];
        c = {.Valid = 1, .Call_Type = 1, .Code = i + 1};
    }
    CountingRows counting(renderer_);
    ListGridModel model(ListTalkGroups, counting, *cfg_, ui_.texts);
    QTableView view;
    view.resize(900, 600);
    view.setModel(&model);
    ApplyGridLayout(view, ListTalkGroups, {});
    ShowAndSettle(view);
    // The extra row is the one cut off at the lower edge: a viewport of 560 pixels with rows of 30
    // gives 18 + 1 = 19.
    const int visible = view.viewport()->height() / view.verticalHeader()->defaultSectionSize() + 1;
    EXPECT_FALSE(counting.asked.empty());
    // The highest row asked for is limited as well as the number of rows, so fetching a few rows
    // far down would also fail.
    EXPECT_LE(*counting.asked.rbegin(), visible + 1);
    EXPECT_LE(counting.asked.size(), static_cast<std::size_t>(visible + 1));

    // Scrolled to the end, it asks for the last rows only.
    counting.asked.clear();
    // The rows are fetched while painting, so the scroll is followed by a pass of the event loop
    // and a forced repaint before the record is read.
    view.scrollToBottom();
    QApplication::processEvents();
    view.viewport()->repaint();
    EXPECT_GE(*counting.asked.begin(), kTalkGroups - visible - 1);
}

TEST_F(ListGrids, ChannelCellsAreCentredAndGreyWhereTheTypeDoesNotUseThem) {
    for (int i = 0; i < 12; ++i) {
        auto& c = cfg_->work.ChannelList[static_cast<std::size_t>(i)];
        // The type runs 0, 1, 2, 3 and starts again, so row 0 is the analog and row 1 the digital
        // channel checked below.
        c = {.ID = static_cast<Integer>(i + 1), .Valid = 1, .RX_Fre = 438.0 + i * 0.0125, .Type = static_cast<Integer>(i % 4)};
        SetFixedText(c.Name, "Channel " + std::to_string(i + 1));
    }
    auto& tg = cfg_->work.TalkGroupList[0];
    tg = {.Valid = 1, .Call_Type = 1, .Code = 1};
    SetFixedText(tg.Name, "Contact 1");
    ListGridModel model(ListChannels, renderer_, *cfg_, ui_.texts);
    // Taken from the palette rather than fixed, so the check holds under any colour scheme.
    const QColor grey = QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    // The column is the grid's, counted from 1. A cell without a brush of its own is drawn in the
    // normal colour and counts as not grey.
    const auto isGrey = [&](int row, int column) {
        const QVariant brush = model.data(model.index(row, column - 1), Qt::ForegroundRole);
        return brush.isValid() && brush.value<QBrush>().color() == grey;
    };
    EXPECT_TRUE(isGrey(0, 9));  // analog: contact
    EXPECT_FALSE(isGrey(0, 5));
    EXPECT_TRUE(isGrey(1, 5));  // digital: bandwidth
    EXPECT_FALSE(isGrey(1, 9));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);

    QTableView view;
    view.resize(1400, 420);
    view.setModel(&model);
    ApplyGridLayout(view, ListChannels, {});
    SaveScreenshot(view, "channel_grid");
}

// A grid with grid headers, laid out before its model, looks as one laid out after it, and its
// headers hint their fixed sizes instead of measuring their sections; loose ones hint as any does.
TEST_F(ListGrids, GridHeadersHintTheirFixedSizes) {
    ListGridModel model(ListChannels, renderer_, *cfg_, ui_.texts);
    // plain gets its model first and its layout afterwards; fast gets its headers replaced and
    // sized while it still has no model. The two must end up alike.
    QTableView plain, fast;
    plain.setModel(&model);
    ApplyGridLayout(plain, ListChannels, {});
    UseGridHeaders(fast);
    ApplyGridHeaders(fast);
    fast.setModel(&model);
    ApplyGridLayout(fast, ListChannels, {});
    for (QTableView* view : {&plain, &fast}) {
        view->resize(900, 600);
        ShowAndSettle(*view);
    }
    // Compared only after both views were shown at the same size, since header and viewport
    // geometry is settled by then.
    EXPECT_EQ(fast.verticalHeader()->geometry(), plain.verticalHeader()->geometry());
    EXPECT_EQ(fast.horizontalHeader()->geometry(), plain.horizontalHeader()->geometry());
    EXPECT_EQ(fast.viewport()->geometry(), plain.viewport()->geometry());
    for (int column = 0; column < model.columnCount(); ++column) EXPECT_EQ(fast.columnWidth(column), plain.columnWidth(column)) << column;
    EXPECT_EQ(fast.verticalHeader()->sizeHint().width(), fast.verticalHeader()->width());
    EXPECT_EQ(fast.horizontalHeader()->sizeHint().height(), fast.horizontalHeader()->height());

    // This header belongs to no view and was given no fixed size, so its hint must equal that of a
    // plain QHeaderView on the same model.
    GridHeader loose(Qt::Vertical);
    QHeaderView any(Qt::Vertical);
    loose.setModel(&model);
    any.setModel(&model);
    EXPECT_EQ(loose.sizeHint(), any.sizeHint());
}

// A column title keeps a number with the word after it (its unit) on one line; nothing else of it
// changes.
TEST(GridTitles, ANumberKeepsItsUnitOnItsLine) {
    // The space after a number becomes a no-break space only if a word follows. In "Slot 2 Zone 3"
    // that is the space after 2, as nothing follows the 3; a bracket as in "(MHz)" does not count
    // as a word, and "24h" has no space to change.
    const std::pair<QString, QString> cases[] = {
        {"Regen 24 h", u"Regen 24\u00A0h"_qs},
        {"Осадки 1 ч", u"Осадки 1\u00A0ч"_qs},
        {"Slot 2 Zone 3", u"Slot 2\u00A0Zone 3"_qs},
        {"Pfad 1", "Pfad 1"},
        {"Rain since Midnight", "Rain since Midnight"},
        {"Freq 2 (MHz)", "Freq 2 (MHz)"},
        {"24h", "24h"},
        {"", ""},
    };
    for (const auto& [title, shown] : cases) EXPECT_EQ(GridTitle(title), shown) << title.toStdString();
}

// A header that marks the sections of the selection draws their titles bold: its titles are
// fitted in bold. One that does not is fitted in its own font.
TEST(GridTitles, AreFittedInTheFontTheHeaderDrawsThem) {
    UiHarness ui;
    const QString word = "Windgeschwindigkeit";
    for (const bool marks : {true, false}) {
        QHeaderView header(Qt::Horizontal);
        header.setHighlightSections(marks);
        QFont bold = header.font();
        bold.setBold(true);
        EXPECT_EQ(HeaderTitleFont(header), marks ? bold : header.font());
        const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        // The width must exceed the text plus the margins on both sides, so there is room to spare
        // and not just an exact fit.
        EXPECT_GT(HeaderFitWidth(header, word), QFontMetrics(HeaderTitleFont(header)).horizontalAdvance(word) + margins);
    }
}

TEST_F(ListGrids, ARefreshRedrawsWhatChangedAndKeepsTheCurrentRow) {
    auto& c = cfg_->work.ChannelList[4];
    c = {.ID = 5, .Valid = 1};
    SetFixedText(c.Name, "Before");
    ListGridModels models(renderer_, *cfg_, ui_.texts);
    ListGridModel& model = models.model(ListChannels);
    QTableView view;
    view.setModel(&model);
    // Makes channel 5 the current row, in the name column, so that the redraws below have a
    // position to lose.
    view.setCurrentIndex(model.index(4, 7));
    EXPECT_EQ(model.data(model.index(4, 7)).toString(), "Before");

    SetFixedText(c.Name, "After");
    // The spies are attached before the redraw, because they record only signals sent after they
    // exist.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // List row 5 is model row 4. The signal's first and last index both name that row, so the rest
    // of the grid is left alone.
    models.ShowListRowByData(ListChannels, 5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 4);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 4);
    EXPECT_EQ(model.data(model.index(4, 7)).toString(), "After");

    // The list services' redraw of a grid: every row, one signal, the current row kept.
    cfg_->work.RadioSettings.Optional.LockFlags = OptionalLockBits::DisUnitSet;
    ListRedraw& redraw = models;
    redraw.ReShow_GridData(ListGpsZones);
    EXPECT_EQ(models.model(ListGpsZones).headerData(10, Qt::Horizontal).toString(), Q(GetColHeaderText(ui_.texts, ListGpsZones, 11, true)));
    redraw.ReShow_GridData(ListChannels);
    // The spy listens to the channel model alone, so the redraw of the GPS zones adds nothing: one
    // signal for the single row, one for the whole grid down to row 4001.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1][1].toModelIndex().row(), 4001);
    // A model reset would make the view drop its current index, so a full redraw has to be
    // announced as changed data.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(view.currentIndex().row(), 4);
}

struct Wheel {
    int delta;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    Qt::MouseButtons buttons = Qt::NoButton;
};

TEST_F(ListGrids, OneWheelNotchMovesTheCurrentRowByOne) {
    ListGridModel model(ListZones, renderer_, *cfg_, ui_.texts);
    QTableView view;
    view.resize(600, 400);
    view.setModel(&model);
    new GridWheelFilter(view);
    ShowAndSettle(view);
    struct Case {
        const char* what;
        Wheel wheel;
        int row;  // current row afterwards, from row 10
    };
    // A delta of 120 is one notch of an ordinary wheel, and a positive one moves up. Only exactly
    // one notch without a modifier key or held button moves the row: 240 and -15 leave it at 10.
    const Case cases[] = {
        {"one notch forward", {120}, 9},
        {"one notch back", {-120}, 11},
        {"with Ctrl", {120, Qt::ControlModifier}, 10},
        {"with Shift", {-120, Qt::ShiftModifier}, 10},
        {"with a button held", {120, Qt::NoModifier, Qt::LeftButton}, 10},
        {"two notches at once", {240}, 10},
        {"a fine-grained wheel", {-15}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from row 10 again, so the moves do not add up.
        view.setCurrentIndex(model.index(10, 2));
        QWheelEvent event(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, c.wheel.delta), c.wheel.buttons,
                          c.wheel.modifiers, Qt::NoScrollPhase, false);
        // Wheel events of a scroll area arrive at its viewport. sendEvent delivers at once, so the
        // row can be read right after it.
        QCoreApplication::sendEvent(view.viewport(), &event);
        EXPECT_EQ(view.currentIndex().row(), c.row);
    }
}

}  // namespace
}  // namespace k230r
