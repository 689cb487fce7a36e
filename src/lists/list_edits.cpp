/*
 * Carries out copy, cut, delete, paste, insert and move on the rows of the lists, and keeps the
 * references between records in step. The public calls take 1-based grid rows, check them and pass
 * on to CopyRow, EmptyRow or the paste code, which work on 0-based indexes. Copied records wait in
 * a clipboard with one filled flag per list type, which a paste checks first. An edit usually
 * changes the record, notes the edit, and repairs what refers to it, using the state the record
 * had before.
 */
#include "lists/list_edits.h"

#include <algorithm>
#include <vector>

#include "core/model/unique_ids.h"
#include "core/model/unique_names.h"
#include "lists/grid_layout.h"

namespace k230r {

namespace {

constexpr int kNameBytes = 16;        // pasted names stay within the radio's 16-byte name fields
constexpr Long kLastDmrId = 16777215;  // 24 bits
constexpr Integer kNoGpsTarget = 255;
// The flags are tested for being non-zero, so this exact value is not what a reader should compare
// with.
constexpr Integer kFilled = -1;

// Relies on the four message list types having consecutive numbers, as do the loops over the
// clipboard flags.
bool IsSmsList(int listType) { return listType >= ListSms1 && listType <= ListPrefabSms; }

template <class T, std::size_t N>
int MemberCount(Integer count, const std::array<T, N>&) {
    // The count is stored data and may lie outside the array. Loops over the members use this
    // bounded value instead.
    return std::clamp<int>(count, 0, static_cast<int>(N));
}

// Hands every channel reference the list edits keep to `map` (old index -> new index): the alarm
// channels, the A and B channels and members of every used zone, the members and priority
// channels of every used scan list (a priority value v >= 2 names channel v - 2).
template <class Map>
void RemapChannelRefs(DataSet& data, Map map) {
    // Each reference goes through the map once, so a map may send 4 to 5 and 5 to 6 without a
    // reference to 4 ending at 6. The map also gets values that name no moved channel and must
    // return them unchanged.
    const auto apply = [&](Integer& reference) { reference = static_cast<Integer>(map(reference)); };
    auto& alarm = data.RadioSettings.Alarm;
    apply(alarm.AnaChan);
    apply(alarm.DigiChan);
    for (auto& zone : data.ZoneList) {
        if (zone.Valid <= 0) continue;
        apply(zone.CurWorkCH);
        apply(zone.CurWorkCH_Sub);
        const int n = MemberCount(zone.CHs, zone.CH_Index);
        for (int k = 0; k < n; ++k) apply(zone.CH_Index[static_cast<std::size_t>(k)]);
    }
    for (auto& scan : data.ScanLists) {
        if (scan.Valid <= 0) continue;
        for (Integer* priority : {&scan.ScanSet.Scn_PriorityCH1, &scan.ScanSet.Scn_PriorityCH2}) {
            // A priority value of 7 names index 5; if that channel moves to 6, the value becomes
            // 8. Values 0 and 1 name no channel and stay.
            if (*priority >= 2) *priority = static_cast<Integer>(map(*priority - 2) + 2);
        }
        const int n = MemberCount(scan.CHs, scan.CH_Index);
        for (int k = 0; k < n; ++k) apply(scan.CH_Index[static_cast<std::size_t>(k)]);
    }
}

// The first DMR ID from `start` on that no used talk group of the call type other than `own`
// carries.
Long NextFreeDmrId(const DataSet& data, long own, Long start, Integer callType) {
    // The entry's own index is handed to the check, so the ID it carries itself does not count as
    // taken.
    const IdIndex& taken = CachedIdIndex(data, ListTalkGroups);
    Long id = start;
    while (id < kLastDmrId && !taken.IsUnique(id, callType, own)) ++id;
    return id;
}

}  // namespace

void ResetGpsZone(GpsZoneData& g) {
    g.GpsEnable = 0;
    g.TargetZone = kNoGpsTarget;
    g.LatiDegree = g.LatiMinInt = g.LatiMinMark = g.LatiKind = 0;
    g.LongtiDegree = g.LongtiMinInt = g.LongtiMinMark = g.LongtiKind = 0;
    g.Radius = 0;
}

bool IsLastGroupCallContact(const DataSet& data, long index) {
    if (index < 0 || index >= kTalkGroups) return false;
    const auto isGroupCall = [](const ContactData& c) { return c.Valid > 0 && c.Call_Type == 1; };
    // An entry that is unused or not a group call answers false, so a caller can ask about any
    // index without looking at the entry first.
    if (!isGroupCall(data.TalkGroupList[static_cast<std::size_t>(index)])) return false;
    for (long i = 0; i < kTalkGroups; ++i) {
        if (i != index && isGroupCall(data.TalkGroupList[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}

void RenumberRef(Integer& reference, long old) {
    if (reference == old) reference = static_cast<Integer>(old + 1);
}

void ShiftChannelRefs(DataSet& data, long n) {
    // Here n is the 1-based number: for n = 5 a reference to index 4 becomes 5, and the others
    // stay, including those to later channels. The local copy is there because RenumberRef changes
    // its argument in place.
    RemapChannelRefs(data, [n](long r) {
        Integer reference = static_cast<Integer>(r);
        RenumberRef(reference, n - 1);
        return static_cast<long>(reference);
    });
}

ListEdits::ListEdits(Configuration& cfg, ListClipboard& clipboard, ListRedraw& redraw, const CodePageConverter& ansi,
                     Notifier& notifier, const LanguageTexts& texts)
    : cfg_(cfg), clipboard_(clipboard), redraw_(redraw), ansi_(ansi), notifier_(notifier), texts_(texts) {}

// The four message lists share one clipboard record, so their flags are cleared together before a
// new copy sets its own.
void ListEdits::ClearSmsClipFlags() {
    for (int t = ListSms1; t <= ListPrefabSms; ++t) cfg_.ClipboardFilled[static_cast<std::size_t>(t)] = 0;
}

bool ListEdits::IsFilled(int listType) const {
    // A copy from one message list counts for all four, because the copied message is held in the
    // same place whichever list it came from.
    if (IsSmsList(listType)) {
        for (int t = ListSms1; t <= ListPrefabSms; ++t) {
            if (cfg_.ClipboardFilled[static_cast<std::size_t>(t)] != 0) return true;
        }
        return false;
    }
    return listType >= 0 && listType < kListTypes && cfg_.ClipboardFilled[static_cast<std::size_t>(listType)] != 0;
}

// Does not check the list type. CopyRow returns before this call for a type it does not handle.
void ListEdits::SetFilled(int listType) { cfg_.ClipboardFilled[static_cast<std::size_t>(listType)] = kFilled; }

namespace {

// Row `row` of the list's grid exists; for the contact database also its entry on the page shown.
bool InList(const Configuration& cfg, int listType, long row) {
    if (row < 1 || row > GetGridDataRows(listType)) return false;
    if (listType != ListDigitalContacts) return true;
    // Pages count from 0: row 1 of page 2 is entry 2 * kContactPageSize. The product is formed in
    // long long so that a large page number cannot overflow before the range is checked.
    const long long entry = static_cast<long long>(cfg.ContactPage) * kContactPageSize + row - 1;
    return entry >= 0 && entry < kDigitalContacts;
}

// Expects a row that InList has accepted; nothing is checked again here.
long PageEntryIndex(const Configuration& cfg, long row) {
    return static_cast<long>(static_cast<long long>(cfg.ContactPage) * kContactPageSize + row - 1);
}

ContactData& PageEntry(Configuration& cfg, long row) {
    return cfg.work.DigitalContactList[static_cast<std::size_t>(PageEntryIndex(cfg, row))];
}

std::array<SmsData, kSmsEntries>& SmsTable(DataSet& data, int listType) {
    switch (listType) {
        case ListSms1: return data.SmsList1;
        case ListSms2: return data.SmsList2;
        case ListSms3: return data.SmsList3;
        // Stands for the prefabricated messages, but would also take a list type that is no
        // message list, so callers must pass one of the four.
        default: return data.PrefabSmsList;
    }
}

}  // namespace

// Reads the tables without a range check, so InList must have accepted the row. A list type
// without a clipboard record returns false and sets no flag.
bool ListEdits::CopyRow(int listType, long row) {
    const auto i = static_cast<std::size_t>(row - 1);
    auto& d = data();
    switch (listType) {
        case ListChannels: clipboard_.Channel = d.ChannelList[i]; break;
        case ListRadioIds: clipboard_.RadioId = d.RadioIDList[i]; break;
        case ListZones: clipboard_.Zone = d.ZoneList[i]; break;
        case ListScanLists: clipboard_.ScanList = d.ScanLists[i]; break;
        case ListAddressBook: clipboard_.AddressBook = d.AddressBookList[i]; break;
        case ListTalkGroups: clipboard_.TalkGroup = d.TalkGroupList[i]; break;
        case ListRoamingZones: clipboard_.RoamingZone = d.RoamingZoneList[i]; break;
        case ListSms1:
        case ListSms2:
        case ListSms3:
        case ListPrefabSms:
            ClearSmsClipFlags();
            clipboard_.Sms = SmsTable(d, listType)[i];
            break;
        case ListFmChannels: clipboard_.FmChannel = d.FMChannelList[i]; break;
        case ListRxGroups: clipboard_.RxGroupList = d.RxGroupLists[i]; break;
        // The row belongs to the page shown, so the plain index used in the other cases would pick
        // an entry of the first page.
        case ListDigitalContacts: clipboard_.DigitalContact = PageEntry(cfg_, row); break;
        case ListRoamingChannels: clipboard_.RoamingChannel = d.RoamingChannelList[i]; break;
        default: return false;
    }
    SetFilled(listType);
    return true;
}

void ListEdits::CopyListRow(int listType, long row) {
    if (InList(cfg_, listType, row)) CopyRow(listType, row);
}

// Expects a row that InList has accepted. The deleting flag makes a difference only for zones; for
// the other lists a cut and a delete empty the row in the same way.
bool ListEdits::EmptyRow(int listType, long row, bool deleting) {
    const long index = row - 1;
    const auto i = static_cast<std::size_t>(index);
    auto& d = data();
    switch (listType) {
        case ListChannels: {
            if (index >= kMemoryChannels) return false;  // the VFOs stay
            auto& c = d.ChannelList[i];
            // Read before the flag is cleared, because the repair below is told whether the
            // channel was in use until now.
            const Integer old = c.Valid;
            c.Valid = 0;
            NoteEntryEdited(d, listType, index);
            // Mind the two ways of counting: this repair takes the 1-based row, while noting the
            // edit takes the 0-based index.
            FixChannelRefs(d, row, old, redraw_);
            break;
        }
        case ListRadioIds: {
            auto& r = d.RadioIDList[i];
            const Integer old = r.Valid;
            r.Valid = 0;
            NoteEntryEdited(d, listType, index);
            FixChannelRadioIdRefs(d, row, old, redraw_);
            break;
        }
        case ListZones: {
            auto& z = d.ZoneList[i];
            z.Valid = 0;
            // A delete also wipes the name and the member count. After a cut the slot keeps both
            // and is merely marked unused.
            if (deleting) {
                SetFixedText(z.ZoneName, std::u16string_view{});
                z.CHs = 0;
            }
            NoteEntryEdited(d, listType, index);
            FixZoneRefs(d);
            break;
        }
        case ListScanLists:
            d.ScanLists[i].Valid = 0;
            NoteEntryEdited(d, listType, index);
            FixChannelScanListRefs(d);
            break;
        case ListAddressBook: d.AddressBookList[i].Valid = 0; break;
        case ListTalkGroups: {
            if (IsLastGroupCallContact(d, index)) break;  // receive group lists need it
            auto& c = d.TalkGroupList[i];
            const Integer old = c.Valid;
            // The call type is saved together with the used flag, because the repair takes both as
            // they were before the edit.
            const Integer oldType = c.Call_Type;
            c.Valid = 0;
            NoteEntryEdited(d, listType, index);
            FixContactRefs(d, row, old, oldType, redraw_);
            break;
        }
        case ListRoamingZones:
            d.RoamingZoneList[i].Valid = 0;
            NoteEntryEdited(d, listType, index);
            break;
        // Neither has a used flag: an empty GPS zone is one of a new configuration, an empty key
        // slot one without a key ID.
        case ListGpsZones: ResetGpsZone(d.GpsZoneList[i]); break;
        case ListArc4Keys: d.Arc4KeyList[i].KeyID = 0; break;
        case ListSms1:
        case ListSms2:
        case ListSms3:
        case ListPrefabSms: SmsTable(d, listType)[i].Valid = 0; break;
        case ListFmChannels:
            if (index >= kFmChannels - 1) return false;  // the FM VFO stays
            d.FMChannelList[i].Valid = 0;
            FixFmCurChannel(d);
            break;
        case ListRxGroups: {
            auto& g = d.RxGroupLists[i];
            // Emptying a list that was already unused changes nothing for the channels, so the
            // repair is skipped then.
            const bool wasUsed = g.Valid > 0;
            g.Valid = 0;
            NoteEntryEdited(d, listType, index);
            if (wasUsed) FixChannelRxGroupRefs(d, -1, redraw_);
            break;
        }
        case ListDigitalContacts:
            PageEntry(cfg_, row).Valid = 0;
            // The edit is noted under the index in the whole database, not under the row of the
            // page.
            NoteEntryEdited(d, listType, PageEntryIndex(cfg_, row));
            break;
        case ListRoamingChannels:
            d.RoamingChannelList[i].Valid = 0;
            NoteEntryEdited(d, listType, index);
            // Unlike the channel repair above, this takes the 0-based index, not the row.
            RemoveRoamChannelRefs(d, index);
            break;
        default: break;  // AES keys, repeater offsets, encryption codes, no list
    }
    return true;
}

bool ListEdits::CutListRow(int listType, long row) {
    if (!InList(cfg_, listType, row)) return false;
    // The copy has to come first: once emptied, the record would reach the clipboard marked as
    // unused. A VFO row is copied too, but EmptyRow leaves it in place and the result is false.
    CopyRow(listType, row);
    return EmptyRow(listType, row, false);
}

void ListEdits::DeleteListRow(int listType, long row) {
    if (InList(cfg_, listType, row)) EmptyRow(listType, row, true);
}

void ListEdits::DeleteListRows(int listType, long firstRow, long lastRow) {
    if (firstRow > lastRow || !InList(cfg_, listType, firstRow) || !InList(cfg_, listType, lastRow)) return;
    // Other lists are emptied row by row, each with its own repair. Channels collect their indexes
    // first and repair the references in one call for the whole range.
    if (listType != ListChannels) {
        for (long row = firstRow; row <= lastRow; ++row) EmptyRow(listType, row, true);
        return;
    }
    // Rows 3999 to 4002 are cut down to 3999 and 4000. A range that starts among the VFO rows is
    // left with nothing and ends at the next test.
    const long last = std::min<long>(lastRow, kMemoryChannels);  // the VFO rows stay
    if (firstRow > last) return;
    std::vector<long> deleted;
    for (long row = firstRow; row <= last; ++row) {
        auto& c = data().ChannelList[static_cast<std::size_t>(row - 1)];
        // The old state must be read before the flag is cleared. Only channels that were in use
        // are collected, by their 0-based index.
        if (c.Valid > 0) deleted.push_back(row - 1);
        c.Valid = 0;
        NoteEntryEdited(data(), ListChannels, row - 1);
    }
    FixDeletedChannelRefs(data(), deleted, redraw_);
}

bool ListEdits::PasteTalkGroup(long index) {
    auto& d = data();
    const ContactData& copied = clipboard_.TalkGroup;
    // The last group call gives way only to another group call.
    if (IsLastGroupCallContact(d, index) && !(copied.Valid > 0 && copied.Call_Type == 1)) return false;
    auto& c = d.TalkGroupList[static_cast<std::size_t>(index)];
    // The old state is saved before the copy overwrites the slot, since the repair at the end
    // needs it.
    const Integer old = c.Valid;
    const Integer oldType = c.Call_Type;
    const Long number = static_cast<Long>(index + 1);
    c = copied;
    c.ID = number;
    c.Code = number;  // what an empty slot carries
    // The copied DMR ID is not kept. The search starts at the slot's number: in slot 5 the entry
    // gets 5, or 6 if another talk group of the same call type already has 5. It must run after
    // the copy, because it uses the copied call type.
    if (c.Valid > 0) c.Code = NextFreeDmrId(d, index, number, c.Call_Type);
    SetUniqueName(d, ListTalkGroups, c.Name, index, kNameBytes, ansi_);
    NoteEntryEdited(d, ListTalkGroups, index);
    FixContactRefs(d, number, old, oldType, redraw_);
    return true;
}

namespace {

// The copy lands in the slot under the slot's number; `fix` repairs what refers to the list, then
// the name is made unique in the list.
template <class Record, class Name, class Fix>
void PasteNamed(DataSet& data, int listType, long index, Record& slot, const Record& copied, Name Record::*name,
                Fix fix, const CodePageConverter& ansi) {
    slot = copied;
    // The assignment above also brought the number of the source record, so it is set again: index
    // 9 gets 10. The cast follows the field's own type, so the template does not depend on one
    // type for ID.
    slot.ID = static_cast<decltype(slot.ID)>(index + 1);
    fix();
    SetUniqueName(data, listType, slot.*name, index, kNameBytes, ansi);
    NoteEntryEdited(data, listType, index);
}

}  // namespace

bool ListEdits::PasteListRow(int listType, long row) {
    // The flag is checked because the clipboard record exists even before a copy; without the
    // check its initial content could overwrite a row.
    if (!InList(cfg_, listType, row) || !IsFilled(listType)) return false;
    const long index = row - 1;
    const auto i = static_cast<std::size_t>(index);
    const auto id = static_cast<Integer>(row);
    auto& d = data();
    const auto none = [] {};
    switch (listType) {
        case ListChannels: {
            auto& c = d.ChannelList[i];
            // Taken now because the repair runs only after the slot has been overwritten, when the
            // former state can no longer be read.
            const Integer old = c.Valid;
            const auto fix = [&] { FixChannelRefs(d, row, old, redraw_); };
            if (index < kMemoryChannels) {
                PasteNamed(d, listType, index, c, clipboard_.Channel, &ChannelData::Name, fix, ansi_);
                return true;
            }
            if (clipboard_.Channel.Valid <= 0) return false;  // a VFO is never empty
            // The assignment replaces the whole record, so the name is set aside and put back. It
            // does not come from the clipboard and is not passed through SetUniqueName.
            const auto name = c.Name;  // and keeps its name
            c = clipboard_.Channel;
            c.Name = name;
            c.ID = id;
            NoteEntryEdited(d, listType, index);
            fix();
            return true;
        }
        case ListZones:
            PasteNamed(d, listType, index, d.ZoneList[i], clipboard_.Zone, &ZoneData::ZoneName, [&] { FixZoneRefs(d); },
                       ansi_);
            return true;
        case ListScanLists:
            PasteNamed(d, listType, index, d.ScanLists[i], clipboard_.ScanList, &ScanListData::Name,
                       [&] { FixChannelScanListRefs(d); }, ansi_);
            return true;
        case ListTalkGroups: return PasteTalkGroup(index);
        case ListRoamingZones:
            PasteNamed(d, listType, index, d.RoamingZoneList[i], clipboard_.RoamingZone, &RoamingZoneData::Name, none,
                       ansi_);
            return true;
        case ListPrefabSms:
            d.PrefabSmsList[i] = clipboard_.Sms;
            d.PrefabSmsList[i].ID = id;
            return true;
        case ListFmChannels: {
            if (index >= kFmChannels - 1 && clipboard_.FmChannel.Valid <= 0) return false;  // the FM VFO stays used
            auto& f = d.FMChannelList[i];
            f = clipboard_.FmChannel;
            f.ID = id;
            // The paste may have changed whether this channel is in use, so the current FM channel
            // is looked at again afterwards.
            FixFmCurChannel(d);
            return true;
        }
        case ListRxGroups:
            PasteNamed(d, listType, index, d.RxGroupLists[i], clipboard_.RxGroupList, &RxGroupListData::G_Name,
                       [&] { FixChannelRxGroupRefs(d, -1, redraw_); }, ansi_);
            return true;
        case ListRoamingChannels: {
            // The record has no number of its own.
            auto& r = d.RoamingChannelList[i];
            r = clipboard_.RoamingChannel;
            SetUniqueName(d, ListRoamingChannels, r.WCName, index, kNameBytes, ansi_);
            NoteEntryEdited(d, ListRoamingChannels, index);
            // An empty copy empties the slot: its roaming zones let it go.
            if (r.Valid <= 0) RemoveRoamChannelRefs(d, index);
            return true;
        }
        default: return false;
    }
}

bool ListEdits::InsertChannelRow(int listType, long row) {
    if (listType != ListChannels || row < 1 || row > kMemoryChannels) return false;
    auto& list = data().ChannelList;
    constexpr long kLast = kMemoryChannels - 1;
    // The shift pushes the last memory channel out of the table, so the insert goes ahead only
    // while that slot is unused.
    if (list[kLast].Valid > 0) {
        notifier_.Show(texts_.GetLangText(98003, "OTHER"), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    const long first = row - 1;
    std::vector<bool> moved(kMemoryChannels, false);
    // Recorded before the shift, because afterwards the flags in the table describe the channels
    // that have moved in, not those the references meant.
    for (long s = first; s < kLast; ++s) moved[static_cast<std::size_t>(s)] = list[static_cast<std::size_t>(s)].Valid > 0;
    // Runs from the end downwards so that each record is read before it is overwritten. Inserting
    // at row 3 copies index 3998 to 3999 and so on, until index 2 goes to 3.
    for (long s = kLast; s > first; --s) {
        auto& slot = list[static_cast<std::size_t>(s)];
        const Integer number = slot.ID;  // each slot keeps its number
        slot = list[static_cast<std::size_t>(s - 1)];
        slot.ID = number;
    }
    NoteListEdited(data(), ListChannels);
    // One pass: a reference to a moved channel follows it one slot on, as the moves one after
    // another from the end would carry it.
    RemapChannelRefs(data(), [&](long r) {
        // For an insert at row 3 a reference to index 2 becomes 3 and one to index 1 stays. A
        // reference to a slot that was unused stays too. The range tests come first, so a stray
        // value never reaches the vector.
        return r >= first && r < kLast && moved[static_cast<std::size_t>(r)] ? r + 1 : r;
    });
    // The slot still holds a copy of the channel that has moved on. Its references have been
    // carried along, so it can be marked unused before the paste, which then finds an empty slot.
    list[static_cast<std::size_t>(first)].Valid = 0;
    NoteEntryEdited(data(), ListChannels, first);
    // The result is ignored on purpose of the insert: with nothing copied the new row simply stays
    // empty, and the insert has still taken place.
    PasteListRow(ListChannels, row);
    return true;
}

bool ListEdits::MoveListRow(int listType, long row, int direction) {
    if (listType != ListChannels || row < 1 || row > kChannels) return false;
    long other = 0;
    if (direction == -1) {
        // The first row has nothing above it, and the row of index kVfoA must not trade places
        // with the entry before it.
        if (row == 1 || row == kVfoA + 1) return false;
        other = row - 1;
    } else if (direction == 1) {
        // Stops at the last memory channel, so a move down cannot carry a channel into a VFO slot.
        if (row >= kMemoryChannels) return false;
        other = row + 1;
    } else {
        return false;
    }
    auto& a = data().ChannelList[static_cast<std::size_t>(row - 1)];
    auto& b = data().ChannelList[static_cast<std::size_t>(other - 1)];
    std::swap(a, b);
    // The first swap exchanged the numbers along with the rest, so this one gives them back: the
    // channels of rows 5 and 6 change places, while the slots keep the numbers 5 and 6.
    std::swap(a.ID, b.ID);
    NoteEntryEdited(data(), ListChannels, row - 1);
    NoteEntryEdited(data(), ListChannels, other - 1);
    // References are swapped as well, so zones and other users still point to the same channel at
    // its new place. Like the edit notes above, this takes 0-based indexes.
    SwapListRefs(data(), row - 1, other - 1, ListChannels);
    return true;
}

}  // namespace k230r
