// The one-touch settings: the four analog quick calls, the 32 state texts and the 18 one-touch keys,
// edited on three grids over a private copy of the settings that OK stores whole and Cancel drops.
//
// A cell is edited in place: opening lays a list, a text box or a contact button over it, and the
// value is stored into the copy when the editor is saved (the focus moves to a grid, the tabs, OK or
// Cancel). A row's texts are written when it is loaded and after an edit of that row, so a key row
// shows a quick call or state text changed on another tab once it is written again.
//
// The key table (grid 2) draws the cells that do not apply to a key disabled; which they are
// follows from the key's values alone (KeyCellStates).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/configuration.h"
#include "core/text/code_page.h"
#include "core/text/lang_text.h"
#include "editors/contact_picker.h"

namespace k230r {

inline constexpr int kQuickCalls = 4;
inline constexpr int kStateTexts = 32;
inline constexpr int kOneTouchKeys = 18;

// A cell of a key row: what the row's values make of it.
enum class KeyCellState { Enabled, Disabled, Unchanged };
// Columns 1 to 6 of a key row (index 0 is column 1).
using KeyRowStates = std::array<KeyCellState, 6>;
KeyRowStates KeyCellStates(const OneKeyEntryData& key);

// The call mode of talk group i for the key's call kind: 0 group call, 1 private call, 2 all call;
// -1 when i names no used talk group.
int GetContactCallMode(const DataSet& data, long i);
// The call kinds a key on such a contact may take, in list order: 0, the contact's own kind, 4, 5, 6.
std::vector<int> CallKindChoices(int callMode);

class OneKeyModel {
public:
    enum Grid { kQuickCallGrid = 0, kStateGrid = 1, kKeyGrid = 2 };
    static constexpr int kGrids = 3;

    struct CellEditor {
        enum class Kind { None, List, Text, Contact };
        Kind kind = Kind::None;
        std::string name;                // the control's name ("ComboBox1(2)")
        std::vector<std::string> items;  // List
        int position = 0;                // List: the entry chosen
        std::u16string text;             // Text
        ContactButton button;            // Contact
    };

    OneKeyModel(DataSet& data, const LanguageTexts& texts, const CodePageConverter& ansi);

    const OneKeySettingsData& copy() const { return copy_; }

    // Data rows and columns of a grid (titles aside): 4 x 2, 32 x 1, 18 x 6.
    static int RowCount(int grid);
    static int ColumnCount(int grid);
    // The title row (column 0 to n) and the title column (row 1 to n).
    std::string Title(int grid, int col) const;
    std::string RowTitle(int grid, int row) const;
    // A data cell as last written (row and column from 1).
    const std::string& Cell(int grid, int row, int col) const;
    // Every entry a list of the column may offer, in any state of the settings (the numbers of the
    // widest entries a numbered list holds); none for a column without a list.
    std::vector<std::string> ListEntries(int grid, int col) const;
    bool CellEnabled(int grid, int row, int col) const;

    // Opens the editor of a cell (a double-click); false when nothing opens there. An editor still
    // open is saved first.
    bool Open(int grid, int row, int col);
    const CellEditor& editor() const { return editor_; }
    int editGrid() const { return editGrid_; }
    int editRow() const { return editGrid_ < 0 ? 0 : editRow_[static_cast<std::size_t>(editGrid_)]; }
    int editCol() const { return editGrid_ < 0 ? 0 : editCol_[static_cast<std::size_t>(editGrid_)]; }
    // The open list's choice.
    void Choose(int position);
    // Typing into the state text box: the text as the box keeps it (at most 32 bytes in the
    // system's code page, blanks at both ends dropped when it had to be cut).
    const std::u16string& SetText(std::u16string_view typed);
    // The contact button: the picker, offering no contact first. The pick is stored when the
    // editor is saved.
    void PickContact(ContactPicker& picker);
    // Stores the open editor's value into the copy, closes it and writes its row again.
    void SaveCellEditor();

    // OK: the copy becomes the settings.
    void Ok();

private:
    void ShowRow(int grid, int row);
    void ShowKeyRow(int row);
    std::string GetCallListText(int row);
    std::string GetContentText(const OneKeyEntryData& key) const;
    std::string Text(long id) const { return texts_.GetLangText(id, "OTHER"); }
    std::string ListText(const std::vector<std::string>& list, long position) const;
    static int PositionOf(const std::vector<std::string>& list, std::string_view text);
    std::vector<std::string> QuickCallChoices() const;
    std::vector<std::string> ContentChoices(int kind) const;
    void SaveQuickCallCell(int row, int col);
    void SaveStateCell(int row);
    void SaveKeyCell(int row, int col);

    DataSet& data_;
    const LanguageTexts& texts_;
    const CodePageConverter& ansi_;
    OneKeySettingsData copy_;
    std::vector<std::string> kinds_, keyKinds_, menus_, callAttrs_, callKinds_;
    std::array<std::vector<std::vector<std::string>>, kGrids> cells_;
    std::array<std::array<bool, 6>, kOneTouchKeys> keyEnabled_{};
    std::array<Long, kOneTouchKeys> RowContactId{};
    std::array<std::string, kOneTouchKeys> RowCallTypeText;
    std::vector<int> callKindValues_;  // the call kinds the open list offers
    int editGrid_ = -1;
    std::array<int, kGrids> editRow_{};
    std::array<int, kGrids> editCol_{};
    CellEditor editor_;
};

}  // namespace k230r
