/*
 * Builds the rows behind the optional-settings dialog once, on first use, and hands out read-only
 * views of them. BuildTable goes tab by tab: each Bind call fills one pre-numbered row with its
 * items and record field and appends its index to the tab's order, so the order of the calls is
 * the screen order. Special cases such as visibility, value offset, codec and provider are set on
 * the returned row. Fixed items carry no value of their own: their position ties them to the
 * stored value, so reordering them changes what saved settings mean.
 */
#include "settings/optional/optional_table.h"

#include <array>
#include <vector>

#include "lists/extended_flags.h"
#include "settings/form/list_providers.h"

namespace k230r {

namespace {

using OS = OptionalSettingsData;
using OX = OptionalSettingsExData;

// Names a field of record 0 by member pointer. T is deduced from the member, so one helper serves
// fields of different types, and the table holds no pointer to a particular settings object.
template <class T>
FieldRef O(T OS::*member) {
    return Field(kOptionalRecord, member);
}
// The same for record 1. Handing a member of one struct to the helper of the other does not
// compile, so a row cannot be bound to the wrong record by mistake.
template <class T>
FieldRef X(T OX::*member) {
    return Field(kOptionalExRecord, member);
}

// The order matters: a stored 0 picks text 39006 and a stored 1 picks 39007.
std::vector<ItemPiece> OffOn() { return {TextItem(39006), TextItem(39007)}; }
std::vector<ItemPiece> Texts(std::initializer_list<long> ids) {
    std::vector<ItemPiece> out;
    for (long id : ids) out.push_back(TextItem(id));
    return out;
}
std::vector<ItemPiece> Literals(std::initializer_list<const char*> texts) {
    std::vector<ItemPiece> out;
    for (const char* t : texts) out.push_back(LiteralItem(t));
    return out;
}
// Chains the runs in argument order, so the positions of a later run start after the earlier ones:
// Texts({39006}) joined with Numbers(1, 1, 3) puts the numbers 1 to 3 at positions 1 to 3. The
// parts are copied because the elements of an initializer_list are const.
std::vector<ItemPiece> Join(std::initializer_list<std::vector<ItemPiece>> parts) {
    std::vector<ItemPiece> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Returns a single piece that stands for the whole run, so the size of the vector is not the
// number of list entries. The last number is first + step * (count - 1). With decimals = 1 the
// numbers are tenths: 5 shows as 0.5.
std::vector<ItemPiece> Numbers(int first, int step, int count, long unitId = 0, const char* unit = "",
                               int decimals = 0) {
    return {NumberItems(first, step, count, unitId, unit, decimals)};
}

// The 32 time zones, fixed texts.
std::vector<ItemPiece> TimeZones() {
    // Positions count from 0, so UTC-12:00 is 0, UTC is 13 and UTC+13:00 is 31. A zone inserted in
    // the middle would shift the meaning of each stored value after it.
    return Literals({"UTC-12:00", "UTC-11:00", "UTC-10:00", "UTC-09:00", "UTC-08:00", "UTC-07:00", "UTC-06:00",
                     "UTC-05:00", "UTC-04:00", "UTC-03:30", "UTC-03:00", "UTC-02:00", "UTC-01:00", "UTC",
                     "UTC+01:00", "UTC+02:00", "UTC+03:00", "UTC+03:30", "UTC+04:00", "UTC+04:30", "UTC+05:00",
                     "UTC+05:30", "UTC+05:45", "UTC+06:00", "UTC+07:00", "UTC+08:00", "UTC+08:30", "UTC+09:00",
                     "UTC+10:00", "UTC+11:00", "UTC+12:00", "UTC+13:00"});
}

// Makes a row depend on one accessory flag being on; callers pass a kAccessory constant. List 90
// needs the opposite and spells out FlagOff itself.
Visibility Flag(int byte) { return {Visibility::Kind::FlagOn, byte}; }
// A row of this kind keeps its field and its place in the tab's order, unlike the rows on tab -1,
// which are in no order list.
Visibility Never() { return {Visibility::Kind::Never}; }

// Collects the rows while BuildTable runs. rows_ gets its full size in the constructor and does
// not grow afterwards, so references from At and Bind stay valid while more rows are bound.
// BuildTable relies on this when it holds zoneA, priA or startA across later calls.
class Rows {
public:
    Rows() : rows_(kOptionalCombos) {
        for (int i = 0; i < kOptionalCombos; ++i) {
            rows_[static_cast<std::size_t>(i)].index = i;
            rows_[static_cast<std::size_t>(i)].labelId = OptionalLabelId(i);
        }
    }
    // A list on a tab (or on none, tab -1) with its help key.
    FormRow& At(int index, int tab, const char* helpKey) {
        // There is no range check: index must lie between 0 and 168.
        FormRow& r = rows_[static_cast<std::size_t>(index)];
        r.tab = tab;
        // Tab -1 has to skip this, since the cast would turn it into a huge index. Each call
        // appends, so binding an index twice would list it twice on its tab.
        if (tab >= 0) order_[static_cast<std::size_t>(tab)].push_back(index);
        r.helpKey = helpKey;
        return r;
    }
    // Covers what an ordinary row needs. Anything beyond that is set through the returned
    // reference, which is why many calls below end in an assignment.
    FormRow& Bind(int index, int tab, const char* helpKey, std::vector<ItemPiece> items, FieldRef field) {
        FormRow& r = At(index, tab, helpKey);
        r.items = std::move(items);
        r.field = field;
        return r;
    }
    // Leaves the builder without rows, so At and Bind must not be called after it.
    std::vector<FormRow> Take() { return std::move(rows_); }
    std::vector<std::vector<int>> TakeOrder() { return std::move(order_); }

private:
    std::vector<FormRow> rows_;
    // One list for each tab. Tab 16 has an entry too, which stays empty because nothing is bound
    // to it.
    std::vector<std::vector<int>> order_ = std::vector<std::vector<int>>(kOptionalTabs);
};

struct Table {
    std::vector<FormRow> rows;
    std::vector<std::vector<int>> tabs;  // the lists of each tab in screen order
};

// To move a list on the screen, move its call. Adding a list also means raising kOptionalCombos
// and checking OptionalLabelId and the focus functions at the end, whose numbers do not follow
// from this table.
Table BuildTable() {
    Rows t;
    // Tab 0: work mode of sides A and B.
    t.Bind(0, 0, "DisplayMode", Texts({39000, 39002}), O(&OS::DSP));
    t.Bind(1, 0, "VFO/MEMA", Texts({39003, 39004}), O(&OS::RMV1));
    FormRow& zoneA = t.Bind(2, 0, "MEMZoneA", {}, O(&OS::Work_Zone1));
    // Bound right after list 2 so that side B follows side A on the screen, whatever the list
    // numbers say.
    t.Bind(47, 0, "VFO/MEMB", Texts({39003, 39004}), O(&OS::RMV2));
    FormRow& zoneB = t.Bind(48, 0, "MEMZoneB", {}, O(&OS::Work_Zone2));
    // Both lists were bound with empty items because zones come from the data set; the provider
    // supplies them later.
    for (FormRow* z : {&zoneA, &zoneB}) {
        z->provider = ProvideZones;
        z->showMap = ShowZoneIndex;
    }
    t.Bind(41, 0, "MainChannelSet", Texts({30087, 30088}), O(&OS::MainState));
    t.Bind(42, 0, "Sub-ChannelMode", OffOn(), O(&OS::SubMode));
    t.Bind(137, 0, "WorkModing", Texts({302007, 302008}), X(&OX::ComVersion));

    // Tab 1: VOX, and Bluetooth in its frame.
    t.Bind(3, 1, "VOXLevel", Join({Texts({39006}), Numbers(1, 1, 3)}), O(&OS::VOX));
    // 26 numbers from 5 to 30, shown as tenths: 0.5 to 3.0.
    t.Bind(4, 1, "VOXDelay", Numbers(5, 1, 26, 39005, "", 1), O(&OS::VOX_Delay));
    t.Bind(55, 1, "VOXDetection", Texts({39033, 39034, 39035}), O(&OS::VoxHeadset));
    t.Bind(92, 1, "BTONOFF", OffOn(), O(&OS::BlueToothOn)).visibility = Flag(kAccessoryBluetooth);
    t.Bind(93, 1, "BTinc mic", OffOn(), O(&OS::MicInBlueTooth)).visibility = Flag(kAccessoryBluetooth);
    t.Bind(94, 1, "BTint spk", OffOn(), O(&OS::SpkInBlueTooth)).visibility = Flag(kAccessoryBluetooth);
    t.Bind(97, 1, "BT Mic Gain", Numbers(1, 1, 5), O(&OS::BhtMicGain)).visibility = Flag(kAccessoryBluetooth);
    t.Bind(98, 1, "BT Spk Gain", Numbers(1, 1, 5), O(&OS::BhtSpkGain)).visibility = Flag(kAccessoryBluetooth);
    // Position 0 is text 39006, 1 to 30 are the single seconds, 31 is 60s, 32 is 120s and 33 is
    // text 302012.
    t.Bind(141, 1, "BT Hold Time",
           Join({Texts({39006}), Numbers(1, 1, 30, 0, "s"), Literals({"60s", "120s"}), Texts({302012})}),
           X(&OX::BtHoldTime))
        .visibility = Flag(kAccessoryBluetooth);
    // Position 0 is 30ms; positions 1 to 10 then run from 1.0 s to 5.5 s in steps of half a
    // second.
    t.Bind(142, 1, "BT RX Delay", Join({Literals({"30ms"}), Numbers(10, 5, 10, 0, "s", 1)}), X(&OX::BtRxDelay))
        .visibility = Flag(kAccessoryBluetooth);
    t.Bind(144, 1, "BT PTT Hold", OffOn(), X(&OX::BtPttHold)).visibility = Flag(kAccessoryGps);
    t.Bind(149, 1, "BT Sleep Time", Join({Texts({302033}), Numbers(1, 1, 4, 0, "min")}), X(&OX::BtSleepTime))
        .visibility = Flag(kAccessoryGps);

    // Tab 2: tail elimination.
    t.Bind(5, 2, "STETypeCTCSS", Texts({39006, 39008, 39009, 39010, 39011}), O(&OS::STE_Type));
    t.Bind(6, 2, "STEWhenNoSignal", Texts({39006, 39012, 39013}), O(&OS::STE_Freq));
    // The offset makes the stored values start at 1: the item for 10 is stored as 1 and the one
    // for 1000 as 100.
    t.Bind(151, 2, "STETime", Numbers(10, 10, 100, 0, "MS"), X(&OX::SteTime)).valueOffset = 1;

    // Tab 3: FM broadcast radio.
    t.Bind(8, 3, "FMVFO/MEM", Texts({39003, 39004}), O(&OS::FM_VFO));
    t.Bind(9, 3, "FMWorkChannel", {}, O(&OS::Work_FMCH)).provider = ProvideFmChannels;
    t.Bind(40, 3, "FMMonitor", OffOn(), O(&OS::FmMon));

    // Tab 4: automatic power-off and power saving.
    t.Bind(10, 4, "AutoShutdown", Texts({39006, 39014, 39015, 39016, 39017}), O(&OS::AutoPowerOff));
    t.Bind(11, 4, "PowerSave", Texts({39006, 39029, 39030}), O(&OS::PowerSave));
    t.Bind(160, 4, "Auto Shutdown Type", Texts({302034, 302035}), X(&OX::AutoShutdownType));

    // Tab 5: programmable keys and locks.
    t.Bind(13, 5, "KeyLock", Texts({39025, 39026}), O(&OS::KeyLock));
    // The order here must match the elements of KeyFunction, since k serves as list offset, name
    // index and element index alike. For k = 7 the loop binds list 21 to "PF3LongKey" and element
    // 7.
    const std::array<const char*, 10> keys = {"PF1ShortKey", "PF2ShortKey", "PF3ShortKey", "P1ShortKey", "P2ShortKey",
                                              "PF1LongKey",  "PF2LongKey",  "PF3LongKey",  "P1LongKey",  "P2LongKey"};
    for (int k = 0; k < 10; ++k) {
        // Their items depend on the key and the accessories: the dialog's rules fill them.
        t.Bind(14 + k, 5, keys[static_cast<std::size_t>(k)], {}, Field(kOptionalRecord, &OS::KeyFunction, k));
    }
    t.Bind(69, 5, "LongKeyTime", Numbers(1, 1, 5), O(&OS::PfLongTime));
    // These four lists share LockFlags, with bits 3, 4, 5 and 0, and list 104 on tab 11 uses bit
    // 2. The codec narrows each row to its own bit; without it a row would take the whole field as
    // its value. A further flag needs a bit that none of them uses.
    t.Bind(105, 5, "KnobLock", OffOn(), O(&OS::LockFlags)).codec = {FieldCodec::Kind::Bit, 3};
    t.Bind(106, 5, "KeyboardLock", OffOn(), O(&OS::LockFlags)).codec = {FieldCodec::Kind::Bit, 4};
    t.Bind(107, 5, "SideKeyLock", OffOn(), O(&OS::LockFlags)).codec = {FieldCodec::Kind::Bit, 5};
    t.Bind(113, 5, "ForcedLockKey", OffOn(), O(&OS::LockFlags)).codec = {FieldCodec::Kind::Bit, 0};

    // Tab 6: other settings.
    t.Bind(115, 6, "ShowLastCallonLaunch", OffOn(), X(&OX::BookOwnId));
    // Position 0 is text 39006; positions 1 to 8 are 30 to 240 in steps of 30.
    t.Bind(24, 6, "TOT", Join({Texts({39006}), Numbers(30, 30, 8, 39005)}), O(&OS::TOT));
    t.Bind(25, 6, "Language", Texts({39018, 39019}), O(&OS::Language));
    t.Bind(26, 6, "FrequencyStep", Literals({"2.5K", "5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"}),
           O(&OS::Step));
    t.Bind(27, 6, "SQLLevelA", Join({Texts({39006}), Numbers(1, 1, 5)}), O(&OS::SQL1));
    t.Bind(46, 6, "SQLLevelB", Join({Texts({39006}), Numbers(1, 1, 5)}), O(&OS::SQL2));
    t.Bind(43, 6, "TBST", Texts({30089, 30090, 30091, 30092}), O(&OS::TBST));
    t.Bind(75, 6, "AnalogCallHoldTime", Numbers(0, 1, 31), O(&OS::AnaHoldTime));
    t.Bind(79, 6, "CallChannelmaintained", OffOn(), O(&OS::CurTalkPathHold));
    FormRow& priA = t.Bind(80, 6, "PriorityZoneA", {}, O(&OS::PriZoneA));
    FormRow& priB = t.Bind(81, 6, "PriorityZoneB", {}, O(&OS::PriZoneB));
    // These lists use another provider and show map than the zone lists on tabs 0 and 8. The two
    // functions belong together, so change them as a pair.
    for (FormRow* p : {&priA, &priB}) {
        p->provider = ProvidePriorityZones;
        p->showMap = ShowZoneNumber;
    }
    // 256 entries at positions 0 to 255, as many as one byte can number.
    t.Bind(136, 6, "MuteTiming", Numbers(1, 1, 256, 302005), X(&OX::FixTimeMute));
    t.Bind(143, 6, "WorkModing", OffOn(), X(&OX::WorkModeEx)).visibility = Never();
    t.Bind(155, 6, "Encryption Type", Texts({302023, 302024}), X(&OX::EncryptionType));
    t.Bind(156, 6, "TOT Predict", OffOn(), X(&OX::TotPredict));
    t.Bind(157, 6, "TxPow Agc", OffOn(), X(&OX::TxPowAgc));
    // Depends on the band and not on an accessory, so Flag cannot express it.
    t.Bind(168, 6, "TxPow Agc", OffOn(), X(&OX::TxPowAgc3)).visibility = {Visibility::Kind::Band, 0, 64};

    // Tab 7: digital functions.
    const auto holdTimes = Join({Numbers(1, 1, 30, 39005), Literals({"30min"}), Texts({302012})});
    // With offset 1 the numbers 1 to 30 are stored as themselves, 30min as 31 and text 302012 as
    // 32. Four lists copy holdTimes, so a change to it alters the meaning of four fields.
    t.Bind(30, 7, "GroupCallHoldTime", holdTimes, O(&OS::GroupTalkHold)).valueOffset = 1;
    t.Bind(49, 7, "PersonCallHoldTime", holdTimes, O(&OS::PersonTalkHold)).valueOffset = 1;
    t.Bind(152, 7, "DialGroupHold", holdTimes, X(&OX::DialGroupHold)).valueOffset = 1;
    t.Bind(153, 7, "DialPrivateHold", holdTimes, X(&OX::DialPrivateHold)).valueOffset = 1;
    t.Bind(35, 7, "PrewaveTime", Numbers(2, 1, 7), X(&OX::PrewaveTime));
    // 41 numbers, 0 to 2400 in steps of 60.
    t.Bind(31, 7, "WakeHeadPeriod", Numbers(0, 60, 41, 39022), O(&OS::Preamble));
    t.Bind(60, 7, "FilterOwnIDInMissCall", OffOn(), O(&OS::MissCallFilter));
    t.Bind(64, 7, "DigitalRemoteStun/Kill", OffOn(), O(&OS::DigiStunKillEn));
    t.Bind(72, 7, "DigitalMonitor", Texts({39006, 39045, 39046}), O(&OS::DigiMoni));
    t.Bind(84, 7, "DigitalMonitorCC", Texts({39052, 39053}), O(&OS::DigiMoniCc));
    t.Bind(85, 7, "DigitalMonitorID", Texts({39052, 39053}), O(&OS::DigiMoniId));
    t.Bind(86, 7, "MonitorSlotHold", OffOn(), O(&OS::DigiMoniSlot));
    t.Bind(66, 7, "RemoteMonitor", OffOn(), O(&OS::RemoteMoniEn));
    t.Bind(112, 7, "SMSFormat", Texts({39070, 39071, 39080}), X(&OX::SmsFormatEx));

    // Tab 8: power-on display, password, start-up channels.
    t.Bind(44, 8, "Power-onInterface", Texts({39027, 39028, 39049}), O(&OS::StartDspSet));
    t.Bind(45, 8, "Power-onPassword", OffOn(), O(&OS::Password));
    t.Bind(117, 8, "DefaultStartupChannel", OffOn(), X(&OX::StartChUse));
    FormRow& startA = t.Bind(118, 8, "StartupZoneA", {}, X(&OX::StartZone1));
    t.Bind(119, 8, "StartupChannel", {}, X(&OX::StartCurChan1));
    FormRow& startB = t.Bind(120, 8, "StartupZone", {}, X(&OX::StartZone2));
    t.Bind(121, 8, "StartupChannel", {}, X(&OX::StartCurChan2));
    for (FormRow* z : {&startA, &startB}) {
        z->provider = ProvideZones;
        z->showMap = ShowZoneIndex;
    }
    t.Bind(139, 8, "StartupGpsTest", OffOn(), X(&OX::StartTestGps));
    t.Bind(140, 8, "StartupReset", OffOn(), X(&OX::StartResetEn));

    // Tab 9: prompt tones.
    t.Bind(38, 9, "SMSAlert", Texts({30081, 30082}), O(&OS::MsgRing));
    t.Bind(51, 9, "CallAlert", Texts({30081, 30082}), O(&OS::CallRing));
    t.Bind(54, 9, "DigiCallResetTone", OffOn(), O(&OS::OverVoice));
    t.Bind(53, 9, "TalkPermit", Texts({39006, 39038, 39039, 39040}), O(&OS::TalkTips));
    t.Bind(12, 9, "KeyTone", OffOn(), O(&OS::Beep));
    t.Bind(58, 9, "IdleChannelTone", Texts({39006, 302537, 302538, 302539}), O(&OS::SqOnVoice));
    t.Bind(61, 9, "StartupSound", OffOn(), O(&OS::Boot_Sound));
    // Text 39072 and the numbers 1 to 15 make 16 items, exactly what four bits hold. The nibble
    // codec is needed because DisplayFlags also carries list 111 in bit 0.
    t.Bind(102, 9, "KeyToneVol.Level", Join({Texts({39072}), Numbers(1, 1, 15)}), O(&OS::DisplayFlags)).codec =
        {FieldCodec::Kind::Nibble, OptionalDisplayBits::KeyVoiceSetShift};
    t.Bind(165, 9, "Ana Idle Channel Tone", OffOn(), X(&OX::AnaIdleChannelTone));
    t.Bind(95, 9, "", OffOn(), O(&OS::WtRecordNote)).visibility = Flag(kAccessoryRecord500Hours);

    // Tab 10: display.
    const auto colours = TextRange(302016, 302022);
    t.Bind(36, 10, "Brightness", Numbers(1, 1, 5), O(&OS::Lightness));
    // Positions 1 to 6 are 5 to 30 with unit text 39005. Positions 7 to 11 are 1 to 5 and 12 to 15
    // are 15 to 60, both with unit text 39054, so the same number can appear twice with different
    // units.
    t.Bind(50, 10, "AutoBacklightDuration",
           Join({Texts({39044}), Numbers(5, 5, 6, 39005), Numbers(1, 1, 5, 39054), Numbers(15, 15, 4, 39054)}),
           O(&OS::AutoBKLightTime));
    t.Bind(127, 10, "BacklightDelayatTransmit ", Join({Texts({39006}), Numbers(1, 1, 30)}), X(&OX::TxDimWait));
    t.Bind(59, 10, "MenuExitTime", Numbers(5, 5, 12), O(&OS::IdleWait));
    t.Bind(76, 10, "TimeDisplay", OffOn(), O(&OS::DateDisKind));
    t.Bind(87, 10, "LastCaller", Texts({39006, 39055, 39056, 39058}), O(&OS::LastCallDis));
    t.Bind(91, 10, "CallDisplayMode", Texts({390601, 39059, 39060}), O(&OS::CallModeDisKind));
    t.Bind(103, 10, "CallSignDisplayColor", colours, X(&OX::CallSignDisColour));
    t.Bind(62, 10, "CallEndPromptBox", OffOn(), O(&OS::TalkOverPoint));
    t.Bind(99, 10, "DisplayChannelNumber", Texts({39061, 39062}), O(&OS::ChanNumDisKind));
    t.Bind(100, 10, "CurrentContactDisplay", OffOn(), O(&OS::MenuDisWorkContact));
    t.Bind(108, 10, "StandbyCharColor", TextRange(302025, 302032), X(&OX::StandbyCharColour));
    t.Bind(109, 10, "StandbyBackground(BK)Picture", Texts({39068, 39069, 390069}), X(&OX::StandbyBackPic));
    t.Bind(111, 10, "ShowLastCallOnLaunch", OffOn(), O(&OS::DisplayFlags)).codec = {FieldCodec::Kind::Bit, 0};
    t.Bind(128, 10, "SeparateDisplay", OffOn(), X(&OX::DiviDisEn));
    t.Bind(129, 10, "ChannelSwitchingKeepsLastCaller", OffOn(), X(&OX::LastHeardChanSet));
    t.Bind(130, 10, "ChannelNameColorA", colours, X(&OX::ChanNameColour));
    t.Bind(132, 10, "ReceiveBacklightDisplay", Join({Texts({39044}), Numbers(1, 1, 30)}), X(&OX::RxDimWait));
    t.Bind(154, 10, "ChannelNameColorB", colours, X(&OX::ChanNameColourB));
    t.Bind(158, 10, "Zone name color A", colours, X(&OX::ZoneNameColourA));
    t.Bind(159, 10, "Zone name color B", colours, X(&OX::ZoneNameColourB));
    // This list and the next two share ChanInfoFlags, told apart by their group numbers 0, 1 and
    // 2.
    t.Bind(161, 10, "Display Channel Type", OffOn(), X(&OX::ChanInfoFlags)).codec = {FieldCodec::Kind::BitGroup, 0};
    t.Bind(162, 10, "Display time slot", OffOn(), X(&OX::ChanInfoFlags)).codec = {FieldCodec::Kind::BitGroup, 1};
    t.Bind(163, 10, "Display color code", OffOn(), X(&OX::ChanInfoFlags)).codec = {FieldCodec::Kind::BitGroup, 2};
    t.Bind(164, 10, "Date Display Format", Literals({"yyyy/m/d", "d/m/yyyy"}), X(&OX::DateDisFormat));
    t.Bind(70, 10, "VolumeChangePrompt", OffOn(), O(&OS::VolNoteEn));

    // Tab 11: GPS and ranging.
    t.Bind(37, 11, "GPS", OffOn(), O(&OS::Gps)).visibility = Flag(kAccessoryGps);
    t.Bind(67, 11, "GetGPSPositioning", OffOn(), O(&OS::GpsReplyEn));
    t.Bind(52, 11, "TimeZone", TimeZones(), O(&OS::TmZone));
    // The numbers run from 5 to 255. The offset of 5 set below makes the stored value equal to the
    // number shown.
    FormRow& ranging = t.Bind(96, 11, "RangingInterval", Numbers(5, 1, 251), O(&OS::MeasurePeriod));
    ranging.valueOffset = 5;
    ranging.visibility = Flag(kAccessoryGps);
    FormRow& unit = t.Bind(104, 11, "RangingDisplay", Texts({39065, 39066}), O(&OS::LockFlags));
    unit.codec = {FieldCodec::Kind::Bit, 2};
    unit.visibility = Flag(kAccessoryGps);
    t.Bind(89, 11, "GPSTemplateInform", OffOn(), O(&OS::GpsTextUsed)).visibility = Flag(kAccessoryGps);
    t.Bind(150, 11, "GPSMode", Texts({302013, 302014, 302015}), X(&OX::GpsMode));
    t.Bind(167, 11, "TxPow Agc", OffOn(), X(&OX::TxPowAgc2));

    // Tab 12: VFO scan.
    t.Bind(28, 12, "VFOScanType", Texts({39020, 39021, 39041}), O(&OS::ScanType));

    // Tab 13: auto repeater and roaming.
    t.Bind(71, 13, "AutoRepeater", Texts({39006, 39050, 39051}), O(&OS::AutoRepeater));
    t.Bind(114, 13, "AutoRepeater1", Texts({39006, 39050, 39051}), X(&OX::AutoRepeaterB));
    // Gives the four offset lists the same provider and show map, so that they cannot drift apart.
    const auto offsets = [&](int index, const char* help, FieldRef field) {
        FormRow& r = t.Bind(index, 13, help, {}, field);
        r.provider = ProvideRepeaterOffsets;
        r.showMap = ShowRepeaterOffset;
    };
    offsets(77, "AutoRepeaterUHF", O(&OS::UhfAutoRep));
    offsets(78, "AutoRepeaterVHF", O(&OS::VhfAutoRep));
    offsets(145, "AutoRepeaterVHF", X(&OX::VhfAutoRep1));
    offsets(146, "AutoRepeaterUHF", X(&OX::UhfAutoRep1));
    t.Bind(147, 13, "AutoRepeaterVHF", Literals({"0", "1"}), X(&OX::VhfAutoRep2)).visibility = Never();
    t.Bind(148, 13, "AutoRepeaterUHF", Literals({"0", "1"}), X(&OX::UhfAutoRep2)).visibility = Never();
    t.Bind(123, 13, "RepeaterCheck", OffOn(), X(&OX::BsModeCheck));
    t.Bind(124, 13, "RepeaterCheckInterval", Numbers(5, 5, 10), X(&OX::TimeBsCheck));
    t.Bind(125, 13, "RepeaterCheckReconnections", Numbers(3, 1, 3), X(&OX::BsCheckTimes));
    t.Bind(131, 13, "AlertOutOfRepeatRange", Texts({39006, 39077, 39078}), X(&OX::OutRepNote));
    t.Bind(138, 13, "Repeateroutofrangereminder(times)", Numbers(1, 1, 10), X(&OX::OutNoteTimes));
    t.Bind(133, 13, "AutoRoaming", OffOn(), X(&OX::TimeRoamOn));
    t.Bind(126, 13, "TimedRoamingStartCondition", Texts({39073, 39074}), X(&OX::FixRomanStartOp));
    t.Bind(101, 13, "AutoRoamingInterval", Numbers(1, 1, 256), O(&OS::WanderPerod));
    t.Bind(110, 13, "RoamingEffectWaitTimes", Join({Texts({39079}), Numbers(1, 1, 30)}), O(&OS::WanderEffectWait));
    FormRow& roaming = t.Bind(134, 13, "RoamingZone", {}, X(&OX::CurRoamZone));
    roaming.provider = ProvideRoamingZones;
    roaming.showMap = ShowRoamingZone;
    t.Bind(135, 13, "PriorityZoneB", Texts({302003, 302004}), X(&OX::RoamEffectChanDis)).visibility = Never();

    // Tab 14: recording.
    t.Bind(32, 14, "RecordFunction", OffOn(), O(&OS::Record_En));
    // 0 to 50 in steps of 2, shown as tenths: 0.0 to 5.0. The list shows while the flag is off,
    // the reverse of list 95 on tab 9.
    t.Bind(90, 14, "RecordDelay", Numbers(0, 2, 26, 39005, "", 1), O(&OS::RecordDelay)).visibility =
        {Visibility::Kind::FlagOff, kAccessoryRecord500Hours};

    // Tab 15: volume and audio.
    t.Bind(63, 15, "MaximumVolume", Join({Texts({39057}), Numbers(1, 1, 8)}), O(&OS::MaxVol));
    t.Bind(88, 15, "MaxHeadsetVolume", Join({Texts({39057}), Numbers(1, 1, 8)}), O(&OS::EarMaxVol));
    t.Bind(29, 15, "MicGain", Numbers(1, 1, 5), O(&OS::MicLevel));
    t.Bind(82, 15, "EnhancedAudio", OffOn(), O(&OS::EnSoundEffect));
    t.Bind(166, 15, "Ana Mic Gain", Numbers(1, 1, 5), X(&OX::AnaMicGain));

    // On no tab, never shown; those with a field still load and store it.
    t.Bind(7, -1, "", OffOn(), O(&OS::FM_En));
    // At without Bind leaves the row without a field, so its index also has to be in the inert
    // list below.
    t.At(33, -1, "").items = OffOn();
    t.Bind(34, -1, "", Texts({39023, 39024}), O(&OS::MonType));
    t.Bind(39, -1, "", Texts({30085, 30086}), O(&OS::FreqDis));
    t.At(56, -1, "");
    t.Bind(57, -1, "", OffOn(), O(&OS::Voice_Note));
    t.At(65, -1, "").items = OffOn();
    t.Bind(68, -1, "SelectTXContact", OffOn(), O(&OS::ContactOutSetEn));
    t.Bind(73, -1, "", Texts({39006, 39042, 39043}), O(&OS::AprsUpDate));
    t.At(74, -1, "").items = Numbers(0, 1, 256);
    t.Bind(83, -1, "SMSConfirmation", OffOn(), O(&OS::MsgOacsuSet));
    t.At(116, -1, "").items = OffOn();
    t.Bind(122, -1, "", OffOn(), X(&OX::MenuLowPower));
    std::vector<FormRow> rows = t.Take();
    // Exactly the five rows made with At alone. A new row without a field must be added here as
    // well.
    for (int inert : {33, 56, 65, 74, 116}) rows[static_cast<std::size_t>(inert)].inert = true;
    return {std::move(rows), t.TakeOrder()};
}

// The local static is built on the first call, only once even if threads race for it, and lasts
// until the program ends. That keeps the spans returned below valid.
const Table& TheTable() {
    static const Table table = BuildTable();
    return table;
}

}  // namespace

std::span<const FormRow> OptionalRows() { return TheTable().rows; }

std::span<const int> CombosOfTab(int tab) {
    // An unknown tab gives an empty span, so callers can loop over the result without checking the
    // tab first.
    if (tab < 0 || tab >= kOptionalTabs) return {};
    return TheTable().tabs[static_cast<std::size_t>(tab)];
}

// Three offsets cover the indexes outside the switch: 79 gives 30199, 80 gives 39100, 154 gives
// 39174, 155 gives 302500 and 168 gives 302513.
long OptionalLabelId(int index) {
    // Has to come first: the offset for indexes below 155 would turn these six into 39155 to
    // 39160.
    switch (index) {
        case 135: return 302001;
        case 136: return 302002;
        case 137: return 302006;
        case 138: return 302009;
        case 139: return 302010;
        case 140: return 302011;
        default: break;
    }
    if (index < 80) return 30120 + index;
    if (index < 155) return 39020 + index;
    return 302345 + index;
}

// kFirst repeats the first index bound on each tab, such as 115 for tab 6, so a new first call in
// BuildTable needs a change here too.
int FirstComboOfTab(int tab, bool list37Visible) {
    static constexpr std::array<int, 16> kFirst = {0, 3, 5, 8, 10, 13, 115, 30, 44, 38, 36, 37, 28, 71, 32, 63};
    // Must precede the lookup, which would return 37 even while that list is hidden. 67 is the
    // next list in the tab's order.
    if (tab == 11 && !list37Visible) return 67;
    // kFirst has 16 entries for 17 tabs, so the bound is 16 and not kOptionalTabs.
    return tab >= 0 && tab < 16 ? kFirst[static_cast<std::size_t>(tab)] : -1;
}

// The numbers are kept by hand, so reordering BuildTable does not change them. Tabs 9, 12, 13 and
// 16 give -1, as does a tab out of range.
int LastComboOfTab(int tab, bool bluetoothFrameVisible) {
    switch (tab) {
        case 0: return 137;
        case 1: return bluetoothFrameVisible ? 149 : 55;
        case 2: return 151;
        case 3: return 40;
        case 4: return 160;
        case 5: return 113;
        case 6: return 157;
        case 7: return 112;
        case 8: return 140;
        case 10: return 159;
        case 11: return 150;
        case 14: return 90;
        case 15: return 82;
        default: return -1;
    }
}

// Must list the same rows that BuildTable binds for the frame on tab 1. The array is static
// because the returned span points into it.
std::span<const int> BluetoothFrameCombos() {
    static constexpr std::array<int, 9> kFrame = {92, 93, 94, 97, 98, 141, 142, 144, 149};
    return kFrame;
}

}  // namespace k230r
