// What start-up leaves of the data: the program started with a last data file, a damaged one, a
// missing one and none, against a new data set made whole and the file then opened over it as any
// open goes.
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/bands.h"
#include "core/model/new_data.h"
#include "core/platform/atomic_file.h"
#include "core/platform/setup_keys.h"
#include "core/text/fixed_text.h"
#include "files/data_changed.h"
#include "files/data_file.h"
#include "support/hang_guard.h"
#include "support/scripted_notifier.h"
#include "support/session_fakes.h"
#include "ui/shell/program_fixture.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// What a start leaves that the user can see or that a save would write.
struct Outcome {
    std::unique_ptr<Configuration> cfg = std::make_unique<Configuration>();
    std::string caption;
    std::vector<std::string> messages;
};

class StartupData : public ProgramTest {
protected:
    // A configuration as start-up sets it before the data set is made.
    static void StartupBand(Configuration& cfg, Notifier& notifier) {
        cfg.FmFreqLow = 76.0;
        cfg.FmFreqHigh = 108.0;
        cfg.ModelName = kModelText;
        cfg.BandText = "UHF{400 - 480 MHz}";
        cfg.BandCode = 0;
        ASSERT_TRUE(ParseBandString(cfg, notifier));
    }

    DataFile Files(Configuration& cfg, Notifier& notifier) {
        return DataFile(DataFileServices{cfg, notifier, program_->texts(), ansi_, "", view_, loaders_, template_, {}});
    }

    // A data file of a data set with something in every kind of contact slot, the last one
    // included, and a friend.
    fs::path SaveLastFile() {
        ScriptedNotifier notifier;
        Outcome data;
        Configuration& cfg = *data.cfg;
        StartupBand(cfg, notifier);
        InitNewData(cfg, template_);
        for (int i : {0, 1, 7, 199999}) {
            ContactData& c = cfg.work.DigitalContactList[static_cast<std::size_t>(i)];
            c.Valid = 1;
            c.Call_Type = 1;
            c.Code = 3000000 + i;
            SetFixedText(c.Name, "Contact " + std::to_string(i));
            c.MyFriend = i == 7 ? 1 : 0;
        }
        NoteListEdited(cfg.work, ListDigitalContacts);
        ContactData& group = cfg.work.TalkGroupList[5];
        group.Valid = 1;
        group.Code = 91;
        SetFixedText(group.Name, "Group 91");
        NoteListEdited(cfg.work, ListTalkGroups);
        SetFixedText(cfg.work.ChannelList[9].Name, "From file");
        cfg.work.ChannelList[9].Valid = 1;
        NoteListEdited(cfg.work, ListChannels);
        const fs::path path = folder_.path() / "last.rdt";
        EXPECT_TRUE(Files(cfg, notifier).SaveCurDataFile(path));
        return path;
    }

    // The file with its body cut in half: a data file whose reading fails half way.
    fs::path DamagedCopy(const fs::path& good) {
        const std::string bytes = ReadWholeFile(good).value_or("");
        const std::string tag = bytes.substr(0, 5);
        const std::size_t half = (bytes.size() - 14) / 2;
        std::string length(4, '\0');
        for (int i = 0; i < 4; ++i) length[static_cast<std::size_t>(i)] = static_cast<char>(half >> (8 * i) & 0xFF);
        const fs::path path = folder_.path() / "damaged.rdt";
        EXPECT_TRUE(WriteFileAtomically(path, tag + length + bytes.substr(9, half) + tag));
        return path;
    }

    // Start-up as it was: a new data set made whole, its snapshot taken, then the file opened
    // over it as any open goes (quietly), the new data set's name kept when that failed.
    Outcome Reference(const std::string& lastFile) {
        Outcome out;
        ScriptedNotifier notifier;
        StartupBand(*out.cfg, notifier);
        InitNewData(*out.cfg, template_);
        std::error_code ec;
        if (!lastFile.empty() && fs::is_regular_file(lastFile, ec) &&
            !Files(*out.cfg, notifier).OpenDataFile(lastFile, true)) {
            out.cfg->CurFileName = "new.rdt";
        }
        out.caption = MainCaption(*out.cfg, program_->texts());
        out.messages = notifier.texts();
        return out;
    }

    CodePageConverter ansi_{1252};
    CountingView view_;
    DataFileLoaders loaders_;
    ChannelTemplateStore template_{paths_};
};

TEST_F(StartupData, ALastFileAMissingOneAndNoneLeaveWhatANewDataSetAndAnOpenLeave) {
    Start();  // the program's texts, for the files made here
    const fs::path good = SaveLastFile();
    const fs::path damaged = DamagedCopy(good);
    struct Case {
        const char* what;
        std::string lastFile;
        bool fromFile;  // the data are the file's
    };
    const Case cases[] = {
        {"none", "", false},
        {"missing", (folder_.path() / "gone.rdt").string(), false},
        {"a last file", good.string(), true},
        {"a damaged last file", damaged.string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileAtomically(SetupFilePath(paths_), "[language]\nhighunit=0\nLastFile=" + c.lastFile + "\n"));
        const Outcome expected = Reference(c.lastFile);
        notifier_.clear();
        Program& program = Start();
        const Configuration& cfg = program.cfg();
        EXPECT_TRUE(cfg.work == expected.cfg->work) << "working data differ";
        EXPECT_TRUE(cfg.file == expected.cfg->file) << "file side differs";
        EXPECT_EQ(cfg.CurFileName, expected.cfg->CurFileName);
        EXPECT_EQ(cfg.IsUntitled, expected.cfg->IsUntitled);
        EXPECT_EQ(cfg.BandText, expected.cfg->BandText);
        EXPECT_EQ(cfg.ClipboardFilled, expected.cfg->ClipboardFilled);
        EXPECT_TRUE(cfg.StdCarriedList == expected.cfg->StdCarriedList);
        EXPECT_EQ(Window().windowTitle().toStdString(), expected.caption);
        EXPECT_EQ(notifier_.texts(), expected.messages);
        EXPECT_EQ(FixedTextUtf8(cfg.work.ChannelList[9].Name) == "From file", c.fromFile);
        // Nothing of the radio session is made before a command needs it.
        EXPECT_FALSE(program.radioPartsMade());
    }
}

// Notes whether the new data set's snapshot was still due when a key reached a widget.
class DueWhenKeyArrives final : public QObject {
public:
    explicit DueWhenKeyArrives(const Program& program) : program_(program) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) dueAtKey = program_.snapshotDue() ? 1 : 0;
        return false;
    }
    int dueAtKey = -1;  // -1: no key arrived

private:
    const Program& program_;
};

// A start without a data file leaves the new data set's snapshot (the file side) to be taken
// after the first paint: whatever comes first, the paint, a key, an open, a save or the
// data-changed question, sees the data, file side and messages that the start made at once gave.
TEST_F(StartupData, TheSnapshotLeftUntilTheFirstPaintIsWhatTheStartMadeAtOnceGave) {
    Start();
    const fs::path good = SaveLastFile();
    ASSERT_TRUE(WriteFileAtomically(SetupFilePath(paths_), "[language]\nhighunit=0\nLastFile=\n"));
    using Step = std::function<void(Configuration&, DataFile&)>;
    struct Case {
        const char* what;
        std::function<void(Program&)> first;  // in the started program
        Step reference;                       // the same on a new data set made at once
        bool takes;                           // the step takes the snapshot
    };
    const fs::path saved = folder_.path() / "saved.rdt";
    std::optional<std::string> savedBytes;  // what the reference saved
    const Case cases[] = {
        {"the first paint",
         [&](Program& p) {
             EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window()));
             EXPECT_TRUE(QTest::qWaitFor([&] { return !p.snapshotDue(); }, kHangGuardMs));
         },
         {}, true},
        {"a key before the paint",
         [&](Program& p) {
             DueWhenKeyArrives watch(p);
             Window().grid(0).installEventFilter(&watch);
             QTest::keyClick(&Window().grid(0), Qt::Key_Down);
             Window().grid(0).removeEventFilter(&watch);
             EXPECT_EQ(watch.dueAtKey, 0) << "the key arrived before the snapshot";
         },
         {}, true},
        {"an open", [&](Program& p) { EXPECT_TRUE(p.files().OpenDataFile(good, false)); },
         [&](Configuration&, DataFile& files) { EXPECT_TRUE(files.OpenDataFile(good, false)); }, true},
        {"a save",
         [&](Program& p) {
             EXPECT_TRUE(p.files().SaveCurDataFile(saved));
             EXPECT_EQ(ReadWholeFile(saved), savedBytes);
         },
         [&](Configuration&, DataFile& files) {
             EXPECT_TRUE(files.SaveCurDataFile(saved));
             savedBytes = ReadWholeFile(saved);
         },
         true},
        {"the data-changed question", [&](Program&) { EXPECT_FALSE(Window().dataChanged()); },
         [&](Configuration& cfg, DataFile&) { EXPECT_FALSE(IsCurDataChanged(cfg)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome expected = Reference("");
        ScriptedNotifier referenceNotifier;
        if (c.reference) {
            DataFile files = Files(*expected.cfg, referenceNotifier);
            c.reference(*expected.cfg, files);
        }
        notifier_.clear();
        Program& program = Start();
        ASSERT_TRUE(program.snapshotDue());
        c.first(program);
        EXPECT_EQ(program.snapshotDue(), !c.takes);
        const Configuration& cfg = program.cfg();
        EXPECT_FALSE(program.snapshotDue()) << "reading the configuration takes it";
        EXPECT_TRUE(cfg.work == expected.cfg->work) << "working data differ";
        EXPECT_TRUE(cfg.file == expected.cfg->file) << "file side differs";
        EXPECT_EQ(cfg.CurFileName, expected.cfg->CurFileName);
        EXPECT_EQ(notifier_.texts(), referenceNotifier.texts());
    }
}

}  // namespace
}  // namespace k230r
