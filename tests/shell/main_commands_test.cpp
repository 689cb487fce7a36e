// The main window's file and radio commands over faked dialogs and windows: every question, in
// its order, and what each answer leaves of the data, their file name and the settings.
#include "shell/main_commands.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/text/radio_text.h"
#include "files/data_changed.h"
#include "shell_world.h"
#include "support/session_fakes.h"

namespace k230r::testing {
namespace {

namespace fs = std::filesystem;

// Open and save draw on one queue, in the order the code asks, so a test that passes through both
// has to queue its answers in that order.
class FakeDialogs final : public FileDialogs {
public:
    std::deque<std::optional<fs::path>> answers;  // an empty queue answers Cancel
    std::vector<std::string> shown;               // "open <filter>", "save <preset>"
    std::optional<fs::path> Next() {
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<fs::path> ShowOpen(std::string_view filter) override {
        shown.push_back("open " + std::string(filter));
        return Next();
    }
    std::optional<fs::path> ShowSave(std::string_view, const fs::path& preset) override {
        shown.push_back("save " + preset.string());
        return Next();
    }
};

class FakeWindows final : public RadioWindows {
public:
    // Without a value the dialog leaves the caller's selection as it came in.
    std::optional<std::array<Integer, 2>> choice;  // what the object dialog's user ticks
    std::vector<std::string> shown;
    void ChooseObjects(std::array<Integer, 2>& selection) override {
        shown.push_back("objects");
        if (choice) selection = *choice;
    }
    void ShowComSet() override { shown.push_back("com"); }
    // Returns at once, so no transfer runs from here: the record shows that a command got as far
    // as the progress window, and with which operation (1 for a read, 2 for a write in the cases
    // below).
    void ShowProgress(Integer operation) override { shown.push_back("progress " + std::to_string(operation)); }
};

// A port that opens (and counts its opens) but never hears a radio.
class CountingPort final : public SerialPort {
public:
    int opens = 0;
    bool open = false;
    // Succeeds for whatever device is named and leaves the port open until Close; opens is not
    // reset, so tests compare it before and after a command.
    Long Open(const std::string&) override {
        ++opens;
        open = true;
        return 5;
    }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    bool SetLine(const LineSettings&) override { return open; }
    bool SetTimeouts(const CommTimeouts&) override { return open; }
    std::size_t Read(std::span<Byte>) override { return 0; }
    std::size_t Write(std::span<const Byte> bytes) override { return bytes.size(); }
    void Purge(bool, bool) override {}
};

// Refuses both directions, so a session built on it can neither fill the image from the
// configuration nor change a data set from an image.
class NoConversion final : public ImageConversion {
public:
    bool EncodeAll(Configuration&, RadioImage&, const std::array<Integer, 2>&, SessionUi&) override { return false; }
    bool DecodeAll(Configuration&, const RadioIdentification&, RadioImage&, const std::array<Integer, 2>&,
                   DataSet&) override {
        return false;
    }
};

// Real data file, link, session and commands over the fakes above. Its radioLink_ is not the link_
// that start-up used in ShellWorld, so checks of the port or the selection must look at
// radioLink_. Members are constructed in the order they are declared, and commands_ is given the
// ones before it, so it has to stay last.
class Commands : public ShellWorld {
protected:
    // Start-up runs first; then a new data set becomes the baseline, the messages so far are
    // dropped, and the edition flag goes down so that reads and writes show the object dialog. The
    // tests count on the data being unchanged until they call Change, hence the assertion.
    void SetUp() override {
        Start();
        radioLink_.ComPort = "/dev/ttyUSB0";
        files_.NewCurData();
        notifier_.clear();
        state_.EditionFlag = false;
        ASSERT_FALSE(IsCurDataChanged(*cfg_));
    }
    std::string Text(long id) const { return texts_.GetLangText(id, "OTHER"); }
    std::string SaveQuestion() const { return texts_.GetLangText(9001, "MSG"); }
    // A change of something a data file holds: each call flips it.
    void Change() {
        // Two calls cancel out: from 0 the flag goes to 1 and back to 0, which equals the baseline
        // again unless a save came between.
        Integer& valid = cfg_->work.FMChannelList[3].Valid;
        valid = valid > 0 ? 0 : 1;
    }
    fs::path File(const std::string& name) const { return folder_.path() / name; }
    // A file of the data as they are now, left unchanged in memory.
    fs::path SavedFile(const std::string& name) {
        const fs::path path = File(name);
        // A save takes over the path as the current name, so name and untitled mark are kept here
        // and put back afterwards. Clearing the notifier drops the save's own message, which would
        // otherwise show up in the test's list.
        const std::string before = cfg_->CurFileName;
        const Integer untitled = cfg_->IsUntitled;
        EXPECT_TRUE(files_.SaveCurDataFile(path));
        cfg_->CurFileName = before;
        cfg_->IsUntitled = untitled;
        notifier_.clear();
        return path;
    }

    CodePageConverter ansi_{1252};
    DataFileLoaders loaders_;
    CountingView view_;
    DataFile files_{DataFileServices{*cfg_, notifier_, texts_, ansi_, "Soft_English", view_, loaders_, template_, {}}};
    CountingPort radioPort_;
    LinkSession radioLink_{radioPort_, LinkServices{notifier_, pump_, texts_, log_, {}, {}}};
    RadioTextCodec text_{LocaleInputs{"409", 10, ""}};
    std::unique_ptr<RadioImage> image_ = std::make_unique<RadioImage>();
    NoConversion conversion_;
    QuietSessionUi sessionUi_;
    ProgrammingSession session_{SessionServices{radioLink_, *cfg_, *image_, sessionUi_, conversion_, text_}};
    FakeDialogs dialogs_;
    FakeWindows windows_;
    MainCommands commands_{MainCommandServices{*cfg_, files_, notifier_, texts_, helpTips_, paths_, state_, radioLink_,
                                               session_, *image_, log_, dialogs_, windows_, view_}};
};

// The messages must match in order and number, so an additional question fails a case as surely as
// a missing one.
TEST_F(Commands, NewAndInitAskWhatTheirDataNeed) {
    struct Case {
        const char* name;
        bool changed;
        bool init;
        std::vector<MsgAnswer> answers;
        std::vector<long> asked;  // 9001 is the save question
        bool made;                // a new data set was made
    };
    const Case cases[] = {
        {"unchanged New asks only to confirm", false, false, {MsgAnswer::Ok}, {99112}, true},
        {"New not confirmed", false, false, {MsgAnswer::Cancel}, {99112}, false},
        {"unchanged Init asks nothing", false, true, {}, {}, true},
        {"changed Init asks to save only", true, true, {MsgAnswer::No}, {9001}, true},
        {"Cancel in the save question ends New", true, false, {MsgAnswer::Cancel}, {9001}, false},
        {"Cancel in the save question ends Init", true, true, {MsgAnswer::Cancel}, {9001}, false},
        {"No goes on without saving", true, false, {MsgAnswer::No, MsgAnswer::Ok}, {9001, 99112}, true},
        // Yes on untitled data opens Save As, whose Cancel saves nothing: New ends.
        {"a save that did not happen ends New", true, false, {MsgAnswer::Yes}, {9001}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left changed data; without a fresh baseline, Change could flip
        // the flag back to its unchanged value.
        files_.NewCurData();
        notifier_.clear();
        if (c.changed) Change();
        for (MsgAnswer a : c.answers) notifier_.queueAnswer(a);
        // Taken after NewCurData, so that a refresh made by the set-up does not count as the
        // command's own.
        const int before = view_.refreshes;
        c.init ? commands_.Init() : commands_.New();
        std::vector<std::string> expected;
        for (long id : c.asked) expected.push_back(id == 9001 ? SaveQuestion() : Text(id));
        EXPECT_EQ(notifier_.texts(), expected);
        EXPECT_EQ(view_.refreshes > before, c.made);
        // Changes survive just when the command stopped: changed with Cancel gives true, changed
        // with No and Ok gives false because the new set is its own baseline, and unchanged data
        // stay unchanged either way.
        EXPECT_EQ(IsCurDataChanged(*cfg_), c.changed && !c.made);
        EXPECT_FALSE(commands_.SkipNewConfirm);
    }
}

// The data are untitled, so Yes leads through Save As, which takes kept.rdt from the queue; the
// confirmation of New comes after the save's own message. LastFile then names the saved file while
// the current name is new.rdt again, because New replaced the data after they were saved.
TEST_F(Commands, YesInTheSaveQuestionGoesOnOnlyAfterTheSave) {
    Change();
    const fs::path saved = File("kept.rdt");
    dialogs_.answers = {saved};
    notifier_.queueAnswers({MsgAnswer::Yes, MsgAnswer::Ok});
    commands_.New();
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_EQ(notifier_.texts(), (std::vector<std::string>{SaveQuestion(), kSaveFileOkText, Text(99112)}));
    EXPECT_EQ(Key("LastFile"), saved.string());
    EXPECT_EQ(cfg_->CurFileName, "new.rdt");
}

// Runs as one story, each step starting from what the one before left: cancelled dialog, failed
// save, close question, successful save, overwrite question. Moving or dropping a step changes
// what the later ones find.
TEST_F(Commands, SaveAsksForANameOnceThenConfirmsOverwritingIt) {
    Change();
    // Untitled: Save is Save As, preset with the data's name; Cancel there changes nothing.
    EXPECT_FALSE(commands_.Save());
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"save new.rdt"}));
    EXPECT_TRUE(notifier_.shown().empty());
    EXPECT_EQ(cfg_->CurFileName, "new.rdt");
    EXPECT_EQ(Key("LastFile"), "<none>");

    // A save that fails keeps the name, the last file and the baseline.
    ASSERT_TRUE(WriteFileAtomically(File("plain"), "a file, not a folder"));
    // plain is a file, so plain/a.rdt has no folder to be written in and the save must fail.
    dialogs_.answers = {File("plain/a.rdt")};
    EXPECT_FALSE(commands_.Save());
    EXPECT_EQ(notifier_.texts(), (std::vector<std::string>{Text(99113)}));
    EXPECT_EQ(cfg_->CurFileName, "new.rdt");
    EXPECT_EQ(Key("LastFile"), "<none>");
    EXPECT_TRUE(IsCurDataChanged(*cfg_));
    // ... so that closing the window still asks.
    notifier_.clear();
    notifier_.queueAnswer(MsgAnswer::Cancel);
    // Cancel must not run the save that is handed over here; if it did, the dialog count at the
    // end would be higher.
    EXPECT_FALSE(AskCloseQuestion(IsCurDataChanged(*cfg_), notifier_, texts_, [&] { return commands_.Save(); }));
    EXPECT_EQ(notifier_.texts(), (std::vector<std::string>{SaveQuestion()}));

    const fs::path a = File("a.rdt");
    dialogs_.answers = {a};
    notifier_.clear();
    EXPECT_TRUE(commands_.Save());
    EXPECT_EQ(cfg_->CurFileName, a.string());
    EXPECT_EQ(Key("LastFile"), a.string());
    EXPECT_FALSE(IsCurDataChanged(*cfg_));

    // Named: the question names the file; Cancel saves nothing.
    Change();
    notifier_.clear();
    notifier_.queueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(commands_.Save());
    // The whole message is compared, buttons and icon too. The question quotes the bare file name,
    // not the path held in CurFileName.
    EXPECT_EQ(notifier_.shown().at(0),
              (ShownMessage{"\"a.rdt\"" + Text(99114), MsgButtons::OkCancel, MsgIcon::Question, ""}));
    EXPECT_TRUE(IsCurDataChanged(*cfg_));
    // With no answer queued the question passes, so this Save overwrites a.rdt.
    EXPECT_TRUE(commands_.Save());
    EXPECT_FALSE(IsCurDataChanged(*cfg_));
    // Three dialogs in all: the cancelled one, the one that led to the failed save and the one
    // that gave a.rdt. Saving under a known name opens none.
    EXPECT_EQ(dialogs_.shown.size(), 3U);
}

TEST_F(Commands, OpenKeepsEverythingUnlessAFileLoads) {
    const fs::path a = SavedFile("a.rdt");
    const fs::path upper = SavedFile("b.RDT");
    Change();
    // A copy to compare against: the failed attempts below must leave the data themselves alone,
    // not merely the name.
    const auto changed = k230r::NewDataSet(cfg_->work);

    // Cancel in the question, or in the dialog, changes nothing.
    notifier_.queueAnswer(MsgAnswer::Cancel);
    commands_.Open();
    EXPECT_EQ(notifier_.texts(), (std::vector<std::string>{Text(99115)}));
    EXPECT_TRUE(dialogs_.shown.empty());
    // No passes the question without saving; the dialog then finds its queue empty and counts as
    // cancelled.
    notifier_.queueAnswer(MsgAnswer::No);
    commands_.Open();
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"open " + Text(99116) + " (*.rdt)|*.rdt|" + Text(99121) +
                                                         " (*.dcf)|*.dcf"}));
    EXPECT_TRUE(cfg_->work == *changed);

    // A file that does not load keeps name, data and baseline.
    const fs::path broken = File("broken.rdt");
    ASSERT_TRUE(WriteFileAtomically(broken, "V1299 not a data file"));
    notifier_.clear();
    notifier_.queueAnswer(MsgAnswer::No);
    dialogs_.answers = {broken};
    commands_.Open();
    // The question and one message about the failed load. Just the number is checked, so this test
    // does not depend on the wording of the load error.
    EXPECT_EQ(notifier_.texts().size(), 2U);
    EXPECT_EQ(cfg_->CurFileName, "new.rdt");
    EXPECT_TRUE(cfg_->work == *changed);
    EXPECT_TRUE(IsCurDataChanged(*cfg_));

    // b.RDT loads as a data file but is saved beside itself as b.rdt; the last file stays.
    notifier_.queueAnswer(MsgAnswer::No);
    dialogs_.answers = {upper};
    commands_.Open();
    // The current name differs from the file that was opened, and LastFile does not follow it;
    // a.rdt below shows the plain case, where both become the opened path.
    EXPECT_EQ(cfg_->CurFileName, File("b.rdt").string());
    EXPECT_EQ(view_.captions.back(), MainCaption(*cfg_, texts_));
    EXPECT_EQ(Key("LastFile"), "<none>");
    EXPECT_FALSE(IsCurDataChanged(*cfg_));

    dialogs_.answers = {a};
    commands_.Open();
    EXPECT_EQ(cfg_->CurFileName, a.string());
    EXPECT_EQ(Key("LastFile"), a.string());
}

// The port must open once if a command reaches the progress window, and not at all if a Cancel, an
// empty choice or a missing list stops it first.
TEST_F(Commands, ReadAndWriteOpenThePortOnlyWhenAllIsSaid) {
    struct Case {
        const char* name;
        bool write;
        bool edition;
        std::optional<std::array<Integer, 2>> choice;
        std::vector<MsgAnswer> answers;
        std::vector<std::string> texts;  // messages, with ids as "#n"
        std::vector<std::string> windows;
        std::array<Integer, 2> selection;
    };
    // The edition case offers a choice of {1, 0} that must go unused: no objects window is shown
    // and the selection ends as {0, 1}. The last two cases write the same data and differ by
    // choice: {0, 1} is held up by the lists, {1, 0} goes through.
    const Case cases[] = {
        {"Cancel before a read", false, false, std::nullopt, {MsgAnswer::Cancel}, {"#99105"}, {}, {0, 1}},
        {"Cancel before a write", true, false, std::nullopt, {MsgAnswer::Cancel}, {"#99106"}, {}, {0, 1}},
        {"nothing chosen", false, false, std::array<Integer, 2>{0, 0}, {}, {"#99105", "#99022"}, {"objects"}, {0, 0}},
        {"a read of both", false, false, std::array<Integer, 2>{1, 1}, {}, {"#99105"}, {"objects", "progress 1"}, {1, 1}},
        {"the edition reads the other data", false, true, std::array<Integer, 2>{1, 0}, {}, {"#99105"}, {"progress 1"},
         {0, 1}},
        {"a write of empty lists", true, false, std::array<Integer, 2>{0, 1}, {}, {"#99106", "#99125 #12001"},
         {"objects"}, {0, 1}},
        {"the contact database alone needs no zone", true, false, std::array<Integer, 2>{1, 0}, {}, {"#99106"},
         {"objects", "progress 2"}, {1, 0}},
    };
    // The image and the session are made by the first read or write that opens the port.
    Lazy<RadioImage> image([] { return std::make_unique<RadioImage>(); });
    bool sessionUsed = false;
    // Built apart from the fixture's commands_, which got ready objects: here the session and the
    // image come through lazy references that reveal their first use.
    MainCommands commands(MainCommandServices{*cfg_, files_, notifier_, texts_, helpTips_, paths_, state_, radioLink_,
                                              LazyRef<ProgrammingSession>([&]() -> ProgrammingSession& {
                                                  sessionUsed = true;
                                                  return session_;
                                              }),
                                              image, log_, dialogs_, windows_, view_});
    // Stays true once a case has opened the port, because an image, once made, is kept for the
    // later cases. The first three cases open nothing and so prove that neither image nor session
    // is made too early; placed after a case that opens, they would prove it no longer.
    bool portOpened = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radioLink_.CommObjectSelection = {0, 1};
        state_.EditionFlag = c.edition;
        windows_.choice = c.choice;
        windows_.shown.clear();
        notifier_.clear();
        for (MsgAnswer a : c.answers) notifier_.queueAnswer(a);
        const int opens = radioPort_.opens;
        c.write ? commands.Write() : commands.Read();
        std::vector<std::string> expected;
        // A copy, since the ids are replaced in place. For "#99125 #12001" the first round finds
        // at = 0, moves end to 6 and puts the text of 99125 there; the search then starts over and
        // finds #12001. A text that itself held a # would be taken for an id.
        for (std::string t : c.texts) {
            for (std::size_t at = t.find('#'); at != std::string::npos; at = t.find('#')) {
                std::size_t end = at + 1;
                while (end < t.size() && std::isdigit(static_cast<unsigned char>(t[end]))) ++end;
                t.replace(at, end - at, Text(std::stol(t.substr(at + 1, end - at - 1))));
            }
            expected.push_back(t);
        }
        EXPECT_EQ(notifier_.texts(), expected);
        EXPECT_EQ(windows_.shown, c.windows);
        // The last window decides: "objects" then "progress 1" means one open; "objects" alone, or
        // no window, means none.
        EXPECT_EQ(radioPort_.opens - opens, c.windows.empty() || c.windows.back() == "objects" ? 0 : 1);
        portOpened = portOpened || radioPort_.opens > opens;
        EXPECT_EQ(image.made(), portOpened);
        EXPECT_EQ(sessionUsed, portOpened);
        EXPECT_EQ(radioLink_.CommOperation, 0);
        EXPECT_EQ(radioLink_.CommObjectSelection, c.selection);
        // The fake port stays open until told otherwise; closing it lets the next case start from
        // a closed port.
        radioPort_.Close();
    }
}

// Each case fills the first entry of all three lists and then empties one, so a single thing is
// missing and the message must name it. The choice {0, 1} matters: the test above shows {1, 0}
// going ahead without a zone.
TEST_F(Commands, AWriteNeedsARadioIdATalkGroupAndAZone) {
    DataSet& d = cfg_->work;
    const auto clear = [](auto& table) {
        for (auto& entry : table) entry.Valid = 0;
    };
    const std::pair<long, std::function<void()>> cases[] = {
        {12001, [&] { clear(d.RadioIDList); }},
        {12005, [&] { clear(d.TalkGroupList); }},
        {12002, [&] { clear(d.ZoneList); }},
    };
    for (const auto& [missing, empty] : cases) {
        d.RadioIDList[0].Valid = d.TalkGroupList[0].Valid = d.ZoneList[0].Valid = 1;
        empty();
        notifier_.clear();
        windows_.choice = std::array<Integer, 2>{0, 1};
        commands_.Write();
        // Fatal, because the lines below read the second message; the first is the question before
        // the write.
        ASSERT_EQ(notifier_.texts().size(), 2U);
        EXPECT_EQ(notifier_.texts()[1], Text(99125) + " " + Text(missing));
        EXPECT_EQ(notifier_.shown()[1].buttons, MsgButtons::Ok);
        EXPECT_EQ(notifier_.shown()[1].icon, MsgIcon::None);
    }
    // Checked once for the three cases together: a write that lacks a list stops before the port
    // is touched.
    EXPECT_EQ(radioPort_.opens, 0);
}

TEST_F(Commands, AReadWritesItsTraceWhileTheLogIsOn) {
    log_.LogEnabled = true;
    state_.EditionFlag = true;
    commands_.Read();
    log_.LogEnabled = false;
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < log_.LogCount(); ++i) {
        const std::string_view e = log_.Entry(i);
        // Keeps the part before the first colon; without a colon, find returns npos and the entire
        // entry stays.
        entries.emplace_back(e.substr(0, e.find(':')));
    }
    // Fatal, since end() - 4 below must not reach before the first entry.
    ASSERT_GE(entries.size(), 4U);
    const std::vector<std::string> tail(entries.end() - 4, entries.end());
    // Two steps, each with a start and an end: setting up the read of the data, then the read
    // optimisation. Entries made earlier are not compared.
    EXPECT_EQ(tail, (std::vector<std::string>{"初始化读取数据", "初始化读取数据完毕", "初始化读取优化", "初始化读取优化完毕"}));
}

TEST_F(Commands, ThePortCommandOpensThePortWindow) {
    commands_.ComPort();
    EXPECT_EQ(windows_.shown, (std::vector<std::string>{"com"}));
}

}  // namespace
}  // namespace k230r::testing

namespace k230r::testing {
namespace {

class FakeProbe final : public PortProbe {
public:
    PortFacts facts;
    PortFacts Probe(const std::string&) override { return facts; }
};

// The cases use a read because a write would first need filled lists.
TEST_F(Commands, APortThatDoesNotOpenSaysWhyAndHowToMendIt) {
    struct Case {
        const char* name;
        std::string device;
        PortFacts facts;
        std::string cause;  // "" : text 2002 alone
    };
    const std::string menu = "Set > Serial Port";
    // The facts are given by position, so they depend on the order of the fields in PortFacts.
    // Neighbouring cases show what counts: the fourth value turns the advice from joining the
    // group to logging in again, and the sixth turns an unexplained failure into a busy port. The
    // last two cases leave out the seventh, which then takes its default.
    const Case cases[] = {
        {"no port chosen", "", {}, "No serial port is chosen. Choose the programming cable's port in " + menu + "."},
        {"cable unplugged", "/dev/ttyUSB0", {},
         "The port /dev/ttyUSB0 is not there: the cable is unplugged or in another socket. Plug it in and choose its "
         "port in " + menu + "."},
        {"no permission", "/dev/ttyUSB0", {true, false, "dialout", false, false, false, true},
         "You may not use the port /dev/ttyUSB0. Add yourself to its group dialout (sudo usermod -aG dialout $USER), "
         "then log out and in again."},
        {"added to the group, not logged in again", "/dev/ttyUSB0", {true, false, "uucp", true, false, false, true},
         "You are in the group uucp, but this session is not yet: log out and in again."},
        {"no group may use it", "/dev/ttyUSB0", {true, false, "root", false, false, false, false},
         "Only the owner of the port /dev/ttyUSB0 may use it. An administrator can grant you access with a udev rule "
         "that gives the port a group (usually dialout: GROUP=\"dialout\", MODE=\"0660\"), adding you to that group."},
        {"held by another program", "/dev/ttyACM0", {true, true, "dialout", true, true, true},
         "The port /dev/ttyACM0 is busy: another program (a terminal, or a modem manager probing a newly plugged "
         "cable) holds it. Close it, or wait a moment, then try again."},
        {"no cause found", "/dev/ttyACM0", {true, true, "dialout", true, true, false}, ""},
    };
    FakeProbe probe;
    UnpluggedPort unplugged;
    // A link of its own, because the fixture's is given no probe. It gets the probe by address, so
    // probe has to be declared before it, and facts set later in the loop reach it.
    LinkSession link(unplugged, LinkServices{notifier_, pump_, texts_, log_, {}, {}, &probe});
    ProgrammingSession session(SessionServices{link, *cfg_, *image_, sessionUi_, conversion_, text_});
    MainCommands commands(MainCommandServices{*cfg_, files_, notifier_, texts_, helpTips_, paths_, state_, link, session,
                                              *image_, log_, dialogs_, windows_, view_});
    // With the edition flag up the object dialog is skipped, so an empty windows_.shown below
    // means that no progress window came either.
    state_.EditionFlag = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe.facts = c.facts;
        link.ComPort = c.device;
        notifier_.clear();
        commands.Read();
        // The cause follows text 2002 after a blank line in the same message; with no cause, not
        // even the blank line is added.
        const std::string expected = Text(2002) + (c.cause.empty() ? "" : "\n\n" + c.cause);
        EXPECT_EQ(notifier_.texts(), (std::vector<std::string>{Text(99105), expected}));
        EXPECT_EQ(link.CommOperation, 0);
        EXPECT_TRUE(windows_.shown.empty());
    }
}

}  // namespace
}  // namespace k230r::testing
