// The 5-tone window: the decode and encode settings, the own ID, the decode information area, the
// encode-ID grid (a double-click opens a cell's editor), the PTT ID begin and end codes and the
// information box that describes the standard chosen last. Everything sits in a scroll area, so
// a screen too small for the window still reaches every control. Captions come from section OPTION
// of the current language file. OK stores through the model (five_tone.h); Cancel and the close
// box drop every change.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include <array>
#include <functional>

#include "settings/fivetone/five_tone.h"
#include "ui/core/ui_services.h"
#include "ui/settings/five_tone_info_area.h"
#include "ui/settings/settings_form_view.h"
#include "ui/settings/settings_grid_view.h"

namespace k230r {

class FiveToneDialog final : public QDialog {
public:
    FiveToneDialog(FiveToneModel& model, UiServices& services, QWidget* parent = nullptr);
    ~FiveToneDialog() override;

    FiveToneModel& model() { return model_; }
    QComboBox& combo(int list) { return *view_->combo(list); }
    QLabel& label(int list) { return *labels_[static_cast<std::size_t>(list)]; }
    QLineEdit& selfIdBox() { return *selfId_; }
    QCheckBox& decodeFlag(int bit) { return *flags_[static_cast<std::size_t>(bit)]; }
    QCheckBox& sideTone() { return *sideTone_; }
    QCheckBox& encodeFlag() { return *encodeFlag_; }
    QLineEdit& pttCodeBox(int i) { return *pttCode_[static_cast<std::size_t>(i & 1)]; }
    QComboBox& pttStandard(int i) { return *pttStandard_[static_cast<std::size_t>(i & 1)]; }
    QComboBox& pttLength(int i) { return *pttLength_[static_cast<std::size_t>(i & 1)]; }
    QPushButton& specialButton(int target) { return *special_[static_cast<std::size_t>(target)]; }
    QPlainTextEdit& infoBox() { return *info_; }
    FiveToneInfoArea& informationArea() { return *informationArea_; }
    QScrollArea& scrollArea() { return *scroll_; }
    SettingsGridView& grid() { return *grid_; }
    QWidget* cellEditor() const { return delegate_->OpenEditor(); }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

    // Opens the special-call composer over the window for a target (0 the grid's current row,
    // 1 the PTT ID begin code, 2 the end code); the Special buttons are disabled while there is none.
    // The window sets its own composer.
    void SetComposer(std::function<void(int target)> open);
    // The user-defined standard's editor (its button stays hidden), then the information box anew.
    void OpenUserStandard();
    // Replaces exec() of the composer and the user-defined standard's editor, for tests.
    std::function<int(QDialog&)> drive;
    // Shows the working copy anew in every control (after the composer changed it).
    void ShowAll();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Option(long id) const;
    QWidget& BuildDecodeGroup();
    QWidget& BuildInformationArea();
    QWidget& BuildEncodeGroup();
    QWidget& BuildPttIdFrame(int i);
    QWidget& BuildGrid();
    QLabel& AddRow(QGridLayout& grid, QWidget& parent, int list, const QString& caption, const QString& name);
    void OpenCell(const QModelIndex& index);
    void Special(int target);
    void OpenComposer();
    void Ok();

    FiveToneModel& model_;
    UiServices& services_;
    SettingsFormView* view_;
    std::array<QLabel*, kFiveToneLists> labels_{};
    QLineEdit* selfId_ = nullptr;
    std::array<QCheckBox*, kDecodeFlags> flags_{};
    QCheckBox* sideTone_ = nullptr;
    QCheckBox* encodeFlag_ = nullptr;
    std::array<QLineEdit*, 2> pttCode_{};
    std::array<QComboBox*, 2> pttStandard_{};
    std::array<QComboBox*, 2> pttLength_{};
    std::array<QPushButton*, 3> special_{};
    QPlainTextEdit* info_ = nullptr;
    FiveToneInfoArea* informationArea_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    SettingsGridModel* gridModel_ = nullptr;
    CellEditorDelegate* delegate_ = nullptr;
    SettingsGridView* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::function<void(int)> composer_;
    bool closing_ = false;
};

}  // namespace k230r
