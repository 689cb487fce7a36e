/*
 * Keeps a table of cell texts beside the encode entries of the working copy and moves values
 * between the two through one editor at a time. ShowRows fills the cells from the entries, Open
 * loads a cell into the editor, Commit writes the editor into both cell and entry, and StoreRows
 * takes standard, length and name from the cells. Rows count from 1 and must be in range before At
 * or Entry is used, since both subtract one. The current cell and editor_ together say where
 * Commit writes, so they may change only after the previous edit was committed.
 */
#include "settings/fivetone/encode_grid.h"

#include <algorithm>

#include "core/text/numbers.h"
#include "core/text/pub_fun.h"
#include "settings/fivetone/five_tone_codes.h"
#include "settings/fivetone/five_tone_lists.h"
#include "settings/fivetone/five_tone_standards.h"

namespace k230r {

namespace {

constexpr int kDefaultToneLength = 70;
constexpr int kFirstToneLength = 30;
constexpr int kLastToneLength = 100;

int NextRow(int row) { return row >= EncodeGridModel::kRows ? 1 : row + 1; }

// The tone length a cell holds; 70 for an empty, non-numeric or outside one.
int CellToneLength(std::string_view cell) {
    const std::optional<long long> v = ParseInteger(cell);
    if (!v || *v < kFirstToneLength || *v > kLastToneLength) return kDefaultToneLength;
    return static_cast<int>(*v);
}

}  // namespace

EncodeGridModel::EncodeGridModel(FiveToneSettingsData& work, const LanguageTexts& texts) : work_(work), texts_(texts) {
    const FiveToneLists lists = Init5ToneLists(texts);
    standards_ = lists.ComboBox2;
    lengths_ = lists.ComboBox3;
}

std::string EncodeGridModel::Cell(int row, int col) const {
    if (row < 1 || row > kRows || col < 0 || col >= kColumns) return {};
    if (col == 0) return SettingsGridLayout::RowNumber(row);
    return At(row, col);
}

void EncodeGridModel::SetCell(int row, int col, std::string text) {
    if (row < 1 || row > kRows || col < 1 || col >= kColumns) return;
    At(row, col) = std::move(text);
}

void EncodeGridModel::ShowRows() {
    // The own ID and the two texts are the same for all rows, so they are fetched once.
    const std::string selfId = FixedValue(work_.UncodeTones);
    const int idWidth = DataCallIdWidth(selfId);
    const std::string dataCall = texts_.GetLangTextNoFallBack(60073, "OPTION");
    const std::string message = texts_.GetLangTextNoFallBack(60084, "OPTION");
    for (int row = 1; row <= kRows; ++row) ShowRow(row, idWidth, dataCall, message);
}

void EncodeGridModel::ShowRow(int row, int idWidth, const std::string& dataCallKind, const std::string& messageLabel) {
    FiveToneIdData& e = Entry(row);
    if (e.ToneCount > kFiveToneCodeKeys) e.ToneCount = 0;
    // A standard past the list (15 too) shows and stores the first.
    if (e.ToneSet >= kFiveToneStandards) e.ToneSet = 0;
    if (e.ToneLong < kFirstToneLength || e.ToneLong > kLastToneLength) e.ToneLong = kDefaultToneLength;
    // A free entry shows defaults whatever it holds. StoreRows reads these cells back, so the
    // entry later takes the first standard, length 70 and an empty name.
    if (e.Valid < 1) {
        At(row, 1).clear();
        At(row, 2).clear();
        At(row, 3) = standards_.front();
        At(row, 4) = FormatInteger(kDefaultToneLength);
        At(row, 5).clear();
        return;
    }
    const std::string tones = FixedValue(e.Tones);
    std::string_view code = tones;
    while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
    // Leading blanks are skipped for recognising a special call, while the plain case below passes
    // the code on untrimmed.
    switch (SpecialCallOf(code, idWidth)) {
        case SpecialCall::DataCall:
            At(row, 1) = dataCallKind;
            At(row, 2) = DataCallText(code, idWidth, messageLabel);
            break;
        case SpecialCall::PttId:
            At(row, 1) = std::string(kPttIdCallKind);
            At(row, 2).clear();
            break;
        case SpecialCall::None: At(row, 2) = ShownToneCode(tones, e.ToneCount); break;
    }
    At(row, 3) = standards_[e.ToneSet];
    At(row, 4) = FormatInteger(e.ToneLong);
    At(row, 5) = FixedValue(e.ToneShow);
}

void EncodeGridModel::StoreRows(std::string_view selfId) {
    for (int row = 1; row <= kRows; ++row) {
        FiveToneIdData& e = Entry(row);
        // The code comes from the entry, since the cell may show a data call's text instead. Codes
        // of up to two characters are stored unchanged.
        const std::string code = FixedValue(e.Tones);
        const std::string stored = code.size() > 2 ? StoreEncodeCode(code, selfId) : code;
        StoreFixedValue(e.Tones, stored);
        // Counted after storing, from what the field holds, and capped to fit a byte.
        e.ToneCount = static_cast<Byte>(std::min<std::size_t>(FixedValue(e.Tones).size(), 255));
        const auto standard = std::find(standards_.begin(), standards_.end(), At(row, 3));
        e.ToneSet = standard == standards_.end() ? Byte{0} : static_cast<Byte>(standard - standards_.begin());
        e.ToneLong = static_cast<Byte>(CellToneLength(At(row, 4)));
        StoreFixedValue(e.ToneShow, Utf16ToUtf8(TrimFixedString(Utf8ToUtf16(At(row, 5)))));
    }
}

EncodeGridModel::Editor EncodeGridModel::EditorOf(int col) {
    switch (col) {
        case 2: return Editor::Code;
        case 3: return Editor::Standard;
        case 4: return Editor::Length;
        case 5: return Editor::Name;
        default: return Editor::None;
    }
}

// The order of the checks matters. The reset comes first, because it empties column 1 and so lets
// the code cell pass the special call test below. A refused cell does not become the current one,
// and the previous editor stays open.
EncodeGridModel::Editor EncodeGridModel::Open(EncodeCell cell, const std::function<bool()>& confirmReset) {
    const int R = cell.row;
    const int C = cell.col;
    if (R < 1 || R > kRows || C < 0 || C >= kColumns) return Editor::None;
    if (!At(R, 1).empty() && C == 2 && confirmReset && confirmReset()) {
        FiveToneIdData& e = Entry(R);
        e.ToneCount = 0;
        StoreFixedValue(e.Tones, "");
        // An emptied code frees its entry at once, as an emptied code cell does, so that nothing
        // goes on referring to an entry without a code.
        e.Valid = 0;
        At(R, 1).clear();
        At(R, 2).clear();
    }
    if (R == CurTone5Row && C == CurTone5Col) return Editor::None;
    if (!At(R, 1).empty() && C == 2) return Editor::None;
    // Comes before the column test: a code just typed in column 2 reaches its cell here, and
    // columns 3 to 5 of that row can then open.
    Commit();
    if (C > 2 && At(R, 2).empty() && At(R, 1) != kPttIdCallKind) return Editor::None;
    // Columns 0 and 1 have no editor but still become the current cell, so the cell edited before
    // can be opened again.
    CurTone5Row = R;
    CurTone5Col = C;
    editor_ = EditorOf(C);
    switch (editor_) {
        case Editor::Code:
        case Editor::Name: text_ = At(R, C); break;
        case Editor::Standard: {
            // Opening shows the cell's standard and leaves the row's tone length alone: only a
            // standard the user picks sets it.
            const auto found = std::find(standards_.begin(), standards_.end(), At(R, C));
            position_ = found == standards_.end() ? 0 : static_cast<int>(found - standards_.begin());
            break;
        }
        case Editor::Length: {
            const auto found = std::find(lengths_.begin(), lengths_.end(), At(R, C));
            position_ = found == lengths_.end() ? 0 : static_cast<int>(found - lengths_.begin());
            break;
        }
        case Editor::None: break;
    }
    return editor_;
}

void EncodeGridModel::ChooseStandard(int position) {
    if (position < 0 || position >= static_cast<int>(standards_.size())) return;
    // Commit later writes this position to column 3. The length goes to the entry and cell now,
    // and Commit reads it back from the cell.
    position_ = position;
    if (CurTone5Row <= 0 || CurTone5Row > kRows) return;
    const std::string& name = standards_[static_cast<std::size_t>(position)];
    if (showStandard) showStandard(name);
    const int length = FiveToneToneLength(name);
    Entry(CurTone5Row).ToneLong = static_cast<Byte>(length);
    At(CurTone5Row, 4) = FormatInteger(length);
}

void EncodeGridModel::Commit() {
    const int row = CurTone5Row;
    const int col = CurTone5Col;
    // Without an open editor or a current row there is nothing to write, so callers may commit at
    // any time.
    if (col < 2 || row <= 0 || row > kRows || editor_ == Editor::None || editor_ != EditorOf(col)) return;
    FiveToneIdData& e = Entry(row);
    std::string v;
    switch (editor_) {
        case Editor::Code:
            v = CompressRepeatDigitsEx(text_, 0);
            StoreFixedValue(e.Tones, v);
            e.ToneCount = static_cast<Byte>(std::min<std::size_t>(v.size(), 255));
            // An emptied code frees the entry; a filled one puts it in use.
            e.Valid = v.empty() ? 0 : 1;
            break;
        case Editor::Standard:
            v = standards_[static_cast<std::size_t>(std::clamp(position_, 0, static_cast<int>(standards_.size()) - 1))];
            e.ToneSet = static_cast<Byte>(std::clamp(position_, 0, static_cast<int>(standards_.size()) - 1));
            if (At(row, 4).empty()) At(row, 4) = FormatInteger(kDefaultToneLength);
            e.ToneLong = static_cast<Byte>(CellToneLength(At(row, 4)));
            break;
        case Editor::Length:
            v = lengths_[static_cast<std::size_t>(std::clamp(position_, 0, static_cast<int>(lengths_.size()) - 1))];
            e.ToneLong = static_cast<Byte>(CellToneLength(v));
            break;
        case Editor::Name:
            v = Utf16ToUtf8(TrimFixedString(Utf8ToUtf16(text_)));
            StoreFixedValue(e.ToneShow, v);
            break;
        case Editor::None: return;
    }
    // The cell takes the value as converted above, with the code compressed or the name trimmed,
    // not the text as typed.
    At(row, col) = v;
}

void EncodeGridModel::Close() {
    // Commit needs editor_ still set. The current cell is kept, so a second Open on it opens
    // nothing.
    Commit();
    editor_ = Editor::None;
}

void EncodeGridModel::ForgetCodeEditor() {
    if (editor_ != Editor::Code) return;
    Close();
    // Row 0 matches no cell, so the same code cell can be opened again.
    CurTone5Row = 0;
}

// Works out the next cell and changes nothing. A filled code or a standard moves one column right,
// an empty code goes down its column, a length leads to the code of the next row and a name to
// column 1 of the next row. From row 100 the next row is 1.
EncodeCell EncodeGridModel::PressEnter(EncodeCell current) const {
    switch (editor_) {
        case Editor::Code:
            if (!text_.empty()) return {current.row, std::min(current.col + 1, kColumns - 1)};
            return {NextRow(current.row), current.col};
        case Editor::Standard: return {current.row, std::min(current.col + 1, kColumns - 1)};
        case Editor::Length: return {NextRow(current.row), 2};
        case Editor::Name: return {NextRow(current.row), 1};
        case Editor::None: return current;
    }
    return current;
}

}  // namespace k230r
