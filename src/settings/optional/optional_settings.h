// The optional-settings dialog's rules: working copies of the optional settings, the alert tones
// and the further optional settings, loaded from the data set when the dialog opens, edited through
// the form of optional_table.h, and copied back only by OK.
//
// The rules between lists: the display mode locks both sides' VFO/memory lists (rule W); the VOX
// level decides the VOX detection list (rule V); power save and the backlight duration exclude each
// other after loading (rule P); one edition stores the radio's language as 1 whatever is chosen; a
// short press of "Sub PTT" or "Monitor" disables the key's long press; the start-up pairs follow
// their switch and each zone refills its channel list; GPS enables the power control switch.
//
// The text boxes (power-on text and password, alert tones, ranges, GPS template) hold their texts
// in the model too (optional_boxes.h); OK stores them first.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "core/rules/help_tips.h"
#include "core/text/lang_text.h"
#include "settings/form/settings_form.h"
#include "settings/optional/key_functions.h"
#include "settings/optional/optional_boxes.h"
#include "settings/optional/optional_table.h"
#include "settings/optional/tone_sink.h"

namespace k230r {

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
    // The main window's quick-help pane, which the key lists write their functions' help into.
    HelpPane* helpPane = nullptr;
    // The receive limits the range boxes are held within.
    BandLimits limits{};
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
    void Choose(int index, int position);

    // Runs when the dialog is activated and the tab changes or the tab strip gets the focus.
    void EnableCurrentTabControls(int tab);
    int CurrentTab() const { return currentTab_; }
    // Rule W with the display mode's position.
    void ApplyDisplayModeLock(int position);
    // The start-up zones and channels are enabled while their switch is on.
    void ApplyStartupChannelLock();

    // The text boxes.
    PowerOnText& powerOn() { return powerOn_; }
    AlertTones& alertTones() { return tones_; }
    FrequencyRanges& ranges() { return ranges_; }
    const std::u16string& GpsTemplate() const { return gpsTemplate_; }
    void SetGpsTemplate(std::u16string text) { gpsTemplate_ = std::move(text); }
    // A range box lost the focus; true when the focus goes to OK.
    bool LeaveRange(int i) { return ranges_.Leave(i, currentTab_, work_); }
    // A tone duration box lost the focus; true when the focus goes to OK.
    bool LeaveToneDuration(int n) { return tones_.LeaveDuration(n, currentTab_); }

    // Play of alert tone k: the boxes are stored into the working copy and the tone's steps go to
    // the sink. True when the focus goes to OK (as leaving duration box 14 on tab 9).
    bool PlayAlertTone(int k, ToneSink& sink);

    bool BluetoothFrameVisible() const { return bluetoothFrame_; }
    // The VFO scan boxes the band shows: the UHF pair (boxes 0, 1) below band code 32, else the
    // VHF pair (2, 3).
    bool ShowsUhfScanPair() const { return services_.bandCode < 32; }
    // The GPS template box shows with the GPS accessory.
    bool ShowsGpsTemplate() const { return form_.Combo(opt::kGps).visible; }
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
    void PrepareKeyList(int index);
    void RefillStartupChannels(int zoneList);
    void AfterKeyStore(int index);

    OptionalSettingsServices services_;
    OptionalBoxHooks hooks_;
    OptionalWork work_{};
    SettingsForm form_;
    bool bluetoothFrame_ = false;
    int currentTab_ = 6;
    // A key's stored function that the accessories hide, kept in its list until another is chosen.
    std::array<int, 10> keptKey_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    KeyFunctionNameTable keyNames_;  // looked up once for the ten lists
    PowerOnText powerOn_;
    AlertTones tones_;
    FrequencyRanges ranges_;
    std::u16string gpsTemplate_;
};

}  // namespace k230r
