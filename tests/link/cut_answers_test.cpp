// Answers broken off and sent again. A radio breaks one answer of a side session off after some
// of its bytes and sends it again whole; where the byte that ends the first answer-length bytes
// on the line is 0x06, those bytes look like one whole answer (an index row whose row byte there
// is 6, a June date say, or a piece whose data byte is). The rest of the answer sent again comes
// at once, or 1 ms to 4.5 s later (every 50 ms from 3 s on). Whatever the answer (the count, an
// index row, a data piece of the report download, the record state, count, text, rows and the
// answer to "recording" of the voice-record list), no session ends well with an answer that is not
// the radio's, and a radio that names its pieces gets over the break. The pairs: a cut with any
// other fault of the line on another answer.
//
// CI runs a sample of each sweep; K230R_WHOLE_SWEEPS=1 runs them whole and prints their figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "aprs_fixture.h"
#include "radiosim/aprs_reports.h"
#include "record_fixture.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FrameKind;
using std::chrono::milliseconds;

// The rest of the answer sent again: at once (0), or this much later.
constexpr int kRestsMs[] = {0, 1, 150, 1000, 4400};

// An answer of a session: its frame's letter (what the fault rules match), which of the frames of
// that letter it answers (from 1), and its length.
struct Answer {
    FrameKind kind;
    char letter;
    int nth;
    std::size_t length;
    std::string name;
};

// The cut's rule, and the pause that holds the rest of the answer sent again back.
void BreakOff(const Answer& answer, std::size_t cut, milliseconds rest, bool echo, std::size_t echoLength,
              std::vector<radiosim::FaultRule>& faults, std::size_t& pauseAfter, radiosim::SimTime& pause,
              std::optional<Fault>& pauseOn) {
    radiosim::FaultRule rule{.fault = Fault::BrokenOff, .frame = answer.kind, .occurrence = answer.nth};
    if (answer.letter != 0) rule.firstAddress = rule.lastAddress = Byte(answer.letter);
    rule.count = cut;
    faults.push_back(rule);
    if (rest > milliseconds(0)) {
        pauseAfter = (echo ? echoLength : 0) + answer.length;
        pause = rest;
        pauseOn = Fault::BrokenOff;
    }
}

// The radio's line holds everything after the rest back: a rest longer than three sends of the
// cut answer's frame, or of the next one, wait for their answers is a radio that stopped answering.
bool RestOutlastsTheReads(const std::vector<Answer>& answers, std::size_t a, int rest) {
    std::size_t shortest = answers[a].length;
    if (a + 1 < answers.size()) shortest = std::min(shortest, answers[a + 1].length);
    return rest >= static_cast<int>(3 * (shortest + 1) * 100);
}

std::string Which(const Answer& answer, std::size_t cut, int rest, bool echo) {
    return answer.name + (echo ? ", echo" : "") + ", broken off after " + std::to_string(cut) + ", the rest " +
           std::to_string(rest) + " ms later";
}

// ---- The report download -------------------------------------------------------------------

constexpr int kFirst = 3;
constexpr int kSecond = 2;

// Every answer of a download of kFirst + kSecond reports, in their order.
std::vector<Answer> AprsAnswers() {
    std::vector<Answer> answers = {{FrameKind::Aprs, 'k', 1, 3, "\"kaprs\""}, {FrameKind::Aprs, 'X', 1, 6, "count 1"}};
    for (int i = 0; i < kFirst; ++i) answers.push_back({FrameKind::Aprs, 'V', 1 + i, 38, "list 1 row " + std::to_string(i)});
    answers.push_back({FrameKind::Aprs, 'X', 2, 6, "count 2"});
    for (int i = 0; i < kSecond; ++i) {
        answers.push_back({FrameKind::Aprs, 'V', 1 + kFirst + i, 38, "list 2 row " + std::to_string(i)});
    }
    for (int p = 0; p < 8 * (kFirst + kSecond); ++p) answers.push_back({FrameKind::Aprs, 'M', 1 + p, 44, "piece " + std::to_string(p + 1)});
    return answers;
}

// `lists` with the byte that ends the first answer-length bytes on the line 0x06, where the
// answer's row or data puts it (a row's byte 32 - cut, a piece's data byte 33 - cut).
radiosim::AprsLists WithAckWhereTheCutEnds(radiosim::AprsLists lists, const Answer& answer, std::size_t cut) {
    if (answer.letter == 'V' && cut <= 32) {
        auto& row = answer.nth <= kFirst ? lists.info1[answer.nth - 1] : lists.info2[answer.nth - 1 - kFirst];
        row[32 - cut] = 0x06;
    }
    if (answer.letter == 'M' && cut >= 2 && cut <= 33) {
        const std::size_t piece = static_cast<std::size_t>(answer.nth - 1);
        auto& entry = piece < 8 * kFirst ? lists.data1[piece / 8] : lists.data2[piece / 8 - kFirst];
        entry[piece % 8 * 32 + 33 - cut] = 0x06;
    }
    return lists;
}

// Radios that name their pieces (the request, or entry and offset with 0x00 last) and radios that
// name none (zeros, 0x06 throughout).
const HeaderForm kRadioKinds[] = {
    kHeaderForms[0],
    kHeaderForms[6],
    kHeaderForms[1],
    {"0x06 throughout", radiosim::AprsHeaderForm::Request, Byte{0x06}, {false, false}},
};

struct Tally {
    int runs = 0;
    int successes = 0;
    int wrong = 0;
    void Print(const std::string& what) const {
        std::cout << what << ": " << runs << " runs, " << successes << " ended well, " << wrong << " of them wrong\n";
    }
};

// One download of `reports` with answer `a` broken off after `cut` bytes and its rest `rest` ms
// later, from radio kind `kind`: it ends well only with the radio's own answers, and a radio that
// names its pieces gets over the break where the rest does not outlast the reads.
void CutDownload(AprsDownloadRig& rig, const radiosim::AprsLists& reports, const std::vector<Answer>& answers,
                 std::size_t a, std::size_t cut, std::size_t kind, bool echo, int rest, Tally& tally) {
    const Answer& answer = answers[a];
    const HeaderForm& radio = kRadioKinds[kind];
    AprsDownloadRig::Line line;
    line.radio = WithHeader(radio, echo, radiosim::LateReplyTiming(true, {}));
    BreakOff(answer, cut, milliseconds(rest), echo, answer.letter == 'M' ? 10 : answer.letter == 'k' ? 5 : 6,
             line.faults, line.pauseAfter, line.pause, line.pauseOn);
    const AprsDownloadRig::Outcome outcome = rig.Download(line, WithAckWhereTheCutEnds(reports, answer, cut));
    const std::string which = std::string(radio.name) + ", " + Which(answer, cut, rest, echo);
    ++tally.runs;
    EXPECT_FALSE(outcome.ranAway) << which;
    EXPECT_EQ(outcome.handedOver, outcome.Succeeded() ? 1 : 0) << which;
    if (radio.names[0] && radio.names[1] && !RestOutlastsTheReads(answers, a, rest)) {
        EXPECT_TRUE(outcome.Succeeded()) << which << ": " << ::testing::PrintToString(outcome.texts);
    }
    if (!outcome.Succeeded()) return;
    ++tally.successes;
    tally.wrong += outcome.differences.empty() ? 0 : 1;
    EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
}

TEST(CutAnswers, NoDownloadEndsWellWithABrokenOffAnswer) {
    struct Case {
        std::size_t answer;
        std::size_t cut;
        std::size_t kind;
        bool echo;
        int rest;
    };
    const std::vector<Answer> answers = AprsAnswers();
    std::vector<Case> cases;
    std::vector<Case> sample;
    int turn = 0;
    for (std::size_t a = 0; a < answers.size(); ++a) {
        for (std::size_t cut = 1; cut < answers[a].length; ++cut) {
            for (const bool echo : {false, true}) {
                // CI: every cut of every answer but the pieces, in one kind of radio and with one
                // rest in turn; the pieces are sampled below.
                const std::size_t kindInTurn = static_cast<std::size_t>(turn) % std::size(kRadioKinds);
                const int restInTurn = kRestsMs[turn++ % std::size(kRestsMs)];
                for (std::size_t kind = 0; kind < std::size(kRadioKinds); ++kind) {
                    for (const int rest : kRestsMs) {
                        const Case c{a, cut, kind, echo, rest};
                        cases.push_back(c);
                        if (answers[a].letter != 'M' && kind == kindInTurn && rest == restInTurn) sample.push_back(c);
                    }
                }
            }
        }
    }
    if (!WholeSweeps()) {
        std::vector<Case> pieces;
        std::copy_if(cases.begin(), cases.end(), std::back_inserter(pieces),
                     [&](const Case& c) { return answers[c.answer].letter == 'M'; });
        std::mt19937_64 rng(109);
        std::shuffle(pieces.begin(), pieces.end(), rng);
        sample.insert(sample.end(), pieces.begin(), pieces.begin() + std::min<std::ptrdiff_t>(240, std::ssize(pieces)));
        cases = sample;
    }
    AprsDownloadRig rig;
    const radiosim::AprsLists reports = radiosim::RealShapedReports(kFirst, kSecond);
    Tally rows, pieces, others;
    for (const Case& c : cases) {
        const Answer& answer = answers[c.answer];
        CutDownload(rig, reports, answers, c.answer, c.cut, c.kind, c.echo, c.rest,
                    answer.letter == 'V' ? rows : answer.letter == 'M' ? pieces : others);
    }
    rows.Print("index rows");
    pieces.Print("data pieces");
    others.Print("\"kaprs\" and the counts");
}

// ---- The voice-record list --------------------------------------------------------------------

// Every answer of a list download of three recordings: "PROGRAM", the record state, the count,
// the text (record state 1), the rows, "recording".
std::vector<Answer> RecordAnswers(Byte state) {
    std::vector<Answer> answers = {{FrameKind::Program, 0, 1, 3, "\"PROGRAM\""},
                                   {FrameKind::Record, 'k', 1, 3, "the record state"},
                                   {FrameKind::Record, 'X', 1, 6, "the count"}};
    if (state == 1) answers.push_back({FrameKind::Record, 'h', 1, 18, "the text"});
    for (int i = 0; i < 3; ++i) answers.push_back({FrameKind::Record, 'V', 1 + i, 38, "row " + std::to_string(i)});
    answers.push_back({FrameKind::Record, 'r', 1, 3, "\"recording\""});
    return answers;
}

// Three recordings of 6 s, 30 s and 65 s, the first on 2024-06-01: the byte that ends the first
// answer-length bytes on the line is 0x06 where a row or the text can put it.
radiosim::RecordSide RecordsCutAt(Byte state, const Answer& answer, std::size_t cut) {
    radiosim::RecordSide side;
    side.state = state;
    for (std::size_t i = 0; i < 16; ++i) side.text[i] = static_cast<Byte>('A' + i);
    for (const Byte seconds : {Byte{6}, Byte{30}, Byte{65}}) {
        std::array<Byte, 32> row{};
        row[0] = static_cast<Byte>(side.rows.size());
        row[12] = seconds;
        row[14] = 0xE8;
        row[15] = 0x07;
        row[16] = 6;
        row[17] = 1;
        row[20] = 1;
        side.rows.push_back(row);
    }
    if (answer.letter == 'V' && cut <= 32) side.rows[static_cast<std::size_t>(answer.nth - 1)][32 - cut] = 0x06;
    if (answer.letter == 'h' && cut <= 16) side.text[16 - cut] = 0x06;
    return side;
}

// The bytes of a record list's frame that come back first on a cable that echoes.
std::size_t EchoLength(const Answer& answer) {
    return answer.kind == FrameKind::Program ? 7
           : answer.letter == 'k'            ? 10
           : answer.letter == 'h'            ? 2
           : answer.letter == 'r'            ? 9
                                             : 6;
}

// One list download with answer `a` broken off after `cut` bytes and its rest `rest` ms later (and
// the faults `others` on other answers): it completes only with the radio's own rows, record state
// and text, and completes where the rest does not outlast the reads and nothing else went wrong.
RecordListRig::Outcome CutList(RecordListRig& rig, Byte state, const std::vector<Answer>& answers, std::size_t a,
                               std::size_t cut, bool echo, int rest, Tally& tally,
                               const std::vector<radiosim::FaultRule>& others = {}, const std::string& more = {}) {
    const Answer& answer = answers[a];
    RecordListRig::Line line;
    line.radio = radiosim::LateReplyTiming(true, {});
    line.radio.echo = echo;
    BreakOff(answer, cut, milliseconds(rest), echo, EchoLength(answer), line.faults, line.pauseAfter, line.pause,
             line.pauseOn);
    line.faults.insert(line.faults.end(), others.begin(), others.end());
    const RecordListRig::Outcome outcome = rig.List(line, RecordsCutAt(state, answer, cut));
    const std::string which = "record state " + std::to_string(state) + ", " + Which(answer, cut, rest, echo) + more;
    ++tally.runs;
    EXPECT_FALSE(outcome.ranAway) << which;
    if (others.empty() && !RestOutlastsTheReads(answers, a, rest)) {
        EXPECT_TRUE(outcome.Completed()) << which << ": " << ::testing::PrintToString(outcome.texts);
    }
    if (!outcome.Completed()) return outcome;
    ++tally.successes;
    tally.wrong += outcome.asServed ? 0 : 1;
    EXPECT_TRUE(outcome.asServed) << which;
    return outcome;
}

TEST(CutAnswers, NoVoiceRecordListEndsWellWithABrokenOffAnswer) {
    RecordListRig rig;
    Tally rows, others;
    int turn = 0;
    for (const Byte state : {Byte{0}, Byte{1}}) {
        const std::vector<Answer> answers = RecordAnswers(state);
        for (const Answer& answer : answers) {
            for (std::size_t cut = 1; cut < answer.length; ++cut) {
                for (const bool echo : {false, true}) {
                    const int inTurn = kRestsMs[turn++ % std::size(kRestsMs)];
                    for (const int rest : kRestsMs) {
                        if (!WholeSweeps() && rest != inTurn) continue;
                        const std::size_t a = static_cast<std::size_t>(&answer - answers.data());
                        CutList(rig, state, answers, a, cut, echo, rest, answer.letter == 'V' ? rows : others);
                    }
                }
            }
        }
    }
    rows.Print("record rows");
    others.Print("the other answers of the record list");
}

// ---- A cut and another fault -------------------------------------------------------------------

// The other faults of a line, each on one answer (a misread: on a data piece's request).
const AnswerFault kOtherFaults[] = {
    {"a misread request", Fault::Misread},
    {"0x0A", Fault::Answer0A},
    {"sent twice", Fault::Twice},
    {"sent again after the next frame", Fault::TwiceAfterNext},
    {"lost", Fault::Drop},
    {"late", Fault::Delay, true},
    {"split", Fault::Split, false, 20},
    {"a stray byte before it", Fault::StrayBefore},
};

// A cut after 8, 9, 10, 43 or 44 bytes on one answer (44 and 43 on an index row: sent twice), the
// byte that ends its first answer-length bytes on the line 0x06 where a row or the data can put it,
// with each other fault on another, the rest of the cut answer at once or 1 ms to 4.5 s later, on
// one cable, from a radio that names its pieces and one that names none. `sample`: how many of
// the pairs CI draws, after the pairs that once went wrong: the answer before a cut one sent again
// behind its request, so that the copy comes first and the cut answer right behind it.
void CutAndAnotherFault(bool echo, std::size_t sample) {
    const std::vector<Answer> answers = AprsAnswers();
    const std::vector<char> letters = AnswersOfADownload(kFirst, kSecond);
    struct Pair {
        std::size_t cutAnswer;
        std::size_t cut;
        std::size_t other;
        int otherAt;  // the frame of the download (a misread: the data piece) that meets it, from 1
        std::size_t kind;
        int rest;
    };
    constexpr std::size_t kTwiceAfterNext = 3;
    constexpr std::size_t kFirstPiece = 3 + kFirst + kSecond;  // "kaprs", the counts and the rows
    std::vector<Pair> always;
    for (const std::size_t piece : {std::size_t{1}, std::size_t{25}}) {
        for (const std::size_t cut : {std::size_t{8}, std::size_t{9}, std::size_t{10}, std::size_t{43}}) {
            for (const std::size_t kind : {std::size_t{0}, std::size_t{2}}) {
                for (const int rest : {0, 1}) {
                    always.push_back({kFirstPiece + piece, cut, kTwiceAfterNext, static_cast<int>(kFirstPiece + piece), kind, rest});
                }
            }
        }
    }
    // A cut answer, the cut and the other fault at its frame; each meets both radios and every rest.
    struct Cut {
        std::size_t cutAnswer;
        std::size_t cut;
        std::size_t other;
        int otherAt;
    };
    std::vector<Cut> cuts;
    for (std::size_t a = 0; a < answers.size(); ++a) {
        for (const std::size_t cut : {std::size_t{8}, std::size_t{9}, std::size_t{10}, std::size_t{43}, std::size_t{44}}) {
            for (std::size_t f = 0; f < std::size(kOtherFaults); ++f) {
                const bool misread = kOtherFaults[f].fault == Fault::Misread;
                const int others = misread ? 8 * (kFirst + kSecond) : static_cast<int>(answers.size());
                for (int at = 1; at <= others; ++at) {
                    const std::size_t b = misread ? answers.size() - 8 * (kFirst + kSecond) + at - 1 : at - 1;
                    if (b != a) cuts.push_back({a, cut, f, at});
                }
            }
        }
    }
    constexpr std::size_t kKinds[] = {0, 2};
    constexpr int kPairRestsMs[] = {0, 1, 150, 1000, 3600, 4000, 4200, 4400, 4500};
    constexpr std::size_t kPerCut = std::size(kKinds) * std::size(kPairRestsMs);
    const auto pairAt = [&](std::size_t i) {
        const Cut& c = cuts[i / kPerCut];
        return Pair{c.cutAnswer, c.cut, c.other, c.otherAt, kKinds[i % kPerCut / std::size(kPairRestsMs)],
                    kPairRestsMs[i % std::size(kPairRestsMs)]};
    };
    std::vector<Pair> pairs;
    if (WholeSweeps()) {
        for (std::size_t i = 0; i < cuts.size() * kPerCut; ++i) pairs.push_back(pairAt(i));
    } else {
        pairs = always;
        std::mt19937_64 rng(echo ? 1091 : 1090);
        std::uniform_int_distribution<std::size_t> any(0, cuts.size() * kPerCut - 1);
        for (std::size_t n = SweepSample(sample); n > 0; --n) pairs.push_back(pairAt(any(rng)));
    }
    AprsDownloadRig rig;
    const radiosim::AprsLists lists = EveryProtocolByte(kFirst, kSecond);
    Tally tally;
    int misreadsUnseen = 0;
    int copiesUnseen = 0;
    for (const Pair& pair : pairs) {
        const Answer& answer = answers[pair.cutAnswer];
        const AnswerFault& other = kOtherFaults[pair.other];
        const HeaderForm& radio = kRadioKinds[pair.kind];
        AprsDownloadRig::Line line;
        line.radio = WithHeader(radio, echo, radiosim::LateReplyTiming(true, {}));
        BreakOff(answer, pair.cut, milliseconds(pair.rest), echo, answer.letter == 'M' ? 10 : answer.letter == 'k' ? 5 : 6,
                 line.faults, line.pauseAfter, line.pause, line.pauseOn);
        const bool misread = other.fault == Fault::Misread;
        line.faults.push_back(AnswerFaultRule(other, pair.otherAt, misread ? 'M' : letters[pair.otherAt - 1]));
        const AprsDownloadRig::Outcome outcome = rig.Download(line, WithAckWhereTheCutEnds(lists, answer, pair.cut));
        const std::string which = std::string(radio.name) + ", " + Which(answer, pair.cut, pair.rest, echo) + ", " +
                                  other.name + (misread ? " at piece " : " at frame ") + std::to_string(pair.otherAt);
        ++tally.runs;
        EXPECT_FALSE(outcome.ranAway) << which;
        EXPECT_EQ(outcome.handedOver, outcome.Succeeded() ? 1 : 0) << which;
        if (!outcome.Succeeded()) continue;
        ++tally.successes;
        if (outcome.differences.empty()) continue;
        // A radio whose header names no piece cannot show a request it misread as another piece,
        // nor a copy of an answer (sent twice, or again after the next frame) that comes in place
        // of the next one, lost or late or held back behind it: each piece holds the data of the
        // piece before it, as two pieces alike would. A cut answer held back so behind a copy is
        // seen, unless it is the download's last and its rest comes after the read interval
        // (100 ms) that ends the download.
        const bool heldPastTheEnd = pair.cutAnswer + 1 == answers.size() && pair.rest > 100;
        const bool copied = (answer.letter == 'M' && pair.cut >= answer.length) ||
                            (other.fault == Fault::TwiceAfterNext && heldPastTheEnd);
        if (!radio.names[0] && misread && OnlyMisreadsNoHeaderShows(radio, outcome)) {
            ++misreadsUnseen;
            continue;
        }
        if (!radio.names[0] && copied && outcome.differences == outcome.copiesOfThePieceBefore) {
            ++copiesUnseen;
            continue;
        }
        ++tally.wrong;
        ADD_FAILURE() << which << ": " << ::testing::PrintToString(outcome.differences);
    }
    tally.Print(echo ? "a cut and another fault, echo" : "a cut and another fault");
    std::cout << "  and, from a radio that names no piece, " << misreadsUnseen << " holding a piece misread and "
              << copiesUnseen << " a copy of the piece before, which no byte shows\n";
}

// A radio whose answers name no piece misreads the request of the list's first piece and answers it
// under its header, which happens to name that piece (zeros name the first piece of the first
// entry): nothing tells that answer apart when it comes. Once the radio's answers show that they
// name nothing (an answer names another piece, and the next one does too), trouble on the line
// within the clean time since that answer (the next answer but one or two broken off and sent
// again, its rest at once or up to 4.5 s later, seen before or after the download can tell) could
// hide it as it hides every answer that names nothing: the list is asked again from it, and the
// download takes the radio's reports, on both cables.
TEST(CutAnswers, AnAnswerThatNamedItsPieceByChanceIsAskedAgainAfterTrouble) {
    const std::vector<Answer> answers = AprsAnswers();
    const std::size_t firstPiece = answers.size() - 8 * (kFirst + kSecond);
    AprsDownloadRig rig;
    for (const bool echo : {false, true}) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}}) {
            for (const std::size_t cut : {std::size_t{8}, std::size_t{43}}) {
                for (const int rest : {0, 1000, 4400, 4500}) {
                    const Answer& answer = answers[firstPiece + piece];
                    AprsDownloadRig::Line line;
                    line.radio = WithHeader(kRadioKinds[2], echo, radiosim::LateReplyTiming(true, {}));
                    BreakOff(answer, cut, milliseconds(rest), echo, 10, line.faults, line.pauseAfter, line.pause,
                             line.pauseOn);
                    line.faults.push_back(AnswerFaultRule(kOtherFaults[0], 1, 'M'));
                    const AprsDownloadRig::Outcome outcome =
                        rig.Download(line, WithAckWhereTheCutEnds(EveryProtocolByte(kFirst, kSecond), answer, cut));
                    const std::string which = "the first piece misread, " + Which(answer, cut, rest, echo);
                    EXPECT_TRUE(outcome.Succeeded()) << which << ": " << ::testing::PrintToString(outcome.texts);
                    EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                }
            }
        }
    }
}

// A radio that names no piece sends the second piece's answer again whole 3.6 s after it (a copy
// held back, everything behind it too) and breaks the third piece's answer off, its rest past the
// read: each time the download asks again, the line is drained for a whole read interval first,
// as it is on a real port, whose clock has moved since the read that last found the line quiet.
// Without that drain the rest came into the next exchange and the download gave up after 15
// frames; with it the download takes the radio's reports (53 frames), on every clock.
TEST(CutAnswers, TheLineIsDrainedBeforeAskingAgainOnEveryClock) {
    const std::vector<Answer> answers = AprsAnswers();
    const std::size_t firstPiece = answers.size() - 8 * (kFirst + kSecond);
    const Answer& copied = answers[firstPiece + 1];
    AprsDownloadRig rig;
    AprsDownloadRig::Line line;
    line.radio = WithHeader(kRadioKinds[2], false, radiosim::LateReplyTiming(true, {}));
    BreakOff(copied, copied.length, milliseconds(3600), false, 10, line.faults, line.pauseAfter, line.pause, line.pauseOn);
    line.faults.push_back(AnswerFaultRule({"split, its rest late", Fault::Split, true, 20}, 3, 'M'));
    const AprsDownloadRig::Outcome outcome = rig.Download(line, EveryProtocolByte(kFirst, kSecond));
    EXPECT_TRUE(outcome.Succeeded()) << ::testing::PrintToString(outcome.texts);
    EXPECT_EQ(outcome.differences, std::vector<std::string>{});
}

TEST(CutAnswers, ACutAndAnotherFaultNeverEndWellWithAWrongAnswer) { CutAndAnotherFault(false, 400); }
TEST(CutAnswers, ACutAndAnotherFaultNeverEndWellWithAWrongAnswerEchoed) { CutAndAnotherFault(true, 400); }

// ---- The voice-record list: a cut and another fault ------------------------------------------

// The cuts tried on each answer of a record list: right after its first byte or two, after the
// bytes that name a row (5) and a little more (9), one byte short, and whole (the answer sent twice).
std::vector<std::size_t> RecordCuts(std::size_t length) {
    std::vector<std::size_t> cuts;
    for (const std::size_t cut : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{9}, length - 1, length}) {
        if (cut <= length && std::find(cuts.begin(), cuts.end(), cut) == cuts.end()) cuts.push_back(cut);
    }
    return cuts;
}

// The other faults of a record list's line, each on one answer: those of the report download but
// the misread request (a record list has no pieces).
const std::span<const AnswerFault> kOtherRecordFaults = std::span(kOtherFaults).subspan(1);

radiosim::FaultRule RecordFaultRule(const AnswerFault& fault, const Answer& answer) {
    radiosim::FaultRule rule{.fault = fault.fault,
                             .frame = answer.kind,
                             .occurrence = answer.nth,
                             .delay = milliseconds(fault.late ? 4200 : 150),
                             .splitAt = answer.length <= 6 ? 2 : fault.splitAt,
                             .fill = Byte{'V'}};
    if (answer.letter != 0) rule.firstAddress = rule.lastAddress = Byte(answer.letter);
    return rule;
}

// Every answer of a list of three recordings, in both record states, broken off (RecordCuts) with
// its rest at once or up to 4.5 s later, and each other fault on each other answer, on both
// cables: no list completes with a row, record state or text that is not the radio's, and one that
// completes after telling the radio "recording" says "Quit Play Mode". CI runs a seeded sample
// (K230R_SWEEP_SAMPLE=N draws N); K230R_WHOLE_SWEEPS=1 runs them all.
TEST(CutAnswers, ACutAndAnotherFaultNeverEndAVoiceRecordListWrong) {
    struct Pair {
        Byte state;
        std::size_t cutAnswer, cut, other, otherAnswer;
        bool echo;
        int rest;
    };
    constexpr int kPairRestsMs[] = {0, 1, 150, 1000, 3600, 4000, 4200, 4400, 4500};
    std::vector<Pair> pairs;
    for (const Byte state : {Byte{0}, Byte{1}}) {
        const std::vector<Answer> answers = RecordAnswers(state);
        for (std::size_t a = 0; a < answers.size(); ++a) {
            for (const std::size_t cut : RecordCuts(answers[a].length)) {
                for (std::size_t f = 0; f < kOtherRecordFaults.size(); ++f) {
                    for (std::size_t b = 0; b < answers.size(); ++b) {
                        if (b == a) continue;
                        for (const bool echo : {false, true}) {
                            for (const int rest : kPairRestsMs) pairs.push_back({state, a, cut, f, b, echo, rest});
                        }
                    }
                }
            }
        }
    }
    if (!WholeSweeps()) {
        std::mt19937_64 rng(116);
        std::shuffle(pairs.begin(), pairs.end(), rng);
        pairs.resize(std::min(pairs.size(), SweepSample(120)));
    }
    RecordListRig rig;
    Tally tally;
    for (const Pair& pair : pairs) {
        const std::vector<Answer> answers = RecordAnswers(pair.state);
        const AnswerFault& other = kOtherRecordFaults[pair.other];
        const std::string more = ", " + std::string(other.name) + " at " + answers[pair.otherAnswer].name;
        const RecordListRig::Outcome outcome =
            CutList(rig, pair.state, answers, pair.cutAnswer, pair.cut, pair.echo, pair.rest, tally,
                    {RecordFaultRule(other, answers[pair.otherAnswer])}, more);
        if (outcome.Completed()) {
            EXPECT_EQ(outcome.caption, RecordSession::QuitPlayModeText[1])
                << Which(answers[pair.cutAnswer], pair.cut, pair.rest, pair.echo) << more;
        }
    }
    tally.Print("a cut and another fault, the voice-record list");
}

// ---- Bytes before the echo of a frame sent again ------------------------------------------------

// The faults on the answer after a cut row that have the next frame go again: lost, late,
// "again", split with its rest late, led by a stray byte.
const AnswerFault kResendingFaults[] = {
    {"lost", Fault::Drop},
    {"late", Fault::Delay, true},
    {"0x0A", Fault::Answer0A},
    {"split, its rest late", Fault::Split, true, 20},
    {"a stray byte before it", Fault::StrayBefore},
};

// An index row broken off after 5 bytes and sent again, its first answer-length bytes ending in
// 0x06 (they look whole), the rest 4.2 to 4.4 s later, and the answer to the next frame met by a
// fault that has that frame go again, on a cable that echoes: the rest of the row (00 00 00 00 06)
// stands before the echo of the frame sent again. Only the echo of an earlier send and whole
// answers to the frame are excused there; the rest puts the row in doubt, and it is asked again.
// Every row of a download of 3 + 2 reports and of a list of three recordings.
TEST(CutAnswers, OnlyEchoesAndWholeAnswersMayStandBeforeTheEchoOfAFrameSentAgain) {
    constexpr std::size_t kCut = 5;
    const std::vector<Answer> answers = AprsAnswers();
    const std::vector<char> letters = AnswersOfADownload(kFirst, kSecond);
    const radiosim::AprsLists reports = radiosim::RealShapedReports(kFirst, kSecond);
    AprsDownloadRig aprs;
    RecordListRig records;
    const std::vector<Answer> recordAnswers = RecordAnswers(0);
    Tally tally;
    for (const int rest : {4200, 4300, 4400}) {
        for (const AnswerFault& fault : kResendingFaults) {
            for (std::size_t a = 0; a < answers.size(); ++a) {
                if (answers[a].letter != 'V') continue;
                AprsDownloadRig::Line line;
                line.radio = WithHeader(kRadioKinds[0], true, radiosim::LateReplyTiming(true, {}));
                BreakOff(answers[a], kCut, milliseconds(rest), true, 6, line.faults, line.pauseAfter, line.pause,
                         line.pauseOn);
                line.faults.push_back(AnswerFaultRule(fault, static_cast<int>(a + 2), letters[a + 1]));
                const AprsDownloadRig::Outcome outcome = aprs.Download(line, WithAckWhereTheCutEnds(reports, answers[a], kCut));
                ++tally.runs;
                if (!outcome.Succeeded()) continue;
                ++tally.successes;
                tally.wrong += outcome.differences.empty() ? 0 : 1;
                EXPECT_EQ(outcome.differences, std::vector<std::string>{})
                    << Which(answers[a], kCut, rest, true) << ", " << fault.name << " next";
            }
            for (std::size_t a = 0; a < recordAnswers.size(); ++a) {
                if (recordAnswers[a].letter != 'V') continue;
                CutList(records, 0, recordAnswers, a, kCut, true, rest, tally,
                        {RecordFaultRule(fault, recordAnswers[a + 1])}, ", " + std::string(fault.name) + " next");
            }
        }
    }
    tally.Print("bytes before the echo of a frame sent again");
}

// ---- At the edge of the bound ------------------------------------------------------------------

// The rest of an answer broken off and sent again from 3 s to 4.5 s later, in 50 ms steps: the
// README's bound holds at its edge.
std::vector<int> RestsUpToTheBound() {
    std::vector<int> rests;
    for (int ms = 3000; ms <= 4500; ms += 50) rests.push_back(ms);
    return rests;
}

// Every answer of a download of 3 + 2 reports broken off after each of its bytes, its rest 3 to
// 4.5 s later, from every kind of radio, on both cables. CI: every answer on both cables, a rest of
// 4.5 s and one other in turn, the cut and the radio in turn; K230R_WHOLE_SWEEPS=1 runs them all.
TEST(CutAnswers, ARestUpTo4500MsIsCaughtOnEveryAnswerOfADownload) {
    const std::vector<Answer> answers = AprsAnswers();
    const std::vector<int> rests = RestsUpToTheBound();
    const radiosim::AprsLists reports = radiosim::RealShapedReports(kFirst, kSecond);
    AprsDownloadRig rig;
    Tally tally;
    std::size_t turn = 0;
    for (std::size_t a = 0; a < answers.size(); ++a) {
        for (const bool echo : {false, true}) {
            if (!WholeSweeps()) {
                const std::size_t cut = 1 + turn % (answers[a].length - 1);
                const std::size_t kind = turn % std::size(kRadioKinds);
                for (const int rest : {rests[turn % (rests.size() - 1)], rests.back()}) {
                    CutDownload(rig, reports, answers, a, cut, kind, echo, rest, tally);
                }
                ++turn;
                continue;
            }
            for (std::size_t cut = 1; cut < answers[a].length; ++cut) {
                for (std::size_t kind = 0; kind < std::size(kRadioKinds); ++kind) {
                    for (const int rest : rests) CutDownload(rig, reports, answers, a, cut, kind, echo, rest, tally);
                }
            }
        }
    }
    tally.Print("a rest up to 4.5 s, the report download");
}

// A count broken off after its first bytes and sent again, on a cable that echoes: the bytes
// behind the echo end with the first bytes of the count sent again, which are its request's too,
// and then the line holds everything back (echoes too) until the rest comes. The send is read to
// its end before the count is asked again, so a rest that comes 2.8 to 3.45 s later still meets the
// reads of the count asked again: the download and the voice-record list get the radio's answers.
// CI: the first and the last of those rests.
TEST(CutAnswers, ACountsSendIsReadToItsEndBeforeTheCountIsAskedAgain) {
    std::vector<int> rests;
    for (int ms = 2800; ms <= 3450; ms += 50) rests.push_back(ms);
    if (!WholeSweeps()) rests = {rests.front(), rests.back()};
    const std::vector<Answer> answers = AprsAnswers();
    const radiosim::AprsLists reports = radiosim::RealShapedReports(kFirst, kSecond);
    const std::vector<Answer> recordAnswers = RecordAnswers(0);
    AprsDownloadRig aprs;
    RecordListRig records;
    Tally downloads, lists;
    for (std::size_t cut = 2; cut <= 5; ++cut) {
        for (const int rest : rests) {
            for (const std::size_t a : {std::size_t{1}, std::size_t{2 + kFirst}}) {
                CutDownload(aprs, reports, answers, a, cut, 0, true, rest, downloads);
            }
            CutList(records, 0, recordAnswers, 2, cut, true, rest, lists);
        }
    }
    EXPECT_EQ(downloads.successes, downloads.runs);
    EXPECT_EQ(lists.successes, lists.runs);
}

// Every answer of a list of three recordings, in both record states, broken off after each of its
// bytes, its rest 3 to 4.5 s later, on both cables; CI as above.
TEST(CutAnswers, ARestUpTo4500MsIsCaughtOnEveryAnswerOfAVoiceRecordList) {
    const std::vector<int> rests = RestsUpToTheBound();
    RecordListRig rig;
    Tally tally;
    std::size_t turn = 0;
    for (const Byte state : {Byte{0}, Byte{1}}) {
        const std::vector<Answer> answers = RecordAnswers(state);
        for (std::size_t a = 0; a < answers.size(); ++a) {
            for (const bool echo : {false, true}) {
                std::vector<std::pair<std::size_t, int>> cases;
                if (!WholeSweeps()) {
                    const std::size_t cut = 1 + turn % (answers[a].length - 1);
                    cases = {{cut, rests[turn % (rests.size() - 1)]}, {cut, rests.back()}};
                    ++turn;
                } else {
                    for (std::size_t cut = 1; cut < answers[a].length; ++cut) {
                        for (const int rest : rests) cases.emplace_back(cut, rest);
                    }
                }
                for (const auto& [cut, rest] : cases) {
                    const RecordListRig::Outcome outcome = CutList(rig, state, answers, a, cut, echo, rest, tally);
                    if (outcome.Completed()) {
                        EXPECT_EQ(outcome.caption, RecordSession::QuitPlayModeText[1]) << Which(answers[a], cut, rest, echo);
                    }
                }
            }
        }
    }
    tally.Print("a rest up to 4.5 s, the voice-record list");
}

}  // namespace
}  // namespace k230r
