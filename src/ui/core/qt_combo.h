// A QComboBox as a two-column combo: the text shows, the number rides in the entry's data (never
// read back from the text).
#pragma once

#include <QComboBox>

#include "core/rules/two_column_combo.h"

namespace k230r {

class QtCombo final : public TwoColumnCombo {
public:
    explicit QtCombo(QComboBox& box) : box_(box) {}

    int Count() const override { return box_.count(); }
    std::string ListText(int index) const override;
    Long ListValue(int index) const override;
    int CurrentIndex() const override { return box_.currentIndex(); }
    void SetCurrentIndex(int index) override { box_.setCurrentIndex(index >= 0 && index < Count() ? index : -1); }
    void Clear() override { box_.clear(); }
    void AddEntry(std::string_view text, Long value) override;

private:
    QComboBox& box_;
};

// Makes the box show the combo's entries and current entry, without telling the box's listeners.
void ShowCombo(QComboBox& box, const TwoColumnCombo& combo);

}  // namespace k230r
