// Member lists of names that hold "|", exported and imported back with the lists they name: every
// member, A or B channel, priority channel and contact ends on the entry it was written from, or
// the report names its list and entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

#include "kinds_fixture.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

// The names the lists are made of; A, B and C stand for letters of each shape's own.
const std::vector<std::string> kCellNames = {
    "A|B", "A | B", "A||B", "|A|B", "A|B|", "|A", "A|", "|", "||", "A", "B", "AB", "B|C", "ABCDEFGHIJKLMNO|", "ABCDEFGHIJKLMNO",
};

// One shape: the entries of a target list by name (in entry order) and the entries a holder
// refers to, in its order. Every holder of every kind is made of it.
struct Shape {
    std::vector<std::string> names;
    std::vector<int> held;
};

// What one import command shares.
struct Command {
    bool holdersImported;
    bool rename;
    bool sameName;
    bool targetsKept = false;  // only the holders' lists are imported
};

enum HolderKind { Zone, ScanList, RxGroup, ChannelContact, RoamingZone, kHolderKinds };

class MemberCells : public KindFiles {
protected:
    // Letters each shape spells A, B and C with, three to a shape: no name of one shape is a name,
    // or a piece of one, of another.
    static const std::u16string& Letters() {
        static const std::u16string letters =
            u"PQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00c9\u00ca"
            u"\u00cb\u00cc\u00cd\u00ce\u00cf\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6\u00d9\u00da\u00db\u00dc\u00dd\u00e0"
            u"\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb\u00ec\u00ed\u00ee\u00ef\u00f1\u00f2"
            u"\u00f3\u00f4\u00f5\u00f6\u00f9\u00fa\u00fb\u00fc\u00fd";
        return letters;
    }
    static std::size_t ShapesPerCommand() { return Letters().size() / 3; }
    static std::u16string Spelled(const std::string& name, std::size_t shape) {
        std::u16string out;
        for (const char c : name) {
            out += c >= 'A' && c <= 'C' ? Letters()[shape * 3 + static_cast<std::size_t>(c - 'A')] : static_cast<char16_t>(c);
        }
        return out;
    }
    // Two entries whose names, as their 16 characters keep them, differ only in blanks at their
    // ends bear one name: telling them apart is the same-name mode's, not a file's.
    static bool TwoOfOneName(const Shape& s) {
        std::set<std::u16string> names;
        for (const std::string& n : s.names) {
            names.emplace(TrimFixedViewBoth(std::u16string_view(Utf8ToUtf16(n)).substr(0, 16)));
        }
        return names.size() < s.names.size();
    }
    // Two entries of one name, blanks and all: the first of them is the one every finder gives.
    static bool TwoOfOneStoredName(const Shape& s) {
        std::set<std::u16string> names;
        for (const std::string& n : s.names) names.emplace(TrimFixedView(std::u16string_view(Utf8ToUtf16(n)).substr(0, 16)));
        return names.size() < s.names.size();
    }
    // A shape without letters can only be one to a command: its names would be another's.
    static bool Letterless(const Shape& s) {
        return std::any_of(s.names.begin(), s.names.end(),
                           [](const std::string& n) { return n.find_first_not_of('|') == std::string::npos; });
    }

    static constexpr std::size_t kTargetsPerShape = 5;
    static std::size_t Target(std::size_t shape, std::size_t n) { return shape * kTargetsPerShape + n; }
    // Channels that call a talk group come after every shape's target channels.
    static std::size_t CallingChannel(std::size_t shape, std::size_t k) { return 500 + Target(shape, k); }
    static double Fre(std::size_t index) { return 401.0 + 0.05 * static_cast<double>(index); }

    void Clear() {
        UnuseNamedLists();
        DataSet& w = cfg_->work;
        w.RadioSettings.Alarm.AnaChan = 0;
        w.RadioSettings.Alarm.DigiChan = 0;
    }

    // Shape `s` made into the lists: its names as channels, talk groups and roaming channels, each
    // entry told apart by its frequency or DMR ID, and each holder kind `s` holding them.
    void Make(const Shape& shape, std::size_t s) {
        DataSet& w = cfg_->work;
        for (std::size_t n = 0; n < shape.names.size(); ++n) {
            const std::size_t i = Target(s, n);
            const std::u16string name = Spelled(shape.names[n], s);
            ChannelData& c = w.ChannelList[i];
            c.Valid = 1;
            c.Type = 1;
            c.Dup = 0;
            c.RX_Fre = Fre(i);
            SetFixedText(c.Name, name);
            ContactData& t = w.TalkGroupList[i];
            t.Valid = 1;
            t.Call_Type = 1;
            t.Code = static_cast<Long>(1000 + i);
            SetFixedText(t.Name, name);
            RoamingChannelData& r = w.RoamingChannelList[i];
            r.Valid = 1;
            r.RX_Freq = Fre(i);
            r.TX_Freq = r.RX_Freq;
            SetFixedText(r.WCName, name);
        }
        const auto held = [&](std::size_t k) { return static_cast<Integer>(Target(s, static_cast<std::size_t>(shape.held[k]))); };
        const auto count = static_cast<Integer>(shape.held.size());
        const std::u16string holderName = u"H" + Spelled("A", s);
        ZoneData& z = w.ZoneList[s];
        z.Valid = 1;
        SetFixedText(z.ZoneName, holderName);
        z.CHs = count;
        z.CH_Index.fill(-1);
        for (std::size_t k = 0; k < shape.held.size(); ++k) z.CH_Index[k] = held(k);
        z.CurWorkCH = held(shape.held.size() - 1);
        z.CurWorkCH_Sub = held(0);
        ScanListData& l = w.ScanLists[s];
        l.Valid = 1;
        SetFixedText(l.Name, holderName);
        l.CHs = count;
        l.CH_Index.fill(-1);
        for (std::size_t k = 0; k < shape.held.size(); ++k) l.CH_Index[k] = held(k);
        l.ScanSet.Scn_PriorityCh = 3;
        l.ScanSet.Scn_PriorityCH1 = static_cast<Integer>(held(shape.held.size() - 1) + 2);
        l.ScanSet.Scn_PriorityCH2 = static_cast<Integer>(held(0) + 2);
        RxGroupListData& g = w.RxGroupLists[s];
        g.Valid = 1;
        SetFixedText(g.G_Name, holderName);
        g.G_Count = count;
        g.ContactID.fill(-1);
        for (std::size_t k = 0; k < shape.held.size(); ++k) g.ContactID[k] = held(k);
        RoamingZoneData& rz = w.RoamingZoneList[s];
        rz.Valid = 1;
        SetFixedText(rz.Name, holderName);
        rz.RomaCH_Count = count;
        rz.RomaCH_Index.fill(-1);
        for (std::size_t k = 0; k < shape.held.size(); ++k) rz.RomaCH_Index[k] = held(k);
        for (std::size_t k = 0; k < shape.held.size(); ++k) {
            ChannelData& c = w.ChannelList[CallingChannel(s, k)];
            c.Valid = 1;
            c.Type = 1;
            c.Dup = 0;
            c.RX_Fre = 470.0;
            SetFixedText(c.Name, u"K" + Utf8ToUtf16(std::to_string(CallingChannel(s, k))));
            c.Call_ID_Index = held(k);
        }
    }

    // The members of the first zone, scan list, receive group and roaming zone as they were.
    void ExpectSameMembers(const DataSet& was) const {
        const DataSet& w = cfg_->work;
        const ZoneData& z = w.ZoneList[0];
        EXPECT_EQ(z.CHs, was.ZoneList[0].CHs);
        EXPECT_TRUE(z.CH_Index == was.ZoneList[0].CH_Index);
        EXPECT_EQ(z.CurWorkCH, was.ZoneList[0].CurWorkCH);
        EXPECT_EQ(z.CurWorkCH_Sub, was.ZoneList[0].CurWorkCH_Sub);
        const ScanListData& l = w.ScanLists[0];
        EXPECT_EQ(l.Valid, was.ScanLists[0].Valid);
        EXPECT_EQ(l.CHs, was.ScanLists[0].CHs);
        if (l.Valid > 0) {
            EXPECT_TRUE(l.CH_Index == was.ScanLists[0].CH_Index);
            EXPECT_EQ(l.ScanSet.Scn_PriorityCH1, was.ScanLists[0].ScanSet.Scn_PriorityCH1);
        }
        EXPECT_EQ(w.RxGroupLists[0].G_Count, was.RxGroupLists[0].G_Count);
        EXPECT_TRUE(w.RxGroupLists[0].ContactID == was.RxGroupLists[0].ContactID);
        EXPECT_EQ(w.RoamingZoneList[0].RomaCH_Count, was.RoamingZoneList[0].RomaCH_Count);
        EXPECT_TRUE(w.RoamingZoneList[0].RomaCH_Index == was.RoamingZoneList[0].RomaCH_Index);
    }

    // `count` random shapes of the names: two to four entries, none two of one name by `oneName`,
    // held in any number and order; with `blankBefore`, a name now and then with a blank before.
    static std::vector<Shape> RandomShapes(std::mt19937& random, const std::vector<std::string>& names, std::size_t count,
                                           bool (*oneName)(const Shape&), bool blankBefore) {
        const auto pick = [&](std::size_t n) {
            return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random));
        };
        std::vector<Shape> shapes;
        while (shapes.size() < count) {
            Shape s;
            const std::size_t entries = 2 + pick(3);
            while (s.names.size() < entries) {
                std::string name = names[pick(names.size())];
                if (blankBefore && pick(6) == 0) name = " " + name;  // lost on the way, by every side alike
                s.names.push_back(name);
                if (oneName(s)) s.names.pop_back();
            }
            for (int n = 0; n < static_cast<int>(entries); ++n) {
                if (pick(4) != 0) s.held.push_back(n);
            }
            if (s.held.empty()) s.held.push_back(static_cast<int>(pick(entries)));
            std::shuffle(s.held.begin(), s.held.end(), random);
            shapes.push_back(std::move(s));
        }
        return shapes;
    }
    // The list of the kind exported and imported alone in a command of its own, the name question
    // answered "go on" and "keep"; the report.
    std::vector<std::string> ExportAndImportAlone(int kind) {
        const auto path = Path("alone.csv");
        EXPECT_TRUE(ExportToFile(ExportContext(Codecs()), kind, path));
        AnswerNameQuestion(false);
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        EXPECT_TRUE(im.ImportFromFile(kind, path));
        EXPECT_TRUE(im.CommitListImport());
        NameAnswerGiven(im, false);
        return im.Conflicts.ImportConflictLines;
    }

    // A zone, a scan list, a receive group and a roaming zone as full as they go, of channels,
    // talk groups and roaming channels named `name(prefix, i)`.
    template <class Name>
    void MakeFullLists(Name name) {
        Clear();
        DataSet& w = cfg_->work;
        w.ZoneList[0].CH_Index.fill(-1);
        w.ScanLists[0].CH_Index.fill(-1);
        w.RxGroupLists[0].ContactID.fill(-1);
        w.RoamingZoneList[0].RomaCH_Index.fill(-1);
        ZoneData& z = w.ZoneList[0];
        z.Valid = 1;
        SetFixedText(z.ZoneName, u"Z");
        z.CHs = kZoneMembers;
        z.CurWorkCH = 7;
        z.CurWorkCH_Sub = 249;
        ScanListData& l = w.ScanLists[0];
        l.Valid = 1;
        SetFixedText(l.Name, u"S");
        l.CHs = kScanMembers;
        l.ScanSet.Scn_PriorityCH1 = 7 + 2;
        l.ScanSet.Scn_PriorityCH2 = 0;
        RxGroupListData& g = w.RxGroupLists[0];
        g.Valid = 1;
        SetFixedText(g.G_Name, u"G");
        g.G_Count = kRxGroupMembers;
        RoamingZoneData& rz = w.RoamingZoneList[0];
        rz.Valid = 1;
        SetFixedText(rz.Name, u"R");
        rz.RomaCH_Count = kRoamingZoneMembers;
        for (int i = 0; i < kZoneMembers; ++i) {
            const auto k = static_cast<std::size_t>(i);
            ChannelData& c = w.ChannelList[k];
            c.Valid = 1;
            c.Dup = 0;
            c.RX_Fre = Fre(k);
            SetFixedText(c.Name, name("CH", i));
            z.CH_Index[k] = static_cast<Integer>(i);
            if (i < kScanMembers) l.CH_Index[k] = static_cast<Integer>(i);
            if (i >= kRxGroupMembers) continue;
            ContactData& t = w.TalkGroupList[k];
            t.Valid = 1;
            t.Call_Type = 1;
            t.Code = 1000 + i;
            SetFixedText(t.Name, name("TG", i));
            g.ContactID[k] = static_cast<Integer>(i);
            RoamingChannelData& r = w.RoamingChannelList[k];
            r.Valid = 1;
            r.RX_Freq = Fre(k);
            r.TX_Freq = r.RX_Freq;
            SetFixedText(r.WCName, name("R", i));
            rz.RomaCH_Index[k] = static_cast<Integer>(i);
        }
    }
    // The lists of the command exported and imported back in one command, which must not show a
    // message; the report.
    std::vector<std::string> ImportExported(const Command& c) {
        std::vector<std::filesystem::path> files;
        for (const int kind : Kinds(c)) {
            files.push_back(Path("full" + std::to_string(kind) + ".csv"));
            EXPECT_TRUE(ExportToFile(ExportContext(Codecs()), kind, files.back()));
        }
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        std::size_t n = 0;
        for (const int kind : Kinds(c)) EXPECT_TRUE(im.ImportFromFile(kind, files[n++]));
        EXPECT_TRUE(im.CommitListImport());
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        return im.Conflicts.ImportConflictLines;
    }

    // The kinds of the target lists, and of the holders when they are imported too.
    static std::vector<int> Kinds(const Command& c) {
        std::vector<int> kinds;
        if (!c.targetsKept) kinds = {list_kind::Channels, list_kind::TalkGroups, list_kind::RoamingChannels};
        if (c.holdersImported) {
            kinds.insert(kinds.end(), {list_kind::Zones, list_kind::ScanLists, list_kind::RxGroupLists, list_kind::RoamingZones});
        }
        return kinds;
    }

    // The shapes made, exported with the program's own export, imported back in one command; the
    // report. Kept holders are kept: their kinds are not exported.
    std::vector<std::string> RoundTrip(const Command& c, const std::vector<Shape>& shapes) {
        Clear();
        cfg_->SameNameMode = c.sameName ? 1 : 0;
        for (std::size_t s = 0; s < shapes.size(); ++s) Make(shapes[s], s);
        std::vector<std::filesystem::path> files;
        for (const int kind : Kinds(c)) {
            files.push_back(Path("cells" + std::to_string(kind) + ".csv"));
            EXPECT_TRUE(ExportToFile(ExportContext(Codecs()), kind, files.back()));
        }
        AnswerNameQuestion(c.rename);
        ListImport& im = SharedImport();
        std::size_t n = 0;
        for (const int kind : Kinds(c)) EXPECT_TRUE(im.ImportFromFile(kind, files[n++]));
        EXPECT_TRUE(im.CommitListImport());
        for (const std::string& t : notifier.texts()) EXPECT_FALSE(t.starts_with("ImportFromFile")) << t;
        answerGiven_ = NameAnswerGiven(im, c.rename);
        return im.Conflicts.ImportConflictLines;
    }

    // What tells each entry apart: its frequency or DMR ID; -1 for no used entry.
    static double ChannelOf(const DataSet& d, long index) {
        return index >= 0 && index < kChannels && d.ChannelList[static_cast<std::size_t>(index)].Valid > 0
                   ? d.ChannelList[static_cast<std::size_t>(index)].RX_Fre
                   : -1;
    }
    static double TalkGroupOf(const DataSet& d, long index) {
        return index >= 0 && index < kTalkGroups && d.TalkGroupList[static_cast<std::size_t>(index)].Valid > 0
                   ? d.TalkGroupList[static_cast<std::size_t>(index)].Code
                   : -1;
    }
    static double RoamingOf(const DataSet& d, long index) {
        return index >= 0 && index < kRoamingChannels && d.RoamingChannelList[static_cast<std::size_t>(index)].Valid > 0
                   ? d.RoamingChannelList[static_cast<std::size_t>(index)].RX_Freq
                   : -1;
    }

    // What tells apart each of the first `count` members.
    template <class T, std::size_t N>
    static std::vector<double> Members(const DataSet& d, const std::array<T, N>& members, int count,
                                       double (*of)(const DataSet&, long)) {
        std::vector<double> v;
        for (int k = 0; k < std::min(count, static_cast<int>(N)); ++k) v.push_back(of(d, members[static_cast<std::size_t>(k)]));
        return v;
    }

    // Per holder of each shape: whether every reference ends on the entry it was written from, or
    // the report names the holder. Counts the holders checked, those told and those moved silently
    // (described in `moves`).
    struct Tally {
        int holders = 0;
        int exact = 0;
        int told = 0;
        int silent = 0;
        std::vector<std::string> moves;
    };
    void Check(const Command& c, const std::vector<Shape>& shapes, const std::vector<std::string>& report, Tally& t) {
        const DataSet& now = cfg_->work;
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            const Shape& shape = shapes[s];
            // What Make gave the entries held.
            const auto expect = [&](bool talkGroups) {
                std::vector<double> v;
                for (const int h : shape.held) {
                    const std::size_t i = Target(s, static_cast<std::size_t>(h));
                    v.push_back(talkGroups ? 1000.0 + static_cast<double>(i) : Fre(i));
                }
                return v;
            };
            for (int h = 0; h < kHolderKinds; ++h) {
                std::vector<double> wanted;
                std::vector<double> got;
                int kind = 0;
                long entry = static_cast<long>(s + 1);
                // Members, then the channels of the last and of the first member held (a zone's A
                // and B, a scan list's priority channels).
                const auto channelHolder = [&](bool used, const auto& members, int count, long last, long first) {
                    wanted = expect(false);
                    wanted.push_back(wanted.back());
                    wanted.push_back(wanted.front());
                    if (!used) return;
                    got = Members(now, members, count, ChannelOf);
                    got.push_back(ChannelOf(now, last));
                    got.push_back(ChannelOf(now, first));
                };
                switch (h) {
                    case Zone: {
                        kind = list_kind::Zones;
                        const ZoneData& z = now.ZoneList[s];
                        channelHolder(z.Valid > 0, z.CH_Index, z.CHs, z.CurWorkCH, z.CurWorkCH_Sub);
                        break;
                    }
                    case ScanList: {
                        kind = list_kind::ScanLists;
                        const ScanListData& l = now.ScanLists[s];
                        channelHolder(l.Valid > 0, l.CH_Index, l.CHs, l.ScanSet.Scn_PriorityCH1 - 2, l.ScanSet.Scn_PriorityCH2 - 2);
                        break;
                    }
                    case RxGroup: {
                        kind = list_kind::RxGroupLists;
                        const RxGroupListData& g = now.RxGroupLists[s];
                        wanted = expect(true);
                        if (g.Valid > 0) got = Members(now, g.ContactID, g.G_Count, TalkGroupOf);
                        break;
                    }
                    case ChannelContact: {
                        kind = list_kind::Channels;
                        wanted = expect(true);
                        for (std::size_t k = 0; k < shape.held.size(); ++k) {
                            got.push_back(TalkGroupOf(now, now.ChannelList[CallingChannel(s, k)].Call_ID_Index));
                        }
                        break;
                    }
                    case RoamingZone: {
                        kind = list_kind::RoamingZones;
                        const RoamingZoneData& z = now.RoamingZoneList[s];
                        wanted = expect(false);
                        if (z.Valid > 0) got = Members(now, z.RomaCH_Index, z.RomaCH_Count, RoamingOf);
                        break;
                    }
                    default: break;
                }
                ++t.holders;
                if (got == wanted) {
                    ++t.exact;
                    continue;
                }
                // A channel calling a talk group is an entry of its own.
                bool told = false;
                if (h == ChannelContact) {
                    told = true;
                    for (std::size_t k = 0; k < shape.held.size(); ++k) {
                        told = told && (got[k] == wanted[k] || Told(report, kind, static_cast<long>(CallingChannel(s, k) + 1)));
                    }
                } else {
                    told = Told(report, kind, entry);
                }
                if (told) {
                    ++t.told;
                    continue;
                }
                ++t.silent;
                if (t.moves.size() < 20) t.moves.push_back(Describe(c, shape, h));
            }
        }
    }

    // No holder moved without a line; the counts kept with the test's result.
    void ExpectNothingMovedSilently(const Tally& t, int commands) {
        for (const std::string& m : t.moves) ADD_FAILURE() << "moved without a line: " << m;
        EXPECT_EQ(t.silent, 0);
        RecordProperty("holders", t.holders);
        RecordProperty("told", t.told);
        RecordProperty("commands", commands);
    }

    // What the last command did with duplicate names (NameAnswerGiven).
    std::string answerGiven_;
    std::string Describe(const Command& c, const Shape& s, int holder) const {
        static const char* const holders[] = {"zone", "scan list", "receive group", "channel's contact", "roaming zone"};
        std::string d = std::string(holders[holder]) + (c.holdersImported ? " imported" : " kept") +
                        (c.targetsKept ? " into lists kept" : "") +
                        ", " + answerGiven_ + (c.sameName ? ", same-name mode" : "") + "; names";
        for (const std::string& n : s.names) d += " \"" + n + "\"";
        d += "; held";
        for (const int h : s.held) d += " " + std::to_string(h + 1);
        return d;
    }

    // The shapes round-tripped under every command, as many to a command as their letters allow;
    // with `targetsKept`, their holders alone, imported into the lists they name as they are.
    // `bothAnswers`: lists kept are imported into under either answer to the name question too.
    Tally Run(const std::vector<Shape>& shapes, int* commands = nullptr, bool targetsKept = false,
              bool bothAnswers = false) {
        Tally t;
        std::vector<Command> all;
        for (const bool imported : {true, false}) {
            for (const bool rename : {true, false}) {
                for (const bool sameName : {false, true}) {
                    if (!targetsKept || (imported && (rename || bothAnswers))) {
                        all.push_back({imported, rename, sameName, targetsKept});
                    }
                }
            }
        }
        for (const Command& c : all) {
            {
                {
                    std::size_t next = 0;
                    std::vector<Shape> pending;  // letterless shapes wait for a command of their own
                    while (next < shapes.size() || !pending.empty()) {
                        std::vector<Shape> batch;
                        bool letterless = false;
                        if (!pending.empty()) {
                            batch.push_back(pending.back());
                            pending.pop_back();
                            letterless = true;
                        }
                        while (batch.size() < ShapesPerCommand() && next < shapes.size()) {
                            const Shape& s = shapes[next++];
                            if (Letterless(s)) {
                                if (letterless) {
                                    pending.push_back(s);
                                    continue;
                                }
                                letterless = true;
                            }
                            batch.push_back(s);
                        }
                        const std::vector<std::string> report = RoundTrip(c, batch);
                        Check(c, batch, report, t);
                        if (commands) ++*commands;
                    }
                }
            }
        }
        return t;
    }
};

// The table: every pair of the names, held with a plain name, and triples of each name with plain
// ones and another name; by every holder, imported with the lists and kept, renamed and kept, with
// same-name mode off and on.
TEST_F(MemberCells, EveryReferenceEndsOnItsEntryOrIsTold) {
    std::vector<Shape> shapes;
    const std::size_t n = kCellNames.size();
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            // Both held, in either order, a plain "C" among them.
            if ((a + b) % 2 == 0) {
                shapes.push_back({{kCellNames[a], kCellNames[b], "C"}, {2, 0, 1}});
            } else {
                shapes.push_back({{kCellNames[a], kCellNames[b], "C"}, {1, 2, 0}});
            }
        }
    }
    for (std::size_t a = 0; a < n; ++a) {
        shapes.push_back({{"A", kCellNames[a], "B|C", "C"}, {3, 1, 0, 2}});
        shapes.push_back({{kCellNames[a], "B", kCellNames[(a + 5) % n], "AB"}, {0, 2, 1, 3}});
    }
    std::erase_if(shapes, TwoOfOneName);
    int commands = 0;
    const Tally t = Run(shapes, &commands);
    ExpectNothingMovedSilently(t, commands);
    // Where a file tells its members apart, they come back exactly.
    EXPECT_GT(t.exact, t.holders * 9 / 10) << t.told << " told of " << t.holders;
}

// Random shapes of the same names, now and then with a blank before: two to four entries, held in
// any number and order, under every command.
TEST_F(MemberCells, ASeededSweepMovesNothingSilently) {
    std::mt19937 random(91);
    const std::vector<Shape> shapes = RandomShapes(random, kCellNames, ShapesPerCommand(), TwoOfOneName, true);
    int commands = 0;
    const Tally t = Run(shapes, &commands);
    ExpectNothingMovedSilently(t, commands);
    EXPECT_GE(t.holders, 1000);
}

// Holders imported alone into lists whose names keep their "|": a member value is read as the
// members it names where it reads one way only, else a piece a member with a line.
TEST_F(MemberCells, ListsNotImportedKeepTheirBarsAndAMoveIsTold) {
    std::vector<Shape> shapes;
    const std::size_t n = kCellNames.size();
    for (std::size_t a = 0; a < n; ++a) {
        shapes.push_back({{kCellNames[a], "A", "B", "C"}, {3, 0}});
        shapes.push_back({{kCellNames[a], "AB", kCellNames[(a + 3) % n]}, {0, 2, 1}});
    }
    std::erase_if(shapes, TwoOfOneName);
    int commands = 0;
    ExpectNothingMovedSilently(Run(shapes, &commands, true), commands);
}

// Lists as full as they go, one member's name holding "|" or every one's: each comes back whole.
TEST_F(MemberCells, FullListsComeBackWhole) {
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "every name with \"|\"" : "one name with \"|\"");
        MakeFullLists([&](const char* prefix, int i) {
            return Utf8ToUtf16(prefix + std::string(all || i == 7 ? "|" : "") + std::to_string(i));
        });
        const DataSetPtr before = NewDataSet(cfg_->work);
        const std::vector<std::string> report = ImportExported({true, true, false});
        for (const std::string& line : report) EXPECT_TRUE(line.starts_with(Text(99027))) << line;
        ExpectSameMembers(*before);
    }
}

// Same-name mode pairs each member of a value read whole with the frequencies of its place.
TEST_F(MemberCells, SameNameModePairsWholeMembersWithTheirFrequencies) {
    Clear();
    cfg_->SameNameMode = 1;
    DataSet& w = cfg_->work;
    w.ZoneList[0].CH_Index.fill(-1);
    const char* const names[] = {"C", "A|B", "D", "E", "A|B"};
    ZoneData& z = w.ZoneList[0];
    z.Valid = 1;
    SetFixedText(z.ZoneName, u"Z");
    z.CHs = 5;
    z.CurWorkCH = 4;
    z.CurWorkCH_Sub = 1;
    for (std::size_t i = 0; i < 5; ++i) {
        ChannelData& c = w.ChannelList[i];
        c.Valid = 1;
        c.Dup = 0;
        c.RX_Fre = Fre(i);
        SetFixedText(c.Name, Utf8ToUtf16(names[i]));
        z.CH_Index[i] = static_cast<Integer>(i);
    }
    const DataSetPtr before = NewDataSet(w);
    ListImport im(ImportContext(Codecs()));
    im.ResetListImport();
    for (const int kind : {list_kind::Channels, list_kind::Zones}) {
        const auto path = Path("same" + std::to_string(kind) + ".csv");
        ASSERT_TRUE(ExportToFile(ExportContext(Codecs()), kind, path));
        EXPECT_TRUE(im.ImportFromFile(kind, path));
    }
    EXPECT_TRUE(im.CommitListImport());
    for (const std::string& line : im.Conflicts.ImportConflictLines) EXPECT_TRUE(line.starts_with(Text(99027))) << line;
    ExpectSameMembers(*before);
}

// A name with a blank before and a "|": the kept references (a zone's member, the alarm channels, a
// channel's talk group) find it again when only its own list is imported.
TEST_F(MemberCells, ABlankBeforeANameIsDroppedOnEverySide) {
    for (const int kind : {list_kind::Channels, list_kind::TalkGroups}) {
        Clear();
        DataSet& w = cfg_->work;
        for (std::size_t i = 0; i < 2; ++i) {
            ChannelData& c = w.ChannelList[i];
            c.Valid = 1;
            c.Type = 1;
            c.Dup = 0;
            c.RX_Fre = 431.0 + static_cast<double>(i);
            SetFixedText(c.Name, i == 0 ? u"X" : u" A|B");
            c.Call_ID_Index = 1;
            ContactData& t = w.TalkGroupList[i];
            t.Valid = 1;
            t.Call_Type = 1;
            t.Code = i == 0 ? 50 : 100;
            SetFixedText(t.Name, i == 0 ? u"T" : u" A|B");
        }
        ZoneData& z = w.ZoneList[0];
        z.Valid = 1;
        SetFixedText(z.ZoneName, u"Z");
        z.CHs = 1;
        z.CH_Index[0] = 1;
        z.CurWorkCH = 1;
        z.CurWorkCH_Sub = 1;
        w.RadioSettings.Alarm.AnaChan = 1;
        w.RadioSettings.Alarm.DigiChan = 1;
        for (const std::string& line : ExportAndImportAlone(kind)) EXPECT_TRUE(line.starts_with(Text(99027))) << line;
        EXPECT_EQ(w.ZoneList[0].Valid, 1);
        EXPECT_EQ(w.ChannelList[static_cast<std::size_t>(w.ZoneList[0].CH_Index[0])].RX_Fre, 432.0);
        EXPECT_EQ(w.ChannelList[static_cast<std::size_t>(w.RadioSettings.Alarm.AnaChan)].RX_Fre, 432.0);
        EXPECT_EQ(w.ChannelList[static_cast<std::size_t>(w.RadioSettings.Alarm.DigiChan)].RX_Fre, 432.0);
        EXPECT_EQ(w.TalkGroupList[static_cast<std::size_t>(w.ChannelList[0].Call_ID_Index)].Code, 100);
    }
}

// Names a radio read keeps with a blank at their end, with and without "|", and names that meet
// them on one name but for that blank.
const std::vector<std::string> kKeptNames = {
    "A ", "A|B ", "B|B ", "B|C ", "A|A ", "|A ", "A | B ", "A", "B", "C", "A|B", "B|C", "ABCDEFGHIJKLMNO ", "ABCDEFGHIJKLMNO|",
};

// The table of kept names: every pair of them with a plain name, twins on one name included,
// held by every holder whose file alone is imported, under either answer to the name question and
// with same-name mode off and on.
TEST_F(MemberCells, KeptNamesEndingInABlankStayOnTheirEntriesOrAreTold) {
    std::vector<Shape> shapes;
    const std::size_t n = kKeptNames.size();
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            shapes.push_back({{kKeptNames[a], kKeptNames[b], "C"}, (a + b) % 2 ? std::vector<int>{2, 0, 1} : std::vector<int>{1, 2, 0}});
        }
    }
    std::erase_if(shapes, TwoOfOneStoredName);
    int commands = 0;
    const Tally t = Run(shapes, &commands, true, true);
    ExpectNothingMovedSilently(t, commands);
    // Only twins on one name may be told.
    EXPECT_GT(t.exact, t.holders * 8 / 10) << t.told << " told of " << t.holders;
}

// Random shapes of the names of both tables, some ending in a blank, some holding "|": imported
// with the lists they name, into kept lists, and kept while the lists they name are imported.
TEST_F(MemberCells, ASeededSweepOfKeptNamesMovesNothingSilently) {
    std::mt19937 random(97);
    std::vector<std::string> names = kCellNames;
    names.insert(names.end(), kKeptNames.begin(), kKeptNames.end());
    // A whole sweep (K230R_WHOLE_SWEEPS=1) takes ten times as many shapes.
    const std::size_t scale = WholeSweeps() ? 10 : 1;
    int commands = 0;
    Tally t = Run(RandomShapes(random, names, ShapesPerCommand() * scale, TwoOfOneName, false), &commands);
    // Into kept lists, twins on one name among them.
    const Tally kept =
        Run(RandomShapes(random, names, ShapesPerCommand() * 2 * scale, TwoOfOneStoredName, false), &commands, true, true);
    t.holders += kept.holders;
    t.told += kept.told;
    t.silent += kept.silent;
    t.moves.insert(t.moves.end(), kept.moves.begin(), kept.moves.end());
    ExpectNothingMovedSilently(t, commands);
    EXPECT_GE(t.holders, 2000);
}

// Full lists whose every name holds "|", kept while only the lists that hold them are imported:
// each comes back whole, without a line.
TEST_F(MemberCells, FullListsOfKeptNamesComeBackWhole) {
    MakeFullLists([](const char* prefix, int i) {
        return Utf8ToUtf16(std::string(prefix, 1) + "|" + std::to_string(i % 10) + "|X" + std::to_string(i / 10));
    });
    const DataSetPtr before = NewDataSet(cfg_->work);
    const std::vector<std::string> report = ImportExported({true, true, false, true});
    EXPECT_TRUE(report.empty()) << report.size() << " lines, the first: " << (report.empty() ? "" : report.front());
    ExpectSameMembers(*before);
}

// A name with a blank at its end, kept: a zone's member, its A and B channel, the alarm channels
// and a channel's talk group find it again when only the list of the name, or only the zone,
// is imported.
TEST_F(MemberCells, ABlankAfterANameIsDroppedOnEverySide) {
    for (const char* const named : {"A ", "A|B ", " A|B "}) {
        for (const int kind : {list_kind::Channels, list_kind::TalkGroups, list_kind::Zones}) {
            SCOPED_TRACE(std::string("\"") + named + "\", kind " + std::to_string(kind));
            Clear();
            DataSet& w = cfg_->work;
            for (std::size_t i = 0; i < 3; ++i) {
                const std::u16string name = i == 0 ? u"X" : i == 1 ? Utf8ToUtf16(named) : u"A";
                ChannelData& c = w.ChannelList[i];
                c.Valid = 1;
                c.Type = 1;
                c.Dup = 0;
                c.RX_Fre = 431.0 + static_cast<double>(i);
                SetFixedText(c.Name, name);
                c.Call_ID_Index = 1;
                ContactData& t = w.TalkGroupList[i];
                t.Valid = 1;
                t.Call_Type = 1;
                t.Code = 50 * static_cast<Long>(i + 1);
                SetFixedText(t.Name, name);
            }
            // "A" is a third entry only where the name is not "A " itself.
            const bool twins = std::string(named) == "A ";
            ZoneData& z = w.ZoneList[0];
            z.Valid = 1;
            SetFixedText(z.ZoneName, u"Z");
            z.CHs = 3;
            z.CH_Index = {};
            z.CH_Index.fill(-1);
            z.CH_Index[0] = 1;
            z.CH_Index[1] = 0;
            z.CH_Index[2] = 2;
            z.CurWorkCH = 1;
            z.CurWorkCH_Sub = 1;
            w.RadioSettings.Alarm.AnaChan = 1;
            w.RadioSettings.Alarm.DigiChan = 1;
            const std::vector<std::string> report = ExportAndImportAlone(kind);
            const auto rx = [&](long index) { return w.ChannelList[static_cast<std::size_t>(index)].RX_Fre; };
            if (twins && kind != list_kind::Zones) continue;  // the file cannot tell "A " from "A"
            if (twins && !report.empty()) continue;  // told
            for (const std::string& line : report) EXPECT_TRUE(line.starts_with(Text(99027))) << line;
            EXPECT_EQ(w.ZoneList[0].Valid, 1);
            EXPECT_EQ(w.ZoneList[0].CHs, 3);
            EXPECT_EQ(rx(w.ZoneList[0].CH_Index[0]), 432.0);
            EXPECT_EQ(rx(w.ZoneList[0].CH_Index[1]), 431.0);
            EXPECT_EQ(rx(w.ZoneList[0].CH_Index[2]), 433.0);
            EXPECT_EQ(rx(w.ZoneList[0].CurWorkCH), 432.0);
            EXPECT_EQ(rx(w.RadioSettings.Alarm.AnaChan), 432.0);
            EXPECT_EQ(rx(w.RadioSettings.Alarm.DigiChan), 432.0);
            EXPECT_EQ(w.TalkGroupList[static_cast<std::size_t>(w.ChannelList[0].Call_ID_Index)].Code, 100);
        }
    }
}

}  // namespace
}  // namespace k230r
