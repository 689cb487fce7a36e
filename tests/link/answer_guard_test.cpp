// What a session gives its answer guard: every callable the guard calls is there once the guard is
// made, so that no path of a session meets one left unset.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/answer_watch.h"
#include "link_fixture.h"

namespace k230r {
namespace {

// A session that gives everything but what `leaveOut` clears, and counts what the guard calls.
struct Calls {
    int sendFrom = 0;
    int giveUp = 0;
    int stored = 0;
    int next = 0;
};

GuardedSession<int> EverythingGiven(Calls& calls) {
    return {.here = [] { return 1; },
            .guarded = [] { return true; },
            .answersFrameSent = [](std::span<const Byte> r) { return !r.empty() && r[0] == 'V'; },
            .sendFrom = [&calls](const int&) { ++calls.sendFrom; },
            .giveUp = [&calls] { ++calls.giveUp; }};
}

TEST(AnswerGuard, ASessionThatLeavesOutWhatItsGuardCallsIsRefusedWhenTheGuardIsMade) {
    struct Case {
        const char* name;
        std::function<void(GuardedSession<int>&)> leaveOut;
        bool refused;
    };
    const Case cases[] = {
        {"everything given", [](GuardedSession<int>&) {}, false},
        {"here", [](GuardedSession<int>& s) { s.here = nullptr; }, true},
        {"guarded", [](GuardedSession<int>& s) { s.guarded = nullptr; }, true},
        {"answersFrameSent", [](GuardedSession<int>& s) { s.answersFrameSent = nullptr; }, true},
        {"sendFrom", [](GuardedSession<int>& s) { s.sendFrom = nullptr; }, true},
        {"giveUp", [](GuardedSession<int>& s) { s.giveUp = nullptr; }, true},
        // These three have their meaning unset.
        {"answerOfItsFrames", [](GuardedSession<int>& s) { s.answerOfItsFrames = nullptr; }, false},
        {"dataUnderHeader", [](GuardedSession<int>& s) { s.dataUnderHeader = nullptr; }, false},
        {"mayAskAgain", [](GuardedSession<int>& s) { s.mayAskAgain = nullptr; }, false},
    };
    LinkWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        GuardedSession<int> session = EverythingGiven(calls);
        c.leaveOut(session);
        if (c.refused) {
            EXPECT_THROW(AnswerGuard<int>(w.link, session, 1000, "Test: "), std::invalid_argument);
        } else {
            EXPECT_NO_THROW(AnswerGuard<int>(w.link, session, 1000, "Test: "));
        }
    }
}

// A session that gives no shape of its frames' answers (the firmware update's identification): a
// whole answer to the frame sent, named for another request than the one asked, is set aside as an
// answer to another of its frames, the wait going on; nothing is stored, asked again or given up.
TEST(AnswerGuard, WithoutTheShapeOfItsFramesAnswersAnAnswerToTheFrameSentIsSetAside) {
    LinkWorld w;
    Calls calls;
    AnswerGuard<int> guard(w.link, EverythingGiven(calls), 1000, "Test: ");
    guard.Start();
    const std::vector<Byte> reply = {'V', 0, 0, 0, 2, 0x06};
    w.link.ReplyLength = static_cast<Integer>(reply.size());
    ASSERT_NO_THROW(guard.TakeNamed(
        reply, [](const int&) { return false; }, 1, [&](const int&) { ++calls.stored; }, [&] { ++calls.next; }));
    EXPECT_EQ(calls.stored, 0);
    EXPECT_EQ(calls.next, 0);
    EXPECT_EQ(calls.sendFrom, 0);
    EXPECT_EQ(calls.giveUp, 0);
}

}  // namespace
}  // namespace k230r
