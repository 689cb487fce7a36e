/*
 * Keeps a working copy of one channel record, rec_, in step with the boxes, lists, check marks and
 * contact button that show it. Loading copies a table row or the template into rec_ and fills the
 * controls while IsLoading holds back ComboChanged. After that a choice runs through ComboChanged
 * or CheckChanged into rec_, and the type rules open or close the controls that depend on it.
 * Typed frequencies and tones wait in their boxes until commit or save reads them. The channel
 * table itself is written only in save, once the name has passed its test.
 */
#include "editors/channel_editor.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/model/freq_codec.h"
#include "core/model/item_numbers.h"
#include "core/model/unique_names.h"
#include "core/text/fixed_text.h"
#include "core/text/numbers.h"
#include "core/text/radio_text.h"
#include "lists/cell_format.h"
#include "lists/combo_fillers.h"
#include "lists/name_lookup.h"

namespace k230r {

using namespace channel;

namespace {

constexpr long kLastRow = kChannels;        // VFO B
// Rows above this one are the VFOs: their name box is closed, and saving them with an empty name
// does not mark them unused.
constexpr long kLastMemoryRow = 4000;
constexpr int kNameLength = 16;
// Indexed by box number and counted in characters; setText allows more when the text already shown
// is longer.
constexpr std::array<int, kBoxes> kBoxLength{9, 9, 5, 5, kNameLength};

// Takes over the shown texts only. Where the combo's values matter too, as for the five-tone IDs,
// they have to be read before the combo is filled again.
std::vector<std::u16string> ComboTexts(const TwoColumnCombo& combo) {
    std::vector<std::u16string> items;
    items.reserve(static_cast<std::size_t>(combo.Count()));
    for (int i = 0; i < combo.Count(); ++i) items.push_back(Utf8ToUtf16(combo.ListText(i)));
    return items;
}

// Both ends are included, so 0 to 15 gives sixteen entries, and with a first number of 0 an
// entry's position equals its number.
std::vector<std::u16string> NumberTexts(int first, int last) {
    std::vector<std::u16string> items;
    for (int n = first; n <= last; ++n) items.push_back(IdToText(n));
    return items;
}

// A number list's entry as its number; 0 for a text that is not one.
int NumberOf(const ChannelChoice& list) {
    if (list.index < 0) return 0;
    const auto n = ReadNumberText(list.items[static_cast<std::size_t>(list.index)]);
    // Clamped before the cast, so a text such as 40000 gives 32767 instead of wrapping to a
    // negative number.
    return n ? static_cast<int>(std::clamp<Long>(*n, -32768, 32767)) : 0;
}

// A key list: text 20050, then the ID of every slot with an ID, each standing for the lowest slot
// (1-based) that holds that ID.
template <class Keys>
void FillKeyList(const Keys& keys, std::u16string none, ChannelChoice& list, std::vector<int>& slots) {
    list.items = {std::move(none)};
    slots = {0};
    std::map<int, int> lowest;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int id = keys[i].KeyID;
        if (id == 0) continue;
        // try_emplace leaves an ID that is already known alone: with ID 7 in slots 3 and 9, the
        // list shows 7 twice and both entries lead to slot 3.
        lowest.try_emplace(id, static_cast<int>(i) + 1);
        list.items.push_back(IdToText(id));
        slots.push_back(lowest[id]);
    }
}

// The text a key reference shows: text 20050 for none, else the ID of its slot ("0" for a slot
// without ID).
template <class Keys>
std::u16string KeyText(const Keys& keys, int slot, const std::u16string& none) {
    // Slots count from 1, so 0 is the reference to no key, and a slot past the table reads the
    // same way.
    if (slot < 1 || slot > static_cast<int>(keys.size())) return none;
    return IdToText(keys[static_cast<std::size_t>(slot - 1)].KeyID);
}

// The field a check box shows.
int CheckField(const ChannelData& r, int box) {
    // CheckChanged holds the opposite mapping, and the two must agree for the boxes it stores.
    // kSimplexTdma and kThroughMode are shown from their fields here but have no case there, so
    // ticking them changes no field.
    switch (box) {
        case kTxProhibit: return r.OVIE;
        case kReverse: return r.Invert;
        case kSimplexTdma: return r.TDMA;
        case kTdmaAdaptive: return r.TRUNK;
        case kDigAprsRx: return r.BS_Mode;
        case kCallConfirm: return r.OacsuSet;
        case kTalkAround: return r.TalkAround;
        case kAlone: return r.Alone;
        case kRanging: return r.link_measure;
        case kThroughMode: return r.simplex;
        case kSmsConfirm: return r.Response;
        case kRxOnly: return r.RXONLY;
        case kAutoScan: return r.AutoScan;
        case kAnaAprsMute: return r.AnaAprsMute;
        case kTxTalkAlias: return r.SctTxTalkAliasEn;
        default: return 0;
    }
}

// The cast follows the field's type without a range check, so the value has to fit before it gets
// here.
template <class T>
void Put(T& field, int value) {
    field = static_cast<T>(value);
}

}  // namespace

// Text that is no number becomes 251.1, and a number outside the limits is pulled to 50.0 or
// 260.0. What lies between gets one decimal, so 100 comes back as 100.0.
std::u16string Check_DefindCTCSS(std::u16string_view text) {
    const auto value = ParseDouble(Utf16ToUtf8(text));
    if (!value) return u"251.1";
    if (*value < kLowestUserTone) return u"50.0";
    if (*value > kHighestUserTone) return u"260.0";
    return Utf8ToUtf16(FormatFixed(*value, 1));
}

// The CTCSS list is built once and must exist before load runs, because the stored tone positions
// are checked against its size.
ChannelEditorModel::ChannelEditorModel(ChannelEditorServices services)
    : s_(services), ctcss_(CtcssItems(services.editor.texts)) {
    load();
}

// Counts from 1 and is read afresh from the shared configuration on each call, so a stored 0 acts
// as row 1. The table index is one less.
long ChannelEditorModel::row() const {
    return std::clamp<long>(s_.editor.cfg.CurListRow[kListType], 1, kLastRow);
}

std::string ChannelEditorModel::caption() const {
    if (templateMode()) return DefaultChannelTitle(s_.editor.texts);
    return s_.editor.texts.GetLangText(20000, "OTHER") + "---" + GetItemNumberText(kListType, row(), 0);
}

bool ChannelEditorModel::canPrev() const { return !templateMode() && row() > 1; }
bool ChannelEditorModel::canNext() const { return !templateMode() && row() < kLastRow; }

// The receive and transmit side share one list of each kind, so a position means the same tone on
// both.
const std::vector<std::u16string>& ChannelEditorModel::toneItems(int tone) const {
    return tone == kRxCtcss || tone == kTxCtcss ? ctcss_ : DcsItems();
}

std::u16string ChannelEditorModel::text(long id) const { return Utf8ToUtf16(s_.editor.texts.GetLangText(id, "OTHER")); }

// ---- Load --------------------------------------------------------------------------------------

void ChannelEditorModel::load() {
    // Writes the clamped row back, so the configuration holds a row that exists.
    if (!templateMode()) s_.editor.cfg.CurListRow[kListType] = row();
    // Only ComboChanged obeys this flag. setTone and CheckChanged still write to rec_ during a
    // load, so an out-of-range tone or two flags that exclude each other are settled there and
    // then.
    IsLoading = true;
    typed_ = {};
    // ShowCheck acts only on a difference. Starting from unchecked boxes makes each flag set in
    // the new record pass through CheckChanged.
    for (ChannelCheck& box : checks_) box = {};
    for (int i = 0; i < kChecks; ++i) k(i).visible = CheckSpec(i).frame != Frame::Hidden;
    for (int i = 0; i < kCombos; ++i) c(i).visible = ComboSpec(i).frame != Frame::Hidden;
    for (ChannelChoice& t : tones_) t = {};
    FillChannelCombos();
    LoadItem();
    // The APRS PTT modes, report type and report channel, by the accessory flags.
    for (int i : {kAnaAprsPtt, kDigAprsPtt, kAprsReportType, kReportChannel}) c(i).visible = extendedOn(8);
    // Shown whatever CheckSpec says about its frame.
    k(kTdmaAdaptive).visible = true;
    // The encryption controls' first state; the channel type's rules below decide.
    if (c(kType).index == 0) {
        for (int i : {kPrivacy, kArc4Key, kEncryptKind, kAesKey, kMultiKey, kRandomKey}) c(i).enabled = false;
    } else if (encryptionType() != 0) {
        c(kPrivacy).enabled = false;
        for (int i : {kArc4Key, kEncryptKind, kAesKey}) c(i).enabled = true;
        const bool aes = c(kEncryptKind).index == 0;
        c(kArc4Key).enabled = !aes;
        for (int i : {kAesKey, kMultiKey, kRandomKey}) c(i).enabled = aes;
        // Both need a key, and slot 0 means none. For types 0 to 3 the rules called at the end set
        // these controls again; only another type keeps this state.
        c(kMultiKey).enabled = c(kRandomKey).enabled = rec_.EMG_Key >= 1;
    } else {
        c(kPrivacy).enabled = true;
        for (int i : {kArc4Key, kEncryptKind, kAesKey, kMultiKey, kRandomKey}) c(i).enabled = false;
    }
    // From here a selection stores again, so the rules below can correct the record. A type 2
    // channel with RPGA 1, for instance, has its signalling list moved to entry 0 and RPGA set to
    // 0.
    IsLoading = false;
    c(kFiveToneBot).enabled = c(kFiveToneEot).enabled = c(kSignal).index == 3;
    ApplyChannelTypeRules(rec_.Type);
}

void ChannelEditorModel::FillChannelCombos() {
    const DataSet& d = data();
    const LanguageTexts& texts = s_.editor.texts;
    for (int i = 0; i < kCombos; ++i) {
        c(i).items = FixedComboItems(i, texts, s_.editor.cfg.BandCode);
        // With nothing selected, the next Select cannot take its early return, and
        // FillTxPermitList has no earlier record's choice to carry over.
        c(i).index = -1;
    }
    // Holds the texts for type 0 until FillTxPermitList refills the list for the loaded type.
    c(kTxPermit).items = TxPermitItems(texts, 0);
    c(kColourCode).items = NumberTexts(0, 15);
    PlainCombo combo;
    FillRadioIdCombo(d, combo);
    c(kRadioId).items = ComboTexts(combo);
    FillScanListCombo(d, texts, combo);
    c(kScanList).items = ComboTexts(combo);
    FillRxGroupListCombo(d, texts, combo);
    c(kRxGroup).items = ComboTexts(combo);
    FillDtmfIdCombo(d, combo);
    c(kDtmfId).items = ComboTexts(combo);
    Fill2ToneIdCombo(d, combo);
    c(kTwoToneId).items = ComboTexts(combo);
    Fill5ToneIdCombo(d, combo);
    c(kFiveToneId).items = ComboTexts(combo);
    fiveToneIds_.clear();
    // Has to run before the combo is reused for the roaming zones. The record stores one less than
    // the combo's value.
    for (int e = 0; e < combo.Count(); ++e) fiveToneIds_.push_back(static_cast<int>(combo.ListValue(e)) - 1);
    // Pairs with the extra last text that the two lists below receive. fiveToneIds_ and those
    // lists must keep the same order, as ComboChanged uses one position for both.
    fiveToneIds_.push_back(100);
    c(kFiveToneBot).items = c(kFiveToneId).items;
    c(kFiveToneBot).items.push_back(text(29979));
    c(kFiveToneEot).items = c(kFiveToneBot).items;
    FillRoamZoneCombo(d, combo, texts.GetLangText(20050, "OTHER"));
    c(kRoamZone).items = ComboTexts(combo);
    c(kTwoToneDecode).items.clear();
    for (std::size_t i = 0; i < d.TwoToneDecodeList.size(); ++i) {
        // Unused entries are left out, so a position is not a number: with entries 1 and 4 used,
        // the text 4 stands at position 1. ComboChanged therefore reads the number from the text.
        if (d.TwoToneDecodeList[i].Valid > 0) c(kTwoToneDecode).items.push_back(IdToText(static_cast<Long>(i) + 1));
    }
    FillKeyList(d.AesKeyList, text(20050), c(kAesKey), aesSlots_);
    FillKeyList(d.Arc4KeyList, text(20050), c(kArc4Key), arc4Slots_);
    // Stays empty until FillSquelchModeList runs, because the modes on offer depend on tone types,
    // signalling and the reverse box.
    c(kSquelch).items.clear();
    squelchModes_.clear();
}

void ChannelEditorModel::LoadItem() {
    const long index = row() - 1;
    // A copy, so leaving the editor or moving on without a save leaves the table as it was.
    rec_ = templateMode() ? s_.templates.ChannelTemplate : data().ChannelList[static_cast<std::size_t>(index)];
    // An unused entry opens as a new channel built from the template, while the table entry
    // remains unused until it is saved.
    if (rec_.Valid <= 0) {
        rec_ = NewChannelFromDefault(s_.editor.cfg, s_.templates.ChannelTemplate, static_cast<int>(row()),
                                     s_.editor.ansi);
    }
    // Frequencies that are no number at all (a damaged file) open in the middle of the band.
    if (!std::isfinite(rec_.RX_Fre)) rec_.RX_Fre = BandMiddle(s_.editor.cfg, 0);
    // Dup is reset along with the offset, since 1 and 2 mean a transmit frequency above or below
    // the receive frequency.
    if (!std::isfinite(rec_.Offset_Fre)) {
        rec_.Offset_Fre = 0;
        rec_.Dup = 0;
    }

    std::u16string name = TrimFixedString(rec_.Name.view());
    boxes_[kName].enabled = templateMode() || row() <= kLastMemoryRow;
    // A VFO with no stored name shows its item text in the closed box; a memory channel gets a
    // default name further down.
    if (!templateMode() && row() > kLastMemoryRow && name.empty()) {
        name = Utf8ToUtf16(GetItemNumberText(kListType, row(), 0));
    }
    if (!templateMode() && name.empty()) name = GetDefaultChannelName(data(), index, s_.editor.ansi);
    SetNameText(std::move(name));

    boxes_[kRxFre].text = Utf8ToUtf16(FormatFre(rec_.RX_Fre));
    boxes_[kTxFre].text = Utf8ToUtf16(GetTxFreText(rec_.RX_Fre, rec_.Dup, rec_.Offset_Fre));
    boxes_[kCorrection].text = Utf8ToUtf16(CorrectFreValueToText(rec_.Offset_Fre_Ex));

    // The type comes first: its rules refill the transmit permit texts and decide whether kSignal
    // is enabled, and both are used below.
    ShowCombo(kType, rec_.Type);
    ApplyChannelTypeRules(c(kType).index);
    ShowCombo(kTxPermit, rec_.RepLock);
    ShowCombo(kPower, rec_.Power);
    ShowCombo(kBandwidth, rec_.WN);
    ShowCombo(kRxToneType, rec_.Dec_Type);
    ShowTone(kRxCtcss, rec_.Dec_CTCSS, static_cast<int>(ctcss_.size()));
    ShowTone(kRxDcs, rec_.Dec_DCS, static_cast<int>(DcsItems().size()));
    ShowCombo(kTxToneType, rec_.Enc_Type);
    ShowTone(kTxCtcss, rec_.Enc_CTCSS, static_cast<int>(ctcss_.size()));
    ShowTone(kTxDcs, rec_.Enc_DCS, static_cast<int>(DcsItems().size()));
    // ComboChanged does nothing during a load, so the side effects of the lists are called by hand
    // here and further down.
    ShowToneValueBoxes();
    ShowContact();
    ShowByText(kRadioId, GetRadioIdName(data(), rec_.Own_ID));
    // Remembers the wanted mode apart from the list, which may not offer it. Anything outside 0 to
    // 4 counts as 0.
    squelchShadow_ = rec_.SQLCON >= 0 && rec_.SQLCON <= 4 ? rec_.SQLCON : 0;
    ShowCombo(kSignal, rec_.RPGA);
    // The three ID fields count from 0 and their texts from 1, so DTMFCode 4 looks for 5. An ID
    // that is not in the list shows the first entry, and the field keeps its value for now.
    ShowByText(kDtmfId, IdToText(static_cast<Long>(rec_.DTMFCode) + 1));
    ShowByText(kTwoToneId, IdToText(static_cast<Long>(rec_.RPGRCODE_2T) + 1));
    ShowByText(kFiveToneId, IdToText(static_cast<Long>(rec_.RPGRCODE_5T) + 1));
    // Where the type has closed kSignal, its rules have closed the three ID lists as well, and
    // they must not be opened again.
    if (c(kSignal).enabled) EnableSignallingIdCombo(c(kSignal).index);
    ShowCombo(kPttId, rec_.Ptt_ID);
    RebuildColourCodes();
    ShowCombo(kSlot, rec_.Slot);
    ShowByText(kScanList, GetScanListName(data(), s_.editor.texts, rec_.ScanList));
    ShowByText(kRxGroup, GetRxGroupListName(data(), s_.editor.texts, rec_.GroupID));
    ShowCombo(kPrivacy, rec_.EncryptionCode);
    ShowByText(kAesKey, KeyText(data().AesKeyList, rec_.EMG_Key, text(20050)));
    ShowCombo(kAnaAprsPtt, rec_.AprsUpDate);
    ShowCombo(kDigAprsPtt, rec_.DigiAprsUpDate);
    ShowCombo(kAprsReportType, rec_.AprsUpKind);
    ShowCombo(kReportChannel, rec_.DigiAprsUpNum);
    ShowByText(kRoamZone, GetRoamZoneName(data(), rec_.CurRoamZone, text(20050)));
    ShowCombo(kTdmaItem, rec_.roam_forbid);
    ApplyAprsReportRules();
    ShowByText(kTwoToneDecode, IdToText(rec_.R2ToneDecGroup));
    // Define_CTCSS holds tenths, so 2511 shows as 251.1.
    boxes_[kCustomTone].text = Utf8ToUtf16(FormatFixed(rec_.Define_CTCSS / 10.0, 1));
    // One at a time: a box's exclusion acts on the fields of the boxes shown after it.
    for (int box : {kTxProhibit, kReverse, kSimplexTdma, kTdmaAdaptive, kDigAprsRx, kCallConfirm, kTalkAround, kAlone,
                    kRanging, kThroughMode, kSmsConfirm, kRxOnly, kAutoScan, kAnaAprsMute, kTxTalkAlias}) {
        // The field is read at its turn, not beforehand. With Invert and TalkAround both 1,
        // showing kReverse sets TalkAround to 0, so kTalkAround then stays clear and reverse wins.
        ShowCheck(box, CheckField(rec_, box) > 0);
    }
    // A DMR mode past the list (data from elsewhere) shows the first entry and stays until chosen.
    ShowCombo(kDmrMode, rec_.DmrMode <= 3 ? rec_.DmrMode : 0);
    ShowByText(kArc4Key, KeyText(data().Arc4KeyList, rec_.Arc4_Key, text(20050)));
    ShowCombo(kMultiKey, rec_.MultiKey);
    ShowCombo(kRandomKey, rec_.RandomKey);
    ShowCombo(kSmsFor, rec_.SMSfor);
    ShowCombo(kAnaAprsFreq, rec_.AnaAprsTxPath);
    ShowCombo(kEncryptKind, rec_.ex_emg_kind);
    const std::u16string& none5 = c(kFiveToneBot).items.back();
    // Values below 100 are IDs counted from 0, so 4 looks for the text 5; 100 and above show the
    // extra last entry.
    ShowByText(kFiveToneBot, rec_.R5toneBot < 100 ? IdToText(rec_.R5toneBot + 1) : none5);
    ShowByText(kFiveToneEot, rec_.R5toneEot < 100 ? IdToText(rec_.R5toneEot + 1) : none5);
    // Comes last because it reads the tone types, the signalling and the reverse box as they are
    // now shown.
    FillSquelchModeList();
}

// A position outside the list shows the first entry. During a load that changes only the display
// and the field keeps its odd value; afterwards the selection is stored. An empty list stays
// without a selection.
void ChannelEditorModel::ShowCombo(int combo, int position) {
    const int size = static_cast<int>(c(combo).items.size());
    if (size == 0) return;
    Select(combo, position >= 0 && position < size ? position : 0);
}

// Takes the first entry with exactly this text, so of two entries with the same text the earlier
// one is shown. No match shows the first entry.
void ChannelEditorModel::ShowByText(int combo, std::u16string_view wanted) {
    const auto& items = c(combo).items;
    const auto at = std::find(items.begin(), items.end(), wanted);
    ShowCombo(combo, at == items.end() ? 0 : static_cast<int>(at - items.begin()));
}

// The early return is what ends the calls between boxes that act on each other: clearing a box
// that is already clear goes no further.
void ChannelEditorModel::ShowCheck(int check, bool checked) {
    if (k(check).checked == checked) return;
    k(check).checked = checked;
    CheckChanged(check);
}

void ChannelEditorModel::ShowTone(int tone, int value, int size) {
    // The list was just refilled, so showing a value always stores it; one past the list is 0.
    setTone(tone, value >= 0 && value < size ? value : 0);
}

void ChannelEditorModel::ShowContact() {
    const long index = rec_.Call_ID_Index;
    contact_.caption = GetContactName(data(), index);
    // ResolveContact reads the ID and call type back out of this tooltip, so its wording must
    // remain one that ParseContactCaption understands.
    contact_.toolTip =
        IdToText(GetContactId(data(), index)) + u" " + GetContactCallTypeText(data(), s_.editor.texts, index);
}

// With TDMA set the list ends at 14, and a stored 15 shows 0; without it 15 is offered too.
// Outside a load the selection is stored as well, so CC changes from 15 to 0 together with the
// list.
void ChannelEditorModel::RebuildColourCodes() {
    const int kept = rec_.CC >= 0 && rec_.CC <= 15 ? rec_.CC : 0;
    ChannelChoice& list = c(kColourCode);
    list.items = NumberTexts(0, rec_.TDMA != 0 ? 14 : 15);
    list.index = -1;
    Select(kColourCode, rec_.TDMA != 0 && rec_.CC == 15 ? 0 : kept);
}

void ChannelEditorModel::SetNameText(std::u16string name) {
    boxes_[kName].text = std::move(name);
    if (auto cut = LimitNameBytes(s_.editor.ansi, s_.editor.radio, boxes_[kName].text, kNameLength)) boxes_[kName].text = *cut;
    // A name that trims to nothing switches the other fields off, so changes to the name have to
    // come through here.
    fieldsEnabled_ = !TrimFixedViewBoth(boxes_[kName].text).empty();
}

// ---- The interplay -----------------------------------------------------------------------------

void ChannelEditorModel::setIndex(int combo, int position) {
    if (combo < 0 || combo >= kCombos) return;
    if (position < 0 || position >= static_cast<int>(c(combo).items.size())) return;
    // The user's choice runs the list's rule even on the entry already shown, as a click does.
    c(combo).index = position;
    ComboChanged(combo);
}

// For selections the program makes. An entry already shown runs no rule, which also stops
// ComboChanged and ApplyChannelTypeRules from calling each other without end. The position is not
// checked, so the caller must pass one that exists.
void ChannelEditorModel::Select(int combo, int position) {
    if (c(combo).index == position) return;
    c(combo).index = position;
    ComboChanged(combo);
}

// Stores at once, even during a load. A position outside the list is ignored and leaves both the
// list and the record alone.
void ChannelEditorModel::setTone(int tone, int position) {
    if (tone < 0 || tone >= kTones || position < 0 || position >= static_cast<int>(toneItems(tone).size())) return;
    tones_[static_cast<std::size_t>(tone)].index = position;
    switch (tone) {
        case kRxCtcss: rec_.Dec_CTCSS = static_cast<Integer>(position); break;
        case kTxCtcss: rec_.Enc_CTCSS = static_cast<Integer>(position); break;
        case kRxDcs: rec_.Dec_DCS = static_cast<Integer>(position); break;
        default: rec_.Enc_DCS = static_cast<Integer>(position); break;
    }
}

// Unlike setIndex, repeating the state already shown does nothing.
void ChannelEditorModel::setCheck(int check, bool checked) {
    if (check < 0 || check >= kChecks) return;
    ShowCheck(check, checked);
}

// Turns the shown entry into what the record stores: the position itself for fixed lists, a lookup
// for lists of names, and the number in the text or a parallel table of slots where position and
// stored value differ.
void ChannelEditorModel::ComboChanged(int combo) {
    if (IsLoading) return;
    const int p = c(combo).index;
    const auto itemText = [&] { return c(combo).items[static_cast<std::size_t>(p)]; };
    switch (combo) {
        case kType:
            // Must be stored before the rules run, because they read rec_.Type as well as their
            // parameter.
            Put(rec_.Type, p);
            s_.session.SkipHelpTip = rec_.Type == 1 && s_.session.ContactPicked;
            ApplyChannelTypeRules(rec_.Type);
            break;
        case kPower: Put(rec_.Power, p); break;
        case kBandwidth: Put(rec_.WN, p); break;
        case kRxToneType:
        case kTxToneType:
            Put(combo == kRxToneType ? rec_.Dec_Type : rec_.Enc_Type, p);
            ShowToneValueBoxes();
            FillSquelchModeList();
            break;
        case kRadioId: Put(rec_.Own_ID, static_cast<int>(FindRadioIdByName(data(), itemText(), 0))); break;
        case kTxPermit: Put(rec_.RepLock, p); break;
        case kSquelch:
            // The position has to be translated: with the modes 0 and 2 on offer, position 1
            // stores 2.
            squelchShadow_ = squelchModes_[static_cast<std::size_t>(p)];
            Put(rec_.SQLCON, squelchShadow_);
            break;
        case kSignal:
            Put(rec_.RPGA, p);
            if (c(kSignal).enabled) EnableSignallingIdCombo(p);
            // The rules also depend on the signalling: the two five-tone lists open only at entry
            // 3, and only for type 0 among types 0 to 3.
            ApplyChannelTypeRules(c(kType).index);
            FillSquelchModeList();
            break;
        // The text counts from 1 and the field from 0, so 5 stores 4. A text without a number
        // gives 0 from NumberOf, and max keeps that from becoming -1.
        case kDtmfId: Put(rec_.DTMFCode, std::max(NumberOf(c(combo)) - 1, 0)); break;
        case kTwoToneId: Put(rec_.RPGRCODE_2T, std::max(NumberOf(c(combo)) - 1, 0)); break;
        case kFiveToneId: Put(rec_.RPGRCODE_5T, std::max(NumberOf(c(combo)) - 1, 0)); break;
        case kPttId: Put(rec_.Ptt_ID, p); break;
        case kColourCode: Put(rec_.CC, p); break;
        case kSlot: Put(rec_.Slot, p); break;
        case kScanList: Put(rec_.ScanList, static_cast<int>(FindScanListByName(data(), itemText(), 255))); break;
        case kRxGroup: Put(rec_.GroupID, static_cast<int>(FindRxGroupListByName(data(), itemText(), 0))); break;
        case kPrivacy: Put(rec_.EncryptionCode, p); break;
        case kAesKey:
            Put(rec_.EMG_Key, aesSlots_[static_cast<std::size_t>(p)]);
            c(kMultiKey).enabled = c(kRandomKey).enabled = encryptionType() != 0 && rec_.EMG_Key > 0;
            break;
        // This field holds the number as shown, without the step down by one that the ID lists
        // above need.
        case kTwoToneDecode: Put(rec_.R2ToneDecGroup, std::max(NumberOf(c(combo)), 0)); break;
        case kAnaAprsPtt: Put(rec_.AprsUpDate, p); break;
        case kDigAprsPtt: Put(rec_.DigiAprsUpDate, p); break;
        case kAprsReportType:
            Put(rec_.AprsUpKind, p);
            ApplyAprsReportRules();
            c(kAnaAprsFreq).enabled = p == 1;
            break;
        case kReportChannel: Put(rec_.DigiAprsUpNum, p); break;
        case kRoamZone: Put(rec_.CurRoamZone, static_cast<int>(FindRoamZoneByName(data(), itemText(), 1))); break;
        case kTdmaItem: Put(rec_.roam_forbid, p); break;
        case kDmrMode:
            // The record is changed first, since RebuildColourCodes reads TDMA and CC from it.
            SetChannelDmrMode(rec_, p);
            RebuildColourCodes();
            break;
        case kArc4Key: Put(rec_.Arc4_Key, arc4Slots_[static_cast<std::size_t>(p)]); break;
        case kMultiKey: Put(rec_.MultiKey, p); break;
        case kRandomKey: Put(rec_.RandomKey, p); break;
        case kSmsFor: Put(rec_.SMSfor, p); break;
        // The last entry stores 100, which LoadItem shows as that same entry again.
        case kFiveToneBot: Put(rec_.R5toneBot, fiveToneIds_[static_cast<std::size_t>(p)]); break;
        case kFiveToneEot: Put(rec_.R5toneEot, fiveToneIds_[static_cast<std::size_t>(p)]); break;
        case kAnaAprsFreq: Put(rec_.AnaAprsTxPath, p); break;
        case kEncryptKind:
            // The rules read the kind from the list, before it is stored.
            ApplyChannelTypeRules(rec_.Type);
            Put(rec_.ex_emg_kind, p);
            break;
        default: break;  // the unused list 5
    }
}

// Runs during a load too. It keeps two rules: Invert and TalkAround are not both 1, and
// AnaAprsMute at 1 brings BS_Mode to 1 with it.
void ChannelEditorModel::CheckChanged(int check) {
    const int v = k(check).checked ? 1 : 0;
    switch (check) {
        case kTxProhibit: Put(rec_.OVIE, v); break;
        case kReverse:
            Put(rec_.Invert, v);
            if (v == 1) {
                // The field is cleared directly because ShowCheck does nothing for a box that is
                // already clear. That happens while loading, when TalkAround may be 1 but its box
                // has not been shown yet.
                rec_.TalkAround = 0;
                ShowCheck(kTalkAround, false);
            }
            // Reverse decides whether the transmit or the receive tone type counts for the squelch
            // modes.
            FillSquelchModeList();
            break;
        case kTdmaAdaptive: Put(rec_.TRUNK, v); break;
        case kDigAprsRx:
            Put(rec_.BS_Mode, v);
            if (v == 0) {
                // Muting cannot stay on without kDigAprsRx, just as switching it on switches that
                // box on.
                rec_.AnaAprsMute = 0;
                ShowCheck(kAnaAprsMute, false);
            }
            break;
        case kCallConfirm: Put(rec_.OacsuSet, v); break;
        case kTalkAround:
            Put(rec_.TalkAround, v);
            if (v == 1) {
                rec_.Invert = 0;
                ShowCheck(kReverse, false);
            }
            break;
        case kAlone: Put(rec_.Alone, v); break;
        case kRanging: Put(rec_.link_measure, v); break;
        case kSmsConfirm: Put(rec_.Response, v); break;
        case kRxOnly: Put(rec_.RXONLY, v); break;
        case kAutoScan: Put(rec_.AutoScan, v); break;
        case kAnaAprsMute:
            Put(rec_.AnaAprsMute, v);
            if (v == 1) {
                rec_.BS_Mode = 1;
                ShowCheck(kDigAprsRx, true);
            }
            break;
        case kTxTalkAlias: Put(rec_.SctTxTalkAliasEn, v); break;
        default: break;  // the hidden boxes store nothing
    }
}

// Step 1 reopens controls that an earlier type may have closed, and step 2 then sets them for the
// new one, so the order matters. A type outside 0 to 3 keeps the state of step 1 and leaves the
// encryption controls untouched.
void ChannelEditorModel::ApplyChannelTypeRules(int type) {
    // Step 1, for every type.
    c(kRxToneType).enabled = true;
    c(kAnaAprsFreq).enabled = rec_.AprsUpKind == 1;
    c(kFiveToneBot).enabled = c(kFiveToneEot).enabled = c(kSignal).index == 3;
    c(kTxToneType).enabled = true;
    for (ChannelChoice& t : tones_) t.enabled = true;
    boxes_[kCustomTone].enabled = true;
    contactEnabled_ = true;
    c(kRadioId).enabled = true;
    // Goes by the stored type, not by the parameter.
    k(kDigAprsRx).visible = extendedOn(9) || rec_.Type != 0;
    k(kAnaAprsMute).visible = extendedOn(9);
    for (int i : {kDmrMode, kSmsFor, kSquelch, kSignal}) c(i).enabled = true;
    k(kSmsConfirm).enabled = k(kTxTalkAlias).enabled = true;
    EnableSignallingIdCombo(c(kSignal).index);
    for (int i : {kPttId, kColourCode, kSlot, kRxGroup, kTwoToneDecode}) c(i).enabled = true;
    // Walks the enumeration, so moving a constant into or out of the range from kReverse to
    // kTalkAround changes which boxes open.
    for (int i = kReverse; i <= kTalkAround; ++i) k(i).enabled = true;
    k(kRanging).enabled = true;

    // Step 2, by type.
    if (type >= 0 && type <= 3) {
        const bool analog = type == 0;
        c(kBandwidth).enabled = analog;
        // Types 1 to 3 are held at the first bandwidth entry; outside a load this also sets WN to
        // 0.
        if (!analog) Select(kBandwidth, 0);
        k(kAnaAprsMute).enabled = type == 0 || type == 2;
        contactEnabled_ = !analog;
        for (int i : {kRadioId, kDmrMode, kSmsFor, kColourCode, kSlot, kRxGroup}) c(i).enabled = !analog;
        for (int i : {kSmsConfirm, kRanging, kCallConfirm, kTxTalkAlias, kTdmaAdaptive, kSimplexTdma}) {
            k(i).enabled = !analog;
        }
        // Type 1 is the one without tones; types 2 and 3 keep them along with their digital
        // controls.
        const bool tones = type != 1;
        c(kRxToneType).enabled = c(kTxToneType).enabled = tones;
        for (ChannelChoice& t : tones_) t.enabled = tones;
        boxes_[kCustomTone].enabled = tones;
        if (!analog) c(kFiveToneBot).enabled = c(kFiveToneEot).enabled = false;
        c(kSquelch).enabled = type != 1;
        c(kSignal).enabled = analog;
        // Outside a load, Select leads through ComboChanged back into this method. The inner run
        // finds entry 0 already shown and goes no deeper.
        if (type >= 2) Select(kSignal, 0);
        if (!analog) {
            // Step 1 may have opened one of these for the signalling still shown, which type 1
            // does not reset, so they are closed here.
            for (int i : {kDtmfId, kTwoToneId, kFiveToneId}) c(i).enabled = false;
        }
        c(kTwoToneDecode).enabled = c(kPttId).enabled = analog;
        k(kReverse).enabled = type == 0 || type == 2;

        // The encryption controls.
        const std::array encryption{kPrivacy, kEncryptKind, kAesKey, kMultiKey, kRandomKey, kArc4Key};
        // All six start closed, and type 0 leaves them so. The others get kPrivacy alone when
        // encryptionType() is 0; otherwise they get kEncryptKind with the AES controls for its
        // entry 0, or with kArc4Key for another entry.
        for (int i : encryption) c(i).enabled = false;
        if (!analog && encryptionType() == 0) {
            c(kPrivacy).enabled = true;
        } else if (!analog) {
            const bool aes = c(kEncryptKind).index == 0;
            c(kEncryptKind).enabled = true;
            c(kAesKey).enabled = c(kMultiKey).enabled = c(kRandomKey).enabled = aes;
            c(kArc4Key).enabled = !aes;
        }
    }

    // Step 3.
    FillTxPermitList(type);
}

// Swaps the texts but keeps the position, falling back to 0 when the new list is too short.
// Because the index is cleared first, Select always runs ComboChanged, so outside a load RepLock
// is brought in line with the entry shown.
void ChannelEditorModel::FillTxPermitList(int type) {
    const int remembered = c(kTxPermit).index;
    c(kTxPermit).items = TxPermitItems(s_.editor.texts, type);
    c(kTxPermit).index = -1;
    txPermitLabel_ = TxPermitLabel(type);
    if (remembered < 0) return;
    Select(kTxPermit, remembered < static_cast<int>(c(kTxPermit).items.size()) ? remembered : 0);
}

// Type 1 shows the CTCSS list of its side and type 2 the DCS list; other entries show neither.
// Whether a list can be used is left to the channel type rules.
void ChannelEditorModel::ShowToneValueBoxes() {
    for (ChannelChoice& t : tones_) t.visible = false;
    const int rx = c(kRxToneType).index;
    const int tx = c(kTxToneType).index;
    if (rx == 1) tones_[kRxCtcss].visible = true;
    if (rx == 2) tones_[kRxDcs].visible = true;
    if (tx == 1) tones_[kTxCtcss].visible = true;
    if (tx == 2) tones_[kTxDcs].visible = true;
}

// Opens one list at most; signalling 0, or no selection at all, closes all three.
void ChannelEditorModel::EnableSignallingIdCombo(int signalling) {
    c(kDtmfId).enabled = signalling == 1;
    c(kTwoToneId).enabled = signalling == 2;
    c(kFiveToneId).enabled = signalling == 3;
}

// Offers just the modes that the tone and signalling allow. With mode 3 chosen and the tone type
// then set to 0 while signalling stays on, the modes become 0 and 2, mode 3 is gone, and Select
// shows mode 0 and stores it in SQLCON.
void ChannelEditorModel::FillSquelchModeList() {
    const int before = squelchShadow_;
    const int tone = k(kReverse).checked ? c(kTxToneType).index : c(kRxToneType).index;
    const int signalling = c(kSignal).index;
    squelchModes_ = {0};
    if (tone != 0 && signalling > 0) {
        squelchModes_.insert(squelchModes_.end(), {1, 2, 3, 4});
    } else if (tone != 0) {
        squelchModes_.push_back(1);
    } else if (signalling > 0) {
        squelchModes_.push_back(2);
    }
    const std::vector<std::u16string> names = SquelchModeItems(s_.editor.texts);
    ChannelChoice& list = c(kSquelch);
    list.items.clear();
    for (int mode : squelchModes_) list.items.push_back(names[static_cast<std::size_t>(mode)]);
    // Cleared so that Select runs even when the position is unchanged, since the same position may
    // now mean another mode.
    list.index = -1;
    const auto kept = std::find(squelchModes_.begin(), squelchModes_.end(), before);
    Select(kSquelch, kept == squelchModes_.end() ? 0 : static_cast<int>(kept - squelchModes_.begin()));
}

void ChannelEditorModel::ApplyAprsReportRules() {
    const int type = c(kAprsReportType).index;
    c(kAnaAprsPtt).enabled = type == 1;
    c(kDigAprsPtt).enabled = c(kReportChannel).enabled = type == 2;
}

// ---- Boxes -------------------------------------------------------------------------------------

const std::u16string& ChannelEditorModel::setText(int b, std::u16string_view typed) {
    ChannelBox& box = boxes_.at(static_cast<std::size_t>(b));
    // A text put there by the program may be longer than the typing limit: a box limited to 9 that
    // shows 10 characters still accepts 10.
    const std::size_t room = std::max(static_cast<std::size_t>(kBoxLength[static_cast<std::size_t>(b)]), box.text.size());
    if (typed.size() > room) typed = typed.substr(0, room);
    if (b == kName) {
        // Zone and scan list files join member names with "|": the name box swallows it.
        SetNameText(DropRefusedCharacters(KeyFilterKind::NoBar, typed));
    } else {
        box.text.assign(typed);
        // Marks text that rec_ does not hold yet, for save to pick up. The name needs no mark
        // because save reads its box each time.
        typed_[static_cast<std::size_t>(b)] = true;
    }
    return box.text;
}

// Entering an empty name box fills in the default name, which also switches the other fields back
// on. The template is left alone, as it may go without a name.
void ChannelEditorModel::focus(int b) {
    if (b != kName || templateMode() || !TrimFixedViewBoth(boxes_[kName].text).empty()) return;
    SetNameText(GetDefaultChannelName(data(), row() - 1, s_.editor.ansi));
}

void ChannelEditorModel::commit(int b) {
    // The three boxes are read together, because a new receive frequency also changes the offset
    // to the transmit frequency.
    if (b == kRxFre || b == kTxFre || b == kCorrection) ReadFrequencyBoxes();
    if (b == kCustomTone) CheckCustomTone();
}

void ChannelEditorModel::ReadFrequencyBoxes() {
    typed_[kRxFre] = typed_[kTxFre] = typed_[kCorrection] = false;
    const Configuration& cfg = s_.editor.cfg;
    const FrequencyWarning warning{s_.editor.notifier, s_.editor.texts};
    const std::string rx = CheckFreText(cfg, warning, Utf16ToUtf8(boxes_[kRxFre].text), rec_.RX_Fre, 1);
    boxes_[kRxFre].text = Utf8ToUtf16(rx);
    rec_.RX_Fre = ParseDouble(rx).value_or(rec_.RX_Fre);
    const std::string tx = CheckFreText(cfg, warning, Utf16ToUtf8(boxes_[kTxFre].text), 0, 0);
    boxes_[kTxFre].text = Utf8ToUtf16(tx);
    // A transmit text that gives no number counts as equal to the receive frequency, which leaves
    // no offset.
    const Double txValue = ParseDouble(tx).value_or(rec_.RX_Fre);
    // The offset is stored without a sign and Dup gives its direction: receiving on 430 and
    // sending on 435 gives Dup 1 and offset 5, while sending on 425 gives Dup 2 and offset 5.
    if (txValue > rec_.RX_Fre) {
        rec_.Dup = 1;
        rec_.Offset_Fre = txValue - rec_.RX_Fre;
    } else if (txValue < rec_.RX_Fre) {
        rec_.Dup = 2;
        rec_.Offset_Fre = rec_.RX_Fre - txValue;
    } else {
        rec_.Dup = 0;
        rec_.Offset_Fre = 0.0;
    }
    // ClearTalkAroundOnOffset
    if (rec_.Dup > 0) {
        // Talk-around does not go with an offset, so the field and its box are both cleared.
        rec_.TalkAround = 0;
        ShowCheck(kTalkAround, false);
    }
    const std::string correction = CheckCorrectFreText(Utf16ToUtf8(boxes_[kCorrection].text), 0);
    boxes_[kCorrection].text = Utf8ToUtf16(correction);
    rec_.Offset_Fre_Ex = CorrectFreTextToValue(correction);
}

void ChannelEditorModel::CheckCustomTone() {
    typed_[kCustomTone] = false;
    boxes_[kCustomTone].text = Check_DefindCTCSS(boxes_[kCustomTone].text);
    const double tone = ParseDouble(Utf16ToUtf8(boxes_[kCustomTone].text)).value_or(251.1);
    // Rounded because the product can land just below a whole number, and a bare cast would then
    // lose a tenth.
    rec_.Define_CTCSS = static_cast<Integer>(std::nearbyint(tone * 10));
}

// ---- Contact -----------------------------------------------------------------------------------

void ChannelEditorModel::pickContact(ContactPicker& picker) {
    // Set before the picker opens, so it stays set even if the user leaves without choosing.
    s_.session.ContactPicked = true;
    if (rec_.Type == 1) s_.session.SkipHelpTip = true;
    ContactSelection selection = SelectionOfButton(contact_, false);
    picker.PickContact(selection);
    // Without a choice, the button and the record keep the contact they had.
    if (!selection.done) return;
    contact_ = ButtonOfSelection(selection, contact_);
    ResolveContact();
}

// Turns the button's name and tooltip into a talk group index. save calls it again, so the index
// is checked against the table as it stands at that moment.
void ChannelEditorModel::ResolveContact() {
    const ContactCall call = ParseContactCaption(s_.editor.texts, contact_.toolTip);
    const std::u16string name = TrimFixedString(contact_.caption);
    // A channel stays on its talk group while that still matches the button: another used talk
    // group with the same name, ID and call type earlier in the table does not take it over.
    const long index = rec_.Call_ID_Index;
    const auto& groups = data().TalkGroupList;
    if (index >= 0 && index < static_cast<long>(groups.size())) {
        const ContactData& current = groups[static_cast<std::size_t>(index)];
        // A call type below 0 or an ID of 0 or less is not compared, so the name alone can be
        // enough to stay on the current talk group.
        if (current.Valid > 0 && TrimFixedString(current.Name.view()) == name &&
            (call.CallType < 0 || current.Call_Type == call.CallType) && (call.DmrId <= 0 || current.Code == call.DmrId)) {
            return;
        }
    }
    rec_.Call_ID_Index = FindContactByName(data(), name, 0, true, call.DmrId, call.CallType);
}

// ---- Save --------------------------------------------------------------------------------------

SaveResult ChannelEditorModel::save(SaveMode mode) {
    // OK stores the power the list shows, so a stored level outside it goes as the first level.
    if (mode == SaveMode::Ok && c(kPower).index >= 0) Put(rec_.Power, c(kPower).index);
    // Text still marked was typed but never committed. It has to be read before the name test,
    // which may receive rec_ as well, and before the record is stored.
    if (typed_[kRxFre] || typed_[kTxFre] || typed_[kCorrection]) ReadFrequencyBoxes();
    if (typed_[kCustomTone]) CheckCustomTone();

    const std::u16string name = TrimFixedString(boxes_[kName].text);
    if (templateMode()) {
        // The template skips the name test, and its name may be empty.
        ResolveContact();
        SetFixedText(rec_.Name, name);
        // Declined, the editor stays open with what was typed, and the template stays as it was.
        SaveResult done;
        done.closes = s_.templates.SaveDefaultChannel(rec_, s_.editor.notifier, s_.editor.texts) !=
                      ChannelTemplateStore::Saved::Declined;
        return done;
    }

    const long index = row() - 1;
    DataSet& d = data();
    ChannelData& channel = d.ChannelList[static_cast<std::size_t>(index)];
    // Taken before the entry is overwritten, because FixChannelRefs needs to know whether the
    // channel was in use before.
    const int oldValid = channel.Valid;
    SaveResult result;
    if (!name.empty()) {
        if (s_.editor.cfg.SameNameMode <= 0) {
            // Refusing here leaves the table untouched, so the editor stays on the row with what
            // was entered.
            if (!IsNameUnique(d, index, kListType, name)) return SaveResult::Refuse(99000, kName);
        } else if (!IsChannelUniqueSameName(d, index, name, rec_)) {
            return SaveResult::Refuse(99013, kName);
        }
        ResolveContact();
        SetFixedText(rec_.Name, name);
        rec_.Valid = 1;
        // The whole record is copied at once, after the contact, name and used flag have been
        // settled in rec_.
        channel = rec_;
    } else if (row() <= kLastMemoryRow) {
        // Clearing the name of a memory channel marks it unused and leaves its other fields in the
        // table. A VFO with an empty name takes neither branch, so its entry stays as it was.
        channel.Valid = 0;
        result.outcome = SaveResult::Outcome::MadeUnused;
    }
    NoteEntryEdited(d, kListType, index);
    // Runs after the entry has its new state and takes the channel number counted from 1, not the
    // table index.
    FixChannelRefs(d, index + 1, oldValid, s_.editor.grids);
    if (mode == SaveMode::Ok) {
        result.closes = true;
        return result;
    }
    // Kept because the next step changes the row that row() reads.
    const long saved = row();
    s_.editor.grids.ShowListRowByData(kListType, saved);
    s_.editor.cfg.CurListRow[kListType] =
        std::clamp<long>(mode == SaveMode::Previous ? saved - 1 : saved + 1, 1, kLastRow);
    // Replaces rec_ and the controls with the neighbouring row. At either end the clamp keeps the
    // row, so the channel just saved is loaded again.
    load();
    return result;
}

}  // namespace k230r
