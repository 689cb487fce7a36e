/*
 * Shows one offset as text and turns the typed text back into a stored number. Saving does not
 * refuse input: CheckOffsetText corrects it, a warning is shown if one came with it, and the
 * corrected value goes into the list, where 0 leaves the entry unused.
 */
#include "editors/repeater_offset_editor.h"

#include <cmath>

#include "core/text/fixed_text.h"
#include "core/text/numbers.h"
#include "lists/cell_format.h"

namespace k230r {

OffsetValue CheckOffsetText(std::u16string_view text) {
    const auto value = ParseDouble(Utf16ToUtf8(TrimFixedString(text)));
    if (!value) return {0, 0};
    const Double x = std::fabs(*value);
    // This test has to precede the lower limit: 0 or 0.000001 clears the offset silently, while
    // 0.0005 clears it with warning 99023.
    if (IsNoOffset(x)) return {0, 0};
    if (x < kLowestOffset) return {0, 99023};
    if (x > kHighestOffset) return {kHighestOffset, 99024};
    return {x, 0};
}

RepeaterOffsetEditorModel::RepeaterOffsetEditorModel(EditorServices services) : ItemEditorModel(services, kListType) {
    addControl({.name = "Text1(0)",
                .labelName = "Label1(0)",
                .labelTextId = 21801,
                .maxLength = 8,
                .filter = KeyFilterKind::DigitsAndPoint});
    load();
}

void RepeaterOffsetEditorModel::LoadItem() {
    const Double offset = data().AutoRepeaterOffsetList[static_cast<std::size_t>(entryIndex())];
    // An offset that is no number (from a damaged file) opens as 0, an unused entry.
    edit(kOffset).text = Utf8ToUtf16(FormatFre(std::isfinite(offset) ? offset : 0.0));
}

SaveResult RepeaterOffsetEditorModel::SaveItem() {
    const OffsetValue offset = CheckOffsetText(control(kOffset).text);
    if (offset.warning != 0)
        s_.notifier.Show(s_.texts.GetLangText(offset.warning, "OTHER"), MsgButtons::Ok, MsgIcon::Warning);
    data().AutoRepeaterOffsetList[static_cast<std::size_t>(entryIndex())] = offset.value;
    // Judged on the corrected value: a typed 95 is stored as 90, a typed 0.0005 makes the entry
    // unused.
    return {offset.value == 0 ? SaveResult::Outcome::MadeUnused : SaveResult::Outcome::Stored};
}

}  // namespace k230r
