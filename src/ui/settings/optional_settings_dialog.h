// The optional-settings dialog: 17 tabs of drop-down lists and text boxes over the working copies
// of the optional settings (optional_settings.h). OK copies them into the data set; Cancel and the
// close box drop them. Opens on tab 6. The alert tones' Play buttons hand the tone to a sound
// output the dialog owns; a new Play, OK, Cancel and closing stop it.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QBoxLayout>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "settings/optional/optional_settings.h"
#include "ui/core/ui_services.h"
#include "ui/settings/settings_form_view.h"

namespace k230r {

class OptionalSettingsDialog final : public QDialog {
public:
    // Without a sound output of the caller's the PC's default one plays the tones.
    OptionalSettingsDialog(OptionalSettingsModel& model, UiServices& services, QWidget* parent = nullptr,
                           std::unique_ptr<ToneSink> sound = nullptr);
    ~OptionalSettingsDialog() override;

    OptionalSettingsModel& model() { return model_; }
    QTabWidget& tabs() { return *tabs_; }
    QComboBox& combo(int index) { return *view_->combo(index); }
    QLabel& label(int index) { return *view_->label(index); }
    QGroupBox& bluetoothFrame() { return *bluetoothFrame_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }
    // "TextBox1_<i>" (power-on characters), "TextBox2" (password), "TextBox5_<n>" and
    // "TextBox6_<n>" (tone frequency and duration), "TextBox4_<i>" (ranges), "TextBox7" (template),
    // "Command_Play_<k>".
    QLineEdit& charBox(int i) { return *charBoxes_[static_cast<std::size_t>(i)]; }
    QLineEdit& passwordBox() { return *password_; }
    QLineEdit& frequencyBox(int n) { return *frequencyBoxes_[static_cast<std::size_t>(n)]; }
    QLineEdit& durationBox(int n) { return *durationBoxes_[static_cast<std::size_t>(n)]; }
    QLineEdit& rangeBox(int i) { return *rangeBoxes_[static_cast<std::size_t>(i)]; }
    QLineEdit& templateBox() { return *template_; }
    QPushButton& playButton(int k) { return *playButtons_[static_cast<std::size_t>(k)]; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget& BuildTab(int tab);
    void TabChanged();
    void EnableBoxesOfTab(int tab);
    void BuildPowerOnBoxes(QWidget& page, QBoxLayout& layout);
    void BuildToneFrames(QWidget& page, QBoxLayout& layout, int first, int last);
    void BuildRangeBoxes(QWidget& page, QBoxLayout& layout, int first, int last);
    QLineEdit& MakeBox(QWidget& parent, const QString& name, const char* helpKey, int tab);
    void ShowRangeTexts();
    void ShowToneTexts();
    void OnFocus(QWidget& box, std::function<void()> in, std::function<void()> out);

    OptionalSettingsModel& model_;
    UiServices& services_;
    SettingsFormView* view_;
    QScrollArea* scroll_;
    QTabWidget* tabs_;
    QGroupBox* bluetoothFrame_ = nullptr;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::unique_ptr<ToneSink> sound_;
    bool alive_ = true;  // cleared when the dialog starts to go: late focus events then do nothing
    std::array<QLineEdit*, PowerOnText::kCells> charBoxes_{};
    QLineEdit* password_ = nullptr;
    std::array<QLineEdit*, kToneBoxes> frequencyBoxes_{};
    std::array<QLineEdit*, kToneBoxes> durationBoxes_{};
    std::array<QPushButton*, kAlertTones> playButtons_{};
    std::array<QLineEdit*, kRangeBoxes> rangeBoxes_{};
    QLineEdit* template_ = nullptr;
    std::vector<std::pair<QWidget*, int>> tabBoxes_;  // the boxes and tone frames with their tab
    int nextCharBox_ = 0;
    QTimer* timerNext_ = nullptr;
};

}  // namespace k230r
