// A cable that echoes, used with the "Duplex" box ticked: each session that fails says so, and a
// failure of any other kind keeps its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "aprs_fixture.h"
#include "link/echo_watch.h"
#include "radiosim/pty.h"
#include "session_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::RadioOptions;

// ---- The proof, frame by frame ----------------------------------------------------------------

std::vector<Byte> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(EchoWatch, OnlyAFrameGivenBackWhereItsAnswerWasAwaitedIsAnEcho) {
    struct Send {
        std::string frame;
        std::size_t reply;
        std::vector<std::string> came;  // one read each
        bool echoAwaited = false;
    };
    struct Case {
        const char* name;
        std::vector<Send> sends;
        bool onlyEchoes;
    };
    const std::string program = "PROGRAM";
    const std::string count("X\x00\x00\x00\x00\x06", 6);  // an empty list's count asked, and its answer
    const Case cases[] = {
        {"nothing sent", {}, false},
        {"the answer awaited filled by the frame's first bytes", {{program, 3, {"PRO"}}}, true},
        {"the whole frame back, the radio answering behind it", {{program, 3, {"PRO", "GRAMK2\x06"}}}, true},
        {"three sends, each given back", {{program, 3, {"PRO"}}, {program, 3, {"PROGRAM"}}, {program, 3, {"PRO"}}}, true},
        {"a frame shorter than its answer, given back whole, then silence", {{"V00006", 38, {"V00006"}}}, true},
        {"a frame shorter than its answer, the radio's bytes within the answer", {{"V00006", 38, {"V00006", "V0000x"}}},
         false},
        {"nothing came", {{program, 3, {}}}, false},
        {"the frame cut short, then silence", {{program, 3, {"PR"}}}, false},
        {"a stray byte before the frame", {{program, 3, {"xPR"}}}, false},
        {"the radio's answer", {{program, 3, {"K2\x06"}}}, false},
        {"one send of three got nothing", {{program, 3, {"PRO"}}, {program, 3, {}}, {program, 3, {"PRO"}}}, false},
        {"the last send got the radio's answer", {{program, 3, {"PRO"}}, {program, 3, {"K2\x06"}}}, false},
        {"the echo was awaited", {{program, 3, {"PROGRAMK2"}, true}}, false},
        {"an answer that is its very request, then another frame unanswered",
         {{count, 6, {count}}, {"X\x80", 6, {}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EchoWatch watch;
        watch.Opened();
        for (const Send& send : c.sends) {
            const std::vector<Byte> frame = Bytes(send.frame);
            watch.Sent(frame, send.reply, send.echoAwaited);
            for (const std::string& read : send.came) watch.Came(Bytes(read));
        }
        EXPECT_EQ(watch.OnlyEchoes(), c.onlyEchoes);
        // The port opened again: what came before proves nothing any more.
        watch.Opened();
        EXPECT_FALSE(watch.OnlyEchoes());
    }
}

// ---- Every session, on every line ---------------------------------------------------------------

constexpr Integer kRead = 1;
constexpr Integer kWrite = 2;
constexpr Integer kEmbedded = 3;

// A line: the cable (echoing or not), the "Duplex" box, and what the radio does.
struct Line {
    const char* name;
    bool echo;
    bool boxTicked;
    std::vector<FaultRule> faults;
};

FaultRule Everywhere(Fault fault) {
    FaultRule rule;
    rule.fault = fault;
    rule.delay = std::chrono::milliseconds(1500);
    rule.count = 2;
    rule.splitAt = 2;
    return rule;
}

// The texts shown by a session over the line, and whether it ended well.
struct Outcome {
    bool ok = false;
    std::vector<std::string> texts;
};

// The worlds of the programming sessions, one for each cable, made once for all the lines a test
// runs: making one costs far more than a session that fails at its first frame.
class Worlds {
public:
    SessionWorld& For(const Line& line) {
        std::unique_ptr<SessionWorld>& w = worlds_[line.echo ? 1 : 0];
        if (!w) {
            RadioOptions options;
            options.echo = line.echo;
            w = std::make_unique<SessionWorld>(options);
        }
        w->lw.radio.ClearFaults();
        for (const FaultRule& rule : line.faults) w->lw.radio.AddFault(rule);
        w->lw.notifier.clear();
        w->lw.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
        w->lw.link.NoEchoLink = line.boxTicked;
        return *w;
    }

private:
    std::unique_ptr<SessionWorld> worlds_[2];
};

Outcome Programming(Worlds& worlds, Integer operation, const Line& line) {
    SessionWorld& w = worlds.For(line);
    const bool ok = w.session.Run(operation);
    return {ok, w.Texts()};
}

Outcome AprsDownloadOver(Worlds&, const Line& line) {
    RadioOptions options;
    options.echo = line.echo;
    AprsWorld w(options);
    w.world.link.NoEchoLink = line.boxTicked;
    for (const FaultRule& rule : line.faults) w.world.radio.AddFault(rule);
    EXPECT_TRUE(w.Download());
    return {w.Succeeded(), w.world.notifier.texts()};
}

struct Session {
    const char* name;
    std::function<Outcome(Worlds&, const Line&)> run;
    std::vector<std::string> today;   // its failure texts where no answer came
    std::vector<std::string> echoed;  // the same over a cable that echoes, the box ticked
};

const std::vector<Session>& Sessions() {
    static const std::vector<Session> sessions = {
        {"Read", [](Worlds& w, const Line& l) { return Programming(w, kRead, l); }, {"text 2003", "text 2006"},
         {"text 99210", "text 2006"}},
        {"Write", [](Worlds& w, const Line& l) { return Programming(w, kWrite, l); }, {"text 2003", "text 2007"},
         {"text 99210", "text 2007"}},
        {"Radio Information", [](Worlds& w, const Line& l) { return Programming(w, kEmbedded, l); },
         {"text 2003", "text 2008"}, {"text 99210", "text 2008"}},
        {"APRS download", &AprsDownloadOver, {"Read Failed."}, {"text 99211"}},
    };
    return sessions;
}

bool ShowsTheEchoText(const std::vector<std::string>& texts) {
    return std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t == "text 99210" || t == "text 99211"; });
}

TEST(EchoingCable, EverySessionNamesTheCableThatEchoesAndNoOtherFailureChanges) {
    const std::vector<FaultRule> silent = {Everywhere(Fault::Drop)};
    const Line lines[] = {
        {"a cable that echoes, the box ticked", true, true, {}},
        {"a cable that echoes, the box ticked, the radio silent", true, true, silent},
        {"a radio that does not answer at all", false, true, silent},
        {"a cable that echoes, the box cleared, the radio silent", true, false, silent},
    };
    const bool echoed[] = {true, true, false, false};
    Worlds worlds;
    for (const Session& session : Sessions()) {
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            SCOPED_TRACE(std::string(session.name) + ", " + lines[i].name);
            const Outcome outcome = session.run(worlds, lines[i]);
            EXPECT_FALSE(outcome.ok);
            EXPECT_EQ(outcome.texts, echoed[i] ? session.echoed : session.today);
        }
    }
}

// Whatever a fault of the line does to the radio's answers to a session's first frame (lost, late,
// cut, doubled, stray bytes around them, damaged), on a cable that does not echo, or on one that
// echoes with the box cleared, no session takes it for an echo; on a cable that echoes with the box
// ticked, what comes behind the echo does not hide it. The radio takes no second frame, so that each
// session ends there.
TEST(EchoingCable, NoFaultOfTheLineTurnsTheMessage) {
    std::vector<Fault> faults(std::begin(radiosim::kAllFaults), std::end(radiosim::kAllFaults));
    faults.insert(faults.end(), std::begin(radiosim::kAnswerFaults), std::end(radiosim::kAnswerFaults));
    Worlds worlds;
    for (const Session& session : Sessions()) {
        const bool aprs = session.today.front() == "Read Failed.";
        for (const Fault fault : faults) {
            FaultRule first = Everywhere(fault);
            FaultRule second = Everywhere(Fault::Drop);
            first.frame = aprs ? radiosim::FrameKind::Aprs : radiosim::FrameKind::Program;
            second.frame = aprs ? radiosim::FrameKind::Aprs : radiosim::FrameKind::Identify;
            if (aprs) {
                first.firstAddress = first.lastAddress = 'k';
                second.firstAddress = second.lastAddress = 'X';
            }
            for (const bool echo : {false, true}) {
                const std::string name = std::string(session.name) + ", " + std::string(radiosim::FaultName(fault));
                SCOPED_TRACE(name + (echo ? ", a cable that echoes" : ""));
                const Outcome fair = session.run(worlds, {"the box as the cable", echo, !echo, {first, second}});
                EXPECT_FALSE(fair.ok);
                EXPECT_FALSE(ShowsTheEchoText(fair.texts)) << ::testing::PrintToString(fair.texts);
                if (!echo) continue;
                const Outcome ticked = session.run(worlds, {"the box ticked", true, true, {first, second}});
                EXPECT_FALSE(ticked.ok);
                EXPECT_EQ(ticked.texts, session.echoed);
            }
        }
    }
}

// ---- A real line --------------------------------------------------------------------------------

// Read, Write and Radio Information over a pseudo-terminal, the radio answering in real time behind
// the cable's echo; and Read from a radio that does not answer at all.
TEST(EchoingCable, OverAPseudoTerminal) {
    struct Case {
        std::size_t session;  // in Sessions()
        Integer operation;
        bool echo;
    };
    const Case cases[] = {{0, kRead, true}, {1, kWrite, true}, {2, kEmbedded, true}, {0, kRead, false}};
    for (const Case& c : cases) {
        const Session& session = Sessions()[c.session];
        SCOPED_TRACE(std::string(session.name) + (c.echo ? ", a cable that echoes" : ", a radio that does not answer"));
        RadioOptions options;
        options.echo = c.echo;
        options.wireBaud = 921600;
        radiosim::TtyPort port;
        SessionWorld w(options, &port);
        w.lw.link.NoEchoLink = true;
        if (!c.echo) w.lw.radio.AddFault(Everywhere(Fault::Drop));
        std::unique_ptr<radiosim::PtyRadio> served;
        try {
            served = std::make_unique<radiosim::PtyRadio>(w.lw.radio);
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << e.what();
        }
        w.lw.link.ComPort = served->DevicePath();
        w.lw.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
        EXPECT_FALSE(w.session.Run(c.operation));
        served->Stop();
        EXPECT_EQ(w.Texts(), c.echo ? session.echoed : session.today);
    }
}

}  // namespace
}  // namespace k230r
