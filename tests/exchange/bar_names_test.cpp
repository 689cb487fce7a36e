// Names that lose their "|" on import: every reference finds the entry it named before, and the
// report names what each entry holds once committed.
#include <gtest/gtest.h>

#include <functional>

#include "kinds_fixture.h"

namespace k230r {
namespace {

class BarNames : public KindFiles {
public:
    // Two entries named "A|B" and "AB", in either order; the reference names one of them.
    struct Setup {
        bool barFirst;  // "A|B" is entry 1 (the reference names "AB"), else entry 2 (it names "A|B")
        bool rename;    // the answer to the duplicate question
        std::size_t Barred() const { return barFirst ? 0 : 1; }
        std::size_t Plain() const { return barFirst ? 1 : 0; }
        std::size_t Named() const { return barFirst ? Plain() : Barred(); }  // what the reference names
    };

protected:
    void SetUp() override {
        KindFiles::SetUp();
        UnuseNamedLists();
    }

    // Entries 1 and 2 named "A|B" and "AB" in the setup's order, entry 3 "C": `set(entry, name, n)`
    // for each, with n 0 for "A|B", 1 for "AB" and 2 for "C".
    template <class Set>
    static void ThreeEntries(const Setup& s, Set set) {
        for (std::size_t i = 0; i < 3; ++i) {
            const int n = i == 2 ? 2 : (i == s.Barred() ? 0 : 1);
            set(i, n == 0 ? "A|B" : n == 1 ? "AB" : "C", n);
        }
    }
    // Channels on 431 ("A|B"), 432 ("AB") and 433 MHz ("C").
    void Channels(const Setup& s) {
        ThreeEntries(s, [&](std::size_t i, const char* name, int n) {
            ChannelData& c = cfg_->work.ChannelList[i];
            c.Valid = 1;
            c.Type = 1;
            c.Dup = 0;
            SetFixedText(c.Name, name);
            c.RX_Fre = 431.0 + n;
        });
    }
    // Group call talk groups with ID 100 ("A|B"), 200 ("AB") and 300 ("C").
    void TalkGroups(const Setup& s) {
        ThreeEntries(s, [&](std::size_t i, const char* name, int n) {
            ContactData& c = cfg_->work.TalkGroupList[i];
            c.Valid = 1;
            c.Call_Type = 1;
            SetFixedText(c.Name, name);
            c.Code = 100 * (n + 1);
        });
    }
    // Roaming channels on 431 ("A|B"), 432 ("AB") and 433 MHz ("C").
    void RoamingChannels(const Setup& s) {
        ThreeEntries(s, [&](std::size_t i, const char* name, int n) {
            RoamingChannelData& c = cfg_->work.RoamingChannelList[i];
            c.Valid = 1;
            SetFixedText(c.WCName, name);
            c.RX_Freq = 431.0 + n;
            c.TX_Freq = c.RX_Freq;
        });
    }

    // Exports the kinds with the program's own export and imports the files back in one command,
    // answering the duplicate question; the command's report.
    std::vector<std::string> RoundTrip(std::initializer_list<int> kinds, const Setup& s) {
        std::vector<std::filesystem::path> files;
        for (const int kind : kinds) {
            files.push_back(Path("kind" + std::to_string(kind) + ".csv"));
            EXPECT_TRUE(ExportToFile(ExportContext(Codecs()), kind, files.back()));
        }
        AnswerNameQuestion(s.rename);
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        std::size_t n = 0;
        for (const int kind : kinds) EXPECT_TRUE(im.ImportFromFile(kind, files[n++]));
        EXPECT_TRUE(im.CommitListImport());
        NameAnswerGiven(im, s.rename);
        return im.Conflicts.ImportConflictLines;
    }
    // What a reference holds, or -1 for an index of no entry.
    static double ChannelFre(const DataSet& w, long index) {
        return index >= 0 && index < kChannels ? w.ChannelList[static_cast<std::size_t>(index)].RX_Fre : -1;
    }
    static Long TalkGroupId(const DataSet& w, long index) {
        return index >= 0 && index < kTalkGroups ? w.TalkGroupList[static_cast<std::size_t>(index)].Code : -1;
    }
    static double RoamingFre(const DataSet& w, long index) {
        return index >= 0 && index < kRoamingChannels ? w.RoamingChannelList[static_cast<std::size_t>(index)].RX_Freq
                                                      : -1;
    }
    static std::string Describe(const Setup& s) {
        return std::string(s.barFirst ? "A|B first" : "AB first") + (s.rename ? ", rename" : ", keep");
    }
};

constexpr BarNames::Setup kSetups[] = {{true, true}, {true, false}, {false, true}, {false, false}};

// Whichever order the names come in and whatever the user answers, a reference, kept or brought by
// a file imported with the list, ends on the entry it named: same DMR ID, same frequency.
TEST_F(BarNames, EveryReferenceEndsOnTheEntryItNamed) {
    struct Holder {
        const char* what;
        std::function<void(const Setup&)> make;  // the lists and the reference
        std::initializer_list<int> kinds;                   // exported and imported back
        std::function<void(const DataSet&, const Setup&)> check;
    };
    const auto zone = [this](const Setup& s) {
        Channels(s);
        ZoneData& z = cfg_->work.ZoneList[0];
        z.Valid = 1;
        SetFixedText(z.ZoneName, "Z");
        z.CHs = 2;
        z.CH_Index[0] = 2;
        z.CH_Index[1] = static_cast<Integer>(s.Named());
        z.CurWorkCH = static_cast<Integer>(s.Named());
        z.CurWorkCH_Sub = 2;
    };
    const auto namedFre = [](const Setup& s) { return s.barFirst ? 432.0 : 431.0; };
    const auto namedId = [](const Setup& s) { return s.barFirst ? 200 : 100; };
    const auto zoneCheck = [&](const DataSet& w, const Setup& s) {
        const ZoneData& z = w.ZoneList[0];
        EXPECT_EQ(z.Valid, 1);
        EXPECT_EQ(z.CHs, 2);
        EXPECT_EQ(ChannelFre(w, z.CH_Index[0]), 433.0);
        EXPECT_EQ(ChannelFre(w, z.CH_Index[1]), namedFre(s));
        EXPECT_EQ(ChannelFre(w, z.CurWorkCH), namedFre(s));
        EXPECT_EQ(ChannelFre(w, z.CurWorkCH_Sub), 433.0);
    };
    const auto rxGroup = [this](const Setup& s) {
        TalkGroups(s);
        RxGroupListData& g = cfg_->work.RxGroupLists[0];
        g.Valid = 1;
        SetFixedText(g.G_Name, "G");
        g.G_Count = 2;
        g.ContactID[0] = 2;
        g.ContactID[1] = static_cast<Integer>(s.Named());
    };
    const auto rxGroupCheck = [&](const DataSet& w, const Setup& s) {
        const RxGroupListData& g = w.RxGroupLists[0];
        EXPECT_EQ(g.G_Count, 2);
        EXPECT_EQ(TalkGroupId(w, g.ContactID[0]), 300);
        EXPECT_EQ(TalkGroupId(w, g.ContactID[1]), namedId(s));
    };
    const auto roamZone = [this](const Setup& s) {
        RoamingChannels(s);
        RoamingZoneData& z = cfg_->work.RoamingZoneList[0];
        z.RomaCH_Index.fill(-1);
        z.Valid = 1;
        SetFixedText(z.Name, "RZ");
        z.RomaCH_Count = 2;
        z.RomaCH_Index[0] = static_cast<Integer>(s.Named());
        z.RomaCH_Index[1] = 2;
    };
    const auto roamZoneCheck = [&](const DataSet& w, const Setup& s) {
        const RoamingZoneData& z = w.RoamingZoneList[0];
        EXPECT_EQ(z.RomaCH_Count, 2);
        EXPECT_EQ(RoamingFre(w, z.RomaCH_Index[0]), namedFre(s));
        EXPECT_EQ(RoamingFre(w, z.RomaCH_Index[1]), 433.0);
    };
    const Holder holders[] = {
        {"a channel calling a talk group",
         [this](const Setup& s) {
             TalkGroups(s);
             ChannelData& c = cfg_->work.ChannelList[0];
             c.Valid = 1;
             c.Type = 1;
             SetFixedText(c.Name, "CH");
             c.Call_ID_Index = static_cast<Long>(s.Named());
         },
         {list_kind::TalkGroups},
         [&](const DataSet& w, const Setup& s) { EXPECT_EQ(TalkGroupId(w, w.ChannelList[0].Call_ID_Index), namedId(s)); }},
        {"a one-touch key calling a talk group",
         [this](const Setup& s) {
             TalkGroups(s);
             OneKeyEntryData& k = cfg_->work.RadioSettings.OneKey.OneKeys[0];
             k.CallAttr = 2;
             k.CallList = static_cast<Long>(s.Named() + 1);
         },
         {list_kind::TalkGroups},
         [&](const DataSet& w, const Setup& s) {
             EXPECT_EQ(TalkGroupId(w, w.RadioSettings.OneKey.OneKeys[0].CallList - 1), namedId(s));
         }},
        {"a receive group kept", rxGroup, {list_kind::TalkGroups}, rxGroupCheck},
        {"a receive group imported too", rxGroup, {list_kind::TalkGroups, list_kind::RxGroupLists}, rxGroupCheck},
        {"a zone kept", zone, {list_kind::Channels}, zoneCheck},
        {"a zone imported too", zone, {list_kind::Channels, list_kind::Zones}, zoneCheck},
        {"a scan list and the alarm channels kept",
         [this](const Setup& s) {
             Channels(s);
             ScanListData& l = cfg_->work.ScanLists[0];
             l.Valid = 1;
             SetFixedText(l.Name, "S");
             l.CHs = 1;
             l.CH_Index[0] = static_cast<Integer>(s.Named());
             l.ScanSet.Scn_PriorityCH1 = static_cast<Integer>(s.Named() + 2);
             cfg_->work.RadioSettings.Alarm.AnaChan = static_cast<Integer>(s.Named());
             cfg_->work.RadioSettings.Alarm.DigiChan = static_cast<Integer>(s.Named());
         },
         {list_kind::Channels},
         [&](const DataSet& w, const Setup& s) {
             const ScanListData& l = w.ScanLists[0];
             EXPECT_EQ(l.CHs, 1);
             EXPECT_EQ(ChannelFre(w, l.CH_Index[0]), namedFre(s));
             EXPECT_EQ(ChannelFre(w, l.ScanSet.Scn_PriorityCH1 - 2), namedFre(s));
             EXPECT_EQ(ChannelFre(w, w.RadioSettings.Alarm.AnaChan), namedFre(s));
             EXPECT_EQ(ChannelFre(w, w.RadioSettings.Alarm.DigiChan), namedFre(s));
         }},
        {"a roaming zone kept", roamZone, {list_kind::RoamingChannels}, roamZoneCheck},
        {"a roaming zone imported too", roamZone, {list_kind::RoamingChannels, list_kind::RoamingZones}, roamZoneCheck},
    };
    for (const Holder& h : holders) {
        for (const Setup& s : kSetups) {
            SCOPED_TRACE(std::string(h.what) + ", " + Describe(s));
            SetUp();
            h.make(s);
            const std::vector<std::string> report = RoundTrip(h.kinds, s);
            for (const std::string& line : report) {
                EXPECT_FALSE(line.starts_with(Text(99016)) || line.starts_with(Text(99019))) << line;
            }
            h.check(cfg_->work, s);
        }
    }
}

// The report's line for a changed name gives the name the entry holds after the commit, and a
// file that is not imported adds none.
TEST_F(BarNames, TheReportNamesTheNameStored) {
    const std::string changed = Text(99027) + "," + Text(29110) + ":";
    const auto no = [](int n) { return "(" + Text(99012) + std::to_string(n) + ")"; };
    const std::string header = Line({Text(10000), Text(20001), Text(20010)});
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> stored;
        std::vector<std::string> changes;
        bool asked = true;  // the duplicate question, answered: rename
    };
    const Case cases[] = {
        {"a plain name first", {"AB", "A|B"}, {"AB", "AB1"}, {changed + "A|B -> AB1" + no(2)}},
        {"the barred name first", {"A|B", "AB"}, {"AB1", "AB"}, {changed + "A|B -> AB1" + no(1)}},
        {"the renamed name met again", {"A|B", "AB", "AB1"}, {"AB2", "AB", "AB1"}, {changed + "A|B -> AB2" + no(1)}},
        {"longer than the field", {"ABCDEFGHIJKLMNO|PQ"}, {"ABCDEFGHIJKLMNOP"},
         {changed + "ABCDEFGHIJKLMNO|PQ -> ABCDEFGHIJKLMNOP" + no(1)}, false},
        // A channel's name makes it used, an empty one too; two empty names are duplicates.
        {"nothing but bars", {"|", "||"}, {"", "1"},
         {changed + "| -> " + Text(99029) + no(1), changed + "|| -> 1" + no(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::string file = header;
        int n = 0;
        for (const std::string& name : c.names) file += Line({std::to_string(++n), name, "430.5"});
        if (c.asked) notifier.queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes});
        const std::vector<std::string> report = ImportForReport(list_kind::Channels, file);
        std::vector<std::string> changes;
        for (const std::string& line : report) {
            if (line.starts_with(Text(99027))) changes.push_back(line);
        }
        EXPECT_EQ(changes, c.changes);
        for (std::size_t i = 0; i < c.stored.size(); ++i) {
            EXPECT_EQ(cfg_->work.ChannelList[i].Valid, 1);
            EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[i].Name), c.stored[i]);
        }
    }

    // Refused for a quote left open on a later line: nothing of it is imported, and nothing told.
    SetUp();
    const DataSetPtr before = NewDataSet(cfg_->work);
    ListImport im(ImportContext(Codecs()));
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, header + Line({"1", "A|B", "430.5"}) + "\"2\",\"open\r\n",
                                   Path("open.csv")));
    EXPECT_TRUE(im.CommitListImport());
    EXPECT_EQ(im.Conflicts.ImportConflictLines, std::vector<std::string>{});
    EXPECT_TRUE(cfg_->work == *before);
}

// A header that names one column twice, by the language's title and by the English one: the
// report tells which title is read, and nothing is asked about a value that is not read.
TEST_F(BarNames, AColumnNamedTwiceIsTold) {
    const LanguageTexts german(ShippedTexts(), {4, "German.ini"});
    const ListTexts texts(german);
    const std::string kanalname = german.GetLangText(20001, "OTHER");
    ASSERT_NE(kanalname, Text(20001));
    const auto import = [&](const std::string& file) {
        ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, texts, *ansi_, notifier});
        im.ResetListImport();
        EXPECT_TRUE(im.ImportFromBytes(list_kind::Channels, file, Path("de.csv")));
        EXPECT_TRUE(im.CommitListImport());
        std::vector<std::string> lines = im.Conflicts.ImportConflictLines;
        // The alarm channels named channels the file replaced: not this test's.
        std::erase_if(lines, [&](const std::string& l) { return l.starts_with(german.GetLangText(99019, "OTHER")); });
        return lines;
    };
    const std::string told = german.GetLangText(99030, "OTHER") + "," + german.GetLangText(29110, "OTHER") + ":";
    const std::string notRead = " (" + german.GetLangText(99031, "OTHER") + " ";
    const std::string number = german.GetLangText(10000, "OTHER");
    // The same value twice under one title would be asked about; under two titles it is not.
    const std::string file = Line({number, kanalname, Text(20001)}) + Line({"1", "X", "Kept"}) + Line({"2", "X", "Other"});
    const std::vector<std::string> report = import(file);
    EXPECT_EQ(report, std::vector<std::string>{told + Text(20001) + notRead + kanalname + ")"});
    EXPECT_TRUE(notifier.shown().empty()) << Texts(notifier);
    EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[0].Name), "Kept");
    EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[1].Name), "Other");
    // The entry number is read from its first column; the report tells the two by their places.
    const std::vector<std::string> numbers = import(Line({number, kanalname, number}) + Line({"5", "Five", "9"}));
    const std::string at = " (" + german.GetLangText(99033, "OTHER") + " ";
    EXPECT_EQ(numbers, std::vector<std::string>{told + number + at + "1)" + notRead + number + at + "3))"});
    EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[4].Name), "Five");
}

// One title twice: a line's value is read from the last of the two that holds one, so a short line
// and an empty value leave the first; the report tells the two apart by their places.
TEST_F(BarNames, AColumnNamedTwiceIsReadWhereTheLineHoldsIt) {
    const std::string name = Text(20001);
    const std::string file = Line({Text(10000), name, Text(20010), name}) + Line({"1", "First", "431.0", "Last"}) +
                             "\"2\",\"Short\",\"432.0\"\r\n" + Line({"3", "Kept", "433.0", ""}) +
                             Line({"4", "", "434.0", ""});
    const std::vector<std::string> report = ImportForReport(list_kind::Channels, file);
    const std::string at = " (" + Text(99033) + " ";
    const std::vector<std::string> told = {Text(99030) + "," + Text(29110) + ":" + name + at + "4) (" + Text(99031) + " " +
                                           name + at + "2))"};
    EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + std::min<std::size_t>(report.size(), 1)), told);
    const char* const names[] = {"Last", "Short", "Kept", ""};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cfg_->work.ChannelList[i].Valid, 1) << i;
        EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[i].Name), names[i]) << i;
        EXPECT_EQ(cfg_->work.ChannelList[i].RX_Fre, 431.0 + static_cast<double>(i)) << i;
    }
}

}  // namespace
}  // namespace k230r
