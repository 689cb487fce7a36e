// The DTMF dialog: the sixteen codes in their frame with the special call button, the PTT ID,
// kill and stun codes, the self ID, the timing lists and two switches, over dtmf_settings.h; and
// the special call composer it opens, which writes a code into the code box that last had the
// focus.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>
#include <string>

#include "settings/dtmf/dtmf_settings.h"
#include "ui/core/ui_services.h"
#include "ui/settings/settings_form_view.h"

namespace k230r {

class DtmfSpecialDialog final : public QDialog {
public:
    DtmfSpecialDialog(UiServices& services, QWidget* parent = nullptr);

    // The number, completed to three characters.
    std::string Number() const;
    QComboBox& kindList() { return *kind_; }
    QLineEdit& numberBox() { return *number_; }
    QPushButton& okButton() { return *ok_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* kind_ = nullptr;
    QLineEdit* number_ = nullptr;
    QPushButton* ok_ = nullptr;
};

class DtmfDialog final : public QDialog {
public:
    DtmfDialog(DtmfModel& model, UiServices& services, QWidget* parent = nullptr);
    ~DtmfDialog() override;

    QComboBox& combo(int index) { return *view_->combo(index); }
    QLineEdit& codeBox(int box) { return *codes_[static_cast<std::size_t>(box)]; }
    QLineEdit& selfIdBox() { return *selfId_; }
    QCheckBox& sideToneBox() { return *sideTone_; }
    QCheckBox& pttIdBox() { return *pttId_; }
    QPushButton& specialButton() { return *special_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

    // Opens the composer for the box that last had the focus (not for kill and stun); `drive`
    // replaces exec() for tests.
    void OpenSpecialCall();
    std::function<int(DtmfSpecialDialog&)> drive;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCodes();
    void Ok();

    DtmfModel& model_;
    UiServices& services_;
    SettingsFormView* view_ = nullptr;
    std::array<QLineEdit*, kDtmfBoxes> codes_{};
    QLineEdit* selfId_ = nullptr;
    QCheckBox* sideTone_ = nullptr;
    QCheckBox* pttId_ = nullptr;
    QPushButton* special_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool closing_ = false;
};

}  // namespace k230r
