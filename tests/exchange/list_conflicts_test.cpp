// Duplicate numbers and names among what one import command stages.
#include <gtest/gtest.h>

#include "exchange_fixture.h"

namespace k230r {
namespace {

class ListConflicts : public ExchangeSuite {
protected:
    static std::string TalkGroups(std::initializer_list<std::pair<int, std::string>> rows) {
        std::string file = "\"No.\",\"ID\",\"Type\",\"Name\"\r\n";
        int n = 0;
        for (const auto& [id, name] : rows) {
            file += "\"" + std::to_string(++n) + "\",\"" + std::to_string(id) + "\",\"Group\",\"" + name + "\"\r\n";
        }
        return file;
    }
    static std::string Channels(std::initializer_list<std::string> names) {
        std::string file = "\"No.\",\"Channel Name\"\r\n";
        for (const auto& name : names) file += "\"\",\"" + name + "\"\r\n";
        return file;
    }
    std::vector<std::string> StagedChannelNames(const ListImport& im, int n) const {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back(FixedTextUtf8(im.Staging().ChannelList[static_cast<std::size_t>(i)].Name));
        return names;
    }
};

TEST_F(ListConflicts, ADuplicateDmrIdStopsBeforeAnyCommit) {
    const DataSetPtr before = NewDataSet(cfg_->work);
    ListImport im(ImportContext());
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, Channels({"A"}), Path("c.csv")));
    EXPECT_FALSE(im.ImportFromBytes(list_kind::TalkGroups, TalkGroups({{9, "x"}, {7, "y"}, {9, "z"}}), Path("t.csv")));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"Duplicate ID number"});
    EXPECT_EQ(im.Conflicts.ImportIdConflictShown, 1);
    EXPECT_EQ(im.Conflicts.ImportConflictLines, std::vector<std::string>{"Duplicate ID number,Talk Groups:9(No.3,No.1)"});
    EXPECT_TRUE(cfg_->work == *before);  // the command ends here; nothing is committed
}

// A file refused on a later line is not taken over, and neither is what the report said of it:
// the command's other files keep their lines.
TEST_F(ListConflicts, ARefusedFileLeavesNoLineInTheReport) {
    const DataSetPtr before = NewDataSet(cfg_->work);
    notifier.queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes});
    ListImport im(ImportContext());
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromBytes(list_kind::TalkGroups, TalkGroups({{1, "T"}, {2, "T"}}), Path("t.csv")));
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, Channels({"X", "X"}) + "\"\",\"open\r\n", Path("c.csv")));
    const std::vector<std::string> told = {"Duplicate name,Talk Groups:T(No.2,No.1)"};
    EXPECT_EQ(im.Conflicts.ImportConflictLines, told);
    EXPECT_TRUE(im.CommitListImport());
    for (const std::string& line : im.Conflicts.ImportConflictLines) EXPECT_FALSE(line.starts_with("Duplicate name,Channels")) << line;
    EXPECT_EQ(cfg_->work.ChannelList[0].Name, before->ChannelList[0].Name);
    EXPECT_EQ(FixedTextUtf8(cfg_->work.TalkGroupList[1].Name), "T1");
}

// With the program's own talk-group columns: a DMR ID repeats only under another call type.
TEST_F(ListConflicts, ATalkGroupIdIsADuplicateOnlyUnderTheSameCallType) {
    const std::string typed = "\"No.\",\"DMR ID\",\"Name\",\"Call Type\"\r\n";
    struct Case {
        std::string file;
        std::vector<std::string> report;  // a line of it stops the import
    };
    const Case cases[] = {
        {typed + "\"1\",\"9\",\"G\",\"Group Call\"\r\n\"2\",\"9\",\"P\",\"Private Call\"\r\n"
                 "\"3\",\"9\",\"A\",\"All Call\"\r\n",
         {}},
        {typed + "\"1\",\"9\",\"G\",\"Group Call\"\r\n\"2\",\"9\",\"P\",\"Private Call\"\r\n"
                 "\"3\",\"9\",\"H\",\"Group Call\"\r\n",
         {"Duplicate ID number,Talk Groups:9(No.3,No.1)"}},
        // Without the column every entry keeps the call type it was staged with.
        {"\"No.\",\"DMR ID\",\"Name\"\r\n\"1\",\"9\",\"A\"\r\n\"2\",\"9\",\"B\"\r\n",
         {"Duplicate ID number,Talk Groups:9(No.2,No.1)"}},
    };
    for (const Case& c : cases) {
        notifier.clear();
        ListImport im(ImportContext(DefaultListKindCodecs()));
        im.ResetListImport();
        const bool went = im.ImportFromBytes(list_kind::TalkGroups, c.file, Path("t.csv"));
        EXPECT_EQ(went, c.report.empty()) << c.file;
        EXPECT_EQ(im.Conflicts.ImportConflictLines, c.report) << c.file;
        EXPECT_EQ(notifier.texts(), went ? std::vector<std::string>{} : std::vector<std::string>{"Duplicate ID number"});
        if (!went) continue;
        ASSERT_TRUE(im.CommitListImport());
        const std::array<Integer, 3> callTypes = {1, 0, 2};
        for (std::size_t i = 0; i < callTypes.size(); ++i) {
            EXPECT_EQ(cfg_->work.TalkGroupList[i].Code, 9);
            EXPECT_EQ(cfg_->work.TalkGroupList[i].Call_Type, callTypes[i]);
        }
    }
}

TEST_F(ListConflicts, ARestagedEntryLeavesItsOldValues) {
    ListImport im(ImportContext());
    im.ResetListImport();
    // Entry 1 is staged twice; its first ID is free again for entry 2.
    const std::string file = "\"No.\",\"ID\",\"Type\",\"Name\"\r\n\"1\",\"5\",\"Group\",\"a\"\r\n"
                             "\"1\",\"6\",\"Group\",\"a\"\r\n\"2\",\"5\",\"Group\",\"b\"\r\n";
    EXPECT_TRUE(im.ImportFromBytes(list_kind::TalkGroups, file, Path("t.csv")));
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

TEST_F(ListConflicts, TheNameQuestionIsAskedOncePerCommand) {
    notifier.queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes});
    ListImport im(ImportContext());
    im.ResetListImport();
    std::string names;
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, Channels({"CH", "CH", "CH"}), Path("a.csv")));
    ASSERT_TRUE(im.ImportFromBytes(list_kind::TalkGroups, TalkGroups({{1, "TG5"}, {2, "TG5"}}), Path("b.csv")));
    EXPECT_EQ(notifier.shown().size(), 2u);  // the two questions, for the first duplicate only
    EXPECT_EQ(StagedChannelNames(im, 3), (std::vector<std::string>{"CH", "CH1", "CH2"}));
    EXPECT_EQ(FixedTextUtf8(im.Staging().TalkGroupList[1].Name), "TG1");
    EXPECT_EQ(im.Conflicts.ImportConflictCount(), 3);
    EXPECT_EQ(im.Conflicts.ImportConflictLines[1], "Duplicate name,Channels:CH(No.3,No.1)");
}

// A name longer than its field is cut, and the report tells where (the list, line and column),
// the name and what the entry keeps. The duplicate-name question names the list, the line, the
// name as the file gives it and as its field keeps it, and the entry that bears it already.
TEST_F(ListConflicts, ANameCutToItsFieldIsToldAndTheQuestionNamesIt) {
    struct Case {
        int kind;
        std::string file;
        std::string question;  // "" for none
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {list_kind::Channels, Channels({"Чернігів-Річка 1", "Чернігів-Річка 15"}),
         "Duplicate name\r\nChannels, Line 3: \"Чернігів-Річка 15\" \xE2\x86\x92 \"Чернігів-Річка 1\", already the name of "
         "No.1\r\nGo on with the import?",
         {"Duplicate name,Channels:Чернігів-Річка 15(No.2,No.1)",
          "Longer than its field, cut,Channels:Чернігів-Річка 15 -> Чернігів-Річка 1(Line 3,Channel Name)"}},
        {list_kind::Channels, Channels({"Relay", "Relay"}),
         "Duplicate name\r\nChannels, Line 3: \"Relay\", already the name of No.1\r\nGo on with the import?",
         {"Duplicate name,Channels:Relay(No.2,No.1)"}},
        {list_kind::RadioIds, "\"No.\",\"DMR ID\",\"Name\"\r\n\"1\",\"2620001\",\"Чернігівська обласна станція\"\r\n", "",
         {"Longer than its field, cut,Radio IDs:Чернігівська обласна станція -> Чернігівська обласна станц(Line 2,Name)"}},
    };
    const CodePageConverter cyrillic(kCodePageCyrillic);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        notifier.clear();
        notifier.queueAnswers({MsgAnswer::Yes, MsgAnswer::No});  // go on, keep the name
        // The files' code page holds the names.
        ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, *texts_, cyrillic, notifier, nullptr, TestCodecs()});
        im.ResetListImport();
        EXPECT_TRUE(im.ImportFromBytes(c.kind, "\xEF\xBB\xBF" + c.file, Path("names.csv")));
        const std::vector<std::string> told = notifier.texts();
        if (c.question.empty()) {
            EXPECT_TRUE(told.empty()) << Texts(notifier);
        } else {
            ASSERT_EQ(told.size(), 2u) << Texts(notifier);
            EXPECT_EQ(told[0], c.question);
        }
        EXPECT_EQ(im.Conflicts.ImportConflictLines, c.report);
    }
}

TEST_F(ListConflicts, DecliningTheQuestionStopsAndKeepingLeavesNames) {
    {
        notifier.queueAnswer(MsgAnswer::No);
        ListImport im(ImportContext());
        im.ResetListImport();
        EXPECT_FALSE(im.ImportFromBytes(list_kind::Channels, Channels({"A", "A"}), Path("a.csv")));
    }
    {
        notifier.queueAnswers({MsgAnswer::Yes, MsgAnswer::No});
        ListImport im(ImportContext());
        im.ResetListImport();
        EXPECT_TRUE(im.ImportFromBytes(list_kind::Channels, Channels({"A", "A", "A"}), Path("a.csv")));
        EXPECT_EQ(StagedChannelNames(im, 3), (std::vector<std::string>{"A", "A", "A"}));
        EXPECT_EQ(im.Conflicts.ImportNameConflictChoice, 2);
    }
}

TEST_F(ListConflicts, SameNameModeDoesNotAskForChannels) {
    cfg_->SameNameMode = 1;
    ListImport im(ImportContext());
    im.ResetListImport();
    EXPECT_TRUE(im.ImportFromBytes(list_kind::Channels, Channels({"A", "A"}), Path("a.csv")));
    EXPECT_TRUE(notifier.shown().empty());
    EXPECT_EQ(StagedChannelNames(im, 2), (std::vector<std::string>{"A", "A"}));
}

// A name that loses its "|" is checked as it will be staged: one that then equals another is a
// duplicate like any other, asked about and renamed, or kept in same-name mode.
// The name that lost its "|" is the duplicate, whichever comes first; the report names what the
// entry holds once committed.
TEST_F(ListConflicts, ANameWithoutItsBarIsCheckedForDuplicates) {
    const std::string changed = "Name changed (| removed),Channels:CH|2 -> ";
    const std::string duplicate = "Duplicate name,Channels:CH2(No.2,No.1)";
    struct Case {
        std::initializer_list<std::string> names;
        Integer sameName;
        std::vector<std::string> staged;
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {{"CH2", "CH|2"}, 0, {"CH2", "CH1"}, {duplicate, changed + "CH1(No.2)"}},
        {{"CH|2", "CH2"}, 0, {"CH1", "CH2"}, {duplicate, changed + "CH1(No.1)"}},
        {{"CH2", "CH|2"}, 1, {"CH2", "CH2"}, {changed + "CH2(No.2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.staged[1]);
        cfg_->SameNameMode = c.sameName;
        notifier.clear();
        if (c.sameName == 0) notifier.queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes});
        ListImport im(ImportContext());
        im.ResetListImport();
        ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, Channels(c.names), Path("a.csv")));
        EXPECT_EQ(StagedChannelNames(im, 2), c.staged);
        ASSERT_TRUE(im.CommitListImport());
        std::vector<std::string> report = im.Conflicts.ImportConflictLines;
        // The references the channels it replaced held are not this test's.
        std::erase_if(report, [](const std::string& l) { return l.starts_with("Not found"); });
        EXPECT_EQ(report, c.report);
        EXPECT_EQ(notifier.shown().size(), c.sameName == 0 ? 2u : 0u);
    }
}

TEST_F(ListConflicts, RenamingCountsOnAndFitsTheField) {
    ListImport im(ImportContext());
    im.ResetListImport();
    std::string file = "\"No.\",\"Channel Name\"\r\n";
    for (int i = 0; i < 12; ++i) file += "\"\",\"CH\"\r\n";
    file += "\"\",\"ABCDEFGHIJKLMNOP\"\r\n\"\",\"ABCDEFGHIJKLMNOP\"\r\n";
    notifier.queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes});
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, file, Path("a.csv")));
    const auto names = StagedChannelNames(im, 14);
    EXPECT_EQ(names[9], "CH9");
    EXPECT_EQ(names[10], "CH10");
    EXPECT_EQ(names[11], "CH11");
    EXPECT_EQ(names[13], "BCDEFGHIJKLMNOP1");
}

// A name however long is renamed as its last characters that fit the field: the same name as
// those characters alone give, blanks at its end dropped first.
TEST_F(ListConflicts, ALongNameIsRenamedAsItsLastCharacters) {
    for (const std::size_t length : {17u, 100u, 5000u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 15, 'x') + "ABCDEFGHIJKLMNO";
        ListImport im(ImportContext());
        im.ResetListImport();
        notifier.queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes});
        ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, Channels({"CH", name, name + "  ", name}), Path("a.csv")));
        EXPECT_EQ(StagedChannelNames(im, 4), (std::vector<std::string>{"CH", name.substr(0, 16), "ABCDEFGHIJKLMNO1", "ABCDEFGHIJKLMNO2"}));
    }
}

// Conflicts and a report of their own, with the shipped English texts and the code page given.
struct LoneConflicts {
    explicit LoneConflicts(int codePage) : ansi(codePage) {}
    ScriptedNotifier notifier;
    LanguageTexts lang{ShippedTexts()};
    ListTexts texts{lang};
    CodePageConverter ansi;
    ImportConflicts conflicts{texts, ansi, notifier};
};

TEST(ImportNameWidth, DoubleByteNamesLoseWholeCharacters) {
    LoneConflicts gbk(kCodePageSimplifiedChinese);
    ImportConflicts& conflicts = gbk.conflicts;
    // Eight characters of two bytes fill the field; the number takes the place of the first.
    EXPECT_EQ(conflicts.GetUniqueImportName(list_kind::Channels, u"信道信道信道信道"), u"道信道信道信道1");
    // A radio ID's field is 26 bytes.
    EXPECT_EQ(conflicts.GetUniqueImportName(list_kind::RadioIds, u"ABCDEFGHIJKLMNOPQRSTUVWXY"), u"ABCDEFGHIJKLMNOPQRSTUVWXY1");
}

// The lines of duplicates and of members left out fill the report up to its limit; the lines of
// entries left out and references replaced are all held, before the last line, which counts the
// lines the report left out. A commit that did not take place takes its lines back.
TEST(ImportReport, AFullReportHoldsTheEntriesLeftOutAndCountsTheLinesItLeavesOut) {
    LoneConflicts western(kCodePageWestern);
    ImportConflicts& report = western.conflicts;
    const auto text = [&](long id) { return western.lang.GetLangText(id, "OTHER"); };
    const auto& lines = report.ImportConflictLines;
    constexpr auto kFull = static_cast<std::size_t>(kMaxImportConflictLines);
    for (std::size_t i = 0; i < kFull; ++i) report.NoteMemberNotImported(list_kind::Zones, 1, u"M");
    EXPECT_EQ(report.ImportConflictLinesLeftOut(), 0);
    const ImportConflicts::ReportMark full = report.MarkReport();
    report.NoteMemberNotImported(list_kind::Zones, 2, u"M2");
    report.NoteEntryLeftOut(list_kind::Zones, 2, u"Z2");
    const ImportConflicts::ReportMark cut = report.MarkReport();
    report.NoteNameNotFound(list_kind::Channels, 3, 20025, u"TG");
    report.NoteMemberNotImported(list_kind::Zones, 3, u"M3");
    const std::vector<std::string> tail = {
        text(99018) + "," + text(29112) + ":Z2(" + text(99012) + "2)",
        text(99019) + "," + text(29110) + " - " + text(20025) + ":TG(" + text(99012) + "3)",
        text(99028) + " 2"};
    ASSERT_EQ(lines.size(), kFull + 3);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), tail);
    EXPECT_EQ(report.ImportConflictLinesLeftOut(), 2);

    report.RollBackReport(cut);
    ASSERT_EQ(lines.size(), kFull + 2);
    EXPECT_EQ(lines[kFull], tail[0]);
    EXPECT_EQ(lines.back(), text(99028) + " 1");
    report.RollBackReport(full);
    EXPECT_EQ(lines.size(), kFull);
    EXPECT_EQ(report.ImportConflictLinesLeftOut(), 0);
    report.Clear();
    report.NoteEntryLeftOut(list_kind::Zones, 2, u"Z2");
    EXPECT_EQ(lines, std::vector<std::string>{tail[0]});
}

// Rolled back, a report is line for line what it was at the mark, however many lines it had left
// out by then, and it goes on counting from there.
TEST(ImportReport, ARollBackGivesBackTheReportAsItWas) {
    for (const long leftOut : {1L, 2L, 5L}) {
        SCOPED_TRACE(leftOut);
        LoneConflicts western(kCodePageWestern);
        ImportConflicts& report = western.conflicts;
        for (long i = 0; i < kMaxImportConflictLines + leftOut; ++i) {
            report.NoteMemberNotImported(list_kind::Zones, 1, u"M");
        }
        report.NoteEntryLeftOut(list_kind::Zones, 2, u"Z2");
        const std::vector<std::string> before = report.ImportConflictLines;
        const ImportConflicts::ReportMark mark = report.MarkReport();
        report.NoteEntryLeftOut(list_kind::Zones, 3, u"Z3");
        report.NoteMemberNotImported(list_kind::Zones, 3, u"M3");
        report.RollBackReport(mark);
        EXPECT_EQ(report.ImportConflictLines, before);
        EXPECT_EQ(report.ImportConflictLinesLeftOut(), leftOut);
        report.NoteMemberNotImported(list_kind::Zones, 4, u"M4");
        EXPECT_EQ(report.ImportConflictLines.size(), before.size());
        EXPECT_EQ(report.ImportConflictLines.back(),
                  western.lang.GetLangText(99028, "OTHER") + " " + std::to_string(leftOut + 1));
    }
}

// Lines the report held back once it was full come back, in their order, when lines before them
// are taken out, as many as there is room for; the last line counts those still left out.
TEST(ImportReport, LinesHeldBackComeBackAsRoomFrees) {
    for (const long earlier : {10L, kMaxImportConflictLines}) {
        SCOPED_TRACE(earlier);
        LoneConflicts western(kCodePageWestern);
        ImportConflicts& report = western.conflicts;
        const auto text = [&](long id) { return western.lang.GetLangText(id, "OTHER"); };
        const auto member = [&](long entry, const std::string& name) {
            return text(99016) + "," + text(29112) + ":" + name + "(" + text(99012) + std::to_string(entry) + ")";
        };
        const ImportConflicts::ReportMark start = report.MarkReport();
        for (long i = 0; i < earlier; ++i) report.NoteMemberNotImported(list_kind::Zones, 1, u"M");
        const ImportConflicts::ReportMark between = report.MarkReport();
        // A later file's lines: one held whatever the report's length, then members left out, the
        // last five of them beyond the room.
        report.NoteEntryLeftOut(list_kind::Zones, 2, u"Z2");
        const long later = kMaxImportConflictLines - earlier + 5;
        for (long i = 0; i < later; ++i) report.NoteMemberNotImported(list_kind::Zones, 2, Utf8ToUtf16(std::to_string(i)));
        EXPECT_EQ(report.ImportConflictLinesLeftOut(), 5);
        report.TakeOutLines(start, between);
        const std::vector<std::string>& lines = report.ImportConflictLines;
        const long shown = std::min(later, kMaxImportConflictLines);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(1 + shown + (later > shown ? 1 : 0)));
        EXPECT_EQ(lines[0], text(99018) + "," + text(29112) + ":Z2(" + text(99012) + "2)");
        for (long i = 0; i < shown; i += 997) EXPECT_EQ(lines[static_cast<std::size_t>(1 + i)], member(2, std::to_string(i)));
        EXPECT_EQ(lines[static_cast<std::size_t>(shown)], member(2, std::to_string(shown - 1)));
        EXPECT_EQ(report.ImportConflictLinesLeftOut(), later - shown);
        if (later > shown) EXPECT_EQ(lines.back(), text(99028) + " " + std::to_string(later - shown));
    }
}

}  // namespace
}  // namespace k230r
