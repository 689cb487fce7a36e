// The prefabricated message editor (list 12): the text of one message, of several lines. A
// message of only blanks and line breaks makes the entry unused and keeps its old text; a stored
// message resets its number and its two choice values. The record is copied whole, so every other
// byte keeps its value.
#pragma once

#include "editors/item_editor_model.h"

namespace k230r {

class MessageEditorModel final : public ItemEditorModel {
public:
    static constexpr int kListType = ListPrefabSms;
    // The message box comes first; the number box and the two choice lists stay hidden for the
    // prefabricated messages.
    enum Control { kText, kNumber, kState, kKind };

    explicit MessageEditorModel(EditorServices services);

    const SmsData& workingRecord() const { return record_; }

private:
    void LoadItem() override;
    void CommitItem(int c) override;
    SaveResult SaveItem() override;

    SmsData record_{};
};

}  // namespace k230r
