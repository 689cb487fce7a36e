/*
 * Describes the functions a radio key can be given and decides which of them a key's list may
 * offer. One table, indexed by function code, holds the English names and help, while the names
 * shown in lists come from the language texts through a mapping from code to text id. An item list
 * is built by walking the codes in order and passing them through two filters, the class of the
 * key and the fitted accessories. The code travels with its item as the value, because filtering
 * shifts positions. No mutable state is kept, so calls may come in any order.
 */
#include "settings/optional/key_functions.h"

#include <array>

#include "lists/extended_flags.h"

namespace k230r {

namespace {

// Shared by codes 20 to 25, whose help is the same.
constexpr const char* kHotKey = "Selects Hot Keys 1-6 Note: Hot key setup details on next page";

// Each entry must stand at the position equal to its code, since KeyFunctionHelp indexes by code;
// a new function goes at the end, with kKeyFunctionCodes raised to match. The English names are
// also compared with item texts there, so changing one letter of a name can switch off its help.
constexpr std::array<KeyFunction, kKeyFunctionCodes> kTable = {{
    {0, "Off", "No Function"},
    {1, "Voltage", "Check the current battery capacity voltage"},
    {2, "Power", "Switch the power between super high, high, middle and low power."},
    {3, "Repeater", "Switch between Talk Around and Repeater mode"},
    {4, "Reverse", "Turn on/off the frequency reverse function."},
    {5, "Digital Encryption", "Choose the digital encryption group for digital channel"},
    {6, "Call", "In Analog mode, send the DTMF/5TONE/2TONE encode. This function is only valid for analog channel."},
    {7, "Vox", "Set up the VOX level"},
    {8, "V/M", "Switch between VFO mode and memory channel mode."},
    {9, "Sub PTT",
     "Sub channel PTT, press to start the call on sub channel (NOTE: On PF1 - PF2 - PF3 Keys Only)"},
    {10, "Scan", "Press the key to start or stop scanning the channels in scan list."},
    {11, "FM", "FM radio on/off"},
    {12, "Alarm", "Long press the key to start alarm, short press again to exit the alarm."},
    {13, "Record Switch", "Enable/disable the recording function"},
    {14, "Record", "Start/stop recording. When stop recording, the radio will remind repeat or send the record."},
    {15, "SMS", "In digital mode, press to enter into SMS messages"},
    {16, "Dial", "Start the manually dial"},
    {17, "GPS Information", "Check the GPS position information"},
    {18, "Monitor", "Monitor the weak signal or the signal with unmatched ID."},
    {19, "Main Channel Switch", "Choose channel A or channel B as the main channel"},
    {20, "Hot Key 1", kHotKey},
    {21, "Hot Key 2", kHotKey},
    {22, "Hot Key 3", kHotKey},
    {23, "Hot Key 4", kHotKey},
    {24, "Hot Key 5", kHotKey},
    {25, "Hot Key 6", kHotKey},
    {26, "Work Alone", "Turn on/off the work alone function."},
    {27, "Nuisance Delete", "During scanning, press the key to skip the unwanted channel"},
    {28, "Digital Monitor", "In DMR mode, press the key to turn on/off digital monitor "},
    {29, "Sub CH Switch", "Turn on/ off the sub channel"},
    {30, "Priority Zone", "Switch to Priority Zone"},
    {31, "Programming Scan",
     "Press the key to start or stop the VFO scan.   \nThe VFO scan start and end frequency should be set in CPS "
     "-Optional Setting - VFO Scan."},
    {32, "MIC Sound Quality", "In digital channel, switch the microphone tone to normal or enhanced mode."},
    {33, "LastCall Reply", "In digital channel, press the key to access the last call and press PTT to call back."},
    {34, "Channel Type Switch", "Switch the channel type(Analog, Digital, Ana+Dgi, Dgi+Ana)"},
    {35, "Ranging",
     "When the radio receives a call and the suspension time is on, press the key programmed as  Ranging to obtain "
     "the caller's position "},
    {36, "Roaming",
     "In standby, press the key programmed as Roaming to search and lock on the repeater with strongest signal. "
     "(Note: After lock on a repeater, the radio will return to last frequency only after channel or frequency is "
     "changed. The repeater frequency list must pre- programmed in CPS.)"},
    {37, "Channel Ranging",
     "In standby, if the call contact type for a channel is [Private call] , press the key programmed as [Channel "
     "Ranging] to turn on this function. The radio will automatically start ranging function when turn to this "
     "channel."},
    {38, "Max Volume",
     "In standby, press the key programmed as [Max Volume], will enable users to set the maximum RX volume."},
    {39, "Slot Switch", "Choose Slot for current channel, this function is only valid in repeater mode."},
    {40, "APRS Type Switch", "Choose Aprs Type for current channel."},
    {41, "Zone Select",
     "n standby, press the programmed [Zone Select] key, it will allow you input the zone number and then press "
     "confirm key will switch to the zone. "},
    {42, "Timed Roaming Set", "Sets Roaming Function"},
    {43, "APRS Set", "Sets APRS Function"},
    {44, "Mute timing",
     "Press the key to mute the radio in set time. The mute timing should be set in CPS -Optional Setting - Other "
     "-Mute Timing."},
    {45, "CTC/DCS Set", "Set the CTCSS/DCS for analog channel"},
    {46, "TBST Send", "Send the TBST Tone"},
    {47, "Bluetooth", "Enable / disable the bluetooth function"},
    {48, "Gps", "Enable / disable the GPS function "},
    {49, "Ch.Name", "Switch between channel name display and frequency display for the current channel"},
    {50, "CDT Scan",
     "Enable / disable the CTCSS/DCS scanning for the analog channel. When the radio finds matched CTCSS/DCS for "
     "current channel, it will open the speaker and start receiving.\nOnly the analog channels with CTCSS/DCS "
     "signalling is able to start the CDT scanning."},
    {51, "AM/FM", "Turn on/off AM air band receive or FM radio receive"},
    {52, "VFO SCAN",
     "Press the key to start or stop the VFO scan.\n The VFO scan start and end frequency should be set in "
     "CPS->Optional Setting->VFO Scan."},
    {53, "APRS Send", "Transmit the APRS"},
    {54, "Ana Aprs Info", "Fast accessing the received analog APRS information"},
}};

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const KeyFunction> KeyFunctions() { return kTable; }

// The text ids lie in two runs: codes 1 to 30 map to 30050 to 30079, and codes from 31 on start at
// 39200, so 54 gives 39223. Code 0 and negative codes take the text 39006. There is no upper bound
// here; a caller has to stay within the table's codes.
long GetKeyFunctionTextId(int code) {
    if (code <= 0) return 39006;
    return code <= 30 ? 30049 + code : 39169 + code;
}

// Lists up to 16 are PfShort, 17 and 18 are PShort, and 19 onwards are Long. The order of the
// lists therefore carries meaning: inserting one shifts the class of those after it.
KeyClass KeyClassOfList(int list) {
    if (list >= 19) return KeyClass::Long;
    return list >= 17 ? KeyClass::PShort : KeyClass::PfShort;
}

// A code outside the table is refused for every class. PShort leaves out Call (6) and Sub PTT (9).
// Long leaves out Sub PTT too, along with Alarm (12), Monitor (18), TBST Send (46) and Ana Aprs
// Info (54), but does offer Call.
bool KeyClassOffers(KeyClass keyClass, int code) {
    if (code < 0 || code >= kKeyFunctionCodes) return false;
    switch (keyClass) {
        case KeyClass::PfShort: return true;
        case KeyClass::PShort: return code != 6 && code != 9;
        case KeyClass::Long: return code != 9 && code != 12 && code != 18 && code != 46 && code != 54;
    }
    return false;
}

// Only five codes depend on an accessory; the others pass, including Gps (48) and APRS Send (53).
// The code's range is not checked here, so an unknown code passes as well; KeyClassOffers does
// that check.
bool AccessoriesOffer(std::span<const Byte> extendedFlags, int code) {
    const auto on = [&](int flag) {
        // A span too short to hold the flag counts as the accessory being off, so an empty span
        // hides all five codes.
        return static_cast<std::size_t>(flag) < extendedFlags.size() && extendedFlags[static_cast<std::size_t>(flag)] != 0;
    };
    if (code == 17 || code == 35 || code == 37) return on(kAccessoryGps);
    if (code == 40 || code == 43) return on(kAccessoryAprs);
    return true;
}

// Looks up each name once, indexed by code, so one table can serve many lists.
KeyFunctionNameTable KeyFunctionNames(const LanguageTexts& texts) {
    KeyFunctionNameTable names;
    for (int code = 0; code < kKeyFunctionCodes; ++code) {
        names[static_cast<std::size_t>(code)] = texts.GetLangText(GetKeyFunctionTextId(code), "OTHER");
    }
    return names;
}

// `keep` names a code that stays in the list although its accessory is off. Without the GPS flag
// and with keep 35, Ranging remains while 17 and 37 drop out. A value that is no code, such as -1,
// keeps nothing extra.
std::vector<ComboEntry> KeyFunctionItems(const KeyFunctionNameTable& names, std::span<const Byte> extendedFlags,
                                         KeyClass keyClass, int keep) {
    std::vector<ComboEntry> items;
    items.reserve(kKeyFunctionCodes);
    for (int code = 0; code < kKeyFunctionCodes; ++code) {
        // The class filter comes first and ignores `keep`: a code the key class refuses is left
        // out even when it is the one to keep.
        if (!KeyClassOffers(keyClass, code)) continue;
        if (code != keep && !AccessoriesOffer(extendedFlags, code)) continue;
        // Position and code part ways after the first gap: a PShort list lacks code 6, so Vox,
        // code 7, stands at position 6.
        items.push_back({names[static_cast<std::size_t>(code)], code});
    }
    return items;
}

// Reads every name from the language texts on each call. When filling several lists, build the
// name table once and use the other overload.
std::vector<ComboEntry> KeyFunctionItems(const LanguageTexts& texts, std::span<const Byte> extendedFlags,
                                         KeyClass keyClass, int keep) {
    return KeyFunctionItems(KeyFunctionNames(texts), extendedFlags, keyClass, keep);
}

// Help exists in English only, so it is given just when the item shows the English name: code 7
// with "Vox" returns its help, and with a translated text nullptr. The caller must handle nullptr
// and does not own the returned text.
const char* KeyFunctionHelp(int code, std::string_view itemText) {
    if (code < 0 || code >= kKeyFunctionCodes) return nullptr;
    const KeyFunction& f = kTable[static_cast<std::size_t>(code)];
    // Compares the characters, not the pointers, and exactly: case and spaces count.
    return itemText == f.englishName ? f.help : nullptr;
}

}  // namespace k230r
