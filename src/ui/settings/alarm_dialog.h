// The emergency alarm dialog: the analog alarm on the left with work alone below it, the digital
// alarm on the right with man down below it, over the rules of alarm_settings.h. OK stores,
// Cancel and the close box drop every change.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "settings/alarm/alarm_settings.h"
#include "ui/core/ui_services.h"
#include "ui/settings/settings_form_view.h"

namespace k230r {

class AlarmDialog final : public QDialog {
public:
    AlarmDialog(AlarmModel& model, UiServices& services, QWidget* parent = nullptr);

    QComboBox& combo(int index) { return *view_->combo(index); }
    QLineEdit& dmrIdBox() { return *dmrId_; }
    QCheckBox& receiveAlarmBox() { return *receiveAlarm_; }
    QCheckBox& manDownBox() { return *manDown_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

private:
    AlarmModel& model_;
    SettingsFormView* view_ = nullptr;
    QLineEdit* dmrId_ = nullptr;
    QCheckBox* receiveAlarm_ = nullptr;
    QCheckBox* manDown_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace k230r
