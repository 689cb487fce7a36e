// Every header a radio writes into its piece answers, against each fault of a radio's answers at
// every answer of a download, over a cable that echoes and one that does not, with the port
// handing the bytes over whole and in pieces. What the download does about each:
// - a quiet line always downloads whole;
// - a radio that names every piece gets over any one fault;
// - no download ever succeeds with a byte that is not the radio's, but for the one fault no
//   download can see: a request misread as another piece, answered by a radio whose header does
//   not name that piece, stores that other piece's data where it was asked (and nothing else).
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "aprs_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;

struct Tally {
    int downloads = 0;
    int successes = 0;
    int misreadsStored = 0;  // successes holding a piece misread under a header that did not name it
    std::map<std::string, int> failuresByPlan;
};

void Sweep(int first, int second, bool echo) {
    AprsDownloadRig rig;
    Tally tally;
    const radiosim::AprsLists lists = ListsOf(first, second);
    const std::vector<char> answers = AnswersOfADownload(first, second);
    std::uint64_t seed = 0;
    for (const HeaderForm& plan : kHeaderPlans) {
        for (const std::size_t pieces : {std::size_t{0}, std::size_t{12}}) {
            const std::string axes = std::string(plan.name) + (echo ? ", echo" : "") + (pieces > 0 ? ", in pieces" : "");
            const auto download = [&](const std::vector<radiosim::FaultRule>& faults, const std::string& which) {
                AprsDownloadRig::Line line;
                line.radio = WithHeader(plan, echo, radiosim::LateReplyTiming(true, {}));
                line.faults = faults;
                line.pieceLimit = pieces;
                line.pieceSeed = ++seed;
                AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                ++tally.downloads;
                EXPECT_FALSE(outcome.ranAway) << which;
                EXPECT_EQ(outcome.handedOver, outcome.Succeeded() ? 1 : 0) << which;
                if (outcome.Succeeded()) {
                    ++tally.successes;
                } else {
                    ++tally.failuresByPlan[plan.name];
                }
                return outcome;
            };
            const AprsDownloadRig::Outcome quiet = download({}, axes + ", a quiet line");
            EXPECT_TRUE(quiet.Succeeded()) << axes;
            EXPECT_EQ(quiet.differences, std::vector<std::string>{}) << axes;
            for (const AnswerFault& fault : kAnswerFaults) {
                const bool misread = fault.fault == Fault::Misread;
                int pieceAnswers = 0;
                for (std::size_t n = 1; n <= answers.size(); ++n) {
                    pieceAnswers += answers[n - 1] == 'M' ? 1 : 0;
                    if (misread && answers[n - 1] != 'M') continue;
                    const std::string which = axes + ": " + fault.name + " at answer " + std::to_string(n);
                    const AprsDownloadRig::Outcome outcome = download(
                        {AnswerFaultRule(fault, misread ? pieceAnswers : static_cast<int>(n), answers[n - 1])}, which);
                    if (plan.names[0] && plan.names[1]) EXPECT_TRUE(outcome.Succeeded()) << which;
                    if (!outcome.Succeeded() || outcome.differences.empty()) continue;
                    EXPECT_EQ(outcome.differences, MisreadsNoHeaderShows(plan, outcome)) << which;
                    ++tally.misreadsStored;
                }
            }
        }
    }
    std::cout << "lists of " << first << " and " << second << (echo ? ", echo" : "") << ": " << tally.downloads
              << " downloads, " << tally.successes << " succeeded, " << tally.misreadsStored
              << " of them holding a piece misread under a header that did not name it\n";
    for (const auto& [plan, failures] : tally.failuresByPlan) std::cout << "  " << plan << ": " << failures << " failed\n";
}

TEST(AprsSweep, ListsOfTwoAndOne) { Sweep(2, 1, false); }
TEST(AprsSweep, ListsOfTwoAndOneEchoed) { Sweep(2, 1, true); }
TEST(AprsSweep, ListsOfThreeAndTwo) { Sweep(3, 2, false); }
TEST(AprsSweep, ListsOfThreeAndTwoEchoed) { Sweep(3, 2, true); }

}  // namespace
}  // namespace k230r
