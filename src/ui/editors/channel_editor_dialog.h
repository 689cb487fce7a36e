// The channel editor window (Frm_X_CH): the name box, the general fields, the digital and analog
// frames, Previous, Next, OK and Cancel, in a scroll area for small screens. It shows the
// ChannelEditorModel's states and hands every edit to it; every rule is the model's. Qt's own
// signals never re-enter a rule: the window redraws with its controls' signals blocked and listens
// only to what the user does (activated, clicked, edited, focus).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>

#include <array>
#include <vector>

#include "editors/channel_editor.h"
#include "ui/core/ui_services.h"

namespace k230r {

class ChannelEditorDialog final : public QDialog {
public:
    // picker: what the contact button opens.
    ChannelEditorDialog(ChannelEditorModel& model, ContactPicker& picker, UiServices& services,
                        QWidget* parent = nullptr);

    QComboBox& combo(int i) { return *combos_.at(static_cast<std::size_t>(i)); }
    QComboBox& tone(int i) { return *tones_.at(static_cast<std::size_t>(i)); }
    QCheckBox& check(int i) { return *checks_.at(static_cast<std::size_t>(i)); }
    QLineEdit& box(int i) { return *boxes_.at(static_cast<std::size_t>(i)); }
    QLabel& comboLabel(int i) { return *comboLabels_.at(static_cast<std::size_t>(i)); }
    QPushButton& contactButton() { return *contact_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }
    QPushButton& prevButton() { return *prev_; }
    QPushButton& nextButton() { return *next_; }
    QWidget& fieldArea() { return *fields_; }

    // The save step as OK, Previous and Next start it.
    void Save(SaveMode mode);
    // Every control anew from the model.
    void ShowModel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildFrame(channel::Frame frame, QWidget* parent);
    int BoxOf(const QObject* watched) const;

    ChannelEditorModel& model_;
    ContactPicker& picker_;
    UiServices& services_;
    QStringListModel* ctcss_;
    QStringListModel* dcs_;
    std::array<QComboBox*, channel::kCombos> combos_{};
    std::array<QLabel*, channel::kCombos> comboLabels_{};
    std::array<std::vector<std::u16string>, channel::kCombos> shownItems_;
    std::array<QComboBox*, channel::kTones> tones_{};
    std::array<QCheckBox*, channel::kChecks> checks_{};
    std::array<QLineEdit*, channel::kBoxes> boxes_{};
    QPushButton* contact_ = nullptr;
    QWidget* fields_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
};

}  // namespace k230r
