/*
 * Adapts a QComboBox to the two-column combo interface and copies any such combo into a box.
 */
#include "ui/core/qt_combo.h"

#include <QSignalBlocker>

#include "ui/core/ui_services.h"

namespace k230r {

std::string QtCombo::ListText(int index) const { return U8(box_.itemText(index)); }

Long QtCombo::ListValue(int index) const {
    const QVariant value = box_.itemData(index);
    // An entry without a number, or an index outside the list, gives -1.
    return value.isValid() ? static_cast<Long>(value.toLongLong()) : -1;
}

void QtCombo::AddEntry(std::string_view text, Long value) { box_.addItem(Q(text), QVariant::fromValue<qlonglong>(value)); }

void ShowCombo(QComboBox& box, const TwoColumnCombo& combo) {
    // Blocks the box's signals until the function returns.
    const QSignalBlocker quiet(box);
    QtCombo shown(box);
    CopyComboList(combo, shown);
    shown.SetCurrentIndex(combo.CurrentIndex());
}

}  // namespace k230r
