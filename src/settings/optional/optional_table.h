// The optional-settings dialog's 169 drop-down lists as one table, and its tabs' focus tables.
//
// Every row has its tab, help key, label, visibility and field. The lists whose items come from
// the data set (zones, repeater offsets, roaming zones) are filled by providers; the key lists
// (which depend on the accessories) and the start-up channel lists by the dialog's rules.
#pragma once

#include <span>

#include "settings/form/settings_form.h"

namespace k230r {

inline constexpr int kOptionalCombos = 169;
inline constexpr int kOptionalTabs = 17;
// The records of the dialog's fields.
inline constexpr int kOptionalRecord = 0;    // OptionalSettingsData
inline constexpr int kOptionalExRecord = 1;  // OptionalSettingsExData

// Well-known lists.
namespace opt {
inline constexpr int kDisplayMode = 0;
inline constexpr int kVfoMemA = 1;
inline constexpr int kZoneA = 2;
inline constexpr int kVoxLevel = 3;
inline constexpr int kPowerSave = 11;
inline constexpr int kLanguage = 25;
inline constexpr int kVfoMemB = 47;
inline constexpr int kZoneB = 48;
inline constexpr int kBacklight = 50;
inline constexpr int kVoxDetection = 55;
inline constexpr int kRemoved = 116;  // hidden again at the end of loading
inline constexpr int kFirstKey = 14;    // PF1 short .. P2 short, then PF1 long .. P2 long
inline constexpr int kLastKey = 23;
inline constexpr int kGps = 37;
inline constexpr int kPowerOnPassword = 45;
inline constexpr int kStartupChannels = 117;
inline constexpr int kStartupZoneA = 118;
inline constexpr int kStartupChannelA = 119;
inline constexpr int kStartupZoneB = 120;
inline constexpr int kStartupChannelB = 121;
inline constexpr int kTxPowAgc2 = 167;
}  // namespace opt

// Rows by index.
std::span<const FormRow> OptionalRows();

// The lists of a tab in screen order (left column top to bottom, then the right column).
std::span<const int> CombosOfTab(int tab);

// The caption of the label of list i.
long OptionalLabelId(int index);

// The list that gets the focus when the tab strip loses it on tab `tab`; -1: none (tab 16).
// Tab 11 starts at list 37 only while it is visible.
int FirstComboOfTab(int tab, bool list37Visible);
// The list whose leaving moves the focus to OK on tab `tab`; -1: none. Tab 1 ends at list 149
// while the Bluetooth frame shows, else at 55.
int LastComboOfTab(int tab, bool bluetoothFrameVisible);

// The lists inside the Bluetooth frame of tab 1.
std::span<const int> BluetoothFrameCombos();

}  // namespace k230r
