// A seeded campaign over the sessions beside the programming session (the APRS download, the
// voice-record list, the firmware write and the boot picture read and write): each runs many
// times against a simulated radio that drops, delays, splits, corrupts and truncates some of its
// replies. Every session must end, and every one that says it succeeded must hold exactly what the
// radio holds (or have put exactly the program's data into the radio). Half of the sessions run
// over a cable that echoes what the program sends.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "link/aprs_fixture.h"
#include "link/record_fixture.h"
#include "radiosim/aprs_reports.h"
#include "support/whole_sweeps.h"
#include "tools/picture_fixture.h"
#include "tools/update_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FaultRule;

constexpr int kSessionsPerKind = 50;
// Far more frames than any session here sends when it goes well or gives up as it should.
constexpr std::size_t kRunawayWrites = 20000;

struct Tally {
    int sessions = 0;
    int faulted = 0;
    int successes = 0;
    std::array<int, 4> byFaults{};  // sessions by the number of faults they met
    std::vector<std::string> wrongSuccesses;
    std::vector<std::string> runaways;
};

// A session meets none, one, two or three faults (in turn by seed), each on a frame chosen at random
// among the `frames` the session sends when all goes well. `corruptions` are those whose damage the
// session's replies can show: a reply without a sum cannot show a changed data byte. The count met.
int AddFaults(radiosim::SimulatedRadio& radio, std::mt19937& rng, int seed, int frames, std::vector<Fault> corruptions) {
    const int count = seed % 4;
    const std::chrono::milliseconds delays[] = {std::chrono::milliseconds(20),   std::chrono::milliseconds(150),
                                                std::chrono::milliseconds(650),  std::chrono::milliseconds(1300),
                                                std::chrono::milliseconds(4600), std::chrono::milliseconds(8000)};
    for (int i = 0; i < count; ++i) {
        FaultRule rule;
        rule.occurrence = std::uniform_int_distribution<int>(1, frames)(rng);
        rule.delay = delays[std::uniform_int_distribution<std::size_t>(0, std::size(delays) - 1)(rng)];
        rule.splitAt = std::uniform_int_distribution<std::size_t>(1, 20)(rng);
        switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
            case 0: rule.fault = Fault::Drop; break;
            case 1: rule.fault = Fault::Delay; break;
            case 2: rule.fault = Fault::Split; break;
            case 3: rule.fault = corruptions[std::uniform_int_distribution<std::size_t>(0, corruptions.size() - 1)(rng)]; break;
            default: rule.fault = Fault::RemoveBytes;
        }
        radio.AddFault(rule);
    }
    return count;
}

radiosim::RadioOptions CampaignRadio(std::mt19937& rng, std::uint64_t seed, Long wireBaud,
                                     radiosim::RadioOptions options = {}) {
    options.seed = seed;
    options.echo = seed % 2 == 0;
    options.wireBaud = wireBaud;
    options.answerDelay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(rng));
    return options;
}

void Count(Tally& tally, const std::string& name, int faults, bool succeeded, bool right, bool ranAway) {
    ++tally.sessions;
    tally.faulted += faults > 0 ? 1 : 0;
    ++tally.byFaults[static_cast<std::size_t>(faults)];
    tally.successes += succeeded ? 1 : 0;
    if (succeeded && !right) tally.wrongSuccesses.push_back(name);
    if (ranAway) tally.runaways.push_back(name);
}

void ExpectSound(const Tally& tally, const char* kind) {
    EXPECT_EQ(tally.wrongSuccesses, std::vector<std::string>{}) << kind;
    EXPECT_EQ(tally.runaways, std::vector<std::string>{}) << kind;
    // The campaign means something: most sessions met a fault, and most got over it.
    EXPECT_GT(tally.faulted, tally.sessions / 2) << kind;
    for (const int sessions : tally.byFaults) EXPECT_GT(sessions, 0) << kind;
    EXPECT_GT(tally.successes, tally.sessions / 2) << kind;
    std::cout << kind << ": " << tally.sessions << " sessions, " << tally.faulted << " with faults, "
              << tally.successes << " succeeded\n";
}

// One download of an APRS campaign counted: a success holds the radio's bytes, but for pieces
// whose request the radio misread under a header that did not name what it answered; true for
// such a success.
bool CountDownload(Tally& tally, const HeaderForm& plan, int seed, int faults, const AprsDownloadRig::Outcome& outcome) {
    const bool unseenMisreads = OnlyMisreadsNoHeaderShows(plan, outcome);
    const std::string name =
        "seed " + std::to_string(seed) + (outcome.differences.empty() ? std::string() : ": " + outcome.differences.front());
    Count(tally, name, faults, outcome.Succeeded(), outcome.differences.empty() || unseenMisreads, outcome.ranAway);
    if (!outcome.Succeeded()) EXPECT_EQ(outcome.handedOver, 0) << plan.name << ", seed " << seed;
    return outcome.Succeeded() && unseenMisreads;
}

void ExpectNoWrongSuccess(const Tally& tally, const HeaderForm& plan) {
    EXPECT_EQ(tally.wrongSuccesses, std::vector<std::string>{}) << plan.name;
    EXPECT_EQ(tally.runaways, std::vector<std::string>{}) << plan.name;
    for (const int sessions : tally.byFaults) EXPECT_GT(sessions, 0) << plan.name;
}

TEST(SideSessionCampaign, AprsDownload) {
    Tally tally;
    for (int seed = 1; seed <= kSessionsPerKind; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 1u);
        radiosim::AprsLists lists;
        const int first = std::uniform_int_distribution<int>(1, 3)(rng);
        const int second = std::uniform_int_distribution<int>(0, 2)(rng);
        for (int i = 0; i < first + second; ++i) {
            std::array<Byte, 32> info = radiosim::AprsInfoRow("N0CAL", static_cast<Byte>(i % 3));
            info[31] = static_cast<Byte>(rng());
            std::array<Byte, 256> data{};
            for (Byte& b : data) b = static_cast<Byte>(rng());
            (i < first ? lists.info1 : lists.info2).push_back(info);
            (i < first ? lists.data1 : lists.data2).push_back(data);
        }
        radiosim::RadioOptions radio = CampaignRadio(rng, static_cast<std::uint64_t>(seed), 921600);
        // A third of the radios name no piece in the header of a piece's answer.
        if (seed % 3 == 0) radio.aprsPieceHeader = seed % 2 == 0 ? 0x00 : 0x5A;
        AprsWorld w(radio, lists);
        w.world.simulatedPort.writeLimit = kRunawayWrites;
        const int frames = 3 + 9 * (first + second);
        const int faulted = AddFaults(w.world.radio, rng, seed, frames, {Fault::CorruptAddress});
        ASSERT_TRUE(w.Download());
        Count(tally, "seed " + std::to_string(seed) + ": " + w.DifferenceFromRadio(), faulted, w.Succeeded(),
              w.DifferenceFromRadio().empty() && w.handedOver == 1, w.world.simulatedPort.RanAway());
        if (!w.Succeeded()) EXPECT_EQ(w.handedOver, 0) << seed;
    }
    ExpectSound(tally, "APRS download");
}

// Every form of a piece answer's header the radios write, each under sessions with up to three
// faults at once: whatever the header repeats of the request, no download succeeds with other bytes.
TEST(SideSessionCampaign, AprsDownloadWithEveryPieceHeader) {
    for (const HeaderForm& form : kHeaderForms) {
        Tally tally;
        for (int seed = 1; seed <= 60; ++seed) {
            std::mt19937 rng(static_cast<unsigned>(seed) * 104729u + 5u);
            const int first = std::uniform_int_distribution<int>(1, 3)(rng);
            const int second = std::uniform_int_distribution<int>(0, 2)(rng);
            radiosim::AprsLists lists = ListsOf(first, second);
            for (auto* data : {&lists.data1, &lists.data2}) {
                for (auto& entry : *data) {
                    for (Byte& b : entry) b = static_cast<Byte>(rng());
                }
            }
            radiosim::RadioOptions radio = CampaignRadio(rng, static_cast<std::uint64_t>(seed), 921600);
            AprsWorld w(WithHeader(form, radio.echo, radio), lists);
            w.world.simulatedPort.writeLimit = kRunawayWrites;
            const int faulted = AddFaults(w.world.radio, rng, seed, 3 + 9 * (first + second), {Fault::CorruptAddress});
            ASSERT_TRUE(w.Download());
            Count(tally, "seed " + std::to_string(seed) + ": " + w.DifferenceFromRadio(), faulted, w.Succeeded(),
                  w.DifferenceFromRadio().empty() && w.handedOver == 1, w.world.simulatedPort.RanAway());
            if (!w.Succeeded()) EXPECT_EQ(w.handedOver, 0) << form.name << ", seed " << seed;
        }
        EXPECT_EQ(tally.wrongSuccesses, std::vector<std::string>{}) << form.name;
        EXPECT_EQ(tally.runaways, std::vector<std::string>{}) << form.name;
        for (const int sessions : tally.byFaults) EXPECT_GT(sessions, 0) << form.name;
        std::cout << form.name << ": " << tally.sessions << " sessions, " << tally.faulted << " with faults, "
                  << tally.successes << " succeeded\n";
    }
}

// Every header plan a radio writes, under sessions that meet up to three faults of a radio's
// answers at once (an answer sent twice, a request misread as another piece, stray bytes, an
// answer late, lost or split), over a cable that echoes or not, the port handing the bytes over
// whole or in pieces. No download succeeds with a byte that is not the radio's, but for a piece
// whose request the radio misread and answered under a header that did not name what it answered.
TEST(SideSessionCampaign, AprsDownloadUnderAnswerFaults) {
    constexpr int kSessionsPerPlan = 100;
    constexpr Byte kMisreadMasks[] = {0x20, 0x40, 0x80};
    AprsDownloadRig rig;
    for (const HeaderForm& plan : kHeaderPlans) {
        Tally tally;
        int misreadsStored = 0;
        for (int seed = 1; seed <= kSessionsPerPlan; ++seed) {
            std::mt19937 rng(static_cast<unsigned>(seed) * 15485863u + 11u);
            const bool larger = seed % 2 == 0;
            const int first = larger ? 3 : 2;
            const int second = larger ? 2 : 1;
            radiosim::AprsLists lists = ListsOf(first, second);
            for (auto* data : {&lists.data1, &lists.data2}) {
                for (auto& entry : *data) {
                    for (Byte& b : entry) b = static_cast<Byte>(rng());
                }
            }
            AprsDownloadRig::Line line;
            line.radio = WithHeader(plan, seed / 4 % 2 == 0, radiosim::LateReplyTiming(true, {}));
            line.radio.seed = static_cast<std::uint64_t>(seed);
            line.pieceLimit = seed / 8 % 2 == 0 ? 0 : 12;
            line.pieceSeed = static_cast<std::uint64_t>(seed);
            const std::vector<char> answers = AnswersOfADownload(first, second);
            const int faults = seed % 4;
            for (int i = 0; i < faults; ++i) {
                const AnswerFault& fault = kAnswerFaults[std::uniform_int_distribution<std::size_t>(0, std::size(kAnswerFaults) - 1)(rng)];
                const bool misread = fault.fault == Fault::Misread;
                const int pieces = 8 * (first + second);
                const int nth = std::uniform_int_distribution<int>(1, misread ? pieces : static_cast<int>(answers.size()))(rng);
                radiosim::FaultRule rule =
                    AnswerFaultRule(fault, nth, misread ? 'M' : answers[static_cast<std::size_t>(nth - 1)]);
                rule.misreadMask = kMisreadMasks[std::uniform_int_distribution<std::size_t>(0, 2)(rng)];
                rule.count = std::uniform_int_distribution<std::size_t>(1, 3)(rng);
                if (rng() % 2 == 0) rule.fill.reset();
                line.faults.push_back(rule);
            }
            misreadsStored += CountDownload(tally, plan, seed, faults, rig.Download(line, lists)) ? 1 : 0;
        }
        ExpectNoWrongSuccess(tally, plan);
        std::cout << plan.name << ": " << tally.sessions << " sessions, " << tally.faulted << " with faults, "
                  << tally.successes << " succeeded, " << misreadsStored
                  << " of them holding a piece misread under a header that did not name it\n";
    }
}

// The same, over reports whose data place every protocol byte at every position of a piece (and
// reports shaped as real ones), with the faults that cut bytes of two answers into one besides:
// an answer broken off after any of its first 43 bytes and sent again whole, and stray protocol
// bytes before or after an answer. No download succeeds with a byte that is not the radio's, but
// for a misread no header showed.
TEST(SideSessionCampaign, AprsDownloadUnderBrokenAnswersOverEveryByte) {
    constexpr int kSessionsPerPlan = 60;
    AprsDownloadRig rig;
    for (const HeaderForm& plan : kHeaderPlans) {
        Tally tally;
        for (int seed = 1; seed <= kSessionsPerPlan; ++seed) {
            std::mt19937 rng(static_cast<unsigned>(seed) * 32452843u + 17u);
            const radiosim::AprsLists lists = seed % 3 == 0 ? ShortTextsThenZeros(3, 2) : EveryProtocolByte(3, 2);
            AprsDownloadRig::Line line;
            line.radio = WithHeader(plan, seed / 4 % 2 == 0, radiosim::LateReplyTiming(true, {}));
            line.radio.seed = static_cast<std::uint64_t>(seed);
            line.pieceLimit = seed / 8 % 2 == 0 ? 0 : 12;
            line.pieceSeed = static_cast<std::uint64_t>(seed);
            const std::vector<char> answers = AnswersOfADownload(3, 2);
            const int faults = seed % 4;
            for (int i = 0; i < faults; ++i) {
                // Each fault of kAnswerFaults, or an answer broken off.
                const int kind = std::uniform_int_distribution<int>(0, static_cast<int>(std::size(kAnswerFaults)))(rng);
                const int nth = std::uniform_int_distribution<int>(1, static_cast<int>(answers.size()))(rng);
                const char answer = answers[static_cast<std::size_t>(nth - 1)];
                radiosim::FaultRule rule;
                if (kind < static_cast<int>(std::size(kAnswerFaults))) {
                    const AnswerFault& fault = kAnswerFaults[static_cast<std::size_t>(kind)];
                    const bool misread = fault.fault == Fault::Misread;
                    rule = AnswerFaultRule(fault, misread ? std::uniform_int_distribution<int>(1, 40)(rng) : nth,
                                           misread ? 'M' : answer);
                    rule.count = std::uniform_int_distribution<std::size_t>(1, 3)(rng);
                    rule.fill = kProtocolBytes[std::uniform_int_distribution<std::size_t>(0, 8)(rng)];
                } else {
                    rule = {.fault = Fault::BrokenOff, .frame = radiosim::FrameKind::Aprs, .occurrence = nth};
                    rule.count = std::uniform_int_distribution<std::size_t>(1, 43)(rng);
                }
                line.faults.push_back(rule);
            }
            CountDownload(tally, plan, seed, faults, rig.Download(line, lists));
        }
        ExpectNoWrongSuccess(tally, plan);
        std::cout << plan.name << ": " << tally.sessions << " sessions, " << tally.faulted << " with faults, "
                  << tally.successes << " succeeded\n";
    }
}

TEST(SideSessionCampaign, VoiceRecordList) {
    Tally tally;
    for (int seed = 1; seed <= kSessionsPerKind; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 2u);
        const std::size_t recordings = std::uniform_int_distribution<std::size_t>(1, 8)(rng);
        const Byte state = static_cast<Byte>(seed % 2);
        RecordWorld w(recordings, state, CampaignRadio(rng, static_cast<std::uint64_t>(seed), 921600));
        w.world.link.NoEchoLink = !w.world.radio.Options().echo;
        w.world.simulatedPort.writeLimit = kRunawayWrites;
        const int frames = 5 + state + static_cast<int>(recordings);
        const int faulted = AddFaults(w.world.radio, rng, seed, frames, {Fault::CorruptAddress});
        ASSERT_TRUE(w.List());
        const auto texts = w.world.notifier.texts();
        const bool succeeded = std::find(texts.begin(), texts.end(), "Read Completed.") != texts.end();
        Count(tally, "seed " + std::to_string(seed), faulted, succeeded, w.HoldsTheRadiosRows(), w.world.simulatedPort.RanAway());
    }
    ExpectSound(tally, "voice record list");
}

TEST(SideSessionCampaign, FirmwareWrite) {
    Tally tally;
    for (int seed = 1; seed <= kSessionsPerKind; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 3u);
        const std::size_t bytes = std::uniform_int_distribution<std::size_t>(1, 12)(rng) * 32 - seed % 7;
        std::vector<Byte> firmware(bytes);
        for (Byte& b : firmware) b = static_cast<Byte>(rng());
        UpdateRig rig(CampaignRadio(rng, static_cast<std::uint64_t>(seed), 115200, BootLoader()));
        rig.world.simulatedPort.writeLimit = kRunawayWrites;
        rig.world.notifier.setDefaultAnswer(MsgButtons::OkCancel, MsgAnswer::Cancel);
        const int frames = 3 + static_cast<int>((bytes + 31) / 32);
        const int faulted = AddFaults(rig.world.radio, rng, seed, frames, {Fault::CorruptByte});
        rig.Open(OnePackage({{"APP.bin", 0x4000, firmware}}));
        rig.world.notifier.queueAnswer(MsgAnswer::Ok);  // "Write to Radio, Continue?"
        rig.Write();
        // The last page carries the package's last bytes and zeros after them.
        std::vector<Byte> pages = firmware;
        pages.resize((bytes + 31) / 32 * 32, 0x00);
        const bool right = rig.world.radio.FlashBytes(0x4000, pages.size()) == pages &&
                           rig.world.radio.Flash().size() == pages.size() / 32;
        Count(tally, "seed " + std::to_string(seed), faulted, rig.world.notifier.texts().back() == "Write Complete!", right,
              rig.world.simulatedPort.RanAway());
    }
    ExpectSound(tally, "firmware write");
}

TEST(SideSessionCampaign, BootPictureReadAndWrite) {
    Tally tally;
    for (int seed = 1; seed <= kSessionsPerKind; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 4u);
        PictureWorld w(CampaignRadio(rng, static_cast<std::uint64_t>(seed), 921600));
        w.lw.link.NoEchoLink = !w.lw.radio.Options().echo;
        w.lw.simulatedPort.writeLimit = kRunawayWrites;
        w.lw.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
        const Integer slot = seed % 3;
        const bool write = seed % 2 == 0;
        PicBytes held{};
        PicBytes picture{};
        for (Byte& b : held) b = static_cast<Byte>(rng());
        for (Byte& b : picture) b = static_cast<Byte>(rng());
        w.LoadSlot(slot, held);
        w.tool.pic.PicSlot = slot;
        w.tool.pic.PicBuffer = picture;
        const int faulted = AddFaults(w.lw.radio, rng, seed, 3 + static_cast<int>(kPicBufferBytes / 16),
                                       {Fault::CorruptByte, Fault::CorruptChecksum, Fault::CorruptAddress});
        const bool ok = w.Transfer(write ? kPictureWriteOperation : kPictureReadOperation);
        const bool right = write ? w.SlotInRadio(slot) == picture : w.tool.pic.PicBuffer == held;
        if (!ok && !write) EXPECT_EQ(w.tool.pic.PicBuffer, picture) << seed;
        Count(tally, "seed " + std::to_string(seed) + (write ? " write" : " read"), faulted, ok, right,
              w.lw.simulatedPort.RanAway());
    }
    ExpectSound(tally, "boot picture");
}

// ---- A noisy line ------------------------------------------------------------------------------
//
// A line that puts one to three stray bytes before or behind about one answer in `every` (random
// bytes, or the bytes the answers are told apart by: 'M', 'V', 0x06), each session seeded. Every
// session ends within the bound the README states (three times its time on a clean line, plus
// 30 s), none ends well with a byte that is not the radio's, and where the line mostly works the
// radio's reports come: at one answer in 200 from a radio that names its pieces, at least 19 of 20
// seeds within three times the clean download's time plus 10 s; at one in 1,000, all. CI runs a
// few small sessions; K230R_WHOLE_SWEEPS=1 the whole table (seeds 1 to 20).

constexpr int kNoiseSeeds = 20;
constexpr int kNoiseEvery[] = {1000, 500, 200, 50};

std::vector<FaultRule> Noise(int every) {
    const std::optional<Byte> fills[] = {std::nullopt, Byte{'M'}, Byte{'V'}, Byte{0x06}};
    const double each = 1.0 / (every * 2.0 * 3.0 * static_cast<double>(std::size(fills)));
    std::vector<FaultRule> rules;
    for (const Fault fault : {Fault::StrayBefore, Fault::StrayAfter}) {
        for (std::size_t count = 1; count <= 3; ++count) {
            for (const std::optional<Byte>& fill : fills) {
                rules.push_back({.fault = fault, .probability = each, .count = count, .fill = fill});
            }
        }
    }
    return rules;
}

// The bound the README states for a session on a line that loses none of the radio's answers, and
// the time within which the acceptance wants a download that succeeded at one answer in 200.
radiosim::SimTime NoiseBound(radiosim::SimTime clean) { return 3 * clean + std::chrono::seconds(30); }
radiosim::SimTime SuccessBound(radiosim::SimTime clean) { return 3 * clean + std::chrono::seconds(10); }

double Ratio(radiosim::SimTime time, radiosim::SimTime clean) {
    return std::chrono::duration<double>(time).count() / std::chrono::duration<double>(clean).count();
}

// The sessions of one cell of the table: each ends within the bound, and none ends well with bytes
// not the radio's but in a class the README names as one no byte shows.
struct NoiseCell {
    int sessions = 0;
    int right = 0;
    int failed = 0;
    int notEnded = 0;
    int wrong = 0;
    int unseen = 0;            // wrong in a way the README names as one no byte shows
    int rightInTime = 0;       // right within SuccessBound
    double slowest = 0;        // line time over the clean session's
    // `beyond`: what the bound allows besides (the read waits of the answers that did not come).
    void Count(const std::string& which, radiosim::SimTime time, radiosim::SimTime clean, bool ended, bool completed,
               bool asServed, bool noByteShows = false, radiosim::SimTime beyond = {}) {
        ++sessions;
        slowest = std::max(slowest, Ratio(time, clean));
        EXPECT_TRUE(ended) << which;
        EXPECT_LE(time, NoiseBound(clean) + beyond) << which;
        if (!ended) {
            ++notEnded;
        } else if (!completed) {
            ++failed;
        } else if (asServed) {
            ++right;
            rightInTime += time <= SuccessBound(clean) ? 1 : 0;
        } else if (noByteShows) {
            ++unseen;
        } else {
            ++wrong;
            ADD_FAILURE() << which;
        }
    }
    std::string Row(const std::string& what, radiosim::SimTime clean) const {
        char line[256];
        std::snprintf(line, sizeof line,
                      "%s: %d sessions, %d right (%d within 3 x clean + 10 s), %d failed, %d did not end, %d wrong, "
                      "%d of a class no byte shows; slowest %.2f x the clean %.3f s",
                      what.c_str(), sessions, right, rightInTime, failed, notEnded, wrong, unseen, slowest,
                      std::chrono::duration<double>(clean).count());
        return line;
    }
};

// The downloads the line sweeps try: 49, 256 and 256 + 256 reports (CI: 49), from a radio that names
// its pieces and one that names none, on both cables. `sweep` gets each with its line (a download the
// line troubles may ask many frames again within its bound: it is judged by the bound, and stopped
// only far past it), its reports, its time on a clean line, whether the radio names its pieces, the
// cable, and its name.
using SweptDownload = std::function<void(AprsDownloadRig::Line& line, const radiosim::AprsLists& lists,
                                         radiosim::SimTime clean, bool naming, bool echo, const std::string& name)>;
void EachSweptDownload(AprsDownloadRig& rig, const SweptDownload& sweep) {
    struct Size {
        int first, second;
    };
    const std::vector<Size> sizes =
        WholeSweeps() ? std::vector<Size>{{49, 0}, {256, 0}, {256, 256}} : std::vector<Size>{{49, 0}};
    for (const Size size : sizes) {
        const radiosim::AprsLists lists = radiosim::RealShapedReports(size.first, size.second);
        for (const std::size_t radio : {std::size_t{0}, std::size_t{1}}) {
            const HeaderForm& plan = kHeaderForms[radio];
            const bool naming = plan.names[0] && plan.names[1];
            for (const bool echo : {false, true}) {
                AprsDownloadRig::Line line;
                line.radio = WithHeader(plan, echo, radiosim::LateReplyTiming(true, {}));
                line.runawayWrites = 40 * FramesOfADownload(size.first, size.second).size();
                const AprsDownloadRig::Outcome quiet = rig.Download(line, lists);
                ASSERT_TRUE(quiet.Succeeded());
                sweep(line, lists, quiet.lineTime, naming, echo,
                      std::to_string(size.first) + " + " + std::to_string(size.second) + " reports, " +
                          (naming ? "pieces named" : "no piece named") + (echo ? ", echo" : ""));
            }
        }
    }
}

TEST(SideSessionCampaign, AprsDownloadOnANoisyLine) {
    const bool whole = WholeSweeps();
    AprsDownloadRig rig;
    EachSweptDownload(rig, [&](AprsDownloadRig::Line& line, const radiosim::AprsLists& lists, radiosim::SimTime clean,
                               bool naming, bool, const std::string& name) {
        for (const int every : kNoiseEvery) {
            if (!whole && every != 200 && every != 50) continue;
            NoiseCell cell;
            const std::string what = name + ", 1 answer in " + std::to_string(every);
            for (int seed = 1; seed <= (whole ? kNoiseSeeds : 1); ++seed) {
                line.radio.seed = static_cast<std::uint64_t>(seed);
                line.faults = Noise(every);
                const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                const std::string which = what + ", seed " + std::to_string(seed);
                EXPECT_EQ(outcome.handedOver, outcome.Succeeded() ? 1 : 0) << which;
                cell.Count(which + (outcome.differences.empty() ? "" : ": " + outcome.differences.front()),
                           outcome.lineTime, clean, !outcome.ranAway, outcome.Succeeded(), outcome.differences.empty(),
                           !naming && outcome.differences == outcome.copiesOfThePieceBefore);
            }
            std::cout << cell.Row(what, clean) << "\n";
            if (whole && naming && every == 200) EXPECT_GE(cell.rightInTime, 19) << what;
            if (whole && naming && every == 1000) EXPECT_EQ(cell.rightInTime, kNoiseSeeds) << what;
        }
    });
}

// The voice-record lists the line sweeps try: 3 and 200 recordings (CI: 3), in both record states,
// on both cables. `sweep` gets each with its line, the radio's side, its time on a clean line, the
// cable, the record state and its name.
using SweptList = std::function<void(RecordListRig::Line& line, const radiosim::RecordSide& side, radiosim::SimTime clean,
                                     bool echo, Byte state, const std::string& name)>;
void EachSweptList(RecordListRig& rig, const SweptList& sweep) {
    for (const std::size_t recordings : {std::size_t{3}, std::size_t{200}}) {
        if (!WholeSweeps() && recordings > 3) continue;
        for (const Byte state : {Byte{0}, Byte{1}}) {
            radiosim::RecordSide side;
            side.state = state;
            for (std::size_t i = 0; i < 16; ++i) side.text[i] = static_cast<Byte>('A' + i);
            for (std::size_t i = 0; i < recordings; ++i) side.rows.push_back(Row(static_cast<Byte>(i + 1)));
            for (const bool echo : {false, true}) {
                RecordListRig::Line line;
                line.radio = radiosim::LateReplyTiming(true, {});
                line.radio.echo = echo;
                const RecordListRig::Outcome quiet = rig.List(line, side);
                ASSERT_TRUE(quiet.Completed());
                sweep(line, side, quiet.lineTime, echo, state,
                      std::to_string(recordings) + " recordings, record state " + std::to_string(state) +
                          (echo ? ", echo" : ""));
            }
        }
    }
}

TEST(SideSessionCampaign, VoiceRecordListOnANoisyLine) {
    const bool whole = WholeSweeps();
    RecordListRig rig;
    EachSweptList(rig, [&](RecordListRig::Line& line, const radiosim::RecordSide& side, radiosim::SimTime clean, bool,
                           Byte, const std::string& name) {
        for (const int every : kNoiseEvery) {
            if (!whole && every != 50) continue;
            NoiseCell cell;
            const std::string what = name + ", 1 answer in " + std::to_string(every);
            for (int seed = 1; seed <= (whole ? kNoiseSeeds : 1); ++seed) {
                line.radio.seed = static_cast<std::uint64_t>(seed);
                line.faults = Noise(every);
                const RecordListRig::Outcome outcome = rig.List(line, side);
                cell.Count(what + ", seed " + std::to_string(seed), outcome.lineTime, clean, !outcome.ranAway,
                           outcome.Completed(), outcome.asServed);
            }
            std::cout << cell.Row(what, clean) << "\n";
        }
    });
}

TEST(SideSessionCampaign, FirmwareWriteOnANoisyLine) {
    const bool whole = WholeSweeps();
    std::vector<Byte> firmware(256 * 32);
    std::mt19937 rng(121);
    for (Byte& b : firmware) b = static_cast<Byte>(rng());
    // One session of the write: the pages in the boot loader when it said "Write Complete!", and
    // the line time.
    const auto write = [&](bool echo, int every, int seed, bool& ended, bool& right, bool& complete) {
        radiosim::RadioOptions options = BootLoader("K230R", echo);
        options.wireBaud = 115200;
        options.seed = static_cast<std::uint64_t>(seed);
        UpdateRig rig(options);
        rig.world.simulatedPort.writeLimit = kRunawayWrites;
        rig.world.notifier.setDefaultAnswer(MsgButtons::OkCancel, MsgAnswer::Cancel);
        if (every > 0) {
            for (const FaultRule& rule : Noise(every)) rig.world.radio.AddFault(rule);
        }
        rig.Open(OnePackage({{"APP.bin", 0x4000, firmware}}));
        rig.world.notifier.queueAnswer(MsgAnswer::Ok);  // "Write to Radio, Continue?"
        rig.Write();
        ended = !rig.world.simulatedPort.RanAway();
        complete = rig.world.notifier.texts().back() == "Write Complete!";
        right = rig.world.radio.FlashBytes(0x4000, firmware.size()) == firmware &&
                rig.world.radio.Flash().size() == firmware.size() / 32;
        SideSessionRig::DumpOutcome(
            std::string("update ") + (!ended ? "did-not-end" : !complete ? "failed:" + rig.world.notifier.texts().back() : right ? "right" : "wrong") +
            " frames " + std::to_string(rig.world.radio.Transcript().size()) + " us " +
            std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(rig.world.simulatedPort.Now()).count()));
        return rig.world.simulatedPort.Now();
    };
    for (const bool echo : {false, true}) {
        bool ended = false, right = false, complete = false;
        const radiosim::SimTime clean = write(echo, 0, 1, ended, right, complete);
        ASSERT_TRUE(complete && right);
        for (const int every : kNoiseEvery) {
            if (!whole && every != 50) continue;
            NoiseCell cell;
            const std::string what = std::string("firmware of 256 pages") + (echo ? ", echo" : "") + ", 1 answer in " +
                                     std::to_string(every);
            for (int seed = 1; seed <= (whole ? kNoiseSeeds : 2); ++seed) {
                const radiosim::SimTime time = write(echo, every, seed, ended, right, complete);
                cell.Count(what + ", seed " + std::to_string(seed), time, clean, ended, complete, right);
            }
            std::cout << cell.Row(what, clean) << "\n";
        }
    }
}


// ---- A line that loses answers ------------------------------------------------------------------
//
// A line that loses about one answer in `every` whole (nothing of it comes, so the read waits its
// time and the frame goes again), one that delivers about one answer in `every` just after its read
// stopped waiting for it, and one that loses answers and puts stray bytes around others (Noise) at
// that rate, each session seeded. Every session ends within the README's bound (three times its
// time on a clean line plus 30 s, plus the read wait of each answer that did not come in time);
// none ends well with a byte that is not the radio's; and a radio that names its pieces, and the
// voice-record list, end well but where one request went unanswered three times. CI runs a few
// sessions; K230R_WHOLE_SWEEPS=1 the whole table (seeds 1 to 20).

constexpr int kLossSeeds = 20;
constexpr int kLossEvery[] = {2000, 1000, 500, 200, 100, 50};

enum class Loss { Lost, Late, LostAmidStrays };
constexpr Loss kLosses[] = {Loss::Lost, Loss::Late, Loss::LostAmidStrays};
const char* LossName(Loss loss) {
    return loss == Loss::Lost ? "lost" : loss == Loss::Late ? "late" : "lost amid stray bytes";
}

// An answer a session waits for: the frames it answers (their kind, and their first letter where
// the kind has several; 0: any), its length and the read time-out of its frame's first send.
struct AwaitedAnswer {
    radiosim::FrameKind kind;
    Byte letter;
    long length;
    long readMs;
};
constexpr AwaitedAnswer kAprsAnswers[] = {{radiosim::FrameKind::Aprs, 'k', 3, kLongReadMs},
                                          {radiosim::FrameKind::Aprs, 'X', 6, kShortReadMs},
                                          {radiosim::FrameKind::Aprs, 'V', 38, kShortReadMs},
                                          {radiosim::FrameKind::Aprs, 'M', 44, kShortReadMs}};
constexpr AwaitedAnswer kRecordListAnswers[] = {{radiosim::FrameKind::Program, 0, 3, kLongReadMs},
                                                {radiosim::FrameKind::Record, 'k', 3, kShortReadMs},
                                                {radiosim::FrameKind::Record, 'X', 6, kShortReadMs},
                                                {radiosim::FrameKind::Record, 'h', 18, kShortReadMs},
                                                {radiosim::FrameKind::Record, 'V', 38, kShortReadMs},
                                                {radiosim::FrameKind::Record, 'r', 3, kShortReadMs}};

// How long the reads of one send of the frame wait for this answer.
std::chrono::milliseconds ReadWaitOf(const AwaitedAnswer& answer, bool echo) {
    return std::chrono::milliseconds(ReadWaitMs(answer.length, answer.readMs, echo));
}

std::vector<FaultRule> Losses(Loss loss, int every, bool echo, std::span<const AwaitedAnswer> answers) {
    std::vector<FaultRule> rules;
    for (const AwaitedAnswer& answer : answers) {
        FaultRule rule{.fault = loss == Loss::Late ? Fault::Delay : Fault::Drop,
                       .frame = answer.kind,
                       .probability = 1.0 / every};
        if (answer.letter != 0) rule.firstAddress = rule.lastAddress = answer.letter;
        // Just after the read stopped waiting: it comes while the frame goes again.
        if (loss == Loss::Late) rule.delay = ReadWaitOf(answer, echo) + std::chrono::milliseconds(200);
        rules.push_back(rule);
    }
    if (loss == Loss::LostAmidStrays) {
        const std::vector<FaultRule> noise = Noise(every);
        rules.insert(rules.end(), noise.begin(), noise.end());
    }
    return rules;
}

// What the README's bound allows for the answers that did not come in time: the read wait of
// each, the quiet read before its frame goes again, and the one before the next frame.
radiosim::SimTime UnansweredTime(const SideSessionRig::Unanswered& unanswered, std::span<const AwaitedAnswer> answers,
                                 bool echo) {
    radiosim::SimTime time{0};
    for (const radiosim::TranscriptEntry& request : unanswered.requests) {
        const auto answer = std::ranges::find_if(answers, [&](const AwaitedAnswer& a) {
            return a.kind == request.kind && (a.letter == 0 || a.letter == request.bytes.front());
        });
        if (answer == answers.end()) continue;
        time += ReadWaitOf(*answer, echo) + 2 * std::chrono::milliseconds(answer->readMs);
    }
    return time;
}

struct LossCell {
    NoiseCell cell;
    int failedThrice = 0;  // failed where one request went unanswered three times running
    void Count(const std::string& which, radiosim::SimTime time, radiosim::SimTime clean, bool ended, bool completed,
               bool asServed, const SideSessionRig::Unanswered& unanswered, radiosim::SimTime beyond,
               bool mustComplete, bool noByteShows = false) {
        cell.Count(which, time, clean, ended, completed, asServed, noByteShows, beyond);
        if (ended && !completed && unanswered.thrice) ++failedThrice;
        if (mustComplete && !unanswered.thrice) EXPECT_TRUE(completed && asServed) << which;
    }
    std::string Row(const std::string& what, radiosim::SimTime clean) const {
        return cell.Row(what, clean) + "; failed where one request went unanswered three times: " +
               std::to_string(failedThrice);
    }
};

TEST(SideSessionCampaign, AprsDownloadOnALossyLine) {
    const bool whole = WholeSweeps();
    AprsDownloadRig rig;
    EachSweptDownload(rig, [&](AprsDownloadRig::Line& line, const radiosim::AprsLists& lists, radiosim::SimTime clean,
                               bool naming, bool echo, const std::string& name) {
        for (const Loss loss : kLosses) {
            for (const int every : kLossEvery) {
                if (!whole && (every != 50 || !naming || loss == Loss::LostAmidStrays)) continue;
                LossCell cell;
                const std::string what = name + ", " + LossName(loss) + ", 1 answer in " + std::to_string(every);
                for (int seed = 1; seed <= (whole ? kLossSeeds : 1); ++seed) {
                    line.radio.seed = static_cast<std::uint64_t>(seed);
                    line.faults = Losses(loss, every, echo, kAprsAnswers);
                    const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                    const std::string which = what + ", seed " + std::to_string(seed);
                    EXPECT_EQ(outcome.handedOver, outcome.Succeeded() ? 1 : 0) << which;
                    cell.Count(which + (outcome.differences.empty() ? "" : ": " + outcome.differences.front()) +
                                   (outcome.texts.empty() ? "" : " (" + outcome.texts.back() + ")"),
                               outcome.lineTime, clean, !outcome.ranAway, outcome.Succeeded(),
                               outcome.differences.empty(), outcome.unanswered,
                               UnansweredTime(outcome.unanswered, kAprsAnswers, echo), naming && loss != Loss::LostAmidStrays,
                               !naming && outcome.differences == outcome.copiesOfThePieceBefore);
                }
                std::cout << cell.Row(what, clean) << "\n";
            }
        }
    });
}

TEST(SideSessionCampaign, VoiceRecordListOnALossyLine) {
    const bool whole = WholeSweeps();
    RecordListRig rig;
    EachSweptList(rig, [&](RecordListRig::Line& line, const radiosim::RecordSide& side, radiosim::SimTime clean,
                           bool echo, Byte state, const std::string& name) {
        for (const Loss loss : kLosses) {
            for (const int every : kLossEvery) {
                if (!whole && (every != 50 || loss != Loss::Lost || state != 0)) continue;
                LossCell cell;
                const std::string what = name + ", " + LossName(loss) + ", 1 answer in " + std::to_string(every);
                for (int seed = 1; seed <= (whole ? kLossSeeds : 1); ++seed) {
                    line.radio.seed = static_cast<std::uint64_t>(seed);
                    line.faults = Losses(loss, every, echo, kRecordListAnswers);
                    const RecordListRig::Outcome outcome = rig.List(line, side);
                    cell.Count(what + ", seed " + std::to_string(seed) +
                                   (outcome.texts.empty() ? "" : " (" + outcome.texts.back() + ")"),
                               outcome.lineTime, clean, !outcome.ranAway, outcome.Completed(), outcome.asServed,
                               outcome.unanswered, UnansweredTime(outcome.unanswered, kRecordListAnswers, echo),
                               loss != Loss::LostAmidStrays);
                }
                std::cout << cell.Row(what, clean) << "\n";
            }
        }
    });
}

}  // namespace
}  // namespace k230r
