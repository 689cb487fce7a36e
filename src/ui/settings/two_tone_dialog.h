// The 2-tone window: tab 0 the timing lists, the side tone and the encode grid, whose cells open
// their editor as they are entered; the hidden tab 1 the decode-wide values; tab 2 the decode
// grid, whose cells open theirs on a double-click or Enter. Captions come from section OPTION of
// the current language file. OK stores through the model (two_tone.h); Cancel and the close box
// drop every change.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <array>

#include "settings/twotone/two_tone.h"
#include "ui/core/ui_services.h"
#include "ui/settings/settings_form_view.h"
#include "ui/settings/settings_grid_view.h"

namespace k230r {

class TwoToneDialog final : public QDialog {
public:
    TwoToneDialog(TwoToneModel& model, UiServices& services, QWidget* parent = nullptr);
    ~TwoToneDialog() override;

    TwoToneModel& model() { return model_; }
    QTabWidget& tabs() { return *tabs_; }
    QComboBox& combo(int list) { return *view_->combo(list); }
    QLabel& label(int list) { return *labels_[static_cast<std::size_t>(list)]; }
    QCheckBox& sideTone() { return *sideTone_; }
    QLineEdit& decodeToneBox(int box) { return *decodeTones_[static_cast<std::size_t>(box & 1)]; }
    SettingsGridView& encodeGrid() { return *encodeGrid_; }
    SettingsGridView& decodeGrid() { return *decodeGrid_; }
    // The cell editor open in a grid, if any.
    QWidget* encodeEditor() const { return encodeDelegate_->OpenEditor(); }
    QWidget* decodeEditor() const { return decodeDelegate_->OpenEditor(); }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

    void done(int result) override;

private:
    QString Caption(long id) const;
    QWidget& BuildGeneralTab();
    QWidget& BuildDecodeValuesTab();
    QWidget& BuildDecodeTab();
    void EnterEncodeCell(const QModelIndex& index);
    void OpenDecodeEditor();
    void CommitOpenEditors();

    TwoToneModel& model_;
    UiServices& services_;
    SettingsFormView* view_;
    std::array<QLabel*, kTwoToneLists> labels_{};
    QTabWidget* tabs_;
    QCheckBox* sideTone_ = nullptr;
    std::array<QLineEdit*, 2> decodeTones_{};
    SettingsGridModel* encodeModel_ = nullptr;
    CellEditorDelegate* encodeDelegate_ = nullptr;
    SettingsGridView* encodeGrid_ = nullptr;
    SettingsGridModel* decodeModel_ = nullptr;
    CellEditorDelegate* decodeDelegate_ = nullptr;
    SettingsGridView* decodeGrid_ = nullptr;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool moving_ = false;  // the dialog itself moves the encode grid's current cell
};

}  // namespace k230r
