/*
 * Stores the entries of a combo and finds or selects them by text, by value or by both. The free
 * functions work through the TwoColumnCombo interface, and their searches walk the list from index
 * 0, so the first of several matches wins. Indexes start at 0, and a current index of -1 means no
 * choice. When nothing matches, the functions differ in what they fall back on: the first entry, a
 * default, no choice or the choice as it was.
 */
#include "core/rules/two_column_combo.h"

#include <limits>

namespace k230r {

namespace {

// Both halves must be given: a text with value -1, or a value with an empty text, counts as not
// set.
bool IsSet(const ComboEntry& pair) { return !pair.text.empty() && pair.value != -1; }

// An entry that shares only the value or only the text with the avoided one is ruled out too.
bool Unlike(const TwoColumnCombo& combo, int i, const ComboEntry& avoided) {
    return combo.ListValue(i) != avoided.value && combo.ListText(i) != avoided.text;
}

}  // namespace

std::string PlainCombo::ListText(int index) const {
    return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)].text : std::string();
}

Long PlainCombo::ListValue(int index) const {
    return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)].value : -1;
}

void PlainCombo::SetCurrentIndex(int index) { current_ = index >= 0 && index < Count() ? index : -1; }

void PlainCombo::Clear() {
    entries_.clear();
    current_ = -1;
}

ComboEntry GetComboEntry(const TwoColumnCombo& combo) {
    const int i = combo.CurrentIndex();
    if (i < 0 || i >= combo.Count()) return {};
    return {combo.ListText(i), combo.ListValue(i)};
}

void SelectComboEntry(TwoColumnCombo& combo, const ComboEntry& wanted, const ComboEntry& avoided) {
    const int count = combo.Count();
    if (count == 0) {
        combo.SetCurrentIndex(-1);
        return;
    }
    // When the wanted entry is the one to avoid, the search turns round: with {"A", 1} avoided,
    // the list {"A", 1}, {"B", 1}, {"C", 2} gives index 2, as B shares the value.
    const bool avoid = IsSet(avoided) && wanted == avoided;
    for (int i = 0; i < count; ++i) {
        const bool hit = avoid ? Unlike(combo, i, avoided)
                               : combo.ListValue(i) == wanted.value && combo.ListText(i) == wanted.text;
        if (hit) {
            combo.SetCurrentIndex(i);
            return;
        }
    }
    // A single entry is chosen even if it is the avoided one.
    if (count == 1) {
        combo.SetCurrentIndex(0);
        return;
    }
    // If each entry shares something with the avoided one, the loop ends without a selection and
    // the combo keeps its current index.
    for (int i = 0; i < count; ++i) {
        if (Unlike(combo, i, avoided)) {
            combo.SetCurrentIndex(i);
            return;
        }
    }
}

void CopyComboList(const TwoColumnCombo& source, TwoColumnCombo& target) {
    // Copying a list onto itself would clear the entries before they are read.
    if (&source == &target) return;
    target.Clear();
    for (int i = 0; i < source.Count(); ++i) target.AddEntry(source.ListText(i), source.ListValue(i));
}

Integer GetComboItemValue(const TwoColumnCombo& combo, Integer defaultValue) {
    const int i = combo.CurrentIndex();
    if (i < 0 || i >= combo.Count()) return defaultValue;
    const Long value = combo.ListValue(i);
    // A value outside the range of Integer would not survive the cast, so the default is returned
    // instead.
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) return defaultValue;
    return static_cast<Integer>(value);
}

void SelectComboByTextValue(TwoColumnCombo& combo, std::string_view text, Long value) {
    const int count = combo.Count();
    if (count == 0) {
        combo.SetCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (combo.ListValue(i) == value && combo.ListText(i) == text) {
            combo.SetCurrentIndex(i);
            return;
        }
    }
    combo.SetCurrentIndex(0);
}

void SelectComboByValue(TwoColumnCombo& combo, Long value) {
    const int count = combo.Count();
    if (count == 0) {
        combo.SetCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (combo.ListValue(i) == value) {
            combo.SetCurrentIndex(i);
            return;
        }
    }
    combo.SetCurrentIndex(0);
}

std::string FindComboText(const TwoColumnCombo& combo, std::string_view text, std::string_view defaultText,
                          std::string_view avoided) {
    const int count = combo.Count();
    if (count == 0) return {};
    const bool avoid = !avoided.empty() && avoided == text;
    for (int i = 0; i < count; ++i) {
        std::string entry = combo.ListText(i);
        if (avoid ? entry != avoided : entry == text) return entry;
    }
    // The default is returned without a check that the list holds it.
    return defaultText.empty() ? combo.ListText(0) : std::string(defaultText);
}

void SelectComboText(TwoColumnCombo& combo, std::string_view text, std::string_view defaultText) {
    const std::string found = FindComboText(combo, text, defaultText);
    if (!found.empty()) {
        for (int i = 0; i < combo.Count(); ++i) {
            if (combo.ListText(i) == found) {
                combo.SetCurrentIndex(i);
                return;
            }
        }
    }
    // Reached for an empty list, and also when FindComboText gave a default that is not in the
    // list.
    combo.SetCurrentIndex(-1);
}

std::string GetComboListText(const TwoColumnCombo& combo, int index) {
    const int count = combo.Count();
    if (count == 0) return {};
    // An index past the end gives the first entry, not the last.
    return combo.ListText(index >= 0 && index < count ? index : 0);
}

std::string GetComboListTextOr(int index, const TwoColumnCombo& combo, int fallback) {
    const int count = combo.Count();
    if (index >= 0 && index < count) return combo.ListText(index);
    if (fallback >= 0 && fallback < count) return combo.ListText(fallback);
    return {};
}

int FindComboIndex(const TwoColumnCombo& combo, std::string_view text, int defaultIndex) {
    const int count = combo.Count();
    if (count == 0 || text.empty()) return defaultIndex;
    for (int i = 0; i < count; ++i) {
        if (combo.ListText(i) == text) return i;
    }
    // 0 stands for no match as well as for a match on the first entry; defaultIndex comes back
    // only for an empty list or an empty text.
    return 0;
}

}  // namespace k230r
