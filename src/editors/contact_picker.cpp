/*
 * Offers the talk groups in a grid and carries the choice to and from a contact button.
 * SelectionOfButton unpacks the button, the model lists the entries and marks the one that
 * matches, pick stores the chosen entry and sets done, and ButtonOfSelection builds the new button
 * from it. The flag done separates a choice from a closed picker.
 */
#include "editors/contact_picker.h"

#include <algorithm>
#include <array>

#include "core/text/fixed_text.h"
#include "lists/name_lookup.h"

namespace k230r {

ContactSelection SelectionOfButton(const ContactButton& button, bool allowNone) {
    const ContactCaption caption = SplitContactCaption(button.toolTip);
    return {allowNone, button.caption, caption.DmrId, caption.Rest, false};
}

// Writes the tool tip as ID, space, call type text, the form SelectionOfButton splits again.
// Without a pick the old button comes back unchanged.
ContactButton ButtonOfSelection(const ContactSelection& selection, const ContactButton& before) {
    if (!selection.done) return before;
    return {selection.name, IdToText(selection.id) + u" " + selection.callTypeText};
}

// The fourth call type text is empty and serves entries whose type is outside 0 to 2.
ContactPickerModel::ContactPickerModel(const DataSet& data, const LanguageTexts& texts, ContactSelection& selection)
    : callTypes_{GetCallTypeText(texts, 0), GetCallTypeText(texts, 1), GetCallTypeText(texts, 2), u""},
      selection_(selection) {
    selection_.done = false;
    entries_.reserve(data.TalkGroupList.size() + 1);
    if (selection_.allowNone) entries_.push_back({Utf8ToUtf16(texts.GetLangText(30350, "OTHER")), -1, -1});
    // Is 1 when the entry for no contact was added, else 0; sorting starts here, so that entry
    // stays on top.
    const std::size_t first = entries_.size();
    for (const ContactData& c : data.TalkGroupList) {
        if (c.Valid <= 0) continue;
        std::u16string name = TrimFixedString(c.Name.view());
        if (name.empty()) continue;
        entries_.push_back({std::move(name), c.Code, c.Call_Type >= 0 && c.Call_Type <= 2 ? c.Call_Type : -1});
    }
    // By UTF-16 code units, so upper case sorts before lower case; equal names keep table order.
    // The places are sorted, then the entries moved once.
    std::vector<std::size_t> order(entries_.size() - first);
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = first + i;
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return entries_[a].name < entries_[b].name; });
    std::vector<Entry> sorted;
    sorted.reserve(entries_.size());
    for (std::size_t i = 0; i < first; ++i) sorted.push_back(std::move(entries_[i]));
    for (std::size_t i : order) sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
    // Name, ID and call type text must all match, because names may repeat; of equal entries the
    // first is marked.
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        const Entry& e = entries_[k];
        if (e.name == selection_.name && e.id == selection_.id && callTypeText(static_cast<int>(k)) == selection_.callTypeText) {
            current_ = static_cast<int>(k);
            break;
        }
    }
}

int ContactPickerModel::rowCount() const {
    const int n = entryCount();
    // Rounds up: 2 * kColumns + 1 entries need 3 rows. An empty list still shows 2 rows.
    return n == 0 ? 2 : (n + kColumns - 1) / kColumns;
}

int ContactPickerModel::entryAt(int row, int column) const {
    if (row < 0 || column < 0 || column >= kColumns) return -1;
    // Computed in long long so that a large row cannot overflow; cells behind the last entry give
    // -1.
    const long long k = static_cast<long long>(row) * kColumns + column;
    return k < entryCount() ? static_cast<int>(k) : -1;
}

std::u16string ContactPickerModel::cellText(int row, int column) const {
    const int k = entryAt(row, column);
    if (k < 0) return {};
    return k == current_ ? longForm(k) : entry(k).name;
}

// A cell without an entry sets current_ to -1, and then no cell shows the long form.
void ContactPickerModel::moveTo(int row, int column) { current_ = entryAt(row, column); }

// Returns false and leaves the selection untouched for an empty cell or a blank name. The entry
// for no contact can be picked and gives ID -1.
bool ContactPickerModel::pick(int row, int column) {
    const int k = entryAt(row, column);
    if (k < 0 || TrimFixedString(entry(k).name).empty()) return false;
    selection_.name = entry(k).name;
    selection_.id = entry(k).id;
    selection_.callTypeText = callTypeText(k);
    selection_.done = true;
    return true;
}

const std::u16string& ContactPickerModel::callTypeText(int k) const {
    const int callType = entry(k).callType;
    return callTypes_[callType >= 0 && callType <= 2 ? static_cast<std::size_t>(callType) : 3];
}

// Gives name(ID)(call type); an entry without a known call type ends in "()".
std::u16string ContactPickerModel::longForm(int k) const {
    return entry(k).name + u"(" + IdToText(entry(k).id) + u")(" + callTypeText(k) + u")";
}

}  // namespace k230r
