// The special-call composer of the 5-tone window (FrmSpecial), over special_call.h: the encode ID
// to write (hidden for the PTT ID codes), the kind of call, and the frame of the data call (called
// ID and message) or of the ANI call (called ID and separator). OK writes the call into the 5-tone
// window's working copy or code box and closes; a refusal keeps it open.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "settings/fivetone/special_call.h"
#include "ui/core/ui_services.h"

namespace k230r {

class FiveToneSpecialDialog final : public QDialog {
public:
    FiveToneSpecialDialog(SpecialCallModel& model, UiServices& services, QWidget* parent = nullptr);
    ~FiveToneSpecialDialog() override;

    QComboBox& entryList() { return *entry_; }
    QLabel& entryLabel() { return *entryLabel_; }
    QComboBox& kindList() { return *kind_; }
    QGroupBox& dataFrame() { return *dataFrame_; }
    QGroupBox& aniFrame() { return *aniFrame_; }
    QLineEdit& idBox(int box) { return *ids_[static_cast<std::size_t>(box & 1)]; }
    QLineEdit& messageBox() { return *message_; }
    QComboBox& separatorList() { return *separator_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowKind();
    void Ok();

    SpecialCallModel& model_;
    UiServices& services_;
    QLabel* entryLabel_ = nullptr;
    QComboBox* entry_ = nullptr;
    QComboBox* kind_ = nullptr;
    QGroupBox* dataFrame_ = nullptr;
    QGroupBox* aniFrame_ = nullptr;
    std::array<QLineEdit*, 2> ids_{};
    QLineEdit* message_ = nullptr;
    QComboBox* separator_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool closing_ = false;
};

}  // namespace k230r
