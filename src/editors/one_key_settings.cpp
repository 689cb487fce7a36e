/*
 * Edits quick calls, state texts and one-touch keys as three grids of text cells over a private
 * copy of the settings. ShowRow turns a row of the copy into cell texts, and Open puts an editor
 * on one cell. SaveCellEditor writes that editor into the copy and shows the row again; Open and
 * Ok both call it first, so one editor at most holds unsaved input. The data set receives the
 * settings only in Ok. Grid rows and columns count from 1, the arrays behind them from 0.
 */
#include "editors/one_key_settings.h"

#include <algorithm>

#include "core/rules/two_column_combo.h"
#include "core/text/fixed_text.h"
#include "core/text/radio_text.h"
#include "lists/cell_format.h"
#include "lists/combo_fillers.h"
#include "lists/name_lookup.h"
#include "lists/reference_upkeep.h"
#include "lists/signalling_checks.h"

namespace k230r {

namespace {

constexpr int kStateTextBytes = 32;
// The blank at the end matters: SaveKeyCell finds the number behind the first blank.
const std::string kQuickCallWord = "QuickCall ";

// Keeps the order of the ids, because a text's position in such a list is the value stored in the
// record.
std::vector<std::string> Texts(const LanguageTexts& texts, std::initializer_list<long> ids) {
    std::vector<std::string> out;
    for (long id : ids) out.push_back(texts.GetLangText(id, "OTHER"));
    return out;
}

// The number a choice's text names; 0 for a text that is no number.
Long NumberOf(std::string_view text) { return ReadNumberText(Utf8ToUtf16(text)).value_or(0); }

// Quick calls are numbered from 1, so 0 and numbers past the table count as unused.
bool UsedQuickCall(const OneKeySettingsData& copy, Long n) {
    return n >= 1 && n <= kQuickCalls && copy.Q_Call[static_cast<std::size_t>(n - 1)].Kind > 0;
}

}  // namespace

// The six states follow the key grid's columns: key kind, menu, call attribute, call list, call
// kind, content. Unchanged leaves a cell's earlier flag alone, which is how an unexpected stored
// value avoids switching cells.
KeyRowStates KeyCellStates(const OneKeyEntryData& key) {
    using enum KeyCellState;
    if (key.Kind == 1) return {Enabled, Enabled, Disabled, Disabled, Disabled, Disabled};
    if (key.Kind != 0) return {Enabled, Unchanged, Unchanged, Unchanged, Unchanged, Unchanged};
    switch (key.CallAttr) {
        case 0: return {Enabled, Disabled, Enabled, Disabled, Disabled, Disabled};
        case 1: return {Enabled, Disabled, Enabled, Enabled, Disabled, Disabled};
        case 2: {
            // Only call kinds 4 (a message) and 6 (a state text) refer to a content.
            const bool content = key.CallKind == 4 || key.CallKind == 6;
            return {Enabled, Disabled, Enabled, Enabled, Enabled, content ? Enabled : Disabled};
        }
        default: return {Enabled, Disabled, Enabled, Unchanged, Unchanged, Unchanged};
    }
}

int GetContactCallMode(const DataSet& data, long i) {
    // Callers pass CallList - 1, so a key without a contact arrives as -1 and ends here with the
    // answer for an unused one.
    if (i < 0 || i >= static_cast<long>(data.TalkGroupList.size())) return -1;
    const ContactData& c = data.TalkGroupList[static_cast<std::size_t>(i)];
    if (c.Valid <= 0) return -1;
    return ConvertCallTypeIndex(c.Call_Type);
}

// Offers none, the one kind that fits the contact, and the three kinds that need no match. Mode 1
// gives 0, 2, 4, 5, 6; mode -1 gives 0, 4, 5, 6.
std::vector<int> CallKindChoices(int callMode) {
    std::vector<int> kinds{0};
    if (callMode >= 0) kinds.push_back(callMode + 1);
    for (int k : {4, 5, 6}) kinds.push_back(k);
    return kinds;
}

OneKeyModel::OneKeyModel(DataSet& data, const LanguageTexts& texts, const CodePageConverter& ansi)
    : data_(data), texts_(texts), ansi_(ansi), copy_(data.RadioSettings.OneKey) {
    // These lists have to be filled before the rows are shown below, since ListText takes the
    // first entry of a list for a value it does not know.
    kinds_ = Texts(texts_, {30350, 30351, 30352, 30353});
    keyKinds_ = Texts(texts_, {30354, 30355});
    menus_ = Texts(texts_, {30350, 30370, 30371, 30372, 30373, 30374, 30375, 30376, 30377, 30378, 30379, 30380, 30381,
                            30382});
    callAttrs_ = Texts(texts_, {30350, 30356, 30357});
    callKinds_ = Texts(texts_, {30350, 30358, 30359, 30383, 30360, 30361, 30362});
    // Every flag needs a start value, because ShowKeyRow skips the cells whose state is Unchanged.
    for (auto& enabled : keyEnabled_) enabled.fill(true);
    RowContactId.fill(-1);
    for (int g = 0; g < kGrids; ++g) {
        cells_[static_cast<std::size_t>(g)].assign(static_cast<std::size_t>(RowCount(g)),
                                                   std::vector<std::string>(static_cast<std::size_t>(ColumnCount(g))));
        for (int r = 1; r <= RowCount(g); ++r) ShowRow(g, r);
    }
}

int OneKeyModel::RowCount(int grid) {
    switch (grid) {
        case kQuickCallGrid: return kQuickCalls;
        case kStateGrid: return kStateTexts;
        case kKeyGrid: return kOneTouchKeys;
        default: return 0;
    }
}

int OneKeyModel::ColumnCount(int grid) {
    switch (grid) {
        case kQuickCallGrid: return 2;
        case kStateGrid: return 1;
        case kKeyGrid: return 6;
        default: return 0;
    }
}

// Each grid has a block of ten text ids: grid 1, column 2 reads 30322.
std::string OneKeyModel::Title(int grid, int col) const { return Text(30310 + 10L * grid + col); }

std::string OneKeyModel::RowTitle(int grid, int row) const {
    if (grid == kKeyGrid) return Utf16ToUtf8(GetHotKeyName(texts_, row));
    return std::to_string(row);
}

// A row or column of 0 wraps to a huge index, which at() answers with an exception.
const std::string& OneKeyModel::Cell(int grid, int row, int col) const {
    return cells_.at(static_cast<std::size_t>(grid))
        .at(static_cast<std::size_t>(row - 1))
        .at(static_cast<std::size_t>(col - 1));
}

// These entries do not depend on the data. The lists a cell editor offers can be shorter, as Open
// leaves out what is unused or does not fit.
std::vector<std::string> OneKeyModel::ListEntries(int grid, int col) const {
    // The numbered lists: DTMF codes to 16, 2-tone entries to 24, 5-tone entries and messages to
    // 100, state texts to 32.
    const std::vector<std::string> numbers{Text(30350), "16", "24", "32", "100"};
    if (grid == kQuickCallGrid) {
        if (col == 1) return kinds_;
        if (col == 2) return numbers;
    } else if (grid == kKeyGrid) {
        switch (col) {
            case 1: return keyKinds_;
            case 2: return menus_;
            case 3: return callAttrs_;
            case 4: {
                std::vector<std::string> calls{Text(30350)};
                for (int n = 1; n <= kQuickCalls; ++n) calls.push_back(kQuickCallWord + std::to_string(n));
                return calls;
            }
            case 5: return callKinds_;
            case 6: return numbers;
            default: break;
        }
    }
    return {};
}

bool OneKeyModel::CellEnabled(int grid, int row, int col) const {
    // Cells outside the key grid have no flags and always count as enabled; Open checks the range
    // on its own before it asks.
    if (grid != kKeyGrid || row < 1 || row > kOneTouchKeys || col < 1 || col > 6) return true;
    return keyEnabled_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
}

std::string OneKeyModel::ListText(const std::vector<std::string>& list, long position) const {
    // A stored value outside the list shows as the first entry, so the list must not be empty.
    if (position < 0 || position >= static_cast<long>(list.size())) return list.front();
    return list[static_cast<std::size_t>(position)];
}

int OneKeyModel::PositionOf(const std::vector<std::string>& list, std::string_view text) {
    const auto at = std::ranges::find(list, text);
    // A text that is not in the list selects the first entry.
    return at == list.end() ? 0 : static_cast<int>(at - list.begin());
}

// ---- Rows ---------------------------------------------------------------------------------------

void OneKeyModel::ShowRow(int grid, int row) {
    auto& cells = cells_[static_cast<std::size_t>(grid)][static_cast<std::size_t>(row - 1)];
    switch (grid) {
        case kQuickCallGrid: {
            const QuickCallData& q = copy_.Q_Call[static_cast<std::size_t>(row - 1)];
            cells[0] = ListText(kinds_, q.Kind);
            cells[1] = q.Call_ID > 0 ? std::to_string(q.Call_ID) : Text(30350);
            break;
        }
        case kStateGrid: {
            const StateInfoData& s = copy_.S_Content[static_cast<std::size_t>(row - 1)];
            // An unused state text shows empty even though its old content may still be in the
            // record.
            cells[0] = s.Valid < 1 ? std::string() : Utf16ToUtf8(TrimFixedString(s.Content));
            break;
        }
        case kKeyGrid: ShowKeyRow(row); break;
        default: break;
    }
}

void OneKeyModel::ShowKeyRow(int row) {
    const auto r = static_cast<std::size_t>(row - 1);
    // Not const, because showing a row can also correct its call kind further down.
    OneKeyEntryData& key = copy_.OneKeys[r];
    auto& cells = cells_[kKeyGrid][r];
    cells[0] = ListText(keyKinds_, key.Kind);
    cells[1] = ListText(menus_, key.MenuType);
    cells[2] = ListText(callAttrs_, key.CallAttr);
    // Also refreshes the row's contact id and call type text, from which Open builds the contact
    // button's tool tip.
    cells[3] = GetCallListText(row);
    cells[4] = ListText(callKinds_, key.CallKind);
    cells[5] = GetContentText(key);
    const KeyRowStates states = KeyCellStates(key);
    for (std::size_t c = 0; c < states.size(); ++c) {
        if (states[c] != KeyCellState::Unchanged) keyEnabled_[r][c] = states[c] == KeyCellState::Enabled;
    }
    // A contact call takes the call kind that fits its contact.
    if (key.Kind == 0 && key.CallAttr == 2 && key.CallKind >= 1 && key.CallKind <= 3) {
        // The contact may have changed type since the key was stored. A contact no longer in use
        // has mode -1 and so gives kind 0. The correction lands in the copy and is saved with Ok.
        key.CallKind = static_cast<Integer>(GetContactCallMode(data_, key.CallList - 1) + 1);
        cells[4] = ListText(callKinds_, key.CallKind);
    }
}

std::string OneKeyModel::GetCallListText(int row) {
    const auto r = static_cast<std::size_t>(row - 1);
    const OneKeyEntryData& key = copy_.OneKeys[r];
    // Cleared first, so that a row that no longer calls a contact does not keep the id of an
    // earlier one.
    RowContactId[r] = -1;
    if (key.CallList <= 0 || key.CallAttr == 0) return Text(30350);
    if (key.CallAttr == 1) {
        // A quick call that is no longer used shows as none, while the key keeps its number.
        return UsedQuickCall(copy_, key.CallList) ? kQuickCallWord + std::to_string(key.CallList) : Text(30350);
    }
    if (key.CallAttr == 2) {
        const long index = key.CallList - 1;
        RowContactId[r] = GetContactId(data_, index);
        RowCallTypeText[r] = Utf16ToUtf8(GetContactCallTypeText(data_, texts_, index));
        return Utf16ToUtf8(GetContactName(data_, index));
    }
    return {};
}

std::string OneKeyModel::GetContentText(const OneKeyEntryData& key) const {
    // Content_ID counts from 1, so 0 becomes -1 and falls through to the text for none.
    const long k = key.Content_ID - 1L;
    if (k >= 0 && key.CallKind == 4 && k < static_cast<long>(data_.PrefabSmsList.size())) {
        const SmsData& sms = data_.PrefabSmsList[static_cast<std::size_t>(k)];
        if (sms.Valid > 0) return GetSmsGridText(sms.Context);
    }
    if (k >= 0 && key.CallKind == 6 && k < kStateTexts) {
        // State texts come from the copy, so one edited in this dialog is found before Ok;
        // messages come from the data set.
        const StateInfoData& s = copy_.S_Content[static_cast<std::size_t>(k)];
        if (s.Valid > 0) return GetSmsGridText(s.Content);
    }
    return Text(30350);
}

// ---- Lists that follow the data -------------------------------------------------------------------

std::vector<std::string> OneKeyModel::QuickCallChoices() const {
    std::vector<std::string> items{Text(30350)};
    for (int n = 1; n <= kQuickCalls; ++n) {
        if (UsedQuickCall(copy_, n)) items.push_back(kQuickCallWord + std::to_string(n));
    }
    return items;
}

std::vector<std::string> OneKeyModel::ContentChoices(int kind) const {
    std::vector<std::string> items{Text(30350)};
    if (kind == 4) {
        for (const SmsData& sms : data_.PrefabSmsList) {
            // Offers the record's own ID, while GetContentText takes the chosen number as position
            // plus 1, so a used record's ID must match its place in the table.
            if (sms.Valid > 0) items.push_back(std::to_string(sms.ID));
        }
    } else if (kind == 6) {
        for (const StateInfoData& s : copy_.S_Content) {
            if (s.Valid > 0) items.push_back(std::to_string(s.ID));
        }
    }
    return items;
}

// ---- Cell editors -------------------------------------------------------------------------------

bool OneKeyModel::Open(int grid, int row, int col) {
    // Comes before the checks, since saving can change the new cell's text and whether it is
    // enabled. It also means that a refused request still closes the previous editor.
    SaveCellEditor();
    if (grid < 0 || grid >= kGrids || row < 1 || row > RowCount(grid) || col < 1 || col > ColumnCount(grid)) return false;
    if (!CellEnabled(grid, row, col)) return false;
    CellEditor e;
    const std::string& shown = Cell(grid, row, col);
    const auto list = [&e, &shown](const char* name, std::vector<std::string> items) {
        e.kind = CellEditor::Kind::List;
        e.name = name;
        e.items = std::move(items);
        // The cell's text picks the starting position, so the items must be spelled as the cells
        // are.
        e.position = PositionOf(e.items, shown);
    };
    if (grid == kQuickCallGrid) {
        const QuickCallData& q = copy_.Q_Call[static_cast<std::size_t>(row - 1)];
        if (col == 1) {
            list("ComboBox1(0)", kinds_);
        } else {
            // The kind decides which table the numbers come from, so without a kind there is
            // nothing to offer.
            if (q.Kind <= 0) return false;
            PlainCombo numbers;
            if (q.Kind == 1) AddDtmfIdItems(data_, numbers);
            if (q.Kind == 2) Add2ToneIdItems(data_, numbers);
            if (q.Kind == 3) Add5ToneIdItems(data_, numbers);
            std::vector<std::string> items{Text(30350)};
            for (const ComboEntry& entry : numbers.Entries()) items.push_back(entry.text);
            list("ComboBox1(1)", std::move(items));
        }
    } else if (grid == kStateGrid) {
        e.kind = CellEditor::Kind::Text;
        e.name = "TextBox1";
        e.text = Utf8ToUtf16(shown);
    } else {
        const auto r = static_cast<std::size_t>(row - 1);
        const OneKeyEntryData& key = copy_.OneKeys[r];
        switch (col) {
            case 1: list("ComboBox1(2)", keyKinds_); break;
            case 2: list("ComboBox1(3)", menus_); break;
            case 3: list("ComboBox1(4)", callAttrs_); break;
            case 4:
                if (key.CallAttr == 1) {
                    list("ComboBox1(5)", QuickCallChoices());
                } else if (key.CallAttr == 2) {
                    e.kind = CellEditor::Kind::Contact;
                    e.name = "Command_Contact";
                    e.button.caption = Utf8ToUtf16(shown);
                    // More than a hint: SaveKeyCell looks the contact up by this text, so its form
                    // of id, blank and call type must stay.
                    e.button.toolTip = IdToText(RowContactId[r]) + u" " + Utf8ToUtf16(RowCallTypeText[r]);
                } else {
                    return false;
                }
                break;
            case 5: {
                // The list is shorter than callKinds_, so a position in it is not the kind. The
                // values are kept for SaveKeyCell: with 0, 2, 4, 5, 6, position 2 means kind 4.
                callKindValues_ = CallKindChoices(GetContactCallMode(data_, key.CallList - 1));
                std::vector<std::string> items;
                for (int k : callKindValues_) items.push_back(callKinds_[static_cast<std::size_t>(k)]);
                list("ComboBox2", std::move(items));
                break;
            }
            default: {
                if (key.CallKind != 4 && key.CallKind != 6) return false;
                list("ComboBox1(7)", ContentChoices(key.CallKind));
                // The cell shows the content's text but the list holds numbers, so the position
                // found by list() is replaced by a search for the number.
                e.position = PositionOf(e.items, std::to_string(key.Content_ID));
                break;
            }
        }
    }
    // Set only once nothing can refuse any more, so a false answer leaves no half-filled editor
    // behind.
    editor_ = std::move(e);
    editGrid_ = grid;
    editRow_[static_cast<std::size_t>(grid)] = row;
    editCol_[static_cast<std::size_t>(grid)] = col;
    return true;
}

void OneKeyModel::Choose(int position) {
    if (editor_.kind != CellEditor::Kind::List) return;
    if (position < 0 || position >= static_cast<int>(editor_.items.size())) return;
    // Only the editor changes here; the record follows in SaveCellEditor.
    editor_.position = position;
}

const std::u16string& OneKeyModel::SetText(std::u16string_view typed) {
    if (editor_.kind != CellEditor::Kind::Text) return editor_.text;
    const std::u16string trimmed(TrimFixedViewBoth(std::u16string(typed)));
    // The limit counts bytes in the code page, not characters. Blanks at the ends do not count
    // towards it, and a text that fits is kept as typed, so a blank typed before the next word is
    // not lost.
    if (IsAnsiTextTooLong(ansi_, trimmed, kStateTextBytes)) {
        editor_.text = CutAnsiText(ansi_, trimmed, kStateTextBytes);
    } else {
        editor_.text.assign(typed);
    }
    return editor_.text;
}

void OneKeyModel::PickContact(ContactPicker& picker) {
    if (editor_.kind != CellEditor::Kind::Contact) return;
    ContactSelection selection = SelectionOfButton(editor_.button, true);
    picker.PickContact(selection);
    // A selection that was not completed leaves the button and the row as they were.
    if (!selection.done) return;
    // The key's CallList is still the old one at this point; SaveKeyCell derives it from the new
    // button's tool tip.
    editor_.button = ButtonOfSelection(selection, editor_.button);
    const auto r = static_cast<std::size_t>(editRow() - 1);
    RowContactId[r] = selection.id;
    RowCallTypeText[r] = Utf16ToUtf8(selection.callTypeText);
}

void OneKeyModel::SaveCellEditor() {
    // True until a first cell has been opened, when there is no row to save or show.
    if (editGrid_ < 0 || editRow() < 1 || editCol() < 1) return;
    if (editor_.kind != CellEditor::Kind::None) {
        switch (editGrid_) {
            case kQuickCallGrid: SaveQuickCallCell(editRow(), editCol()); break;
            case kStateGrid: SaveStateCell(editRow()); break;
            default: SaveKeyCell(editRow(), editCol()); break;
        }
    }
    // Emptied after saving, so a second call finds no editor, writes nothing and only shows the
    // row again.
    editor_ = {};
    ShowRow(editGrid_, editRow());
}

void OneKeyModel::SaveQuickCallCell(int row, int col) {
    QuickCallData& q = copy_.Q_Call[static_cast<std::size_t>(row - 1)];
    if (col == 1) {
        q.Kind = static_cast<Integer>(editor_.position);
        // A number belongs to the table of its kind, so after a change of kind the old number goes
        // through the check for the new table; without a kind it becomes 0.
        switch (q.Kind) {
            case 1: q.Call_ID = Check_DTMFID(data_, q.Call_ID); break;
            case 2: q.Call_ID = Check_2ToneID(data_, q.Call_ID); break;
            case 3: q.Call_ID = Check_5ToneID(data_, q.Call_ID); break;
            default: q.Call_ID = 0; break;
        }
        return;
    }
    // An entry that is no number, such as the text for none, is stored as 0.
    q.Call_ID = static_cast<Integer>(NumberOf(editor_.items[static_cast<std::size_t>(editor_.position)]));
}

void OneKeyModel::SaveStateCell(int row) {
    StateInfoData& s = copy_.S_Content[static_cast<std::size_t>(row - 1)];
    // Blanks that SetText let through at the ends are dropped here, and a text of blanks alone
    // makes the entry unused.
    const std::u16string t = TrimFixedString(editor_.text);
    if (t.empty()) {
        s.Valid = 0;  // the old text stays behind the used flag
        return;
    }
    s.Valid = 1;
    SetFixedText(s.Content, t);
}

void OneKeyModel::SaveKeyCell(int row, int col) {
    OneKeyEntryData& key = copy_.OneKeys[static_cast<std::size_t>(row - 1)];
    const int position = editor_.position;
    // A contact button has no items, so only a list editor may be indexed.
    const std::string chosen =
        editor_.kind == CellEditor::Kind::List ? editor_.items[static_cast<std::size_t>(position)] : std::string();
    switch (col) {
        case 1: key.Kind = static_cast<Integer>(position); break;
        case 2: key.MenuType = static_cast<Integer>(position); break;
        case 3:
            key.CallAttr = static_cast<Integer>(position);
            // CallList means a quick call number under attribute 1 and a contact index plus 1
            // under attribute 2. After a switch the old number stays only if it names something in
            // use there: 3 set as a quick call remains as contact 3 if that contact is used, and
            // otherwise becomes 0.
            if (key.CallAttr == 0) key.CallList = 0;
            if (key.CallAttr == 1 && !UsedQuickCall(copy_, key.CallList)) key.CallList = 0;
            if (key.CallAttr == 2 && GetContactCallMode(data_, key.CallList - 1) < 0) key.CallList = 0;
            break;
        case 4:
            if (editor_.kind == CellEditor::Kind::Contact) {
                key.CallList = FindContactByCaption(data_, texts_, editor_.button.toolTip) + 1;
            } else if (position == 0) {
                key.CallList = 0;
            } else {
                // In "QuickCall 12" the blank is at 9, so the number is read from 10 on and gives
                // 12.
                const auto blank = chosen.find(' ');
                key.CallList = blank == std::string::npos ? 0 : NumberOf(std::string_view(chosen).substr(blank + 1));
            }
            break;
        case 5:
            if (position >= 0 && position < static_cast<int>(callKindValues_.size())) {
                key.CallKind = static_cast<Integer>(callKindValues_[static_cast<std::size_t>(position)]);
            }
            break;
        default: key.Content_ID = static_cast<Integer>(NumberOf(chosen)); break;
    }
}

void OneKeyModel::Ok() {
    // Takes in the cell still being edited, which would otherwise be missing from the copy stored
    // next.
    SaveCellEditor();
    data_.RadioSettings.OneKey = copy_;
}

}  // namespace k230r
