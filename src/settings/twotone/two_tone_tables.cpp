/*
 * Shows the 2-tone working copies as grid text and writes typed text back into them, for an encode
 * grid and a decode grid. Opening an editor loads the cell's text and remembers its row and
 * column; Commit later writes to that remembered entry. Entering an encode cell first commits the
 * previous one, even if its editor was closed, whereas the decode grid commits only while an
 * editor is open. A first tone is what makes an entry valid, so the other columns of a free row
 * lead back to column 1.
 */
#include "settings/twotone/two_tone_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/text/fixed_text.h"
#include "core/text/numbers.h"

namespace k230r {

namespace {

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

// The value of an editor's text: nullopt for an empty text, NaN for one that is no number.
std::optional<double> TypedTone(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<double> v = ParseDouble(Utf8(text));
    // NaN keeps unreadable text apart from empty text: the Commit methods drop the edit on NaN but
    // clear the value on nullopt.
    return v ? *v : std::numeric_limits<double>::quiet_NaN();
}

double ClampTone(double v) { return std::clamp(v, kGridToneLow, kGridToneHigh); }

// Rows count from 1, so with 24 rows, 23 leads to 24 and 24 back to 1.
int NextRow(int row, int rows) { return row >= rows ? 1 : row + 1; }

}  // namespace

std::string ToneCellText(double hz) { return FormatFixed(hz, 1); }

// ---- Encode ---------------------------------------------------------------------------------------

SettingsGridLayout TwoToneEncodeTable::Layout() {
    SettingsGridLayout layout;
    layout.rows = kRows + 1;
    layout.titleRowHeight = 500;
    // Columns 1 to 3 share the grid's width (4815 twips) less the row numbers and 300.
    const int share = static_cast<int>(std::lround((4815 - 500 - 300) / 3.0));
    // 4015 / 3 is rounded to 1338, so the columns take 500 + 3 * 1338 = 4514 of the 4815 twips.
    layout.widths = {500, share, share, share};
    layout.titleIds = {60053, 60054, 60055, 60304};
    layout.centreTitles = true;
    return layout;
}

bool TwoToneEncodeTable::RowFree(int row) const { return Entry(row).Valid < 1; }

std::string TwoToneEncodeTable::Cell(int row, int col) const {
    if (row < 1 || row > kRows) return {};
    if (col == 0) return SettingsGridLayout::RowNumber(row);
    const TwoToneEncodeData& e = Entry(row);
    if (e.Valid < 1) return {};
    switch (col) {
        case 1: return ToneCellText(e.FirstTone);
        case 2: return NoSecondTone(e.SecondTone) ? std::string() : ToneCellText(e.SecondTone);
        case 3: return Utf8(TrimFixedString(e.ToneShow));
        default: return {};
    }
}

GridCell TwoToneEncodeTable::Enter(GridCell cell) {
    if (cell.row < 1 || cell.row > kRows || cell.col < 1 || cell.col > 3) return EditCell();
    if ((cell.col == 2 || cell.col == 3) && RowFree(cell.row)) {
        // The row still counts as free while its first tone is only typed. With "1000" in the
        // editor of row 5, column 1, a move to column 2 is allowed, because the Commit below makes
        // the entry valid before the new cell is read.
        const bool firstToneTyped =
            cell.row == EncodeEditRow && EncodeEditCol == 1 && ParseDouble(Utf8(text_)).has_value();
        if (!firstToneTyped) cell.col = 1;
    }
    // Must run before the edit position and text change, since it writes the old text to the old
    // position. It also comes before Cell() so that the new editor shows the updated entry.
    Commit();
    EncodeEditRow = cell.row;
    EncodeEditCol = cell.col;
    editor_ = cell.col == 3 ? Editor::Name : Editor::Tone;
    text_ = Utf8ToUtf16(Cell(cell.row, cell.col));
    return cell;
}

void TwoToneEncodeTable::Commit() {
    const int row = EncodeEditRow;
    const int col = EncodeEditCol;
    if (row < 1 || row > kRows || col < 1 || col > 3) return;
    TwoToneEncodeData& e = Entry(row);
    if (col == 3) {
        e.ToneShow.assign(TrimFixedString(text_));
        return;
    }
    const std::optional<double> typed = TypedTone(text_);
    if (typed && std::isnan(*typed)) return;  // no number: the entry stays as it was
    // Only an empty text gives 0.0 here, as clamping lifts a typed number to at least 288.0: "0"
    // stores 288.0 and "5000" stores 3106.0.
    const double v = typed ? ClampTone(*typed) : 0.0;
    if (col == 1) {
        if (v != 0) {
            e.Valid = 1;
            e.FirstTone = v;
        } else {
            e.Valid = 0;
            e.ToneShow.assign(u"");
        }
    } else {
        e.SecondTone = v;
    }
}

GridCell TwoToneEncodeTable::PressEnter() {
    const GridCell at = EditCell();
    if (at.row < 1) return at;
    if (editor_ == Editor::Name || at.col == 3) return {NextRow(at.row, kRows), 1};
    // The empty tone is not written here; the row is freed by the Commit in Enter once the caller
    // moves on.
    if (text_.empty() && at.col == 1) return {NextRow(at.row, kRows), 1};
    // Written now so that the row is no longer free when Enter is asked for column 2. Unreadable
    // text leaves a free row free, and Enter then returns to column 1.
    if (at.col == 1) Commit();
    return {at.row, at.col + 1};
}

void TwoToneEncodeTable::Scrolled() {
    // A name editor stays open while the grid scrolls.
    if (editor_ != Editor::Tone) return;
    Commit();
    editor_ = Editor::None;
}

// ---- Decode ---------------------------------------------------------------------------------------

SettingsGridLayout TwoToneDecodeTable::Layout() {
    SettingsGridLayout layout;
    layout.rows = kRows + 1;
    layout.titleRowHeight = 500;
    layout.widths = {500, 1250, 1250, 2200, 9135 - 5550};
    layout.titleIds = {60053, 60054, 60055, 60050, 60304};
    layout.centreTitles = false;
    return layout;
}

bool TwoToneDecodeTable::RowFree(int row) const { return Entry(row).Valid < 1; }

std::string TwoToneDecodeTable::ResponseText(int value) const {
    if (value >= 0 && value < static_cast<int>(responses_.size())) return responses_[static_cast<std::size_t>(value)];
    return responses_.empty() ? std::string() : responses_.front();
}

std::string TwoToneDecodeTable::Cell(int row, int col) const {
    if (row < 1 || row > kRows) return {};
    if (col == 0) return SettingsGridLayout::RowNumber(row);
    const TwoToneDecodeData& e = Entry(row);
    if (e.Valid < 1) return {};
    switch (col) {
        case 1: return ToneCellText(e.FirstTone);
        case 2: return NoSecondTone(e.SecondTone) ? std::string() : ToneCellText(e.SecondTone);
        case 3: return ResponseText(e.Decode_ACK);
        case 4: return Utf8(TrimFixedString(e.ToneShow));
        default: return {};
    }
}

GridCell TwoToneDecodeTable::Open(GridCell current) {
    if (current.row < 1 || current.row > kRows || current.col < 1 || current.col > 4) return EditCell();
    // A free row has nothing to show or edit beyond its first tone, so the editor starts there.
    if (current.col >= 2 && RowFree(current.row)) current.col = 1;
    DecodeEditRow = current.row;
    DecodeEditCol = current.col;
    const std::string cell = Cell(current.row, current.col);
    switch (current.col) {
        case 1: editor_ = Editor::FirstTone; break;
        case 2: editor_ = Editor::SecondTone; break;
        case 3: editor_ = Editor::Response; break;
        default: editor_ = Editor::Name; break;
    }
    text_ = Utf8ToUtf16(cell);
    if (editor_ == Editor::Response) {
        // The item showing the cell's text; the stored one where two items read alike.
        const int stored = Entry(current.row).Decode_ACK;
        if (stored < static_cast<int>(responses_.size()) && responses_[static_cast<std::size_t>(stored)] == cell) {
            response_ = stored;
        } else {
            // A stored value beyond the list shows the first item's text, so the search selects
            // that item: with three items, a stored 7 gives position 0.
            const auto found = std::find(responses_.begin(), responses_.end(), cell);
            response_ = found == responses_.end() ? 0 : static_cast<int>(found - responses_.begin());
        }
    }
    return current;
}

void TwoToneDecodeTable::Commit() {
    const int row = DecodeEditRow;
    const int col = DecodeEditCol;
    if (row < 1 || row > kRows || col < 1 || col > 4 || editor_ == Editor::None) return;
    // Closed before the text is looked at, so unreadable input also ends the edit and a second
    // Commit does nothing.
    editor_ = Editor::None;
    TwoToneDecodeData& e = Entry(row);
    switch (col) {
        case 1: {
            const std::optional<double> typed = TypedTone(text_);
            if (typed && std::isnan(*typed)) return;
            if (typed) {
                e.Valid = 1;
                e.FirstTone = ClampTone(*typed);
            } else {
                e.Valid = 0;
            }
            return;
        }
        case 2: {
            const std::optional<double> typed = TypedTone(text_);
            if (typed && std::isnan(*typed)) return;
            const double v = typed ? *typed : 0.0;
            // Values below 1 are kept as typed and mean no second tone, unlike in the encode grid,
            // where they are clamped: "0.5" stays 0.5, while "50" becomes 288.0.
            e.SecondTone = NoSecondTone(v) ? v : ClampTone(v);
            return;
        }
        case 3:
            // A position outside the list leaves the stored response unchanged.
            if (response_ >= 0 && response_ < static_cast<int>(responses_.size())) e.Decode_ACK = static_cast<Byte>(response_);
            return;
        default: e.ToneShow.assign(TrimFixedString(text_)); return;
    }
}

}  // namespace k230r
