// The optional-settings dialog's rules: working copies of the optional settings, the alert tones
// and the further optional settings, loaded from the data set when the dialog opens, edited through
// the form of optional_table.h, and copied back only by OK.
//
// The rules between lists: the display mode locks both sides' VFO/memory lists (rule W); the VOX
// level decides the VOX detection list (rule V); power save and the backlight duration exclude each
// other after loading (rule P); one edition stores the radio's language as 1 whatever is chosen.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "settings/form/settings_form.h"
#include "settings/optional/optional_table.h"

namespace k230r {

struct OptionalWork {
    OptionalSettingsData Optional;
    Table<AlertToneData, kAlertTones * kAlertToneSteps> AlertTones;
    OptionalSettingsExData Ex;
};

// The steps of the text boxes (power-on texts and password, alert tones, VFO scan and repeater
// ranges, the GPS template), which their tabs add; each may be left empty.
struct OptionalBoxHooks {
    // Loading: shows the boxes from the working copies, after the lists up to 134.
    std::function<void(OptionalWork&)> showBoxes;
    // OK, in this order, before anything is copied: the power-on texts and password, the alert
    // tones, the range boxes (their checks).
    std::function<void(OptionalWork&)> storeTexts;
    std::function<void(OptionalWork&)> storeAlertTones;
    std::function<void(OptionalWork&)> storeRanges;
    // OK, after the further settings and the alert tones are copied: the GPS template text.
    std::function<void(DataSet&)> storeTemplate;
    // The per-tab enabling of the boxes, with the current tab.
    std::function<void(int tab)> enableTab;
};

struct OptionalSettingsServices {
    DataSet& data;
    const LanguageTexts& texts;
    std::span<const Byte> extendedFlags;
    Integer bandCode = 0;
    // The edition that stores the radio's language as 1.
    bool editionFlag = false;
};

// The order in which loading shows the lists: kRuleW stands for the display-mode lock, kBoxes for
// the text boxes.
inline constexpr int kShowRuleW = -1;
inline constexpr int kShowBoxes = -2;
std::span<const int> OptionalShowOrder();

class OptionalSettingsModel {
public:
    // Loads: fills the lists, hides what the accessory flags and the band leave out, copies the
    // data set in and shows it.
    explicit OptionalSettingsModel(OptionalSettingsServices services, OptionalBoxHooks hooks = {});
    OptionalSettingsModel(const OptionalSettingsModel&) = delete;
    OptionalSettingsModel& operator=(const OptionalSettingsModel&) = delete;

    SettingsForm& form() { return form_; }
    const SettingsForm& form() const { return form_; }
    const OptionalWork& work() const { return work_; }

    // The user chose a position of a list.
    void Choose(int index, int position) { form_.SetPosition(index, position); }

    // Runs when the dialog is activated and the tab changes or the tab strip gets the focus.
    void EnableCurrentTabControls(int tab);
    // Rule W with the display mode's position.
    void ApplyDisplayModeLock(int position);

    bool BluetoothFrameVisible() const { return bluetoothFrame_; }
    // "BT" while the frame shows, else empty.
    std::string BluetoothFrameCaption() const { return bluetoothFrame_ ? "BT" : ""; }
    int FirstComboOfTab(int tab) const;
    int LastComboOfTab(int tab) const;

    // Copies the working copies into the data set.
    void Ok();

private:
    void AfterStore(int index);
    bool StoreHook(int index, Long value);
    void ApplyVoxRule();

    OptionalSettingsServices services_;
    OptionalBoxHooks hooks_;
    OptionalWork work_{};
    SettingsForm form_;
    bool bluetoothFrame_ = false;
};

}  // namespace k230r
