// An APRS download over the simulated radio in virtual time: the radio's two lists, the tables
// the download fills, and what the radio received.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/aprs_download.h"
#include "link_fixture.h"

namespace k230r {

inline std::array<Byte, 256> DataOf(Byte salt) {
    std::array<Byte, 256> d{};
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = static_cast<Byte>(0x21 + (i * 7 + salt) % 90);
    return d;
}

// Two first-list reports (a position and a message) and one digital report.
inline radiosim::AprsLists Fixture() {
    radiosim::AprsLists l;
    l.info1 = {radiosim::AprsInfoRow("N0CAL", 0), radiosim::AprsInfoRow("AB1CD", 2)};
    l.data1 = {DataOf(1), DataOf(2)};
    std::array<Byte, 32> ex{};
    ex[2] = 0x12;
    ex[3] = 0x05;
    l.info2 = {ex};
    l.data2 = {DataOf(3)};
    return l;
}

// `first` position reports in the first list and `second` digital ones in the second, each with
// data of its own.
inline radiosim::AprsLists ListsOf(int first, int second) {
    radiosim::AprsLists l;
    for (int i = 0; i < first; ++i) {
        l.info1.push_back(radiosim::AprsInfoRow("N0CAL", 2));
        l.data1.push_back(DataOf(static_cast<Byte>(i)));
    }
    for (int i = 0; i < second; ++i) {
        l.info2.push_back({});
        l.data2.push_back(DataOf(static_cast<Byte>(100 + i)));
    }
    return l;
}

// The bytes the download's answers are told apart by: the acknowledge, the radio's "again" and
// "busy", the letters of the answers, the second list's byte, and the bytes of empty memory.
inline constexpr Byte kProtocolBytes[] = {0x06, 0x0A, 0x0B, 'M', 'V', 'X', 0x80, 0x00, 0xFF};

// `first` and `second` reports whose data place every protocol byte at every position of a piece:
// counting the pieces of both lists in turn, every other piece is one protocol byte throughout, and
// the pieces between hold them all in turn, each starting one protocol byte further on.
inline radiosim::AprsLists EveryProtocolByte(int first, int second) {
    radiosim::AprsLists l = ListsOf(first, second);
    std::size_t piece = 0;
    for (auto* data : {&l.data1, &l.data2}) {
        for (auto& entry : *data) {
            for (std::size_t offset = 0; offset < entry.size(); offset += 32, ++piece) {
                for (std::size_t i = 0; i < 32; ++i) {
                    const std::size_t turn = piece / 2 + (piece % 2 == 0 ? 0 : i);
                    entry[offset + i] = kProtocolBytes[turn % std::size(kProtocolBytes)];
                }
            }
        }
    }
    return l;
}

// Reports shaped as the radio keeps them: a short text, zeros after it.
inline radiosim::AprsLists ShortTextsThenZeros(int first, int second) {
    radiosim::AprsLists l = ListsOf(first, second);
    int report = 0;
    for (auto* data : {&l.data1, &l.data2}) {
        for (auto& entry : *data) {
            entry.fill(0x00);
            const std::string text = "N0CAL-" + std::to_string(report++ % 16) + ">APRS:!4807.38N/01131.00E>";
            std::copy(text.begin(), text.end(), entry.begin());
        }
    }
    return l;
}

// The frames of a download that goes well: "kaprs", both counts with their index rows, the eight
// pieces of every entry, "END" (as AprsWorld::Frames names them).
inline std::vector<std::string> FramesOfADownload(int first, int second) {
    std::vector<std::string> f = {"k", "X0"};
    for (int i = 0; i < first; ++i) f.push_back("V0 " + std::to_string(i));
    f.push_back("X1");
    for (int i = 0; i < second; ++i) f.push_back("V1 " + std::to_string(i));
    for (const auto& [list, count] : {std::pair{0, first}, std::pair{1, second}}) {
        for (int i = 0; i < count; ++i) {
            for (int offset = 0; offset <= 224; offset += 32) {
                f.push_back("M" + std::to_string(list) + " " + std::to_string(i) + " " + std::to_string(offset));
            }
        }
    }
    f.push_back("E");
    return f;
}

// Each index row and each 32-byte piece of data that a download took other than the radio holds
// them ("list 1: row 0", "list 2: data 1 at 64"), or the row count of a list.
inline std::vector<std::string> DifferencesFromRadio(const AprsListRows& rows, const AprsInfoTable& list,
                                                     const AprsInfoExTable& listEx, const radiosim::AprsLists& served) {
    std::vector<std::string> differences;
    const auto lists = {std::pair{&rows.ListInfoRows, &served.info1}, std::pair{&rows.ListInfoRowsEx, &served.info2}};
    int listNumber = 0;
    for (const auto& [taken, held] : lists) {
        const std::string name = "list " + std::to_string(++listNumber);
        if (taken->size() != held->size()) {
            differences.push_back(name + ": row count");
            continue;
        }
        for (std::size_t i = 0; i < held->size(); ++i) {
            if ((*taken)[i].Info != (*held)[i]) differences.push_back(name + ": row " + std::to_string(i));
        }
    }
    const auto pieces = [&](const std::string& name, const auto& table, const auto& data) {
        for (std::size_t i = 0; i < data.size(); ++i) {
            for (std::size_t offset = 0; offset < 256; offset += 32) {
                if (std::memcmp(table[i].Data.data() + offset, data[i].data() + offset, 32) != 0) {
                    differences.push_back(name + ": data " + std::to_string(i) + " at " + std::to_string(offset));
                }
            }
        }
    };
    pieces("list 1", list, served.data1);
    pieces("list 2", listEx, served.data2);
    return differences;
}

// The pieces a download took with the data the radio holds for the piece before them in their
// list, not their own (as DifferencesFromRadio names them): a copy of the answer before stood in
// for theirs.
inline std::vector<std::string> PiecesHoldingThePieceBefore(const AprsInfoTable& list, const AprsInfoExTable& listEx,
                                                            const radiosim::AprsLists& served) {
    std::vector<std::string> pieces;
    const auto find = [&](const std::string& name, const auto& table, const auto& data) {
        for (std::size_t piece = 1; piece < 8 * data.size(); ++piece) {
            const Byte* taken = table[piece / 8].Data.data() + piece % 8 * 32;
            const Byte* own = data[piece / 8].data() + piece % 8 * 32;
            const Byte* before = data[(piece - 1) / 8].data() + (piece - 1) % 8 * 32;
            if (std::memcmp(taken, own, 32) != 0 && std::memcmp(taken, before, 32) == 0) {
                pieces.push_back(name + ": data " + std::to_string(piece / 8) + " at " + std::to_string(piece % 8 * 32));
            }
        }
    };
    find("list 1", list, served.data1);
    find("list 2", listEx, served.data2);
    return pieces;
}

// What radios write into the header of a piece's answer: the request, or bytes that repeat it in
// part or not at all, some of them equal to one request or to the first piece of every entry.
struct HeaderForm {
    const char* name;
    radiosim::AprsHeaderForm form;
    std::optional<Byte> fill;
    std::array<bool, 2> names;  // the header names every piece asked, in the first list and the second
    int namingAnswers = 0;      // of RequestThenZeros: the answers that name their piece
};
inline const HeaderForm kHeaderForms[] = {
    {"the request", radiosim::AprsHeaderForm::Request, std::nullopt, {true, true}},
    {"zeros", radiosim::AprsHeaderForm::Request, Byte{0x00}, {false, false}},
    {"zeros, 0x20 last", radiosim::AprsHeaderForm::ZerosThen20, std::nullopt, {false, false}},
    {"the entry, a zero offset", radiosim::AprsHeaderForm::EntryZeroOffset, std::nullopt, {false, false}},
    {"the offset least significant byte first", radiosim::AprsHeaderForm::OffsetLsbFirst, std::nullopt, {false, false}},
    {"the offset as a piece number", radiosim::AprsHeaderForm::OffsetAsPiece, std::nullopt, {false, false}},
    {"entry and offset, 0x00 last", radiosim::AprsHeaderForm::LastByteZero, std::nullopt, {true, true}},
    {"the first list's request, the second's zeros", radiosim::AprsHeaderForm::SecondListZeros, std::nullopt, {true, false}},
};

// Every form above, and radios that repeat the request in their first answers only (as one that
// numbers its storage slots does), zeros after.
inline const std::vector<HeaderForm> kHeaderPlans = [] {
    using radiosim::AprsHeaderForm;
    std::vector<HeaderForm> plans(std::begin(kHeaderForms), std::end(kHeaderForms));
    plans.push_back({"the request in the first answer, zeros after", AprsHeaderForm::RequestThenZeros, {}, {}, 1});
    plans.push_back({"the request in the first 2 answers, zeros after", AprsHeaderForm::RequestThenZeros, {}, {}, 2});
    plans.push_back({"the request in the first 9 answers, zeros after", AprsHeaderForm::RequestThenZeros, {}, {}, 9});
    plans.push_back({"the request in the first 17 answers, zeros after", AprsHeaderForm::RequestThenZeros, {}, {}, 17});
    plans.push_back({"the request in the first 30 answers, zeros after", AprsHeaderForm::RequestThenZeros, {}, {}, 30});
    return plans;
}();

inline radiosim::RadioOptions WithHeader(const HeaderForm& form, bool echo, radiosim::RadioOptions options = {}) {
    options.echo = echo;
    options.aprsHeaderForm = form.form;
    options.aprsPieceHeader = form.fill;
    options.aprsNamingAnswers = form.namingAnswers;
    return options;
}

// The system a download decodes the reports' texts for: an English one.
inline LocaleInputs EnglishSystem() {
    LocaleInputs in;
    in.SysLcidHex = "409";
    return in;
}

struct AprsWorld {
    explicit AprsWorld(radiosim::RadioOptions options = {}, radiosim::AprsLists lists = Fixture(), SerialPort* port = nullptr)
        // The port's handle is not mirrored into a settings file: a download writes no setting.
        : world(std::move(options), port, {}, false), served(std::move(lists)) {
        world.link.ToolComPort = "/dev/ttyUSB0";
        world.link.NoEchoLink = !world.radio.Options().echo;
        world.radio.SetAprsLists(served);
        previous.AprsShowCount = 1;  // what the window showed before
    }
    bool Download() {
        AprsDownload d(world.link, codec, *list, *listEx, [&](AprsShowTables&& t) {
            previous = std::move(t);
            ++handedOver;
        });
        if (!d.Open()) return false;
        d.Run();
        rows = d.Rows;
        return true;
    }
    bool Succeeded() const {
        const auto texts = world.notifier.texts();
        return std::find(texts.begin(), texts.end(), AprsDownload::kSuccessText) != texts.end();
    }
    // The index rows and every data byte the download took are the radio's, byte for byte; the
    // first difference when not.
    std::string DifferenceFromRadio() const {
        const std::vector<std::string> differences = DifferencesFromRadio(rows, *list, *listEx, served);
        return differences.empty() ? std::string() : differences.front();
    }
    // The APRS frames the radio received, as "k", "X0", "X1", "V0 1", "V1 0", "M0 1 32", "E".
    std::vector<std::string> Frames() const {
        std::vector<std::string> out;
        for (const auto& e : world.radio.Transcript()) {
            const auto& b = e.bytes;
            const auto be = [&](std::size_t from, std::size_t n) {
                std::uint32_t v = 0;
                for (std::size_t i = 0; i < n; ++i) v = v << 8 | b[from + i];
                return std::to_string(v);
            };
            if (e.kind == radiosim::FrameKind::End) out.push_back("E");
            if (e.kind != radiosim::FrameKind::Aprs) continue;
            const bool second = b.size() > 1 && b[1] == 0x80;
            const std::string list = second ? "1" : "0";
            switch (b[0]) {
                case 'k': out.push_back("k"); break;
                case 'X': out.push_back("X" + list); break;
                case 'V': out.push_back("V" + list + " " + (second ? be(2, 3) : be(1, 4))); break;
                case 'M': out.push_back("M" + list + " " + (second ? be(2, 3) : be(1, 4)) + " " + be(5, 4)); break;
            }
        }
        return out;
    }
    std::size_t Count(char letter) const {
        std::size_t n = 0;
        for (const auto& f : Frames()) n += f[0] == letter ? 1 : 0;
        return n;
    }

    LinkWorld world;
    RadioTextCodec codec{EnglishSystem()};
    std::unique_ptr<AprsInfoTable> list = std::make_unique<AprsInfoTable>();
    std::unique_ptr<AprsInfoExTable> listEx = std::make_unique<AprsInfoExTable>();
    radiosim::AprsLists served;
    AprsShowTables previous;
    int handedOver = 0;
    AprsListRows rows;
};

// The program's side of many downloads made once (language texts, trace log, tables), for the
// tests that run thousands of them: each download runs over a radio and a port of its own.
class AprsDownloadRig : public SideSessionRig {
public:
    struct Outcome {
        std::vector<std::string> texts;        // the messages shown
        int handedOver = 0;                    // tables handed to the window
        std::vector<std::string> differences;  // of what the download took from the radio's lists
        std::vector<std::string> copiesOfThePieceBefore;  // see PiecesHoldingThePieceBefore
        bool ranAway = false;                  // the download did not end
        // The frames whose answers met a fault, with the fault; of a data piece's request also how
        // many piece answers the radio had given before it.
        struct Faulted {
            std::vector<Byte> frame;
            radiosim::Fault fault;
            int pieceAnswersBefore = 0;
        };
        std::vector<Faulted> faulted;
        Unanswered unanswered;   // the requests whose answer did not come in time
        std::size_t frames = 0;  // the download's frames the radio received, "END" included
        radiosim::SimTime lineTime{0};  // from the port's opening to the download's end
        // From the last frame before "END" to "END": the answer, what followed it and the watch.
        radiosim::SimTime endWait{0};
        bool Succeeded() const { return texts == std::vector<std::string>{AprsDownload::kSuccessText}; }
    };
    static constexpr std::size_t kRunawayWrites = 20000;

    Outcome Download(const Line& line, const radiosim::AprsLists& lists) {
        radiosim::SimulatedRadio radio(line.radio);
        radio.SetAprsLists(lists);
        radiosim::SimulatedRadioPort port(radio);
        SetUp(line, radio, port, kRunawayWrites);
        LinkSession link(port, Services());
        Ready(link, line);
        for (auto& entry : *list_) entry = AprsInfoData{};
        for (auto& entry : *listEx_) entry = AprsInfoExData{};
        Outcome outcome;
        AprsDownload download(link, codec_, *list_, *listEx_, [&](AprsShowTables&&) { ++outcome.handedOver; });
        if (download.Open()) download.Run();
        outcome.texts = notifier_.texts();
        outcome.differences = DifferencesFromRadio(download.Rows, *list_, *listEx_, lists);
        if (!outcome.differences.empty()) outcome.copiesOfThePieceBefore = PiecesHoldingThePieceBefore(*list_, *listEx_, lists);
        outcome.ranAway = port.RanAway();
        outcome.lineTime = port.Now();
        outcome.endWait = port.LastWriteAt() - port.WriteBeforeLastAt();
        outcome.unanswered = UnansweredOf(radio.Transcript());
        int pieceAnswers = 0;
        for (const radiosim::TranscriptEntry& entry : radio.Transcript()) {
            outcome.frames += entry.kind == radiosim::FrameKind::Aprs || entry.kind == radiosim::FrameKind::End ? 1 : 0;
            if (entry.fault) outcome.faulted.push_back({entry.bytes, *entry.fault, pieceAnswers});
            const bool piece = entry.kind == radiosim::FrameKind::Aprs && entry.bytes[0] == 'M';
            pieceAnswers += piece && entry.fault != radiosim::Fault::Drop ? 1 : 0;
        }
        DumpOutcome(std::string("aprs ") +
                    (outcome.ranAway            ? "did-not-end"
                     : !outcome.Succeeded()     ? "failed:" + (outcome.texts.empty() ? std::string() : outcome.texts.back())
                     : outcome.differences.empty() ? "right"
                                                   : "wrong:" + outcome.differences.front()) +
                    " frames " + std::to_string(outcome.frames) + " us " +
                    std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(outcome.lineTime).count()));
        return outcome;
    }

private:
    RadioTextCodec codec_{EnglishSystem()};
    std::unique_ptr<AprsInfoTable> list_ = std::make_unique<AprsInfoTable>();
    std::unique_ptr<AprsInfoExTable> listEx_ = std::make_unique<AprsInfoExTable>();
};

// The faults of a radio's answers that the download is tried against, each on one answer.
struct AnswerFault {
    const char* name;
    radiosim::Fault fault;
    bool late = false;        // the answer, or the rest of it, comes just past its time-out
    std::size_t splitAt = 0;  // a split: the bytes of the first part (2 of a short reply)
};
// Splits whose rest comes after a pause the read sees, or past the time-out.
inline const AnswerFault kAnswerFaults[] = {
    {"sent twice", radiosim::Fault::Twice},
    {"sent again after the next frame", radiosim::Fault::TwiceAfterNext},
    {"a misread request", radiosim::Fault::Misread},
    {"a stray 'M' before it", radiosim::Fault::StrayBefore},
    {"a stray 'M' after it", radiosim::Fault::StrayAfter},
    {"late", radiosim::Fault::Delay, true},
    {"lost", radiosim::Fault::Drop},
    {"split", radiosim::Fault::Split, false, 20},
    {"split, its rest late", radiosim::Fault::Split, true, 20},
};

// The answers a download whose answers the radio gives in order waits for, by the letter of
// their frames: "kaprs", the counts and index rows, the data pieces.
inline std::vector<char> AnswersOfADownload(int first, int second) {
    std::vector<char> answers = {'k', 'X'};
    answers.insert(answers.end(), static_cast<std::size_t>(first), 'V');
    answers.push_back('X');
    answers.insert(answers.end(), static_cast<std::size_t>(second), 'V');
    answers.insert(answers.end(), static_cast<std::size_t>(8 * (first + second)), 'M');
    return answers;
}

// The fault on the answer to the `nth` frame of the download, whose letter is `answer` (a
// misread: on the `nth` data piece's request). A late answer comes just past the time-out of the
// read that waits for it, or for the rest of it ("kaprs" waits 1000 ms a byte and a quiet second,
// the other frames 100 ms; on an echoing cable the echo comes first, and its read ends a quiet
// interval after it); a split's rest else comes after a pause the read sees as the line falling
// quiet.
inline radiosim::FaultRule AnswerFaultRule(const AnswerFault& fault, int nth, char answer) {
    using std::chrono::milliseconds;
    milliseconds delay(150);
    if (fault.late) {
        delay = answer == 'k'   ? milliseconds(fault.fault == radiosim::Fault::Split ? 3200 : 5200)
                : answer == 'X' ? milliseconds(1000)
                : answer == 'V' ? milliseconds(4200)
                                : milliseconds(4700);
    }
    radiosim::FaultRule rule{.fault = fault.fault,
                             .frame = radiosim::FrameKind::Aprs,
                             .occurrence = nth,
                             .delay = delay,
                             .splitAt = answer == 'k' || answer == 'X' ? 2 : fault.splitAt,
                             .fill = Byte{'M'}};
    if (fault.fault == radiosim::Fault::Misread) rule.firstAddress = rule.lastAddress = 'M';
    return rule;
}

// The pieces a download may take wrong without any fault of its own: those whose request the
// radio misread and answered under a header that did not name the piece it answered (a header
// that names no piece cannot show it), as DifferencesFromRadio names them.
inline std::vector<std::string> MisreadsNoHeaderShows(const HeaderForm& plan, const AprsDownloadRig::Outcome& outcome) {
    std::vector<std::string> pieces;
    for (const auto& faulted : outcome.faulted) {
        if (faulted.fault != radiosim::Fault::Misread) continue;
        const std::vector<Byte>& request = faulted.frame;
        const bool second = request[1] == 0x80;
        const bool named = plan.names[second ? 1 : 0] ||
                           (plan.namingAnswers > 0 && faulted.pieceAnswersBefore < plan.namingAnswers);
        if (named) continue;
        const std::uint32_t entry = second ? std::uint32_t{request[2]} << 16 | request[3] << 8 | request[4]
                                           : std::uint32_t{request[1]} << 24 | request[2] << 16 | request[3] << 8 | request[4];
        pieces.push_back(std::string(second ? "list 2" : "list 1") + ": data " + std::to_string(entry) + " at " +
                         std::to_string(request[8]));
    }
    return pieces;
}

// The download took other bytes than the radio's only in pieces whose request the radio misread
// under a header that did not name what it answered. A piece asked again after its misread
// answer (the list asked again from where it stood confirmed) may hold the radio's bytes after all.
inline bool OnlyMisreadsNoHeaderShows(const HeaderForm& plan, const AprsDownloadRig::Outcome& outcome) {
    const std::vector<std::string> misreads = MisreadsNoHeaderShows(plan, outcome);
    return !outcome.differences.empty() && std::ranges::all_of(outcome.differences, [&](const std::string& piece) {
        return std::find(misreads.begin(), misreads.end(), piece) != misreads.end();
    });
}

}  // namespace k230r
