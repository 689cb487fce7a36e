/*
 * Holds the state behind the APRS settings: the record is copied into list positions and text
 * boxes, edited there under range rules, and copied back on OK. Construction fills the lists
 * before it shows the record, because a list without entries can take no position. Choices go
 * through Choose, which also adjusts dependent fields, while texts go through SetBox and get their
 * range rule in LeaveBox. Ok repeats the leave rules, converts the decimal position to degrees and
 * minutes, and then lets Store write the record. Filter rows and packet types bypass Store and
 * change the record as soon as they are edited.
 */
#include "aprs/aprs_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/model/freq_codec.h"
#include "core/platform/setup_keys.h"
#include "core/text/fixed_text.h"
#include "core/text/numbers.h"
#include "lists/cell_format.h"
#include "lists/combo_fillers.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

using namespace aprs_list;
using namespace aprs_box;

// The highest talk group a box may hold, 2^24 - 1. Typed exactly, it also moves the row's call
// type to position 2.
constexpr long kAllCall = 16777215;
constexpr long kMaxFeet = 65535;
// The metre limit matches the foot limit in both directions: 65535 ft * 0.3048 = 19975.07, shown
// as 19975, and 19975 m * 3.2808399 = 65534.78, which rounds back to 65535.
constexpr long kMaxMetres = 19975;
// The position after SSIDs 0 to 15, so the stored value doubles as the position in the SSID
// editor's list.
constexpr int kNoSsid = 16;

// Whole numbers the way the dialog rounds them: halves to the even neighbour.
double RoundEven(double v) { return std::nearbyint(v); }

// An empty result means that the text is no number. The leave rules need that distinction;
// ValueOr0 gives it up and treats such text as 0.
std::optional<double> ValueOf(std::u16string_view text) { return ParseDouble(Utf16ToUtf8(text)); }
double ValueOr0(std::u16string_view text) { return ValueOf(text).value_or(0.0); }

// "#00.00": at least two digits before the point, two after it.
std::u16string FormatMinutes(double v) {
    std::string s = FormatFixed(v, 2);
    const std::size_t point = s.find('.');
    // Pads to two digits before the point: 5.5 is formatted as "5.50", its point stands at index
    // 1, and one zero makes it "05.50".
    if (point != std::string::npos && point < 2) s.insert(0, 2 - point, '0');
    return Utf8ToUtf16(s);
}
std::u16string FormatDegrees(double v) { return Utf8ToUtf16(FormatFixed(v, 5)); }

// The beacon box 0 counts as a frequency box too, so it shares the key filter, length and leave
// rule of boxes 19 to 26.
bool IsTxFreqBox(int box) { return box == kBeaconFreq || (box >= kTxFreq && box < kTxFreq + 8); }
bool IsTalkGroupBox(int box) { return box >= kTalkGroup && box < kTalkGroup + 8; }

// The stored text is written only when its value changed, so that an unchanged field keeps its
// bytes (padding included).
template <std::size_t N>
void StoreText(FixedText<N>& field, std::u16string_view value) {
    if (TrimFixedString(field) != value) SetFixedText(field, value);
}

// 0 has no dash, 1 to 15 read "-1" to "-15", and any other number gives the caller's text for no
// SSID.
std::string SsidText(int ssid, const std::string& none) {
    if (ssid == 0) return "0";
    if (ssid >= 1 && ssid <= 15) return "-" + std::to_string(ssid);
    return none;
}

}  // namespace

// The path's 56 is the sum of the two record fields that Store splits it into, 20 and 36 bytes. A
// number that belongs to no box gives 0.
int AprsBoxMaxLength(int box) {
    switch (box) {
        case kBeaconFreq: return 9;
        case kDest:
        case kSource: return 6;
        case kPath: return 56;
        case kSymbolTable:
        case kSymbol: return 1;
        case kText: return 60;
        case kLatMinutes:
        case kLonMinutes: return 5;
        case kLatitude: return 9;
        case kLongitude: return 10;
        default: break;
    }
    if (IsTalkGroupBox(box)) return 8;
    if (IsTxFreqBox(box)) return 9;
    return 0;
}

// The order of the tests matters: Enter is itself a control code and must be caught before control
// codes pass, and those must pass before the digit and letter rules, which would swallow them.
FilteredKey FilterAprsBoxKey(int box, char32_t key) {
    if (key == 13) return {KeyAction::FocusNext, key};
    if (key > 127) return {KeyAction::Swallow, key};
    const bool control = key < 32 || key == 127;
    const bool digit = key >= U'0' && key <= U'9';
    if (control) return {KeyAction::Pass, key};
    const auto pass = [&](bool ok) { return FilteredKey{ok ? KeyAction::Pass : KeyAction::Swallow, key}; };
    // The range test relies on the minute and coordinate boxes having consecutive numbers, 7 to
    // 10.
    if (IsTxFreqBox(box) || (box >= kLatMinutes && box <= kLongitude)) return pass(digit || key == U'.');
    if (box == kTalkGroup) return pass(digit);
    if (box == kDest || box == kSource) return pass(digit || (key >= U'A' && key <= U'Z'));
    if (box == kPath && key >= U'a' && key <= U'z') return {KeyAction::Pass, key - U'a' + U'A'};
    return pass(true);
}

FilteredKey FilterAltitudeKey(char32_t key) {
    if (key == 13) return {KeyAction::FocusNext, key};
    if (key > 127) return {KeyAction::Swallow, key};
    const bool ok = key < 32 || key == 127 || (key >= U'0' && key <= U'9');
    return {ok ? KeyAction::Pass : KeyAction::Swallow, key};
}

// The two conversions don't undo each other on whole numbers: 100 ft gives 30 m, but 30 m gives 98
// ft. The model therefore keeps feet and derives the metres shown from them.
long FeetToMetres(long feet) { return static_cast<long>(RoundEven(static_cast<double>(feet) * 0.3048)); }
long MetresToFeet(long metres) { return static_cast<long>(RoundEven(static_cast<double>(metres) * 3.2808399)); }

// ---- Filling and showing ---------------------------------------------------------------------------

AprsSettingsModel::AprsSettingsModel(AprsSettingsServices services) : services_(services) {
    // While this flag is set, Choose sets the position and skips its reactions. FillLists has to
    // run before Show, since SetPositionQuiet gives -1 for an empty list.
    filling_ = true;
    FillLists();
    Show();
    filling_ = false;
}

std::string AprsSettingsModel::Text(long id) const { return services_.texts.GetLangText(id, "OTHER"); }

bool AprsSettingsModel::FixedBeaconEnabled() const {
    // A flag array too short to hold byte 5 counts as the flag being off.
    return services_.extendedFlags.size() > 5 && services_.extendedFlags[5] != 0;
}

bool AprsSettingsModel::FilterVisible() const {
    return services_.extendedFlags.size() > 9 && services_.extendedFlags[9] != 0;
}

// In the lists built by the helpers below, an entry's value is its position, and the record stores
// that position and not the number displayed. Adding, removing or reordering entries therefore
// changes the meaning of stored settings.
void AprsSettingsModel::FillLists() {
    const auto texts = [this](PlainCombo& c, std::initializer_list<long> ids) {
        for (const long id : ids) c.AddEntry(Text(id), static_cast<Long>(c.Count()));
    };
    const auto numbers = [](PlainCombo& c, int first, int step, int count, const char* unit = "") {
        for (int i = 0; i < count; ++i) c.AddEntry(std::to_string(first + step * i) + unit, c.Count());
    };
    const auto list = [this](int i) -> PlainCombo& { return lists_[static_cast<std::size_t>(i)]; };
    // 256 steps of 20, so position 3 reads "60" and the last, 255, reads "5100".
    numbers(list(kTxDelay), 0, 20, 256);
    texts(list(kToneType), {29980, 29983, 29984});
    for (const std::string_view tone : CtcssList()) list(kCtcss).AddEntry(tone, list(kCtcss).Count());
    // The position is the code as a plain number and the label is its octal form: position 19
    // reads "D023".
    for (int n = 0; n < 512; ++n) list(kDcs).AddEntry("D" + GetOctText(n, 3), n);
    numbers(list(kManualInterval), 0, 1, 256);
    texts(list(kAutoInterval), {29980});
    // The text entry already holds position 0, so the numbers start at position 1: position 2
    // reads "60" and position 255 reads "7650".
    numbers(list(kAutoInterval), 30, 30, 255);
    texts(list(kSideTone), {29980, 29985});
    texts(list(kFixedBeacon), {39006, 39007});
    // 91 entries, 0 to 90, so that the position is the degree itself. ConvertPositionPage
    // calculates with that, as it does with the 181 longitude entries.
    numbers(list(kLatDegrees), 0, 1, 91);
    numbers(list(kLonDegrees), 0, 1, 181);
    // The lists of both position pages get the same entries in the same order, which lets Choose
    // copy a position from one to the other.
    for (const int i : {kLatKind, kLatKindDecimal}) texts(list(i), {29988, 29989});
    for (const int i : {kLonKind, kLonKindDecimal}) texts(list(i), {29990, 29991});
    for (const int i : {kDestSsid, kSourceSsid}) {
        list(i).AddEntry("0", 0);
        for (int n = 1; n <= 15; ++n) list(i).AddEntry("-" + std::to_string(n), n);
    }
    texts(list(kPower), {20057, 20058, 20059, 20060});
    numbers(list(kPrewave), 0, 10, 256);
    texts(list(kRoaming), {29980, 29985});
    texts(list(kRepeaterDelay), {29980});
    numbers(list(kRepeaterDelay), 100, 100, 10);
    for (int k = 0; k < kAprsReportChannels; ++k) texts(list(kCallType + k), {29994, 29995, 29996});
    texts(list(kAnalogTx), {2999732, 2999733});
    // Positions 0 to 12 read "3S" to "15S"; the text entry added next takes position 13.
    numbers(list(kDisplayTime), 3, 1, 13, "S");
    texts(list(kDisplayTime), {2999721});
    texts(list(kAltitudeUnit), {2999734, 2999735});
    texts(list(kFreqOption), {39006, 39007});
    FillChannelComboByType(data(), channels_, 1, Text(10320), 1);
    texts(slots_, {29997, 29998, 29999});
}

// Sets a position without the reactions of Choose. A position outside the list falls back to the
// first entry, or to -1 when the list is empty, so a record value out of range cannot select a
// missing entry.
void AprsSettingsModel::SetPositionQuiet(int index, int position) {
    PlainCombo& c = lists_[static_cast<std::size_t>(index)];
    c.SetCurrentIndex(position >= 0 && position < c.Count() ? position : (c.Count() > 0 ? 0 : -1));
}

void AprsSettingsModel::Show() {
    AprsSettingsData& a = data().AprsSettings;
    // Pairs each list with its stored position. Each hemisphere value appears twice because both
    // position pages have a list for it.
    const std::pair<int, long> shown[] = {
        {kTxDelay, a.AprsTxDelay},
        {kToneType, a.AprsTxCdt},
        {kCtcss, a.AprsCtc},
        {kDcs, a.AprsDcs},
        {kManualInterval, a.AprsTxSpace},
        {kAutoInterval, a.AprsFixTime},
        {kSideTone, a.AprsBeep},
        {kFixedBeacon, a.FixPoinsion},
        {kLatDegrees, a.LatiDegree},
        {kLatKind, a.LatiKind},
        {kLonDegrees, a.LongtiDegree},
        {kLonKind, a.LongtiKind},
        {kDestSsid, a.DestId},
        {kSourceSsid, a.SourceId},
        {kPower, a.AprsTxPower},
        {kPrewave, a.AprsPrewave},
        {kDisplayTime, a.AprsDisTime},
        {kLatKindDecimal, a.LatiKind},
        {kLonKindDecimal, a.LongtiKind},
        {kRoaming, a.AprsRoamSet},
        {kRepeaterDelay, a.DigiRepActivation},
        {kAnalogTx, a.AnaAprsTx},
        {kAltitudeUnit, services_.cfg.AltitudeUnit},
        {kFreqOption, a.AnaTxFreqChoice},
    };
    // The clamp keeps the value within int for the cast. Anything still outside the list, such as
    // -1, then becomes position 0 in SetPositionQuiet.
    for (const auto& [index, value] : shown)
        SetPositionQuiet(index, static_cast<int>(std::clamp<long>(value, -1, 100000)));

    feet_ = a.Altitude;
    // Reads the unit from its list, so this must come after the loop that sets the list positions.
    altitude_ = Utf8ToUtf16(std::to_string(Position(kAltitudeUnit) == 1 ? FeetToMetres(feet_) : feet_));

    // Until a TX box has had a frequency accepted, the stored beacon frequency is the fallback of
    // the band check.
    lastTxFreq_ = a.AprsTxFreq;
    // Minutes are stored as a whole part and hundredths: 31 degrees, 30 and 50 give 31 + 30.50 /
    // 60 = 31.50833.
    latitude_ = a.LatiDegree + (a.LatiMinInt + a.LatiMinMark * 0.01) / 60;
    longitude_ = a.LongtiDegree + (a.LongtiMinInt + a.LongtiMinMark * 0.01) / 60;

    boxes_[kBeaconFreq] = Utf8ToUtf16(FormatFre(a.AprsTxFreq));
    boxes_[kDest] = TrimFixedString(a.DestAdd);
    boxes_[kSource] = TrimFixedString(a.SourceAdd);
    // The path is stored in two fields but edited as one text; Store splits it again.
    boxes_[kPath] = TrimFixedString(a.GateAdd) + TrimFixedString(a.GateAdd2);
    // A zero unit means no symbol. Without the test the box would hold one NUL character instead
    // of being empty.
    boxes_[kSymbolTable] = a.GpsTable.units[0] == 0 ? std::u16string() : std::u16string(1, a.GpsTable.units[0]);
    boxes_[kSymbol] = a.GpsIcon.units[0] == 0 ? std::u16string() : std::u16string(1, a.GpsIcon.units[0]);
    boxes_[kText] = TrimFixedString(a.AprsTxText);
    boxes_[kLatMinutes] = FormatMinutes(a.LatiMinInt + a.LatiMinMark * 0.01);
    boxes_[kLonMinutes] = FormatMinutes(a.LongtiMinInt + a.LongtiMinMark * 0.01);
    boxes_[kLatitude] = FormatDegrees(latitude_);
    boxes_[kLongitude] = FormatDegrees(longitude_);
    for (int k = 0; k < 8; ++k) {
        boxes_[static_cast<std::size_t>(kTxFreq + k)] =
            Utf8ToUtf16(FormatFre(a.AnaTxFreq[static_cast<std::size_t>(k)]));
        boxes_[static_cast<std::size_t>(kTalkGroup + k)] = IdToText(a.DigiUpTalkGroup[static_cast<std::size_t>(k)]);
        SetPositionQuiet(kCallType + k, a.DigiUpCallType[static_cast<std::size_t>(k)]);
    }

    const std::string none = Text(10320);
    for (int k = 0; k < kAprsReportChannels; ++k) {
        const Long number = a.DigiUpChan[static_cast<std::size_t>(k)];
        // The record's channel number is one higher than the index that GetChannelName takes.
        const std::string name = Utf16ToUtf8(GetChannelName(data(), number - 1L, Utf8ToUtf16(none)));
        int found = 0;
        for (int i = 0; i < channels_.Count(); ++i) {
            // Number and name must both match for a list entry to be selected; if none does, the
            // row falls back to entry 0.
            if (channels_.ListValue(i) == number && channels_.ListText(i) == name) {
                found = i;
                break;
            }
        }
        channelPos_[static_cast<std::size_t>(k)] = channels_.Count() > 0 ? found : -1;
        const int slot = a.DigiAprsSlot[static_cast<std::size_t>(k)];
        // A stored slot beyond the list is shown as the first entry, and OK then stores that
        // entry.
        slotPos_[static_cast<std::size_t>(k)] = slot < slots_.Count() ? slot : 0;
    }

    for (int r = 1; r <= kAprsFilterRows; ++r) ShowFilterRow(r);
}

// Rows count from 1 while the arrays count from 0. Showing a row can change the record: without a
// callsign, its allow flag and SSID are reset here, before OK and even if the window is cancelled.
void AprsSettingsModel::ShowFilterRow(int row) {
    AprsFilterData& e = data().AprsSettings.RxFilter[static_cast<std::size_t>(row - 1)];
    auto& cells = cells_[static_cast<std::size_t>(row - 1)];
    const std::u16string call = TrimFixedString(e.CallSign);
    if (call.empty()) {
        e.RxAllow = 0;
        e.Ssid = kNoSsid;
    }
    cells[0] = e.RxAllow != 0 ? "On" : "Off";
    cells[1] = Utf16ToUtf8(call);
    // An SSID outside 0 to 16 leaves the cell's text as it was.
    if (e.Ssid >= 0 && e.Ssid <= kNoSsid) cells[2] = SsidText(e.Ssid, Text(2999718));
}

// ---- Lists ----------------------------------------------------------------------------------------

void AprsSettingsModel::Choose(int index, int position) {
    if (index < 0 || index >= kLists) return;
    // Taken before the change so that the altitude unit can tell a real switch from the same entry
    // being chosen again.
    const int before = Position(index);
    SetPositionQuiet(index, position);
    if (filling_) return;
    const int now = Position(index);
    switch (index) {
        case kLatDegrees:
            // 90 degrees is the end of the range, so minutes on top of it would exceed it.
            // LeaveMinutes enforces the same rule when the minutes box is left.
            if (List(index).Text() == "90") boxes_[kLatMinutes] = u"00.00";
            break;
        case kLonDegrees:
            if (List(index).Text() == "180") boxes_[kLonMinutes] = u"00.00";
            break;
        // Only the decimal page is shown: its hemisphere lists lead, the other page's follow.
        case kLatKindDecimal: SetPositionQuiet(kLatKind, now); break;
        case kLonKindDecimal: SetPositionQuiet(kLonKind, now); break;
        case kAltitudeUnit:
            if (now != before && now >= 0) {
                services_.cfg.AltitudeUnit = static_cast<Integer>(now);
                // Recalculated from the feet kept and not from the text shown, so switching back
                // and forth causes no drift: 100 ft shows as "30" in metres and as "100" again
                // afterwards.
                altitude_ = Utf8ToUtf16(std::to_string(now == 0 ? feet_ : FeetToMetres(feet_)));
            }
            break;
        default: break;
    }
}

// An invalid row or position is ignored and the old choice stays, unlike SetPositionQuiet, which
// falls back to the first entry.
void AprsSettingsModel::ChooseChannel(int row, int position) {
    if (row < 0 || row >= kAprsReportChannels || position < 0 || position >= channels_.Count()) return;
    channelPos_[static_cast<std::size_t>(row)] = position;
}

void AprsSettingsModel::ChooseSlot(int row, int position) {
    if (row < 0 || row >= kAprsReportChannels || position < 0 || position >= slots_.Count()) return;
    slotPos_[static_cast<std::size_t>(row)] = position;
}

// ---- Text boxes -------------------------------------------------------------------------------------

void AprsSettingsModel::SetBox(int box, std::u16string text) {
    if (box < 0 || box >= kBoxes) return;
    if (auto cut = LimitAnsiBytes(services_.ansi, text, AprsBoxMaxLength(box))) text = std::move(*cut);
    // New text ends the held state, so all-call typed after a capped number counts as a real
    // all-call in LeaveTalkGroup.
    if (IsTalkGroupBox(box)) heldAtAllCall_[static_cast<std::size_t>(box - kTalkGroup)] = false;
    boxes_[static_cast<std::size_t>(box)] = std::move(text);
}

// Boxes not named here, such as callsigns, path and text, have no range rule and keep their text.
void AprsSettingsModel::LeaveBox(int box) {
    if (IsTxFreqBox(box)) {
        LeaveFrequency(box);
    } else if (box == kLatMinutes || box == kLonMinutes) {
        LeaveMinutes(box);
    } else if (box == kLatitude || box == kLongitude) {
        LeaveDegrees(box);
    } else if (IsTalkGroupBox(box)) {
        LeaveTalkGroup(box);
    }
}

void AprsSettingsModel::LeaveFrequency(int box) {
    std::u16string& text = boxes_[static_cast<std::size_t>(box)];
    // Text that is no number is replaced first and then passes through the same checks as a typed
    // frequency.
    if (!ValueOf(text)) text = u"144.64";
    const double value = ValueOr0(text);
    // 0 marks a frequency that is not in use: a number that rounds to it stays as typed (a pasted
    // negative one becomes 0) and is no fallback for the band check.
    if (IsUnusedTxFrequency(value)) {
        if (value < 0) text = u"0";
        return;
    }
    const FrequencyWarning warning{services_.notifier, services_.texts};
    text = Utf8ToUtf16(CheckFreText(services_.cfg, warning, Utf16ToUtf8(text), lastTxFreq_, 1));
    // The checked result becomes the fallback for the next box. Ok leaves the boxes from first to
    // last, so each accepted frequency serves the ones after it.
    lastTxFreq_ = ValueOr0(text);
}

void AprsSettingsModel::LeaveMinutes(int box) {
    std::u16string& text = boxes_[static_cast<std::size_t>(box)];
    const int degrees = box == kLatMinutes ? kLatDegrees : kLonDegrees;
    // The degrees list decides first: at its end value the minutes are forced to zero whatever was
    // typed.
    if (List(degrees).Text() == (box == kLatMinutes ? "90" : "180")) {
        text = u"00.00";
        return;
    }
    const auto value = ValueOf(text);
    if (!value) {
        text = u"00.00";
        return;
    }
    // Clamping before formatting keeps "60.00" out of the box: 59.996 becomes 59.99 instead of
    // being rounded up. 75 also gives "59.99", and 5.5 gives "05.50".
    text = FormatMinutes(std::clamp(*value, 0.0, 59.99));
}

void AprsSettingsModel::LeaveDegrees(int box) {
    std::u16string& text = boxes_[static_cast<std::size_t>(box)];
    const auto value = ValueOf(text);
    if (!value) {
        text = u"0.00000";
        return;
    }
    text = FormatDegrees(std::clamp(*value, 0.0, box == kLatitude ? 90.0 : 180.0));
}

// Caps the group at the all-call ID and keeps the row's call type in step. Typing 16777215 selects
// call type 2. Typing 16777300 shows 16777215 but marks the box as held, and call type 2 is moved
// to 1. A smaller group such as 9 also moves 2 to 1 and leaves types 0 and 1 alone.
void AprsSettingsModel::LeaveTalkGroup(int box) {
    std::u16string& text = boxes_[static_cast<std::size_t>(box)];
    bool& held = heldAtAllCall_[static_cast<std::size_t>(box - kTalkGroup)];
    const auto value = ValueOf(text);
    if (!value) {
        text.clear();
        held = false;
        return;
    }
    const int callType = kCallType + box - kTalkGroup;
    const double group = std::max(0.0, RoundEven(*value));
    // A group held at the all-call ID is no all call: leaving its box again, or OK, keeps the
    // call type the user has.
    if (held && group == kAllCall) return;
    held = group > kAllCall;
    text = Utf8ToUtf16(FormatInteger(static_cast<long long>(std::min(group, static_cast<double>(kAllCall)))));
    // Compares the number as typed, before the cap. Testing the capped text instead would turn
    // each group that is too high into an all-call.
    if (group == kAllCall) {
        SetPositionQuiet(callType, 2);
    } else if (Position(callType) == 2) {
        SetPositionQuiet(callType, 1);
    }
}

void AprsSettingsModel::SetAltitudeText(std::u16string text) {
    if (auto cut = LimitAnsiBytes(services_.ansi, text, 5)) text = std::move(*cut);
    altitude_ = std::move(text);
    altitudeTyped_ = true;
    const double value = std::max(0.0, ValueOr0(altitude_));
    // The upper bound keeps a huge number within long for the cast.
    const long typed = static_cast<long>(std::min(RoundEven(value), 1e9));
    // Metres are capped before the conversion and feet after it: "20000" in metres counts as 19975
    // and gives 65535 ft. The box keeps the typed text until LeaveAltitude corrects it.
    feet_ = std::min(Position(kAltitudeUnit) == 1 ? MetresToFeet(std::min(typed, kMaxMetres)) : typed, kMaxFeet);
}

void AprsSettingsModel::LeaveAltitude() {
    // An empty box stays empty; SetAltitudeText has already counted it as 0 feet.
    if (altitude_.empty()) return;
    const auto value = ValueOf(altitude_);
    const long limit = Position(kAltitudeUnit) == 1 ? kMaxMetres : kMaxFeet;
    if (!value || *value < 0) {
        altitude_ = u"0";
    } else if (*value > static_cast<double>(limit)) {
        altitude_ = Utf8ToUtf16(std::to_string(limit));
    } else {
        // A value in range returns without passing through SetAltitudeText, so merely leaving the
        // box doesn't mark the altitude as typed, and Store keeps the record's feet.
        return;
    }
    SetAltitudeText(altitude_);
}

void AprsSettingsModel::ConvertPositionPage(int from) {
    if (from != 0) {
        // The leave rules run first so that the numbers read next lie within 0 to 90 and 0 to 180.
        LeaveBox(kLatitude);
        LeaveBox(kLongitude);
        latitude_ = ValueOr0(boxes_[kLatitude]);
        longitude_ = ValueOr0(boxes_[kLongitude]);
        for (double* v : {&latitude_, &longitude_}) {
            // Minutes that would round to 60.00 are carried into the degree: 31.99999 has 59.9994
            // minutes and becomes 32 degrees 00.00. The carry can't pass the end of the range,
            // because a value of 90 or 180 has no fraction left.
            if (FormatMinutes((*v - std::trunc(*v)) * 60) == u"60.00") *v = std::trunc(*v) + 1;
        }
        // Degrees serve directly as list positions, since those lists start at 0 and rise by 1.
        SetPositionQuiet(kLatDegrees, static_cast<int>(std::trunc(latitude_)));
        SetPositionQuiet(kLonDegrees, static_cast<int>(std::trunc(longitude_)));
        // Five decimals of a degree are fine enough to preserve hundredths of a minute: 31.50833
        // gives 30.4998 minutes, shown as "30.50" again.
        boxes_[kLatMinutes] = FormatMinutes((latitude_ - std::trunc(latitude_)) * 60);
        boxes_[kLonMinutes] = FormatMinutes((longitude_ - std::trunc(longitude_)) * 60);
    } else {
        LeaveBox(kLatMinutes);
        LeaveBox(kLonMinutes);
        latitude_ = Position(kLatDegrees) + ValueOr0(boxes_[kLatMinutes]) / 60;
        longitude_ = Position(kLonDegrees) + ValueOr0(boxes_[kLonMinutes]) / 60;
        boxes_[kLatitude] = FormatDegrees(latitude_);
        boxes_[kLongitude] = FormatDegrees(longitude_);
    }
}

// ---- Receive filter list -------------------------------------------------------------------------------

std::string AprsSettingsModel::FilterCell(int row, int column) const {
    if (row < 1 || row > kAprsFilterRows || column < 1 || column > 3) return {};
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

bool AprsSettingsModel::OpensEditor(int row, int column) const {
    if (row < 1 || row > kAprsFilterRows || column < 1 || column > 3) return false;
    return column == 2 || !FilterCell(row, 2).empty();
}

std::span<const char* const> AprsSettingsModel::AllowItems() {
    static constexpr const char* kItems[] = {"Off", "On"};
    return kItems;
}

// The position in this list is the SSID itself, with "Off" at 16, so CommitSsid can store the
// position unchanged.
std::vector<std::string> AprsSettingsModel::SsidItems() const {
    std::vector<std::string> items;
    for (int n = 0; n <= 15; ++n) items.push_back(SsidText(n, ""));
    items.emplace_back("Off");
    return items;
}

int AprsSettingsModel::EditorPosition(int row, int column) const {
    if (row < 1 || row > kAprsFilterRows) return 0;
    const AprsFilterData& e = record().RxFilter[static_cast<std::size_t>(row - 1)];
    if (column == 1) return e.RxAllow != 0 ? 1 : 0;
    // A stored SSID outside the list opens the editor at "0"; the record changes only once a
    // choice is committed.
    if (column == 3) return e.Ssid >= 0 && e.Ssid <= kNoSsid ? e.Ssid : 0;
    return 0;
}

std::u16string AprsSettingsModel::LimitCallSign(std::u16string text) const {
    // The first cut bounds the text to six UTF-16 units; the second is still needed because a
    // character can take more than one byte in the system code page.
    if (text.size() > static_cast<std::size_t>(kAprsCallSignBytes)) text.resize(kAprsCallSignBytes);
    if (auto cut = LimitAnsiBytes(services_.ansi, text, kAprsCallSignBytes)) return *cut;
    return text;
}

// Record and displayed cell are written together, as in the two commits below, because the grid
// reads the cells and not the record.
void AprsSettingsModel::CommitAllow(int row, int position) {
    if (row < 1 || row > kAprsFilterRows || position < 0 || position > 1) return;
    data().AprsSettings.RxFilter[static_cast<std::size_t>(row - 1)].RxAllow = static_cast<Integer>(position);
    cells_[static_cast<std::size_t>(row - 1)][0] = position != 0 ? "On" : "Off";
}

void AprsSettingsModel::CommitCallSign(int row, std::u16string_view text) {
    if (row < 1 || row > kAprsFilterRows) return;
    const std::u16string typed = LimitCallSign(std::u16string(text));
    AprsFilterData& e = data().AprsSettings.RxFilter[static_cast<std::size_t>(row - 1)];
    auto& cells = cells_[static_cast<std::size_t>(row - 1)];
    e.CallSign.assign(typed);
    // Clearing the callsign switches the whole row off, the same state that ShowFilterRow gives an
    // empty row. Entering a callsign does not switch the row on; its allow flag stays as it was.
    if (TrimFixedString(e.CallSign).empty()) {
        e.RxAllow = 0;
        e.Ssid = kNoSsid;
        cells[0] = "Off";
        cells[2] = "Off";
    }
    cells[1] = Utf16ToUtf8(typed);
}

void AprsSettingsModel::CommitSsid(int row, int position) {
    if (row < 1 || row > kAprsFilterRows || position < 0 || position > kNoSsid) return;
    data().AprsSettings.RxFilter[static_cast<std::size_t>(row - 1)].Ssid = static_cast<Integer>(position);
    cells_[static_cast<std::size_t>(row - 1)][2] = SsidText(position, Text(2999718));
}

namespace {
// The order defines the index that PacketType and SetPacketType take. An entry left out at the end
// would leave a null member pointer that still passes their range check.
Byte AprsSettingsData::*const kPacketTypes[kAprsPacketTypes] = {
    &AprsSettingsData::RxPosition,   &AprsSettingsData::RxMicE,         &AprsSettingsData::RxObject,
    &AprsSettingsData::RxItem,       &AprsSettingsData::RxMessage,      &AprsSettingsData::RxWxReport,
    &AprsSettingsData::RxNmeaReport, &AprsSettingsData::RxStatusReport, &AprsSettingsData::RxOther,
};
}  // namespace

bool AprsSettingsModel::PacketType(int index) const {
    if (index < 0 || index >= kAprsPacketTypes) return false;
    return record().*kPacketTypes[index] != 0;
}

void AprsSettingsModel::SetPacketType(int index, bool on) {
    if (index < 0 || index >= kAprsPacketTypes) return;
    data().AprsSettings.*kPacketTypes[index] = on ? 1 : 0;
}

// ---- OK ---------------------------------------------------------------------------------------------------

AprsSettingsModel::OkResult AprsSettingsModel::Ok() {
    // The beacon frequency no box shows keeps its stored value.
    for (const int box : {kLatMinutes, kLonMinutes}) LeaveBox(box);
    // The leave rules run here again because OK can come while a box still holds text that was
    // never left.
    for (int k = 0; k < 8; ++k) LeaveBox(kTalkGroup + k);
    for (int k = 0; k < 8; ++k) LeaveBox(kTxFreq + k);
    LeaveAltitude();
    // LeaveTalkGroup has emptied the box if its text was no number. The refusal comes before the
    // setup key and the record are written, though the corrections to the boxes remain.
    if (!ValueOf(boxes_[kTalkGroup])) return {false, 99130, kTalkGroup};
    // The decimal boxes win: they overwrite the degree lists and minute boxes, which Store reads,
    // so this has to come before it.
    ConvertPositionPage(1);
    WriteSetupKey(services_.paths, "highunit", std::to_string(std::max(0, Position(kAltitudeUnit))), services_.notifier,
                  services_.texts);
    Store();
    return {true, 0, -1};
}

void AprsSettingsModel::Store() {
    AprsSettingsData& a = data().AprsSettings;
    // A list without a selection has position -1, which is stored as 0. The byte variant suits
    // lists of up to 256 entries, such as the prewave list with positions 0 to 255.
    const auto pos = [this](int index) { return static_cast<Integer>(std::max(0, Position(index))); };
    const auto byte = [this](int index) { return static_cast<Byte>(std::max(0, Position(index))); };
    // Only a typed altitude changes it, so switching the unit loses no foot.
    if (altitudeTyped_) a.Altitude = static_cast<Long>(feet_);
    services_.cfg.AltitudeUnit = pos(kAltitudeUnit);
    a.AltitudeUnitSel = byte(kAltitudeUnit);
    a.AprsTxDelay = pos(kTxDelay);
    a.AprsTxCdt = pos(kToneType);
    a.AprsCtc = pos(kCtcss);
    a.AprsDcs = pos(kDcs);
    a.AprsTxSpace = pos(kManualInterval);
    a.AprsFixTime = pos(kAutoInterval);
    a.AprsBeep = pos(kSideTone);
    a.AprsDisTime = pos(kDisplayTime);
    a.FixPoinsion = pos(kFixedBeacon);
    a.LatiDegree = pos(kLatDegrees);
    a.LatiKind = pos(kLatKind);
    a.LongtiDegree = pos(kLonDegrees);
    a.LongtiKind = pos(kLonKind);
    a.DestId = pos(kDestSsid);
    a.SourceId = pos(kSourceSsid);
    a.AprsTxPower = byte(kPower);
    a.AprsPrewave = byte(kPrewave);
    a.AnaAprsTx = byte(kAnalogTx);
    for (int k = 0; k < 8; ++k) {
        // A frequency shown as stored keeps every bit of it.
        Double& frequency = a.AnaTxFreq[static_cast<std::size_t>(k)];
        const std::u16string& text = boxes_[static_cast<std::size_t>(kTxFreq + k)];
        if (text != Utf8ToUtf16(FormatFre(frequency))) frequency = ValueOr0(text);
    }
    const std::u16string dest = TrimFixedString(boxes_[kDest]);
    StoreText(a.DestAdd, dest.empty() ? std::u16string(u"APZQ40") : dest);
    StoreText(a.SourceAdd, TrimFixedString(boxes_[kSource]));
    // The path is split by bytes, on a character boundary.
    const std::u16string path = TrimFixedString(boxes_[kPath]);
    const std::u16string first = CutAnsiText(services_.ansi, path, 20);
    // The second part starts at the first character not taken into the first. If a two-byte
    // character would straddle byte 20, the first part ends at 19 bytes and that character opens
    // the second.
    const std::u16string rest = CutAnsiText(services_.ansi, std::u16string_view(path).substr(first.size()), 36);
    StoreText(a.GateAdd, first);
    StoreText(a.GateAdd2, rest);
    StoreText(a.GpsTable, TrimFixedString(boxes_[kSymbolTable]));
    StoreText(a.GpsIcon, TrimFixedString(boxes_[kSymbol]));
    StoreText(a.AprsTxText, TrimFixedString(boxes_[kText]));
    const auto minutes = [](std::u16string_view text, Integer& whole, Integer& hundredths) {
        const double m = ValueOr0(text);
        whole = static_cast<Integer>(std::trunc(m));
        // Rounding is needed because the product can fall just short: for "00.29", 0.29 * 100 is
        // 28.999999999999996, which truncation would store as 28.
        hundredths = static_cast<Integer>(RoundEven((m - std::trunc(m)) * 100));
    };
    minutes(boxes_[kLatMinutes], a.LatiMinInt, a.LatiMinMark);
    minutes(boxes_[kLonMinutes], a.LongtiMinInt, a.LongtiMinMark);
    a.AprsRoamSet = byte(kRoaming);
    a.DigiRepActivation = byte(kRepeaterDelay);
    for (int k = 0; k < 8; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int channel = channelPos_[i];
        // Stores the number attached to the chosen entry, not its position; without a valid choice
        // the number is 0.
        a.DigiUpChan[i] =
            channel >= 0 && channel < channels_.Count() ? static_cast<Integer>(channels_.ListValue(channel)) : 0;
        a.DigiAprsSlot[i] = static_cast<Byte>(std::max(0, slotPos_[i]));
        a.DigiUpCallType[i] = byte(kCallType + k);
        const auto group = ValueOf(boxes_[kTalkGroup + i]);
        // LeaveTalkGroup has already limited the number to 0 to 16777215 in whole steps, so the
        // cast loses nothing. An empty box in rows 2 to 8 is stored as group 0, while Ok refuses
        // one in row 1.
        a.DigiUpTalkGroup[i] = group ? static_cast<Long>(*group) : 0;
    }
    a.AnaTxFreqChoice = byte(kFreqOption);
}

}  // namespace k230r
