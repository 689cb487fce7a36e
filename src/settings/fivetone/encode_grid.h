// The encode-ID grid of the 5-tone window as a plain table over the working copy: 100 rows, one per
// encode ID, whose cells hold texts of their own. Showing the record writes every cell; storing
// reads the standard, tone length and name back from them, while a code reaches its entry only
// through its editor (or the special-call composer).
//
// A double-click opens the editor of a cell: the code (column 2, hex digits), the standard and the
// tone length (columns 3 and 4, lists) or the name (column 5). Columns 3 to 5 of a row without a
// code open nothing, unless the row is a PTT ID call. The code of a special call is not edited in
// place: a double-click offers to reset it instead. The cell whose editor was opened last opens
// nothing again until another cell was opened or the Special button or a change of the own ID
// forgot it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/model/records.h"
#include "core/text/lang_text.h"
#include "settings/form/settings_grid.h"

namespace k230r {

// A cell of the grid: row from 1, column 0 to 5.
struct EncodeCell {
    int row = 0;
    int col = 0;
    bool operator==(const EncodeCell&) const = default;
};

class EncodeGridModel final : public SettingsGridSource {
public:
    static constexpr int kRows = 100;
    static constexpr int kColumns = 6;
    enum class Editor { None, Code, Standard, Length, Name };

    // `texts`: the current language file, for text 60073 (data call) and 60084 (message).
    EncodeGridModel(FiveToneSettingsData& work, const LanguageTexts& texts);

    std::string Cell(int row, int col) const override;
    // Columns 1 and 2 of a row that the special-call composer wrote, and the like.
    void SetCell(int row, int col, std::string text);

    // Writes every cell from the working copy, correcting tone counts above 40, standards past the
    // list and tone lengths outside 30 to 100 in it.
    void ShowRows();
    // Stores every row: its code in stored form for the own ID `selfId`, its tone count, and the
    // standard, tone length and name its cells show.
    void StoreRows(std::string_view selfId);

    // A double-click on `cell`. `confirmReset` asks whether a special call's code is to be reset;
    // it is asked only for column 2 of such a row. The editor that opened (None for none).
    Editor Open(EncodeCell cell, const std::function<bool()>& confirmReset);
    // Writes the open editor into its cell and entry (SaveTone5CellEdit); the editor stays open.
    void Commit();
    // Commit, then the editor closes (its focus went, the grid scrolled).
    void Close();
    // The Special button and a change of the own ID: an open code editor is written back and closed,
    // and its cell forgotten.
    void ForgetCodeEditor();

    // Enter in the open editor: the grid's next current cell, from `current`; the editor stays.
    EncodeCell PressEnter(EncodeCell current) const;

    Editor OpenEditor() const { return editor_; }
    EncodeCell EditCell() const { return {CurTone5Row, CurTone5Col}; }
    const std::string& EditorText() const { return text_; }
    void SetEditorText(std::string text) { text_ = std::move(text); }
    int EditorPosition() const { return position_; }
    // A choice in the tone length list.
    void ChooseLength(int position) { position_ = position; }
    // A choice in the standard list: its tone length goes into the entry and cell at once, and the
    // information box shows the standard (`showStandard`).
    void ChooseStandard(int position);
    std::function<void(const std::string& name)> showStandard;

    // The items of the two list editors.
    const std::vector<std::string>& Standards() const { return standards_; }
    const std::vector<std::string>& Lengths() const { return lengths_; }

private:
    FiveToneIdData& Entry(int row) { return work_.Info[static_cast<std::size_t>(row - 1)]; }
    std::string& At(int row, int col) { return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)]; }
    const std::string& At(int row, int col) const {
        return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
    }
    void ShowRow(int row, int idWidth, const std::string& dataCallKind, const std::string& messageLabel);
    static Editor EditorOf(int col);

    FiveToneSettingsData& work_;
    const LanguageTexts& texts_;
    std::vector<std::string> standards_;
    std::vector<std::string> lengths_;
    std::array<std::array<std::string, kColumns>, kRows> cells_{};
    int CurTone5Row = 0;
    int CurTone5Col = 0;
    Editor editor_ = Editor::None;
    std::string text_;
    int position_ = 0;
};

}  // namespace k230r
