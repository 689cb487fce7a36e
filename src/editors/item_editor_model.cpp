/*
 * Carries one editing session on a list entry from loading to saving. load() pulls the current row
 * into range, resets the controls and lets the derived editor fill them; setText, setChoice and
 * commit then take the user's edits, and save() has the editor write the entry before the
 * reference upkeep runs. The position is not cached: row() and entryIndex() reread the shared
 * configuration at each call, so changing CurListRow there moves the editor. The base constructor
 * cannot load, because LoadItem is pure virtual; a derived constructor adds its controls first and
 * then calls load().
 */
#include "editors/item_editor_model.h"

#include <algorithm>
#include <cassert>

#include "core/model/item_numbers.h"
#include "core/text/ascii_case.h"
#include "core/text/fixed_text.h"

namespace k230r {

namespace {

// The list type must have a row in the editor table. The table has static storage, so the model
// can keep the reference for its whole life.
const ItemEditorSpec& SpecOf(int listType) {
    const ItemEditorSpec* spec = FindItemEditor(listType);
    assert(spec != nullptr);
    return *spec;
}

}  // namespace

ItemEditorModel::ItemEditorModel(EditorServices services, int listType) : s_(services), spec_(SpecOf(listType)) {}

ItemEditorModel::~ItemEditorModel() = default;

long ItemEditorModel::row() const {
    const Long stored = s_.cfg.CurListRow[static_cast<std::size_t>(spec_.listType)];
    return std::clamp<long>(stored, 1, spec_.lastRow);
}

// Rows count from 1 within a page, the index from 0 across pages: contact page 2, row 5 gives 2 x
// 20000 + 5 - 1 = 40004. Other lists use page 0.
long ItemEditorModel::entryIndex() const {
    long page = 0;
    if (spec_.listType == ListDigitalContacts) page = std::clamp<long>(s_.cfg.ContactPage, 0, kContactPages - 1);
    return page * kContactPageSize + row() - 1;
}

void ItemEditorModel::load() {
    // A row the main window left outside the table opens on the nearest entry.
    s_.cfg.CurListRow[static_cast<std::size_t>(spec_.listType)] = row();
    // Resets only what belongs to an entry; limits, filters and choice items stay as they were
    // when the control was added.
    for (EditorControl& c : controls_) {
        c.text.clear();
        c.index = 0;
        c.enabled = true;
    }
    LoadItem();
}

std::string ItemEditorModel::caption() const {
    const long page = spec_.listType == ListDigitalContacts ? (entryIndex() / kContactPageSize) : 0;
    return s_.texts.GetLangText(spec_.titleTextId, "OTHER") + "---" + GetItemNumberText(spec_.listType, row(), page);
}

bool ItemEditorModel::canPrev() const { return row() > 1; }
bool ItemEditorModel::canNext() const { return row() < spec_.lastRow; }

int ItemEditorModel::find(std::string_view name) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The filter runs first, then the character limit, then the byte limit. The view text points into
// kept, so kept has to live until the box has its copy.
const std::u16string& ItemEditorModel::setText(int c, std::u16string_view typed) {
    EditorControl& box = edit(c);
    const std::u16string kept = DropRefusedCharacters(box.filter, typed);
    std::u16string_view text = kept;
    // Typing stops at the box's length; a longer text the entry opened with stays as it is.
    const std::size_t room = std::max(static_cast<std::size_t>(std::max(box.maxLength, 0)), box.text.size());
    if (box.maxLength > 0 && text.size() > room) text = text.substr(0, room);
    // No value from LimitNameBytes means that the text already cut to its character limit goes in
    // unchanged.
    if (auto limited = LimitNameBytes(s_.ansi, s_.radio, text, box.maxBytes)) {
        box.text = std::move(*limited);
    } else {
        box.text.assign(text);
    }
    TextItem(c);
    return box.text;
}

void ItemEditorModel::setChoice(int c, int index) {
    EditorControl& list = edit(c);
    const int count = list.kind == ControlKind::Check ? 2 : static_cast<int>(list.items.size());
    if (index < 0 || index >= count) return;
    // Comes before the test for an unchanged index, so that picking the entry already selected
    // still drops a half-typed text.
    if (list.typed) list.text.clear();
    if (list.index == index) return;
    list.index = index;
    ChoiceItem(c);
}

void ItemEditorModel::setPage(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size()) || page == page_) return;
    const int from = page_;
    // Set before the hook runs, so an override that asks page() gets the new tab.
    page_ = page;
    PageItem(from, page);
}

void ItemEditorModel::focus(int c) { FocusItem(c); }

void ItemEditorModel::commit(int c) {
    // Matched before CommitItem, so that the editor's hook sees the final selection instead of
    // loose text.
    if (control(c).kind == ControlKind::Choice && control(c).typed) MatchTypedChoice(c);
    CommitItem(c);
}

void ItemEditorModel::MatchTypedChoice(int c) {
    EditorControl& list = edit(c);
    // Has to be a copy: the trimmed view points into list.text, which the next line clears.
    const std::u16string typed(TrimFixedViewBoth(list.text));
    list.text.clear();
    if (typed.empty()) return;
    const auto same = [&typed](const std::u16string& item) {
        return std::ranges::equal(typed, item, [](char16_t a, char16_t b) { return AsciiLower(a) == AsciiLower(b); });
    };
    const auto found = std::ranges::find_if(list.items, same);
    // Goes through setChoice so that ChoiceItem runs as for a picked entry. With the items "None",
    // "1", "2", the text " 2 " selects index 2.
    if (found != list.items.end()) setChoice(c, static_cast<int>(found - list.items.begin()));
}

void ItemEditorModel::FocusItem(int c) {
    if (c != nameControl_ || spec_.defaultName == nullptr || (spec_.defaultNameUse & kDefaultNameOnFocus) == 0) return;
    if (!TrimFixedViewBoth(control(c).text).empty()) return;
    // Written straight into the box, past the limits of setText and without calling TextItem.
    edit(c).text = spec_.defaultName(data(), entryIndex(), s_.ansi);
}

SaveResult ItemEditorModel::save(SaveMode mode) {
    const long index = entryIndex();
    // Index, used flag and call type are taken before SaveItem overwrites the record, because the
    // upkeep needs the state from before the save.
    const int oldValid = EntryUsedFlag(data(), spec_.listType, index);
    int oldCallType = -1;
    if (spec_.listType == ListTalkGroups) oldCallType = data().TalkGroupList[static_cast<std::size_t>(index)].Call_Type;
    // A typed choice that was not left yet counts as it reads.
    for (int c = 0; c < controlCount(); ++c) {
        if (control(c).kind == ControlKind::Choice && control(c).typed) MatchTypedChoice(c);
    }
    SaveResult result = SaveItem();
    if (result.refused()) return result;
    NoteEntryEdited(data(), spec_.listType, index);
    // The upkeep counts entries from 1, hence index + 1.
    RunReferenceUpkeep(spec_.upkeep, data(), index + 1, oldValid, oldCallType, s_.grids);
    if (mode == SaveMode::Ok) {
        result.closes = true;
        return result;
    }
    const long saved = row();
    s_.grids.ShowListRowByData(spec_.listType, saved);
    const long next = mode == SaveMode::Previous ? saved - 1 : saved + 1;
    // At either end the clamp keeps the row, so Next on the last row loads that same entry again.
    // ContactPage is not touched, so the move stays within the contact page.
    s_.cfg.CurListRow[static_cast<std::size_t>(spec_.listType)] = std::clamp<long>(next, 1, spec_.lastRow);
    load();
    return result;
}

int ItemEditorModel::addControl(EditorControl control) {
    controls_.push_back(std::move(control));
    return static_cast<int>(controls_.size()) - 1;
}

std::u16string ItemEditorModel::text(long id) const { return Utf8ToUtf16(s_.texts.GetLangText(id, "OTHER")); }

std::vector<std::u16string> NumberItems(int first, int last) {
    std::vector<std::u16string> items;
    for (int n = first; n <= last; ++n) items.push_back(Utf8ToUtf16(std::to_string(n)));
    return items;
}

}  // namespace k230r
