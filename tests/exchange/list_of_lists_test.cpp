// Whole sets of list files through a list of list files.
#include <gtest/gtest.h>

#include "core/platform/atomic_file.h"
#include "exchange/list_of_lists.h"
#include "kinds_fixture.h"

namespace k230r {
namespace {

// Fills a configuration, writes whole sets of list files into folders of their own and reads them
// back through one list of list files, checking the committed data, the messages told and the
// closing text. The work data in cfg_ and the notifier are shared by the helpers and the tests, so
// a test that imports several times puts the data back or clears the messages between rounds. An
// import runs on a fresh ListImport in a fixed order: reset, read the members, then commit. Until
// the commit the lines are only staged, which is what the tests of refused and repeated files rest
// on.
class ListSets : public KindFiles {
protected:
    // Entries in lists of every kind beyond what a new configuration holds.
    void Fill() {
        DataSet& d = cfg_->work;
        for (int i = 0; i < 3; ++i) {
            const auto n = static_cast<std::size_t>(i);
            ChannelData& c = d.ChannelList[n + 10];
            // The copy of the first channel gives the fields not set below the values of a usable
            // channel. It has to come before Valid, the name and the frequency, since it
            // overwrites them.
            c = d.ChannelList[0];
            c.Valid = 1;
            SetFixedText(c.Name, u"Set" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
            c.RX_Fre = 435.0 + i;
            ContactData& t = d.TalkGroupList[n + 5];
            t.Valid = 1;
            t.Code = 3000 + i;
            t.Call_Type = 1;
            SetFixedText(t.Name, u"TG" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
            // The digital contact repeats the talk group just made, so numbers 3000 to 3002 stand
            // in both lists under the same names.
            ContactData& dc = d.DigitalContactList[n];
            dc = t;
            d.AutoRepeaterOffsetList[n + 3] = 1.5 + i;
            RoamingChannelData& r = d.RoamingChannelList[n];
            r.Valid = 1;
            r.RX_Freq = 431 + i;
            r.TX_Freq = 439;
            SetFixedText(r.WCName, u"R" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        }
        ZoneData& z = d.ZoneList[7];
        z.Valid = 1;
        SetFixedText(z.ZoneName, u"SetZone");
        // The count has to match the indexes that follow. List positions 10 to 12 were filled
        // above, so 11 and 12 refer to filled channels whether an index counts from 0 or from 1,
        // and both current channels are members of the zone.
        z.CHs = 2;
        z.CH_Index[0] = 11;
        z.CH_Index[1] = 12;
        z.CurWorkCH = 11;
        z.CurWorkCH_Sub = 12;
        RoamingZoneData& rz = d.RoamingZoneList[3];
        rz.Valid = 1;
        SetFixedText(rz.Name, u"RZ");
        // As in the zone, 1 and 2 refer to filled roaming channels under either way of counting,
        // since positions 0 to 2 are in use.
        rz.RomaCH_Count = 2;
        rz.RomaCH_Index[0] = 1;
        rz.RomaCH_Index[1] = 2;
        // Length is the number of characters in the code set next, so the two change together.
        d.RadioSettings.Dtmf.EncInfo[0].Length = 2;
        SetFixedText(d.RadioSettings.Dtmf.EncInfo[0].Code, u"12");
        // The DMR mode a file carries sets the pair it stands for.
        for (ChannelData& c : d.ChannelList) c.DmrMode = DmrModeFromPair(c.simplex, c.TDMA);
        d.AprsSettings.AprsTxDelay = 7;
        d.GpsZoneList[4].Radius = 900;
        // The round trip does not expect the files to bring this key back: it copies the key list
        // over by hand before the import and then checks that the import left it alone.
        d.Arc4KeyList[0].KeyID = 4;
        SetFixedText(d.Arc4KeyList[0].Key, u"0123456789");
    }
    std::filesystem::path Folder(const std::string& name) {
        const auto folder = Path(name);
        std::filesystem::create_directories(folder);
        return folder;
    }
    // Gives the kinds that could not be written, so an empty result means success; with a list
    // file that cannot be written it holds all 23 kinds.
    std::vector<int> ExportAll(const std::filesystem::path& lst) {
        return ExportToFileList(ExportContext(Codecs()), lst, BuildDefaultListFileSet(*texts_));
    }
    // Imports the list of list files in a command that goes on and keeps duplicate names, which
    // must commit; the report.
    std::vector<std::string> ImportKeeping(const std::filesystem::path& lst) {
        // The answers are queued before the import starts, so they are ready at whichever step a
        // question comes.
        notifier.queueAnswers({MsgAnswer::Yes, MsgAnswer::No});
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        EXPECT_TRUE(ImportFromFileList(im, lst));
        EXPECT_TRUE(im.CommitListImport());
        // The lines are read after the commit and handed out by value, since the import object
        // ends with this call.
        return im.Conflicts.ImportConflictLines;
    }
    // False means that either the reading or the commit was refused. Unlike ImportKeeping it
    // queues no answers, so it suits files that raise no question or that are meant to stop the
    // command. The completion text is taken before the commit and stays untouched when the reading
    // fails.
    bool ImportAll(const std::filesystem::path& lst, std::string* completion = nullptr) {
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        if (!ImportFromFileList(im, lst)) return false;
        if (completion) *completion = im.CompletionText();
        return im.CommitListImport();
    }
};

TEST_F(ListSets, DefaultMembersAreTheKindNamesWithoutBlanks) {
    const auto set = BuildDefaultListFileSet(*texts_);
    // One member for each kind from 0 to 22. The place in the set is the kind's number, so a new
    // kind changes this count, the 24 files and the leading 23 of the export test, and the 23
    // failures of the last test.
    ASSERT_EQ(set.size(), 23u);
    EXPECT_EQ(set[0].FileName, u"Channels.CSV");
    EXPECT_EQ(set[20].FileName, u"GPSZoneSwitching.CSV");
    EXPECT_EQ(set[22].ListFileKind, 22);
    // A backslash parts folders just as a slash does, also when both stand in one path. A relative
    // member is looked for beside the list file, an absolute one is taken as it stands.
    EXPECT_EQ(GetFileFolder("/a/b\\c.LST"), std::filesystem::path("/a/b"));
    EXPECT_EQ(ListMemberPath("/a/x.LST", u"sub\\y.csv"), std::filesystem::path("/a/sub/y.csv"));
    EXPECT_EQ(ListMemberPath("/a/x.LST", u"/abs/y.csv"), std::filesystem::path("/abs/y.csv"));
}

// Exports, starts a new configuration, imports and exports again. Comparing the two sets of files
// covers what the files carry; what they do not carry has to be checked separately, as the keys
// are at the end.
TEST_F(ListSets, ExportAllThenImportGivesTheListsBack) {
    Fill();
    const auto first = Folder("first");
    ASSERT_TRUE(ExportAll(first / "all.LST").empty()) << Texts(notifier);
    // 23 member files and the list file itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(first), std::filesystem::directory_iterator()), 24);
    const std::string lst = *ReadWholeFile(first / "all.LST");
    // The first line is the number of members; each further line holds a kind's number and its
    // quoted file name.
    EXPECT_TRUE(lst.starts_with("23\r\n0,\"Channels.CSV\"\r\n1,\"")) << lst;

    // Taken before the new configuration overwrites the work data, as the keys are restored from
    // it and compared with it later.
    const DataSetPtr exported = NewDataSet(cfg_->work);
    InitNewData(*cfg_, *store_);  // edits: a new configuration
    cfg_->work.Arc4KeyList = exported->Arc4KeyList;
    ASSERT_TRUE(ImportAll(first / "all.LST"));
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);

    const auto second = Folder("second");
    ASSERT_TRUE(ExportAll(second / "all.LST").empty());
    for (const ListFileEntry& e : BuildDefaultListFileSet(*texts_)) {
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole files; the kind's
        // number tells which pair differs.
        EXPECT_TRUE(ReadWholeFile(first / Utf16ToUtf8(e.FileName)) == ReadWholeFile(second / Utf16ToUtf8(e.FileName)))
            << "kind " << e.ListFileKind;
    }
    EXPECT_TRUE(cfg_->work.Arc4KeyList == exported->Arc4KeyList);  // keys kept
}

TEST_F(ListSets, AMissingMemberIsToldAndTheOthersAreCommitted) {
    const auto folder = Folder("missing");
    // The missing file stands between two present ones, and the kinds are out of numeric order.
    // That a.csv comes in shows that the import went on past the gap.
    const std::string file = "3\r\n2,\"z.csv\"\r\n7,\"gone.csv\"\r\n4,\"a.csv\"\r\n";
    ASSERT_TRUE(WriteFileAtomically(folder / "m.LST", file));
    ASSERT_TRUE(WriteFileAtomically(folder / "a.csv", Line({Text(10400), Text(10401), Text(10402)}) + Line({"1", "555", "Al"})));
    ASSERT_TRUE(WriteFileAtomically(folder / "z.csv", Line({Text(10200), Text(20211)}) + Line({"1", "Z"})));
    std::string completion;
    // A missing member does not fail the command: both the reading and the commit still succeed.
    ASSERT_TRUE(ImportAll(folder / "m.LST", &completion));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{Text(99170) + "\r\n" + (folder / "gone.csv").string() + " (" +
                                                         Text(29117) + ")"});
    // The heading is followed by the name of the kind that was not read: kind 7 gives text 29117,
    // as kind 0 gives 29110 in the channel tests.
    EXPECT_EQ(completion, Text(98201) + "\r\n" + Text(29117));
    EXPECT_EQ(FixedTextUtf8(cfg_->work.AddressBookList[0].CBName), "Al");
}

// A list of list files that names one kind twice or three times: each later file replaces what
// the earlier ones staged, and the report keeps only what it says of the last.
TEST_F(ListSets, ALaterFileOfAKindTakesTheEarlierFilesLinesOut) {
    const auto folder = Folder("twice");
    const std::string header = Line({Text(10100), Text(10101), Text(10103)});
    // Radio IDs 100 and 101 share one name, at entry 1 and at the entry given. The files use 2, 3
    // and 4 for the latter, so a line of the report shows which file it came from.
    const auto twoOfOneName = [&](const std::string& name, int second) {
        return header + Line({"1", "100", name}) + Line({std::to_string(second), "101", name});
    };
    ASSERT_TRUE(WriteFileAtomically(folder / "q.csv", twoOfOneName("Q", 2)));
    ASSERT_TRUE(WriteFileAtomically(folder / "r.csv", header + Line({"1", "200", "R"})));
    ASSERT_TRUE(WriteFileAtomically(folder / "rr.csv", twoOfOneName("R", 3)));
    ASSERT_TRUE(WriteFileAtomically(folder / "ss.csv", twoOfOneName("S", 4)));
    ASSERT_TRUE(WriteFileAtomically(folder / "a.csv", Line({Text(10400), Text(10401), Text(10402)}) + Line({"1", "555", "Al"})));
    // The line expected for a shared name puts the later entry first: for "R" and 3 it names R,
    // then entry 3, then entry 1.
    const auto twice = [&](const std::string& name, int second) {
        return Text(99008) + "," + Text(ListKindNameId(list_kind::RadioIds)) + ":" + name + "(" + Text(99012) +
               std::to_string(second) + "," + Text(99012) + "1)";
    };
    struct Case {
        std::vector<std::string> files;  // radio IDs but for a.csv, the address book
        std::vector<std::string> told;
        std::string first;  // the name of radio ID 1
        int used;           // radio IDs used
    };
    // In the first case q.csv stages entries 1 and 2, then r.csv replaces them with entry 1 alone:
    // one ID used and nothing to report. In the second, rr.csv leaves entries 1 and 3, so two are
    // used and only its own shared name is told. The address book changes its place among the
    // files to show that replacing one kind leaves another kind's lines staged.
    const Case cases[] = {
        {{"q.csv", "a.csv", "r.csv"}, {}, "R", 1},
        {{"q.csv", "a.csv", "rr.csv"}, {twice("R", 3)}, "R", 2},
        {{"q.csv", "rr.csv", "a.csv", "ss.csv"}, {twice("S", 4)}, "S", 2},
        {{"q.csv", "a.csv", "ss.csv", "r.csv"}, {}, "R", 1},
    };
    const DataSetPtr fresh = NewDataSet(cfg_->work);
    for (const Case& c : cases) {
        // Each case starts from the same data; otherwise the radio IDs of the case before would be
        // counted too.
        cfg_->work = *fresh;
        std::string list = std::to_string(c.files.size()) + "\r\n";
        for (const std::string& f : c.files) list += (f == "a.csv" ? "4,\"" : "1,\"") + f + "\"\r\n";
        SCOPED_TRACE(list);
        ASSERT_TRUE(WriteFileAtomically(folder / "m.LST", list));
        EXPECT_EQ(ImportKeeping(folder / "m.LST"), c.told);
        EXPECT_EQ(FixedTextUtf8(cfg_->work.RadioIDList[0].Name), c.first);
        int used = 0;
        for (const RadioIDData& r : cfg_->work.RadioIDList) used += r.Valid > 0;
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(FixedTextUtf8(cfg_->work.AddressBookList[0].CBName), "Al");
    }
}

// A later file of a kind that is refused (a header the kind does not know, a line it cannot read,
// nothing at all) leaves the kind as it was, and the report says nothing of the earlier file of the
// kind.
TEST_F(ListSets, ALaterFileOfAKindRefusedTakesTheEarlierFilesLinesOut) {
    const auto folder = Folder("refused");
    const std::string header = Line({Text(10100), Text(10101), Text(10103)});
    // The shared name would give a line in the report if these entries were kept, so an empty
    // report shows that they were taken out together with what was said of them.
    ASSERT_TRUE(WriteFileAtomically(folder / "q.csv", header + Line({"1", "100", "Q"}) + Line({"2", "101", "Q"})));
    ASSERT_TRUE(WriteFileAtomically(folder / "unknown.csv", Line({"Who", "What"}) + Line({"1", "2"})));
    // 99999999999 is beyond what 32 bits can hold (at most 4294967295), so the header is known but
    // the line cannot be read.
    ASSERT_TRUE(WriteFileAtomically(folder / "unread.csv", header + Line({"1", "99999999999", "U"})));
    ASSERT_TRUE(WriteFileAtomically(folder / "empty.csv", ""));
    ASSERT_TRUE(WriteFileAtomically(folder / "a.csv", Line({Text(10400), Text(10401), Text(10402)}) + Line({"1", "555", "Al"})));
    const std::string twiceQ = Text(99008) + "," + Text(ListKindNameId(list_kind::RadioIds)) + ":Q(" + Text(99012) + "2," +
                               Text(99012) + "1)";
    struct Case {
        const char* later;
        std::vector<std::string> told;
        bool taken;  // the radio IDs of q.csv
    };
    const Case cases[] = {{"unknown.csv", {}, false}, {"unread.csv", {}, false}, {"empty.csv", {}, false}};
    const DataSetPtr fresh = NewDataSet(cfg_->work);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.later);
        cfg_->work = *fresh;
        ASSERT_TRUE(WriteFileAtomically(folder / "m.LST", std::string("3\r\n1,\"q.csv\"\r\n1,\"") + c.later + "\"\r\n4,\"a.csv\"\r\n"));
        EXPECT_EQ(ImportKeeping(folder / "m.LST"), c.told);
        // Entry 2 stands in q.csv alone among these files, so its name tells whether a line of the
        // earlier file stayed staged.
        EXPECT_EQ(FixedTextUtf8(cfg_->work.RadioIDList[1].Name), c.taken ? "Q" : FixedTextUtf8(fresh->RadioIDList[1].Name));
        EXPECT_EQ(FixedTextUtf8(cfg_->work.AddressBookList[0].CBName), "Al");
    }
}

// Channel files as a spreadsheet writes them or a hand edit leaves them, each read in a set
// with an address book: the channels that result and what the command tells.
TEST_F(ListSets, ChannelLinesReadAsASpreadsheetWritesThem) {
    struct Case {
        const char* what;
        std::string second;        // the line of channel 2, between channels 1 and 3 to 5
        std::string last;          // the line of channel 5; none: the usual one
        const char* end = "\r\n";  // every line's end
        std::string name;          // channel 2's name; none: the channel list not imported
        bool nameLast = false;     // the name is the last column: No., Rx Frequency, Channel Name
        std::string lastName = "Five";
        long unclearLine = 0;      // the file's line a read error names
    };
    // The initializers must follow the order of the fields in Case, as the language demands. A
    // case without a name expects the whole channel file to be refused: the value left open at the
    // end and the two quotes that no reading places. In the others the quote after the 5 belongs
    // to the name, whether it is written once or doubled.
    const Case cases[] = {
        {.what = "bare quote in a bare value", .second = "\"2\",5\" Mobile,\"430.10000\"", .name = "5\" Mobile"},
        {.what = "bare quote in a quoted value", .second = "\"2\",\"5\" Mobile\",\"430.10000\"", .name = "5\" Mobile"},
        {.what = "doubled quote", .second = "\"2\",\"5\"\" Mobile\",\"430.10000\"", .name = "5\" Mobile"},
        {.what = "comma and line break in a quoted value", .second = "\"2\",\"5,\r\nMobile\",\"430.10000\"", .name = "5,\r\nMobile"},
        {.what = "LF line ends", .second = "\"2\",\"5\" Mobile\",\"430.10000\"", .end = "\n", .name = "5\" Mobile"},
        {.what = "CR line ends", .second = "\"2\",\"5\" Mobile\",\"430.10000\"", .end = "\r", .name = "5\" Mobile"},
        {.what = "quoted value open at the end", .second = "\"2\",\"Two\",\"430.10000\"", .last = "\"5\",\"Five,430.50000"},
        // Our older exporter wrote a name ending in a quote unchanged: two quotes before the line end.
        {.what = "older exporter's quote before the line end",
         .second = "\"2\",\"430.10000\",\"Rptr 12\"\"", .name = "Rptr 12\"", .nameLast = true},
        {.what = "older exporter's quote before the file's last line end",
         .second = "\"2\",\"430.10000\",\"Two\"", .last = "\"5\",\"430.40000\",\"Rptr 12\"\"  ", .name = "Two",
         .nameLast = true, .lastName = "Rptr 12\""},
        {.what = "older exporter's quote before LF line ends", .second = "\"2\",\"430.10000\",\"Rptr 12\"\"",
         .end = "\n", .name = "Rptr 12\"", .nameLast = true},
        {.what = "a quote at the end in a spreadsheet's form",
         .second = "\"2\",\"430.10000\",\"Rptr 12\"\"\"", .name = "Rptr 12\"", .nameLast = true},
        // Our exporter doubles a quote before a line break inside a value.
        {.what = "our exporter's quote before a line break in a value",
         .second = "\"2\",\"5\"\"\r\nMobile\",\"430.10000\"", .name = "5\"\r\nMobile"},
        {.what = "our exporter's quote before a line break in the last value",
         .second = "\"2\",\"430.10000\",\"5\"\"\r\nMobile\"", .name = "5\"\r\nMobile", .nameLast = true},
        {.what = "our exporter's quote before a line break in the file's last value", .second = "\"2\",\"430.10000\",\"Two\"",
         .last = "\"5\",\"430.40000\",\"F\"\"\r\n\"\"\"", .name = "Two", .nameLast = true, .lastName = "F\"\r\n\""},
        // Two values where the header has three: read on or cut there, the line holds two.
        {.what = "two quotes before a line break that no reading places",
         .second = "\"2\",\"Rptr 12\"\"", .unclearLine = 3},
    };
    const auto folder = Folder("quotes");
    // The channels come first, so the address book entry shows that the import goes on after a
    // refused channel file. Only c.csv is rewritten for each case.
    ASSERT_TRUE(WriteFileAtomically(folder / "q.LST", "2\r\n0,\"c.csv\"\r\n4,\"a.csv\"\r\n"));
    ASSERT_TRUE(WriteFileAtomically(folder / "a.csv", Line({Text(10400), Text(10401), Text(10402)}) + Line({"1", "555", "Al"})));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitNewData(*cfg_, *store_);
        // The notifier gathers messages across the cases, and each case checks the full list, so
        // it has to start empty.
        notifier.clear();
        const DataSetPtr before = NewDataSet(cfg_->work);
        std::string file;
        // Takes number, name and frequency in this order whatever the column order of the case,
        // and the header goes through it too, so titles and values stay in step. It doubles no
        // quotes; lines that need them are spelled out in the cases.
        const auto line = [&](const char* n, const char* name, const char* rx) {
            return c.nameLast ? "\"" + std::string(n) + "\",\"" + rx + "\",\"" + name + "\""
                              : "\"" + std::string(n) + "\",\"" + name + "\",\"" + rx + "\"";
        };
        for (const std::string& l : {line("No.", "Channel Name", "Rx Frequency"), line("1", "One", "430.00000"),
                                     c.second, line("3", "Three", "430.20000"), line("4", "Four", "430.30000"),
                                     c.last.empty() ? line("5", "Five", "430.40000") : c.last}) {
            // The last line gets its end as well. A line break inside a value is part of the
            // case's own text and stays CR LF whatever end the case uses.
            file += l + c.end;
        }
        ASSERT_TRUE(WriteFileAtomically(folder / "c.csv", file));
        std::string completion;
        ASSERT_TRUE(ImportAll(folder / "q.LST", &completion));
        EXPECT_EQ(FixedTextUtf8(cfg_->work.AddressBookList[0].CBName), "Al");
        if (c.name.empty()) {
            const std::string line = c.unclearLine > 0 ? "\r\n" + Text(99025) + " " + std::to_string(c.unclearLine) : "";
            EXPECT_EQ(notifier.texts(),
                      std::vector<std::string>{"ImportFromFileErrorr---0--" + (folder / "c.csv").string() + line});
            EXPECT_EQ(completion, Text(98201) + "\r\n" + Text(29110));
            // A refused file must leave the whole channel list as it was, including channel 1,
            // whose line could be read.
            EXPECT_TRUE(cfg_->work.ChannelList == before->ChannelList);
            continue;
        }
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        EXPECT_EQ(completion, "Import Complete!");
        const char* names[] = {"One", c.name.c_str(), "Three", "Four", c.lastName.c_str()};
        for (std::size_t n = 0; n < 5; ++n) {
            const ChannelData& ch = cfg_->work.ChannelList[n];
            EXPECT_EQ(ch.Valid, 1) << n;
            EXPECT_EQ(FixedTextUtf8(ch.Name), names[n]) << n;
            // The fourth channel, for example, is expected at 430.0 + 0.1 * 3. Products of 0.1 are
            // not exact in binary, hence a comparison that allows for rounding.
            EXPECT_DOUBLE_EQ(ch.RX_Fre, 430.0 + 0.1 * static_cast<double>(n)) << n;
        }
        // Five lines make five channels: a line break inside a value must not start a sixth.
        EXPECT_EQ(cfg_->work.ChannelList[5].Valid, 0);
    }
}

TEST_F(ListSets, NoMembersOrAConflictCommitNothing) {
    const auto folder = Folder("stop");
    const DataSetPtr before = NewDataSet(cfg_->work);
    // A count of zero stops the command even with a member line below it, and so do a count that
    // is no number and an empty file.
    for (const char* count : {"0\r\n4,\"a.csv\"\r\n", "x\r\n", ""}) {
        ASSERT_TRUE(WriteFileAtomically(folder / "s.LST", count));
        EXPECT_FALSE(ImportAll(folder / "s.LST"));
    }
    // The member a.csv does not exist yet at this point, so the silence also shows that it was not
    // looked for.
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    // A count beyond the lines present reads the members there are.
    ASSERT_TRUE(WriteFileAtomically(folder / "s.LST", "99999\r\n4,\"a.csv\"\r\n"));
    ASSERT_TRUE(WriteFileAtomically(folder / "a.csv", Line({Text(10400), Text(10401), Text(10402)}) + Line({"1", "5", "B"})));
    ASSERT_TRUE(ImportAll(folder / "s.LST"));
    EXPECT_EQ(FixedTextUtf8(cfg_->work.AddressBookList[0].CBName), "B");

    // Two talk groups of one number: the command stops, nothing is committed.
    const DataSetPtr kept = NewDataSet(cfg_->work);
    ASSERT_TRUE(WriteFileAtomically(folder / "s.LST", "2\r\n4,\"b.csv\"\r\n5,\"r.csv\"\r\n"));
    ASSERT_TRUE(WriteFileAtomically(folder / "b.csv", Line({Text(10400), Text(10401), Text(10402)}) + Line({"1", "6", "C"})));
    // Number 100 stands under two names. ImportAll queues no answer that would let the command go
    // on.
    ASSERT_TRUE(WriteFileAtomically(folder / "r.csv", Line({"No.", "Radio ID", "Name"}) +
                                                     Line({"1", "100", "A"}) + Line({"2", "100", "B"})));
    EXPECT_FALSE(ImportAll(folder / "s.LST"));
    EXPECT_EQ(notifier.texts().size(), 1u);
    // The whole data set is compared, so the address book of b.csv must be dropped too: entry 1
    // stays "B" and does not become "C".
    EXPECT_TRUE(cfg_->work == *kept);
}

TEST_F(ListSets, AListFileThatCannotBeWrittenIsToldAndNamesEveryKind) {
    // An ordinary file stands where the folder should be, so nothing can be created below it.
    ASSERT_TRUE(WriteFileAtomically(Path("plain"), "a file, no folder"));
    const auto failed = ExportAll(Path("plain") / "all.LST");
    EXPECT_EQ(failed.size(), 23u);
    // The failure is told once, not once for each of the 23 kinds.
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"ExportToFileListError"});
    EXPECT_EQ(ExportCompletionText(*texts_, {}), "Export Complete!");
    // The text of a kind's name is not simply 29110 plus its number: kind 7 has 29117, but kind 20
    // has 291100 rather than 29130.
    EXPECT_EQ(ExportCompletionText(*texts_, {0, 20}), Text(98202) + "\r\n" + Text(29110) + "\r\n" + Text(291100));
}

}  // namespace
}  // namespace k230r
