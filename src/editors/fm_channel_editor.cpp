/*
 * Moves one FM entry between FMChannelList and two controls, a frequency box and a scan choice.
 * LoadItem fills the controls, CommitItem replaces the typed frequency by its checked form, and
 * SaveItem repeats that check before it stores. An entry counts as used from Valid 1 upwards; the
 * VFO row has its scan choice locked and treats an empty box differently.
 */
#include "editors/fm_channel_editor.h"

#include <cmath>

#include "core/model/freq_codec.h"
#include "core/text/fixed_text.h"
#include "core/text/numbers.h"
#include "lists/cell_format.h"

namespace k230r {

namespace {

// Rows count from 0, so the VFO is the row right after the last channel.
constexpr long kFmVfoRow = kFmChannels;

}  // namespace

FmChannelEditorModel::FmChannelEditorModel(EditorServices services) : ItemEditorModel(services, kListType) {
    // The controls are added in the order of enum Control, whose values address them.
    addControl({.name = "Text1(0)",
                .labelName = "Label1(0)",
                .labelTextId = 21310,
                .maxLength = 6,
                .filter = KeyFilterKind::DigitsAndPoint});
    addControl({.kind = ControlKind::Choice,
                .name = "Combo1(0)",
                .labelName = "Label2(0)",
                .labelTextId = 21320,
                .items = {text(21350), text(21351)}});
    load();
}

void FmChannelEditorModel::LoadItem() {
    const bool vfo = row() == kFmVfoRow;
    edit(kScan).index = vfo ? 0 : 1;
    edit(kScan).enabled = !vfo;
    const FMChannelData& channel = data().FMChannelList[static_cast<std::size_t>(entryIndex())];
    // An unused entry keeps the scan default set above: index 1 for a channel, 0 for the VFO.
    if (channel.Valid < 1) return;
    // A frequency that is no number at all (from a damaged file) opens as an empty box.
    if (std::isfinite(channel.RxFre)) edit(kFrequency).text = Utf8ToUtf16(FormatFmFre(channel.RxFre));
    edit(kScan).index = channel.Scan == 0 || channel.Scan == 1 ? channel.Scan : 0;
}

void FmChannelEditorModel::CommitItem(int c) {
    if (c != kFrequency) return;
    const FrequencyWarning warning{s_.notifier, s_.texts};
    edit(kFrequency).text = Utf8ToUtf16(CheckFmFreText(s_.cfg, warning, Utf16ToUtf8(control(kFrequency).text)));
}

SaveResult FmChannelEditorModel::SaveItem() {
    CommitItem(kFrequency);
    FMChannelData& channel = data().FMChannelList[static_cast<std::size_t>(entryIndex())];
    const std::u16string& frequency = control(kFrequency).text;
    if (frequency.empty()) {
        if (row() == kFmVfoRow) return {};
        // RxFre and Scan keep their old values; Valid alone marks the channel unused.
        channel.Valid = 0;
        return {SaveResult::Outcome::MadeUnused};
    }
    channel.RxFre = ParseDouble(Utf16ToUtf8(frequency)).value_or(s_.cfg.FmFreqLow);
    channel.Scan = static_cast<Integer>(control(kScan).index);
    channel.Valid = 1;
    return {};
}

}  // namespace k230r
