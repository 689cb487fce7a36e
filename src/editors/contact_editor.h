// The contact editor of both contact lists: the talk groups (list 5) and the contact database
// (list 17). Call type, DMR ID, call alert, name and the extra texts (city, callsign, state,
// country, remarks). One all-call contact (ID 16777215) per table: choosing all call where another
// entry holds it falls back to group call without a word.
//
// The editor works on a copy of the whole record, so the spare bytes it does not show travel with
// the entry unchanged.
#pragma once

#include <vector>

#include "editors/item_editor_model.h"
#include "lists/extended_flags.h"

namespace k230r {

inline constexpr Long kAllCallId = 16777215;

class ContactEditorModel final : public ItemEditorModel {
public:
    enum Control { kName, kCallType, kId, kAlert, kCity, kCallSign, kProv, kCountry, kRemarks };
    enum CallType { kPrivateCall = 0, kGroupCall = 1, kAllCall = 2 };

    // listType: ListTalkGroups or ListDigitalContacts. `extended`: the accessory flags, whose bytes
    // 0 to 4 show the extra text rows of the talk groups.
    ContactEditorModel(EditorServices services, int listType, const ExtendedFlagBytes& extended);

    int callType() const { return control(kCallType).index; }
    // The call alert values the alert list offers, in its order.
    const std::vector<int>& alertValues() const { return alertValues_; }
    // True when no used entry of the edited table other than the edited one holds the all-call ID.
    bool IsAllCallFree() const;

private:
    void LoadItem() override;
    void CommitItem(int c) override;
    void ChoiceItem(int c) override;
    SaveResult SaveItem() override;

    ContactData& Entry();
    // Selects a call type; a change runs the call type handler.
    void SetCallType(int type);
    void CallTypeChanged();
    // The alert list for a call type, around the call alert the entry was loaded with.
    void BuildAlertList(int type, bool friendLabel);

    ContactData work_{};
    std::vector<int> alertValues_;
};

}  // namespace k230r
