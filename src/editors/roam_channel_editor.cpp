/*
 * Edits one roaming channel through copy_, a private copy that LoadItem takes from the list.
 * SaveItem reads the boxes, refuses bad input one box at a time, and assigns copy_ to the list
 * entry as a whole once the checks have passed, so a refused save leaves the entry alone. Clearing
 * both frequencies and the name deletes the channel instead.
 */
#include "editors/roam_channel_editor.h"

#include <cmath>

#include "core/model/freq_codec.h"
#include "core/model/unique_names.h"
#include "core/text/fixed_text.h"
#include "core/text/numbers.h"
#include "lists/cell_format.h"
#include "lists/name_lookup.h"
#include "lists/reference_upkeep.h"

namespace k230r {

namespace {

// List positions that are also the stored values: 16 follows colour codes 0 to 15, and 2 is the
// last of the three slot choices.
constexpr int kColourCodeOff = 16;
constexpr int kSlotOff = 2;

std::u16string FrequencyText(Double frequency) {
    return std::isfinite(frequency) ? Utf8ToUtf16(FormatFre(frequency)) : std::u16string();
}

}  // namespace

RoamChannelEditorModel::RoamChannelEditorModel(EditorServices services) : ItemEditorModel(services, kListType) {
    addControl({.name = "TextBox1(0)",
                .labelName = "Label1(0)",
                .labelTextId = 21901,
                .maxLength = 9,
                .filter = KeyFilterKind::RoamFrequency,
                .helpKey = "ReceiveFrequency"});
    addControl({.name = "TextBox1(1)",
                .labelName = "Label1(1)",
                .labelTextId = 21902,
                .maxLength = 9,
                .filter = KeyFilterKind::RoamFrequency,
                .helpKey = "TransmitFrequency"});
    nameControl_ = addControl({.name = "TextBox1(2)",
                               .labelName = "Label1(2)",
                               .labelTextId = 21905,
                               .maxLength = 16,
                               .maxBytes = 16,
                               .filter = KeyFilterKind::RoamText});
    std::vector<std::u16string> codes = NumberItems(0, 15);
    // Lands at position 16, which must stay equal to kColourCodeOff.
    codes.push_back(text(11912));
    addControl({.kind = ControlKind::Choice,
                .name = "ComboBox1(0)",
                .labelName = "Label2(0)",
                .labelTextId = 21903,
                .helpKey = "ColorCode",
                .items = std::move(codes)});
    addControl({.kind = ControlKind::Choice,
                .name = "ComboBox1(1)",
                .labelName = "Label2(1)",
                .labelTextId = 21904,
                .helpKey = "Slot",
                .items = {text(11910), text(11911), text(11912)}});
    load();
}

void RoamChannelEditorModel::LoadItem() {
    copy_ = data().RoamingChannelList[static_cast<std::size_t>(entryIndex())];
    if (copy_.Valid <= 0) {
        edit(kName).text = GetDefaultRoamChannelName(data(), entryIndex(), s_.ansi);
        edit(kColourCode).index = kColourCodeOff;
        edit(kSlot).index = kSlotOff;
        return;
    }
    edit(kRx).text = FrequencyText(copy_.RX_Freq);
    edit(kTx).text = FrequencyText(copy_.TX_Freq);
    edit(kName).text = TrimFixedString(copy_.WCName);
    // Values past the end of either list select position 0; a stored CC of 200 therefore shows as
    // 0 and is saved as 0.
    edit(kColourCode).index = copy_.CC <= kColourCodeOff ? copy_.CC : 0;
    edit(kSlot).index = copy_.Slot <= kSlotOff ? copy_.Slot : 0;
}

SaveResult RoamChannelEditorModel::SaveItem() {
    const long index = entryIndex();
    RoamingChannelData& entry = data().RoamingChannelList[static_cast<std::size_t>(index)];
    const std::u16string rxText = TrimFixedString(control(kRx).text);
    const std::u16string txText = TrimFixedString(control(kTx).text);
    const std::u16string name = TrimFixedString(control(kName).text);
    if (rxText.empty() && txText.empty() && name.empty()) {
        // Has to be read before the assignment below overwrites entry with Valid 0; otherwise the
        // zones would keep the deleted channel.
        const bool wasUsed = entry.Valid > 0;
        copy_.Valid = 0;
        entry = copy_;
        // A deleted roaming channel must not stay a member of a roaming zone.
        if (wasUsed) RemoveRoamChannelRefs(data(), index);
        return {SaveResult::Outcome::MadeUnused};
    }
    const auto rx = ParseDouble(Utf16ToUtf8(rxText));
    if (!rx) return SaveResult::Refuse(99122, kRx);
    const auto tx = ParseDouble(Utf16ToUtf8(txText));
    if (!tx) return SaveResult::Refuse(99123, kTx);
    if (!IsNameUnique(data(), index, kListType, name)) return SaveResult::Refuse(99000, kName);
    copy_.WCName.assign(name);
    const FrequencyWarning warning{s_.notifier, s_.texts};
    // Puts a typed frequency through the band check with the stored one as fallback, shows the
    // outcome in its box and reads that text back, so the value stored is the one displayed. The
    // last argument is 1 for receive and 0 for transmit.
    const auto checked = [&](int box, double typed, Double stored, Integer rxFlag) {
        const Double fallback = std::isfinite(stored) ? stored : 0.0;
        const std::string shown = FormatFre(CheckFreInBand(s_.cfg, warning, typed, fallback, rxFlag));
        edit(box).text = Utf8ToUtf16(shown);
        return ParseDouble(shown).value_or(0.0);
    };
    const double rxFreq = checked(kRx, *rx, copy_.RX_Freq, 1);
    const double txFreq = checked(kTx, *tx, copy_.TX_Freq, 0);
    // Compares the corrected values, so two different entries that the band check turned into the
    // same frequency are refused as well.
    if (rxFreq == txFreq) return SaveResult::Refuse(99124, kTx);
    // The frequencies enter copy_ after the last refusal, so a repeated save still falls back on
    // the ones loaded.
    copy_.Valid = 1;
    copy_.RX_Freq = rxFreq;
    copy_.TX_Freq = txFreq;
    copy_.CC = static_cast<Byte>(control(kColourCode).index);
    copy_.Slot = static_cast<Byte>(control(kSlot).index);
    entry = copy_;
    return {};
}

}  // namespace k230r
