// The contact picker window (Frm_Contact_Sel): one grid of six columns over ContactPickerModel,
// the current cell in its long form. Enter or a double-click picks, Escape or the close box leaves.
#pragma once

#include <QDialog>
#include <QTableView>

#include "editors/contact_picker.h"
#include "ui/core/ui_services.h"

namespace k230r {

class ContactPickerDialog final : public QDialog {
public:
    ContactPickerDialog(const DataSet& data, UiServices& services, ContactSelection& selection,
                        QWidget* parent = nullptr);

    QTableView& grid() { return *grid_; }
    const ContactPickerModel& model() const { return model_; }
    // Enter or a double-click on the current cell.
    void PickCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ContactPickerModel model_;
    QTableView* grid_;
};

// The picker as the callers hold it: shows the window modally over `parent`.
class DialogContactPicker final : public ContactPicker {
public:
    DialogContactPicker(const DataSet& data, UiServices& services, QWidget* parent)
        : data_(data), services_(services), parent_(parent) {}
    void PickContact(ContactSelection& selection) override;
    // The window the picker shows over.
    void SetParent(QWidget* parent) { parent_ = parent; }

private:
    const DataSet& data_;
    UiServices& services_;
    QWidget* parent_;
};

}  // namespace k230r
