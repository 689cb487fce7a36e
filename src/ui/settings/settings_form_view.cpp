/*
 * Keeps one combo box and one label per form row in step with the form, which stays the owner of
 * the state. A user's choice goes through choose_ to the form's change handling, and Sync then
 * takes the form's list of changes and redraws those rows, which may be others than the one
 * touched. A row's list has to be made before its label, since the label looks up the box as its
 * buddy. PlaceListsInColumns makes both in that order and lays them out.
 */
#include "ui/settings/settings_form_view.h"

#include <QSignalBlocker>

#include <algorithm>

#include "ui/core/prepare_dialog.h"
#include "ui/core/qt_combo.h"

namespace k230r {

SettingsFormView::SettingsFormView(SettingsForm& form, const LanguageTexts& texts, std::function<void(int, int)> choose,
                                   QObject* parent)
    : QObject(parent),
      form_(form),
      texts_(texts),
      choose_(std::move(choose)),
      combos_(static_cast<std::size_t>(form.Count()), nullptr),
      labels_(static_cast<std::size_t>(form.Count()), nullptr) {}

QComboBox& SettingsFormView::MakeCombo(int index, QWidget& parent) {
    auto* box = new QComboBox(&parent);
    box->setObjectName(QString("ComboBox1_%1").arg(index));
    box->setProperty(kHelpKeyProperty, QString::fromUtf8(form_.Row(index).helpKey));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    combos_[static_cast<std::size_t>(index)] = box;
    // Filled before the signal is connected, so the first fill never reaches choose_.
    Show(index, true);
    // Code changes the boxes only with their signals blocked: whatever arrives here is the user's.
    QObject::connect(box, &QComboBox::currentIndexChanged, this, [this, index](int position) {
        choose_(index, position);
        Sync();
    });
    return *box;
}

QLabel& SettingsFormView::MakeLabel(int index, QWidget& parent) {
    auto* label = new QLabel(Q(texts_.GetLangText(form_.Row(index).labelId, "OTHER")), &parent);
    label->setObjectName(QString("Label8_%1").arg(index));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labels_[static_cast<std::size_t>(index)] = label;
    if (QComboBox* box = combo(index)) label->setBuddy(box);
    // Show could not set this when the list was made, because the label did not exist yet.
    label->setVisible(form_.Combo(index).visible);
    return *label;
}

// With `items` the whole list is rebuilt; otherwise just the position is moved, and left alone if
// it already matches. Rows whose list has not been made are skipped, and MakeCombo later reads
// their current state.
void SettingsFormView::Show(int index, bool items) {
    QComboBox* box = combo(index);
    if (box == nullptr) return;
    const FormCombo& state = form_.Combo(index);
    if (items) {
        ShowCombo(*box, state.list);
    } else if (box->currentIndex() != state.list.CurrentIndex()) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(state.list.CurrentIndex());
    }
    box->setEnabled(state.enabled);
    box->setVisible(state.visible);
    if (QLabel* l = label(index)) l->setVisible(state.visible);
}

void SettingsFormView::Sync() {
    for (const SettingsForm::Changed& c : form_.TakeChanges()) Show(c.index, c.items);
}

void PlaceListsInColumns(SettingsFormView& view, QWidget& parent, QGridLayout& grid, const std::vector<int>& lists,
                         const std::map<int, QString>& notes) {
    // The left column gets the odd one: 5 lists give 3 rows, so k = 3 lands in row 0, column 3. No
    // lists still give 1.
    const int rows = std::max(static_cast<int>((lists.size() + 1) / 2), 1);
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const int index = lists[k];
        const int row = static_cast<int>(k) % rows;
        const int column = static_cast<int>(k) / rows * 3;
        QComboBox& box = view.MakeCombo(index, parent);
        QLabel& label = view.MakeLabel(index, parent);
        // The right half stands apart from the left one's lists and notes: its labels' texts begin
        // a spacing further off than a label's from its list.
        if (column > 0) label.setContentsMargins(LabelSpacing(parent), 0, 0, 0);
        grid.addWidget(&label, row, column);
        grid.addWidget(&box, row, column + 1);
        if (auto note = notes.find(index); note != notes.end()) {
            auto* text = new QLabel(note->second, &parent);
            text->setObjectName(QString("lblRecommendSetting_%1").arg(index));
            // A blank's room more before the next column's label, so that the two never read as
            // one text.
            text->setContentsMargins(0, 0, text->fontMetrics().horizontalAdvance(QStringLiteral("MM")), 0);
            grid.addWidget(text, row, column + 2);
        }
    }
    // The two note columns share the spare width, and the empty row below the lists takes the
    // spare height, so the lists stay together at the top.
    grid.setColumnStretch(2, 1);
    grid.setColumnStretch(5, 1);
    grid.setRowStretch(rows, 1);
}

}  // namespace k230r
