// The two grids of the 2-tone window as plain tables over its working copies: the 24 encode
// entries (two tones and a name each, which channels send) and the 16 decode entries (two tones,
// a response and a name, which the radio listens for). Each table knows what its cells show, which
// cell an editor may open in, and what an editor's text does to its entry when it is written back.
//
// Tones typed are clamped to 288.0 to 3106.0 Hz and stored as typed; cells show one decimal.
// Loaded values show as stored until their cell is edited. Only an empty text frees an entry or
// clears a second tone; any other text that is no number ("1.2.3") leaves the entry as it was.
#pragma once

#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "settings/form/settings_grid.h"

namespace k230r {

// A cell of a grid: row from 1, column from 1; 0 for none.
struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell&) const = default;
};

inline constexpr double kGridToneLow = 288.0;
inline constexpr double kGridToneHigh = 3106.0;
// A second tone below 1 Hz is none: its cell shows empty. The list files read and write the
// tones by the same rule.
inline constexpr bool NoSecondTone(double hz) { return !(hz >= 1); }

// "#0.0" of a tone; "" for a second tone below 1.
std::string ToneCellText(double hz);

class TwoToneEncodeTable final : public SettingsGridSource {
public:
    static constexpr int kRows = 24;
    enum class Editor { None, Tone, Name };

    explicit TwoToneEncodeTable(TwoToneSettingsData& work) : work_(work) {}

    // 25 rows, widths 500 and three of 1338 twips, every column centred.
    static SettingsGridLayout Layout();

    std::string Cell(int row, int col) const override;
    bool RowFree(int row) const;

    // The grid's current cell became `cell` (or it was clicked): columns 2 and 3 of a free row go
    // to its column 1 (unless the tone editor of that row holds a number), the open editor is
    // written back, and the editor of the cell opens with its text. The cell the editor opened in.
    GridCell Enter(GridCell cell);
    // Enter in the open editor: column 1 is written back at once; the cell to go to next (column 1
    // of the next row after an empty first tone or a name, row 24 going to row 1).
    GridCell PressEnter();
    // The grid scrolled: the tone editor is written back and closed.
    void Scrolled();
    // Writes the editor's text into its cell's entry (CommitEncodeCell); the editor stays.
    void Commit();
    // Closes the editor without writing it back (the text stays for a later commit).
    void Hide() { editor_ = Editor::None; }

    GridCell EditCell() const { return {EncodeEditRow, EncodeEditCol}; }
    Editor OpenEditor() const { return editor_; }
    const std::u16string& EditorText() const { return text_; }
    void SetEditorText(std::u16string text) { text_ = std::move(text); }

private:
    TwoToneEncodeData& Entry(int row) { return work_.Inf[static_cast<std::size_t>(row - 1)]; }
    const TwoToneEncodeData& Entry(int row) const { return work_.Inf[static_cast<std::size_t>(row - 1)]; }

    TwoToneSettingsData& work_;
    int EncodeEditRow = 0;
    int EncodeEditCol = 0;
    Editor editor_ = Editor::None;
    std::u16string text_;
};

class TwoToneDecodeTable final : public SettingsGridSource {
public:
    static constexpr int kRows = kTwoToneDecodes;
    enum class Editor { None, FirstTone, SecondTone, Response, Name };

    // `responses`: the items of the response list (texts 60057, 60058, 60059).
    TwoToneDecodeTable(Table<TwoToneDecodeData, kTwoToneDecodes>& work, std::vector<std::string> responses)
        : work_(work), responses_(std::move(responses)) {}

    // 17 rows, widths 500, 1250, 1250, 2200 and 3585 twips; cells centred, titles not.
    static SettingsGridLayout Layout();

    std::string Cell(int row, int col) const override;
    bool RowFree(int row) const;
    const std::vector<std::string>& Responses() const { return responses_; }
    // The response text of a stored value: its item, else the first.
    std::string ResponseText(int value) const;

    // Opens the editor of the current cell (a double-click or Enter): columns 2 to 4 of a free row
    // open its column 1. The cell the editor opened in.
    GridCell Open(GridCell current);
    // Writes the open editor back and closes it (CommitDecodeCell); nothing while none is open.
    void Commit();

    GridCell EditCell() const { return {DecodeEditRow, DecodeEditCol}; }
    Editor OpenEditor() const { return editor_; }
    const std::u16string& EditorText() const { return text_; }
    void SetEditorText(std::u16string text) { text_ = std::move(text); }
    int ResponsePosition() const { return response_; }
    void SetResponsePosition(int position) { response_ = position; }

private:
    TwoToneDecodeData& Entry(int row) { return work_[static_cast<std::size_t>(row - 1)]; }
    const TwoToneDecodeData& Entry(int row) const { return work_[static_cast<std::size_t>(row - 1)]; }

    Table<TwoToneDecodeData, kTwoToneDecodes>& work_;
    std::vector<std::string> responses_;
    int DecodeEditRow = 0;
    int DecodeEditCol = 0;
    Editor editor_ = Editor::None;
    std::u16string text_;
    int response_ = 0;
};

}  // namespace k230r
