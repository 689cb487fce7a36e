// Names one file cannot tell apart: entries whose names differ only in blanks at their ends ("X "
// and "X", as a radio read keeps them), which every file gives alike. Exported and imported back,
// every reference of every list, kept or given by a file, stays on the entry it held, or the
// report names its holder.
#include <gtest/gtest.h>

#include <numeric>
#include <random>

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
        std::vector<std::string> files;
        for (const int kind : kinds) files.push_back(Exported(kind));
        AnswerNameQuestion(rename);
        ListImport& im = SharedImport();
        for (std::size_t f = 0; f < kinds.size(); ++f) {
            EXPECT_TRUE(im.ImportFromBytes(kinds[f], files[f], Path("twins" + std::to_string(kinds[f]) + ".csv")));
        }
        EXPECT_TRUE(im.CommitListImport());
        for (const std::string& t : notifier.texts()) EXPECT_FALSE(t.starts_with("ImportFromFile")) << t;
        const std::string given = NameAnswerGiven(im, rename);
        if (done) *done = given;
        return im.Conflicts.ImportConflictLines;
    }
    // The file of the kind the export writes, in memory: its header and the line of each entry.
    // The tests use the first entries of each list and the VFOs, and no other.
    std::string Exported(int kind) const {
        std::string bytes = ansi_->Encode(GetListFileHeader(Codecs(), *texts_, *cfg_, kind)) + "\r\n";
        const long capacity = GetListFileCapacity(kind);
        for (long entry = 1; entry <= capacity; entry = entry == kUsedEntries ? std::max(entry + 1, capacity - 1) : entry + 1) {
            const std::u16string row = GetListFileRow(Codecs(), *texts_, *cfg_, kind, entry);
            if (!row.empty()) bytes += ansi_->Encode(row) + "\r\n";
        }
        return bytes;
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
    using References = std::vector<std::pair<Holder, std::vector<long>>>;
    static References ReferencesOf(const DataSet& d) {
        References refs;
        const auto add = [&](int kind, long number, std::vector<long> values) { refs.push_back({{kind, number}, std::move(values)}); };
        const auto members = [](std::vector<long> values, const auto& list, int count) {
            values.insert(values.end(), list.begin(), list.begin() + std::clamp(count, 0, static_cast<int>(list.size())));
            return values;
        };
        add(-1, kZoneA, {d.RadioSettings.Optional.Work_Zone1});
        add(-1, kZoneB, {d.RadioSettings.Optional.Work_Zone2});
        add(-1, kAnalogAlarm, {d.RadioSettings.Alarm.AnaChan});
        add(-1, kDigitalAlarm, {d.RadioSettings.Alarm.DigiChan});
        for (std::size_t i = 0; i < d.ChannelList.size(); ++i) {
            const ChannelData& c = d.ChannelList[i];
            if (c.Valid > 0) add(list_kind::Channels, static_cast<long>(i + 1), {c.Call_ID_Index, c.Own_ID, c.ScanList, c.GroupID, c.CurRoamZone});
        }
        for (std::size_t i = 0; i < d.ZoneList.size(); ++i) {
            const ZoneData& z = d.ZoneList[i];
            if (z.Valid > 0) add(list_kind::Zones, static_cast<long>(i + 1), members({z.CurWorkCH, z.CurWorkCH_Sub}, z.CH_Index, z.CHs));
        }
        for (std::size_t i = 0; i < d.ScanLists.size(); ++i) {
            const ScanListData& l = d.ScanLists[i];
            if (l.Valid <= 0) continue;
            add(list_kind::ScanLists, static_cast<long>(i + 1),
                members({l.ScanSet.Scn_PriorityCH1, l.ScanSet.Scn_PriorityCH2}, l.CH_Index, l.CHs));
        }
        for (std::size_t i = 0; i < d.RxGroupLists.size(); ++i) {
            const RxGroupListData& g = d.RxGroupLists[i];
            if (g.Valid > 0) add(list_kind::RxGroupLists, static_cast<long>(i + 1), members({}, g.ContactID, g.G_Count));
        }
        const auto& keys = d.RadioSettings.OneKey.OneKeys;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].CallAttr == 2) add(list_kind::OneTouchKeys, static_cast<long>(i + 1), {keys[i].CallList});
        }
        for (std::size_t i = 0; i < d.RoamingZoneList.size(); ++i) {
            const RoamingZoneData& z = d.RoamingZoneList[i];
            if (z.Valid > 0) add(list_kind::RoamingZones, static_cast<long>(i + 1), members({}, z.RomaCH_Index, z.RomaCH_Count));
        }
        return refs;
    }
    static constexpr long kAnalogAlarm = 30200;
    static constexpr long kDigitalAlarm = 30201;
    static constexpr long kZoneA = 30122;
    static constexpr long kZoneB = 30168;

    // Whether the report names the holder in a line that tells a reference it could not keep.
    static bool ToldOf(const std::vector<std::string>& report, const Holder& h) {
        if (h.kind >= 0) return Told(report, h.kind, h.number);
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
        std::vector<std::string> moves;
    };
    void Count(const References& before, const std::vector<std::string>& report, const std::string& command,
               Tally& t) const {
        const References after = ReferencesOf(cfg_->work);
        ++t.commands;
        for (const auto& [holder, refs] : before) {
            ++t.holders;
            const auto now = std::lower_bound(after.begin(), after.end(), holder,
                                              [](const auto& held, const Holder& h) { return held.first < h; });
            const bool found = now != after.end() && now->first == holder;
            if (found && now->second == refs) continue;
            if (ToldOf(report, holder)) {
                ++t.told;
                continue;
            }
            ++t.silent;
            if (t.moves.size() < 10) {
                std::string move = command + ": kind " + std::to_string(holder.kind) + " No." + std::to_string(holder.number) + ",";
                for (const long v : refs) move += " " + std::to_string(v);
                move += " ->";
                if (found) {
                    for (const long v : now->second) move += " " + std::to_string(v);
                }
                t.moves.push_back(move);
            }
        }
    }
    // No holder moved without a line; the counts kept with the test's result.
    static void ExpectNoSilentMove(const Tally& t) {
        for (const std::string& m : t.moves) ADD_FAILURE() << "moved without a line: " << m;
        EXPECT_EQ(t.silent, 0) << t.told << " told of " << t.holders << " holders in " << t.commands << " commands";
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
// alone or a random few, renamed or kept, in either mode.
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
        const References before = ReferencesOf(w);
        std::string done;
        const std::vector<std::string> report = ImportBack(kinds, rename, &done);
        std::string command = "command " + std::to_string(c) + ", kinds";
        for (const int k : kinds) command += " " + std::to_string(k);
        command += ", " + done + (sameName ? ", same-name mode" : "");
        Count(before, report, command, t);
    }
    ExpectNoSilentMove(t);
    EXPECT_GE(t.commands, 2000);
}

}  // namespace
}  // namespace k230r
