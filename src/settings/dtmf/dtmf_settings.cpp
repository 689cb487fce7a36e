/*
 * Turns the stored DTMF settings into lists, code box texts and switches, and back again on OK.
 * The model edits a private copy of the record: list choices go straight into it through the form,
 * while the code boxes, the self ID and the switches live in members of the model until Ok puts
 * them there. AfterStore carries the dependencies between fields, from the auto reset time to the
 * pause list and from the interval character to the composed codes. The data set takes the record
 * as a whole, after the check in Ok has passed.
 */
#include "settings/dtmf/dtmf_settings.h"

#include <algorithm>
#include <vector>

#include "core/text/pub_fun.h"
#include "settings/dtmf/composed_codes.h"

namespace k230r {

namespace {

using DS = DtmfSettingsData;

std::vector<ItemPiece> Literals(std::initializer_list<const char*> texts) {
    std::vector<ItemPiece> out;
    for (const char* t : texts) out.push_back(LiteralItem(t));
    return out;
}

// Text 1755 (none) carrying 255, then the interval characters carrying 10 to 15.
void ProvideGroupCodes(const FormContext& context, std::vector<ComboEntry>& items) {
    items.push_back({context.texts.GetLangText(1755, "OTHER"), 255});
    Long value = 10;
    for (const char* c : {"A", "B", "C", "D", "*", "#"}) items.push_back({c, value++});
}

std::vector<ComboEntry> PauseItems(const LanguageTexts& texts, Long autoReset) {
    std::vector<ComboEntry> items{{texts.GetLangText(1755, "OTHER"), 0}};
    // The list ends at the auto reset time: 7 gives none, 5, 6 and 7, and a time below 5 leaves
    // the none entry alone.
    for (Long n = 5; n <= autoReset; ++n) items.push_back({std::to_string(n), n});
    return items;
}

// Text 1755 (none), then 5 to 75: the list before the auto reset time is known.
void ProvidePauses(const FormContext& context, std::vector<ComboEntry>& items) {
    items = PauseItems(context.texts, 75);
}

std::vector<FormRow> MakeRows() {
    std::vector<FormRow> rows(dtmf::kRows);
    for (int i = 0; i < dtmf::kRows; ++i) {
        rows[static_cast<std::size_t>(i)].index = i;
        // Rows start inert and those filled below become live, so gaps in the numbering still have
        // a row and the index equals the position.
        rows[static_cast<std::size_t>(i)].inert = true;
    }
    const auto row = [&](int index, const char* helpKey, long label, std::vector<ItemPiece> items, FieldRef field,
                         int valueOffset = 0) -> FormRow& {
        FormRow& r = rows[static_cast<std::size_t>(index)];
        r.tab = 0;
        r.inert = false;
        r.helpKey = helpKey;
        r.labelId = label;
        r.items = std::move(items);
        r.field = field;
        r.valueOffset = valueOffset;
        return r;
    };
    using namespace dtmf;
    std::vector<ItemPiece> speeds;
    for (int ms : {50, 100, 200, 300, 500}) speeds.push_back(NumberItems(ms, 1, 1, 1780));
    row(kSpeed, "DTMF Transmitting Time", 1741, speeds, Field(0, &DS::Speed));
    // The offset of 10 makes the first character store 10, so "*" at position 4 stores 14, the
    // same value it carries in the group code list.
    row(kInterval, "DTMF Interval Character", 1604, Literals({"A", "B", "C", "D", "*", "#"}), Field(0, &DS::InterCode),
        10);
    row(kGroup, "Group Code", 1605, {}, Field(0, &DS::GroupCode)).provider = &ProvideGroupCodes;
    row(kAck, "Decoding Response", 1606, {TextItem(1650), TextItem(1651), TextItem(1653)}, Field(0, &DS::UncodeAck));
    row(kFirstDigit, "First Digit Time", 1607, {NumberItems(0, 10, 251)}, Field(0, &DS::EncodeDelay));
    row(kPretime, "Pretime", 1608, {NumberItems(10, 10, 250)}, Field(0, &DS::TM), 1);
    row(kAutoReset, "Auto Reset Time", 1609, {NumberItems(0, 1, 251)}, Field(0, &DS::DECTM));
    row(kLapse, "Time lapse after encode", 1610, {NumberItems(10, 10, 250)}, Field(0, &DS::ENDTM), 1);
    row(kPause, "PTT ID Pause Time", 1611, {}, Field(0, &DS::LOCKOUTTM)).provider = &ProvidePauses;
    row(kDCode, "D Code Pause", 1615, {TextItem(1755), NumberItems(1, 1, 16, 1781)}, Field(0, &DS::D_Code));
    return rows;
}

DtmfCodeData& BoxCode(DtmfSettingsData& d, int box) {
    switch (box) {
        case kDtmfStartBox: return d.EncStart;
        case kDtmfEndBox: return d.EncEnd;
        case kDtmfKillBox: return d.Kill;
        case kDtmfStunBox: return d.Stun;
        default: return d.EncInfo[static_cast<std::size_t>(std::clamp(box, 0, 15))];
    }
}

// The code as its box shows it: the first Length characters, "E" and "F" as "*" and "#".
std::string ShownCode(const DtmfCodeData& code) {
    // A length of zero or less shows nothing, and one above 16 is cut to 16 before the substring
    // is taken.
    if (code.Length <= 0) return {};
    const auto units = code.Code.view().substr(0, std::min<std::size_t>(static_cast<std::size_t>(code.Length), 16));
    return DtmfDataToText(Utf16ToUtf8(units));
}

bool AllDigits(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

std::span<const FormRow> DtmfRows() {
    static const std::vector<FormRow> rows = MakeRows();
    return rows;
}

FilteredKey FilterDtmfKey(char32_t key) {
    // Keys outside printable ASCII, such as backspace, are left to the shared filter, so the tests
    // below see plain characters.
    if (key < 32 || key >= 127) return FilterKey(KeyFilterKind::Digits, key);
    if ((key >= U'0' && key <= U'9') || key == U'*' || key == U'#' || (key >= U'A' && key <= U'D')) {
        return {KeyAction::Pass, key};
    }
    if (key >= U'a' && key <= U'd') return {KeyAction::Pass, key - U'a' + U'A'};
    return {KeyAction::Swallow, key};
}

std::string DtmfCodeLabel(int code) { return "M" + std::to_string(code + 1); }

int DtmfBoxKeys(int box) { return box == kDtmfKillBox || box == kDtmfStunBox ? kDtmfKillStunKeys : kDtmfCodeKeys; }

// IsLoading stays set until the end, so showing the interval does not rewrite codes. The interval
// and the pause are corrected in work_ before they are shown, as their lists have no entry for an
// outside value. work_ is declared ahead of form_, which takes its address.
DtmfModel::DtmfModel(DataSet& data, const LanguageTexts& texts, ListRedraw& redraw)
    : data_(data), redraw_(redraw), work_(data.RadioSettings.Dtmf), form_(DtmfRows(), {&work_}, FormContext{data, texts}) {
    using namespace dtmf;
    form_.afterStore = [this](int index) { AfterStore(index); };
    form_.IsLoading = true;
    form_.FillLists();
    form_.ApplyVisibility({}, 0);
    form_.ShowValue(kSpeed);
    const std::u16string id = TrimFixedString(work_.ID);
    if (!id.empty() && AllDigits(id)) {
        // A stored "12" becomes "120", and longer digits are cut to three. An ID that is empty or
        // holds something other than digits leaves the box empty.
        selfId_ = CompleteToThree(Utf16ToUtf8(id.substr(0, 3)));
        work_.ID.assign(Utf8ToUtf16(selfId_));
    } else {
        work_.ID.assign(u"");
    }
    if (work_.InterCode < 10 || work_.InterCode > 15) work_.InterCode = 14;
    form_.ShowValue(kInterval);
    form_.ShowValue(kGroup);
    for (int box = 0; box < kDtmfBoxes; ++box) codes_[static_cast<std::size_t>(box)] = ShownCode(BoxCode(work_, box));
    form_.ShowValue(kAck);
    form_.ShowValue(kFirstDigit);
    form_.ShowValue(kPretime);
    // The auto reset time first, so that the pause list reaches it before the pause is shown.
    form_.ShowValue(kAutoReset);
    if (work_.LOCKOUTTM < 5) work_.LOCKOUTTM = 0;
    form_.ShowValue(kPause);
    form_.ShowValue(kLapse);
    form_.ShowValue(kDCode);
    // A switch shows ticked for 1 only; 2 and more are no setting of it and become 0.
    if (work_.Beep >= 2) work_.Beep = 0;
    beep_ = work_.Beep == 1;
    if (work_.PTTID >= 2) work_.PTTID = 0;
    pttId_ = work_.PTTID == 1;
    form_.IsLoading = false;
}

// Rebuilds the pause list and selects the old value again. With a pause of 60 and a new auto reset
// time of 30 the value is gone, so position 0, none, is taken; a negative keep selects nothing.
void DtmfModel::FillPauseList(Long autoReset, Long keep) {
    std::vector<ComboEntry> items = PauseItems(form_.context().texts, autoReset);
    int position = -1;
    if (keep >= 0) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const ComboEntry& e) { return e.value == keep; });
        position = found != items.end() ? static_cast<int>(found - items.begin()) : 0;
    }
    form_.SetItems(dtmf::kPause, std::move(items));
    if (position >= 0) form_.SetPosition(dtmf::kPause, position);
}

void DtmfModel::AfterStore(int index) {
    switch (index) {
        case dtmf::kAutoReset: {
            const PlainCombo& pause = form_.Combo(dtmf::kPause).list;
            // Read before FillPauseList replaces the items, since the old position may mean
            // another value in the new list.
            const Long keep = pause.CurrentIndex() >= 0 ? pause.ListValue(pause.CurrentIndex()) : -1;
            FillPauseList(form_.FieldValue(dtmf::kAutoReset), keep);
            break;
        }
        case dtmf::kInterval:
            // Loading shows the interval before the codes.
            if (!form_.IsLoading) {
                // The first 18 boxes leave out kill and stun, so a code there that happens to have
                // a composed shape is not changed.
                RewriteForInterval(std::span(codes_).first(kDtmfComposedBoxes), IntervalText(), selfId_);
            }
            break;
        default: break;
    }
}

void DtmfModel::LeaveSelfId() {
    // Completed first because the rewrite appends the ID as given, and with fewer than three
    // digits the codes would lose their shape.
    selfId_ = CompleteToThree(selfId_);
    RewriteForSelfId(std::span(codes_).first(kDtmfComposedBoxes), IntervalText(), selfId_);
}

void DtmfModel::ComposeSpecialCall(std::string_view number) {
    if (!CanCompose()) return;
    // A self ID box left empty takes "000" first, so the code has the long shape.
    if (selfId_.size() < 3) LeaveSelfId();
    // The qualifier is needed: the member of the same name hides the free function.
    codes_[static_cast<std::size_t>(CurDTMFEditID)] = k230r::ComposeSpecialCall(number, IntervalText(), selfId_);
}

DtmfModel::OkResult DtmfModel::Ok() {
    const std::u16string kill = TrimFixedString(Utf8ToUtf16(codes_[kDtmfKillBox]));
    // Two empty boxes do not count as equal. The refusal returns before anything is written, so
    // the dialog can go on with its edits.
    if (!kill.empty() && kill == TrimFixedString(Utf8ToUtf16(codes_[kDtmfStunBox]))) {
        return {false, 3001, kDtmfKillBox};
    }
    work_.ID.assign(Utf8ToUtf16(CompleteToThree(selfId_)));
    work_.Beep = beep_ ? 1 : 0;
    work_.PTTID = pttId_ ? 1 : 0;
    for (int box = 0; box < kDtmfBoxes; ++box) {
        const std::u16string text = Utf8ToUtf16(DtmfTextToData(codes_[static_cast<std::size_t>(box)]));
        DtmfCodeData& code = BoxCode(work_, box);
        code.Length = static_cast<Integer>(std::min<std::size_t>(text.size(), 16));
        code.Code.assign(text);
    }
    data_.RadioSettings.Dtmf = work_;
    // Works on the data set, so the new record has to be in it first.
    FixSignallingRefs(data_, redraw_);
    return {};
}

}  // namespace k230r
