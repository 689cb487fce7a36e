// The voice-record session over the simulated radio in virtual time: the radio's recordings, the
// manager's side scripted, and what the radio received.
#pragma once

#include <string>
#include <vector>

#include "link/record_session.h"
#include "link_fixture.h"

namespace k230r {

inline std::array<Byte, 32> Row(Byte salt) {
    std::array<Byte, 32> row{};
    row[0] = salt;
    row[12] = 30;  // a plausible duration
    row[31] = salt;
    return row;
}

struct RecordWorld {
    explicit RecordWorld(std::size_t recordings = 3, Byte state = 0, radiosim::RadioOptions options = {},
                         SerialPort* port = nullptr)
        : world(std::move(options), port) {
        world.link.ToolComPort = "/dev/ttyUSB0";
        radiosim::RecordSide side;
        side.state = state;
        for (std::size_t i = 0; i < 16; ++i) side.text[i] = static_cast<Byte>('A' + i);
        for (std::size_t i = 0; i < recordings; ++i) side.rows.push_back(Row(static_cast<Byte>(i + 1)));
        world.radio.SetRecords(side);
        served = side;
    }
    // The rows the list was built from are the radio's, byte for byte.
    bool HoldsTheRadiosRows() const {
        if (built.size() != served.rows.size()) return false;
        for (std::size_t i = 0; i < built.size(); ++i) {
            if (built[i].Index != static_cast<Long>(i) || built[i].Data != served.rows[i]) return false;
        }
        return true;
    }
    RecordSessionHooks Hooks() {
        RecordSessionHooks hooks;
        hooks.MakeRecordList = [this](const std::vector<RecordInfoData>& rows, Integer mode, const std::string& text) {
            built = rows;
            fileMode = mode;
            probe = text;
            return keep < 0 ? static_cast<Long>(rows.size()) : keep;
        };
        hooks.RecordShowGrid = [this] { events.push_back("grid"); };
        hooks.ShowQuitPlayMode = [this] { events.push_back("quit"); };
        hooks.SetListCaption = [this](const std::string& c) { events.push_back("caption " + c); };
        hooks.PlayAcknowledged = [this](int action) { events.push_back("ack " + std::to_string(action)); };
        return hooks;
    }
    bool List() {
        if (!session.OpenList()) return false;
        session.RunList();
        return true;
    }
    // The record frames the radio received: "k", "X", "h", "V0", "r", "Z258 1", "E".
    std::vector<std::string> Frames() const {
        std::vector<std::string> out;
        for (const auto& e : world.radio.Transcript()) {
            const auto& b = e.bytes;
            const auto be = [&] { return std::to_string(std::uint32_t{b[1]} << 24 | b[2] << 16 | b[3] << 8 | b[4]); };
            if (e.kind == radiosim::FrameKind::End) out.push_back("E");
            if (e.kind == radiosim::FrameKind::Program) out.push_back("P");
            if (e.kind != radiosim::FrameKind::Record) continue;
            switch (b[0]) {
                case 'V': out.push_back("V" + be()); break;
                case 'Z': out.push_back("Z" + be() + " " + std::to_string(b[5])); break;
                default: out.push_back(std::string(1, static_cast<char>(b[0])));
            }
        }
        return out;
    }

    LinkWorld world;
    radiosim::RecordSide served;
    RecordSession session{world.link, Hooks()};
    std::vector<RecordInfoData> built;
    Integer fileMode = -1;
    std::string probe;
    Long keep = -1;  // what the list keeps of the rows; -1: all
    std::vector<std::string> events;
};

// Many list downloads, each over a radio and a port of its own (see SideSessionRig).
class RecordListRig : public SideSessionRig {
public:
    struct Outcome {
        std::vector<std::string> texts;  // the messages shown
        bool asServed = false;           // the rows, the record state and the text are the radio's
        bool ranAway = false;
        Unanswered unanswered;           // the requests whose answer did not come in time
        std::size_t frames = 0;          // the frames the radio received
        std::string caption;             // the list button's caption the session set last (none: empty)
        bool playback = false;           // the radio ended in playback mode
        radiosim::SimTime lineTime{0};   // from the port's opening to the list's end
        bool Completed() const { return texts == std::vector<std::string>{RecordSession::ReadCompletedText[1]}; }
    };
    static constexpr std::size_t kRunawayWrites = 5000;

    Outcome List(const Line& line, const radiosim::RecordSide& side) {
        radiosim::SimulatedRadio radio(line.radio);
        radio.SetRecords(side);
        radiosim::SimulatedRadioPort port(radio);
        SetUp(line, radio, port, kRunawayWrites);
        LinkSession link(port, Services());
        Ready(link, line);
        std::vector<RecordInfoData> built;
        Integer fileMode = -1;
        std::string probe;
        RecordSessionHooks hooks;
        hooks.MakeRecordList = [&](const std::vector<RecordInfoData>& rows, Integer mode, const std::string& text) {
            built = rows;
            fileMode = mode;
            probe = text;
            return static_cast<Long>(rows.size());
        };
        Outcome outcome;
        hooks.SetListCaption = [&](const std::string& caption) { outcome.caption = caption; };
        RecordSession session(link, hooks);
        if (session.OpenList()) session.RunList();
        outcome.texts = notifier_.texts();
        outcome.asServed = built.size() == side.rows.size() && fileMode == side.state &&
                           (side.state == 0 || probe == std::string(side.text.begin(), side.text.end()));
        for (std::size_t i = 0; outcome.asServed && i < built.size(); ++i) {
            outcome.asServed = built[i].Index == static_cast<Long>(i) && built[i].Data == side.rows[i];
        }
        outcome.ranAway = port.RanAway();
        outcome.frames = radio.Transcript().size();
        outcome.unanswered = UnansweredOf(radio.Transcript());
        outcome.playback = radio.InPlaybackMode();
        outcome.lineTime = port.Now();
        DumpOutcome(std::string("records ") +
                    (outcome.ranAway       ? "did-not-end"
                     : !outcome.Completed() ? "failed:" + (outcome.texts.empty() ? std::string() : outcome.texts.back())
                     : outcome.asServed     ? "right"
                                            : "wrong") +
                    " caption " + outcome.caption + " frames " + std::to_string(outcome.frames) + " us " +
                    std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(outcome.lineTime).count()));
        return outcome;
    }
};

}  // namespace k230r
