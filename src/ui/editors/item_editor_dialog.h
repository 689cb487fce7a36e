// The window of an item editor: a label and a box or list for each control of the model, Previous,
// Next, OK and Cancel. It shows the model's states, hands every edit to the model and shows what
// the save step answers; every rule is the model's.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <vector>

#include "editors/item_editor_model.h"
#include "ui/core/ui_services.h"
#include "ui/editors/member_pair_panel.h"

namespace k230r {

// An item editor's button row: Previous and Next (fixed captions), then OK (the default button)
// and Cancel, which rejects. OK, Previous and Next hand their save mode to `save`.
struct EditorButtons {
    QHBoxLayout* row;
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* prev;
    QPushButton* next;
};
EditorButtons AddEditorButtons(QDialog& dialog, std::function<void(SaveMode)> save);

// Lays a dialog's whole content into it: at its fixed size when it is no taller than `room` pixels,
// else inside a vertical scroll area ("VScroll1") that makes the dialog `room` high.
void FitContentToRoom(QDialog& dialog, QWidget& content, int room);
// The height a dialog may take on its screen: the free height less room for a title bar.
int DialogRoom(const QWidget& dialog);

class ItemEditorDialog final : public QDialog {
public:
    // name: the dialog's name ("Frm_X_Person").
    ItemEditorDialog(ItemEditorModel& model, const char* name, UiServices& services, QWidget* parent = nullptr);

    // The widget of a control: a QLineEdit, a QPlainTextEdit, a QComboBox or a QCheckBox.
    QWidget* box(int control) const { return boxes_.at(static_cast<std::size_t>(control)); }
    QLabel* label(int control) const { return labels_.at(static_cast<std::size_t>(control)); }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }
    QPushButton& prevButton() { return *prev_; }
    QPushButton& nextButton() { return *next_; }
    // The tabs of an editor whose model has pages; nullptr otherwise.
    QTabWidget* tabs() const { return tabs_; }
    // The member lists of an editor that has them; nullptr for the others.
    MemberPairPanel* memberPair() const { return pair_; }

    // The save step as the buttons start it.
    void Save(SaveMode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowModel();
    // Shows what the model holds now without refilling the lists.
    void Sync();
    void ShowText(int control);
    void Edited(int control);
    int ControlOf(const QObject* watched) const;

    ItemEditorModel& model_;
    UiServices& services_;
    std::vector<QWidget*> boxes_;
    std::vector<QLabel*> labels_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* prev_;
    QPushButton* next_;
    QTabWidget* tabs_ = nullptr;
    // The model's page the tabs last showed. A tab the user clicks moves the focus onto its page
    // before the tabs say that they changed; what the focus shows meanwhile must not turn the tabs
    // back to the model's page, which has not changed yet.
    int shownPage_ = 0;
    MemberPairPanel* pair_ = nullptr;
    bool showing_ = false;
};

}  // namespace k230r
