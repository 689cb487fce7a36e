// The emergency alarm dialog's rules: a working copy of the alarm settings, edited through 22 lists
// of the settings form (analog alarm, digital alarm, work alone, man-down delay), the DMR ID box of
// the alarm's call target and three check boxes. OK copies the working copy back whole and writes
// the two man-down settings of the optional settings; Cancel drops it.
//
// The rules between lists: the analog alarm type decides which analog lists apply, the ENI type
// refills the ENI list, each "ENI" setting locks its emergency channel, and a group or all call
// holds the call alert at its first item.
#pragma once

#include <span>
#include <string>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "settings/form/settings_form.h"

namespace k230r {

// The lists by row: ComboBox1(0..8), ComboBox2(0..8), ComboBox3(0..2), ComboBox4.
namespace alarm {
inline constexpr int kAnalogKind = 0;
inline constexpr int kEniType = 1;
inline constexpr int kEni = 2;
inline constexpr int kAlarmTimes = 3;
inline constexpr int kAnalogTx = 4;
inline constexpr int kAnalogRx = 5;
inline constexpr int kAnalogEniSet = 6;
inline constexpr int kAnalogChannel = 7;
inline constexpr int kAnalogCycle = 8;
inline constexpr int kDigitalKind = 9;
inline constexpr int kDigitalChannel = 10;
inline constexpr int kCallAlert = 11;
inline constexpr int kCallType = 12;
inline constexpr int kDigitalTime = 13;
inline constexpr int kDigitalTx = 14;
inline constexpr int kDigitalRx = 15;
inline constexpr int kDigitalEniSet = 16;
inline constexpr int kDigitalCycle = 17;
inline constexpr int kResponseTime = 18;
inline constexpr int kWarningTime = 19;
inline constexpr int kResponse = 20;
inline constexpr int kManDownDelay = 21;
inline constexpr int kLists = 22;
// The first row of each group and the number of the control within it: row 12 is ComboBox2(3).
inline constexpr int kFirstDigital = 9;
inline constexpr int kFirstWorkAlone = 18;
}  // namespace alarm

std::span<const FormRow> AlarmRows();

// The DMR ID box takes digits only, at most this many.
inline constexpr int kAlarmIdDigits = 8;

class AlarmModel {
public:
    // Loads: fills the lists, copies the alarm settings in and shows them.
    AlarmModel(DataSet& data, const LanguageTexts& texts);
    AlarmModel(const AlarmModel&) = delete;
    AlarmModel& operator=(const AlarmModel&) = delete;

    SettingsForm& form() { return form_; }
    const SettingsForm& form() const { return form_; }
    const AlarmSettingsData& work() const { return work_; }

    // The user chose a position of a list.
    void Choose(int index, int position) { form_.SetPosition(index, position); }

    // The DMR ID of the call target as the box shows it.
    const std::string& DmrIdText() const { return dmrIdText_; }
    void SetDmrIdText(std::string text) { dmrIdText_ = std::move(text); }
    bool ReceiveAlarm() const { return receiveAlarm_; }
    void SetReceiveAlarm(bool on) { receiveAlarm_ = on; }
    bool ManDown() const { return manDown_; }
    void SetManDown(bool on) { manDown_ = on; }

    // Stores the controls into the data set.
    void Ok();

private:
    void AfterStore(int index);
    void FillAlarmEniIdList();

    DataSet& data_;
    AlarmSettingsData work_;
    OptionalSettingsData optional_;  // only ManDownWait is stored
    Integer loadedEni_;
    SettingsForm form_;
    std::string dmrIdText_;
    bool receiveAlarm_ = false;
    bool manDown_ = false;
};

// The DMR ID a box's text stores: its digits' value when it is nothing but 1 to 8 digits, else 0.
Long AlarmIdFromText(std::string_view text);

}  // namespace k230r
