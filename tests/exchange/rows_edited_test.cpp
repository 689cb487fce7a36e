// Rows a user copies, empties or leaves without a number in a spreadsheet, and lists of list files
// whose count a user lowered: each lands or is told, with no false alarm, and the report keeps to
// its limit however many rows it names.
#include <gtest/gtest.h>

#include <functional>

#include "core/platform/atomic_file.h"
#include "exchange/list_of_lists.h"
#include "files/stored_entries.h"
#include "kinds_fixture.h"

namespace k230r {
namespace {

// Checks what importing hand-edited spreadsheet rows leaves in the data set and in the import
// report. One test runs a table of cases through the same path: restore a common start state,
// build the lists a case needs, import its files, commit, then compare the report, the completion
// text and the resulting entries. The other fills the report past its limit. The helpers build
// either list entries or the expected report lines, and the report is compared whole and in order,
// so an extra line fails a case as surely as a lacking one.
class RowsEdited : public KindFiles {
protected:
    // A line of the report: text `what`, the list or place, the name and what follows in brackets.
    static std::string Said(long what, const std::string& place, const std::string& name, const std::string& where = {}) {
        return Text(what) + "," + place + ":" + name + (where.empty() ? "" : "(" + where + ")");
    }
    static std::string Kind(int kind) { return Text(ListKindNameId(kind)); }
    // Names a column of a list rather than the list itself, for lines about a reference that a
    // channel holds.
    static std::string Column(int kind, long title) { return Kind(kind) + " - " + Text(title); }
    // Entries are told from 1 while the arrays start at 0, so entry 1 here is index 0 in the
    // checks.
    static std::string No(long entry) { return Text(99012) + std::to_string(entry); }
    static std::string At(long line) { return Text(99037) + " " + std::to_string(line); }
    static std::string Replaced(int kind, const std::string& name, long line, long entry, long later) {
        return Said(99036, Kind(kind), name, At(line) + "," + No(entry) + " -> " + At(later));
    }
    // For a row whose number cell is empty: `entry` is where it landed.
    static std::string Unnumbered(int kind, const std::string& name, long line, long entry) {
        return Said(99050, Kind(kind), name, At(line) + " -> " + No(entry));
    }

    static void Channel(DataSet& w, std::size_t i, const char* name, Integer type = 0) {
        ChannelData& c = w.ChannelList[i];
        c.Valid = 1;
        c.Type = type;
        // Index 0 gives 430.0 and index 1 gives 431.0, the same frequencies the channel rows of
        // the cases carry for entries 1 and 2.
        c.RX_Fre = 430.0 + static_cast<double>(i);
        // Each channel starts on the talk group at index 0. The case that removes T1 counts on
        // this for its line about the channel's contact.
        c.Call_ID_Index = 0;
        SetFixedText(c.Name, name);
    }
    static void GroupCall(DataSet& w, std::size_t i, const char* name) {
        ContactData& t = w.TalkGroupList[i];
        t.Valid = 1;
        t.Call_Type = 1;
        // Index 0 gets 100 and index 1 gets 101, matching the rows for T1 and T2, so importing
        // those rows changes nothing about the entries but which line filled them.
        t.Code = static_cast<Long>(100 + i);
        SetFixedText(t.Name, name);
    }
    // A used entry of a member list with one member.
    template <class Entry, class Members, class Name>
    static void OneMember(Entry& entry, Integer& count, Members& members, Name& name, const char* text, long member) {
        entry.Valid = 1;
        count = 1;
        // Slots without a member hold -1, because 0 is a real member: the first entry of the list
        // pointed into.
        members.fill(-1);
        // The member arrays may differ in element type, so the index is cast to whatever the given
        // array holds.
        members[0] = static_cast<typename Members::value_type>(member);
        SetFixedText(name, text);
    }
    static void RxGroup(DataSet& w, std::size_t g, const char* name, long member) {
        RxGroupListData& l = w.RxGroupLists[g];
        OneMember(l, l.G_Count, l.ContactID, l.G_Name, name, member);
    }
    static void RoamZone(DataSet& w, std::size_t z, const char* name, long member) {
        RoamingZoneData& r = w.RoamingZoneList[z];
        OneMember(r, r.RomaCH_Count, r.RomaCH_Index, r.Name, name, member);
    }
    static void RoamingChannel(DataSet& w, std::size_t i, const char* name) {
        RoamingChannelData& c = w.RoamingChannelList[i];
        c.Valid = 1;
        c.RX_Freq = c.TX_Freq = 451.0 + static_cast<double>(i);
        SetFixedText(c.WCName, name);
    }

    // Headers of the files the cases read.
    static std::string TalkGroups() { return Line({Text(10500), "Radio ID", "Name", Text(10505)}); }
    static std::string Channels() { return Line({Text(10000), Text(20001), Text(20010), Text(20020)}); }
    // The third column is the member cell: the members' names, parted by "|" when there are
    // several. Cases empty it to leave a list without members.
    static std::string RxGroups() { return Line({Text(11500), Text(11501), Text(11503)}); }
    static std::string RoamZones() { return Line({Text(10600), Text(10601), Text(10602)}); }
    static std::string RoamingChannels() { return Line({Text(11900), Text(11901), Text(11905)}); }
    static std::string RadioIds() { return Line({Text(10100), Text(10101), Text(10103)}); }
};

// Items of one table: a copied row, a member list emptied, a row without a number, a list of list
// files that counts fewer members than it names. Each case starts from a data set whose named lists
// are unused but for what it makes.
TEST_F(RowsEdited, EachRowLandsOrIsToldWithoutAFalseAlarm) {
    const int groups = list_kind::TalkGroups;
    const int channels = list_kind::Channels;
    const int rx = list_kind::RxGroupLists;
    const int roam = list_kind::RoamingZones;
    const int ids = list_kind::RadioIds;
    const std::string group = Text(20551);
    struct Case {
        const char* what;
        // Runs on the restored start state, before any import; null when the case needs nothing
        // there beforehand.
        std::function<void(DataSet&)> before;
        std::vector<std::pair<int, std::string>> files;  // read one by one, or through `listFile`
        // The exact lines in the order the import tells them. That order is part of the
        // expectation and differs between cases: an emptied receive group is told before its
        // channel, an emptied roaming zone after it.
        std::vector<std::string> report;
        std::function<void(const DataSet&)> check;
        const char* listFile = nullptr;  // the list of list files naming the files f0.csv, f1.csv ...
        std::string completion = "Import Complete!";
    };
    const Case cases[] = {
        {"a talk group's row copied: its channels and receive group stay on it, no twin line",
         [](DataSet& w) {
             GroupCall(w, 0, "T1");
             GroupCall(w, 1, "T2");
             for (std::size_t i = 0; i < 3; ++i) Channel(w, i, i == 0 ? "C1" : i == 1 ? "C2" : "C3", 1);
             RxGroup(w, 0, "G1", 0);
         },
         {{groups, TalkGroups() + Line({"1", "100", "T1", group}) + Line({"2", "101", "T2", group}) +
                       Line({"1", "100", "T1", group})}},
         {Replaced(groups, "T1", 2, 1, 4)},
         [](const DataSet& w) {
             for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(w.ChannelList[i].Call_ID_Index, 0) << i;
             EXPECT_EQ(w.RxGroupLists[0].ContactID[0], 0);
         }},
        {"a channel's row copied right below it: both alarm channels stay on it, no twin line",
         [](DataSet& w) {
             Channel(w, 0, "C1", 1);
             w.RadioSettings.Alarm.AnaChan = w.RadioSettings.Alarm.DigiChan = 0;
         },
         {{channels, Channels() + Line({"1", "C1", "430.00000", Text(20054)}) + Line({"1", "C1", "430.00000", Text(20054)}) +
                         Line({"2", "C2", "431.00000", Text(20053)})}},
         {Replaced(channels, "C1", 2, 1, 3)},
         [](const DataSet& w) {
             EXPECT_EQ(w.RadioSettings.Alarm.AnaChan, 0);
             EXPECT_EQ(w.RadioSettings.Alarm.DigiChan, 0);
         }},
        {"a receive group's row copied: its channels stay on it, no twin line",
         [](DataSet& w) {
             GroupCall(w, 0, "T1");
             Channel(w, 0, "C1");
             Channel(w, 1, "C2");
             RxGroup(w, 0, "G1", 0);
             // A channel's receive group counts from 1 and 0 means none, unlike the talk group
             // indexes inside the group, which count from 0. So 1 here is G1 at index 0.
             w.ChannelList[0].GroupID = w.ChannelList[1].GroupID = 1;
         },
         {{rx, RxGroups() + Line({"1", "G1", "T1"}) + Line({"2", "G2", "T1"}) + Line({"1", "G1", "T1"})}},
         {Replaced(rx, "G1", 2, 1, 4)},
         [](const DataSet& w) { EXPECT_EQ(w.ChannelList[1].GroupID, 1); }},
        {"a renamed duplicate's row copied: it keeps the name it was given",
         nullptr,
         {{ids, RadioIds() + Line({"1", "100", "R"}) + Line({"2", "101", "R"}) + Line({"2", "101", "R"})}},
         {Said(99008, Kind(ids), "R", No(2) + "," + No(1)), Replaced(ids, "R1", 3, 2, 4),
          Said(99008, Kind(ids), "R", No(2) + "," + No(1))},
         [](const DataSet& w) { EXPECT_EQ(FixedTextUtf8(w.RadioIDList[1].Name), "R1"); }},
        {"a row replaced by one of another name, a twin of its name left: still told",
         [](DataSet& w) {
             RadioIDData& r = w.RadioIDList[0];
             r.Valid = 1;
             r.Code = 100;
             SetFixedText(r.Name, "R");
             Channel(w, 0, "C1");
             w.ChannelList[0].Own_ID = 0;
         },
         {{ids, RadioIds() + Line({"1", "100", "R"}) + Line({"2", "101", "R"}) + Line({"1", "102", "X"})}},
         {Said(99008, Kind(ids), "R", No(2) + "," + No(1)), Replaced(ids, "R", 2, 1, 4),
          Said(99034, Column(channels, 20026), "R", No(1))},
         [](const DataSet& w) { EXPECT_EQ(w.ChannelList[0].Own_ID, 1); }},
        {"a receive group's member cell emptied: left out and named, its channel too",
         [](DataSet& w) {
             // G1's row has an empty member cell, so entry 1 ends unused and the channel's
             // reference falls back to 0. G2 in the next row still lands, so one list left out
             // does not stop the rows after it.
             GroupCall(w, 0, "T1");
             Channel(w, 0, "C1");
             RxGroup(w, 0, "G1", 0);
             w.ChannelList[0].GroupID = 1;
         },
         {{rx, RxGroups() + Line({"1", "G1", ""}) + Line({"2", "G2", "T1"})}},
         {Said(99018, Kind(rx), "G1", No(1)), Said(99019, Column(channels, 20037), "G1", No(1))},
         [](const DataSet& w) {
             EXPECT_EQ(w.RxGroupLists[0].Valid, 0);
             EXPECT_EQ(w.RxGroupLists[1].Valid, 1);
             EXPECT_EQ(w.ChannelList[0].GroupID, 0);
         }},
        {"a roaming zone's member cell emptied: left out and named, its channel too",
         [](DataSet& w) {
             // The same outcome as for the receive group, through the roaming zone reference,
             // which also counts from 1 with 0 for none.
             RoamingChannel(w, 0, "RC1");
             RoamZone(w, 0, "Y1", 0);
             Channel(w, 0, "C1");
             w.ChannelList[0].CurRoamZone = 1;
         },
         {{roam, RoamZones() + Line({"1", "Y1", ""}) + Line({"2", "Y2", "RC1"})}},
         {Said(99019, Column(channels, 20155), "Y1", No(1)), Said(99018, Kind(roam), "Y1", No(1))},
         [](const DataSet& w) {
             EXPECT_EQ(w.RoamingZoneList[0].Valid, 0);
             EXPECT_EQ(w.ChannelList[0].CurRoamZone, 0);
         }},
        {"a kept receive group whose talk groups a talk-group file removed: left out and named",
         [](DataSet& w) {
             // Only a talk-group file is read, yet the loss runs on: T1 goes, so the channel loses
             // its contact and G1 its one member, then G1 is left out and the channel loses that
             // too. T2 takes entry 1, where T1 was, so an index simply left at 0 would silently
             // mean T2.
             GroupCall(w, 0, "T1");
             Channel(w, 0, "C1");
             RxGroup(w, 0, "G1", 0);
             w.ChannelList[0].GroupID = 1;
         },
         {{groups, TalkGroups() + Line({"1", "200", "T2", group})}},
         {Said(99019, Column(channels, 20025), "T1", No(1)), Said(99019, Column(channels, 20037), "G1", No(1)),
          Said(99016, Kind(rx), "T1", No(1)), Said(99018, Kind(rx), "G1", No(1))},
         [](const DataSet& w) {
             EXPECT_EQ(w.RxGroupLists[0].Valid, 0);
             EXPECT_EQ(w.ChannelList[0].GroupID, 0);
         }},
        {"a kept roaming zone whose roaming channels a roaming-channel file removed: left out and named",
         [](DataSet& w) {
             // The same chain one list over: RC2 takes RC1's entry, Y1 loses its one member and is
             // left out, and the channel ends without a zone.
             RoamingChannel(w, 0, "RC1");
             RoamZone(w, 0, "Y1", 0);
             Channel(w, 0, "C1");
             w.ChannelList[0].CurRoamZone = 1;
         },
         {{list_kind::RoamingChannels, RoamingChannels() + Line({"1", "452.00000", "RC2"})}},
         {Said(99019, Column(channels, 20155), "Y1", No(1)), Said(99016, Kind(roam), "RC1", No(1)),
          Said(99018, Kind(roam), "Y1", No(1))},
         [](const DataSet& w) { EXPECT_EQ(w.ChannelList[0].CurRoamZone, 0); }},
        {"channel 2's row deleted and channel 3's number cleared: it goes to entry 2 and is named", nullptr,
         {{channels, Channels() + Line({"1", "C1", "430.00000", Text(20053)}) + Line({"", "C3", "432.00000", Text(20053)}) +
                         Line({"4", "C4", "433.00000", Text(20053)})}},
         {Unnumbered(channels, "C3", 3, 2)},
         [](const DataSet& w) { EXPECT_EQ(FixedTextUtf8(w.ChannelList[1].Name), "C3"); }},
        {"rows without a number before the first row with one: named once it comes", nullptr,
         {{ids, RadioIds() + Line({"", "100", "A"}) + Line({"", "101", "B"}) + Line({"x", "102", "C"}) +
                    Line({"", "103", "D"})}},
         {Unnumbered(ids, "A", 2, 1), Unnumbered(ids, "B", 3, 2),
          Said(99035, Kind(ids), "C", At(4) + ",x -> " + No(3)), Unnumbered(ids, "D", 5, 4)},
         [](const DataSet& w) { EXPECT_EQ(FixedTextUtf8(w.RadioIDList[3].Name), "D"); }},
        {"a receive group's member cell naming a talk group its file renamed as a duplicate", nullptr,
         {{groups, TalkGroups() + Line({"1", "100", "A|B", group}) + Line({"3", "102", "B ", Text(20550)}) +
                       Line({"2", "101", "B", group})},
          {rx, RxGroups() + Line({"1", "G", "A|B|B"})}},
         {Said(99008, Kind(groups), "B", No(2) + "," + No(3)), Said(99027, Kind(groups), "A|B -> AB", No(1))},
         [](const DataSet& w) {
             // Split at every bar the cell would give three names, but "A|B" is itself the name
             // that the talk-group file gave entry 1, stored as AB. The rest, "B", must mean entry
             // 2, whose cell reads exactly that, and not entry 3, whose cell has a trailing blank.
             // Hence two members, indexes 0 and 1.
             EXPECT_EQ(w.RxGroupLists[0].G_Count, 2);
             EXPECT_EQ(w.RxGroupLists[0].ContactID[0], 0);
             EXPECT_EQ(w.RxGroupLists[0].ContactID[1], 1);
         }},
        {"a list of list files that counts one member of two: the other is named at the end", nullptr,
         {{ids, RadioIds() + Line({"1", "100", "A"})}, {list_kind::AddressBook, Line({Text(10400), Text(10401), Text(10402)}) +
                                                                             Line({"1", "5", "B"})}},
         {},
         [](const DataSet& w) {
             // The list file's first line says 1, so just f0.csv is read and A lands. The address
             // book row in f1.csv must not land, and the completion text names that file instead
             // of the report.
             EXPECT_EQ(FixedTextUtf8(w.RadioIDList[0].Name), "A");
             EXPECT_NE(FixedTextUtf8(w.AddressBookList[0].CBName), "B");
         },
         "1\r\n1,\"f0.csv\"\r\n4,\"f1.csv\"\r\n",
         "Import Complete!\r\n\r\n" + Text(99051) + "\r\nf1.csv (" + Kind(list_kind::AddressBook) + ")"},
    };
    const std::filesystem::path folder = Path("edited");
    std::filesystem::create_directories(folder);
    UnuseNamedLists();
    // Several cases put radio IDs into the first entries, and an ID still in use elsewhere could
    // share a name with them and add report lines.
    for (RadioIDData& r : cfg_->work.RadioIDList) r.Valid = 0;
    cfg_->work.AddressBookList[0].Valid = 0;
    // Taken after the clearing above, so that restoring it gives each case the same emptied lists.
    const DataSetPtr fresh = NewDataSet(cfg_->work);
    for (const Case& c : cases) {
        // Puts the case's description into the failure output. The ASSERTs below return from the
        // whole test, so after one of them fails the later cases do not run.
        SCOPED_TRACE(c.what);
        // Undoes the previous case. Without it, channels still pointing at its entries would add
        // lines to this one's report.
        CopyDataSetBelowBlank(cfg_->work, *fresh, 0);
        if (c.before) c.before(cfg_->work);
        AnswerNameQuestion(true);
        ListImport& im = SharedImport();
        if (c.listFile) {
            // File names follow the position in `files`, so the text in `listFile` has to name
            // f0.csv, f1.csv and so on in that order.
            for (std::size_t f = 0; f < c.files.size(); ++f) {
                ASSERT_TRUE(WriteFileAtomically(folder / ("f" + std::to_string(f) + ".csv"), c.files[f].second));
            }
            ASSERT_TRUE(WriteFileAtomically(folder / "all.LST", c.listFile));
            ASSERT_TRUE(ImportFromFileList(im, folder / "all.LST"));
        } else {
            // All files of a case are read before the single commit, which lets the receive-group
            // file refer to talk groups from the file read just before it.
            for (const auto& [kind, text] : c.files) ASSERT_TRUE(im.ImportFromBytes(kind, text, Path("f.csv")));
        }
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_EQ(im.Conflicts.ImportConflictLines, c.report);
        EXPECT_EQ(im.CompletionText(), c.completion);
        c.check(cfg_->work);
    }
}

// A file whose every row the report names (here numbers beyond the list, as a spreadsheet that
// writes thousands with a separator gives them): the report holds as many lines as its limit, and
// its last line counts the rest.
TEST_F(RowsEdited, RowLinesKeepToTheReportsLimit) {
    // Three rows more than the report holds, which is where the 3 in the last expected line comes
    // from. The count must also stay within the contact list, as each row is to land in an entry.
    constexpr long kRows = kMaxImportConflictLines + 3;
    std::string file = Line({Text(10500), "Radio ID", "Name"});
    for (long n = 1; n <= kRows; ++n) {
        // Numbers start one past the end of the list, so each row earns a line. IDs and names
        // differ from row to row so that no duplicate adds further ones.
        file += Line({std::to_string(kDigitalContacts + n), std::to_string(1000 + n), "C" + std::to_string(n)});
    }
    const std::vector<std::string> report = ImportForReport(list_kind::DigitalContacts, file);
    // The limit covers the lines about rows; the closing line with the count of the rest comes on
    // top, hence one more.
    ASSERT_EQ(report.size(), static_cast<std::size_t>(kMaxImportConflictLines + 1));
    EXPECT_EQ(report.front(), Said(99035, Kind(list_kind::DigitalContacts), "C1",
                                   At(2) + "," + std::to_string(kDigitalContacts + 1) + " -> " + No(1)));
    EXPECT_EQ(report.back(), Text(99028) + " 3");
    // The last row is one of the three that the report only counts, and it must have landed all
    // the same: the limit cuts the telling, not the import.
    EXPECT_EQ(FixedTextUtf8(cfg_->work.DigitalContactList[kRows - 1].Name), "C" + std::to_string(kRows));
}

}  // namespace
}  // namespace k230r
