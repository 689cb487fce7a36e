// The import and export dialogs' commands, without their windows.
#include <gtest/gtest.h>

#include "core/platform/atomic_file.h"
#include "exchange/list_dialogs.h"
#include "kinds_fixture.h"
#include "support/queued_file_dialogs.h"

namespace k230r {
namespace {

// Stands in for the progress window and only counts calls, so a test can tell that no window was
// opened, or that each one opened was closed again.
class CountingProgress final : public ProgressView {
public:
    int shown = 0, closed = 0, bars = 0;
    void ShowProgress(std::string_view) override { ++shown; }
    void SetBar(int, int) override { ++bars; }
    void CloseProgress() override { ++closed; }
};

// Each test drives ImportDialogModel and ExportDialogModel directly. File choices come from queued
// paths, and the answers to questions from the notifier.
class ListDialogs : public KindFiles {
protected:
    // Every model built from this shares the fixture's settings, notifier, file dialogs and
    // progress, so queued answers and counts run on from one model to the next within a test.
    ListDialogServices Services() {
        return ListDialogServices{*cfg_, store_->ChannelTemplate, *lang_, *ansi_, notifier, dialogs, &progress};
    }
    testing::QueuedFileDialogs dialogs;
    CountingProgress view;
    NullEventPump pump;
    // Members are initialised in the order they are declared, so this has to stay below view and
    // pump, from which it is built.
    TwoLevelProgress progress{view, pump};
};

// ImportDone tells that the command ran to its end, not that a list was read: with no path given
// it still becomes 1, while the data stays equal and no progress window opens.
TEST_F(ListDialogs, ImportWithEveryBoxEmptyCompletesAndChangesNothing) {
    const DataSetPtr before = NewDataSet(cfg_->work);
    ImportDialogModel m(Services());
    EXPECT_EQ(m.ImportDone, 0);
    EXPECT_TRUE(m.Command_Import());
    EXPECT_EQ(m.ImportDone, 1);
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"Import Complete!"});
    EXPECT_TRUE(cfg_->work == *before);
    EXPECT_EQ(view.shown, 0);
}

TEST_F(ListDialogs, FileChoicesFillTheBoxesAndACancelChangesNothing) {
    ImportDialogModel im(Services());
    // One answer for two choices: the second finds the queue empty, which counts as a cancel, so
    // the Zones box stays empty.
    dialogs.answers = {Path("a.csv")};
    im.ChooseFile(list_kind::TalkGroups);
    im.ChooseFile(list_kind::Zones);
    EXPECT_EQ(im.TextBox1[list_kind::TalkGroups], Path("a.csv").string());
    EXPECT_EQ(im.TextBox1[list_kind::Zones], "");
    // Talk groups can also be read from a .cgi contact list, so their filter has one more entry
    // than the plain CSV filter that Zones gets.
    EXPECT_TRUE(dialogs.filters[0].ends_with("|Down Contact List (*.cgi)|*.cgi")) << dialogs.filters[0];
    EXPECT_EQ(dialogs.filters[1], Text(29112) + " (*.CSV)|*.CSV;*.csv");

    ExportDialogModel ex(Services());
    ASSERT_TRUE(WriteFileAtomically(Path("old.csv"), "x"));
    // Only old.csv exists, so the first two choices ask before taking it: Yes fills box 1, No
    // leaves box 2 empty. The third choice, new.csv, fills its box without a question.
    notifier.queueAnswers({MsgAnswer::Yes, MsgAnswer::No});
    dialogs.answers = {Path("old.csv"), Path("old.csv"), Path("new.csv")};
    ex.ChooseFile(1);
    ex.ChooseFile(2);
    ex.ChooseFile(3);
    EXPECT_EQ(ex.TextBox1[1], Path("old.csv").string());
    EXPECT_EQ(ex.TextBox1[2], "");
    EXPECT_EQ(ex.TextBox1[3], Path("new.csv").string());
    ASSERT_EQ(notifier.shown().size(), 2u);
    EXPECT_EQ(notifier.shown()[0].text, Path("old.csv").string() + "\r\n" + Text(99120));
    EXPECT_EQ(notifier.shown()[0].buttons, MsgButtons::YesNo);
}

TEST_F(ListDialogs, ExportThenImportTheChosenFiles) {
    ExportDialogModel ex(Services());
    // The blanks at the end do not become part of the file name: the import below finds the file
    // as ch.csv.
    ex.TextBox1[list_kind::Channels] = Path("ch.csv").string() + "  ";
    // This path leads through "plain", which the next line makes a file, so the address book
    // cannot be written. The command still returns true and tells of the failure in its last
    // message.
    ex.TextBox1[list_kind::AddressBook] = (Path("plain") / "ab.csv").string();
    ASSERT_TRUE(WriteFileAtomically(Path("plain"), "a file, no folder"));
    EXPECT_TRUE(ex.Command_Export());
    EXPECT_EQ(notifier.texts().back(), Text(98202) + "\r\n" + Text(29114));

    notifier.clear();
    // Changed after the export, so that the name coming back as "Channel 1" proves the file was
    // read and committed.
    cfg_->work.ChannelList[0].Name.assign(u"Changed");
    ImportDialogModel im(Services());
    im.TextBox1[list_kind::Channels] = Path("ch.csv").string();
    EXPECT_TRUE(im.Command_Import());
    // The analog alarm channel was the one renamed: it is looked for by its new name in vain.
    EXPECT_EQ(notifier.texts(), (std::vector<std::string>{"Import Complete!", Text(99011)}));
    // No showConflictReport is set here, so the lines are taken from the model itself.
    EXPECT_EQ(im.ConflictLines(), std::vector<std::string>{Text(99019) + "," + Text(30200) + ":Changed"});
    EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[0].Name), "Channel 1");
    EXPECT_EQ(im.ImportDone, 1);
    // The counts are not reset after the export, so they cover both commands.
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(view.closed, 1);
}

TEST_F(ListDialogs, ANameConflictOffersTheReportAndAStopKeepsTheDialogOpen) {
    // Both zones have a member that is found, which leaves the repeated name as the one line of
    // the report.
    const std::string names = Line({Text(10200), Text(20211), Text(20202)}) + Line({"1", "Same", "Channel 1"}) +
                              Line({"2", "Same", "Channel 2"});
    ASSERT_TRUE(WriteFileAtomically(Path("z.csv"), names));
    std::vector<std::string> report;
    {
        ImportDialogModel im(Services());
        im.showConflictReport = [&](const std::vector<std::string>& lines) { report = lines; };
        im.TextBox1[list_kind::Zones] = Path("z.csv").string();
        EXPECT_TRUE(im.Command_Import());
        EXPECT_EQ(report.size(), 1u);
        EXPECT_EQ(notifier.shown().back().text, Text(99011));
    }
    // Two talk groups of one number stop the command: the dialog stays, nothing changes.
    const DataSetPtr before = NewDataSet(cfg_->work);
    // There is no call type column, so both entries keep the same call type and the second 5 is a
    // duplicate ID, not the same number under another type.
    ASSERT_TRUE(WriteFileAtomically(Path("t.csv"), Line({"No.", "Radio ID", "Name"}) + Line({"1", "5", "A"}) +
                                                       Line({"2", "5", "B"})));
    ImportDialogModel im(Services());
    im.TextBox1[list_kind::TalkGroups] = Path("t.csv").string();
    notifier.queueAnswers({MsgAnswer::Ok, MsgAnswer::No});
    // False is what keeps the dialog open, and ImportDone stays 0 with it.
    EXPECT_FALSE(im.Command_Import());
    EXPECT_EQ(im.ImportDone, 0);
    EXPECT_TRUE(cfg_->work == *before);
    // Compared with each other, not with a number: a command that stops early must still close any
    // window it opened.
    EXPECT_EQ(view.closed, view.shown);
}

TEST_F(ListDialogs, AMemberLeftOutOffersTheReport) {
    // The group's only member is unknown. Leaving it out empties the group, which is then left out
    // too, so one bad name gives two lines, the member's first. The command itself still succeeds.
    ASSERT_TRUE(WriteFileAtomically(Path("g.csv"), Line({Text(11500), Text(11501), Text(11503)}) +
                                                       Line({"1", "G", "nobody"})));
    std::vector<std::string> report;
    ImportDialogModel im(Services());
    im.showConflictReport = [&](const std::vector<std::string>& lines) { report = lines; };
    im.TextBox1[list_kind::RxGroupLists] = Path("g.csv").string();
    EXPECT_TRUE(im.Command_Import());
    EXPECT_EQ(notifier.shown().back().text, Text(99011));
    EXPECT_EQ(report, (std::vector<std::string>{"Member not imported,Receive Group Lists:nobody(No.1)",
                                                "Left out: none of its members was found,Receive Group Lists:G(No.1)"}));
}

// A report that holds only notes (a file read as UTF-8) is offered and titled as a report of notes,
// not as duplicates or names not imported; with anything else in it, as before.
TEST_F(ListDialogs, AReportOfNotesOnlyIsOfferedAsNotes) {
    // C3 BC is the UTF-8 form of ü, and the file has no byte order mark.
    ASSERT_TRUE(WriteFileAtomically(Path("ids.csv"), Line({Text(10100), Text(10101), Text(10103)}) +
                                                         Line({"1", "4242", "K\xC3\xBCste"})));
    ASSERT_TRUE(WriteFileAtomically(Path("g.csv"), Line({Text(11500), Text(11501), Text(11503)}) +
                                                       Line({"1", "G", "nobody"})));
    // Built by the program's own function from the same bytes, so the test checks where the note
    // stands and not how it is worded.
    const std::string note = ReadAsUtf8Note(*lang_, *ansi_, list_kind::RadioIds, Path("ids.csv"), *ReadWholeFile(Path("ids.csv")));
    // One line that is not a note is enough to switch the question, the title and the column
    // heading together.
    const struct {
        const char* what;
        bool member;  // the receive group list too, whose member is not found
        std::vector<long> texts;  // question, title, column
    } cases[] = {{"notes alone", false, {99064, 99065, 99066}}, {"a note and conflicts", true, {99011, 29210, 29211}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notifier.clear();
        std::vector<std::string> report;
        ImportDialogModel im(Services());
        im.showConflictReport = [&](const std::vector<std::string>& lines) { report = lines; };
        im.TextBox1[list_kind::RadioIds] = Path("ids.csv").string();
        if (c.member) im.TextBox1[list_kind::RxGroupLists] = Path("g.csv").string();
        EXPECT_TRUE(im.Command_Import());
        EXPECT_EQ(notifier.texts(), (std::vector<std::string>{"Import Complete!", Text(c.texts[0])}));
        EXPECT_EQ(im.ReportTexts().title, Text(c.texts[1]));
        EXPECT_EQ(im.ReportTexts().column, Text(c.texts[2]));
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(report[0], note);
        // With the group there are three lines: the note, the member not found and the group left
        // empty by it.
        EXPECT_EQ(report.size(), c.member ? 3u : 1u);
        EXPECT_EQ(FixedTextUtf8(cfg_->work.RadioIDList[0].Name), "K\xC3\xBCste");
    }
}

TEST_F(ListDialogs, WholeSetsAskFirstAndANoChangesNothing) {
    ExportDialogModel ex(Services());
    // One path for each export below. Both are used up by then, so the first import finds none and
    // is cancelled.
    dialogs.answers = {Path("set") , Path("set.LST")};
    std::filesystem::create_directories(Path("set"));
    notifier.queueAnswer(MsgAnswer::No);
    EXPECT_FALSE(ex.Command_List());
    // The question names the list file and what answering Yes does.
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{Path("set").string() + "\r\n" + Text(29133)});
    EXPECT_TRUE(ex.Command_List());  // the default answer: Yes
    // The list files are written beside the chosen .LST file, in its folder.
    EXPECT_TRUE(std::filesystem::exists(Path("Channels.CSV")));
    EXPECT_EQ(notifier.texts().back(), "Export Complete!");
    EXPECT_EQ(dialogs.filters[0], Text(29104) + " (*.LST)|*.LST;*.lst");

    ImportDialogModel im(Services());
    EXPECT_FALSE(im.Command_List());  // cancelled
    dialogs.answers = {Path("set.LST")};
    notifier.clear();
    EXPECT_TRUE(im.Command_List());
    // Nothing follows the completion message: a set just exported from the same data comes back
    // without a report to offer.
    EXPECT_EQ(notifier.texts(), (std::vector<std::string>{Path("set.LST").string() + "\r\n" + Text(29105), "Import Complete!"}));
    EXPECT_EQ(im.ImportDone, 1);
}

}  // namespace
}  // namespace k230r
