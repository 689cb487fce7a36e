// The contact picker: a grid of the used, named talk groups (six to a row, sorted by name), from
// which the channel editor, the one-touch keys and the APRS settings pick one contact. A caller
// keeps its contact as a button: the name as caption, and "<DMR ID> <call type word>" as tool tip.
// It hands that over in a ContactSelection and reads the pick back from it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"

namespace k230r {

// What a caller and the picker exchange.
struct ContactSelection {
    bool allowNone = false;       // in: offer the no-contact entry (text 30350) first
    std::u16string name;          // in: the caller's contact (preselects its cell); out: the pick
    Long id = -1;                 // DMR ID; -1 for the no-contact entry
    std::u16string callTypeText;  // text 20550 + call type; empty for the no-contact entry
    bool done = false;            // out: true when an entry was picked
};

// How a caller shows the picker (modal); the view, or a script in tests.
class ContactPicker {
public:
    virtual ~ContactPicker() = default;
    virtual void PickContact(ContactSelection& selection) = 0;
};

// A caller's contact button, and the exchange both ends of it share.
struct ContactButton {
    std::u16string caption;  // the contact's name
    std::u16string toolTip;  // "<DMR ID> <call type word>"; "-1 " for none
};
// The selection a caller hands over for its button (SplitContactCaption of the tool tip).
ContactSelection SelectionOfButton(const ContactButton& button, bool allowNone);
// The button after a pick; unchanged when nothing was picked.
ContactButton ButtonOfSelection(const ContactSelection& selection, const ContactButton& before);

class ContactPickerModel {
public:
    static constexpr int kColumns = 6;

    struct Entry {
        std::u16string name;
        Long id = -1;
        int callType = -1;  // 0..2; -1 for the no-contact entry and unknown call types
    };

    // Reads the talk groups and places the caller's cell; done is cleared.
    ContactPickerModel(const DataSet& data, const LanguageTexts& texts, ContactSelection& selection);

    int entryCount() const { return static_cast<int>(entries_.size()); }
    const Entry& entry(int k) const { return entries_.at(static_cast<std::size_t>(k)); }
    // Text 20550 + the entry's call type; empty for the no-contact entry.
    const std::u16string& callTypeText(int k) const;
    // Grid rows: entries / 6 rounded up; an empty picker keeps two empty rows.
    int rowCount() const;
    // The text of a cell: the plain name, the long form "name(ID)(call type)" in the current cell,
    // "" past the last entry.
    std::u16string cellText(int row, int column) const;
    // The entry a cell shows; -1 past the last entry.
    int entryAt(int row, int column) const;
    // The current cell; -1, -1 when the caller's contact is not offered (the view then starts at
    // the first cell).
    int currentRow() const { return current_ < 0 ? -1 : current_ / kColumns; }
    int currentColumn() const { return current_ < 0 ? -1 : current_ % kColumns; }

    // The view moved to a cell: that cell alone shows its long form (none when it is empty).
    void moveTo(int row, int column);
    // Double-click or Enter on a cell: true when it picked (the selection then holds the entry).
    bool pick(int row, int column);

    // "name(ID)(call type)" of entry k.
    std::u16string longForm(int k) const;

private:
    std::vector<Entry> entries_;
    std::array<std::u16string, 4> callTypes_;  // the three words, then the empty text
    ContactSelection& selection_;
    int current_ = -1;
};

}  // namespace k230r
