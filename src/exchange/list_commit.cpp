// The commit of a list import: the recognised kinds taken over into the working tables in one
// step, every reference between the lists found again by name (commit_finders.h), and the report
// of what could not be found.
#include "exchange/commit_finders.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>
#include <tuple>
#include <utility>

#include "core/model/member_cleanup.h"
#include "core/text/fixed_text.h"
#include "exchange/kinds/kind_table.h"
#include "files/stored_entries.h"
#include "exchange/list_import.h"
#include "exchange/list_values.h"
#include "lists/cell_format.h"
#include "lists/friend_list.h"
#include "lists/name_lookup.h"
#include "lists/signalling_checks.h"

namespace k230r {

namespace {

// Whether quick call `n` (1 to 4) of the one-touch settings is in use.
bool QuickCallInUse(const OneKeySettingsData& keys, Long n) {
    return n >= 1 && n <= static_cast<Long>(keys.Q_Call.size()) && keys.Q_Call[static_cast<std::size_t>(n - 1)].Kind > 0;
}

// A list of signalling entries that channels, the quick calls and the alarm refer to by number: its
// kind, how many entries it has and its check of an entry's number (the number when that entry is
// in use, else 0).
struct SignallingList {
    int kind;
    int entries;
    Integer (*check)(const DataSet&, long);
};
constexpr SignallingList kDtmfList{list_kind::DtmfCodes, kDtmfCodes, Check_DTMFID};
constexpr SignallingList kTwoToneList{list_kind::TwoToneEncodes, kTwoToneEncodes, Check_2ToneID};
constexpr SignallingList kFiveToneList{list_kind::FiveToneIds, kFiveToneEncodes, Check_5ToneID};
// The list a quick call of the kind calls into (1 DTMF, 2 2-tone, 3 5-tone), nullptr for none.
const SignallingList* QuickCallList(Integer kind) {
    return kind == 1 ? &kDtmfList : kind == 2 ? &kTwoToneList : kind == 3 ? &kFiveToneList : nullptr;
}
// The 5-tone ID of a channel's start or end of transmission that is none.
constexpr Byte kNoFiveToneId = kFiveToneEncodes;

// The members a member value names. The value joins the names of its members by "|", and a name
// may hold "|" itself: of the ways to cut the value's pieces (split at every "|", blanks and all)
// into members each of which `named` finds, the one there is is taken, whether the entries it
// names came in this import or were kept. Where there is none, or more than one, the value is read
// one member a piece, the pieces trimmed and the empty ones left out, and `unclear` is set, unless
// no run of pieces names an entry at all (then that reading is the only one there is, members not
// found included). A member holds at most `most` pieces and `longest` characters, and ways are
// counted up to two, so the reading takes time in step with the value's length.
struct CellReading {
    std::vector<std::u16string> members;
    bool unclear = false;
};

template <class IsNamed>
CellReading ReadMemberCell(std::u16string_view cell, std::size_t most, std::size_t longest, IsNamed named) {
    std::vector<std::size_t> starts{0};  // of each piece; a piece ends where the next "|" stands
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == u'|') starts.push_back(i + 1);
    }
    const std::size_t pieces = starts.size();
    const auto text = [&](std::size_t from, std::size_t to) {  // pieces from..to-1, bars between
        const std::size_t end = to < pieces ? starts[to] - 1 : cell.size();
        return NameKeyView(cell.substr(starts[from], end - starts[from]));
    };
    std::vector<unsigned char> ways(pieces + 1, 0);  // ways to read the first i pieces, 2 for more
    std::vector<std::size_t> from(pieces + 1, 0);    // where the member ending at piece i starts
    ways[0] = 1;
    bool joinedNamed = false;
    for (std::size_t i = 1; i <= pieces; ++i) {
        for (std::size_t len = 1; len <= std::min(i, most); ++len) {
            const std::size_t j = i - len;
            const std::u16string_view run = text(j, i);
            if (run.size() > longest) break;  // a longer run is longer still
            if (!named(run)) continue;
            joinedNamed = joinedNamed || len > 1;
            if (ways[j] == 0) continue;
            if (ways[i] == 0) from[i] = j;
            ways[i] = static_cast<unsigned char>(std::min(2, ways[i] + ways[j]));
        }
    }
    CellReading reading;
    if (ways[pieces] == 1) {
        for (std::size_t i = pieces; i > 0; i = from[i]) {
            const std::u16string_view member = text(from[i], i);
            if (!member.empty()) reading.members.emplace_back(member);
        }
        std::reverse(reading.members.begin(), reading.members.end());
        return reading;
    }
    reading.unclear = ways[pieces] > 1 || joinedNamed;
    list_columns::ForEachBarPiece(cell, [&](std::u16string_view piece) {
        reading.members.emplace_back(piece);
        return true;
    });
    return reading;
}

// The kinds whose entries other lists name, with their lists.
constexpr std::array<std::pair<int, int>, 8> kNamedLists = {{
    {list_kind::Channels, ListChannels},
    {list_kind::RadioIds, ListRadioIds},
    {list_kind::Zones, ListZones},
    {list_kind::ScanLists, ListScanLists},
    {list_kind::TalkGroups, ListTalkGroups},
    {list_kind::RxGroupLists, ListRxGroups},
    {list_kind::RoamingChannels, ListRoamingChannels},
    {list_kind::RoamingZones, ListRoamingZones},
}};

struct SavedSettingsRefs {
    std::array<std::u16string, 2> alarmName;  // AnaChan, DigiChan
    std::array<double, 2> alarmRx{};
    std::array<double, 2> alarmTx{};
    std::array<std::u16string, 2> workZoneName;
    std::array<double, 2> autoRepFre{};  // UhfAutoRep, VhfAutoRep
};

class Commit {
public:
    Commit(ListImport& im, DataSet& w)
        : im_(im),
          w_(w),
          s_(std::as_const(im).Staging()),
          old_(im.Cfg().work),
          r_(im.Refs),
          find_(w),
          before_(old_),
          sameName_(im.Cfg().SameNameMode > 0) {
        find_.Before(before_);
        find_.HeldBy(im.Ansi());
        for (const BarJoinedNames& names : kBarJoinedNames) {
            if (Imported(names.kind)) {
                find_.UseNamesAsRead(names.listType, im.NamesAsRead[static_cast<std::size_t>(names.kind)]);
            }
        }
        // Only the kinds with a duplicate check rename; the others' maps stay empty.
        for (const auto& [kind, listType] : kNamedLists) {
            if (Imported(kind)) find_.UseNamesRenamed(listType, im.NamesRenamed[static_cast<std::size_t>(kind)]);
        }
    }

    void Run() {
        for (int k = 0; k < kListFileKinds; ++k) {
            if (!Imported(k)) SaveListRefsAsNames(k);
        }
        for (int k = 0; k < kListFileKinds; ++k) {
            if (Imported(k)) CopyImportStaging(k);
        }
        ReportNamesChanged();
        KeepTwins();
        ReadMemberCells();
        for (int k = 0; k < kListFileKinds; ++k) {
            if (Imported(k)) RebuildImportedMembers(k);
        }
        SettleEntriesLeftOut();
        for (int k = 0; k < kListFileKinds; ++k) ResolveImportRefs(k);
        RemoveDuplicateMembers(w_);
    }

private:
    bool Imported(int kind) const { return im_.ListHeaderOk[static_cast<std::size_t>(kind)] != 0; }
    const std::u16string& Text(long id) const { return im_.Texts().Get(id); }

    void SaveListRefsAsNames(int kind);
    void SaveChannelRefs(std::size_t channel);
    void CopyImportStaging(int kind);
    void RebuildImportedMembers(int kind);
    void ResolveImportRefs(int kind);
    // What the report says of names the commit looked for in vain. A name looked for is one the
    // file gave, or one a kept entry's reference gave before the tables were replaced: an empty
    // name, and the none-text, stand for no reference and are never looked for.
    // `none`: the words that stand for no reference in the column, in any language.
    bool LookedFor(std::u16string_view name, const WordTable* none = nullptr) const {
        const std::u16string_view trimmed = TrimFixedView(name);
        return !trimmed.empty() && !(none && im_.Words().ValueOf(*none, trimmed));
    }
    // Each entry of an imported list whose name lost its "|", with the name it holds now.
    void ReportNamesChanged();
    // The names each list's entries share as the commit takes the lists over (CommitFinders::
    // KeepTwins), and in the report each entry of an imported list without a duplicate check that
    // its file gave under the name of an entry before it, but for blanks at its ends.
    void KeepTwins();
    // Whether a reference of entry `index` of a list of the kind is kept from before the import,
    // so that it knows the entry it held (Place).
    bool Kept(int kind, std::size_t index) const {
        if (!Imported(kind)) return true;
        // An imported channel list keeps a VFO its file did not give.
        return kind == list_kind::Channels && ((index == static_cast<std::size_t>(kVfoA) && keptVfo_[0]) ||
                                               (index == static_cast<std::size_t>(kVfoB) && keptVfo_[1]));
    }
    // The entry a kept reference held: `index` where it is one of the list's `entries`, else -1.
    static long Place(long index, std::size_t entries) {
        return index >= 0 && static_cast<std::size_t>(index) < entries ? index : -1;
    }
    // Walks the member names of the slots in order, the empty ones left out, each with the entry
    // `find(slot, name, &twins)` gives (-1: none), calling `visit(slot, name, entry)` with the name
    // trimmed. With `tell`, the first name whose finder set `twins` is told of entry `index` of the
    // list of the kind.
    template <class Find, class Visit>
    void WalkMemberNames(int kind, std::size_t index, bool tell, const std::u16string* names, std::size_t slots,
                         Find find, Visit visit);
    // The members the member value `cell` of entry `index` (named `entryName`) of an imported list
    // of the kind names, entries of the list type; a line in the report when it cannot tell them.
    std::vector<std::u16string> MembersOfCell(int kind, std::size_t index, std::u16string_view entryName,
                                              int listType, std::u16string_view cell);
    // Each imported member value read into the names of its slots and those beyond the room.
    void ReadMemberCells();
    // A member name of entry `index` of a list of the kind that the list left out.
    void ReportLeftOut(int kind, std::size_t index, std::u16string_view name);
    // A reference of entry `index` of a list of the kind (kind -1: a setting), in the column or
    // setting of text `title`, whose name no entry bears: it took its fallback.
    void ReportNotFound(int kind, std::size_t index, long title, std::u16string_view name);
    // A reference (kind and entry as for ReportNotFound, title 0 for a member) that may have meant
    // another entry than the one it took (`twins`, set by its finder): its name met entries a file
    // cannot tell apart.
    void ReportTwins(bool twins, int kind, std::size_t index, long title, std::u16string_view name);
    // An entry that became unused because none of its members was found.
    void ReportEntryLeftOut(int kind, std::size_t index, std::u16string_view name);

    // `report`: each member name left out gets a line in the report (once per commit: the members
    // of an imported list are rebuilt twice).
    void RebuildRxGroupMembers(std::size_t list, bool report);
    // The members of receive group list `g` from the names of its slots, into `members`, reported
    // as with RebuildRxGroupMembers; the count.
    int RxGroupMembersByName(std::size_t g, bool report, std::array<Long, kRxGroupMembers>& members);
    // The entries of an imported receive group list or roaming zone list that their rows named
    // without giving a member, which their files leave unused (an entry no row gave holds no
    // name), are in use until their members are counted, as those whose members are all gone:
    // they are left out and told, and their names count among the list's as the commit takes it
    // over.
    template <class Table, class NameOf>
    static void UseEntriesNamed(Table& table, NameOf nameOf) {
        for (auto& entry : table) {
            if (entry.Valid <= 0 && !TrimFixedView(nameOf(entry)).empty()) entry.Valid = 1;
        }
    }
    // The members of entry `index` of a list of the kind, from their names in order: each one that
    // find(slot, name) gives (0 or more) once. Each name not found in the first `reportSlots` slots
    // and each name read beyond the list's room (`leftOut`) gets a line in the report. The member
    // count.
    template <class T, std::size_t N, class Find>
    int MembersByName(int kind, std::size_t index, const std::array<std::u16string, N>& names,
                      const std::vector<std::u16string>& leftOut, std::size_t reportSlots, Find find,
                      std::array<T, N>& members);
    // The channel members of entry `index` of a zone or scan list (the kind) from the names of its
    // slots, reported as MembersByName does; `places`: the channels a kept list held in those
    // slots, nullptr for an imported one.
    template <std::size_t N>
    int RebuildChannelMembers(int kind, std::size_t index, const std::u16string* names, const double* rx,
                              const double* tx, const std::vector<LookupCells>& lookups, const Integer* places,
                              std::size_t slots, std::size_t reportSlots, const std::vector<std::u16string>& leftOut,
                              std::array<Integer, N>& members);
    // A reference of an entry of an imported list of the kind, looked up by its name and the cells
    // beside it (same-name mode: frequencies, a DMR ID), as the report names one it did not find:
    // the name, then the line and the cells of `slot` of the lookups, each with its column's title,
    // as its file gave them. The name alone otherwise.
    std::u16string NameWithCells(int kind, std::u16string_view name, const std::vector<LookupCells>& lookups,
                                 std::size_t slot) const;
    // Same-name mode pairs the members of entry `index` of the kind with the frequencies of their
    // places: a list of them (`cells`) with another count of places than the `slots` member names
    // is told, by its cell.
    void TellFrequenciesOutOfPlace(int kind, const std::u16string* names, std::size_t slots, const LookupCells& cells);
    // A zone's A or B channel among its members, as the finders would take it; `place` and
    // `twins` as for a finder's Ref.
    long FindZoneMember(const ZoneData& zone, std::u16string_view name, const double* rx, const double* tx,
                        long defaultIndex, long place, bool* twins);
    // The members of scan list `l` or roaming zone `z` from the names of its slots, into
    // `members`; with `report`, each name it leaves out is told (MembersByName). The count.
    int ScanMembersByName(std::size_t l, bool report, std::array<Integer, kScanMembers>& members);
    int RoamZoneMembersByName(std::size_t z, bool report, std::array<Integer, kRoamingZoneMembers>& members);
    // The scan lists, kept receive group lists (that had members) and roaming zones that none of
    // their members will be found for are unused before the channels look for theirs, so that a
    // reference to one finds none; their lines come where they are rebuilt, as the others' (LeftOutByCommit).
    // Imported receive group lists are rebuilt before the channels look for them. Zones, which
    // only the work zones name, are found after theirs are rebuilt.
    void SettleEntriesLeftOut();
    bool LeftOutByCommit(int kind, std::size_t index) const {
        const auto it = leftOut_.find(kind);
        return it != leftOut_.end() && index < it->second.size() && it->second[index];
    }
    // Where a zone's A or B channel is found in none of its members: channel 1, unless it is not
    // in use (a zone whose A or B channel is not in use never goes to the radio), then the zone's
    // first member.
    Integer ZoneSideFallBack(const ZoneData& zone) const {
        return w_.ChannelList[0].Valid > 0 ? Integer{0} : zone.CH_Index[0];
    }
    // Where a work zone's zone is not found: the first zone in use, 0 when there is none.
    Integer FirstUsedZone() const {
        const auto used = std::find_if(w_.ZoneList.begin(), w_.ZoneList.end(), [](const ZoneData& z) { return z.Valid > 0; });
        return used == w_.ZoneList.end() ? Integer{0} : static_cast<Integer>(used - w_.ZoneList.begin());
    }
    // Whether entry `number` (from 1) of a signalling list lost its value through the import: it is
    // not in use now, and it was before the commit, or its file gave it a value that was not taken
    // (ListImport::EntriesNotTaken), so that it kept the one it had.
    bool Lost(const SignallingList& list, long number) const {
        if (list.check(w_, number) != 0) return false;
        return list.check(old_, number) != 0 ||
               (Imported(list.kind) && im_.EntriesNotTaken[static_cast<std::size_t>(list.kind)].contains(number));
    }
    // A reference of entry `index` of a list of the kind (kind -1: a setting), in the column or
    // setting of text `title`, whose signalling entry the import lost (Lost): in the report by the
    // entry's number, as the holder's window shows it (`shown`, from 1).
    void ReportSignallingLost(int kind, std::size_t index, long title, long shown) {
        ReportNotFound(kind, index, title, Utf8ToUtf16(std::to_string(shown)));
    }
    // A channel's reference to a signalling entry (0-based): kept by use, not by name, so one whose
    // entry is not in use takes the first that is (0 where none is); told where the import lost it.
    void KeepSignallingRef(std::size_t channel, long title, Integer& ref, const SignallingList& list);
    // A channel's 5-tone ID sent at the start or the end of a transmission (0-based) whose entry the
    // import lost is none, and told.
    void DropFiveToneIdLost(std::size_t channel, long title, Byte& id);
    // The ENI ID of the alarm (0-based), a DTMF code or a 5-tone ID by its ENI type, whose entry the
    // import of the list of the kind lost: the first entry in use, as after the signalling windows,
    // and told.
    void ResolveAlarmTone(int kind);
    void ResolveChannelRefs();
    void ResolveZoneRefs();
    void ResolveWorkZones();
    void ResolveScanListRefs();
    void ResolveOneTouchRefs();
    void ResolveRepeaterOffsetRefs();
    void ResolveRoamZoneRefs();
    // The names a file gave beyond an entry's room: none for a kept list.
    const std::vector<std::u16string>& LeftOutNames(int kind, const std::vector<std::u16string>& names) const {
        static const std::vector<std::u16string> none;
        return Imported(kind) ? names : none;
    }
    // How many of an entry's member slots name its members: all of an imported list's, the first
    // `count` of a kept one's.
    std::size_t ReportSlots(int kind, int count, std::size_t slots) const {
        return Imported(kind) ? slots : static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(slots)));
    }

    ListImport& im_;
    DataSet& w_;
    const DataSet& s_;
    const DataSet& old_;  // the working tables as they stand before the commit
    ImportRefs& r_;
    CommitFinders find_;
    CommitFinders before_;  // over old_
    bool sameName_;
    std::array<bool, 2> keptVfo_{};  // VFO A and B of an imported channel list that its file did not give
    std::unordered_map<int, std::vector<bool>> leftOut_;  // by kind: the entries SettleEntriesLeftOut left out
    SavedSettingsRefs saved_;
    FriendList friends_;
};

void Commit::SaveChannelRefs(std::size_t i) {
    const LanguageTexts& lang = im_.Texts().Language();
    const ChannelData& c = w_.ChannelList[i];
    if (c.Valid <= 0) return;
    r_.ImportChannelContactName[i] = GetContactName(w_, c.Call_ID_Index);
    r_.ImportChannelContactCallType[i] = GetContactCallType(w_, c.Call_ID_Index);
    r_.ImportChannelContactId[i] = GetContactId(w_, c.Call_ID_Index);
    r_.ImportChannelRadioIdName[i] = GetRadioIdName(w_, c.Own_ID);
    r_.ImportChannelScanListName[i] = GetScanListName(w_, lang, c.ScanList);
    r_.ImportChannelRxGroupName[i] = GetRxGroupListName(w_, lang, c.GroupID);
    r_.ImportChannelRoamZoneName[i] = GetRoamZoneName(w_, c.CurRoamZone, Text(20050));
}

void Commit::SaveListRefsAsNames(int kind) {
    const LanguageTexts& lang = im_.Texts().Language();
    switch (kind) {
        case list_kind::Channels:
            for (std::size_t i = 0; i < w_.ChannelList.size(); ++i) SaveChannelRefs(i);
            break;
        case list_kind::Zones:
            for (std::size_t z = 0; z < w_.ZoneList.size(); ++z) {
                const ZoneData& zone = w_.ZoneList[z];
                if (zone.Valid <= 0) continue;
                ZoneMemberRefData& m = r_.ImportZoneMemberRefs[z];
                const auto save = [&](std::size_t slot, long channel) {
                    m.Names[slot] = GetChannelName(w_, channel, u"");
                    m.RxFre[slot] = GetChannelRxFre(w_, channel);
                    m.TxFre[slot] = m.RxFre[slot] < 0 ? -1 : GetChannelTxFre(w_, channel);
                };
                save(0, zone.CurWorkCH);
                save(1, zone.CurWorkCH_Sub);
                for (std::size_t k = 0; k < zone.CH_Index.size(); ++k) save(k + 2, zone.CH_Index[k]);
            }
            break;
        case list_kind::ScanLists:
            for (std::size_t l = 0; l < w_.ScanLists.size(); ++l) {
                const ScanListData& list = w_.ScanLists[l];
                if (list.Valid <= 0) continue;
                ScanMemberRefData& m = r_.ImportScanMemberRefs[l];
                const auto fre = [&](std::size_t slot, long channel) {
                    m.RxFre[slot] = GetChannelRxFre(w_, channel);
                    m.TxFre[slot] = m.RxFre[slot] < 0 ? -1 : GetChannelTxFre(w_, channel);
                };
                const std::array<Integer, 2> priority = {list.ScanSet.Scn_PriorityCH1, list.ScanSet.Scn_PriorityCH2};
                for (std::size_t p = 0; p < 2; ++p) {
                    m.Names[p] = GetScanChannelText(w_, lang, priority[p], u"");
                    fre(p, static_cast<long>(priority[p]) - 2);
                }
                for (std::size_t k = 0; k < list.CH_Index.size(); ++k) {
                    m.Names[k + 2] = GetChannelName(w_, list.CH_Index[k], u"");
                    fre(k + 2, list.CH_Index[k]);
                }
            }
            break;
        case list_kind::RxGroupLists:
            for (std::size_t g = 0; g < w_.RxGroupLists.size(); ++g) {
                const RxGroupListData& list = w_.RxGroupLists[g];
                if (list.Valid <= 0) continue;
                for (std::size_t k = 0; k < list.ContactID.size(); ++k) {
                    r_.ImportRxGroupMemberRefs[g].Names[k] = GetContactName(w_, list.ContactID[k]);
                    r_.ImportRxGroupMemberRefs[g].Ids[k] = GetContactId(w_, list.ContactID[k]);
                }
            }
            break;
        case list_kind::OneTouchKeys: {
            const OneKeySettingsData& keys = w_.RadioSettings.OneKey;
            for (std::size_t i = 0; i < keys.OneKeys.size(); ++i) {
                const OneKeyEntryData& e = keys.OneKeys[i];
                r_.ImportOneTouchRefName[i] = Text(30350);
                if (e.CallList <= 0) continue;
                if (e.CallAttr == 1 && QuickCallInUse(keys, e.CallList)) {
                    r_.ImportOneTouchRefName[i] = u"QuickCall " + Utf8ToUtf16(std::to_string(e.CallList));
                } else if (e.CallAttr == 2) {
                    r_.ImportOneTouchRefName[i] = GetContactName(w_, e.CallList - 1);
                    r_.ImportOneTouchRefCallType[i] = GetContactCallType(w_, e.CallList - 1);
                    r_.ImportOneTouchRefId[i] = GetContactId(w_, e.CallList - 1);
                }
            }
            break;
        }
        case list_kind::RoamingZones:
            for (std::size_t z = 0; z < w_.RoamingZoneList.size(); ++z) {
                for (std::size_t k = 0; k < kRoamingZoneMembers; ++k) {
                    r_.ImportRoamZoneMemberNames[z][k] = GetRoamChannelName(w_, w_.RoamingZoneList[z].RomaCH_Index[k]);
                }
            }
            break;
        default:
            break;
    }
}

void Commit::CopyImportStaging(int kind) {
    RadioSettingsData& ws = w_.RadioSettings;
    const RadioSettingsData& ss = s_.RadioSettings;
    switch (kind) {
        case list_kind::Channels: {
            const std::array<Integer, 2> alarm = {ws.Alarm.AnaChan, ws.Alarm.DigiChan};
            for (std::size_t a = 0; a < 2; ++a) {
                saved_.alarmName[a] = GetChannelName(w_, alarm[a], u"");
                saved_.alarmRx[a] = GetChannelRxFre(w_, alarm[a]);
                saved_.alarmTx[a] = GetChannelTxFre(w_, alarm[a]);
            }
            std::copy_n(s_.ChannelList.begin(), kMemoryChannels, w_.ChannelList.begin());
            for (const int vfo : {kVfoA, kVfoB}) {
                const auto v = static_cast<std::size_t>(vfo);
                if (s_.ChannelList[v].Valid > 0) {
                    w_.ChannelList[v] = s_.ChannelList[v];
                } else {
                    SaveChannelRefs(v);  // kept, so its references are kept by name like a kept list's
                    keptVfo_[vfo == kVfoB ? 1 : 0] = true;
                }
            }
            break;
        }
        case list_kind::RadioIds: w_.RadioIDList = s_.RadioIDList; break;
        case list_kind::Zones:
            saved_.workZoneName[0] = GetZoneName(w_, ws.Optional.Work_Zone1);
            saved_.workZoneName[1] = GetZoneName(w_, ws.Optional.Work_Zone2);
            w_.ZoneList = s_.ZoneList;
            break;
        case list_kind::ScanLists: w_.ScanLists = s_.ScanLists; break;
        case list_kind::AddressBook: w_.AddressBookList = s_.AddressBookList; break;
        case list_kind::TalkGroups: w_.TalkGroupList = s_.TalkGroupList; break;
        case list_kind::PrefabSms: w_.PrefabSmsList = s_.PrefabSmsList; break;
        case list_kind::FmChannels: std::copy_n(s_.FMChannelList.begin(), kFmChannels - 1, w_.FMChannelList.begin()); break;
        case list_kind::RxGroupLists:
            w_.RxGroupLists = s_.RxGroupLists;
            UseEntriesNamed(w_.RxGroupLists, [](const RxGroupListData& g) { return g.G_Name.view(); });
            break;
        case list_kind::FiveToneIds: ws.FiveTone.Info = ss.FiveTone.Info; break;
        case list_kind::TwoToneEncodes: ws.TwoTone.Inf = ss.TwoTone.Inf; break;
        case list_kind::DtmfCodes: ws.Dtmf.EncInfo = ss.Dtmf.EncInfo; break;
        case list_kind::QuickCalls: ws.OneKey.Q_Call = ss.OneKey.Q_Call; break;
        case list_kind::StateInfos: ws.OneKey.S_Content = ss.OneKey.S_Content; break;
        case list_kind::OneTouchKeys: ws.OneKey.OneKeys = ss.OneKey.OneKeys; break;
        case list_kind::DigitalContacts:
            friends_ = MakeFriendList(im_.Cfg().work);  // the commit's set holds no database of its own
            w_.DigitalContactList = s_.DigitalContactList;
            break;
        case list_kind::RepeaterOffsets: {
            const std::array<Byte, 2> settings = {ws.Optional.UhfAutoRep, ws.Optional.VhfAutoRep};
            for (std::size_t a = 0; a < 2; ++a) {
                const int n = settings[a];
                saved_.autoRepFre[a] = n >= 1 && n <= kAutoRepeaterOffsets ? w_.AutoRepeaterOffsetList[n - 1] : 0.0;
            }
            w_.AutoRepeaterOffsetList = s_.AutoRepeaterOffsetList;
            break;
        }
        case list_kind::RoamingChannels: w_.RoamingChannelList = s_.RoamingChannelList; break;
        case list_kind::RoamingZones:
            w_.RoamingZoneList = s_.RoamingZoneList;
            UseEntriesNamed(w_.RoamingZoneList, [](const RoamingZoneData& z) { return z.Name.view(); });
            break;
        case list_kind::AprsSettings: w_.AprsSettings = s_.AprsSettings; break;
        case list_kind::GpsZones: w_.GpsZoneList = s_.GpsZoneList; break;
        case list_kind::AesKeys: w_.AesKeyList = s_.AesKeyList; break;
        case list_kind::Arc4Keys: w_.Arc4KeyList = s_.Arc4KeyList; break;
        default: break;
    }
}

void Commit::ReportNamesChanged() {
    for (const BarJoinedNames& names : kBarJoinedNames) {
        if (!Imported(names.kind)) continue;
        const NamesAsReadMap& read = im_.NamesAsRead[static_cast<std::size_t>(names.kind)];
        std::vector<long> entries;
        for (const auto& [entry, name] : read) {
            const long index = entry - 1;
            if (index >= 0 && names.used(w_, static_cast<std::size_t>(index))) entries.push_back(entry);
        }
        std::sort(entries.begin(), entries.end());
        for (const long entry : entries) {
            im_.Conflicts.NoteNameChanged(names.kind, entry, read.at(entry),
                                          TrimFixedView(names.name(w_, static_cast<std::size_t>(entry - 1))));
        }
    }
}

void Commit::ReportLeftOut(int kind, std::size_t index, std::u16string_view name) {
    im_.Conflicts.NoteMemberNotImported(kind, static_cast<long>(index + 1), name);
}

void Commit::ReportNotFound(int kind, std::size_t index, long title, std::u16string_view name) {
    im_.Conflicts.NoteNameNotFound(kind, static_cast<long>(index + 1), title, name);
}

void Commit::ReportTwins(bool twins, int kind, std::size_t index, long title, std::u16string_view name) {
    if (twins) im_.Conflicts.NoteNameOfTwins(kind, static_cast<long>(index + 1), title, NameKeyView(name));
}

void Commit::KeepTwins() {
    // The lists a file gives without a duplicate check, with their name fields.
    const auto report = [&](int kind, int listType, auto nameOf) {
        if (!Imported(kind)) return;
        for (const auto& [twin, first] : find_.TwinsGiven(listType)) {
            im_.Conflicts.NoteTwinGiven(kind, twin + 1, first + 1, TrimFixedView(nameOf(static_cast<std::size_t>(twin))));
        }
    };
    report(list_kind::RxGroupLists, ListRxGroups, [&](std::size_t i) { return w_.RxGroupLists[i].G_Name.view(); });
    report(list_kind::RoamingChannels, ListRoamingChannels, [&](std::size_t i) {
        const NamesAsReadMap& read = im_.NamesAsRead[list_kind::RoamingChannels];
        const auto it = read.find(static_cast<long>(i + 1));
        return it == read.end() ? w_.RoamingChannelList[i].WCName.view() : std::u16string_view(it->second);
    });
    report(list_kind::RoamingZones, ListRoamingZones, [&](std::size_t i) { return w_.RoamingZoneList[i].Name.view(); });
    // The lists whose entries may become unused before their references are found; the others'
    // entries share the names they share now until the end.
    for (const int listType : {ListScanLists, ListRxGroups, ListZones, ListRoamingZones}) {
        find_.KeepTwins(listType);
        find_.Forget(listType);
    }
    // A row a later row of its entry replaced gave its name as well; an entry may hold another's
    // row, where it went there by its place among the rows.
    for (const auto& [kind, listType] : kNamedLists) {
        if (!Imported(kind)) continue;
        for (const auto& [entry, names] : im_.NamesOfRowsReplaced[static_cast<std::size_t>(kind)]) {
            for (const ListImport::NameOfRowReplaced& replaced : names) {
                find_.KeepNameOfRowReplaced(listType, replaced.name);
            }
        }
        const std::vector<bool>& placed = im_.RowsPlaced[static_cast<std::size_t>(kind)];
        for (std::size_t entry = 1; entry < placed.size(); ++entry) {
            if (placed[entry]) find_.KeepEntryPlaced(listType, static_cast<long>(entry - 1));
        }
    }
}

void Commit::ReportEntryLeftOut(int kind, std::size_t index, std::u16string_view name) {
    im_.Conflicts.NoteEntryLeftOut(kind, static_cast<long>(index + 1), name);
}

template <class Find, class Visit>
void Commit::WalkMemberNames(int kind, std::size_t index, bool tell, const std::u16string* names, std::size_t slots,
                             Find find, Visit visit) {
    bool told = false;
    for (std::size_t k = 0; k < slots; ++k) {
        const std::u16string_view name = NameKeyView(names[k]);
        if (name.empty()) continue;
        bool twins = false;
        const long found = find(k, std::u16string_view(names[k]), &twins);
        if (twins && tell && !told) {
            ReportTwins(true, kind, index, 0, name);
            told = true;
        }
        visit(k, name, found);
    }
}

std::vector<std::u16string> Commit::MembersOfCell(int kind, std::size_t index, std::u16string_view entryName,
                                                  int listType, std::u16string_view cell) {
    CellReading reading = ReadMemberCell(cell, find_.MostPieces(listType), CommitFinders::kMostNameChars,
                                         [&](std::u16string_view name) { return find_.FindAsWritten(listType, name) >= 0; });
    if (reading.unclear) im_.Conflicts.NoteMembersUnclear(kind, static_cast<long>(index + 1), entryName);
    return std::move(reading.members);
}

namespace {

// The members into `slots` slots (the others emptied), those beyond into `leftOut`, as many as a
// report holds.
void FillSlots(const std::vector<std::u16string>& members, std::u16string* slots, std::size_t n,
               std::vector<std::u16string>& leftOut) {
    leftOut.clear();
    for (std::size_t k = 0; k < n; ++k) slots[k] = k < members.size() ? members[k] : std::u16string();
    for (std::size_t k = n; k < members.size() && leftOut.size() < static_cast<std::size_t>(kMaxImportConflictLines); ++k) {
        leftOut.push_back(members[k]);
    }
}

}  // namespace

void Commit::ReadMemberCells() {
    // Of each used entry of an imported list of the kind, whose member value names entries of the
    // list type: `refs(i)` gives the value, the first slot and the names beyond the room.
    const auto read = [&](int kind, const auto& table, auto nameOf, int listType, std::size_t slots, auto refs) {
        if (!Imported(kind)) return;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto [cell, first, leftOut] = refs(i);
            if (table[i].Valid <= 0 || !*cell) continue;
            FillSlots(MembersOfCell(kind, i, TrimFixedView(nameOf(table[i])), listType, **cell), first, slots, *leftOut);
        }
    };
    read(list_kind::Zones, w_.ZoneList, [](const ZoneData& z) { return z.ZoneName.view(); }, ListChannels, kZoneMembers,
         [&](std::size_t i) {
             ZoneMemberRefData& m = r_.ImportZoneMemberRefs[i];
             return std::tuple(&m.Cell, &m.Names[2], &m.LeftOut);
         });
    read(list_kind::ScanLists, w_.ScanLists, [](const ScanListData& l) { return l.Name.view(); }, ListChannels,
         kScanMembers, [&](std::size_t i) {
             ScanMemberRefData& m = r_.ImportScanMemberRefs[i];
             return std::tuple(&m.Cell, &m.Names[2], &m.LeftOut);
         });
    read(list_kind::RxGroupLists, w_.RxGroupLists, [](const RxGroupListData& g) { return g.G_Name.view(); },
         ListTalkGroups, kRxGroupMembers, [&](std::size_t i) {
             RxGroupMemberRefData& m = r_.ImportRxGroupMemberRefs[i];
             return std::tuple(&m.Cell, m.Names.data(), &m.LeftOut);
         });
    read(list_kind::RoamingZones, w_.RoamingZoneList, [](const RoamingZoneData& z) { return z.Name.view(); },
         ListRoamingChannels, kRoamingZoneMembers, [&](std::size_t i) {
             return std::tuple(&r_.ImportRoamZoneMemberCells[i], r_.ImportRoamZoneMemberNames[i].data(),
                               &r_.ImportRoamZoneLeftOutNames[i]);
         });
}

template <class T, std::size_t N, class Find>
int Commit::MembersByName(int kind, std::size_t index, const std::array<std::u16string, N>& names,
                          const std::vector<std::u16string>& leftOut, std::size_t reportSlots, Find find,
                          std::array<T, N>& members) {
    int count = 0;
    members.fill(-1);
    WalkMemberNames(kind, index, reportSlots > 0, names.data(), N, find, [&](std::size_t k, std::u16string_view name, long found) {
        if (found < 0) {
            if (k < reportSlots) ReportLeftOut(kind, index, name);
            return;
        }
        const T member = static_cast<T>(found);
        if (std::find(members.begin(), members.begin() + count, member) != members.begin() + count) return;
        members[static_cast<std::size_t>(count++)] = member;
    });
    for (const std::u16string& name : leftOut) ReportLeftOut(kind, index, name);
    return count;
}

int Commit::RxGroupMembersByName(std::size_t g, bool report, std::array<Long, kRxGroupMembers>& members) {
    constexpr int kind = list_kind::RxGroupLists;
    const RxGroupMemberRefData& refs = r_.ImportRxGroupMemberRefs[g];
    const bool kept = Kept(kind, g);
    const auto find = [&](std::size_t k, std::u16string_view name, bool* twins) {
        const CommitFinders::Ref ref{kept ? Place(old_.RxGroupLists[g].ContactID[k], kTalkGroups) : -1, nullptr, twins};
        return sameName_ ? find_.FindGroupCallByNameId(name, refs.Ids[k], ref) : find_.FindGroupCallByName(name, ref);
    };
    static const std::vector<std::u16string> none;
    return MembersByName(kind, g, refs.Names, report ? LeftOutNames(kind, refs.LeftOut) : none,
                         report ? ReportSlots(kind, w_.RxGroupLists[g].G_Count, kRxGroupMembers) : 0, find, members);
}

void Commit::RebuildRxGroupMembers(std::size_t g, bool report) {
    RxGroupListData& list = w_.RxGroupLists[g];
    list.G_Count = static_cast<Integer>(RxGroupMembersByName(g, report, list.ContactID));
}

void Commit::RebuildImportedMembers(int kind) {
    if (kind == list_kind::RxGroupLists) {
        for (std::size_t g = 0; g < w_.RxGroupLists.size(); ++g) {
            RxGroupListData& list = w_.RxGroupLists[g];
            RebuildRxGroupMembers(g, true);
            if (list.Valid > 0 && list.G_Count == 0) ReportEntryLeftOut(kind, g, TrimFixedView(list.G_Name));
            list.Valid = list.G_Count > 0 ? 1 : 0;
        }
    } else if (kind == list_kind::DigitalContacts) {
        RestoreFriendFlags(w_, friends_);
    }
}

template <std::size_t N>
int Commit::RebuildChannelMembers(int kind, std::size_t index, const std::u16string* names, const double* rx,
                                  const double* tx, const std::vector<LookupCells>& lookups, const Integer* places,
                                  std::size_t slots, std::size_t reportSlots, const std::vector<std::u16string>& leftOut,
                                  std::array<Integer, N>& members) {
    int count = 0;
    const auto find = [&](std::size_t k, std::u16string_view name, bool* twins) -> long {
        const CommitFinders::Ref ref{places ? Place(places[k], kChannels) : -1, nullptr, twins};
        if (!sameName_) return find_.FindChannelByName(name, ref);
        return rx[k] > 0 && tx[k] > 0 ? find_.FindChannelByNameFre(name, rx[k], tx[k], ref) : -1;
    };
    // Same-name mode pairs each name with the frequencies of its place.
    WalkMemberNames(kind, index, reportSlots > 0, names, slots, find, [&](std::size_t k, std::u16string_view name, long found) {
        if (static_cast<std::size_t>(count) >= N) return;
        if (found >= 0) {
            members[static_cast<std::size_t>(count++)] = static_cast<Integer>(found);
        } else if (k < reportSlots) {
            // Same-name mode names the frequency cells looked for with it.
            ReportLeftOut(kind, index, NameWithCells(kind, name, lookups, 2 + k));
        }
    });
    for (const std::u16string& name : LeftOutNames(kind, leftOut)) ReportLeftOut(kind, index, name);
    if (count > 0) std::fill(members.begin() + count, members.end(), Integer{-1});
    return count;
}

void Commit::TellFrequenciesOutOfPlace(int kind, const std::u16string* names, std::size_t slots,
                                       const LookupCells& cells) {
    if (!sameName_ || !Imported(kind) || cells.cells.empty()) return;
    const long members = std::count_if(names, names + slots, [](const std::u16string& n) { return !NameKeyView(n).empty(); });
    for (const auto& [title, text] : cells.cells) {
        long pieces = 0;
        list_columns::ForEachBarPiece(text, [&](std::u16string_view) { return ++pieces, true; });
        if (pieces != members) im_.Conflicts.NoteValueNotTaken(kind, cells.line, title, text, kFrequenciesOutOfPlace);
    }
}

std::u16string Commit::NameWithCells(int kind, std::u16string_view name, const std::vector<LookupCells>& lookups,
                                     std::size_t slot) const {
    if (!sameName_ || !Imported(kind) || slot >= lookups.size() || lookups[slot].cells.empty()) return std::u16string(name);
    const LookupCells& at = lookups[slot];
    std::u16string named = std::u16string(name) + u" (" + im_.Texts().Get(99037) + u" " +
                           Utf8ToUtf16(std::to_string(at.line));
    for (const auto& [title, text] : at.cells) named += u", " + title + u": " + text;
    return named + u")";
}

long Commit::FindZoneMember(const ZoneData& zone, std::u16string_view name, const double* rx, const double* tx,
                            long defaultIndex, long place, bool* twins) {
    const std::string rxText = sameName_ ? FormatFre(*rx) : std::string();
    const std::string txText = sameName_ ? FormatFre(*tx) : std::string();
    const int count = std::clamp<int>(zone.CHs, 0, kZoneMembers);
    // Of the members the name names in its best tier, in the zone's order: the kept reference's
    // own, else the one that bears the name blanks and all, else the first.
    int bestTier = -1;
    long first = -1;
    long bears = -1;
    bool more = false;
    bool placed = false;
    for (int k = 0; k < count; ++k) {
        const long ch = zone.CH_Index[static_cast<std::size_t>(k)];
        if (ch < 0 || ch >= kChannels) continue;
        const ChannelData& c = w_.ChannelList[static_cast<std::size_t>(ch)];
        if (c.Valid <= 0) continue;
        const int tier = find_.ChannelTier(ch, name);
        if (tier < 0 || (bestTier >= 0 && tier > bestTier)) continue;
        if (sameName_ && (FormatFre(c.RX_Fre) != rxText || GetTxFreTextOfRecord(c) != txText)) continue;
        if (tier < bestTier || bestTier < 0) {
            bestTier = tier;
            first = ch;
            bears = -1;
            more = false;
            placed = false;
        }
        more = more || ch != first;
        placed = placed || ch == place;
        if (bears < 0 && find_.ChannelBears(ch, name)) bears = ch;
    }
    *twins = false;
    if (first < 0) return defaultIndex;
    if (placed) return place;
    if (more) {
        *twins = true;
    } else if (place >= 0) {
        // A kept reference that lost its channel, whose name named more than one before.
        bool before = false;
        const CommitFinders::Ref was{-1, nullptr, &before};
        sameName_ ? before_.FindChannelByNameFre(name, *rx, *tx, was) : before_.FindChannelByName(name, was);
        *twins = before;
    }
    return bears >= 0 ? bears : first;
}

// The reference when its entry (reference + 1) is used, else the first used entry's number - 1,
// else the default.
template <class Used>
Integer KeepRef(Integer reference, Integer defaultValue, int entries, Used used) {
    if (reference + 1 >= 1 && reference + 1 <= entries && used(reference + 1)) return reference;
    for (int n = 1; n <= entries; ++n) {
        if (used(n)) return static_cast<Integer>(n - 1);
    }
    return defaultValue;
}

// Texts that name the places of references in the report: the columns of the list files that
// carry them, and the settings that hold them.
namespace place {
constexpr long kContact = 20025;
constexpr long kRadioId = 20026;
constexpr long kScanList = 20036;
constexpr long kRxGroupList = 20037;
constexpr long kRoamZone = 20155;
constexpr long kZoneChannelA = 20221;
constexpr long kZoneChannelB = 20222;
constexpr long kPriorityChannel1 = 2404;
constexpr long kPriorityChannel2 = 2405;
constexpr long kOneTouchCall = 30334;
constexpr long kDtmfId = 20030;
constexpr long kTwoToneId = 20031;
constexpr long kFiveToneId = 20032;
constexpr long kFiveToneAtStart = 20162;
constexpr long kFiveToneAtEnd = 20163;
constexpr long kQuickCallCode = 30312;
constexpr long kAlarmEni = 2604;
constexpr long kAnalogAlarm = 30200;
constexpr long kDigitalAlarm = 30201;
constexpr long kZoneA = 30122;
constexpr long kZoneB = 30168;
constexpr long kUhfOffset = 30197;
constexpr long kVhfOffset = 30198;
constexpr int kSetting = -1;  // a reference of the settings, not of a list's entry
}  // namespace place

void Commit::KeepSignallingRef(std::size_t channel, long title, Integer& ref, const SignallingList& list) {
    const long entry = ref + 1L;
    ref = KeepRef(ref, 0, list.entries, [&](long n) { return list.check(w_, n) != 0; });
    if (Lost(list, entry)) ReportSignallingLost(list_kind::Channels, channel, title, entry);
}

void Commit::DropFiveToneIdLost(std::size_t channel, long title, Byte& id) {
    if (id >= kFiveToneList.entries || !Lost(kFiveToneList, id + 1L)) return;
    // Named by the entry's number, as the channel editor shows it (the list file writes the byte).
    ReportSignallingLost(list_kind::Channels, channel, title, id + 1L);
    id = kNoFiveToneId;
}

void Commit::ResolveAlarmTone(int kind) {
    AlarmSettingsData& alarm = w_.RadioSettings.Alarm;
    const SignallingList* list = alarm.ToneType == 1 ? &kDtmfList : alarm.ToneType == 2 ? &kFiveToneList : nullptr;
    if (!list || list->kind != kind || !Lost(*list, alarm.Tone_ID + 1L)) return;
    ReportSignallingLost(place::kSetting, 0, place::kAlarmEni, alarm.Tone_ID + 1L);
    alarm.Tone_ID = KeepRef(alarm.Tone_ID, 0, list->entries, [&](long n) { return list->check(w_, n) != 0; });
}

void Commit::ResolveChannelRefs() {
    RadioSettingsData& ws = w_.RadioSettings;
    constexpr int kind = list_kind::Channels;
    for (std::size_t i = 0; i < w_.ChannelList.size(); ++i) {
        ChannelData& c = w_.ChannelList[i];
        if (c.Valid <= 0) continue;
        // A kept channel's references know the entries they held.
        const ChannelData* was = Kept(kind, i) ? &old_.ChannelList[i] : nullptr;
        const auto heldAt = [&](long index, std::size_t entries) { return was ? Place(index, entries) : -1; };
        bool found = true;
        bool twins = false;
        const std::u16string& contact = r_.ImportChannelContactName[i];
        c.Call_ID_Index = static_cast<Long>(
            find_.FindContactByName(contact, 0, true, sameName_ ? r_.ImportChannelContactId[i] : -1,
                                    r_.ImportChannelContactCallType[i],
                                    {heldAt(was ? was->Call_ID_Index : -1, kTalkGroups), &found, &twins}));
        if (!found && LookedFor(contact)) {
            ReportNotFound(kind, i, place::kContact, NameWithCells(kind, contact, r_.ImportChannelContactIdCells, i));
        }
        ReportTwins(twins, kind, i, place::kContact, contact);
        const std::u16string& radioId = r_.ImportChannelRadioIdName[i];
        c.Own_ID = static_cast<Integer>(
            find_.FindRadioIdByName(radioId, 0, {heldAt(was ? was->Own_ID : -1, kRadioIds), &found, &twins}));
        if (!found && LookedFor(radioId)) ReportNotFound(kind, i, place::kRadioId, radioId);
        ReportTwins(twins, kind, i, place::kRadioId, radioId);
        KeepSignallingRef(i, place::kDtmfId, c.DTMFCode, kDtmfList);
        KeepSignallingRef(i, place::kTwoToneId, c.RPGRCODE_2T, kTwoToneList);
        KeepSignallingRef(i, place::kFiveToneId, c.RPGRCODE_5T, kFiveToneList);
        DropFiveToneIdLost(i, place::kFiveToneAtStart, c.R5toneBot);
        DropFiveToneIdLost(i, place::kFiveToneAtEnd, c.R5toneEot);
        const std::u16string& scanList = r_.ImportChannelScanListName[i];
        const long scan = find_.FindScanListByName(scanList, -1, {heldAt(was ? was->ScanList : -1, kScanLists), nullptr, &twins});
        c.ScanList = static_cast<Integer>(scan >= 0 ? scan : 255);
        if (scan < 0 && LookedFor(scanList, &NoListWords())) ReportNotFound(kind, i, place::kScanList, scanList);
        ReportTwins(twins, kind, i, place::kScanList, scanList);
        const std::u16string& group = r_.ImportChannelRxGroupName[i];
        c.GroupID = static_cast<Integer>(
            find_.FindRxGroupListByName(group, 0, {heldAt(was ? was->GroupID - 1 : -1, kRxGroupLists), nullptr, &twins}));
        if (c.GroupID == 0 && LookedFor(group, &NoListWords())) ReportNotFound(kind, i, place::kRxGroupList, group);
        ReportTwins(twins, kind, i, place::kRxGroupList, group);
        const std::u16string& roamZone = r_.ImportChannelRoamZoneName[i];
        c.CurRoamZone = static_cast<Byte>(find_.FindRoamZoneByName(
            roamZone, 1, {heldAt(was ? was->CurRoamZone - 1 : -1, kRoamingZones), nullptr, &twins}));
        if (c.CurRoamZone == 0 && LookedFor(roamZone, &OffWords())) ReportNotFound(kind, i, place::kRoamZone, roamZone);
        ReportTwins(twins, kind, i, place::kRoamZone, roamZone);
    }
    if (!Imported(kind)) return;
    const std::array<Integer, 2> alarms = {old_.RadioSettings.Alarm.AnaChan, old_.RadioSettings.Alarm.DigiChan};
    for (std::size_t a = 0; a < 2; ++a) {
        const int filter = static_cast<int>(a);
        bool found = true;
        bool twins = false;
        // Kept as the channel bore it, blanks and all, with the channel it held.
        const std::u16string& name = saved_.alarmName[a];
        const CommitFinders::Ref ref{Place(alarms[a], kChannels), &found, &twins};
        const long channel =
            sameName_ ? find_.FindChannelByNameFreType(name, saved_.alarmRx[a], saved_.alarmTx[a], 0, filter, ref)
                      : find_.FindChannelByNameType(name, 0, filter, ref);
        (a == 0 ? ws.Alarm.AnaChan : ws.Alarm.DigiChan) = static_cast<Integer>(channel);
        const long title = a == 0 ? place::kAnalogAlarm : place::kDigitalAlarm;
        if (!found && LookedFor(name)) ReportNotFound(place::kSetting, 0, title, name);
        ReportTwins(twins, place::kSetting, 0, title, name);
    }
}

int Commit::ScanMembersByName(std::size_t l, bool report, std::array<Integer, kScanMembers>& members) {
    constexpr int kind = list_kind::ScanLists;
    static const std::vector<std::u16string> none;
    const ScanMemberRefData& m = r_.ImportScanMemberRefs[l];
    const ScanListData* was = Kept(kind, l) ? &old_.ScanLists[l] : nullptr;
    if (report) TellFrequenciesOutOfPlace(kind, &m.Names[2], kScanMembers, m.MemberFrequencyCells);
    return RebuildChannelMembers(kind, l, &m.Names[2], &m.RxFre[2], &m.TxFre[2], m.Lookups, was ? was->CH_Index.data() : nullptr,
                                 kScanMembers, report ? ReportSlots(kind, w_.ScanLists[l].CHs, kScanMembers) : 0,
                                 report ? m.LeftOut : none, members);
}

int Commit::RoamZoneMembersByName(std::size_t z, bool report, std::array<Integer, kRoamingZoneMembers>& members) {
    constexpr int kind = list_kind::RoamingZones;
    static const std::vector<std::u16string> none;
    const RoamingZoneData* was = Kept(kind, z) ? &old_.RoamingZoneList[z] : nullptr;
    return MembersByName(
        kind, z, r_.ImportRoamZoneMemberNames[z], report ? LeftOutNames(kind, r_.ImportRoamZoneLeftOutNames[z]) : none,
        report ? ReportSlots(kind, w_.RoamingZoneList[z].RomaCH_Count, kRoamingZoneMembers) : 0,
        [&](std::size_t k, std::u16string_view name, bool* twins) {
            return find_.FindRoamChannelByName(name, {was ? Place(was->RomaCH_Index[k], kRoamingChannels) : -1, nullptr, twins});
        },
        members);
}

void Commit::SettleEntriesLeftOut() {
    const auto settle = [&](int kind, int listType, auto& table, auto members) {
        std::vector<bool>& out = leftOut_[kind];
        out.assign(table.size(), false);
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].Valid <= 0 || members(i) > 0) continue;
            table[i].Valid = 0;
            out[i] = true;
        }
        find_.Forget(listType);
    };
    settle(list_kind::ScanLists, ListScanLists, w_.ScanLists, [&](std::size_t l) {
        std::array<Integer, kScanMembers> members;
        return ScanMembersByName(l, false, members);
    });
    settle(list_kind::RoamingZones, ListRoamingZones, w_.RoamingZoneList, [&](std::size_t z) {
        std::array<Integer, kRoamingZoneMembers> members;
        return RoamZoneMembersByName(z, false, members);
    });
    // A kept receive group list that had no member before the import is left as it was.
    if (!Imported(list_kind::RxGroupLists)) {
        settle(list_kind::RxGroupLists, ListRxGroups, w_.RxGroupLists, [&](std::size_t g) {
            std::array<Long, kRxGroupMembers> members;
            return w_.RxGroupLists[g].G_Count > 0 ? RxGroupMembersByName(g, false, members) : 1;
        });
    }
}

void Commit::ResolveZoneRefs() {
    constexpr int kind = list_kind::Zones;
    for (std::size_t z = 0; z < w_.ZoneList.size(); ++z) {
        ZoneData& zone = w_.ZoneList[z];
        if (zone.Valid <= 0) continue;
        const ZoneMemberRefData& m = r_.ImportZoneMemberRefs[z];
        // A kept zone's A or B channel that was none of its members pointed to nothing in it.
        const std::size_t members = ReportSlots(kind, zone.CHs, kZoneMembers);
        const auto wasMember = [&](Integer channel) {
            return Imported(kind) ||
                   std::find(zone.CH_Index.begin(), zone.CH_Index.begin() + static_cast<long>(members), channel) !=
                       zone.CH_Index.begin() + static_cast<long>(members);
        };
        const std::array<bool, 2> abWasMember = {wasMember(zone.CurWorkCH), wasMember(zone.CurWorkCH_Sub)};
        const ZoneData* was = Kept(kind, z) ? &old_.ZoneList[z] : nullptr;
        TellFrequenciesOutOfPlace(kind, &m.Names[2], kZoneMembers, m.MemberFrequencyCells);
        const int count = RebuildChannelMembers(kind, z, &m.Names[2], &m.RxFre[2], &m.TxFre[2], m.Lookups,
                                                was ? was->CH_Index.data() : nullptr, kZoneMembers, members, m.LeftOut,
                                                zone.CH_Index);
        if (count == 0) {
            zone.Valid = 0;
            ReportEntryLeftOut(kind, z, TrimFixedView(zone.ZoneName));
            continue;
        }
        zone.CHs = static_cast<Integer>(count);
        for (std::size_t ab = 0; ab < 2; ++ab) {
            bool twins = false;
            const long held = was ? Place(ab == 0 ? was->CurWorkCH : was->CurWorkCH_Sub, kChannels) : -1;
            const long found = FindZoneMember(zone, m.Names[ab], &m.RxFre[ab], &m.TxFre[ab], -1, held, &twins);
            (ab == 0 ? zone.CurWorkCH : zone.CurWorkCH_Sub) = found >= 0 ? static_cast<Integer>(found) : ZoneSideFallBack(zone);
            ReportTwins(twins, kind, z, ab == 0 ? place::kZoneChannelA : place::kZoneChannelB, m.Names[ab]);
            if (found < 0 && abWasMember[ab] && LookedFor(m.Names[ab])) {
                ReportNotFound(kind, z, ab == 0 ? place::kZoneChannelA : place::kZoneChannelB,
                               NameWithCells(kind, m.Names[ab], m.Lookups, ab));
            }
        }
    }
    ResolveWorkZones();
}

void Commit::ResolveWorkZones() {
    OptionalSettingsData& o = w_.RadioSettings.Optional;
    const std::array<Integer, 2> workZones = {old_.RadioSettings.Optional.Work_Zone1, old_.RadioSettings.Optional.Work_Zone2};
    for (std::size_t ab = 0; ab < 2; ++ab) {
        Integer& workZone = ab == 0 ? o.Work_Zone1 : o.Work_Zone2;
        const long title = ab == 0 ? place::kZoneA : place::kZoneB;
        const long held = Place(workZones[ab], kZones);
        if (!Imported(list_kind::Zones)) {
            // A kept zone the commit left out for want of members is no work zone.
            if (held < 0 || old_.ZoneList[static_cast<std::size_t>(held)].Valid <= 0 ||
                w_.ZoneList[static_cast<std::size_t>(held)].Valid > 0) {
                continue;
            }
            workZone = FirstUsedZone();
            ReportNotFound(place::kSetting, 0, title, TrimFixedView(old_.ZoneList[static_cast<std::size_t>(held)].ZoneName));
            continue;
        }
        find_.Forget(ListZones);
        const std::u16string& name = saved_.workZoneName[ab];
        bool twins = false;
        const long found = find_.FindZoneByName(name, -1, {held, nullptr, &twins});
        workZone = found >= 0 ? static_cast<Integer>(found) : FirstUsedZone();
        if (found < 0 && LookedFor(name)) ReportNotFound(place::kSetting, 0, title, name);
        ReportTwins(twins, place::kSetting, 0, title, name);
    }
}

void Commit::ResolveScanListRefs() {
    constexpr int kind = list_kind::ScanLists;
    for (std::size_t l = 0; l < w_.ScanLists.size(); ++l) {
        ScanListData& list = w_.ScanLists[l];
        if (list.Valid <= 0 && !LeftOutByCommit(kind, l)) continue;
        const ScanMemberRefData& m = r_.ImportScanMemberRefs[l];
        const ScanListData* was = Kept(kind, l) ? &old_.ScanLists[l] : nullptr;
        const int count = ScanMembersByName(l, true, list.CH_Index);
        if (count == 0) {
            list.Valid = 0;
            ReportEntryLeftOut(kind, l, TrimFixedView(list.Name));
            continue;
        }
        list.CHs = static_cast<Integer>(count);
        for (std::size_t p = 0; p < 2; ++p) {
            const std::u16string& s = m.Names[p];
            long value = 0;
            bool found = true;
            bool twins = false;
            const long held = was ? (p == 0 ? was->ScanSet.Scn_PriorityCH1 : was->ScanSet.Scn_PriorityCH2) - 2 : -1;
            const CommitFinders::Ref ref{Place(held, kChannels), &found, &twins};
            // The program's own words first, then a channel's name: a channel may bear a word of
            // another language, which names its value only where no channel bears it.
            const std::optional<WordLookup::Found> word = im_.Words().Find(PriorityChannelWords(), s);
            if (word && word->language == 0) {
                value = word->value;
            } else if (!sameName_) {
                value = find_.FindChannelByNameType(s, 0, -1, ref) + 2;
            } else {
                value = find_.FindScanChannelByNameFre(s, m.RxFre[p], m.TxFre[p], ref);
                found = value != 0;
            }
            if (word && !found) {
                value = word->value;
                found = true;
            }
            ReportTwins(twins, kind, l, p == 0 ? place::kPriorityChannel1 : place::kPriorityChannel2, s);
            (p == 0 ? list.ScanSet.Scn_PriorityCH1 : list.ScanSet.Scn_PriorityCH2) = static_cast<Integer>(value);
            if (!found && LookedFor(s)) {
                ReportNotFound(kind, l, p == 0 ? place::kPriorityChannel1 : place::kPriorityChannel2,
                               NameWithCells(kind, s, m.Lookups, p));
            }
        }
    }
}

void Commit::ResolveOneTouchRefs() {
    constexpr int kind = list_kind::OneTouchKeys;
    OneKeySettingsData& keys = w_.RadioSettings.OneKey;
    for (std::size_t i = 0; i < keys.OneKeys.size(); ++i) {
        OneKeyEntryData& e = keys.OneKeys[i];
        e.CallList = 0;
        const std::u16string& name = r_.ImportOneTouchRefName[i];
        if (e.CallAttr == 1) {
            if (name.size() > 10 && name.compare(0, 9, u"QuickCall") == 0) {
                const auto number = ParseListNumber(std::u16string_view(name).substr(10));
                // A quick call is 1..4; anything else names none.
                if (number && *number <= 4) e.CallList = static_cast<Long>(std::max(0.0, std::nearbyint(*number)));
            }
            // A quick call not in use is none.
            if (!QuickCallInUse(keys, e.CallList)) e.CallList = 0;
        } else if (e.CallAttr == 2) {
            bool twins = false;
            const long held = Kept(kind, i) ? old_.RadioSettings.OneKey.OneKeys[i].CallList - 1 : -1;
            e.CallList = static_cast<Long>(
                find_.FindContactByName(name, -1, false, sameName_ ? r_.ImportOneTouchRefId[i] : -1,
                                        r_.ImportOneTouchRefCallType[i], {Place(held, kTalkGroups), nullptr, &twins}) +
                1);
            ReportTwins(twins, kind, i, place::kOneTouchCall, name);
        } else {
            continue;
        }
        if (e.CallList == 0 && LookedFor(name, &NoCallWords())) {
            ReportNotFound(kind, i, place::kOneTouchCall, NameWithCells(kind, name, r_.ImportOneTouchRefIdCells, i));
        }
    }
}

void Commit::ResolveRepeaterOffsetRefs() {
    OptionalSettingsData& o = w_.RadioSettings.Optional;
    for (std::size_t a = 0; a < 2; ++a) {
        // Compared as the file writes them: an offset below 1 MHz comes back from its kHz
        // text, a last bit away from the number typed.
        const std::string saved = FormatOffsetFre(saved_.autoRepFre[a]);
        if (saved.empty()) continue;
        Byte number = 0;
        for (std::size_t n = 0; n < w_.AutoRepeaterOffsetList.size(); ++n) {
            const double f = w_.AutoRepeaterOffsetList[n];
            if (f > 0 && FormatOffsetFre(f) == saved) {
                number = static_cast<Byte>(n + 1);
                break;
            }
        }
        (a == 0 ? o.UhfAutoRep : o.VhfAutoRep) = number;
        if (number == 0) ReportNotFound(place::kSetting, 0, a == 0 ? place::kUhfOffset : place::kVhfOffset, Utf8ToUtf16(saved));
    }
}

void Commit::ResolveRoamZoneRefs() {
    constexpr int kind = list_kind::RoamingZones;
    for (std::size_t z = 0; z < w_.RoamingZoneList.size(); ++z) {
        RoamingZoneData& zone = w_.RoamingZoneList[z];
        if (zone.Valid <= 0 && !LeftOutByCommit(kind, z)) continue;
        const int count = RoamZoneMembersByName(z, true, zone.RomaCH_Index);
        zone.RomaCH_Count = static_cast<Integer>(count);
        if (count < 1) {
            zone.Valid = 0;
            ReportEntryLeftOut(kind, z, TrimFixedView(zone.Name));
        }
    }
}

void Commit::ResolveImportRefs(int kind) {
    RadioSettingsData& ws = w_.RadioSettings;
    switch (kind) {
        case list_kind::Channels: ResolveChannelRefs(); break;
        case list_kind::Zones: ResolveZoneRefs(); break;
        case list_kind::ScanLists: ResolveScanListRefs(); break;
        case list_kind::RxGroupLists:
            for (std::size_t g = 0; g < w_.RxGroupLists.size(); ++g) {
                RxGroupListData& list = w_.RxGroupLists[g];
                const bool leftOut = LeftOutByCommit(kind, g);
                if (list.Valid <= 0 && !leftOut) continue;
                RebuildRxGroupMembers(g, !Imported(kind));
                if (leftOut) ReportEntryLeftOut(kind, g, TrimFixedView(list.G_Name));
            }
            break;
        case list_kind::QuickCalls:
            // By number, not by name: an entry no longer in use is no reference, and the report says so.
            for (std::size_t q = 0; q < ws.OneKey.Q_Call.size(); ++q) {
                QuickCallData& call = ws.OneKey.Q_Call[q];
                const SignallingList* list = QuickCallList(call.Kind);
                if (!list) continue;
                const Integer was = call.Call_ID;
                call.Call_ID = list->check(w_, call.Call_ID);
                if (was != 0 && call.Call_ID == 0 && Lost(*list, was)) {
                    ReportSignallingLost(kind, q, place::kQuickCallCode, was);
                }
            }
            break;
        case list_kind::DtmfCodes:
        case list_kind::FiveToneIds: ResolveAlarmTone(kind); break;
        case list_kind::OneTouchKeys: ResolveOneTouchRefs(); break;
        case list_kind::RepeaterOffsets:
            if (Imported(kind)) ResolveRepeaterOffsetRefs();
            break;
        case list_kind::RoamingZones: ResolveRoamZoneRefs(); break;
        default:
            break;
    }
}

}  // namespace

bool ListImport::CommitListImport() {
    if (std::none_of(ListHeaderOk.begin(), ListHeaderOk.end(), [](Integer f) { return f != 0; })) return true;
    // The report's lines of the members left out belong to a commit that took place.
    const ImportConflicts::ReportMark reported = Conflicts.MarkReport();
    Conflicts.SealReport();
    try {
        // The new tables are built beside the working ones. The contact database, some nine tenths
        // of a data set, changes only by its own file: it is copied over only when that came.
        if (!committed_) committed_ = NewDataSet();
        DataSet& next = *committed_;
        CopyDataSetBelowBlank(next, ctx_.cfg.work, 0);
        Commit(*this, next).Run();
        // A list left with fewer entries than it had, where rows of its file made no entry (a column
        // not read, say): never untold.
        ListsShrunk.clear();
        for (int kind = 0; kind < kListFileKinds; ++kind) {
            const long rows = RowsWithoutEntry[static_cast<std::size_t>(kind)];
            if (ListHeaderOk[static_cast<std::size_t>(kind)] == 0 || rows == 0) continue;
            const long before = UsedListEntries(ctx_.cfg.work, kind);
            const long after = UsedListEntries(next, kind);
            if (after >= before) continue;
            ListsShrunk.push_back({kind, before, after});
            Conflicts.NoteListShrunk(kind, before, after, rows);
        }
        CopyDataSetBelowBlank(ctx_.cfg.work, next, 0);
        if (ListHeaderOk[list_kind::DigitalContacts] != 0) ctx_.cfg.work.DigitalContactList = next.DigitalContactList;
        return true;
    } catch (const std::exception&) {
        Conflicts.RollBackReport(reported);
        return false;
    }
}

}  // namespace k230r
