/*
 * Gives the settings form a fixed table of rows, each tying a list to a field, and applies the
 * rules that link the lists. The form edits the copies work_ and optional_, so the data set keeps
 * its values until Ok. A stored choice comes back through the afterStore hook to AfterStore, which
 * enables, refills or resets the lists that depend on it. The ID text and the two check-box flags
 * stay outside the form and join the rest in Ok.
 */
#include "settings/alarm/alarm_settings.h"

#include <algorithm>
#include <vector>

#include "lists/combo_fillers.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

using AS = AlarmSettingsData;
// These index the record list given to form_ in the constructor, { &work_, &optional_ }, and must
// keep its order.
constexpr int kWork = 0;
constexpr int kOptional = 1;

template <class T>
FieldRef A(T AS::*member) {
    return Field(kWork, member);
}

// A field of the alarm's call target, which lies inside the alarm settings.
template <class T>
FieldRef Contact(T ContactData::*member) {
    FieldRef field = Field(kWork, member);
    static const AS probe{};
    // The offset so far counts from the start of ContactData. Adding the distance of AlarmContact
    // within the alarm settings makes it count from the start of work_.
    field.offset += static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&probe.AlarmContact) -
                                              reinterpret_cast<const unsigned char*>(&probe));
    return field;
}

// The used channels of one kind (bit 0 of the type), each carrying its 0-based index.
template <int Kind>
void ProvideChannels(const FormContext& context, std::vector<ComboEntry>& items) {
    PlainCombo channels;
    FillChannelComboByType(context.data, channels, Kind, "", 0);
    for (const ComboEntry& e : channels.Entries()) items.push_back({e.text, e.value - 1});
}

std::vector<FormRow> MakeRows() {
    const auto seconds = std::vector<ItemPiece>{NumberItems(1, 1, 255)};
    // The text item takes position 0, so the number 1 sits at position 1 and the cycle rows need
    // no value offset. In the seconds list the number 1 sits at position 0, hence the offset of 1
    // those rows pass.
    const auto cycle = std::vector<ItemPiece>{TextItem(2636), NumberItems(1, 1, 255)};
    const auto eniSet = TextRange(2634, 2635);
    // Sized in full at once: each call fills the slot of its own index, and the reference it
    // returns stays valid because the vector never grows.
    std::vector<FormRow> rows(alarm::kLists);
    const auto row = [&](int index, const char* helpKey, long label, std::vector<ItemPiece> items, FieldRef field,
                         int valueOffset = 0) -> FormRow& {
        FormRow& r = rows[static_cast<std::size_t>(index)];
        r.index = index;
        r.tab = 0;
        r.helpKey = helpKey;
        r.labelId = label;
        r.items = std::move(items);
        r.field = field;
        r.valueOffset = valueOffset;
        return r;
    };
    using namespace alarm;
    row(kAnalogKind, "EmergencyAlarm", 2602, TextRange(2630, 2633), A(&AS::AnaKind));
    row(kEniType, "ENITypeSelected", 2603, {TextItem(2436), LiteralItem("DTMF"), LiteralItem("5Tone")},
        A(&AS::ToneType));
    row(kEni, "EmergencyID", 2604, {}, A(&AS::Tone_ID));
    row(kAlarmTimes, "AlarmTimes", 2605, seconds, A(&AS::Time), 1);
    row(kAnalogTx, "DurationOfTX", 2606, seconds, A(&AS::Tx_Time), 1);
    row(kAnalogRx, "DurationOfRX", 2607, seconds, A(&AS::Rx_Time), 1);
    row(kAnalogEniSet, "EmergencyENI", 2608, eniSet, A(&AS::Set));
    row(kAnalogChannel, "EmergencyChannel", 2609, {}, A(&AS::AnaChan)).provider = &ProvideChannels<0>;
    row(kAnalogCycle, "EmergencyCycle", 2610, cycle, A(&AS::Cycle));
    row(kDigitalKind, "EmergencyAlarm", 2602, {TextItem(2630), TextItem(2631), TextItem(30234), TextItem(30235)},
        A(&AS::DigiKind));
    row(kDigitalChannel, "EmergencyChannel", 2609, {}, A(&AS::DigiChan)).provider = &ProvideChannels<1>;
    row(kCallAlert, "", 20520, TextRange(20553, 20556), Contact(&ContactData::Ring)).tab = -1;
    row(kCallType, "CallType", 20521, TextRange(20550, 20552), Contact(&ContactData::Call_Type));
    row(kDigitalTime, "AlarmTime", 20522, seconds, A(&AS::Digi_Time), 1);
    row(kDigitalTx, "DurationOfTX", 20523, seconds, A(&AS::Digi_Tx_Time), 1);
    row(kDigitalRx, "DurationOfRX", 20524, seconds, A(&AS::Digi_Rx_Time), 1);
    row(kDigitalEniSet, "EmergencyENI", 20525, eniSet, A(&AS::Digi_Set));
    row(kDigitalCycle, "EmergencyCycle", 20526, cycle, A(&AS::Digi_Cycle));
    row(kResponseTime, "ResponseTime", 30220, {NumberItems(1, 1, 256, 30230)}, A(&AS::AloneTime));
    row(kWarningTime, "WarningTime", 30221, {NumberItems(1, 1, 256, 30231)}, A(&AS::AloneProTime));
    row(kResponse, "Response", 30222, TextRange(30232, 30233), A(&AS::AloneAck));
    row(kManDownDelay, "ManDownDelay", 30194, {NumberItems(0, 1, 256)},
        Field(kOptional, &OptionalSettingsData::ManDownWait));
    return rows;
}

}  // namespace

std::span<const FormRow> AlarmRows() {
    static const std::vector<FormRow> rows = MakeRows();
    return rows;
}

Long AlarmIdFromText(std::string_view text) {
    // The length limit also bounds the sum below: eight digits give at most 99999999, which fits
    // 32 bits. "123" builds up as 1, 12, 123.
    if (text.empty() || text.size() > static_cast<std::size_t>(kAlarmIdDigits)) return 0;
    Long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// form_ works on the addresses of work_ and optional_, so both are declared, and thus built,
// before it. The hook captures this object as well, which is why the model cannot be copied.
AlarmModel::AlarmModel(DataSet& data, const LanguageTexts& texts)
    : data_(data),
      work_(data.RadioSettings.Alarm),
      optional_(data.RadioSettings.Optional),
      loadedEni_(data.RadioSettings.Alarm.Tone_ID),
      form_(AlarmRows(), {&work_, &optional_}, FormContext{data, texts}) {
    form_.afterStore = [this](int index) { AfterStore(index); };
    form_.IsLoading = true;
    form_.FillLists();
    form_.ApplyVisibility({}, 0);
    for (int i = 0; i < alarm::kLists; ++i) {
        if (i != alarm::kEni) form_.ShowValue(i);
    }
    // These rules read list positions, so they run after the loop has shown the values.
    for (int rule : {alarm::kAnalogKind, alarm::kAnalogEniSet, alarm::kCallType, alarm::kDigitalEniSet}) AfterStore(rule);
    form_.IsLoading = false;
    dmrIdText_ = Utf16ToUtf8(IdToText(work_.AlarmContact.Code));
    receiveAlarm_ = work_.DigiAlarmRevEn > 0;
    manDown_ = data.RadioSettings.Optional.FailAlarm > 0;
}

void AlarmModel::FillAlarmEniIdList() {
    PlainCombo numbers;
    switch (form_.Position(alarm::kEniType)) {
        case 1: FillDtmfIdCombo(form_.context().data, numbers); break;
        case 2: Fill5ToneIdCombo(form_.context().data, numbers); break;
        default: break;
    }
    std::vector<ComboEntry> items;
    int selected = -1;
    // Entries show 1-based numbers while the field holds them from 0: a loadedEni_ of 4 selects
    // the entry "5". If that number is not listed the first entry is taken, and an empty list gets
    // position -1. loadedEni_ keeps the value from loading, so a later change of ENI type looks
    // for that number again, not for the user's last choice.
    for (const ComboEntry& e : numbers.Entries()) {
        const Long n = std::stol(e.text);
        if (n - 1 == loadedEni_) selected = static_cast<int>(items.size());
        items.push_back({e.text, n - 1});
    }
    if (selected < 0 && !items.empty()) selected = 0;
    form_.SetItems(alarm::kEni, std::move(items));
    form_.SetPosition(alarm::kEni, selected);
}

// The two lists moved from here, kEni and kCallAlert, have no case of their own, so one rule
// cannot set off another.
void AlarmModel::AfterStore(int index) {
    using namespace alarm;
    const int position = form_.Position(index);
    switch (index) {
        case kAnalogKind:
            form_.SetEnabled(kAlarmTimes, position == 0);
            for (int i : {kEniType, kEni, kAnalogTx, kAnalogRx}) form_.SetEnabled(i, position != 0);
            break;
        case kEniType: FillAlarmEniIdList(); break;
        case kAnalogEniSet: form_.SetEnabled(kAnalogChannel, position != 1); break;
        case kDigitalEniSet: form_.SetEnabled(kDigitalChannel, position != 1); break;
        case kCallType:
            if (position == 1 || position == 2) form_.SetPosition(kCallAlert, 0);
            form_.SetEnabled(kCallAlert, position != 1 && position != 2);
            break;
        default: break;
    }
}

void AlarmModel::Ok() {
    // An empty list stores its first value.
    for (int i : {alarm::kEni, alarm::kAnalogChannel, alarm::kDigitalChannel}) {
        if (form_.Position(i) < 0) form_.WriteField(form_.Row(i).field, 0);
    }
    work_.AlarmContact.Code = static_cast<Long>(AlarmIdFromText(dmrIdText_));
    work_.DigiAlarmRevEn = receiveAlarm_ ? 1 : 0;
    data_.RadioSettings.Optional.FailAlarm = manDown_ ? 1 : 0;
    // Copied singly: optional_ dates from loading, and assigning it whole would put back old
    // values of the other optional settings.
    data_.RadioSettings.Optional.ManDownWait = optional_.ManDownWait;
    // Comes last because the zeros for empty lists, the call target's ID and the receive flag
    // reach the data set only through work_.
    data_.RadioSettings.Alarm = work_;
}

}  // namespace k230r
