// The APRS settings window's rules: the analog beacon, the eight report channels, the receive
// filter list and the packet types, over the data set's own APRS settings.
//
// The window is filled once, when it opens. The receive filter entries, the packet types and the
// altitude unit are written at once (Cancel keeps them); everything else waits for OK. The
// altitude is kept in feet: the box shows it in the chosen unit and only a typed text changes it.
// The beacon frequency that no box shows keeps its stored value.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/model/configuration.h"
#include "core/platform/app_paths.h"
#include "core/platform/notifier.h"
#include "core/rules/two_column_combo.h"
#include "core/text/code_page.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"

namespace k230r {

// The lists by their numbers (ComboBox1(n)). Numbers without a constant belong to lists that are
// never shown; they stay empty.
namespace aprs_list {
inline constexpr int kTxDelay = 1;
inline constexpr int kToneType = 2;
inline constexpr int kCtcss = 3;
inline constexpr int kDcs = 4;
inline constexpr int kManualInterval = 5;
inline constexpr int kAutoInterval = 6;
inline constexpr int kSideTone = 7;
inline constexpr int kFixedBeacon = 8;
inline constexpr int kLatDegrees = 9;
inline constexpr int kLatKind = 10;
inline constexpr int kLonDegrees = 11;
inline constexpr int kLonKind = 12;
inline constexpr int kDestSsid = 13;
inline constexpr int kSourceSsid = 14;
inline constexpr int kPower = 15;
inline constexpr int kPrewave = 16;
inline constexpr int kLatKindDecimal = 17;
inline constexpr int kLonKindDecimal = 18;
inline constexpr int kRoaming = 23;
inline constexpr int kRepeaterDelay = 24;
inline constexpr int kCallType = 27;  // 27 to 34: report channels 1 to 8
inline constexpr int kAnalogTx = 35;
inline constexpr int kDisplayTime = 36;
inline constexpr int kAltitudeUnit = 37;
inline constexpr int kFreqOption = 38;
inline constexpr int kLists = 39;
}  // namespace aprs_list

// The text boxes by their numbers (TextBox1(n)).
namespace aprs_box {
inline constexpr int kBeaconFreq = 0;  // never shown
inline constexpr int kDest = 1;
inline constexpr int kSource = 2;
inline constexpr int kPath = 3;
inline constexpr int kSymbolTable = 4;
inline constexpr int kSymbol = 5;
inline constexpr int kText = 6;
inline constexpr int kLatMinutes = 7;
inline constexpr int kLonMinutes = 8;
inline constexpr int kLatitude = 9;
inline constexpr int kLongitude = 10;
inline constexpr int kTalkGroup = 11;  // 11 to 18: report channels 1 to 8
inline constexpr int kTxFreq = 19;     // 19 to 26: TX frequencies 1 to 8
inline constexpr int kBoxes = 27;
}  // namespace aprs_box

inline constexpr int kAprsReportChannels = 8;
inline constexpr int kAprsFilterRows = 32;
inline constexpr int kAprsPacketTypes = 9;
inline constexpr int kAprsCallSignBytes = 6;

// Characters a box holds at most (its length in bytes of the system code page is the same).
int AprsBoxMaxLength(int box);
// The key filter of a text box: Enter moves to the next control, codes above 127 are refused,
// control codes (copy, paste and cut among them) pass; numbers take digits (and "." for
// frequencies and coordinates), callsigns digits and capitals, the path turns small letters into
// capitals, the other boxes take everything.
FilteredKey FilterAprsBoxKey(int box, char32_t key);
// The altitude box: digits and control codes; Enter moves on.
FilteredKey FilterAltitudeKey(char32_t key);

// Feet shown in metres, and metres typed turned into feet (whole numbers, halves to even).
long FeetToMetres(long feet);
long MetresToFeet(long metres);

struct AprsSettingsServices {
    Configuration& cfg;  // the working data set, the band and the altitude unit
    const LanguageTexts& texts;
    const CodePageConverter& ansi;
    std::span<const Byte> extendedFlags;
    Notifier& notifier;
    const AppPaths& paths;
};

class AprsSettingsModel {
public:
    // Fills the lists and shows the settings; entries without a callsign are turned off in the
    // record.
    explicit AprsSettingsModel(AprsSettingsServices services);
    AprsSettingsModel(const AprsSettingsModel&) = delete;
    AprsSettingsModel& operator=(const AprsSettingsModel&) = delete;

    const AprsSettingsData& record() const { return data().AprsSettings; }

    // ---- Lists ----
    const PlainCombo& List(int index) const { return lists_[static_cast<std::size_t>(index)]; }
    int Position(int index) const { return List(index).CurrentIndex(); }
    // A choice and its reaction (the position tab, the hemisphere pairs, the unit).
    void Choose(int index, int position);
    // The fixed-location beacon list takes choices only with byte 5 of the accessory flags set.
    bool FixedBeaconEnabled() const;
    // The position tab is enabled while the fixed-location beacon is on.
    bool PositionEnabled() const { return Position(aprs_list::kFixedBeacon) > 0; }
    // Byte 9 of the accessory flags shows the filter list and the packet types.
    bool FilterVisible() const;

    // Report channels: one list of channels for all eight rows, and the slots.
    const PlainCombo& Channels() const { return channels_; }
    const PlainCombo& Slots() const { return slots_; }
    int ChannelPosition(int row) const { return channelPos_[static_cast<std::size_t>(row)]; }
    int SlotPosition(int row) const { return slotPos_[static_cast<std::size_t>(row)]; }
    void ChooseChannel(int row, int position);
    void ChooseSlot(int row, int position);

    // ---- Text boxes ----
    const std::u16string& Box(int box) const { return boxes_[static_cast<std::size_t>(box)]; }
    // A change of the text: held to the box's length in bytes of the system code page.
    void SetBox(int box, std::u16string text);
    // Leaving the box: its range rule (frequencies, minutes, coordinates, talk groups).
    void LeaveBox(int box);

    const std::u16string& AltitudeText() const { return altitude_; }
    // A typed altitude, in the chosen unit; an empty box counts as 0.
    void SetAltitudeText(std::u16string text);
    void LeaveAltitude();
    long AltitudeFeet() const { return feet_; }

    // The fallback of the frequency check: the last frequency a TX box accepted.
    Double LastTxFreq() const { return lastTxFreq_; }

    // Converts the decimal position onto the degrees-and-minutes form (from != 0) or back.
    void ConvertPositionPage(int from);

    // ---- Receive filter list (rows 1 to 32; columns 1 allow, 2 callsign, 3 SSID) ----
    std::string FilterCell(int row, int column) const;
    // Allow and SSID cells of a row without callsign open no editor.
    bool OpensEditor(int row, int column) const;
    // The editors' items: allow "Off", "On"; SSID "0", "-1" ... "-15", "Off".
    static std::span<const char* const> AllowItems();
    std::vector<std::string> SsidItems() const;
    // The position the editor of a cell opens at.
    int EditorPosition(int row, int column) const;
    // The callsign editor's text held to 6 bytes of the system code page.
    std::u16string LimitCallSign(std::u16string text) const;
    // Written into the record at once.
    void CommitAllow(int row, int position);
    void CommitCallSign(int row, std::u16string_view text);
    void CommitSsid(int row, int position);

    bool PacketType(int index) const;
    void SetPacketType(int index, bool on);  // written at once

    // ---- OK ----
    struct OkResult {
        bool stored = false;
        long textId = 0;  // the message of a refusal
        int box = -1;     // the box to correct
    };
    // Runs every leave rule; refuses an empty first talk group (text 99130); else writes the unit
    // under "highunit" and stores the lists and boxes.
    OkResult Ok();

private:
    DataSet& data() const { return services_.cfg.work; }
    std::string Text(long id) const;
    void FillLists();
    void Show();
    void ShowFilterRow(int row);
    void SetPositionQuiet(int index, int position);
    void LeaveFrequency(int box);
    void LeaveMinutes(int box);
    void LeaveDegrees(int box);
    void LeaveTalkGroup(int box);
    void Store();

    AprsSettingsServices services_;
    std::array<PlainCombo, aprs_list::kLists> lists_;
    PlainCombo channels_;
    PlainCombo slots_;
    std::array<int, kAprsReportChannels> channelPos_{};
    std::array<int, kAprsReportChannels> slotPos_{};
    std::array<std::u16string, aprs_box::kBoxes> boxes_;
    // The talk groups typed above the all-call ID and held at it, until their box is typed into.
    std::array<bool, kAprsReportChannels> heldAtAllCall_{};
    std::u16string altitude_;
    long feet_ = 0;
    bool altitudeTyped_ = false;
    Double lastTxFreq_ = 0;
    Double latitude_ = 0;
    Double longitude_ = 0;
    std::array<std::array<std::string, 3>, kAprsFilterRows> cells_;
    bool filling_ = false;
};

}  // namespace k230r
