// The drop-down lists of a settings form as widgets: one QComboBox per row of the form, named
// "ComboBox1_<index>", with its label "Label8_<index>" and the row's help key. The form holds the
// items, the choice and the enabled and visible state; the view shows what changed after every
// step, with the boxes' signals blocked, and hands each choice of the user to the form.
#pragma once

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

#include "settings/form/settings_form.h"
#include "ui/core/ui_services.h"

namespace k230r {

class SettingsFormView final : public QObject {
public:
    // `choose` runs the form's change handling for a choice of the user (index, position); the view
    // syncs after it.
    SettingsFormView(SettingsForm& form, const LanguageTexts& texts, std::function<void(int, int)> choose,
                     QObject* parent = nullptr);

    // Makes the list of a row and its label, children of `parent`, showing the form's state.
    QComboBox& MakeCombo(int index, QWidget& parent);
    QLabel& MakeLabel(int index, QWidget& parent);

    QComboBox* combo(int index) const { return combos_[static_cast<std::size_t>(index)]; }
    QLabel* label(int index) const { return labels_[static_cast<std::size_t>(index)]; }

    // Shows what the form changed since the last call.
    void Sync();

private:
    void Show(int index, bool items);

    SettingsForm& form_;
    const LanguageTexts& texts_;
    std::function<void(int, int)> choose_;
    std::vector<QComboBox*> combos_;
    std::vector<QLabel*> labels_;
};

// Makes the lists (with their labels) in `parent` and places them in two columns of (label, list,
// note), the first half on the left; a list with a note gets it as a text to its right. The
// right column's labels keep twice the style's spacing from what stands to their left.
void PlaceListsInColumns(SettingsFormView& view, QWidget& parent, QGridLayout& grid, const std::vector<int>& lists,
                         const std::map<int, QString>& notes = {});

}  // namespace k230r
