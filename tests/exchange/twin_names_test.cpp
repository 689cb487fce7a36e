// Names one file cannot tell apart: entries whose names differ only in blanks at their ends ("X "
// and "X", as a radio read keeps them), which every file gives alike. Exported and imported back,
// every reference of every list, kept or given by a file, stays on the entry it held, or the
// report names its holder.
#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "files/stored_entries.h"
#include "kinds_fixture.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

// The kinds whose entries refer to one another by name, and the one-touch keys, which call talk
// groups by name.
constexpr std::array kNamedKinds = {list_kind::Channels,      list_kind::RadioIds,     list_kind::Zones,
                                    list_kind::ScanLists,     list_kind::TalkGroups,   list_kind::RxGroupLists,
                                    list_kind::OneTouchKeys,  list_kind::RoamingChannels, list_kind::RoamingZones};

class TwinNames : public KindFiles {
protected:
    // One import command: the files of `kinds` as the program exports them, read in one command
    // that answers the name question with "go on" and `rename`; the report. No file may be refused.
    // `done`, when given, tells what the command did with duplicate names (NameAnswerGiven).
    std::vector<std::string> ImportBack(const std::vector<int>& kinds, bool rename, std::string* done = nullptr) {
        std::vector<std::pair<int, std::vector<std::u16string>>> files;
        for (const int kind : kinds) files.emplace_back(kind, ExportedLines(kind));
        return ImportFiles(files, {}, rename, done);
    }
    // The same for files (kind, lines) given, each kind of `missing` followed by a file the disk
    // does not give: only those are refused.
    std::vector<std::string> ImportFiles(const std::vector<std::pair<int, std::vector<std::u16string>>>& files,
                                         const std::vector<int>& missing, bool rename, std::string* done) {
        AnswerNameQuestion(rename);
        ListImport& im = SharedImport();
        for (const auto& [kind, lines] : files) {
            std::string bytes;
            for (const std::u16string& line : lines) bytes += ansi_->Encode(line) + "\r\n";
            EXPECT_TRUE(im.ImportFromBytes(kind, bytes, Path("twins" + std::to_string(kind) + ".csv")));
        }
        const auto refused = [&] {
            const std::vector<std::string> shown = notifier.texts();
            return std::count_if(shown.begin(), shown.end(), [](const std::string& t) { return t.starts_with("ImportFromFile"); });
        };
        EXPECT_EQ(refused(), 0) << Texts(notifier);
        // The answers to a question not asked answer no message of a missing file.
        if (im.Conflicts.ImportNameConflictAsked == 0) notifier.clear();
        for (const int kind : missing) EXPECT_TRUE(im.ImportFromFile(kind, Path("missing" + std::to_string(kind) + ".csv")));
        EXPECT_TRUE(im.CommitListImport());
        EXPECT_EQ(refused(), static_cast<long>(missing.size())) << Texts(notifier);
        EXPECT_EQ(im.KindsNotImported(), missing);
        const std::string given = NameAnswerGiven(im, rename);
        if (done) *done = given;
        return im.Conflicts.ImportConflictLines;
    }
    // The file of the kind the export writes, in memory: its header and the line of each entry.
    // The tests use the first entries of each list and the VFOs, and no other.
    std::vector<std::u16string> ExportedLines(int kind) const {
        std::vector<std::u16string> lines{GetListFileHeader(Codecs(), *texts_, *cfg_, kind)};
        const long capacity = GetListFileCapacity(kind);
        for (long entry = 1; entry <= capacity; entry = entry == kUsedEntries ? std::max(entry + 1, capacity - 1) : entry + 1) {
            std::u16string row = GetListFileRow(Codecs(), *texts_, *cfg_, kind, entry);
            if (!row.empty()) lines.push_back(std::move(row));
        }
        return lines;
    }

    static constexpr long kUsedEntries = 32;

    // The references of every holder, by holder (in order): what changed in an import shows as a
    // difference.
    struct Holder {
        int kind;     // -1: a setting
        long number;  // the entry (from 1), or the text of the setting
        bool operator<(const Holder& o) const { return std::tie(kind, number) < std::tie(o.kind, o.number); }
        bool operator==(const Holder&) const = default;
    };
    // A reference: what tells the entry it names apart, and that entry (kind and number; a
    // setting's: kind -1). A channel, talk group, radio ID or roaming channel is told apart by its
    // frequency or DMR ID (each entry's own in these tests), so that a reference compares equal
    // wherever the entry's row put it; any other entry by its number. No entry in use is -2 less
    // the index.
    struct Ref {
        long value;
        Holder target;
        bool operator==(const Ref& o) const { return value == o.value; }
    };
    using References = std::vector<std::pair<Holder, std::vector<Ref>>>;
    static long None(long index) { return -2 - index; }
    static Ref ChannelOf(const DataSet& d, long i) {
        const bool used = i >= 0 && i < kChannels && d.ChannelList[static_cast<std::size_t>(i)].Valid > 0;
        return {used ? std::lround(d.ChannelList[static_cast<std::size_t>(i)].RX_Fre * 1000) : None(i), {list_kind::Channels, i + 1}};
    }
    static Ref TalkGroupOf(const DataSet& d, long i) {
        const bool used = i >= 0 && i < kTalkGroups && d.TalkGroupList[static_cast<std::size_t>(i)].Valid > 0;
        return {used ? d.TalkGroupList[static_cast<std::size_t>(i)].Code : None(i), {list_kind::TalkGroups, i + 1}};
    }
    static Ref RadioIdOf(const DataSet& d, long i) {
        const bool used = i >= 0 && i < kRadioIds && d.RadioIDList[static_cast<std::size_t>(i)].Valid > 0;
        return {used ? d.RadioIDList[static_cast<std::size_t>(i)].Code : None(i), {list_kind::RadioIds, i + 1}};
    }
    static Ref RoamingChannelOf(const DataSet& d, long i) {
        const bool used = i >= 0 && i < kRoamingChannels && d.RoamingChannelList[static_cast<std::size_t>(i)].Valid > 0;
        return {used ? std::lround(d.RoamingChannelList[static_cast<std::size_t>(i)].RX_Freq * 1000) : None(i),
                {list_kind::RoamingChannels, i + 1}};
    }
    // An entry of a list told apart by its number (from 1; `value` as the holder stores it).
    static Ref Numbered(int kind, long value, long number) { return {value, {kind, number}}; }
    static References ReferencesOf(const DataSet& d) {
        References refs;
        const auto add = [&](int kind, long number, std::vector<Ref> values) { refs.push_back({{kind, number}, std::move(values)}); };
        const auto members = [&](std::vector<Ref> values, const auto& list, int count, auto of) {
            for (int k = 0; k < std::clamp(count, 0, static_cast<int>(list.size())); ++k) {
                values.push_back(of(d, list[static_cast<std::size_t>(k)]));
            }
            return values;
        };
        const auto priority = [&](long value) { return value < 2 ? Numbered(-1, value, 0) : ChannelOf(d, value - 2); };
        const OptionalSettingsData& o = d.RadioSettings.Optional;
        add(-1, kZoneA, {Numbered(list_kind::Zones, o.Work_Zone1, o.Work_Zone1 + 1)});
        add(-1, kZoneB, {Numbered(list_kind::Zones, o.Work_Zone2, o.Work_Zone2 + 1)});
        add(-1, kAnalogAlarm, {ChannelOf(d, d.RadioSettings.Alarm.AnaChan)});
        add(-1, kDigitalAlarm, {ChannelOf(d, d.RadioSettings.Alarm.DigiChan)});
        for (std::size_t i = 0; i < d.ChannelList.size(); ++i) {
            const ChannelData& c = d.ChannelList[i];
            if (c.Valid <= 0) continue;
            add(list_kind::Channels, static_cast<long>(i + 1),
                {TalkGroupOf(d, c.Call_ID_Index), RadioIdOf(d, c.Own_ID), Numbered(list_kind::ScanLists, c.ScanList, c.ScanList + 1),
                 Numbered(list_kind::RxGroupLists, c.GroupID, c.GroupID),
                 Numbered(list_kind::RoamingZones, c.CurRoamZone, c.CurRoamZone)});
        }
        for (std::size_t i = 0; i < d.ZoneList.size(); ++i) {
            const ZoneData& z = d.ZoneList[i];
            if (z.Valid <= 0) continue;
            add(list_kind::Zones, static_cast<long>(i + 1),
                members({ChannelOf(d, z.CurWorkCH), ChannelOf(d, z.CurWorkCH_Sub)}, z.CH_Index, z.CHs, ChannelOf));
        }
        for (std::size_t i = 0; i < d.ScanLists.size(); ++i) {
            const ScanListData& l = d.ScanLists[i];
            if (l.Valid <= 0) continue;
            add(list_kind::ScanLists, static_cast<long>(i + 1),
                members({priority(l.ScanSet.Scn_PriorityCH1), priority(l.ScanSet.Scn_PriorityCH2)}, l.CH_Index, l.CHs,
                        ChannelOf));
        }
        for (std::size_t i = 0; i < d.RxGroupLists.size(); ++i) {
            const RxGroupListData& g = d.RxGroupLists[i];
            if (g.Valid > 0) add(list_kind::RxGroupLists, static_cast<long>(i + 1), members({}, g.ContactID, g.G_Count, TalkGroupOf));
        }
        const auto& keys = d.RadioSettings.OneKey.OneKeys;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].CallAttr == 2) add(list_kind::OneTouchKeys, static_cast<long>(i + 1), {TalkGroupOf(d, keys[i].CallList - 1)});
        }
        for (std::size_t i = 0; i < d.RoamingZoneList.size(); ++i) {
            const RoamingZoneData& z = d.RoamingZoneList[i];
            if (z.Valid > 0) {
                add(list_kind::RoamingZones, static_cast<long>(i + 1),
                    members({}, z.RomaCH_Index, z.RomaCH_Count, RoamingChannelOf));
            }
        }
        return refs;
    }
    // Every reference of a used holder that ends on an entry not in use, where the list has one in
    // use (a channel's talk group and radio ID, an alarm channel and a work zone must name one).
    static std::vector<std::string> ReferencesOnUnusedEntries(const DataSet& d) {
        std::vector<std::string> found;
        const auto used = [](const auto& table, long i) {
            return i >= 0 && i < static_cast<long>(table.size()) && table[static_cast<std::size_t>(i)].Valid > 0;
        };
        const auto anyUsed = [](const auto& table) {
            return std::any_of(table.begin(), table.end(), [](const auto& e) { return e.Valid > 0; });
        };
        const auto check = [&](bool fine, const std::string& what, long holder, long value) {
            if (!fine) found.push_back(what + " of No." + std::to_string(holder) + ": " + std::to_string(value));
        };
        const bool anyDigital = std::any_of(d.ChannelList.begin(), d.ChannelList.end(),
                                            [](const ChannelData& c) { return c.Valid > 0 && c.Type % 2 == 1; });
        const AlarmSettingsData& alarm = d.RadioSettings.Alarm;
        check(!anyUsed(d.ChannelList) || used(d.ChannelList, alarm.AnaChan), "analog alarm", 0, alarm.AnaChan);
        check(!anyDigital || (used(d.ChannelList, alarm.DigiChan) && d.ChannelList[static_cast<std::size_t>(alarm.DigiChan)].Type % 2 == 1),
              "digital alarm", 0, alarm.DigiChan);
        const OptionalSettingsData& o = d.RadioSettings.Optional;
        for (const Integer zone : {o.Work_Zone1, o.Work_Zone2}) check(!anyUsed(d.ZoneList) || used(d.ZoneList, zone), "work zone", 0, zone);
        for (std::size_t i = 0; i < d.ChannelList.size(); ++i) {
            const ChannelData& c = d.ChannelList[i];
            if (c.Valid <= 0) continue;
            const long n = static_cast<long>(i + 1);
            check(!anyUsed(d.TalkGroupList) || used(d.TalkGroupList, c.Call_ID_Index), "channel's talk group", n, c.Call_ID_Index);
            check(!anyUsed(d.RadioIDList) || used(d.RadioIDList, c.Own_ID), "channel's radio ID", n, c.Own_ID);
            check(c.ScanList == 255 || used(d.ScanLists, c.ScanList), "channel's scan list", n, c.ScanList);
            check(c.GroupID == 0 || used(d.RxGroupLists, c.GroupID - 1), "channel's receive group list", n, c.GroupID);
            check(c.CurRoamZone == 0 || used(d.RoamingZoneList, c.CurRoamZone - 1), "channel's roaming zone", n, c.CurRoamZone);
        }
        const auto members = [&](const std::string& what, long holder, const auto& list, int count, const auto& table) {
            for (int k = 0; k < std::clamp(count, 0, static_cast<int>(list.size())); ++k) {
                check(used(table, list[static_cast<std::size_t>(k)]), what, holder, list[static_cast<std::size_t>(k)]);
            }
        };
        for (std::size_t i = 0; i < d.ZoneList.size(); ++i) {
            const ZoneData& z = d.ZoneList[i];
            if (z.Valid <= 0) continue;
            const long n = static_cast<long>(i + 1);
            members("zone's member", n, z.CH_Index, z.CHs, d.ChannelList);
            check(used(d.ChannelList, z.CurWorkCH), "zone's A channel", n, z.CurWorkCH);
            check(used(d.ChannelList, z.CurWorkCH_Sub), "zone's B channel", n, z.CurWorkCH_Sub);
        }
        for (std::size_t i = 0; i < d.ScanLists.size(); ++i) {
            const ScanListData& l = d.ScanLists[i];
            if (l.Valid <= 0) continue;
            const long n = static_cast<long>(i + 1);
            members("scan list's member", n, l.CH_Index, l.CHs, d.ChannelList);
            for (const Integer p : {l.ScanSet.Scn_PriorityCH1, l.ScanSet.Scn_PriorityCH2}) {
                check(p < 2 || used(d.ChannelList, p - 2), "scan list's priority channel", n, p);
            }
        }
        for (std::size_t i = 0; i < d.RxGroupLists.size(); ++i) {
            const RxGroupListData& g = d.RxGroupLists[i];
            if (g.Valid > 0) members("receive group's member", static_cast<long>(i + 1), g.ContactID, g.G_Count, d.TalkGroupList);
        }
        for (std::size_t i = 0; i < d.RoamingZoneList.size(); ++i) {
            const RoamingZoneData& z = d.RoamingZoneList[i];
            if (z.Valid > 0) {
                members("roaming zone's member", static_cast<long>(i + 1), z.RomaCH_Index, z.RomaCH_Count, d.RoamingChannelList);
            }
        }
        const auto& keys = d.RadioSettings.OneKey.OneKeys;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const OneKeyEntryData& k = keys[i];
            if (k.CallAttr == 2 && k.CallList > 0) check(used(d.TalkGroupList, k.CallList - 1), "one-touch call", static_cast<long>(i + 1), k.CallList);
            if (k.CallAttr == 1 && k.CallList > 0) {
                check(k.CallList <= 4 && d.RadioSettings.OneKey.Q_Call[static_cast<std::size_t>(k.CallList - 1)].Kind > 0,
                      "one-touch quick call", static_cast<long>(i + 1), k.CallList);
            }
        }
        return found;
    }
    static constexpr long kAnalogAlarm = 30200;
    static constexpr long kDigitalAlarm = 30201;
    static constexpr long kZoneA = 30122;
    static constexpr long kZoneB = 30168;

    // Whether the report names the holder in a line that tells a reference it could not keep, or
    // a row of its file that did not land on its own entry (the holder's entry is where it went).
    static bool ToldOf(const std::vector<std::string>& report, const Holder& h) {
        if (h.kind >= 0) {
            const std::string list = "," + Text(ListKindNameId(h.kind)) + ":";
            const std::string number = EntryAsShown(h.kind, h.number);
            const bool row = std::any_of(report.begin(), report.end(), [&](const std::string& line) {
                return (line.starts_with(Text(99035) + ",") || line.starts_with(Text(99036) + ",") ||
                        line.starts_with(Text(99050) + ",")) &&
                       line.find(list) != std::string::npos &&
                       (line.find(number + ")") != std::string::npos || line.find(number + " ->") != std::string::npos);
            });
            return row || Told(report, h.kind, h.number);
        }
        const std::string place = "," + Text(h.number) + ":";
        return std::any_of(report.begin(), report.end(), [&](const std::string& line) {
            return line.find(place) != std::string::npos && (line.starts_with(Text(99019) + ",") || line.starts_with(Text(99034) + ","));
        });
    }

    // Holders whose references differ from `before` and whose change the report does not tell.
    struct Tally {
        long commands = 0;
        long holders = 0;
        long told = 0;
        long silent = 0;
        long drops = 0;  // of them, holders gone
        long onUnused = 0;  // references on entries not in use
        long namedDeleted = 0;  // holders imported that named an entry whose row went
        std::vector<std::string> moves;
    };
    // What a command's files left out of the rows the export wrote.
    struct Edits {
        std::set<Holder> rows;     // the entries whose rows went or took a number beyond the list
        std::set<Holder> gone;     // the entries whose rows went: deleted, beyond the list, replaced
        std::set<int> imported;    // the kinds the command took
    };
    // `edits`: a holder whose own row was edited is none; a holder the command imported that named
    // an entry whose row went (deleted, numbered beyond the list or replaced, which the report
    // tells) names what its file names: with no line where another entry bears the name.
    void Count(const References& before, const std::vector<std::string>& report, const std::string& command,
               Tally& t, const Edits& edits = {}) const {
        const References after = ReferencesOf(cfg_->work);
        ++t.commands;
        for (const std::string& unused : ReferencesOnUnusedEntries(cfg_->work)) {
            ++t.onUnused;
            if (t.moves.size() < 10) t.moves.push_back(command + ": a reference on an entry not in use, " + unused);
        }
        for (const auto& [holder, refs] : before) {
            if (edits.rows.contains(holder)) continue;
            ++t.holders;
            const auto now = std::lower_bound(after.begin(), after.end(), holder,
                                              [](const auto& held, const Holder& h) { return held.first < h; });
            const bool found = now != after.end() && now->first == holder;
            if (found && now->second == refs) continue;
            if (ToldOf(report, holder)) {
                ++t.told;
                continue;
            }
            if (edits.imported.contains(holder.kind) &&
                std::any_of(refs.begin(), refs.end(), [&](const Ref& r) { return edits.gone.contains(r.target); })) {
                ++t.namedDeleted;
                continue;
            }
            ++t.silent;
            t.drops += found ? 0 : 1;
            if (t.moves.size() < 10) {
                std::string move = command + ": kind " + std::to_string(holder.kind) + " No." + std::to_string(holder.number) + ",";
                for (const Ref& r : refs) move += " " + std::to_string(r.value);
                move += " ->";
                if (found) {
                    for (const Ref& r : now->second) move += " " + std::to_string(r.value);
                }
                t.moves.push_back(move);
            }
        }
    }
    // No holder moved without a line, and no reference ends on an entry not in use; the counts
    // kept with the test's result.
    static void ExpectNoSilentMove(const Tally& t) {
        for (const std::string& m : t.moves) ADD_FAILURE() << "moved without a line: " << m;
        EXPECT_EQ(t.silent, 0) << t.told << " told of " << t.holders << " holders in " << t.commands << " commands";
        EXPECT_EQ(t.onUnused, 0);
        RecordProperty("commands", static_cast<int>(t.commands));
        RecordProperty("holders", static_cast<int>(t.holders));
        RecordProperty("told", static_cast<int>(t.told));
    }
};

// Twins in each list a channel names by its Radio ID, Scan List, Receive Group List and Roaming Zone
// columns, and in the roaming channels a roaming zone holds; each file alone and all of them,
// renamed and kept, in both modes.
TEST_F(TwinNames, EveryReferenceToTwinsStaysOrIsTold) {
    // The names of entries 1 and 2 of each list; entry 3 is "Y".
    const std::pair<const char*, const char*> twins[] = {{"X ", "X"}, {"X", "X "}, {" X", "X"}, {"X", " X"}};
    const std::vector<std::vector<int>> commands = {
        {list_kind::Channels},        {list_kind::RoamingZones},    {list_kind::RadioIds},
        {list_kind::ScanLists},       {list_kind::RxGroupLists},    {list_kind::RoamingChannels},
        {kNamedKinds.begin(), kNamedKinds.end()},
    };
    Tally t;
    for (const auto& pair : twins) {
        const char* const first = pair.first;
        const char* const second = pair.second;
        for (const std::vector<int>& kinds : commands) {
            for (const bool rename : {true, false}) {
                for (const bool sameName : {false, true}) {
                    UnuseNamedLists();
                    cfg_->SameNameMode = sameName ? 1 : 0;
                    DataSet& w = cfg_->work;
                    const auto name = [&](std::size_t i) { return i == 0 ? first : i == 1 ? second : "Y"; };
                    // Channel 11, a member of each scan list; channels 1 to 3 hold entry 1, 2 or 3 of
                    // every list they name.
                    ChannelData& member = w.ChannelList[10];
                    member.Valid = 1;
                    member.Type = 1;
                    member.Dup = 0;
                    member.RX_Fre = 440.0;
                    SetFixedText(member.Name, "M");
                    for (std::size_t i = 0; i < 3; ++i) {
                        ChannelData& c = w.ChannelList[i];
                        c.Valid = 1;
                        c.Type = 1;
                        c.Dup = 0;
                        c.RX_Fre = 431.0 + static_cast<double>(i);
                        SetFixedText(c.Name, "C" + std::to_string(i + 1));
                        c.Call_ID_Index = static_cast<Long>(i);
                        c.Own_ID = static_cast<Integer>(i);
                        c.ScanList = static_cast<Integer>(i);
                        c.GroupID = static_cast<Integer>(i + 1);
                        c.CurRoamZone = static_cast<Byte>(i + 1);
                        ContactData& g = w.TalkGroupList[i];
                        g.Valid = 1;
                        g.Call_Type = 1;
                        g.Code = static_cast<Long>(100 + i);
                        SetFixedText(g.Name, "T" + std::to_string(i + 1));
                        RadioIDData& r = w.RadioIDList[i];
                        r.Valid = 1;
                        r.Code = static_cast<Long>(1000 + i);
                        SetFixedText(r.Name, name(i));
                        ScanListData& l = w.ScanLists[i];
                        l.Valid = 1;
                        SetFixedText(l.Name, name(i));
                        l.CHs = 1;
                        l.CH_Index.fill(-1);
                        l.CH_Index[0] = 10;
                        l.ScanSet.Scn_PriorityCH1 = 0;
                        l.ScanSet.Scn_PriorityCH2 = 0;
                        RxGroupListData& rx = w.RxGroupLists[i];
                        rx.Valid = 1;
                        SetFixedText(rx.G_Name, name(i));
                        rx.G_Count = 1;
                        rx.ContactID.fill(-1);
                        rx.ContactID[0] = static_cast<Integer>(i);
                        // Roaming channels 1 to 3 are named as the lists, 4 to 6 each a roaming zone's own.
                        for (const std::size_t k : {i, i + 3}) {
                            RoamingChannelData& rc = w.RoamingChannelList[k];
                            rc.Valid = 1;
                            rc.RX_Freq = 451.0 + static_cast<double>(k);
                            rc.TX_Freq = rc.RX_Freq;
                            SetFixedText(rc.WCName, k < 3 ? std::string(name(k)) : "R" + std::to_string(k + 1));
                        }
                        RoamingZoneData& rz = w.RoamingZoneList[i];
                        rz.Valid = 1;
                        SetFixedText(rz.Name, name(i));
                        rz.RomaCH_Count = 1;
                        rz.RomaCH_Index.fill(-1);
                        rz.RomaCH_Index[0] = static_cast<Integer>(i + 3);
                    }
                    // Roaming zone 4 holds the roaming channels named as the lists, the twins in
                    // either order.
                    RoamingZoneData& holder = w.RoamingZoneList[3];
                    holder.Valid = 1;
                    SetFixedText(holder.Name, "H");
                    holder.RomaCH_Count = 3;
                    holder.RomaCH_Index.fill(-1);
                    holder.RomaCH_Index[0] = 1;
                    holder.RomaCH_Index[1] = 2;
                    holder.RomaCH_Index[2] = 0;
                    const References before = ReferencesOf(w);
                    std::string done;
                    const std::vector<std::string> report = ImportBack(kinds, rename, &done);
                    std::string command = std::string("\"") + first + "\" and \"" + second + "\", kinds";
                    for (const int k : kinds) command += " " + std::to_string(k);
                    command += ", " + done + (sameName ? ", same-name mode" : "");
                    Count(before, report, command, t);
                }
            }
        }
    }
    ExpectNoSilentMove(t);
}

// The lists without a duplicate check tell the twins their file gives as duplicates, each imported
// alone, the members of its holders named apart.
TEST_F(TwinNames, TwinsAListWithoutADuplicateCheckGivesAreTold) {
    const char* const names[] = {" PV", "Q", "PV", "PV "};
    for (const int kind : {list_kind::RxGroupLists, list_kind::RoamingChannels, list_kind::RoamingZones}) {
        SCOPED_TRACE(kind);
        UnuseNamedLists();
        DataSet& w = cfg_->work;
        for (std::size_t i = 0; i < 4; ++i) {
            ContactData& g = w.TalkGroupList[i];
            g.Valid = 1;
            g.Call_Type = 1;
            g.Code = static_cast<Long>(100 + i);
            SetFixedText(g.Name, "T" + std::to_string(i));
            RxGroupListData& rx = w.RxGroupLists[i];
            rx.Valid = 1;
            SetFixedText(rx.G_Name, names[i]);
            rx.G_Count = 1;
            rx.ContactID[0] = static_cast<Integer>(i);
            RoamingChannelData& rc = w.RoamingChannelList[i];
            rc.Valid = 1;
            rc.RX_Freq = rc.TX_Freq = 451.0 + static_cast<double>(i);
            SetFixedText(rc.WCName, kind == list_kind::RoamingChannels ? names[i] : "R" + std::to_string(i));
            RoamingZoneData& rz = w.RoamingZoneList[i];
            rz.Valid = 1;
            SetFixedText(rz.Name, names[i]);
            rz.RomaCH_Count = 1;
            rz.RomaCH_Index[0] = static_cast<Integer>(i);
        }
        const auto twice = [&](int entry) {
            return Text(99008) + "," + Text(ListKindNameId(kind)) + ":PV(" + Text(99012) + std::to_string(entry) + "," +
                   Text(99012) + "1)";
        };
        EXPECT_EQ(ImportBack({kind}, false), (std::vector<std::string>{twice(3), twice(4)}));
    }
}

// Small random configurations whose every list holds names with blanks at their ends, "|" and twins,
// every holder referring to them at random: each exported and imported back, all files, each
// alone or a random few, renamed or kept, in either mode. Half the commands read the files as a
// spreadsheet may leave them: rows deleted and in another order in every kind, numbers beyond the
// list or cleared, lists whose members are all gone or whose member cells are emptied, now and
// then a later file of a kind the disk does not give, and in one command of eight rows copied. No
// reference moves and no holder goes without a line, none ends on an entry not in use, a row
// whose number was cleared lands on its own entry or is named where it went, and a copied row
// changes no reference and no line of twins: those are checked against the same command's files
// without the copies.
TEST_F(TwinNames, ASeededRoundTripOfEveryListMovesNothingSilently) {
    std::mt19937 random(101);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random)); };
    const auto chance = [&](std::size_t inN) { return pick(inN) == 0; };
    const char* const shapes[] = {"A", "B", "AB", "A|B", "|A", "A|", "|"};
    // `n` names of a list, each a shape with a blank at either end now and then; two alike only
    // now and then.
    const auto names = [&](std::size_t n) {
        std::vector<std::string> v;
        while (v.size() < n) {
            std::string name = shapes[pick(std::size(shapes))];
            if (chance(4)) name = " " + name;
            if (chance(3)) name += " ";
            if (std::find(v.begin(), v.end(), name) != v.end() && !chance(4)) continue;
            v.push_back(name);
        }
        return v;
    };
    // `count` of the first `n` entries, none twice.
    const auto some = [&](std::size_t n, std::size_t count) {
        std::vector<Integer> all(n);
        std::iota(all.begin(), all.end(), Integer{0});
        std::shuffle(all.begin(), all.end(), random);
        all.resize(std::min(n, count));
        return all;
    };
    constexpr std::size_t kEntries = 5;
    const long commands = static_cast<long>(2000 * (WholeSweeps() ? 10 : 1));
    // A spreadsheet's edits of a file (its lines, header first), noted in `edits`.
    long rowsDeleted = 0;
    long rowsRenumbered = 0;
    long listsEmptied = 0;
    long cellsEmptied = 0;
    long numbersCleared = 0;
    long rowsCopied = 0;
    long copiesBesideUnnumbered = 0;  // of them, below a row without its number
    long filesReordered = 0;
    // The numbers the rows of a command's files had before their number cells were cleared.
    std::map<std::pair<int, std::u16string>, long> numberBeforeClearing;
    const auto rowNumber = [&](int kind, const std::u16string& line) {
        if (const auto cleared = numberBeforeClearing.find({kind, line}); cleared != numberBeforeClearing.end()) {
            return cleared->second;
        }
        return std::stol(Utf16ToUtf8(Split(line)[0]));
    };
    // Whether a row's number is one of the list's (else it goes to the entry of its place).
    const auto numberedInList = [](int kind, const std::u16string& line) {
        const std::string number = Utf16ToUtf8(Split(line)[0]);
        return !number.empty() && std::stol(number) >= 1 && std::stol(number) <= GetListFileCapacity(kind);
    };
    // What tells an entry of a kind whose references compare by more than its name apart.
    const auto toldApartValue = [](int kind, const DataSet& d, long index) {
        switch (kind) {
            case list_kind::Channels: return ChannelOf(d, index).value;
            case list_kind::RadioIds: return RadioIdOf(d, index).value;
            case list_kind::TalkGroups: return TalkGroupOf(d, index).value;
            default: return RoamingChannelOf(d, index).value;
        }
    };
    // A row whose number was cleared: its kind, what tells its entry apart, its number before, its
    // line in the file, and whether another row of the file gives a number.
    struct Cleared {
        int kind;
        long value;
        long number;
        std::u16string row;
        long line = 0;
        bool fileNumbered = false;
    };
    const auto joined = [](const std::vector<std::u16string>& values) {
        ListRowWriter row;
        for (const std::u16string& v : values) row.Add(std::u16string_view(v));
        return row.Line();
    };
    // The position of the name column in a file of the kind (its header `titles`), -1 for none.
    const auto nameColumnOf = [&](int kind, const std::vector<std::u16string>& titles) {
        const int name = kind == list_kind::RadioIds ? 2 : kind == list_kind::TalkGroups ? 3
                         : kind == list_kind::RoamingChannels                            ? 5
                         : kind == list_kind::OneTouchKeys                               ? -1
                                                                                         : 1;
        for (std::size_t pos = 0; pos < titles.size() && name > 0; ++pos) {
            if (Codecs()[static_cast<std::size_t>(kind)]->ColumnByTitle(*texts_, titles[pos]) == name) return static_cast<int>(pos);
        }
        return -1;
    };
    // A name as the lines of twins compare it: without "|" (a channel's, talk group's or roaming
    // channel's is staged so) and blanks at its ends.
    const auto nameKey = [](std::u16string_view name) {
        std::u16string key(name);
        std::erase(key, u'|');
        return std::u16string(TrimFixedViewBoth(key));
    };
    // The names (as nameKey gives them) of the rows copied below a row without its number, and of
    // the rows between, which the copies replaced.
    struct CopiesBeside {
        std::set<std::u16string> copied;
        std::set<std::u16string> lost;
    };
    // `copy`: the command copies rows; `plain` gets the lines as they are before that. A row may be
    // copied below the next row, whose number is cleared where it then goes to the copied row's
    // entry by its place: the copy replaces it, so `plain` is without it.
    const auto editRows = [&](int kind, std::vector<std::u16string>& lines, Edits& edits, bool copy,
                              std::vector<std::u16string>& plain, std::vector<Cleared>& cleared, CopiesBeside& beside) {
        const auto someRow = [&] { return 1 + pick(lines.size() - 1); };
        if (lines.size() > 1 && chance(3)) {
            const std::size_t row = someRow();
            edits.rows.insert({kind, rowNumber(kind, lines[row])});
            edits.gone.insert({kind, rowNumber(kind, lines[row])});
            lines.erase(lines.begin() + static_cast<long>(row));
            ++rowsDeleted;
        }
        // Numbers beyond the list where the references tell the entries apart by more than
        // their names (frequencies, DMR IDs), so that a row's place shows wherever it went.
        const bool toldApart = kind == list_kind::Channels || kind == list_kind::RadioIds ||
                               kind == list_kind::TalkGroups || kind == list_kind::RoamingChannels;
        if (toldApart && lines.size() > 1 && chance(4)) {
            const std::size_t row = someRow();
            std::vector<std::u16string> values = Split(lines[row]);
            edits.rows.insert({kind, std::stol(Utf16ToUtf8(values[0]))});
            edits.gone.insert({kind, std::stol(Utf16ToUtf8(values[0]))});
            values[0] = Utf8ToUtf16(std::to_string(GetListFileCapacity(kind) + 1 + static_cast<long>(pick(1000))));
            lines[row] = joined(values);
            ++rowsRenumbered;
        }
        // A list whose members are all gone, which the import leaves out.
        const long membersTitle = kind == list_kind::Zones          ? 20202
                                  : kind == list_kind::ScanLists    ? 20303
                                  : kind == list_kind::RxGroupLists ? 11503
                                  : kind == list_kind::RoamingZones ? 10602
                                                                    : 0;
        if (membersTitle != 0 && lines.size() > 1 && chance(4)) {
            const std::vector<std::u16string> titles = Split(lines[0]);
            const auto column = std::find(titles.begin(), titles.end(), Text16(membersTitle)) - titles.begin();
            const std::size_t row = someRow();
            std::vector<std::u16string> values = Split(lines[row]);
            values[static_cast<std::size_t>(column)] = u"Gone";
            lines[row] = joined(values);
            ++listsEmptied;
        }
        // A member cell emptied: that list has no members.
        if (membersTitle != 0 && lines.size() > 1 && chance(4)) {
            const std::vector<std::u16string> titles = Split(lines[0]);
            const auto column = std::find(titles.begin(), titles.end(), Text16(membersTitle)) - titles.begin();
            const std::size_t row = someRow();
            std::vector<std::u16string> values = Split(lines[row]);
            values[static_cast<std::size_t>(column)].clear();
            lines[row] = joined(values);
            ++cellsEmptied;
        }
        // A number cell cleared, where the row's place shows wherever it went, as for numbers
        // beyond the list.
        if (toldApart && lines.size() > 1 && chance(4)) {
            const std::size_t row = someRow();
            if (numberedInList(kind, lines[row])) {
                std::vector<std::u16string> values = Split(lines[row]);
                const long number = std::stol(Utf16ToUtf8(values[0]));
                edits.rows.insert({kind, number});
                values[0].clear();
                lines[row] = joined(values);
                numberBeforeClearing[{kind, lines[row]}] = number;
                cleared.push_back({kind, toldApartValue(kind, cfg_->work, number - 1), number, lines[row]});
                ++numbersCleared;
            }
        }
        if (lines.size() > 2 && chance(3)) {
            if (chance(2)) {
                std::reverse(lines.begin() + 1, lines.end());
            } else {
                std::shuffle(lines.begin() + 1, lines.end(), random);
            }
            ++filesReordered;
        }
        plain = lines;
        // A row copied below the next one, which goes to the copied row's entry by its place once its
        // number is cleared, where each row after them gives its number: read so, the copy changes
        // nothing but that the row between is lost. Where the copy leaves a cell empty, the value
        // the row between staged there stays, and where that row's name is another's, staging it
        // may rename that one: neither is chosen.
        const int nameColumn = nameColumnOf(kind, Split(lines[0]));
        const auto nameOfRow = [&](std::size_t row) { return nameKey(Split(lines[row])[static_cast<std::size_t>(nameColumn)]); };
        std::vector<std::size_t> besides;
        for (std::size_t row = 1; copy && nameColumn >= 0 && row + 1 < lines.size(); ++row) {
            const std::vector<std::u16string> values = Split(lines[row]);
            bool nameOfItsOwn = true;
            for (std::size_t other = 1; other < lines.size(); ++other) {
                if (other != row + 1 && nameOfRow(other) == nameOfRow(row + 1)) nameOfItsOwn = false;
            }
            if (numberedInList(kind, lines[row]) && rowNumber(kind, lines[row]) == static_cast<long>(row + 1) &&
                std::none_of(values.begin(), values.end(), [](const std::u16string& v) { return v.empty(); }) &&
                nameOfItsOwn &&
                std::all_of(lines.begin() + static_cast<long>(row + 2), lines.end(),
                            [&](const std::u16string& l) { return numberedInList(kind, l); })) {
                besides.push_back(row);
            }
        }
        if (!besides.empty() && chance(2)) {
            const std::size_t row = besides[pick(besides.size())];
            const std::u16string between = lines[row + 1];
            const long number = rowNumber(kind, between);
            if (number >= 1 && number <= GetListFileCapacity(kind)) {
                edits.rows.insert({kind, number});
                edits.gone.insert({kind, number});
            }
            plain.erase(plain.begin() + static_cast<long>(row + 1));
            std::vector<std::u16string> values = Split(between);
            values[0].clear();
            lines[row + 1] = joined(values);
            numberBeforeClearing[{kind, lines[row + 1]}] = number;
            beside.copied.insert(nameKey(Split(lines[row])[static_cast<std::size_t>(nameColumn)]));
            beside.lost.insert(nameKey(values[static_cast<std::size_t>(nameColumn)]));
            lines.insert(lines.begin() + static_cast<long>(row) + 2, std::u16string(lines[row]));
            ++rowsCopied;
            ++copiesBesideUnnumbered;
        // A row copied right below itself, where each row after it gives its number (the place
        // among the rows of a row that does not would change): read so, the copy changes nothing.
        } else if (copy && lines.size() > 1 && static_cast<long>(lines.size() - 1) < GetListFileCapacity(kind) && chance(2)) {
            const std::size_t row = someRow();
            if (std::all_of(lines.begin() + static_cast<long>(row), lines.end(),
                            [&](const std::u16string& l) { return numberedInList(kind, l); })) {
                lines.insert(lines.begin() + static_cast<long>(row) + 1, std::u16string(lines[row]));
                ++rowsCopied;
            }
        }
        for (Cleared& c : cleared) {
            if (c.kind != kind || c.line != 0) continue;
            c.line = std::find(lines.begin(), lines.end(), c.row) - lines.begin() + 1;
            c.fileNumbered = std::any_of(lines.begin() + 1, lines.end(), [](const std::u16string& l) { return !Split(l)[0].empty(); });
        }
    };
    // The lines of twins of a report, sorted.
    const auto twinLines = [](const std::vector<std::string>& report) {
        std::vector<std::string> twins;
        std::copy_if(report.begin(), report.end(), std::back_inserter(twins),
                     [](const std::string& line) { return line.starts_with(Text(99034) + ","); });
        std::sort(twins.begin(), twins.end());
        return twins;
    };
    long rowsOff = 0;     // rows whose number was cleared that went to another entry without a line
    long copyTwins = 0;   // lines of twins a copy added or took away
    long copyMoves = 0;   // commands whose references a copy changed
    long copyCommands = 0;
    std::vector<std::string> copyFaults;
    const DataSetPtr saved = NewDataSet();
    long filesMissing = 0;
    Tally t;
    for (long c = 0; c < commands; ++c) {
        UnuseNamedLists();
        const bool sameName = chance(2);
        const bool rename = chance(2);
        cfg_->SameNameMode = sameName ? 1 : 0;
        DataSet& w = cfg_->work;
        const std::vector<std::string> channelNames = names(kEntries);
        const std::vector<std::string> groupNames = names(kEntries);
        const std::vector<std::string> roamingNames = names(kEntries);
        for (std::size_t i = 0; i < kEntries; ++i) {
            ChannelData& ch = w.ChannelList[i];
            ch.Valid = 1;
            ch.Type = static_cast<Integer>(i == 0 || chance(2) ? 1 : 0);
            ch.Dup = 0;
            ch.RX_Fre = 431.0 + static_cast<double>(i);
            SetFixedText(ch.Name, channelNames[i]);
            ch.Call_ID_Index = static_cast<Long>(pick(kEntries));
            ch.Own_ID = static_cast<Integer>(pick(kEntries));
            ch.ScanList = static_cast<Integer>(chance(4) ? 255 : pick(kEntries));
            ch.GroupID = static_cast<Integer>(chance(4) ? 0 : pick(kEntries) + 1);
            ch.CurRoamZone = static_cast<Byte>(chance(4) ? 0 : pick(kEntries) + 1);
            ContactData& g = w.TalkGroupList[i];
            g.Valid = 1;
            g.Call_Type = static_cast<Integer>(i < 3 || chance(2) ? 1 : 0);
            g.Code = static_cast<Long>(100 + i);
            SetFixedText(g.Name, groupNames[i]);
            RoamingChannelData& rc = w.RoamingChannelList[i];
            rc.Valid = 1;
            rc.RX_Freq = 451.0 + static_cast<double>(i);
            rc.TX_Freq = rc.RX_Freq;
            SetFixedText(rc.WCName, roamingNames[i]);
        }
        const std::vector<std::string> radioIdNames = names(kEntries);
        const std::vector<std::string> scanListNames = names(kEntries);
        const std::vector<std::string> zoneNames = names(kEntries);
        const std::vector<std::string> rxGroupNames = names(kEntries);
        const std::vector<std::string> roamZoneNames = names(kEntries);
        for (std::size_t i = 0; i < kEntries; ++i) {
            RadioIDData& r = w.RadioIDList[i];
            r.Valid = 1;
            r.Code = static_cast<Long>(1000 + i);
            SetFixedText(r.Name, radioIdNames[i]);
            ZoneData& z = w.ZoneList[i];
            z.Valid = 1;
            SetFixedText(z.ZoneName, zoneNames[i]);
            const std::vector<Integer> zoneMembers = some(kEntries, 1 + pick(4));
            z.CH_Index.fill(-1);
            std::copy(zoneMembers.begin(), zoneMembers.end(), z.CH_Index.begin());
            z.CHs = static_cast<Integer>(zoneMembers.size());
            z.CurWorkCH = zoneMembers[pick(zoneMembers.size())];
            z.CurWorkCH_Sub = zoneMembers[pick(zoneMembers.size())];
            ScanListData& l = w.ScanLists[i];
            l.Valid = 1;
            SetFixedText(l.Name, scanListNames[i]);
            const std::vector<Integer> scanMembers = some(kEntries, 1 + pick(4));
            l.CH_Index.fill(-1);
            std::copy(scanMembers.begin(), scanMembers.end(), l.CH_Index.begin());
            l.CHs = static_cast<Integer>(scanMembers.size());
            const auto priority = [&] { return static_cast<Integer>(chance(3) ? pick(2) : pick(kEntries) + 2); };
            l.ScanSet.Scn_PriorityCh = 3;
            l.ScanSet.Scn_PriorityCH1 = priority();
            l.ScanSet.Scn_PriorityCH2 = priority();
            RxGroupListData& rx = w.RxGroupLists[i];
            rx.Valid = 1;
            SetFixedText(rx.G_Name, rxGroupNames[i]);
            const std::vector<Integer> groupMembers = some(3, 1 + pick(3));  // group calls only
            rx.ContactID.fill(-1);
            std::copy(groupMembers.begin(), groupMembers.end(), rx.ContactID.begin());
            rx.G_Count = static_cast<Integer>(groupMembers.size());
            RoamingZoneData& rz = w.RoamingZoneList[i];
            rz.Valid = 1;
            SetFixedText(rz.Name, roamZoneNames[i]);
            const std::vector<Integer> roamMembers = some(kEntries, 1 + pick(4));
            rz.RomaCH_Index.fill(-1);
            std::copy(roamMembers.begin(), roamMembers.end(), rz.RomaCH_Index.begin());
            rz.RomaCH_Count = static_cast<Integer>(roamMembers.size());
            OneKeyEntryData& key = w.RadioSettings.OneKey.OneKeys[i];
            key.CallAttr = 2;
            key.CallList = static_cast<Long>(pick(kEntries) + 1);
        }
        AlarmSettingsData& alarm = w.RadioSettings.Alarm;
        alarm.AnaChan = static_cast<Integer>(pick(kEntries));
        do {
            alarm.DigiChan = static_cast<Integer>(pick(kEntries));
        } while (w.ChannelList[static_cast<std::size_t>(alarm.DigiChan)].Type != 1);
        w.RadioSettings.Optional.Work_Zone1 = static_cast<Integer>(pick(kEntries));
        w.RadioSettings.Optional.Work_Zone2 = static_cast<Integer>(pick(kEntries));

        // All files, one alone or a random few.
        std::vector<int> kinds;
        const std::size_t way = pick(3);
        for (const int kind : kNamedKinds) {
            if (way == 0 || (way == 2 && chance(2))) kinds.push_back(kind);
        }
        if (kinds.empty()) kinds.push_back(kNamedKinds[pick(kNamedKinds.size())]);
        const bool edit = chance(2);
        const bool copy = edit && chance(4);
        std::vector<std::pair<int, std::vector<std::u16string>>> files;
        std::vector<std::pair<int, std::vector<std::u16string>>> plainFiles;  // without the copies
        std::vector<Cleared> cleared;
        CopiesBeside beside;
        numberBeforeClearing.clear();
        Edits edits;
        for (const int kind : kinds) {
            std::vector<std::u16string> lines = ExportedLines(kind);
            std::vector<std::u16string> plain = lines;
            if (edit) editRows(kind, lines, edits, copy, plain, cleared, beside);
            files.emplace_back(kind, std::move(lines));
            plainFiles.emplace_back(kind, std::move(plain));
            edits.imported.insert(kind);
        }
        // A later file of one of the kinds that cannot be read: that list stays as it was.
        std::vector<int> missing;
        if (edit && chance(4)) {
            missing.push_back(kinds[pick(kinds.size())]);
            const auto ofMissing = [&](const Holder& h) { return h.kind == missing[0]; };
            std::erase_if(edits.rows, ofMissing);
            std::erase_if(edits.gone, ofMissing);
            edits.imported.erase(missing[0]);
            ++filesMissing;
        }
        const References before = ReferencesOf(w);
        std::string done;
        // The same command without the copies, from the same data.
        const bool copied = files != plainFiles;
        std::vector<std::string> plainTwins;
        References plainAfter;
        if (copied) {
            CopyDataSetBelowBlank(*saved, w, 0);
            plainTwins = twinLines(ImportFiles(plainFiles, missing, rename, &done));
            plainAfter = ReferencesOf(w);
            CopyDataSetBelowBlank(w, *saved, 0);
        }
        const std::vector<std::string> report = ImportFiles(files, missing, rename, &done);
        // A row a later row replaced went too: the report names it by its line.
        for (const std::string& line : report) {
            if (!line.starts_with(Text(99036) + ",")) continue;
            for (const auto& [kind, lines] : files) {
                const std::string list = "," + Text(ListKindNameId(kind)) + ":";
                const std::size_t at = line.find("(" + Text(99037) + " ");
                if (line.find(list) == std::string::npos || at == std::string::npos) continue;
                const long fileLine = std::stol(line.substr(at + Text(99037).size() + 2));
                const std::size_t later = line.rfind(Text(99037) + " ");
                const long laterLine = std::stol(line.substr(later + Text(99037).size() + 1));
                // A row replaced by its copy, or replaced by a row that its copy replaced, went nowhere.
                if (std::find(lines.begin() + (laterLine - 1), lines.end(), lines[static_cast<std::size_t>(fileLine - 1)]) !=
                    lines.end()) {
                    continue;
                }
                edits.gone.insert({kind, rowNumber(kind, lines[static_cast<std::size_t>(fileLine - 1)])});
            }
        }
        std::string command = "command " + std::to_string(c) + ", kinds";
        for (const int k : kinds) command += " " + std::to_string(k);
        if (edit) command += ", rows edited";
        if (copied) command += ", rows copied";
        // A row whose number was cleared went to the entry of its place: where that is another
        // entry, a line names its line and the entry.
        for (const Cleared& row : cleared) {
            if (!row.fileNumbered || std::find(missing.begin(), missing.end(), row.kind) != missing.end()) continue;
            const long capacity = GetListFileCapacity(row.kind);
            long landed = -1;
            for (long i = 0; i < capacity && landed < 0; ++i) {
                if (toldApartValue(row.kind, w, i) == row.value) landed = i + 1;
            }
            if (landed == row.number) continue;
            const std::string named = Text(99050) + "," + Text(ListKindNameId(row.kind)) + ":";
            const std::string where = "(" + Text(99037) + " " + std::to_string(row.line) + " -> ";
            if (std::any_of(report.begin(), report.end(), [&](const std::string& line) {
                    return line.starts_with(named) && line.find(where) != std::string::npos;
                })) {
                continue;
            }
            ++rowsOff;
            if (t.moves.size() < 10) {
                t.moves.push_back(command + ": the row of kind " + std::to_string(row.kind) + " No." +
                                  std::to_string(row.number) + " without its number went to No." + std::to_string(landed));
            }
        }
        if (copied) {
            ++copyCommands;
            std::vector<std::string> twins = twinLines(report);
            // A row a copy replaced below a row without its number was lost, and a reference by its
            // name may now be told: the lines of twins of the copied rows' names, where no row lost
            // bore them, stay as they were.
            if (!beside.copied.empty()) {
                const auto otherName = [&](const std::string& line) {
                    // The name stands between the place's ":" and the entry's "(", where the line has one.
                    const std::size_t to = line.rfind('(');
                    const std::size_t from = line.rfind(':', to) + 1;
                    const std::u16string named =
                        nameKey(Utf8ToUtf16(line.substr(from, to == std::string::npos ? to : to - from)));
                    return !beside.copied.contains(named) || beside.lost.contains(named);
                };
                std::erase_if(twins, otherName);
                std::erase_if(plainTwins, otherName);
            }
            std::vector<std::string> more;
            std::vector<std::string> fewer;
            std::set_difference(twins.begin(), twins.end(), plainTwins.begin(), plainTwins.end(), std::back_inserter(more));
            std::set_difference(plainTwins.begin(), plainTwins.end(), twins.begin(), twins.end(), std::back_inserter(fewer));
            // A list of members names the first of its members that met twins: a lost row's name
            // before a copied row's in it takes that line.
            if (!beside.copied.empty()) fewer.clear();
            copyTwins += static_cast<long>(more.size() + fewer.size());
            const bool moved = ReferencesOf(w) != plainAfter;
            copyMoves += moved ? 1 : 0;
            if (copyFaults.size() < 10 && (moved || !more.empty() || !fewer.empty())) {
                copyFaults.push_back(command + ": " + (moved ? "references moved; " : "") + std::to_string(more.size()) +
                                     " lines of twins more, " + std::to_string(fewer.size()) + " fewer" +
                                     (more.empty() ? "" : ", " + more[0]));
            }
        }
        for (const int k : missing) command += ", kind " + std::to_string(k) + " missing later";
        command += ", " + done + (sameName ? ", same-name mode" : "");
        Count(before, report, command, t, edits);
    }
    ExpectNoSilentMove(t);
    EXPECT_EQ(rowsOff, 0);
    for (const std::string& fault : copyFaults) ADD_FAILURE() << "a copy changed the import: " << fault;
    EXPECT_EQ(copyTwins, 0);
    EXPECT_EQ(copyMoves, 0);
    EXPECT_GE(t.commands, 2000);
    RecordProperty("rowsDeleted", static_cast<int>(rowsDeleted));
    RecordProperty("rowsRenumbered", static_cast<int>(rowsRenumbered));
    RecordProperty("listsEmptied", static_cast<int>(listsEmptied));
    RecordProperty("cellsEmptied", static_cast<int>(cellsEmptied));
    RecordProperty("numbersCleared", static_cast<int>(numbersCleared));
    RecordProperty("rowsCopied", static_cast<int>(rowsCopied));
    RecordProperty("copiesBesideUnnumbered", static_cast<int>(copiesBesideUnnumbered));
    RecordProperty("filesReordered", static_cast<int>(filesReordered));
    RecordProperty("filesMissing", static_cast<int>(filesMissing));
    std::cout << t.commands << " commands: " << t.told << " of " << t.holders << " holders told, " << t.silent
              << " moved without a line (" << t.drops << " of them gone), " << t.namedDeleted
              << " imported naming an entry whose row went, " << t.onUnused << " references on entries not in use, "
              << rowsOff << " rows without their number gone elsewhere without a line; " << rowsDeleted
              << " rows deleted, " << rowsRenumbered << " numbered beyond the list, " << numbersCleared
              << " numbers cleared, " << listsEmptied << " lists emptied, " << cellsEmptied << " member cells emptied, "
              << filesReordered << " files reordered, " << filesMissing << " later files missing; " << rowsCopied
              << " rows copied (" << copiesBesideUnnumbered << " below a row without its number) in " << copyCommands
              << " commands: " << copyTwins << " lines of twins changed, "
              << copyMoves << " commands with references moved\n";
}

}  // namespace
}  // namespace k230r
