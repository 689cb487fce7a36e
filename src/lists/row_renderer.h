// The cell texts of one row of a main-window grid, rebuilt from the record it shows.
//
// Row n (from 1) of the grid of a list type shows entry n - 1 of the list's table (the contact
// database: entry ContactPage x 20000 + n - 1). Column 0, the item number, is the grid's own; the
// renderer writes columns 1 onward, and a column it does not name stays empty. An unused record
// gives an empty row. On the channel grid six cells are drawn grey where the channel's type does
// not use them.
//
// Records come from files and the radio: every reference is looked up within its table, every
// member count is held to its array, and a value that picks a text (a channel's type, a message
// kind ...) outside its range gives an empty cell rather than some other list's text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "lists/grid_layout.h"

namespace k230r {

// What the renderer writes into one grid row: texts (UTF-8) by grid column, and the grey cells.
struct GridRow {
    std::array<std::string, kMaxGridColumns> cells;
    std::uint32_t greyColumns = 0;  // bit c set: column c drawn grey

    bool IsGrey(int column) const { return column >= 0 && column < 32 && ((greyColumns >> column) & 1U) != 0; }
    void Clear();
};

// The grey columns of a used channel of this Type: bandwidth, both tones and the optional
// signalling (5, 6, 7, 11) for the digital types 1 and 3; contact and radio ID (9, 10) for the
// analog types 0 and 2; none for any other value.
std::uint32_t ChannelGreyColumns(int channelType);

// Whatever supplies grid rows: the renderer, or a test's stand-in.
class GridRowSource {
public:
    virtual ~GridRowSource() = default;
    // Rewrites `out` with row `row` of the list's grid. False, and nothing written, when the row
    // lies outside 1 to the grid's data rows or the list type has no grid.
    virtual bool ShowListRowByData(int listType, long row, GridRow& out) const = 0;
    // The texts of the language file may have changed: look them up again.
    virtual void ForgetTexts() const {}
};

// The renderer of the working tables. Each row is built anew from the configuration as it is at
// that moment (the contact page, the GPS distance unit of the optional settings, the zone names a
// GPS target shows). Only the texts of values (a call type, a channel type ...) are kept once
// looked up, until ForgetTexts: a page of 20000 contacts asks for the same few thousands of times.
class RowRenderer final : public GridRowSource {
public:
    RowRenderer(const Configuration& cfg, const LanguageTexts& texts);
    ~RowRenderer() override;

    bool ShowListRowByData(int listType, long row, GridRow& out) const override;
    void ForgetTexts() const override;

private:
    const Configuration& cfg_;
    const LanguageTexts& texts_;
    mutable std::unordered_map<long, std::string> memo_;
};

// The same for any data set and contact page.
bool ShowListRowByData(const DataSet& data, const LanguageTexts& texts, int listType, long row, int contactPage,
                       GridRow& out);

// Every text of the language that a grid column may show for a value of its records (a channel's
// type or power, a call type, "none" ...), whatever the data hold: what the column's width must
// fit. Empty for a column of names, numbers or frequencies.
std::vector<std::string> GetColValueTexts(const LanguageTexts& texts, int listType, int column);

// The list state of the main window at start-up: list type 0, contact page 0, every list's row
// and column 0.
void ResetListState(Configuration& cfg);

}  // namespace k230r
