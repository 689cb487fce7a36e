/*
 * Holds one working copy of the 5-tone settings that the form, the encode grid and the information
 * area share, and writes it to the data set on OK. List choices go straight into the copy; the own
 * ID, decode flags, switches and PTT ID codes wait in members until SaveFiveToneData collects
 * them. ShowFiveToneData goes the other way and overwrites those members, so pending edits have to
 * be saved before it runs. PTT ID lengths are kept as list positions counted from 30, so 30 is
 * subtracted on showing and added on saving.
 */
#include "settings/fivetone/five_tone.h"

#include <algorithm>

#include "core/text/numbers.h"
#include "core/text/pub_fun.h"
#include "settings/fivetone/five_tone_codes.h"
#include "settings/fivetone/five_tone_lists.h"
#include "settings/fivetone/five_tone_standards.h"

namespace k230r {

namespace {

constexpr long kNoneText = 1755;  // section OTHER
constexpr int kFirstToneLength = 30;
constexpr int kLastToneLength = 100;
constexpr int kDefaultToneLength = 70;

Long DecodeToneTimeShown(const FormContext&, Long stored) {
    // A stored 25 is shown as 70, a stored 80 as 80.
    return stored >= kFirstToneLength && stored <= kLastToneLength ? stored : kDefaultToneLength;
}

void ProvideResponses(const FormContext& context, std::vector<ComboEntry>& items) {
    Long value = 0;
    for (std::string& text : FiveToneResponses(context.texts)) items.push_back({std::move(text), value++});
}

// Off, then 5 to 75, each carrying its number.
void ProvidePauseTimes(const FormContext& context, std::vector<ComboEntry>& items) {
    items.push_back({context.texts.GetLangText(kNoneText, "OTHER"), 0});
    for (Long v = 5; v <= 75; ++v) items.push_back({FormatInteger(v), v});
}

// None, then the stop tones B, C, D and F, each carrying its hex value.
void ProvideStopCodes(const FormContext& context, std::vector<ComboEntry>& items) {
    const std::vector<std::string> texts = PieceTexts(FiveToneComboBox1Pieces(k5ToneStopCode), context.texts);
    for (int p = 0; p < static_cast<int>(texts.size()); ++p) {
        // The value depends on the position alone, so the order of the texts must match
        // FiveToneStopCodeValue.
        items.push_back({texts[static_cast<std::size_t>(p)], FiveToneStopCodeValue(p)});
    }
}

template <class T>
FormRow List(int index, const char* helpKey, long labelId, T FiveToneSettingsData::*field, int valueOffset = 0) {
    FormRow row;
    row.index = index;
    row.tab = 0;
    row.helpKey = helpKey;
    row.labelId = labelId;
    row.items = FiveToneComboBox1Pieces(index);
    row.valueOffset = valueOffset;
    row.field = Field(0, field);
    return row;
}

const std::vector<FormRow>& Rows() {
    // Built on the first call and kept for the whole run, so the span FiveToneFormRows returns
    // stays valid.
    static const std::vector<FormRow> rows = [] {
        using S = FiveToneSettingsData;
        std::vector<FormRow> r;
        FormRow none;
        none.index = 0;
        none.inert = true;
        r.push_back(none);
        r.push_back(List(k5ToneDecodeStandard, "Decode Standard", 3004, &S::UncodeToneSet));
        FormRow response = List(k5ToneDecodeResponse, "Decoding Response", 60070, &S::UncodeAck);
        response.provider = ProvideResponses;
        r.push_back(response);
        // With the offset of 30, position 40 stands for 70; AfterStore subtracts the same 30 to
        // get a position.
        FormRow toneTime = List(k5ToneDecodeToneTime, "Time of Decode Tone", 60071, &S::UncodeToneLong, kFirstToneLength);
        toneTime.showMap = DecodeToneTimeShown;
        r.push_back(toneTime);
        r.push_back(List(k5TonePretime, "Pretime", 60081, &S::EncodeDelay, 1));
        r.push_back(List(k5ToneResetTime, "Auto Reset Time", 60307, &S::UncodeResetTime));
        r.push_back(List(k5ToneTimeLapse, "Time-lapse After Encode", 60308, &S::EndTM, 1));
        FormRow pause = List(k5TonePauseTime, "PTT ID Pause Time", 60309, &S::LockOutTM);
        pause.provider = ProvidePauseTimes;
        r.push_back(pause);
        r.push_back(List(k5ToneFirstDelay, "First Delay", 60310, &S::FirstDelay, 1));
        r.push_back(List(k5ToneStopTime, "Stop Time", 60311, &S::StopTime));
        FormRow stopCode = List(k5ToneStopCode, "Stop Code", 60314, &S::StopTimeCode);
        stopCode.provider = ProvideStopCodes;
        r.push_back(stopCode);
        r.push_back(List(k5ToneDecodeTime, "Decode Time", 60315, &S::DecodeTime));
        r.push_back(List(k5ToneFirstDelayAfterStop, "First Delay Time After Stop", 60316, &S::FirstDelayAfterStop));
        return r;
    }();
    return rows;
}

std::string TrimBlanks(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

std::span<const FormRow> FiveToneFormRows() { return Rows(); }

std::vector<std::string> FiveToneResponses(const LanguageTexts& texts) {
    return {texts.GetLangTextNoFallBack(60057, "OPTION"), texts.GetLangTextNoFallBack(60058, "OPTION"),
            texts.GetLangTextNoFallBack(60059, "OPTION")};
}

FiveToneModel::FiveToneModel(FiveToneServices services)
    : services_(services),
      EditFiveToneSettings(services.data.RadioSettings.FiveTone),
      form_(FiveToneFormRows(), {&EditFiveToneSettings}, FormContext{services.data, services.texts}),
      grid_(EditFiveToneSettings, services.texts),
      info_(EditFiveToneSettings, services.texts) {
    // The callbacks hold this, so the model must stay at its address. They are set before
    // ShowFiveToneData, so the first showing already runs AfterStore.
    infoStep.storeShown = [this](FiveToneSettingsData&) { info_.StoreShown(); };
    infoStep.check = [this](const FiveToneSettingsData&) { return info_.Check(); };
    form_.afterStore = [this](int index) { AfterStore(index); };
    grid_.showStandard = [this](const std::string& name) { ShowStandard(name); };
    form_.FillLists();
    form_.ApplyVisibility({}, 0);
    ShowFiveToneData();
}

void FiveToneModel::ShowStandard(const std::string& name) {
    infoText_ = Show5ToneStandardTable(name, EditFiveToneSettings, services_.texts);
}

void FiveToneModel::AfterStore(int index) {
    if (index == k5ToneDecodeStandard) {
        const int position = form_.Position(k5ToneDecodeStandard);
        // A store that does not move the standard ends here, so a decode tone time set by hand
        // survives it.
        if (position == shownDecodeStandard_) return;
        shownDecodeStandard_ = position;
        const std::string name = form_.Text(k5ToneDecodeStandard);
        ShowStandard(name);
        // While the record is shown, its own decode tone time follows at once.
        if (!form_.IsLoading) form_.SetPosition(k5ToneDecodeToneTime, FiveToneToneLength(name) - kFirstToneLength);
    } else if (index == k5ToneStopCode) {
        // Position 0 is no stop code, and the stop time list is disabled with it.
        form_.SetEnabled(k5ToneStopTime, form_.Position(k5ToneStopCode) > 0);
    }
}

void FiveToneModel::SetDecodeFlag(int bit, bool ticked) {
    if (bit < 0 || bit >= kDecodeFlags) return;
    // For bit 2 the mask is 4: flags 3 become 7 when ticked, and 7 goes back to 3 when cleared.
    const int mask = 1 << bit;
    decodeFlags_ = static_cast<Integer>(ticked ? (decodeFlags_ | mask) : (decodeFlags_ & ~mask));
}

void FiveToneModel::ChoosePttStandard(int i, int position) {
    const int count = static_cast<int>(Standards().size());
    // An outside position falls back to the first standard. Choosing the standard already set
    // returns before the length is touched, so a length picked by hand stays.
    if (position < 0 || position >= count) position = 0;
    if (position == pttStandard_[Slot(i)]) return;
    pttStandard_[Slot(i)] = position;
    const std::string& name = Standards()[static_cast<std::size_t>(position)];
    pttLength_[Slot(i)] = FiveToneToneLength(name) - kFirstToneLength;
    ShowStandard(name);
}

void FiveToneModel::ChoosePttLength(int i, int position) {
    if (position < 0 || position >= static_cast<int>(Lengths().size())) return;
    pttLength_[Slot(i)] = position;
}

void FiveToneModel::LeavePttCode(int i) {
    grid_.Commit();
    pttCode_[Slot(i)] = CompressRepeatDigits(pttCode_[Slot(i)]);
}

// The new own ID and the edits still held in members go into the working copy first, because
// ShowFiveToneData reloads them from it. ForgetCodeEditor runs before the save, so that a code
// still being typed is in its entry when StoreRows converts it for the new ID.
void FiveToneModel::LeaveSelfId() {
    StoreFixedValue(EditFiveToneSettings.UncodeTones, selfId_);
    grid_.ForgetCodeEditor();
    SaveFiveToneData();
    ShowFiveToneData();
}

void FiveToneModel::PrepareSpecialCall(int target) {
    // For target 0 the code being typed is written back and its editor closed, so a later Commit
    // cannot put that text over a composed code.
    if (target == 0) grid_.ForgetCodeEditor();
    SpecialCallTarget = target;
}

void FiveToneModel::ShowPttCode(int i, FiveToneIdData& e) {
    if (e.ToneCount > kFiveToneCodeKeys) e.ToneCount = 0;
    if (e.ToneSet >= kFiveToneStandards) e.ToneSet = 0;
    pttCode_[Slot(i)] = ShownToneCode(TrimBlanks(FixedValue(e.Tones)), e.ToneCount);
    // Choosing the standard can set that standard's length, so the stored length is put in after
    // it. A ToneLong of 25 counts as 70 and gives position 40.
    ChoosePttStandard(i, e.ToneSet);
    pttLength_[Slot(i)] = (e.ToneLong >= kFirstToneLength && e.ToneLong <= kLastToneLength ? e.ToneLong : kDefaultToneLength) -
                          kFirstToneLength;
}

void FiveToneModel::ShowFiveToneData() {
    FiveToneSettingsData& w = EditFiveToneSettings;
    selfId_ = FixedValue(w.UncodeTones);
    // While this is set, AfterStore leaves the stored decode tone time alone when the standard is
    // shown.
    form_.IsLoading = true;
    for (int i = k5ToneDecodeStandard; i < kFiveToneLists; ++i) form_.ShowValue(i);
    form_.IsLoading = false;
    // The first information entry; while it is the one shown, its edits stay in the area.
    info_.ChooseEntry(0);
    // The mask keeps the lowest seven bits. Saving applies it again, so higher stored bits are
    // dropped.
    decodeFlags_ = static_cast<Integer>(w.UncodeCheckBits & 0x7F);
    sideTone_ = w.Beep > 0;
    encodeFlag_ = w.Encode_Check2 > 0;
    grid_.ShowRows();
    ShowPttCode(0, w.InfoStart);
    ShowPttCode(1, w.InfoEnd);
}

void FiveToneModel::SaveFiveToneData() {
    FiveToneSettingsData& w = EditFiveToneSettings;
    StoreFixedValue(w.UncodeTones, selfId_);
    w.UncodeToneCount = static_cast<Byte>(FixedValue(w.UncodeTones).size());
    // The lists stored their choices as they were made.
    w.UncodeCheckBits = static_cast<Integer>(decodeFlags_ & 0x7F);
    w.Beep = sideTone_ ? 1 : 0;
    w.Encode_Check2 = encodeFlag_ ? 1 : 0;
    FiveToneIdData* ptt[] = {&w.InfoStart, &w.InfoEnd};
    for (int i = 0; i < 2; ++i) {
        FiveToneIdData& e = *ptt[i];
        // Compressed here too, since a save can come before LeavePttCode has run for the box.
        const std::string code = CompressRepeatDigits(pttCode_[Slot(i)]);
        StoreFixedValue(e.Tones, code);
        e.ToneCount = static_cast<Byte>(std::min<std::size_t>(code.size(), 255));
        // A negative position, meaning no standard, is stored as 0.
        e.ToneSet = static_cast<Byte>(std::max(pttStandard_[Slot(i)], 0));
        e.ToneLong = static_cast<Byte>(pttLength_[Slot(i)] + kFirstToneLength);
    }
    grid_.StoreRows(selfId_);
}

bool FiveToneModel::SelfIdStillNeeded() const {
    // With an own ID set, placeholders are no obstacle. Free entries are passed over below, as
    // their codes are not in use.
    if (!FixedValue(EditFiveToneSettings.UncodeTones).empty()) return false;
    return std::any_of(EditFiveToneSettings.Info.begin(), EditFiveToneSettings.Info.end(), [](const FiveToneIdData& e) {
        return e.Valid >= 1 && FixedValue(e.Tones).find(kSelfIdPlaceholder) != std::string::npos;
    });
}

// The open cell is committed before the save, because StoreRows reads both cells and entries. Both
// refusals return before the data set changes, though the working copy already holds the edits. A
// failed information check returns text 0, a missing own ID the number of its message.
FiveToneOkResult FiveToneModel::Ok() {
    grid_.Commit();
    SaveFiveToneData();
    if (infoStep.storeShown) infoStep.storeShown(EditFiveToneSettings);
    if (infoStep.check && !infoStep.check(EditFiveToneSettings)) return {false, 0};
    // A placeholder of the own ID without an own ID would fail the radio's write later.
    if (SelfIdStillNeeded()) return {false, kSelfIdMissingText};
    services_.data.RadioSettings.FiveTone = EditFiveToneSettings;
    // Comes after the copy, since it works on the data set and not on the working copy.
    FixSignallingRefs(services_.data, services_.redraw);
    return {true, 0};
}

}  // namespace k230r
