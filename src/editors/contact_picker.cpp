#include "editors/contact_picker.h"

#include <algorithm>

#include "core/text/fixed_text.h"
#include "lists/name_lookup.h"

namespace k230r {

ContactSelection SelectionOfButton(const ContactButton& button, bool allowNone) {
    const ContactCaption caption = SplitContactCaption(button.toolTip);
    return {allowNone, button.caption, caption.DmrId, caption.Rest, false};
}

ContactButton ButtonOfSelection(const ContactSelection& selection, const ContactButton& before) {
    if (!selection.done) return before;
    return {selection.name, IdToText(selection.id) + u" " + selection.callTypeText};
}

ContactPickerModel::ContactPickerModel(const DataSet& data, const LanguageTexts& texts, ContactSelection& selection)
    : selection_(selection) {
    selection_.done = false;
    if (selection_.allowNone) entries_.push_back({Utf8ToUtf16(texts.GetLangText(30350, "OTHER")), -1, {}});
    const std::size_t first = entries_.size();
    for (const ContactData& c : data.TalkGroupList) {
        if (c.Valid <= 0) continue;
        std::u16string name = TrimFixedString(c.Name.view());
        if (name.empty()) continue;
        entries_.push_back({std::move(name), c.Code, GetCallTypeText(texts, c.Call_Type)});
    }
    // By UTF-16 code units, so upper case sorts before lower case; equal names keep table order.
    std::stable_sort(entries_.begin() + static_cast<std::ptrdiff_t>(first), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        const Entry& e = entries_[k];
        if (e.name == selection_.name && e.id == selection_.id && e.callTypeText == selection_.callTypeText) {
            current_ = static_cast<int>(k);
            break;
        }
    }
}

int ContactPickerModel::rowCount() const {
    const int n = entryCount();
    return n == 0 ? 2 : (n + kColumns - 1) / kColumns;
}

int ContactPickerModel::entryAt(int row, int column) const {
    if (row < 0 || column < 0 || column >= kColumns) return -1;
    const long long k = static_cast<long long>(row) * kColumns + column;
    return k < entryCount() ? static_cast<int>(k) : -1;
}

std::u16string ContactPickerModel::cellText(int row, int column) const {
    const int k = entryAt(row, column);
    if (k < 0) return {};
    return k == current_ ? LongForm(entry(k)) : entry(k).name;
}

void ContactPickerModel::moveTo(int row, int column) { current_ = entryAt(row, column); }

bool ContactPickerModel::pick(int row, int column) {
    const int k = entryAt(row, column);
    if (k < 0 || TrimFixedString(entry(k).name).empty()) return false;
    selection_.name = entry(k).name;
    selection_.id = entry(k).id;
    selection_.callTypeText = entry(k).callTypeText;
    selection_.done = true;
    return true;
}

std::u16string ContactPickerModel::LongForm(const Entry& entry) {
    return entry.name + u"(" + IdToText(entry.id) + u")(" + entry.callTypeText + u")";
}

}  // namespace k230r
