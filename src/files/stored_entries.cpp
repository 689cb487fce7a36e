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

namespace {

template <std::size_t N>
constexpr FixedText<N> EmptyText() {
    FixedText<N> text;
    SetFixedText(text, std::u16string_view());
    return text;
}

}  // namespace

void ResetContactSlot(ContactData& contact, int slot) {
    // Readers reset all 210000 contact slots: copies of ready-made empty texts.
    static constexpr auto kEmpty16 = EmptyText<16>();
    static constexpr auto kEmpty15 = EmptyText<15>();
    static constexpr auto kEmpty8 = EmptyText<8>();
    contact.ID = slot + 1;
    contact.Valid = 0;
    contact.Call_Type = 0;
    contact.Ring = 0;
    contact.Code = slot + 1;
    contact.Name = kEmpty16;
    contact.City = kEmpty15;
    contact.CallSign = kEmpty8;
    contact.Prov = kEmpty16;
    contact.Country = kEmpty16;
    contact.Remarks = kEmpty16;
}

Long GetFileFriendCount(const DataSet& data) {
    return static_cast<Long>(std::count_if(data.DigitalContactList.begin(), data.DigitalContactList.end(), IsFriend));
}

}  // namespace k230r
