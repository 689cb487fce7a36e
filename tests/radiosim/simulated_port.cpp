/*
 * Carries bytes between a program and a SimulatedRadio in virtual time. Write hands the frame to
 * the radio at the current time and queues the timed answer; Read passes an Arrivals over that
 * queue to ReadWithCommTimeouts, which waits by moving now_ forward. Everything relies on the
 * queue staying sorted by hand-over time, which Queue ensures. The Rig functions choose how the
 * clock moves from one environment variable, and allow tests to widen their time limits to match.
 */
#include "radiosim/simulated_port.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace k230r::radiosim {

// The values fill PortClock's fields in the order they are declared, so reordering the struct
// changes what they mean.
PortClock PortClock::Moving(SimTime latency, std::uint64_t seed) {
    using std::chrono::microseconds;
    using std::chrono::nanoseconds;
    return {latency, microseconds(2), microseconds(40), nanoseconds(50), seed};
}

// The order of the tests matters: a clock that charges only for readings is not Still, and has to
// be caught before the two moving cases. A latency below a millisecond prints as 0 ms.
std::string PortClock::Name() const {
    if (Still()) return "still";
    if (callCostMax == SimTime::zero() && latency == SimTime::zero()) return "still, readings apart";
    if (latency == SimTime::zero()) return "moving, bytes as they come";
    return "moving, bursts every " + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(latency).count()) + " ms";
}

namespace {

// The environment is read once, at the first call; changing the variable later in the process has
// no effect. Unset and empty both give an empty string.
const std::string& ChosenClock() {
    static const std::string chosen = [] {
        const char* value = std::getenv("K230R_PORT_CLOCK");
        return std::string(value != nullptr ? value : "");
    }();
    return chosen;
}

}  // namespace

bool RigClockIsStill() { return ChosenClock().empty() || ChosenClock() == "still"; }

// "moving" gives the largest adapter latency, 16 ms, since any port may have drawn it; "moving:8"
// gives 8 ms. A negative number, or text that atoi reads as 0, gives zero.
SimTime RigLatencyAtMost() {
    const std::string_view clock = ChosenClock();
    if (clock == "moving") return std::chrono::milliseconds(*std::max_element(std::begin(kAdapterLatenciesMs), std::end(kAdapterLatenciesMs)));
    constexpr std::string_view kMoving = "moving:";
    if (clock.starts_with(kMoving)) return std::chrono::milliseconds(std::max(std::atoi(std::string(clock.substr(kMoving.size())).c_str()), 0));
    return SimTime::zero();
}

// For 3 exchanges "moving" allows (16 + 1) * 3 = 51 ms and "moving:4" allows (4 + 1) * 3 = 15 ms.
// The "readings" clock adds nothing.
SimTime RigClockAllowance(std::size_t exchanges) {
    const bool moving = ChosenClock().starts_with("moving");
    return (RigLatencyAtMost() + (moving ? SimTime(std::chrono::milliseconds(1)) : SimTime::zero())) * static_cast<long>(exchanges);
}

PortClock RigClock(std::uint64_t seed, std::optional<std::size_t> turn) {
    const std::string_view clock = ChosenClock();
    if (clock == "moving") {
        static std::atomic<std::size_t> ports{0};
        // The turn wraps around the table: turn 4 picks entry 1, which is 4 ms. The counter is
        // atomic, so ports may be built on several threads.
        const int ms = kAdapterLatenciesMs[turn.value_or(ports++) % std::size(kAdapterLatenciesMs)];
        return PortClock::Moving(std::chrono::milliseconds(ms), seed);
    }
    if (clock == "readings") return {.readingCost = SimTime(1), .seed = seed};
    constexpr std::string_view kMoving = "moving:";
    if (clock.starts_with(kMoving)) {
        const int ms = std::atoi(std::string(clock.substr(kMoving.size())).c_str());
        return PortClock::Moving(std::chrono::milliseconds(std::max(ms, 0)), seed);
    }
    return {};
}

// Shows the port's queue and virtual clock to ReadWithCommTimeouts as a source of bytes. One is
// made for each Read and holds only a reference to the port.
class SimulatedRadioPort::Arrivals final : public ByteArrivals {
public:
    explicit Arrivals(SimulatedRadioPort& port) : port_(port) {}

    Clock::time_point Now() override { return Clock::time_point(std::chrono::duration_cast<Clock::duration>(port_.now_)); }

    std::size_t TakeBy(std::span<Byte> into, Clock::time_point deadline) override {
        const SimTime limit = deadline == Clock::time_point::max()
                                  ? SimTime::max()
                                  : std::chrono::duration_cast<SimTime>(deadline.time_since_epoch());
        auto& incoming = port_.incoming_;
        // The queue is in time order, so its front alone tells whether anything comes by the
        // deadline. If nothing does, the wait has used up its time and the clock moves to the
        // deadline.
        if (incoming.empty() || incoming.front().at > limit) {
            // Nothing would ever come to a read without a deadline; time stays where it is.
            if (limit != SimTime::max()) port_.now_ = std::max(port_.now_, limit);
            return 0;
        }
        // The clock jumps to the first byte but never back, as that byte may have been waiting for
        // a while. With the time at 5 ms and bytes at 10, 12 and 12 ms, one call returns a single
        // byte at 10 ms and the next returns two at 12 ms.
        port_.now_ = std::max(port_.now_, incoming.front().at);
        std::size_t n = 0;
        while (n < into.size() && !incoming.empty() && incoming.front().at <= port_.now_) {
            into[n++] = incoming.front().value;
            incoming.pop_front();
        }
        return n;
    }

private:
    SimulatedRadioPort& port_;
};

SimulatedRadioPort::SimulatedRadioPort(SimulatedRadio& radio) : radio_(radio) { SetClock(RigClock(radio.Options().seed)); }

// Reseeds the costs, so setting the same clock again repeats the same phase and the same series of
// costs. The phase is drawn first, from 0 up to just under one latency.
void SimulatedRadioPort::SetClock(const PortClock& clock) {
    clock_ = clock;
    costs_.seed(clock.seed * 0x9E3779B97F4A7C15ULL + 0x5851F42D4C957F2DULL);
    phase_ = clock.latency > SimTime::zero()
                 ? SimTime(std::uniform_int_distribution<SimTime::rep>(0, clock.latency.count() - 1)(costs_))
                 : SimTime::zero();
}

std::chrono::steady_clock::time_point SimulatedRadioPort::ClockNow() const {
    now_ += clock_.readingCost;
    return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(now_));
}

// Returns before drawing when calls are free, so the still clock leaves the generator alone. Most
// methods call this before they check whether the port is open, so a call that fails costs time as
// well.
void SimulatedRadioPort::CallCosts() const {
    if (clock_.callCostMax <= SimTime::zero()) return;
    now_ += SimTime(
        std::uniform_int_distribution<SimTime::rep>(clock_.callCostMin.count(), clock_.callCostMax.count())(costs_));
}

SimTime SimulatedRadioPort::HandedOver(SimTime at) const {
    if (clock_.latency <= SimTime::zero()) return at;
    // The adapter passes on what it holds each time its timer runs out: at the first tick from `at` on.
    const SimTime since = at - phase_;
    if (since <= SimTime::zero()) return phase_;
    // Rounds up to whole ticks. With a latency of 4 ms and a phase of 1 ms, a byte at 6 ms is 5 ms
    // past the phase, which makes 2 ticks, and is handed over at 9 ms; one at exactly 5 ms goes
    // out at 5 ms.
    const SimTime::rep ticks = (since.count() + clock_.latency.count() - 1) / clock_.latency.count();
    return phase_ + clock_.latency * ticks;
}

Long SimulatedRadioPort::Open(const std::string& device) {
    CallCosts();
    // Closing comes first, so opening a device that is then refused still ends the earlier
    // session. The count of writes is not reset here, so writeLimit and talkAfterWrites count
    // across openings.
    Close();
    if (!devices.empty() && std::find(devices.begin(), devices.end(), device) == devices.end()) return 0;
    open_ = true;
    device_ = device;
    ++opens_;
    return 7;
}

void SimulatedRadioPort::Close() {
    if (!open_) return;
    CallCosts();
    open_ = false;
    ++closes_;
    incoming_.clear();  // nobody listens while the port is closed
    // The bytes held back by a pause went with the queue, so later answers have nothing to wait
    // for.
    pausedUntil_.reset();
}

bool SimulatedRadioPort::SetLine(const LineSettings& settings) {
    CallCosts();
    if (!open_ || refuseLineSettings) return false;
    line_ = settings;
    return true;
}

bool SimulatedRadioPort::SetTimeouts(const CommTimeouts& timeouts) {
    CallCosts();
    if (!open_) return false;
    timeouts_ = timeouts;
    return true;
}

void SimulatedRadioPort::Queue(const TimedByte& byte) {
    // What comes in reaches the program as the adapter hands it over.
    const TimedByte b{HandedOver(byte.at), byte.value};
    // The radio's answers to one write come in order already, and mostly after everything on its way.
    if (incoming_.empty() || incoming_.back().at <= b.at) {
        incoming_.push_back(b);
        return;
    }
    // Inserting after bytes of equal time keeps them in the order they were queued. This matters
    // with a latency, where a whole burst shares one hand-over time.
    auto at = std::upper_bound(incoming_.begin(), incoming_.end(), b.at,
                               [](SimTime t, const TimedByte& x) { return t < x.at; });
    incoming_.insert(at, b);
}

SimTime SimulatedRadioPort::ByteTime() const {
    const RadioOptions& options = radio_.Options();
    if (options.answerByteTime > SimTime::zero()) return options.answerByteTime;
    // A byte takes ten bits on the line, with its start and stop bit: 9600 baud gives 1041666 ns.
    return options.wireBaud > 0 ? SimTime(10LL * 1000000000LL / options.wireBaud) : SimTime::zero();
}

bool SimulatedRadioPort::Talking() const {
    return talkFromOpen || (talkAfterWrites > 0 && writes_ >= talkAfterWrites);
}

// Makes the device's text only as reads ask for it, since an endless talker could not be queued in
// advance. talkNext_ and talked_ carry the time and the place in the text from one read to the
// next.
void SimulatedRadioPort::Talk(std::size_t wanted) {
    if (!Talking() || talkBaud <= 0 || talkText.empty()) return;
    const SimTime byteTime(10LL * 1000000000LL / talkBaud);
    const auto next = [&] { Queue({talkNext_, static_cast<Byte>(talkText[talked_++ % talkText.size()])}); };
    if (talkPeriod <= SimTime::zero()) {
        talkNext_ = std::max(talkNext_, now_);
        // Enough for the read to fill up, with two byte times to spare; bytes queued by an earlier
        // read count towards it because talkNext_ is then already ahead.
        const SimTime until = now_ + byteTime * static_cast<long>(wanted + 2);
        while (talkNext_ <= until) {
            talkNext_ += byteTime;
            next();
        }
        return;
    }
    // In turns: whatever this read may wait for is on its way before it starts waiting.
    const std::size_t burst = std::max<std::size_t>(talkBurst, 1);
    // A turn lasts at least as long as its burst, so bursts never overlap.
    const SimTime turn = std::max(talkPeriod, byteTime * static_cast<long>(burst));
    const Micros total = timeouts_.ReadTotal(wanted);
    // A total of zero means the read has no overall limit, so a minute of turns is queued instead.
    const SimTime until = now_ + (total > Micros::zero() ? SimTime(total) : std::chrono::seconds(60)) + turn;
    if (talkNext_ < now_) talkNext_ = now_ + turn;
    while (talkNext_ < until) {
        const SimTime start = talkNext_;
        for (std::size_t i = 0; i < burst; ++i) {
            next();
            talkNext_ += byteTime;
        }
        talkNext_ = start + turn;
    }
}

std::size_t SimulatedRadioPort::Read(std::span<Byte> into) {
    CallCosts();
    if (!open_) return 0;
    Talk(into.size());
    Arrivals arrivals(*this);
    if (pieceLimit == 0 || into.size() <= 1) return ReadWithCommTimeouts(arrivals, into, timeouts_);
    // Seeded at the first read in pieces, so a test can set pieceSeed after building the port; a
    // later change has no effect.
    if (!pieces_) pieces_.emplace(pieceSeed);
    const std::size_t piece =
        std::min(into.size(), std::uniform_int_distribution<std::size_t>(1, pieceLimit)(*pieces_));
    // The read waits as long as the whole read would, and ends once its piece is there.
    CommTimeouts whole = timeouts_;
    // The shorter read loses the per-byte time of the bytes left out, so the constant makes up for
    // it. With 50 ms plus 2 ms a byte, a read of 10 cut to 3 gets 56 + 14 = 70 ms, wait included,
    // only if the constant grows by the 7 missing bytes' 14 ms.
    whole.readTotalConstant += timeouts_.readTotalMultiplier * static_cast<long>(into.size() - piece);
    return ReadWithCommTimeouts(arrivals, into.first(piece), whole);
}

std::size_t SimulatedRadioPort::Write(std::span<const Byte> bytes) {
    CallCosts();
    if (!open_) return 0;
    if (++writes_ > writeLimit && writeLimit > 0) throw std::runtime_error("the session did not end");
    writeBeforeLastAt_ = std::exchange(lastWriteAt_, now_);
    // writes_ already counts this write, so the comparison is strict: with talkAfterWrites at 1
    // the first write still gets the radio's answer, and the second gets none.
    if (talkFromOpen || (talkAfterWrites > 0 && writes_ > talkAfterWrites)) return bytes.size();
    const std::size_t framesBefore = radio_.Transcript().size();
    std::vector<TimedByte> answer = radio_.Receive(bytes, now_);
    if (answer.empty()) return bytes.size();
    // Bytes the radio sends after a pause wait for it, in their order and at their pace.
    if (pausedUntil_ && answer.front().at <= *pausedUntil_) {
        // Moves the answer as a whole, so its first byte comes one byte time after the last held
        // one. With a pause until 120 ms, a byte time of 1 ms and an answer at 100 and 101 ms, the
        // bytes move to 121 and 122 ms.
        const SimTime shift = *pausedUntil_ - answer.front().at + ByteTime();
        for (TimedByte& b : answer) b.at += shift;
        pausedUntil_ = answer.back().at;
    }
    // Only the frames this write completed, so a fault met by an earlier frame does not cause a
    // pause now.
    const auto transcript = std::span<const TranscriptEntry>(radio_.Transcript()).subspan(framesBefore);
    const bool pauses = pauseAfter > 0 && answer.size() > pauseAfter &&
                        (!pauseOn || std::ranges::any_of(transcript, [&](const TranscriptEntry& e) { return e.fault == pauseOn; }));
    if (pauses) {
        for (std::size_t i = pauseAfter; i < answer.size(); ++i) answer[i].at += pause;
        pausedUntil_ = std::max(pausedUntil_.value_or(SimTime::min()), answer.back().at);
    }
    // Queued last, because the pauses above are reckoned in line time and Queue then adds the
    // adapter's delay.
    for (const TimedByte& b : answer) Queue(b);
    return bytes.size();
}

// The transmit side needs nothing, since Write gives its bytes to the radio at once and none are
// left waiting.
void SimulatedRadioPort::Purge(bool receive, bool /*transmit*/) {
    CallCosts();
    if (!open_) return;
    ++purges_;
    // What the radio has sent by now is thrown away; what is still on its way (or in the adapter) arrives later.
    if (receive) {
        while (!incoming_.empty() && incoming_.front().at <= now_) incoming_.pop_front();
    }
}

}  // namespace k230r::radiosim
