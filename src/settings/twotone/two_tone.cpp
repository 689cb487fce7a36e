/*
 * Holds the two-tone settings while they are edited. The model copies the settings and the decode
 * list into work_, and the form, the encode part and the decode part are set up on that copy. List
 * choices go into it as they are made, while the side tone and the two decode tone texts wait for
 * SaveTwoToneGeneral. The loaded data changes only in Ok, so dropping the model discards the
 * edits.
 */
#include "settings/twotone/two_tone.h"

#include <algorithm>

#include "core/text/numbers.h"

namespace k230r {

namespace {

// Durations of 0.1 s from 5 to 100 shown in seconds.
constexpr int kDurationFirst = 5;
constexpr int kDurationCount = 96;

// Works in stored units, before valueOffset is taken off. A stored 0 is outside 5 to 100 and shows
// as 10, which is 1.0 s at position 5.
Long LongToneShown(const FormContext&, Long stored) { return stored >= 5 && stored <= 100 ? stored : 10; }
// The list has 21 entries, 0 to 2000 in steps of 100. A stored value outside 0 to 20 shows as
// position 10, which is 1000.
Long IntervalShown(const FormContext&, Long stored) { return stored >= 0 && stored <= 20 ? stored : 10; }

void ProvideResponses(const FormContext& context, std::vector<ComboEntry>& items) {
    Long value = 0;
    for (std::string& text : TwoToneResponses(context.texts)) items.push_back({std::move(text), value++});
}

// The offset equals the first number, so a stored 5 selects position 0 and a stored 100 position
// 95.
FormRow Duration(int index, const char* helpKey, long labelId, Byte TwoToneSettingsData::*field, ShowMap shown = nullptr) {
    FormRow row;
    row.index = index;
    row.tab = 0;
    row.helpKey = helpKey;
    row.labelId = labelId;
    row.items = {NumberItems(kDurationFirst, 1, kDurationCount, 0, "", 1)};
    row.valueOffset = kDurationFirst;
    row.showMap = shown;
    row.field = Field(0, field);
    return row;
}

const std::vector<FormRow>& Rows() {
    static const std::vector<FormRow> rows = [] {
        std::vector<FormRow> r;
        r.push_back(Duration(kTone1List, "1st Tone Duration", 60045, &TwoToneSettingsData::Tone1));
        r.push_back(Duration(kTone2List, "2nd Tone Duration", 60046, &TwoToneSettingsData::Tone2));
        r.push_back(Duration(kLongToneList, "Long Tone Duration", 60047, &TwoToneSettingsData::LongTone, LongToneShown));
        FormRow gap;
        gap.index = kIntervalList;
        gap.tab = 0;
        gap.helpKey = "Gap Time";
        gap.labelId = 60048;
        gap.items = {NumberItems(0, 100, 21)};
        gap.showMap = IntervalShown;
        gap.field = Field(0, &TwoToneSettingsData::Interval);
        r.push_back(gap);
        FormRow reset;
        reset.index = kResetTimeList;
        reset.tab = 0;
        reset.helpKey = "Auto Reset Time";
        reset.labelId = 60307;
        reset.items = {NumberItems(0, 1, 251)};
        reset.field = Field(0, &TwoToneSettingsData::ResetTime);
        r.push_back(reset);
        FormRow response;
        response.index = kDecodeResponseList;
        response.tab = 1;
        response.labelId = 60050;
        response.provider = ProvideResponses;
        response.field = Field(0, &TwoToneSettingsData::Decode_ACK);
        r.push_back(response);
        return r;
    }();
    return rows;
}

// A number without fixed decimals: the fewest that give it back.
std::string PlainNumber(double v) {
    // For 288.5 the text without decimals does not parse back to the same value, so the next round
    // returns 288.5 with one decimal.
    for (int decimals = 0; decimals < 10; ++decimals) {
        std::string text = FormatFixed(v, decimals);
        if (ParseDouble(text) == v) return text;
    }
    return FormatFixed(v, 10);
}

}  // namespace

std::span<const FormRow> TwoToneFormRows() { return Rows(); }

std::vector<std::string> TwoToneResponses(const LanguageTexts& texts) {
    return {texts.GetLangTextNoFallBack(60057, "OPTION"), texts.GetLangTextNoFallBack(60058, "OPTION"),
            texts.GetLangTextNoFallBack(60059, "OPTION")};
}

// Unreadable text counts as 0 before the clamp.
std::string LeaveDecodeToneText(std::string_view text) {
    const double v = ParseDouble(text).value_or(0.0);
    return PlainNumber(std::clamp(v, kGridToneLow, kGridToneHigh));
}

// Stricter than the check on leaving a box: unreadable text becomes 2000 and the lower limit is
// 280, so "100" turns into "280".
std::string CheckDecodeToneText(std::string_view text) {
    const std::optional<double> v = ParseDouble(text);
    if (!v) return "2000";
    return PlainNumber(std::clamp(*v, 280.0, kGridToneHigh));
}

TwoToneModel::TwoToneModel(TwoToneServices services)
    : services_(services),
      work_{services.data.RadioSettings.TwoTone, services.data.TwoToneDecodeList},
      form_(TwoToneFormRows(), {&work_.TwoTone}, FormContext{services.data, services.texts}),
      encode_(work_.TwoTone),
      decode_(work_.Decode, TwoToneResponses(services.texts)) {
    // The lists need their entries before ShowValue can select one. IsLoading is set around the
    // loop to mark these selections as loading, not as choices by the user.
    form_.FillLists();
    form_.ApplyVisibility({}, 0);
    form_.IsLoading = true;
    for (int i = 0; i < kTwoToneLists; ++i) form_.ShowValue(i);
    form_.IsLoading = false;
    // Runs before sideTone_ is read, so a stored 5 counts as off and not as on.
    if (work_.TwoTone.Beep > 1) work_.TwoTone.Beep = 0;
    sideTone_ = work_.TwoTone.Beep > 0;
    decodeToneText_[0] = ToneCellText(work_.TwoTone.Decode_FirstTone);
    decodeToneText_[1] = ToneCellText(work_.TwoTone.Decode_SecondTone);
}

void TwoToneModel::LeaveDecodeToneBox(int box) {
    // The mask keeps the index at 0 or 1.
    std::string& text = decodeToneText_[static_cast<std::size_t>(box & 1)];
    text = LeaveDecodeToneText(text);
}

void TwoToneModel::SaveTwoToneGeneral() {
    // The lists stored their choices as they were made.
    work_.TwoTone.Beep = sideTone_ ? 1 : 0;
    // Checks the texts again, because Ok can come without either box having been left.
    for (std::string& text : decodeToneText_) text = CheckDecodeToneText(text);
    work_.TwoTone.Decode_FirstTone = ParseDouble(decodeToneText_[0]).value_or(2000.0);
    work_.TwoTone.Decode_SecondTone = ParseDouble(decodeToneText_[1]).value_or(2000.0);
}

// The order matters: the save and both commits must finish before work_ is copied back, and the
// references are fixed last, against the new data.
void TwoToneModel::Ok() {
    SaveTwoToneGeneral();
    encode_.Commit();
    decode_.Commit();
    services_.data.RadioSettings.TwoTone = work_.TwoTone;
    services_.data.TwoToneDecodeList = work_.Decode;
    FixSignallingRefs(services_.data, services_.redraw);
}

}  // namespace k230r
