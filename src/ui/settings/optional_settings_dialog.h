// The optional-settings dialog: 17 tabs of drop-down lists over the working copies of the
// optional settings (optional_settings.h). OK copies them into the data set; Cancel and the close
// box drop them. Opens on tab 6.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include <array>

#include "settings/optional/optional_settings.h"
#include "ui/core/ui_services.h"
#include "ui/settings/settings_form_view.h"

namespace k230r {

class OptionalSettingsDialog final : public QDialog {
public:
    OptionalSettingsDialog(OptionalSettingsModel& model, UiServices& services, QWidget* parent = nullptr);

    OptionalSettingsModel& model() { return model_; }
    QTabWidget& tabs() { return *tabs_; }
    QComboBox& combo(int index) { return *view_->combo(index); }
    QLabel& label(int index) { return *view_->label(index); }
    QGroupBox& bluetoothFrame() { return *bluetoothFrame_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget& BuildTab(int tab);
    void TabChanged();

    OptionalSettingsModel& model_;
    UiServices& services_;
    SettingsFormView* view_;
    QScrollArea* scroll_;
    QTabWidget* tabs_;
    QGroupBox* bluetoothFrame_ = nullptr;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace k230r
