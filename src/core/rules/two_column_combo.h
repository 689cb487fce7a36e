// Two-column combo boxes: each entry shows a text and carries a number (a channel, a contact, a
// code), and the rules every dialog applies to them: which entry to select when the wanted one is
// missing, and which fall-backs a lookup gives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/record.h"

namespace k230r {

// A text and the number behind it; the empty pair is ("", -1).
struct ComboEntry {
    std::string text;
    Long value = -1;
    bool operator==(const ComboEntry&) const = default;
};

// A combo box as the rules see it: entries from 0, a current index (-1 = none).
class TwoColumnCombo {
public:
    virtual ~TwoColumnCombo() = default;
    virtual int Count() const = 0;
    virtual std::string ListText(int index) const = 0;
    virtual Long ListValue(int index) const = 0;
    virtual int CurrentIndex() const = 0;
    virtual void SetCurrentIndex(int index) = 0;
    virtual void Clear() = 0;
    virtual void AddEntry(std::string_view text, Long value) = 0;
};

// The combo for models and tests.
class PlainCombo final : public TwoColumnCombo {
public:
    int Count() const override { return static_cast<int>(entries_.size()); }
    std::string ListText(int index) const override;
    Long ListValue(int index) const override;
    int CurrentIndex() const override { return current_; }
    void SetCurrentIndex(int index) override;
    void Clear() override;
    void AddEntry(std::string_view text, Long value) override { entries_.push_back({std::string(text), value}); }

    const std::vector<ComboEntry>& Entries() const { return entries_; }
    // The text of the current entry; "" when none.
    std::string Text() const { return current_ >= 0 ? entries_[static_cast<std::size_t>(current_)].text : std::string(); }

private:
    std::vector<ComboEntry> entries_;
    int current_ = -1;
};

// The current entry; ("", -1) when none.
ComboEntry GetComboEntry(const TwoColumnCombo& combo);

// Selects the wanted entry, or, when the avoided pair is set (text not empty, value not -1) and
// equals the wanted one, the first entry unlike the avoided pair. Found nothing: a lone entry is
// selected, else the first entry unlike the avoided pair, else the selection stays. An empty combo
// selects nothing.
void SelectComboEntry(TwoColumnCombo& combo, const ComboEntry& wanted, const ComboEntry& avoided);

// Replaces the target's entries with copies of the source's, in order.
void CopyComboList(const TwoColumnCombo& source, TwoColumnCombo& target);

// The current entry's number as a 16-bit value; the default when no entry is current or the
// number does not fit.
Integer GetComboItemValue(const TwoColumnCombo& combo, Integer defaultValue);

// Selects the first entry with this number and text (SelectComboByValue: this number); entry 0
// when none matches; -1 in an empty combo.
void SelectComboByTextValue(TwoColumnCombo& combo, std::string_view text, Long value);
void SelectComboByValue(TwoColumnCombo& combo, Long value);

// The first entry text equal to `text` (exactly), or, when `avoided` is set and equals `text`,
// the first entry text unlike it. Found nothing: the default text when set, else entry 0's text.
// "" in an empty combo.
std::string FindComboText(const TwoColumnCombo& combo, std::string_view text, std::string_view defaultText,
                          std::string_view avoided = {});

// Selects the first entry whose text is FindComboText(combo, text, defaultText); none when that
// is empty or no entry carries it.
void SelectComboText(TwoColumnCombo& combo, std::string_view text, std::string_view defaultText);

// The text of entry `index`; entry 0's text when the index is outside the list; "" in an empty
// combo.
std::string GetComboListText(const TwoColumnCombo& combo, int index);

// The text of entry `index` when it exists, else of entry `fallback` ("" when that is missing too).
std::string GetComboListTextOr(int index, const TwoColumnCombo& combo, int fallback);

// The index of the first entry whose text equals `text`; the default for an empty combo or text;
// 0 when none matches.
int FindComboIndex(const TwoColumnCombo& combo, std::string_view text, int defaultIndex);

}  // namespace k230r
