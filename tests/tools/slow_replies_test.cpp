// Each session's bound agrees with its reads. The reads of a send end (reply + 1) read time-outs
// after it, one more on a cable that echoes; a reply whose last byte comes just before that is
// taken, after none, one or two sends of its frame lost, and the session ends well, its bound
// not cut into. The frame hit is the one whose reads wait longest; its reply trickles in a byte a
// little under a time-out after the one before, or comes whole at the end. All in simulated time,
// on both cables.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/aprs_fixture.h"
#include "link/record_fixture.h"
#include "link/session_fixture.h"
#include "support/whole_sweeps.h"
#include "tools/picture_fixture.h"
#include "tools/update_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::FrameKind;
using std::chrono::milliseconds;

// One session, with the faults given, over the radio's cable: whether it ended well holding the
// radio's data (or having written its own), and the frames the radio received.
struct Ran {
    bool right = false;
    std::vector<radiosim::TranscriptEntry> frames;
};
using Run = std::function<Ran(const std::vector<FaultRule>&, bool echo)>;

struct SlowSession {
    const char* name;
    FrameKind kind;                // the frame whose reply is slow
    std::optional<Byte> letter;    // of the side sessions' frames
    long replyBytes;
    long readMs;                   // the read time-out of each of its sends
    // The sessions of the programming link take long to set up: in CI each meets every number of
    // sends lost once (all shapes and cables with K230R_WHOLE_SWEEPS=1).
    bool sampled;
    Run run;
};

radiosim::RadioOptions Cable(bool echo, radiosim::RadioOptions options = {}) {
    options.echo = echo;
    return options;
}

std::vector<SlowSession> Sessions() {
    std::vector<SlowSession> sessions;
    sessions.push_back({"APRS download", FrameKind::Aprs, Byte{'M'}, 44, 100, false,
                        [](const std::vector<FaultRule>& faults, bool echo) {
                            AprsWorld w(Cable(echo));
                            for (const FaultRule& f : faults) w.world.radio.AddFault(f);
                            EXPECT_TRUE(w.Download());
                            return Ran{w.Succeeded() && w.DifferenceFromRadio().empty(), w.world.radio.Transcript()};
                        }});
    sessions.push_back({"voice-record list", FrameKind::Program, std::nullopt, 3, 1000, false,
                        [](const std::vector<FaultRule>& faults, bool echo) {
                            RecordWorld w(3, 0, Cable(echo));
                            w.world.link.NoEchoLink = !echo;
                            for (const FaultRule& f : faults) w.world.radio.AddFault(f);
                            EXPECT_TRUE(w.List());
                            const auto texts = w.world.notifier.texts();
                            return Ran{!texts.empty() && texts.back() == "Read Completed." && w.HoldsTheRadiosRows(),
                                       w.world.radio.Transcript()};
                        }});
    sessions.push_back({"firmware update", FrameKind::Identify, std::nullopt, 16, 300, false,
                        [](const std::vector<FaultRule>& faults, bool echo) {
                            UpdateRig rig(BootLoader("K230R", echo));
                            for (const FaultRule& f : faults) rig.world.radio.AddFault(f);
                            rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(96)}}));
                            rig.Write();
                            const auto texts = rig.world.notifier.texts();
                            return Ran{!texts.empty() && texts.back() == "Write Complete!" &&
                                           rig.world.radio.FlashBytes(0x2000, 96) == CountingBytes(96),
                                       rig.world.radio.Transcript()};
                        }});
    sessions.push_back({"boot picture read", FrameKind::Read, std::nullopt, 24, 300, true,
                        [](const std::vector<FaultRule>& faults, bool echo) {
                            PictureWorld w(Cable(echo));
                            w.lw.link.NoEchoLink = !echo;
                            for (const FaultRule& f : faults) w.lw.radio.AddFault(f);
                            w.LoadSlot(0, SlotPattern(0, 9));
                            w.tool.pic.PicSlot = 0;
                            const bool ok = w.Transfer(kPictureReadOperation);
                            return Ran{ok && w.tool.pic.PicBuffer == SlotPattern(0, 9), w.lw.radio.Transcript()};
                        }});
    sessions.push_back({"boot picture write", FrameKind::Identify, std::nullopt, 16, 300, true,
                        [](const std::vector<FaultRule>& faults, bool echo) {
                            PictureWorld w(Cable(echo));
                            w.lw.link.NoEchoLink = !echo;
                            for (const FaultRule& f : faults) w.lw.radio.AddFault(f);
                            w.tool.pic.PicSlot = 0;
                            w.tool.pic.PicBuffer = SlotPattern(0, 3);
                            const bool ok = w.Transfer(kPictureWriteOperation);
                            return Ran{ok && w.SlotInRadio(0) == w.tool.pic.PicBuffer, w.lw.radio.Transcript()};
                        }});
    for (const Integer operation : {1, 2}) {
        sessions.push_back({operation == 1 ? "programming read" : "programming write", FrameKind::Read, std::nullopt,
                            24, 300, true, [operation](const std::vector<FaultRule>& faults, bool echo) {
                                SessionWorld w(Cable(echo));
                                w.lw.link.NoEchoLink = !echo;
                                if (operation == 1) {
                                    DataSet& source = SpareDataSet(0);
                                    source = w.cfg->work;
                                    AddRichData(source, 12);
                                    w.LoadRadioWith(source);
                                } else {
                                    AddRichData(w.cfg->work, 12);
                                }
                                for (const FaultRule& f : faults) w.lw.radio.AddFault(f);
                                const bool ok = w.session.Run(operation);
                                return Ran{ok && w.Texts() == std::vector<std::string>{operation == 1 ? "text 2004" : "text 2005"},
                                           w.lw.radio.Transcript()};
                            }});
    }
    return sessions;
}

// The frame hit: the first of its kind (and letter) the radio received; how often it came.
std::size_t SendsOfTheFrameHit(const SlowSession& session, const std::vector<radiosim::TranscriptEntry>& frames) {
    const auto hit = [&](const radiosim::TranscriptEntry& e) {
        return e.kind == session.kind && (!session.letter || (!e.bytes.empty() && e.bytes[0] == *session.letter));
    };
    const auto first = std::find_if(frames.begin(), frames.end(), hit);
    if (first == frames.end()) return 0;
    return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [&](const radiosim::TranscriptEntry& e) {
        return hit(e) && e.bytes == first->bytes;
    }));
}

// The frame hit lost `lost` times, then its reply trickling in (a byte a little under a read
// time-out after the one before) or whole, its last byte `margin` before the reads of its send
// end (after, where `margin` is negative).
std::vector<FaultRule> SlowReply(const SlowSession& session, int lost, bool trickling, bool echo, milliseconds margin) {
    const milliseconds t(session.readMs);
    const milliseconds readTime = t * (session.replyBytes + 1) + (echo ? t : milliseconds(0));
    FaultRule rule{.frame = session.kind};
    if (session.letter) rule.firstAddress = rule.lastAddress = *session.letter;
    std::vector<FaultRule> faults;
    for (int nth = 1; nth <= lost; ++nth) {
        rule.fault = Fault::Drop;
        rule.occurrence = nth;
        faults.push_back(rule);
    }
    rule.fault = Fault::Delay;
    rule.occurrence = lost + 1;
    rule.spacing = trickling ? t - milliseconds(1) : milliseconds(0);
    rule.delay = readTime - margin - rule.spacing * session.replyBytes;
    faults.push_back(rule);
    return faults;
}

TEST(SlowReplies, AReplyAsSlowAsItsReadsAllowIsTakenAfterTwoSendsLost) {
    struct Trial {
        int lost;
        bool trickling;
        bool echo;
        bool late;  // its last byte 20 ms after the reads of its send ended: the frame goes again
    };
    std::vector<Trial> trials;
    for (int lost = 0; lost <= 2; ++lost) {
        for (const bool trickling : {true, false}) {
            for (const bool echo : {false, true}) trials.push_back({lost, trickling, echo, false});
        }
    }
    for (const bool echo : {false, true}) trials.push_back({0, true, echo, true});
    const std::vector<SlowSession> sessions = Sessions();
    for (std::size_t index = 0; index < sessions.size(); ++index) {
        const SlowSession& session = sessions[index];
        for (const Trial& trial : trials) {
            // A sampled session meets one shape and cable for each number of sends lost, and one
            // cable for a reply too late, in turn from one session to the next.
            const std::size_t shape = (trial.trickling ? 0 : 2) + (trial.echo ? 1 : 0);
            const bool drawn = trial.late ? trial.echo == (index % 2 == 1)
                                          : shape == (static_cast<std::size_t>(trial.lost) + index) % 4;
            if (session.sampled && !WholeSweeps() && !drawn) continue;
            SCOPED_TRACE(std::string(session.name) + ", " + std::to_string(trial.lost) + " sends lost, " +
                         (trial.trickling ? "trickling" : "whole at the end") + (trial.echo ? ", echo" : "") +
                         (trial.late ? ", too late" : ""));
            // On a moving clock the adapter hands the last byte over up to its latency later: the
            // radio sends it that much earlier to meet the reads.
            const milliseconds margin =
                trial.late ? milliseconds(-20)
                           : milliseconds(2) + std::chrono::ceil<milliseconds>(radiosim::RigLatencyAtMost());
            const Ran ran = session.run(SlowReply(session, trial.lost, trial.trickling, trial.echo, margin), trial.echo);
            SideSessionRig::DumpOutcome(std::string("slow ") + (ran.right ? "right" : "failed") + " frames " +
                                        std::to_string(ran.frames.size()) + " us 0");
            EXPECT_TRUE(ran.right);
            EXPECT_EQ(SendsOfTheFrameHit(session, ran.frames), static_cast<std::size_t>(trial.lost + (trial.late ? 2 : 1)));
        }
    }
}

}  // namespace
}  // namespace k230r
