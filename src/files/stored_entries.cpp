#include "files/stored_entries.h"

#include <algorithm>

namespace k230r {

bool IsStored5ToneDecode(const FiveToneInfoCodeData& entry) {
    return !TrimFixedView(entry.Tones).empty() || !TrimFixedView(entry.ToneShow).empty() || entry.CodeType != 0 ||
           entry.UncodeAck != 0 || entry.ToneCount != 0;
}

bool IsDefaultQuickCall(const OneKeyEntryData& entry, int index) {
    return entry.Kind == 1 && entry.MenuType == index % 13 + 1 && entry.CallAttr == 1 && entry.CallList == 0 &&
           entry.CallKind == 0 && entry.Content_ID == 0;
}

void SetDefaultQuickCall(OneKeyEntryData& entry, int index) {
    entry.Kind = 1;
    entry.MenuType = static_cast<Integer>(index % 13 + 1);
    entry.CallAttr = 1;
    entry.CallList = 0;
    entry.CallKind = 0;
    entry.Content_ID = 0;
}

bool IsStoredEncryptionCode(const EncryptionCodeData& entry) {
    return entry.Code_N != 0xFFFF || entry.Code_E != 0xFFFF;
}

bool IsStoredRepeaterOffset(Double offset) {
    return offset >= 0.001;
}

void Init5ToneIdList(DataSet& data) {
    for (auto& entry : data.RadioSettings.FiveTone.InfoCode) {
        entry.CodeType = 0;
        entry.UncodeAck = 0;
        entry.ToneCount = 0;
        SetFixedText(entry.Tones, u"");
        SetFixedText(entry.ToneShow, u"");
    }
}

void InitOneKeyEntries(DataSet& data) {
    auto& entries = data.RadioSettings.OneKey.OneKeys;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) SetDefaultQuickCall(entries[i], i);
}

void InitEMG_Code1List(DataSet& data) {
    for (auto& entry : data.EncryptionCodeList) {
        entry.Code_N = 0xFFFF;
        entry.Code_E = 0xFFFF;
    }
}

void InitAutoRepFreqList(DataSet& data) {
    data.AutoRepeaterOffsetList.fill(0.0);
}

void ResetContactSlot(ContactData& contact, int slot) {
    contact.ID = slot + 1;
    contact.Valid = 0;
    contact.Call_Type = 0;
    contact.Ring = 0;
    contact.Code = slot + 1;
    SetFixedText(contact.Name, u"");
    SetFixedText(contact.City, u"");
    SetFixedText(contact.CallSign, u"");
    SetFixedText(contact.Prov, u"");
    SetFixedText(contact.Country, u"");
    SetFixedText(contact.Remarks, u"");
}

Long GetFileFriendCount(const DataSet& data) {
    return static_cast<Long>(std::count_if(data.DigitalContactList.begin(), data.DigitalContactList.end(), IsFriend));
}

}  // namespace k230r
