/*
 * Drives the record manager through its buttons and timers against a simulated radio, a fake
 * player and a clock the test moves. ManagerWorld wires these together, so a test changes what the
 * manager sees by assigning a field such as clock or volumes. A click that needs the radio takes
 * effect at the following TickComm. Lists of record state 0 are played by commands to the radio
 * and timed by the clock; those of state 1 are played from files on a mounted drive, which
 * TickScan must find first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "core/platform/setup_keys.h"
#include "link/link_fixture.h"
#include "tools/records/record_manager.h"

namespace k230r {
namespace {

// A media layer that plays by a position the test moves.
class FakePlayer final : public RecordPlayer {
public:
    // One log in call order. The queries (length, position, stopped, output) leave no entry, so
    // polling by TickPlay cannot disturb a comparison with the whole log.
    std::vector<std::string> calls;
    long length = 5000;
    long position = 0;
    bool stopped = true;
    // Logs the bare file name, so expectations do not depend on the temporary folder. It succeeds
    // only for a file that exists, so the path the manager builds must match the drive made by the
    // test.
    bool Open(const std::filesystem::path& file) override {
        calls.push_back("open " + file.filename().string());
        return std::filesystem::exists(file);
    }
    std::optional<long> LengthMs() override { return length; }
    void Play(long from) override {
        calls.push_back("play " + std::to_string(from));
        position = from;
        stopped = false;
    }
    // Leaves position and stopped as they are: a paused record is not a stopped one here.
    void Pause() override { calls.push_back("pause"); }
    void Stop() override {
        calls.push_back("stop");
        stopped = true;
    }
    void Close() override { calls.push_back("close"); }
    long PositionMs() override { return position; }
    bool IsStopped() override { return stopped; }
    bool HasSoundOutput() override { return output; }
    bool output = true;
};

// Bytes 14 and 15 hold the year low byte first: 0x07E8 is 2024. With minute 0 the row shows as
// "2024-03-05 10:00:00", and the default duration of 20 as "0:00:20".
std::array<Byte, 32> ModeZeroRow(Byte minute, Byte kind = 1, Long duration = 20) {
    std::array<Byte, 32> d{};
    // The cast keeps the low byte alone, so this helper can express durations of 0 to 255.
    d[12] = static_cast<Byte>(duration);
    d[14] = 0xE8;
    d[15] = 0x07;
    d[16] = 3;
    d[17] = 5;
    d[18] = 10;
    d[19] = minute;
    d[20] = kind;
    return d;
}

// The date sits at other offsets than in a mode-zero row. ModeOneRow(1, 2) stands for 2023-01-05
// 08:04:01, kind 2, which the manager looks for as 2315C/080401.mp3; the 'C' in byte 28 ends that
// folder name.
std::array<Byte, 32> ModeOneRow(Byte second, Byte kind) {
    std::array<Byte, 32> d{};
    d[4] = 10;
    d[6] = 0xE7;
    d[7] = 0x07;  // 2023
    d[8] = 1;
    d[9] = 5;
    d[10] = 8;
    d[11] = 4;
    d[12] = second;
    d[13] = kind;
    d[28] = 'C';
    return d;
}

// The manager's closures capture this object's address, so a ManagerWorld must stay where it was
// built: a copy's manager would read the volumes and clock of the first one.
struct ManagerWorld {
    explicit ManagerWorld(std::size_t recordings = 3, Byte state = 0) {
        world.link.ToolComPort = "/dev/ttyUSB0";
        radiosim::RecordSide side;
        side.state = state;
        // MakeRecordDrive cuts the same 16 letters into the names of its four probe files, so the
        // two strings must change together.
        const std::string text = "ABCDEFGHIJKLMNOP";
        std::copy(text.begin(), text.end(), side.text.begin());
        for (std::size_t i = 0; i < recordings; ++i) {
            // The remainder keeps the minute or second below 60, so long lists repeat times: row
            // 60 has the same minute as row 0.
            side.rows.push_back(state == 1 ? ModeOneRow(static_cast<Byte>(i % 60), 2) : ModeZeroRow(static_cast<Byte>(i % 60)));
        }
        world.radio.SetRecords(side);
        manager.Load({"/dev/ttyUSB0"});
    }
    // The click only starts the communication timer; TickComm does the exchange. The same button
    // leaves play mode, so call this only when the caption offers to get the list. A failed ASSERT
    // here returns from this helper, not from the calling test.
    void Fetch() {
        manager.ClickListButton();
        ASSERT_TRUE(manager.CommTimerOn());
        manager.TickComm();
    }

    LinkWorld world;
    AppPaths paths{world.folder.path(), world.folder.path() / "config", world.folder.path() / "state"};
    FakePlayer player;
    std::vector<RecordVolume> volumes;
    // The day matters as well as the time: the filter's end time is saved as 23:59:59 of this
    // date.
    RecordMoment clock = *MomentOf({2024, 3, 5, 12, 0, 0});
    // Stays the last member: members are built in declaration order, and this one is built from
    // those above it.
    RecordManager manager{RecordManagerServices{world.link, world.notifier, paths, world.texts, player,
                                                [this] { return volumes; }, [this] { return clock; }},
                          1};
};

TEST(RecordManager, FirstFetchListsEverythingAndKeysRoundTrip) {
    ManagerWorld w(3);
    // Kind 5 lets the kind-1 rows through, as all three are listed below; kind 4 lists none of
    // them in a later test.
    EXPECT_EQ(w.manager.filter.RecKind, 5);
    EXPECT_EQ(w.manager.filter.RecAttr, 2);
    w.Fetch();
    EXPECT_EQ(w.manager.List().RecordCount, 3);
    EXPECT_EQ(w.manager.ListCaption(), "Quit Play Mode");
    EXPECT_TRUE(w.manager.ListEnabled());
    EXPECT_TRUE(w.manager.PlayAreaEnabled());
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Completed."});

    // Saved with the fetch; a new window reads them back, a bad key alone falls back.
    w.manager.filter.RecKind = 7;
    w.manager.filter.CallID = "4321";
    w.manager.filter.ByTime2 = 1;
    w.manager.filter.EndInterval = 77;
    ASSERT_TRUE(Save_Record_Filter(w.paths, {w.manager.filter, "/dev/ttyS3"}, w.world.notifier, w.world.texts));
    // "x1" is not a number, so StartDuration loads as 1 while RecKind 7 and the other saved values
    // come back unchanged.
    WriteSetupKey(w.paths, "StartDuration", "x1", w.world.notifier, w.world.texts);
    const RecordFilterFile back = Load_Record_Filter(w.paths, w.clock);
    EXPECT_EQ(back.filter.RecKind, 7);
    EXPECT_EQ(back.filter.CallID, "4321");
    EXPECT_EQ(back.filter.ByTime2, 1);
    EXPECT_EQ(back.filter.EndInterval, 77);
    EXPECT_EQ(back.filter.StartDuration, 1);
    EXPECT_EQ(back.filter.StartTime, w.manager.filter.StartTime);
    EXPECT_EQ(back.comPort, "/dev/ttyS3");
    EXPECT_EQ(ReadSetupKey(w.paths, "EndTime"), "2024-03-05 23:59:59");
    // No tool port: the programming port stored under the same key stays.
    ASSERT_TRUE(Save_Record_Filter(w.paths, {w.manager.filter, ""}, w.world.notifier, w.world.texts));
    EXPECT_EQ(ReadSetupKey(w.paths, "comPort"), "/dev/ttyS3");
}

TEST(RecordManager, PagesOfFifty) {
    struct Case {
        std::size_t records;
        Long pages;
        std::size_t lastRows;
    };
    // Pages are the records divided by 50, rounded up: 51 gives 2, with one row on the second. An
    // empty list has 0 pages and yet yields one row.
    for (const Case& c : {Case{50, 1, 50}, Case{51, 2, 1}, Case{100, 2, 50}, Case{0, 0, 1}}) {
        ManagerWorld w(c.records);
        w.Fetch();
        EXPECT_EQ(w.manager.PageCount(), c.pages) << c.records;
        // For the empty list this asks for page -1, which must still give that single row and no
        // next page.
        w.manager.ShowPage(c.pages - 1);
        EXPECT_EQ(w.manager.PageRows().size(), c.lastRows) << c.records;
        EXPECT_FALSE(w.manager.NextEnabled()) << c.records;
        EXPECT_EQ(w.manager.PlayAreaEnabled(), c.records > 0) << c.records;
        if (c.records == 51) {
            // The first cell numbers rows across the whole list, not within a page.
            EXPECT_EQ(w.manager.PageRows()[0].cells[0], "51");
            w.manager.PreviousPage();
            EXPECT_TRUE(w.manager.NextEnabled());
            EXPECT_EQ(w.manager.PageRows()[0].cells[2], "0:00:20");
            EXPECT_EQ(w.manager.PageRows()[0].cells[3], "2024-03-05 10:00:00");
        }
    }
}

TEST(RecordManager, ModeZeroPlaysByTheRadioAndFollowsTheClock) {
    ManagerWorld w(3);
    w.Fetch();
    w.world.radio.ClearRecords();
    w.manager.ClickPlay(2);
    w.manager.TickComm();
    EXPECT_EQ(w.manager.PlayState(), 1);
    EXPECT_EQ(w.manager.ProgressMax(), 20);
    EXPECT_TRUE(w.manager.PlayTimerOn());
    EXPECT_EQ(w.manager.PlayText(), "Rec ID:0    Duration[s]:20");
    // Baseline for the check after playback ends: following the clock must add nothing to the
    // radio's transcript.
    const std::size_t sent = w.world.radio.Transcript().size();
    w.clock += 7;
    w.manager.TickPlay();
    EXPECT_EQ(w.manager.ProgressValue(), 7);
    // 7 + 13 = 20 equals the duration and still counts as playing; only at 21 s does the state
    // fall to 0.
    w.clock += 13;
    w.manager.TickPlay();
    EXPECT_EQ(w.manager.PlayState(), 1);  // at the end, still playing
    w.clock += 1;
    w.manager.TickPlay();
    EXPECT_EQ(w.manager.PlayState(), 0);
    EXPECT_FALSE(w.manager.PlayTimerOn());
    EXPECT_EQ(w.world.radio.Transcript().size(), sent);  // nothing sent at the end
    // Playing another while one plays: stop, then play, both naming the new one.
    w.manager.ClickPlay(0);
    w.manager.TickComm();
    w.manager.ClickPlay(1);
    w.manager.TickComm();
    // The four are: play 2, play 0, then for the last click a stop and a play of 1. The first
    // record ended by the clock alone, so it added no stop.
    ASSERT_EQ(w.world.radio.PlayCommands().size(), 4u);
    EXPECT_EQ(w.world.radio.PlayCommands()[2].index, 1u);
    EXPECT_EQ(w.world.radio.PlayCommands()[2].action, 0);
    EXPECT_EQ(w.world.radio.PlayCommands()[3].index, 1u);
    // Quit play mode: the list button reads "Get File List" again.
    w.manager.ClickListButton();
    w.manager.TickComm();
    EXPECT_EQ(w.manager.ListCaption(), "Get File List");
    EXPECT_FALSE(w.manager.PlayAreaEnabled());
    EXPECT_EQ(w.world.link.LanguageId, 1);
}

// The radio's record drive as the PC mounts it, with the two records of a mode-one list.
std::filesystem::path MakeRecordDrive(ManagerWorld& w) {
    const auto drive = w.world.folder.path() / "drive";
    for (int i = 1; i <= 4; ++i) {
        std::filesystem::create_directories(drive / "SRNMB");
        // For i = 2 the piece starts at letter 4, giving SRNMB/2EFGH.mp3.
        std::ofstream(drive / "SRNMB" / (std::to_string(i) + std::string("ABCDEFGHIJKLMNOP").substr(4 * (i - 1), 4) + ".mp3")) << "x";
    }
    // Folder and names follow from ModeOneRow: 23, month 1, day 5 and 'C', then 08:04:00 and
    // 08:04:01. Change one and the other must follow.
    std::filesystem::create_directories(drive / "2315C");
    std::ofstream(drive / "2315C" / "080400.mp3") << "first";
    std::ofstream(drive / "2315C" / "080401.mp3") << "second";
    return drive;
}

TEST(RecordManager, ModeOneFindsTheDrivePlaysPausesAndExports) {
    ManagerWorld w(2, 1);
    w.Fetch();
    EXPECT_TRUE(w.manager.ScanTimerOn());
    EXPECT_FALSE(w.manager.PlayAreaEnabled());
    const auto drive = MakeRecordDrive(w);
    // The folder exists by now but no volume lists it, so the search has to go on.
    w.manager.TickScan();
    EXPECT_TRUE(w.manager.ScanTimerOn());
    w.volumes = {{drive, true}};
    w.manager.TickScan();
    EXPECT_FALSE(w.manager.ScanTimerOn());
    EXPECT_TRUE(w.manager.PlayAreaEnabled());
    EXPECT_TRUE(w.manager.ExportEnabled());

    w.manager.ClickPlay(0);
    EXPECT_EQ(w.manager.PlayState(), 1);
    w.player.position = 1200;
    w.manager.TickPlay();
    w.manager.ClickPause();
    EXPECT_EQ(w.manager.PlayState(), 2);
    // Play on the paused record resumes it: the log shows no second open, and play starts from
    // 1200 instead of 0.
    w.manager.ClickPlay(0);
    EXPECT_EQ(w.player.calls, (std::vector<std::string>{"open 080400.mp3", "play 0", "pause", "play 1200"}));
    // Equal to the player's length. The fake still reports itself as not stopped, so the end is
    // recognised by position.
    w.player.position = 5000;
    w.manager.TickPlay();
    EXPECT_EQ(w.manager.PlayState(), 0);

    const auto out = w.world.folder.path() / "out";
    std::filesystem::create_directories(out);
    EXPECT_EQ(w.manager.ExportAll(out), 2);
    EXPECT_TRUE(std::filesystem::exists(out / "2023-01-05_08-04-00_TX.mp3"));
    EXPECT_TRUE(std::filesystem::exists(out / "2023-01-05_08-04-01_TX.mp3"));
    // A second export into the same folder keeps the earlier files and adds _2 to the new names,
    // and still counts both.
    EXPECT_EQ(w.manager.ExportAll(out), 2);
    EXPECT_TRUE(std::filesystem::exists(out / "2023-01-05_08-04-00_TX_2.mp3"));
    // The list has two rows, so index 5 must be refused with a message.
    EXPECT_FALSE(w.manager.ExportSource(5));
    EXPECT_EQ(w.world.notifier.texts().back(), "Invalid Record File!");
}

TEST(RecordManager, PlayingWithoutASoundOutputSaysSoOnce) {
    ManagerWorld w(2, 1);
    w.Fetch();
    w.volumes = {{MakeRecordDrive(w), true}};
    w.manager.TickScan();
    ASSERT_TRUE(w.manager.PlayAreaEnabled());
    // Drops the messages of the fetch, so the comparison below sees only those of playing.
    w.world.notifier.clear();
    w.player.output = false;
    w.manager.ClickPlay(0);
    w.manager.ClickPause();
    w.manager.ClickPlay(0);
    w.manager.ClickStop();
    // Third start after a first play and a resume, and of another record: still only one message
    // in all.
    w.manager.ClickPlay(1);
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{w.world.texts.GetLangText(kNoSoundOutputText, "OTHER")});
    EXPECT_EQ(w.manager.PlayState(), 1) << "the record plays on, unheard, as on any player";
}

TEST(RecordManager, TheDriveSearchGivesUp) {
    ManagerWorld w(1, 1);
    w.Fetch();
    // The volume list stays empty. After 600 ticks the search is still running; the 601st ends it.
    for (int i = 0; i < 600; ++i) w.manager.TickScan();
    EXPECT_TRUE(w.manager.ScanTimerOn());
    w.manager.TickScan();
    EXPECT_FALSE(w.manager.ScanTimerOn());
    EXPECT_EQ(w.manager.DriveText(), "Time Out---No Find MP3 Data.");
}

// Whatever became of the radio's answer to "recording" (broken off and sent again, "again",
// late, split, led by a stray byte, or a copy of the last row before it), a list that completes
// after the radio was told to play back offers to leave playback mode, and its play controls work;
// one the filters leave empty tells the radio nothing and offers none.
TEST(RecordManager, TheListButtonAndThePlayControlsFollowWhatTheRadioWasTold) {
    using radiosim::Fault;
    using std::chrono::milliseconds;
    struct Case {
        const char* what;
        radiosim::FaultRule rule;
        std::size_t pauseAfter = 0;  // the line pauses 4.2 s after so many bytes of the answer
    };
    // Address range 'r' to 'r' with occurrence 1 aims the fault at the first "recording" request
    // alone. The fill byte 'V' is also the letter of the row frames, so a stray one resembles the
    // start of a row answer.
    const auto onRecording = [](Fault fault) {
        return radiosim::FaultRule{.fault = fault, .frame = radiosim::FrameKind::Record, .firstAddress = 'r',
                                   .lastAddress = 'r', .occurrence = 1, .fill = Byte{'V'}};
    };
    // Takes the rule by value, so each case adjusts its own copy.
    const auto with = [](radiosim::FaultRule rule, auto change) {
        change(rule);
        return rule;
    };
    const Case cases[] = {
        {"no fault", onRecording(Fault::NeverAnswerEnd)},
        {"broken off after 1", with(onRecording(Fault::BrokenOff), [](auto& r) { r.count = 1; })},
        {"broken off after 2, the rest 4.2 s later", with(onRecording(Fault::BrokenOff), [](auto& r) { r.count = 2; }), 3},
        {"again", onRecording(Fault::Answer0A)},
        {"late by 4.2 s", with(onRecording(Fault::Delay), [](auto& r) { r.delay = milliseconds(4200); })},
        {"late by 5.2 s", with(onRecording(Fault::Delay), [](auto& r) { r.delay = milliseconds(5200); })},
        {"split, its rest 4.2 s later",
         with(onRecording(Fault::Split), [](auto& r) {
             r.splitAt = 1;
             r.delay = milliseconds(4200);
         })},
        {"a stray byte before it", onRecording(Fault::StrayBefore)},
        {"a copy of the last row before it",
         {.fault = Fault::TwiceAfterNext, .frame = radiosim::FrameKind::Record, .firstAddress = 'V', .lastAddress = 'V',
          .occurrence = 3}},
    };
    // All cases share one world, so each must end outside playback mode; otherwise the next Fetch
    // would click "Quit Play Mode" instead of reading the list.
    ManagerWorld w(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.world.radio.ClearFaults();
        // NeverAnswerEnd only marks the case without a fault and is never given to the radio.
        if (c.rule.fault != Fault::NeverAnswerEnd) w.world.radio.AddFault(c.rule);
        // Set in every round, so the pause of one case does not carry over: all but one case put
        // it back to 0.
        w.world.simulatedPort.pauseAfter = c.pauseAfter;
        w.world.simulatedPort.pause = milliseconds(4200);
        w.world.simulatedPort.pauseOn = c.rule.fault;
        w.world.notifier.clear();
        w.Fetch();
        EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Completed."});
        EXPECT_EQ(w.manager.List().RecordCount, 3);
        EXPECT_EQ(w.manager.ListCaption(), "Quit Play Mode");
        EXPECT_TRUE(w.manager.PlayAreaEnabled());
        // Compares the radio's own state with the caption, as the two could drift apart when an
        // answer is damaged.
        EXPECT_TRUE(w.world.radio.InPlaybackMode());
        // Leaving playback mode: "END", and the list button reads "Get File List" again.
        w.manager.ClickListButton();
        w.manager.TickComm();
        EXPECT_EQ(w.manager.ListCaption(), "Get File List");
        EXPECT_FALSE(w.manager.PlayAreaEnabled());
        EXPECT_FALSE(w.world.radio.InPlaybackMode());
    }
    ManagerWorld filtered(3);
    // The simulated rows are all of kind 1, so none passes. The read still counts as completed,
    // but the radio must stay out of playback mode.
    filtered.manager.filter.RecKind = 4;  // local recordings only: none
    filtered.Fetch();
    EXPECT_EQ(filtered.world.notifier.texts(), std::vector<std::string>{"Read Completed."});
    EXPECT_EQ(filtered.manager.ListCaption(), "Get File List");
    EXPECT_FALSE(filtered.manager.PlayAreaEnabled());
    EXPECT_FALSE(filtered.world.radio.InPlaybackMode());
}

TEST(RecordManager, NumberBoxes) {
    struct Case {
        std::string low, high, wantLow, wantHigh;
    };
    for (const Case& c : {Case{"300", "20", "20", "300"}, Case{"", "", "0", "999999"}, Case{"5", "6", "5", "6"}}) {
        // OrderRange rewrites its arguments in place, so it gets copies of the constant case.
        // Reversed bounds are swapped, and empty ones become 0 and 999999.
        std::string low = c.low, high = c.high;
        RecordManager::OrderRange(low, high);
        EXPECT_EQ(low, c.wantLow);
        EXPECT_EQ(high, c.wantHigh);
    }
    EXPECT_TRUE(RecordManager::NumberBoxKeyPasses('7'));
    EXPECT_TRUE(RecordManager::NumberBoxKeyPasses(8));  // Backspace
    EXPECT_FALSE(RecordManager::NumberBoxKeyPasses('a'));
    EXPECT_FALSE(RecordManager::NumberBoxKeyPasses(U'é'));
}

}  // namespace
}  // namespace k230r
