/*
 * Runs the talker alias settings through two paths that meet in Ok. The four lists are edited by
 * the form in work_, a copy of the settings. The alias text bypasses the form: it is held in
 * text_, where SetText applies the byte limit, and is compared with loaded_ to decide whether its
 * field is rewritten.
 */
#include "settings/alias/talker_alias.h"

#include <vector>

#include "core/text/radio_text.h"

namespace k230r {

namespace {

using TA = TalkerAliasSettingsData;

std::vector<FormRow> MakeRows() {
    std::vector<FormRow> rows(alias::kLists);
    const auto row = [&](int index, const char* helpKey, std::vector<ItemPiece> items, FieldRef field) {
        FormRow& r = rows[static_cast<std::size_t>(index)];
        r.index = index;
        // An empty help key, passed only for alias::kKind, gives tab -1 in place of 0.
        r.tab = helpKey[0] != '\0' ? 0 : -1;
        r.helpKey = helpKey;
        r.labelId = 30720 + index;
        r.items = std::move(items);
        r.field = field;
    };
    row(alias::kSend, "SendTalkerAlias", TextRange(39006, 39007), Field(0, &TA::SctTxTalkAliasEn));
    row(alias::kKind, "", TextRange(30750, 30751), Field(0, &TA::SctTxTalkAliasKind));
    row(alias::kPriority, "AliasDisplayPriority", TextRange(30752, 30754), Field(0, &TA::SctRxTalkAliasDis));
    row(alias::kFormat, "AliasDataFormat", TextRange(30755, 30757), Field(0, &TA::SctTalkAliasForm));
    return rows;
}

}  // namespace

std::span<const FormRow> TalkerAliasRows() {
    static const std::vector<FormRow> rows = MakeRows();
    return rows;
}

TalkerAliasModel::TalkerAliasModel(DataSet& data, const LanguageTexts& texts, const CodePageConverter& ansi)
    : data_(data), ansi_(ansi), work_(data.TalkerAliasSettings), form_(TalkerAliasRows(), {&work_}, FormContext{data, texts}) {
    form_.IsLoading = true;
    form_.FillLists();
    form_.ApplyVisibility({}, 0);
    for (int i = 0; i < alias::kLists; ++i) form_.ShowValue(i);
    form_.IsLoading = false;
    // Kept as it was before the limit applies. A stored text that is too long is cut in text_, so
    // it differs from loaded_ and Ok writes the shortened one.
    loaded_ = TrimFixedString(work_.ExTxTalkAliasName);
    SetText(loaded_);
}

void TalkerAliasModel::SetText(std::u16string text) {
    if (auto cut = LimitAnsiBytes(ansi_, text, kTalkerAliasBytes)) text = std::move(*cut);
    text_ = std::move(text);
}

void TalkerAliasModel::Ok() {
    TalkerAliasSettingsData& target = data_.TalkerAliasSettings;
    // The list fields are copied one by one, which leaves the alias text to its own test below.
    target.SctTxTalkAliasEn = work_.SctTxTalkAliasEn;
    target.SctTxTalkAliasKind = work_.SctTxTalkAliasKind;
    target.SctRxTalkAliasDis = work_.SctRxTalkAliasDis;
    target.SctTalkAliasForm = work_.SctTalkAliasForm;
    // A text the box shows as it was loaded keeps its field as it is.
    if (text_ != loaded_) target.ExTxTalkAliasName.assign(TrimFixedString(text_));
}

}  // namespace k230r
