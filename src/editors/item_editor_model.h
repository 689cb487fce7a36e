// The framework every item editor shares: the entry it works on, the state of each of its
// controls, the load sequence, the save step with OK, Previous and Next, and the limits of its
// boxes. A dialog is a thin view over one of these: it shows the controls' states, hands every
// edit to the model and shows what save() answers.
//
// An editor works on list type t and on the entry of the current row of t (CurListRow), which is
// entry row - 1 of its table (for the contact database, ContactPage x 20000 + row - 1). Saving
// writes into the working tables at once; Cancel restores nothing that an earlier Previous or
// Next stored.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"
#include "core/text/code_page.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"
#include "editors/item_editor_table.h"
#include "lists/reference_upkeep.h"

namespace k230r {

// The button that starts the save step.
enum class SaveMode { Ok = 0, Previous = 1, Next = 2 };

struct SaveResult {
    enum class Outcome { Stored, MadeUnused, Refused };
    Outcome outcome = Outcome::Stored;
    long textId = 0;      // Refused: the message to show (section OTHER)
    int focus = -1;       // Refused: the control that gets the focus
    bool closes = false;  // the dialog closes (OK that went through)

    static SaveResult Refuse(long textId, int control) { return {Outcome::Refused, textId, control, false}; }
    bool refused() const { return outcome == Outcome::Refused; }
};

// What an editor needs of the program.
struct EditorServices {
    Configuration& cfg;
    const LanguageTexts& texts;
    Notifier& notifier;             // the warnings a save step shows on its way (text 2001, 99023, 99024)
    const CodePageConverter& ansi;  // the system's code page: byte limits and default names
    ListRedraw& grids;              // the main window's grids
    // The radio's text code page: a name box holds what both the files and the radio hold. None:
    // the files' code page alone.
    const RadioTextCodec* radio = nullptr;
};

enum class ControlKind {
    Line,    // one-line text box
    Lines,   // text box of several lines; its text keeps line breaks as CR LF
    Choice,  // drop-down list without typing
    Check,   // check box: index 0 or 1; its label's text is its caption
};

// One control of an editor, with its rules and its state.
struct EditorControl {
    ControlKind kind = ControlKind::Line;
    std::string name;       // the control's name ("Text1(0)")
    std::string labelName;  // its label's name ("Label1(0)")
    long labelTextId = 0;   // section OTHER
    int maxLength = 0;      // characters a box holds; 0: no limit
    int maxBytes = 0;       // the byte limit in the system's code page; 0: none
    KeyFilterKind filter = KeyFilterKind::Any;
    bool visible = true;
    bool selectAllOnFocus = true;
    bool typed = false;     // a Choice that also takes typed text, matched to an entry as it is left
    int page = -1;          // the tab it sits on; -1: above the tabs
    std::u16string label;   // its label, when not the text labelTextId
    std::string helpKey;    // its quick-help key; "" for none

    std::u16string text;                // a box's text; a typed choice's text not yet matched
    std::vector<std::u16string> items;  // a choice list's entries
    int index = 0;                      // a choice list's selection (a check box's: 0 or 1); -1 shows no entry
    bool enabled = true;
};

class ItemEditorModel {
public:
    ItemEditorModel(EditorServices services, int listType);
    virtual ~ItemEditorModel();
    ItemEditorModel(const ItemEditorModel&) = delete;
    ItemEditorModel& operator=(const ItemEditorModel&) = delete;

    int listType() const { return spec_.listType; }
    const ItemEditorSpec& spec() const { return spec_; }
    // The current row (from 1) and the table index of its entry.
    long row() const;
    long entryIndex() const;

    // The load sequence: the controls show the entry of the current row. Each editor's
    // constructor runs it once; save() runs it again after Previous and Next.
    void load();
    // Title, "---" and the item number.
    std::string caption() const;
    bool canPrev() const;
    bool canNext() const;

    int controlCount() const { return static_cast<int>(controls_.size()); }
    const EditorControl& control(int c) const { return controls_.at(static_cast<std::size_t>(c)); }
    // The control of that name; -1 when there is none.
    int find(std::string_view name) const;

    // Typing or pasting into a box: the text as the box then keeps it (without the characters a
    // name box's filter refuses typed, cut to its length, or to the longer text it held, and to its
    // byte limit).
    const std::u16string& setText(int c, std::u16string_view text);
    // A choice; an index outside the list changes nothing.
    void setChoice(int c, int index);
    // The captions of the dialog's tabs (none: no tabs), the tab shown, and a change of tabs.
    const std::vector<std::u16string>& pages() const { return pages_; }
    int page() const { return page_; }
    void setPage(int page);
    // The box got the focus (a default name may fill it).
    void focus(int c);
    // The box lost the focus (its normaliser runs).
    void commit(int c);

    // The save step: the normaliser, the old used flag, the emptiness test, the checks, the
    // writes and the reference upkeep. A refusal changes nothing. OK that went through closes;
    // Previous and Next redraw the row saved, move and load the neighbouring entry.
    SaveResult save(SaveMode mode);

protected:
    // Adds a control; its number is its place.
    int addControl(EditorControl control);
    EditorControl& edit(int c) { return controls_.at(static_cast<std::size_t>(c)); }
    DataSet& data() { return s_.cfg.work; }
    const DataSet& data() const { return s_.cfg.work; }
    std::u16string text(long id) const;

    // Step 4 of the load sequence: the entry into the controls (choice lists filled first).
    virtual void LoadItem() = 0;
    // A box got the focus; by default the default name of the table, where it says so, when the
    // box is the name box (nameControl) and its trimmed text is empty.
    virtual void FocusItem(int c);
    // A box lost the focus.
    virtual void CommitItem(int c) { static_cast<void>(c); }
    // A box's text changed by the user, after the model kept it.
    virtual void TextItem(int c) { static_cast<void>(c); }
    // The user chose another entry of a list, or turned a check box on or off.
    virtual void ChoiceItem(int c) { static_cast<void>(c); }
    // The dialog changes from one tab to another.
    virtual void PageItem(int from, int to) {
        static_cast<void>(from);
        static_cast<void>(to);
    }
    // The editor's own part of the save step: normaliser, emptiness test, checks and writes.
    virtual SaveResult SaveItem() = 0;

    EditorServices s_;
    int nameControl_ = -1;
    std::vector<std::u16string> pages_;

private:
    // A typed choice takes the entry its text names (blanks around it and case aside); a text that
    // names none leaves the choice as it was. Either way the box shows its entry again.
    void MatchTypedChoice(int c);

    const ItemEditorSpec& spec_;
    int page_ = 0;
    std::vector<EditorControl> controls_;
};

// The texts of numbered choice entries ("0" .. "15").
std::vector<std::u16string> NumberItems(int first, int last);

}  // namespace k230r
