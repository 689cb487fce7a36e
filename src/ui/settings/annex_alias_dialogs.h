// The accessory functions dialog (six switches of the installation, the last one hidden) and the
// talker alias dialog (three lists; the transmit kind and the alias text ride along unseen).
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "settings/alias/talker_alias.h"
#include "settings/annex/annex_settings.h"
#include "ui/core/ui_services.h"
#include "ui/settings/settings_form_view.h"

namespace k230r {

class AnnexDialog final : public QDialog {
public:
    AnnexDialog(AnnexModel& model, UiServices& services, QWidget* parent = nullptr);

    QCheckBox& box(int index) { return *boxes_[static_cast<std::size_t>(index)]; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

private:
    AnnexModel& model_;
    std::array<QCheckBox*, kAnnexBoxes> boxes_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

class TalkerAliasDialog final : public QDialog {
public:
    TalkerAliasDialog(TalkerAliasModel& model, UiServices& services, QWidget* parent = nullptr);

    QComboBox& combo(int index) { return *view_->combo(index); }
    QLineEdit& textBox() { return *text_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

private:
    TalkerAliasModel& model_;
    SettingsFormView* view_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace k230r
