/*
 * Ties each list type that has an editor to its constant data and to the routines that depend on
 * the type. The model looks up its row once through FindItemEditor and keeps a reference to it.
 * Around a save it calls EntryUsedFlag before the record is written and RunReferenceUpkeep
 * afterwards, handing the old flag from one to the other. That order matters, as the flag can no
 * longer be read back once the record has changed. No state is kept here between the calls.
 */
#include "editors/item_editor_table.h"

#include <array>

#include "core/model/unique_names.h"

namespace k230r {

namespace {

// DefaultNameRoutine has no parameter for the list type, so this wrapper and the next each fix one
// for GetDefaultContactName.
std::u16string TalkGroupDefault(const DataSet& data, long index, const CodePageConverter& ansi) {
    return GetDefaultContactName(data, ListTalkGroups, index, ansi);
}
std::u16string DatabaseContactDefault(const DataSet& data, long index, const CodePageConverter& ansi) {
    return GetDefaultContactName(data, ListDigitalContacts, index, ansi);
}

using enum ReferenceUpkeep;
// The short names keep the table rows narrow. They are bits and may be combined: kOnFocus |
// kOnSave is 1 | 4 = 5.
constexpr unsigned kOnFocus = kDefaultNameOnFocus;
constexpr unsigned kUnused = kDefaultNameUnused;
constexpr unsigned kOnSave = kDefaultNameOnSave;

// The array size must follow the number of rows: one row too many does not compile, one too few
// leaves a zeroed row at the end that the search would still visit. For digital contacts the last
// row is the page size, since their rows count within a page.
const std::array<ItemEditorSpec, 17> kEditors{{
    {ListChannels, 20000, "FrmChannelInformation", kChannels, GetDefaultChannelName, kOnFocus, ChannelRefs},
    {ListRadioIds, 20100, "", kRadioIds, GetDefaultRadioIdName, kOnFocus | kOnSave, ChannelRadioIdRefs},
    {ListZones, 20200, "FrmZone", kZones, GetDefaultZoneName, kUnused | kOnFocus, ZoneRefs},
    {ListScanLists, 20300, "FrmScan", kScanLists, GetDefaultScanListName, kUnused | kOnFocus, ChannelScanListRefs},
    {ListAddressBook, 20400, "FrmAnalogAddressBook", kAddressBook, nullptr, 0, None},
    {ListTalkGroups, 20500, "FrmContact", kTalkGroups, TalkGroupDefault, kUnused, ContactRefs},
    {ListRoamingZones, 20600, "FrmXRomaZone", kRoamingZones, GetDefaultRoamZoneName, kUnused | kOnFocus, None},
    {ListGpsZones, 22030, "Frm_X_ZONE_BARS", kGpsZones, nullptr, 0, None},
    {ListArc4Keys, 12008, "", kArc4Keys, nullptr, 0, None},
    {ListPrefabSms, 20891 + ListPrefabSms, "FrmPrefabricatedSMS", kSmsEntries, nullptr, 0, None},
    {ListFmChannels, 21300, "", kFmChannels, nullptr, 0, FmCurChannel},
    {ListRxGroups, 21500, "FrmReceiveGroupCallList", kRxGroupLists, GetDefaultRxGroupListName, kUnused | kOnSave,
     ChannelRxGroupRefs},
    {ListAesKeys, 21600, "", kAesKeys, nullptr, 0, None},
    {ListDigitalContacts, 20599, "FrmContact", kContactPageSize, DatabaseContactDefault, kUnused, None},
    {ListAutoRepeaterOffsets, 21800, "FrmAutoRepFreq", kAutoRepeaterOffsets, nullptr, 0, AutoRepOffsetRefs},
    {ListRoamingChannels, 21900, "Frmxwanderch", kRoamingChannels, GetDefaultRoamChannelName, kUnused, None},
    {ListEncryptionCodes, 21600, "", kEncryptionCodes, nullptr, 0, None},
}};

// Works for any table whose records have a Valid member. The index is tested while still signed,
// so a negative one gives 0 instead of turning into a huge position.
template <class Table>
int UsedFlagOf(const Table& table, long index) {
    if (index < 0 || index >= static_cast<long>(table.size())) return 0;
    return table[static_cast<std::size_t>(index)].Valid;
}

}  // namespace

std::span<const ItemEditorSpec> ItemEditorTable() { return kEditors; }

const ItemEditorSpec* FindItemEditor(int listType) {
    for (const ItemEditorSpec& spec : kEditors) {
        if (spec.listType == listType) return &spec;
    }
    return nullptr;
}

// GPS zones, ARC4 keys, AES keys and encryption codes have no case and give 0. Their table rows
// name no upkeep, so that 0 is not used further.
int EntryUsedFlag(const DataSet& data, int listType, long index) {
    switch (listType) {
        case ListChannels: return UsedFlagOf(data.ChannelList, index);
        case ListRadioIds: return UsedFlagOf(data.RadioIDList, index);
        case ListZones: return UsedFlagOf(data.ZoneList, index);
        case ListScanLists: return UsedFlagOf(data.ScanLists, index);
        case ListAddressBook: return UsedFlagOf(data.AddressBookList, index);
        case ListTalkGroups: return UsedFlagOf(data.TalkGroupList, index);
        case ListRoamingZones: return UsedFlagOf(data.RoamingZoneList, index);
        case ListPrefabSms: return UsedFlagOf(data.PrefabSmsList, index);
        case ListFmChannels: return UsedFlagOf(data.FMChannelList, index);
        case ListRxGroups: return UsedFlagOf(data.RxGroupLists, index);
        case ListDigitalContacts: return UsedFlagOf(data.DigitalContactList, index);
        case ListRoamingChannels: return UsedFlagOf(data.RoamingChannelList, index);
        case ListAutoRepeaterOffsets:
            if (index < 0 || index >= kAutoRepeaterOffsets) return 0;
            // This table holds plain numbers without a Valid member, so the value itself decides:
            // 0.6 counts as used, 0.0005 as unused.
            return data.AutoRepeaterOffsetList[static_cast<std::size_t>(index)] >= 0.001 ? 1 : 0;
        default: return 0;
    }
}

// Each routine gets just the arguments it needs; oldCallType matters to ContactRefs alone, and
// save() passes -1 for lists other than the talk groups. There is no default case, so a new
// enumerator runs no upkeep until it gets a case here.
void RunReferenceUpkeep(ReferenceUpkeep upkeep, DataSet& data, long n, int oldValid, int oldCallType,
                        ListRedraw& redraw) {
    switch (upkeep) {
        case None: break;
        case ChannelRefs: FixChannelRefs(data, n, oldValid, redraw); break;
        case ChannelRadioIdRefs: FixChannelRadioIdRefs(data, n, oldValid, redraw); break;
        case ZoneRefs: FixZoneRefs(data); break;
        case ChannelScanListRefs: FixChannelScanListRefs(data); break;
        case ContactRefs: FixContactRefs(data, n, oldValid, oldCallType, redraw); break;
        case FmCurChannel: FixFmCurChannel(data); break;
        case ChannelRxGroupRefs: FixChannelRxGroupRefs(data, 1, redraw); break;
        case AutoRepOffsetRefs: FixAutoRepOffsetRefs(data); break;
    }
}

}  // namespace k230r
