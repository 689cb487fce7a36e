/*
 * Decides by value whether table entries carry anything worth storing, and resets entries to the
 * state that counts as not stored. Tests and resets work in pairs: an entry fresh from its reset
 * has to fail the matching "stored" test, so a change to one side needs the same change on the
 * other. For the large contact database, ResetContactSlot defines what blank means,
 * DatabaseBlankFrom finds where the blank tail begins, and CopyDataSetBelowBlank uses such a limit
 * to copy a data set without that tail.
 */
#include "files/stored_entries.h"

#include <algorithm>

namespace k230r {

bool IsStored5ToneDecode(const FiveToneInfoCodeData& entry) {
    return !TrimFixedView(entry.Tones).empty() || !TrimFixedView(entry.ToneShow).empty() || entry.CodeType != 0 ||
           entry.UncodeAck != 0 || entry.ToneCount != 0;
}

// The default menu type depends on the position, counted from 0: index 0 gives 1, index 12 gives
// 13 and index 13 gives 1 again. An entry moved to another position may therefore stop being a
// default one.
bool IsDefaultQuickCall(const OneKeyEntryData& entry, int index) {
    return entry.Kind == 1 && entry.MenuType == index % 13 + 1 && entry.CallAttr == 1 && entry.CallList == 0 &&
           entry.CallKind == 0 && entry.Content_ID == 0;
}

// Has to set the same six values that IsDefaultQuickCall compares, or untouched entries would
// count as changed.
void SetDefaultQuickCall(OneKeyEntryData& entry, int index) {
    entry.Kind = 1;
    entry.MenuType = static_cast<Integer>(index % 13 + 1);
    entry.CallAttr = 1;
    entry.CallList = 0;
    entry.CallKind = 0;
    entry.Content_ID = 0;
}

bool IsStoredEncryptionCode(const EncryptionCodeData& entry) {
    // One value other than 0xFFFF is enough, so an entry with only its code or only its key set is
    // stored too.
    return entry.Code_N != 0xFFFF || entry.Code_E != 0xFFFF;
}

bool IsStoredRepeaterOffset(Double offset) {
    // A limit rather than a test against 0 also leaves out negative values and tiny rounding
    // remainders.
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
        // Zero would not do as the empty state here, since IsStoredEncryptionCode takes 0 for a
        // set value.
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
    // Filled through SetFixedText so that the ready-made texts equal what it writes for an empty
    // text elsewhere, which the comparison in IsBlankContactSlot needs.
    FixedText<N> text;
    SetFixedText(text, std::u16string_view());
    return text;
}

}  // namespace

// Slots count from 0 and numbers from 1, so slot 4 gets ID and Code 5. MyFriend is not written, so
// a caller that wants it cleared has to start from a zeroed record.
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

bool IsBlankContactSlot(const ContactData& contact, int slot) {
    // Starting from zero leaves the friend flag at 0, so a record with that flag set is not blank.
    // Neither is a fully zeroed record, as its ID and Code differ from slot + 1.
    ContactData blank{};
    ResetContactSlot(blank, slot);
    return contact == blank;
}

Long DatabaseBlankFrom(const DataSet& data) {
    // Walks down from the end and stops at the last record in use; gaps below it are not looked
    // at. With only slots 0 and 4 in use the result is 5, and with none it is 0.
    int from = kDigitalContacts;
    while (from > 0 && IsBlankContactSlot(data.DigitalContactList[static_cast<std::size_t>(from - 1)], from - 1)) {
        --from;
    }
    return from;
}

// The contact database and the carried lists of the target keep their old contents.
void CopyDataSetButDatabaseAndCarried(DataSet& to, const DataSet& from) {
    to.RadioSettings = from.RadioSettings;
    to.ChannelList = from.ChannelList;
    to.RadioIDList = from.RadioIDList;
    to.ZoneList = from.ZoneList;
    to.ScanLists = from.ScanLists;
    to.AddressBookList = from.AddressBookList;
    to.TalkGroupList = from.TalkGroupList;
    to.PrefabSmsList = from.PrefabSmsList;
    to.FMChannelList = from.FMChannelList;
    to.RxGroupLists = from.RxGroupLists;
    to.EncryptionCodeList = from.EncryptionCodeList;
    to.AutoRepeaterOffsetList = from.AutoRepeaterOffsetList;
    to.TwoToneDecodeList = from.TwoToneDecodeList;
    to.RoamingChannelList = from.RoamingChannelList;
    to.RoamingZoneList = from.RoamingZoneList;
    to.AlertToneList = from.AlertToneList;
    to.GpsTemplateText = from.GpsTemplateText;
    to.AprsSettings = from.AprsSettings;
    to.OptionalSettingsEx = from.OptionalSettingsEx;
    to.TalkerAliasSettings = from.TalkerAliasSettings;
    to.NameIndexes = from.NameIndexes;
}

// In the size check, 4 * SmsList1 covers the prefabricated messages and the three SMS lists, and 3
// * Legacy44List1 the three Legacy44 lists.
void CopyDataSetBelowBlank(DataSet& to, const DataSet& from, Long blankFrom) {
    // Every member but the database; a member added to the data set makes it larger than its
    // members here and their padding, and must be added here too.
    static_assert(sizeof(DataSet) - alignof(DataSet) <
                  sizeof(RadioSettingsData) + sizeof(DataSet::ChannelList) + sizeof(DataSet::RadioIDList) +
                      sizeof(DataSet::ZoneList) + sizeof(DataSet::ScanLists) + sizeof(DataSet::AddressBookList) +
                      sizeof(DataSet::TalkGroupList) + sizeof(DataSet::DigitalContactList) +
                      3 * sizeof(DataSet::Legacy44List1) + 4 * sizeof(DataSet::SmsList1) +
                      sizeof(DataSet::FMChannelList) + sizeof(DataSet::Legacy52List) +
                      sizeof(DataSet::Legacy52TextList) + sizeof(DataSet::RxGroupLists) +
                      sizeof(DataSet::EncryptionCodeList) + sizeof(DataSet::AesKeyList) +
                      sizeof(DataSet::Arc4KeyList) + sizeof(DataSet::AutoRepeaterOffsetList) +
                      sizeof(DataSet::TwoToneDecodeList) + sizeof(DataSet::GpsZoneList) +
                      sizeof(DataSet::RoamingChannelList) + sizeof(DataSet::RoamingZoneList) +
                      sizeof(DataSet::AlertToneList) + sizeof(DataSet::GpsTemplateText) +
                      sizeof(DataSet::AprsSettings) + sizeof(DataSet::OptionalSettingsEx) +
                      sizeof(DataSet::TalkerAliasSettings) + sizeof(DataSet::NameIndexes));
    CopyDataSetButDatabaseAndCarried(to, from);
    // The clamp comes before the cast, as a negative limit would turn into a huge unsigned count.
    const auto used = static_cast<std::size_t>(std::clamp<Long>(blankFrom, 0, kDigitalContacts));
    // Target records from this limit on are not touched, so one that was not blank before the call
    // would survive it.
    std::copy_n(from.DigitalContactList.begin(), used, to.DigitalContactList.begin());
    to.Legacy44List1 = from.Legacy44List1;
    to.Legacy44List2 = from.Legacy44List2;
    to.Legacy44List3 = from.Legacy44List3;
    to.SmsList1 = from.SmsList1;
    to.SmsList2 = from.SmsList2;
    to.SmsList3 = from.SmsList3;
    to.Legacy52List = from.Legacy52List;
    to.Legacy52TextList = from.Legacy52TextList;
    to.AesKeyList = from.AesKeyList;
    to.Arc4KeyList = from.Arc4KeyList;
    to.GpsZoneList = from.GpsZoneList;
}

Long GetFileFriendCount(const DataSet& data) {
    return static_cast<Long>(std::count_if(data.DigitalContactList.begin(), data.DigitalContactList.end(), IsFriend));
}

}  // namespace k230r
